#include "rptcartera.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"
#include "reports/cartera/cubetas.h"
#include "reports/cartera/layoutscartera.h"
#include "reports/ventana/columnasrejilla.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <future>

namespace {

// The window's name and caption for each side and kind.
struct NombreVentana
{
    const char *nombre;
    const char *caption;
};

const NombreVentana &nombreVentana(LadoCartera lado, TipoCartera tipo)
{
    static const NombreVentana nombres[2][2] = {{{"rptVencimientoCobranza", "Vencimiento de Cartera de Clientes"},
                                                 {"rptProyeccionCobranza", "Proyección de Cobranza a Clientes"}},
                                                {{"rptVencimientoPagos", "Vencimiento de Cartera a Proveedores"},
                                                 {"rptProyeccionPagos", "Proyección de Pagos a Proveedores"}}};
    return nombres[lado == LadoCartera::Clientes ? 0 : 1][tipo == TipoCartera::Vencimiento ? 0 : 1];
}

} // namespace

RptCartera::RptCartera(LadoCartera lado, TipoCartera tipo, QWidget *padre)
    : VentanaReporte(QString::fromUtf8(nombreVentana(lado, tipo).nombre),
                     QString::fromUtf8(nombreVentana(lado, tipo).caption), padre)
    , m_lado(lado)
    , m_tipo(tipo)
{
    const bool clientes = lado == LadoCartera::Clientes;
    const bool vencimiento = tipo == TipoCartera::Vencimiento;
    if (clientes) {
        agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"),
                    QStringLiteral("Catálogo de clientes"));
        agregarCaja(1, QStringLiteral("Agente:"), QStringLiteral("1,agentes"), QStringLiteral("Catálogo de agentes"));
        agregarCaja(2, QStringLiteral("Serie:"), QString(), QString(), QString());
    } else {
        agregarCaja(0, QStringLiteral("Proveedor:"), QStringLiteral("1,proveedores"),
                    QStringLiteral("Catálogo de proveedores"));
    }
    nuevaFila();
    agregarTexto(vencimiento ? QStringLiteral("Vencimientos:") : QStringLiteral("Proyección:"));
    agregarCajaSinCaption(3, QStringLiteral("1"), QStringLiteral("15"));
    agregarCajaSinCaption(4, QStringLiteral("1"), QStringLiteral("30"));
    agregarCajaSinCaption(5, QStringLiteral("1"), QStringLiteral("45"));
    agregarTexto(QStringLiteral("Días"));
    agregarFechaCorte(clientes && !vencimiento ? QStringLiteral("Fecha de Corte")
                                               : QStringLiteral("Fecha del Sistema"));
    if (clientes)
        agregarLista(0, QStringLiteral("Departamento"),
                     {QStringLiteral("TODOS"), QStringLiteral("PRODUCTOS"), QStringLiteral("LIBRE")});
    agregarLista(1, QStringLiteral("Reporte"), {QStringLiteral("RESUMEN"), QStringLiteral("DETALLES")});
    // A row's option buttons, one group, named `nombre` and their index,
    // the `elegida` one on.
    const auto opciones = [this](QRadioButton **botones, const QString &nombre, const QStringList &textos,
                                 int elegida) {
        auto *grupo = new QButtonGroup(this);
        for (int i = 0; i < textos.size(); ++i) {
            botones[i] = new QRadioButton(textos.at(i));
            botones[i]->setObjectName(nombre + QString::number(i));
            grupo->addButton(botones[i]);
            agregarControl(botones[i]);
        }
        botones[elegida]->setChecked(true);
    };
    if (clientes && vencimiento) {
        nuevaFila();
        agregarTexto(QStringLiteral("Status de Clientes"));
        opciones(Option1, QStringLiteral("Option1"),
                 {QStringLiteral("Vigentes"), QStringLiteral("Suspendidos"), QStringLiteral("Todos")}, 0);
    }
    if (!clientes && !vencimiento) {
        nuevaFila();
        opciones(Opcion, QStringLiteral("Opcion"),
                 {QStringLiteral("Por Fecha Compra"), QStringLiteral("Por Fecha ContraRecibo")}, 1);
    }
}

FiltrosCartera RptCartera::leerFiltros()
{
    FiltrosCartera f;
    f.corte = DTPicker1->date();
    if (m_lado == LadoCartera::Clientes) {
        // Every box is written back before a number out of range stops the
        // run.
        const double socio = leerValor(0);
        const double agente = leerValor(1);
        f.serie = leerTexto(2);
        for (int i = 3; i < 6; ++i)
            Datos(i)->setText(TextoDeNumero(ValorNumerico(Datos(i)->text())));
        f.socio = std::max(NumeroDeSocio(socio), 0);
        f.agente = std::max(NumeroDeSocio(agente), 0);
        if (Combo(0)->currentIndex() > 0)
            f.depto = Combo(0)->currentText();
        if (Option1[0]) {
            f.status = Option1[0]->isChecked()   ? StatusClientes::Vigentes
                       : Option1[1]->isChecked() ? StatusClientes::Suspendidos
                                                 : StatusClientes::Todos;
        }
    } else {
        f.socio = leerNumero(0);
    }
    // The day boxes keep their number as typed (15.5 stays 15.5 in the
    // captions); the run takes the nearest whole day.
    int *dias[3] = {&f.dias1, &f.dias2, &f.dias3};
    for (int i = 0; i < 3; ++i) {
        QLineEdit *caja = Datos(3 + i);
        caja->setText(TextoDeNumero(ValorNumerico(caja->text())));
        *dias[i] = LimiteDias(caja->text());
    }
    f.detalles = Combo(1)->currentIndex() != 0;
    f.porContraRecibo = Opcion[1] && Opcion[1]->isChecked();
    return f;
}

