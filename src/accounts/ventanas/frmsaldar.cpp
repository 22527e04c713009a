/*
 * Builds the settle dialog for customers or suppliers, lists the documents that match its boxes
 * and pays the ones left in the list. The constructor lays out the numbered boxes, sets their
 * defaults and does a first load; leaving the customer (supplier), period or bound boxes loads
 * again. The rows in m_filas are the shared state: the grid and the total are drawn from them,
 * Delete takes rows out, and Saldar hands over what remains. m_numeros runs parallel to m_filas,
 * so both must change together.
 */
#include "frmsaldar.h"

#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajanotas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The two tables in llenarRejilla differ in their headings alone, so a change of width or
// alignment belongs in both.
struct ColumnaSaldar
{
    const char *titulo;
    int ancho;
    int alineacion; // 1 left, 4 centre, 7 right
};

} // namespace

FrmSaldar::FrmSaldar(LadoPago lado, QWidget *padre)
    : VentanaPago(lado, padre)
{
    const bool clientes = lado == LadoPago::Clientes;
    QGridLayout *capa = iniciarVentana(QLatin1Char('s'), QStringLiteral("SALDAR Cuentas x Cobrar de Clientes"),
                                       QStringLiteral("SALDAR Cuentas x Pagar de Proveedores"));
    Serie->setText(kSerieSaldar);
    int fila = 0;
    auto *titulo = new QLabel(clientes ? QStringLiteral("Saldar FACTURAS Por Cobrar en Automático")
                                       : QStringLiteral("Saldar COMPRAS Por Pagar en Automático"),
                              this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    capa->addWidget(titulo, fila++, 0, 1, 4);
    agregarEncabezado(capa, fila++, true, Qt::NoFocus);
    Datos(0)->setCursor(Qt::WhatsThisCursor);
    // The counter hands out the box numbers, and the customer side has one more box, the method.
    // Customers get bank 3, period 4, bounds 5 and 6, note 7; suppliers get bank 2, period 3,
    // bounds 4 and 5, note 6. indicePeriodo() repeats this numbering, so a box added here moves it
    // too.
    int i = 1;
    agregarCaja(capa, fila++, 0, clientes ? QStringLiteral("Cliente:") : QStringLiteral("Proveedor:"), i++,
                clientes ? QStringLiteral("1,clientes") : QStringLiteral("1,proveedores"));
    if (clientes)
        agregarCaja(capa, fila, 0, QStringLiteral("Método:"), i++, QStringLiteral("1,metodos"), 10);
    agregarCaja(capa, fila++, clientes ? 2 : 0, QStringLiteral("Banco:"), i++, QStringLiteral("1,bancos"), 10);
    QLineEdit *periodo = agregarCaja(capa, fila, 0, QStringLiteral("Periodo:"), i++, QString(), 6);
    capa->addWidget(new QLabel(QStringLiteral("aaaa   o   mmaaaa"), this), fila++, 2, 1, 2);
    (void)periodo;
    agregarCaja(capa, fila, 0, QStringLiteral("Saldo Inicial:"), i++, QStringLiteral("2"), 10);
    agregarCaja(capa, fila++, 2, QStringLiteral("Saldo Final:"), i++, QStringLiteral("2"), 10);
    capa->addWidget(new QLabel(QStringLiteral("Ejemplo:  -2.00    y    2.00"), this), fila++, 3);
    agregarAnotacion(capa, fila++, i);
    terminarVentana(
        capa, fila, [] { return 7; }, [this] { Saldar(); });
    // The label comes from agregarBotones, which terminarVentana calls, so the search must come
    // after it. It is found by its exact text because no member points to it.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->text() == QLatin1String("Total $:"))
            l->setText(QStringLiteral("Saldo $:"));
    resize(980, 620);

    // This folio is a preview of the next one in the settle series; during the run the box is
    // overwritten with the folio of the payment reported. If the query fails the box stays empty
    // and the window still opens.
    ConManejoDeErrores([&] { fijarDatos(0, QString::number(SiguienteFolioPago(entorno().base, lado, kSerieSaldar))); });
    for (int k = 1; k <= indiceBanco(); ++k)
        fijarDatos(k, QStringLiteral("0"));
    fijarDatos(indicePeriodo() + 1, QStringLiteral("0.00"));
    fijarDatos(indicePeriodo() + 2, QStringLiteral("0.00"));
    // The load reads the boxes, so the defaults above must already be in place.
    CargarPorSaldar();
    Datos(1)->setFocus();
    ordenarTabulacion();
}

// Reads the filters from the boxes and replaces the rows, their numbers and the total. The query
// fills a local list first, so after an error the previous rows stay as they were. A load starts
// again from the database: rows taken out by QuitarFila come back if they still match.
void FrmSaldar::CargarPorSaldar()
{
    fijarDatos(1, QString::number(numeroDatos(1)));
    const PeriodoSaldar periodo = LeerPeriodoSaldar(textoDatos(indicePeriodo()));
    const double inferior = ValorNumerico(textoDatos(indicePeriodo() + 1));
    const double superior = ValorNumerico(textoDatos(indicePeriodo() + 2));
    QList<FilaSaldar> filas;
    if (!ConManejoDeErrores(
            [&] { filas = LeerPorSaldar(entorno().base, lado(), numeroDatos(1), periodo, inferior, superior); }))
        return;
    m_filas = filas;
    m_numeros.clear();
    for (int k = 1; k <= m_filas.size(); ++k)
        m_numeros << k;
    llenarRejilla();
    SumarSaldos();
}

// Redraws the whole grid from m_filas; row 0 is the heading, so list position k is grid row k + 1.
// Column 0 shows the number given at load time, not the current position: after removing the
// second of four rows it reads 1, 3, 4.
void FrmSaldar::llenarRejilla()
{
    const bool clientes = lado() == LadoPago::Clientes;
    static const ColumnaSaldar kClientes[] = {{"", 300, 1},         {"Cliente", 1095, 4}, {"Nombre", 3400, 1},
                                              {"Factura", 1200, 4}, {"Depto", 1605, 4},   {"Fecha", 1200, 4},
                                              {"Total $", 1095, 7}, {"Saldo $", 1095, 7}};
    static const ColumnaSaldar kProveedores[] = {
        {"", 300, 1},         {"Proveedor", 1095, 4},        {"Nombre", 3400, 1},
        {"Compra", 1200, 4},  {"Factura/Remisión", 1605, 4}, {"Fecha", 1200, 4},
        {"Total $", 1095, 7}, {"Saldo $", 1095, 7}};
    const ColumnaSaldar *columnas = clientes ? kClientes : kProveedores;
    const Rejilla::CambiosAgrupados cambios(*Fg1);
    Fg1->fijarColumnas(8);
    Fg1->fijarFilasFijas(1);
    Fg1->fijarColumnasFijas(1);
    Fg1->fijarFilas(1 + int(m_filas.size()));
    for (int c = 0; c < 8; ++c) {
        Fg1->fijarTexto(0, c, QString::fromUtf8(columnas[c].titulo));
        Fg1->fijarAnchoColumna(c, columnas[c].ancho);
        Fg1->fijarAlineacionColumna(c, columnas[c].alineacion);
    }
    for (int k = 0; k < m_filas.size(); ++k) {
        const FilaSaldar &f = m_filas.at(k);
        const int r = k + 1;
        Fg1->fijarTexto(r, 0, QString::number(m_numeros.value(k)));
        Fg1->fijarTexto(r, 1, QString::number(f.Socio));
        Fg1->fijarTexto(r, 2, f.Nombre);
        Fg1->fijarTexto(r, 3, f.Documento);
        Fg1->fijarTexto(r, 4, f.Detalle);
        Fg1->fijarTexto(r, 5, TextoFechaPago(f.Fecha));
        Fg1->fijarTexto(r, 6, TextoImporte(f.Total));
        Fg1->fijarTexto(r, 7, TextoImporte(f.Saldo));
    }
    Fg1->fijarEditable(false);
}

// Saldar reads its total back from this label, so this must run after each change to m_filas.
void FrmSaldar::SumarSaldos()
{
    double suma = 0;
    for (const FilaSaldar &f : std::as_const(m_filas))
        suma += f.Saldo;
    Total->setText(TextoImporte(suma));
}

void FrmSaldar::QuitarFila()
{
    const int f = Fg1->fila();
    // Row 0 is the heading, and an empty list has no row to remove.
    if (f < 1 || f > m_filas.size())
        return;
    const bool clientes = lado() == LadoPago::Clientes;
    const QString clave = m_filas.at(f - 1).Documento;
    const QString quitar = clientes ? QStringLiteral("Quitar factura de ajuste de pagos")
                                    : QStringLiteral("Quitar compra de ajuste de pagos");
    const QString seguro = clientes ? QStringLiteral("Seguro quitar factura de ajuste de pagos")
                                    : QStringLiteral("Seguro quitar compra de ajuste de pagos");
    if (MsgBox(quitar + QStringLiteral("\r\r") + clave, Botones::SiNoCancelar, Icono::Exclamacion) != Respuesta::Si)
        return;
    if (MsgBox(seguro + QStringLiteral("\r\r") + clave, Botones::SiNoCancelar, Icono::Exclamacion) != Respuesta::Si)
        return;
    // Both lists lose the same position, or the numbers in column 0 would slide onto other
    // documents.
    m_filas.removeAt(f - 1);
    m_numeros.removeAt(f - 1);
    llenarRejilla();
    // The total follows the rows the run will pay.
    SumarSaldos();
    // The cursor stays on the same grid row, now holding the next document. When the last row
    // went, it steps back: removing row 3 of 3 gives qMin(3, 2), row 2.
    if (!m_filas.isEmpty())
        Fg1->fijarCelda(qMin(f, int(m_filas.size())), 1);
}

// Enter walks the cells to the right and from column 7 drops to column 1 of the next row; at the
// end of the last row it stays. Other keys return with consumida untouched.
void FrmSaldar::teclaRejilla(int clave, Qt::KeyboardModifiers modificadores, bool *consumida)
{
    const int f = Fg1->fila(), c = Fg1->columna();
    if (teclaComunRejilla(clave, modificadores)) {
        *consumida = true;
        return;
    }
    switch (clave) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (c < 7)
            Fg1->fijarColumna(c + 1);
        else if (f < Fg1->filas() - 1)
            Fg1->fijarCelda(f + 1, 1);
        break;
    case Qt::Key_Delete:
        QuitarFila();
        break;
    default:
        return;
    }
    *consumida = true;
}

