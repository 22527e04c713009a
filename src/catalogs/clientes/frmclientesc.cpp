/*
 * Extends the shared customer window with an addenda list, locks on two boxes and two grids of
 * price agreements. The constructor builds the controls, lets iniciar() run and then fills the
 * grids for the number in Datos(0). Edits, deletions and product picks change only the grids and
 * raise a flag for the one concerned. At the save, guardarAdemas() reads those flags and rewrites
 * the agreements of each changed grid, then recomputes the customer's balance.
 */
#include "frmclientesc.h"

#include "catalogs/clientes/convenioscliente.h"
#include "catalogs/clientes/reglasclientes.h"
#include "catalogs/productos/formaspequenas.h"
#include "common/documentos/partidas.h"
#include "common/documentos/saldos.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Entry 0 is empty and stands for no addenda. The texts are both what the list shows and what is
// stored, so changing one would stop matching the rows that already hold it.
const QStringList &tiposAddenda()
{
    static const QStringList tipos = {QString(), QStringLiteral("QUALITAS"), QStringLiteral("INBURSA"),
                                      QStringLiteral("AXXA"), QStringLiteral("COPPEL")};
    return tipos;
}

const QColor kMarcaCambio(192, 0, 0);
const QColor kBordeFilaConvenio(0, 0, 125);

// Null stays an empty cell, which keeps "no value" apart from a real 0.
QString textoNumero(const QVariant &v)
{
    return v.isNull() ? QString() : TextoDeNumero(ValorNumerico(v));
}

// A grid of the agreement pages: one fixed row of captions and the fixed
// column, the columns' widths, alignments and formats.
Rejilla *nuevaRejillaConvenio(QWidget *pagina, const QStringList &titulos, const QList<int> &anchos,
                              const QList<int> &alineaciones, const QStringList &formatos)
{
    auto *g = new Rejilla(pagina);
    g->fijarColumnas(int(titulos.size()));
    g->fijarFilas(1);
    // Only the caption row exists at this point; the data rows are added by the code that fills
    // each grid or sets its size.
    g->fijarFilasFijas(1);
    g->fijarColumnasFijas(1);
    g->fijarColorEdicion(entorno().sesion.ColorFoco);
    for (int c = 0; c < titulos.size(); ++c) {
        g->fijarTexto(0, c, titulos.at(c));
        // value() answers 0 or an empty text past the end of a list, so a shorter list does no
        // harm here.
        g->fijarAnchoColumna(c, anchos.value(c));
        // An alignment of 0 leaves the column as the grid has it.
        if (alineaciones.value(c) > 0)
            g->fijarAlineacionColumna(c, alineaciones.value(c));
        g->fijarFormatoColumna(c, formatos.value(c));
    }
    return g;
}

} // namespace

// The order matters: the addenda list, box 30 and the grids are created before iniciar(), and the
// agreements are read after it because they need the customer's number in Datos(0).
FrmClientesC::FrmClientesC(QWidget *padre)
    : FrmClientesComun(Modo::Cambio, padre)
{
    agregarCaja(30, QStringLiteral("Suspendido:"), QStringLiteral("juridico"), QString(), 1, areaFija())
        ->setAlignment(Qt::AlignCenter);
    QWidget *telefonos = Frame.at(1);
    auto *rejilla = static_cast<QGridLayout *>(telefonos->layout());
    Addenda = new QComboBox(telefonos);
    Addenda->setObjectName(QStringLiteral("Addenda"));
    Addenda->addItems(tiposAddenda());
    // Taken before anything is added, so it is the first free row, and the caption and the list
    // both land on it.
    const int fila = rejilla->rowCount();
    rejilla->addWidget(new QLabel(QStringLiteral("Addenda:"), telefonos), fila, 0);
    rejilla->addWidget(Addenda, fila, 1);
    auto *fija = static_cast<QGridLayout *>(areaFija()->layout());
    for (int i = 0; i < 2; ++i) {
        QLineEdit *caja = Datos(13 + i);
        int f = 0, c = 0, rs = 0, cs = 0;
        // Finds the grid row of box 13 or 14 so that its two lock labels sit beside it, in columns
        // 3 and 4; the other three results are not needed.
        fija->getItemPosition(fija->indexOf(caja), &f, &c, &rs, &cs);
        Seguro1[i] = new QLabel(QStringLiteral("Libre"), areaFija());
        Seguro1[i]->setObjectName(QStringLiteral("Seguro1_%1").arg(i));
        Seguro2[i] = new QLabel(QStringLiteral("Bloqueado"), areaFija());
        Seguro2[i]->setObjectName(QStringLiteral("Seguro2_%1").arg(i));
        fija->addWidget(Seguro1[i], f, 3);
        fija->addWidget(Seguro2[i], f, 4);
    }
    crearRejillas();
    iniciar();
    fijarCandados();
    cargarPrecios();
    CargarUtilidades();
    // Colours the captions of the columns the user fills in, code and price; the description comes
    // from the product.
    Fg2->fijarColorFondo(0, 1, ColorMarcaEditable);
    Fg2->fijarColorFondo(0, 3, ColorMarcaEditable);
}

