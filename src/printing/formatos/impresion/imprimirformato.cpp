#include "imprimirformato.h"

#include "aplicarformato.h"
#include "cargaformato.h"
#include "prnreporte.h"
#include "registrosdocumento.h"

#include "common/sesion/errores.h"
#include "common/ventanas/impresoras.h"
#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/printers/impresoras.h"
#include "platform/report/erroresreporte.h"
#include "platform/report/paginacionreporte.h"
#include "platform/report/pintorreporte.h"
#include "platform/ui/interfazusuario.h"
#include "printing/marco/frmvistareporte.h"

#include <optional>

namespace {

// The printer the program prints on now: the one in use, else the system's
// default.
QString impresoraActualFormato()
{
    const QString enUso = ImpresoraEnUso();
    return enUso.isEmpty() ? ImpresoraPredeterminada() : enUso;
}

// The installed printer of that name (its letter case as installed); empty
// when none is.
QString impresoraInstaladaFormato(const QString &nombre)
{
    for (const QString &n : Impresoras().nombres()) {
        if (n.compare(nombre, Qt::CaseInsensitive) == 0)
            return n;
    }
    return QString();
}

// The hourglass while the call works, the arrow on every way out.
class EsperaFormato
{
public:
    EsperaFormato() { ui().cursorEspera(); }
    ~EsperaFormato() { ui().cursorNormal(); }
    void terminar() { ui().cursorNormal(); }
    EsperaFormato(const EsperaFormato &) = delete;
    EsperaFormato &operator=(const EsperaFormato &) = delete;
};

// A failure of the report engine: its two own conditions with their
// message, any other through MostrarError.
void avisarErrorFormato(const ErrorVeltrano &error)
{
    if (error.numero() == kReporteSinFilas)
        MsgBox(QStringLiteral("No existen registros en la base de datos"), Botones::Aceptar, Icono::Exclamacion);
    else if (error.numero() == kReporteMasAnchoQuePapel)
        MsgBox(QStringLiteral("No corresponde el tamaño del papel"), Botones::Aceptar, Icono::Exclamacion);
    else if (error.numero() == kReporteSinImpresora)
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Exclamacion);
    else
        MostrarError(error);
}

} // namespace

QString MensajeAnchoPapel(int anchoImpresora, int anchoFormato)
{
    return QStringLiteral("El ancho del papel no corresponde al ancho definido en reporte\r\r"
                          "Ancho papel impresora actual: %1\rAncho papel en reporte: %2")
        .arg(anchoImpresora)
        .arg(anchoFormato);
}

namespace {

// The printer the job goes to: the format's, by name; one not installed here
// is told, and the printer in use takes the job. Empty on a workstation with
// no printer at all: its preview and PDF need none, and a print says so.
QString destinoDelTrabajo(const FormatoActual &f, const QString &actual)
{
    const QString destino = impresoraInstaladaFormato(f.Impresora);
    if (!destino.isEmpty())
        return destino;
    if (actual.isEmpty())
        return QString();
    ui().cursorNormal();
    MostrarError(ErrorVeltrano(QStringLiteral("No está instalada la impresora ") + f.Impresora));
    ui().cursorEspera();
    return actual;
}

// The document's pages with the format applied, upright, on letter paper;
// none after its message (no header row, pages wider than the paper).
// Throws ErrorVeltrano when a statement or the format's application fails.
std::optional<DocumentoReporte> paginasDelDocumento(const EntornoFormato &e, FormatoCargado &carga,
                                                    const QString &clave, QString &nombre)
{
    FormatoActual &f = *carga.formato;
    // Designed formats print upright whatever they were stored with.
    f.Orientation = 1;
    FilasReporte filas;
    {
        const UsoDeLectura lectura(e.bd);
        filas = LeerRegistrosDocumento(lectura.bd(), f, clave);
    }
    if (filas.vacia()) {
        ui().cursorNormal();
        MsgBox(QStringLiteral("No existen registros en la base de datos"), Botones::Aceptar, Icono::Exclamacion);
        return std::nullopt;
    }
    DisenoReporte diseno = AplicarFormato(DisenoPrnReporte(f.ReportNumber), f, carga.objetos, filas, e.imagenes);
    diseno.ancho = f.ReportWidth;
    diseno.margenInferior = f.BottomMargin;
    diseno.margenIzquierdo = f.LeftMargin;
    diseno.margenDerecho = f.RightMargin;
    diseno.margenSuperior = f.TopMargin;
    diseno.orientacion = OrientacionReporte::Vertical;
    nombre = diseno.nombre;
    try {
        return PaginarReporte(diseno, filas, Ahora());
    } catch (const ErrorVeltrano &error) {
        ui().cursorNormal();
        avisarErrorFormato(error);
    }
    return std::nullopt;
}

} // namespace

bool ImprimirFormato(const EntornoFormato &e, int tipo, const QString &clave)
{
    const qsizetype guion = clave.indexOf(QLatin1Char('-'));
    if (guion < 0) {
        MsgBox(QStringLiteral("Se requiere una serie para mostrar este diseño reporte"), Botones::Aceptar,
               Icono::Exclamacion);
        return false;
    }
    EsperaFormato espera;
    try {
        const QString actual = impresoraActualFormato();
        FormatoCargado carga = CargarFormato(e.bd, tipo, clave.mid(guion + 1), e.equipo, actual);
        if (!carga.formato) {
            espera.terminar();
            MsgBox(carga.rechazo.mensaje, Botones::Aceptar, carga.rechazo.icono);
            return false;
        }
        if (!carga.aviso.isEmpty()) {
            espera.terminar();
            MsgBox(carga.aviso, Botones::Aceptar, Icono::Exclamacion);
            ui().cursorEspera();
        }
        const FormatoActual &f = *carga.formato;
        const QString destino = destinoDelTrabajo(f, actual);
        const QSize papel = PapelImpresora(destino);
        if (!papel.isEmpty() && papel.width() < f.AnchoMinimo) {
            espera.terminar();
            MsgBox(MensajeAnchoPapel(papel.width(), f.AnchoMinimo), Botones::Aceptar, Icono::Exclamacion);
            return true;
        }
        QString nombre;
        std::optional<DocumentoReporte> documento = paginasDelDocumento(e, carga, clave, nombre);
        espera.terminar();
        if (!documento)
            return false;
        const QString titulo = QStringLiteral("Reporte");
        if (f.Vista == QLatin1String("NN") || f.Vista == QLatin1String("SS") || f.Vista == QLatin1String("NS")) {
            try {
                return ImprimirReporteEn(*documento, destino, titulo, f.Vista != QLatin1String("NN"));
            } catch (const ErrorVeltrano &error) {
                avisarErrorFormato(error);
                return false;
            }
        }
        return FrmVistaReporte::MostrarDocumento(nombre, std::move(*documento), titulo, true, destino) != nullptr;
    } catch (const ErrorVeltrano &error) {
        espera.terminar();
        MostrarError(error);
    } catch (const std::exception &error) {
        espera.terminar();
        MostrarError(error);
    }
    return false;
}