QString RptCartera::mensajeVacio() const
{
    if (m_tipo == TipoCartera::Vencimiento)
        return QStringLiteral("No se encontró ningún registro en cartera vencida");
    return m_lado == LadoCartera::Clientes ? QStringLiteral("No se encontró ningún registro en proyección de cobranza")
                                           : QStringLiteral("No se encontró ningún registro en proyección de pagos");
}

const BaseTemporal &RptCartera::trabajo()
{
    m_escritura.esperar();
    // The run names its file and the write makes the table over a
    // connection of its own: the window's is opened only when asked for.
    if (!m_trabajo.bd.abierta() && !m_trabajo.Archivo.isEmpty())
        m_trabajo.bd = AbrirBaseTemporal(m_trabajo.Archivo);
    return m_trabajo;
}

void RptCartera::closeEvent(QCloseEvent *evento)
{
    ConManejoDeErrores([this] { m_escritura.esperar(); });
    VentanaReporte::closeEvent(evento);
}

void RptCartera::MostrarReporte(bool Imprimir)
{
    // The run before is over only when its work table is: a failure of its
    // write is this run's, shown by the frame with the grid as it was.
    m_escritura.esperar();
    FiltrosCartera f;
    BaseTemporal nueva;
    auto leidas = std::make_shared<TrabajoCartera>();
    try {
        f = leerFiltros();
        if (!LimitesAscendentes(f.dias1, f.dias2, f.dias3)) {
            ui().cursorNormal();
            MsgBox(kLimitesDesordenados, Botones::Aceptar, Icono::Exclamacion);
            return;
        }
        NuevoArchivoTemporal(entorno().baseTemporal);
        nueva = entorno().baseTemporal;
        *leidas = LeerCartera(entorno().base, m_lado, m_tipo, f);
    } catch (const std::exception &e) {
        // The grid keeps the rows of the run before.
        MostrarError(e);
        MsgBox(mensajeVacio(), Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    // The new work database is the run's from now on (the old one goes);
    // its table is written apart, from the rows the run keeps.
    const std::shared_ptr<const TrabajoCartera> filas = leidas;
    BaseTemporal anterior = std::exchange(m_trabajo, std::move(nueva));
    // A connection closes on the thread that opened it; the old rows and
    // the old file's hold go on the write's thread.
    anterior.bd = BaseDatos();
    struct Anterior
    {
        std::shared_ptr<const TrabajoCartera> filas;
        std::shared_ptr<ArchivoTemporalBloqueado> bloqueo;
    };
    m_escritura.empezar(
        m_trabajo.Archivo, m_lado, m_tipo, filas,
        std::make_shared<const Anterior>(Anterior{std::exchange(m_filas, filas), std::move(anterior.bloqueo)}));
    // The grid shows the rows being written, as its statement on the work
    // table would read them, without reading them again.
    const auto rejilla = std::make_shared<const FilasReporte>(FilasRejillaCartera(m_lado, m_tipo, f.detalles, *filas));
    // The detail's print groups the same rows by partner; that is made on a
    // thread of its own while the grid is shown (the rows are only read
    // there, and their order by date is already made for the grid).
    std::future<FilasReporte> impresas;
    if (Imprimir && f.detalles)
        impresas = std::async(std::launch::async,
                              [lado = m_lado, tipo = m_tipo, filas] { return FilasCartera(lado, tipo, true, *filas); });
    mostrarEnRejilla(rejilla, ColumnasRejillaCartera(m_lado, m_tipo, f.detalles));
    aplicarColumnas(f.detalles);
    if (Imprimir) {
        DatosReporte datos;
        datos.Titulo = TituloCartera(m_lado, m_tipo, f);
        datos.Comando = ComandoCartera(m_lado, m_tipo, f.detalles);
        datos.Etiquetas = EtiquetasRangos(Datos(3)->text(), Datos(4)->text(), Datos(5)->text());
        // The run's rows, not read again from the work table (the print
        // is given no connection to it while it is being written): the
        // summary's are the grid's.
        datos.Filas = f.detalles ? std::make_shared<const FilasReporte>(impresas.get()) : rejilla;
        imprimir(LayoutCartera(NombreLayoutCartera(m_lado, m_tipo, f.detalles)), datos);
    }
}

void RptCartera::aplicarColumnas(bool detalles)
{
    FijarColumnasRejilla(
        *Fg1, ColumnasCartera(m_lado, m_tipo, detalles, Datos(3)->text(), Datos(4)->text(), Datos(5)->text()), 540);
}