void FrmClientesC::crearRejillas()
{
    QWidget *utilidades = agregarPagina(QStringLiteral("Utilidades"));
    QWidget *precios = agregarPagina(QStringLiteral("Precio Productos"));
    for (QWidget *p : {utilidades, precios}) {
        // A widget accepts a new layout only once its old one is gone, so the page's layout is
        // deleted first.
        delete p->layout();
        new QVBoxLayout(p);
    }
    ModificarUtilidades = EtiquetaNegrita(QStringLiteral("UTILIDADES POR MARCAS PARA ESTE CLIENTE"), utilidades,
                                          QStringLiteral("ModificarUtilidades"));
    const QString dos = QStringLiteral("#,##0.00");
    // Columns: 0 fixed, 1 brand number, 2 name, 3 to 7 the five margins, 8 the level and 9 the
    // discount. The handlers and the save address them by these numbers.
    Fg1 = nuevaRejillaConvenio(utilidades,
                               {QString(), QStringLiteral("#"), QStringLiteral("Marca"), QStringLiteral("u1"),
                                QStringLiteral("u2"), QStringLiteral("u3"), QStringLiteral("u4"), QStringLiteral("u5"),
                                QStringLiteral("u#"), QStringLiteral("d%")},
                               {90, 400, 1800, 500, 500, 500, 500, 500, 500, 500},
                               {0, AlineacionRejilla::Centro, AlineacionRejilla::Izquierda, AlineacionRejilla::Derecha,
                                AlineacionRejilla::Derecha, AlineacionRejilla::Derecha, AlineacionRejilla::Derecha,
                                AlineacionRejilla::Derecha, AlineacionRejilla::Centro, AlineacionRejilla::Derecha},
                               {QString(), QString(), QString(), dos, dos, dos, dos, dos, QStringLiteral("0"), dos});
    Fg1->setObjectName(QStringLiteral("Fg1"));
    utilidades->layout()->addWidget(ModificarUtilidades);
    utilidades->layout()->addWidget(Fg1);
    ModificarPrecios = EtiquetaNegrita(QStringLiteral("PRECIOS DE PRODUCTOS PARA ESTE CLIENTE"), precios,
                                       QStringLiteral("ModificarPrecios"));
    Fg2 = nuevaRejillaConvenio(
        precios, {QString(), QStringLiteral("Código <F1>"), QStringLiteral("Descripción"), QStringLiteral("Precio $")},
        {90, 1500, 3000, 1200}, {0, AlineacionRejilla::Centro, 0, AlineacionRejilla::Derecha},
        {QString(), QStringLiteral("#,###"), QString(), QStringLiteral("#,###.####")});
    Fg2->setObjectName(QStringLiteral("Fg2"));
    // One caption row and 49 rows for prices.
    Fg2->fijarFilas(50);
    precios->layout()->addWidget(ModificarPrecios);
    precios->layout()->addWidget(Fg2);

    for (Rejilla *g : {Fg1, Fg2}) {
        editarBajoMarca(g, [this, g] { siguienteCelda(g, g == Fg1 ? 8 : 1); });
        connect(g, &Rejilla::tecla, this, [this, g](int clave, Qt::KeyboardModifiers m, bool *consumida) {
            teclaRejilla(g, clave, m, consumida);
        });
    }
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int, int c, bool *) {
        // A level is a single digit, a discount has up to six characters; other columns get 0.
        Fg1->fijarLongitudMaximaEdicion(c == 8 ? 1 : c == 9 ? 6 : 0);
    });
    connect(Fg2, &Rejilla::antesDeEditar, this,
            [this](int, int c, bool *) { Fg2->fijarLongitudMaximaEdicion(c == 3 ? 12 : 0); });
    // The edited cell is checked against the level of its own row. A discount typed where there is
    // no level from 1 to 5 is erased again, and so is a level outside that range.
    connect(Fg1, &Rejilla::despuesDeEditar, this, [this](int f, int c) {
        Fg1->fijarTexto(f, c, TextoTrasEditarUtilidad(Fg1->texto(f, 8), Fg1->texto(f, c)));
        marcarUtilidades();
    });
    // A new code refills the row from the product. A price is kept as a number only if its row has
    // a code; otherwise the cell is emptied.
    connect(Fg2, &Rejilla::despuesDeEditar, this, [this](int f, int c) {
        if (c == 1) {
            LlenarFilaProducto(LimpiarTexto(Fg2->texto(f, 1)));
        } else if (c == 3) {
            Fg2->fijarTexto(f, 3,
                            Fg2->texto(f, 1).isEmpty() ? QString() : TextoDeNumero(ValorNumerico(Fg2->texto(f, 3))));
        }
        marcarPrecios();
    });
    // Moves the frame around the current row: width 0 takes it off the row being left and width 1
    // draws it on the new one. Both are checked against the grid's bounds, since a row number may
    // be the caption row or no longer exist.
    connect(Fg1, &Rejilla::filaCambiada, this, [this](int anterior, int nueva) {
        const int ultima = Fg1->columnas() - 1;
        if (anterior >= Fg1->filasFijas() && anterior < Fg1->filas())
            Fg1->fijarBorde(anterior, 1, anterior, ultima, kBordeFilaConvenio, 0, 0, 0, 0, 0, 0);
        if (nueva >= Fg1->filasFijas() && nueva < Fg1->filas())
            Fg1->fijarBorde(nueva, 1, nueva, ultima, kBordeFilaConvenio, 1, 1, 1, 1, 0, 0);
    });
}