// Reloads when a box that feeds the query is left: 1, 4, 5 and 6 for customers, 1, 3, 4 and 5 for
// suppliers. Method, bank and note do not affect which rows are listed.
void FrmSaldar::despuesDeSalir(int indice)
{
    if (indice == 1 || (indice >= indicePeriodo() && indice <= indicePeriodo() + 2))
        CargarPorSaldar();
}

QWidget *FrmSaldar::focoDe(FocoPago foco) const
{
    // The base class has no period box and would return null, leaving the focus where it was after
    // a refusal.
    return foco == FocoPago::Periodo ? Datos(indicePeriodo()) : VentanaPago::focoDe(foco);
}

void FrmSaldar::Saldar()
{
    // Taking the focus away from a box still being edited runs its leaving step, and with it a
    // reload if it is a filter, before the values are read below.
    Fg1->setFocus();
    Entorno &e = entorno();
    const bool clientes = lado() == LadoPago::Clientes;
    EntradaSaldar entrada;
    entrada.lado = lado();
    entrada.Folio = numeroDatos(0);
    entrada.Metodo = clientes ? numeroDatos(2) : 0;
    entrada.Banco = numeroDatos(indiceBanco());
    entrada.Periodo = textoDatos(indicePeriodo());
    entrada.Anotacion = textoDatos(indicePeriodo() + 3);
    entrada.Total = ValorNumerico(Total->text());
    entrada.Filas = int(m_filas.size());
    // Operation 9 is the "Saldar" position of the list's toolbar, whose password line is asked
    // after the data has passed.
    if (!pasaRevisiones(ValidarSaldar(entrada), 9))
        return;
    VentanaLista *lista = this->lista();
    DatosSaldar d;
    d.lado = lado();
    d.Metodo = entrada.Metodo;
    d.Banco = entrada.Banco;
    d.Anotacion = entrada.Anotacion;
    d.Fecha = Fecha->date();
    d.Filas = m_filas;
    ResultadoSaldar r;
    const bool completo = ConManejoDeErrores([&] {
        // The leading :: is needed because this member hides the free function of the same name.
        // The callback shows the payment it is given, makes it the current record and refreshes
        // its row when the window was opened from this side's payment list.
        r = ::Saldar(ContextoPago{e.base, e.sesion}, d, [&](const QString &clave, qint32 folio, qint32 socio) {
            fijarDatos(0, QString::number(folio));
            fijarDatos(1, QString::number(socio));
            e.registroActual.Pago = clave;
            if (lista)
                ActualizarFila(*lista, CondicionLista{QStringLiteral("pago"), QStringLiteral("="), clave}, true);
        });
    });
    // After an error the window stays open with its rows.
    if (!completo)
        return;
    if (!r.omitidos.isEmpty())
        MsgBox(MensajeOmitidos(lado(), r.omitidos), Botones::Aceptar, Icono::Exclamacion);
    accept();
}