void FrmClientesC::CargarUtilidades()
{
    ConManejoDeErrores([&] {
        const QList<FilaUtilidadMarca> filas = LeerUtilidadesCliente(entorno().base,
                                                                     qint32(ValorNumerico(Datos(0)->text())));
        // Lives until the end of the block and so spans the resizing and every cell written below.
        const Rejilla::CambiosAgrupados cambios(*Fg1);
        // Brand i goes to row i + 1, below the captions; the whole catalog is listed, with or
        // without an agreement.
        Fg1->fijarFilas(1 + int(filas.size()));
        for (int i = 0; i < filas.size(); ++i) {
            const FilaUtilidadMarca &m = filas.at(i);
            const int f = i + 1;
            Fg1->fijarTexto(f, 1, m.marca);
            Fg1->fijarTexto(f, 2, m.nombre);
            for (int u = 0; u < 5; ++u)
                Fg1->fijarTexto(f, 3 + u, textoNumero(m.utilidades.value(u)));
            Fg1->fijarTexto(f, 8, textoNumero(m.nivel));
            Fg1->fijarTexto(f, 9, textoNumero(m.descuento));
        }
    });
    Fg1->fijarColorFondo(0, 8, ColorMarcaEditable);
    Fg1->fijarColorFondo(0, 9, ColorMarcaEditable);
}

void FrmClientesC::cargarPrecios()
{
    ConManejoDeErrores([&] {
        const QList<PrecioProducto> filas = LeerPreciosCliente(entorno().base, qint32(ValorNumerico(Datos(0)->text())));
        llenarLado(Fg2, filas.size(), [&filas](int i) {
            const PrecioProducto &p = filas.at(i);
            // The order must match columns 1 to 3 of Fg2: code, description, price.
            return std::array{p.codigo, p.producto, TextoDeNumero(p.precio)};
        });
    });
}

// The leading :: reaches the free function of the same name; without it, name lookup would stop at
// this method.
void FrmClientesC::LlenarFilaProducto(const QString &codigo)
{
    ::LlenarFilaProducto(entorno().base, *Fg2, codigo);
}

void FrmClientesC::BuscarProducto()
{
    // The pick is an edit of the grid: it is stored with the save.
    ElegirProductoEnFila(this, entorno(), *Fg2, [this] { marcarPrecios(); });
}

// Raises the flag without which guardarAdemas() leaves the brand agreements untouched.
void FrmClientesC::marcarUtilidades()
{
    marcarCambio(m_utilidadesCambiadas, ModificarUtilidades);
}

// The same for the fixed prices; every path that alters Fg2 on the user's behalf has to end here,
// or the change is not stored.
void FrmClientesC::marcarPrecios()
{
    marcarCambio(m_preciosCambiados, ModificarPrecios);
}

// Handles the keys of both grids. A key dealt with here sets *consumida; for any other the flag
// keeps the value it came with. Deleting and searching need a data row, so the captions cannot be
// erased.
void FrmClientesC::teclaRejilla(Rejilla *grid, int clave, Qt::KeyboardModifiers modificadores, bool *consumida)
{
    const int f = grid->fila();
    const int c = grid->columna();
    const bool datos = f >= grid->filasFijas();
    if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
        siguienteCelda(grid, grid == Fg1 ? 8 : 1);
        *consumida = true;
    } else if (clave == Qt::Key_Escape) {
        Salir->setFocus();
        *consumida = true;
    } else if (clave == Qt::Key_Delete && datos && grid == Fg1 && (c == 8 || c == 9)) {
        // Emptying the level is enough to drop the agreement at the save, even if a discount is
        // still showing, because rows without a level are skipped.
        Fg1->fijarTexto(f, c, QString());
        marcarUtilidades();
        *consumida = true;
    } else if (clave == Qt::Key_Delete && datos && grid == Fg2 && suprimirEnLado(Fg2, f, c)) {
        marcarPrecios();
        *consumida = true;
    } else if (clave == Qt::Key_F1 && datos && grid == Fg2 && c == 1) {
        BuscarProducto();
        *consumida = true;
    } else if (clave == Qt::Key_C && (modificadores & Qt::ControlModifier) && grid == Fg1) {
        ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
        *consumida = true;
    }
}

void FrmClientesC::alCargar(Consulta &fila)
{
    const int tipo = tiposAddenda().indexOf(LimpiarTexto(fila.valor(QStringLiteral("addenda"))));
    // indexOf() gives -1 for a text not in the list and 0 for an empty one; both select the empty
    // entry.
    Addenda->setCurrentIndex(tipo > 0 ? tipo : 0);
    for (int i : {13, 14, 15, 16}) {
        // An empty box gets its "0" before DesenfocarTexto() handles it, so that step finds a
        // number there.
        if (Datos(i)->text().isEmpty())
            Datos(i)->setText(QStringLiteral("0"));
        DesenfocarTexto(Datos(i), this, {&entorno().sesion.ColorFoco, &entorno().base, {}, nullptr, {}, nullptr, {}});
    }
    salirDeRfc();
    // A stored account is never overwritten; the proposal fills only an empty box.
    if (Datos(28)->text().isEmpty())
        Datos(28)->setText(CuentaCliente(qint64(ValorNumerico(Datos(0)->text()))));
}

// Each box is unlocked by its own right or by being administrator. With ModificarPlazo "S" and
// ModificarCredito "N", an ordinary user can edit box 13, labelled "Libre", while box 14 is
// read-only and labelled "Bloqueado". The labels must already exist when this runs.
void FrmClientesC::fijarCandados()
{
    const PermisosUsuario &p = entorno().permisosUsuario;
    const bool administrador = entorno().sesion.Administrador;
    const bool libre[2] = {p.ModificarPlazo == QLatin1String("S") || administrador,
                           p.ModificarCredito == QLatin1String("S") || administrador};
    for (int i = 0; i < 2; ++i) {
        Datos(13 + i)->setReadOnly(!libre[i]);
        Seguro1[i]->setVisible(libre[i]);
        Seguro2[i]->setVisible(!libre[i]);
    }
}

// Only an exact capital "S" is stored as such; an empty box or any other text gives "N". The
// addenda is added by hand because its value sits in a list and not in one of the Datos boxes.
void FrmClientesC::completarValores(QVariantMap &valores)
{
    valores.insert(QStringLiteral("juridico"),
                   Datos(30)->text() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
    valores.insert(QStringLiteral("addenda"), Addenda->currentText());
}

// Uses the number and the connection of the save in progress, so the agreements are written for
// the customer being stored.
void FrmClientesC::guardarAdemas(const BaseDatos &bd, qint32 numero)
{
    // Only a changed grid replaces its table's rows of the customer.
    if (m_utilidadesCambiadas) {
        QList<UtilidadMarca> filas;
        // Every brand row is passed on, including those without a level;
        // GuardarUtilidadesCliente() does the filtering.
        for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f)
            filas << UtilidadMarca{Fg1->texto(f, 1), Fg1->texto(f, 8), Fg1->texto(f, 9)};
        GuardarUtilidadesCliente(bd, numero, filas);
    }
    if (m_preciosCambiados)
        GuardarPreciosCliente(bd, numero, renglonesLado<PrecioFijo>(Fg2));
    // Joins the save's unit: a failed recompute leaves the customer as it was.
    RecalcularSaldoCliente(bd, numero);
}
