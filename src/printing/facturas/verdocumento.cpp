/*
 * Takes a print request from its key to a preview window or a PDF file. PrepararImpresion checks
 * the document, collects images and settings, chooses the layout and reads its rows; VerDocumento
 * then fills the layout, paginates it and sends it to one of the two outputs. The image paths
 * travel through the session's shared Carpetas, so they are cleared at the start of each print.
 * Sizes prints and designed formats are reached through replaceable handlers that answer with a
 * notice while none is installed.
 */
#include "printing/facturas/verdocumento.h"

#include "common/sesion/archivosempresa.h"
#include "common/sesion/errores.h"
#include "common/sesion/sesion.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/manejadores/manejadores.h"
#include "platform/qr/crearcbb.h"
#include "platform/report/erroresreporte.h"
#include "platform/report/paginacionreporte.h"
#include "platform/ui/interfazusuario.h"
#include "printing/facturas/cifrasimpresion.h"
#include "printing/facturas/salidapdf.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"

#include <QDir>

namespace {

// A credit note's unexpected failures show their description alone; an
// invoice's go through the common handler.
void avisarFallo(DocumentoImpreso documento, const ErrorVeltrano &error)
{
    // A report error with a notice of its own shows that notice for both documents; the split
    // between them applies only when the notice comes back empty.
    const QString aviso = AvisoErrorReporte(error.numero(), QString());
    if (!aviso.isEmpty())
        MsgBox(aviso, Botones::Aceptar, Icono::Exclamacion);
    else if (documento == DocumentoImpreso::Nota)
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
    else
        MostrarError(error);
}

// The QR picture of this print, in a file of its own in the company's work
// folder.
std::shared_ptr<QTemporaryFile> imagenQr(const Carpetas &carpetas, const QString &texto)
{
    // A relative work folder would resolve against the process's current folder, so the system's
    // temporary folder takes its place.
    const QString carpeta = QFileInfo(carpetas.Tmp).isAbsolute() ? carpetas.Tmp : QDir::tempPath();
    auto archivo = std::make_shared<QTemporaryFile>(carpeta + QStringLiteral("/cbbXXXXXX.tmp"));
    if (!archivo->open())
        throw ErrorVeltrano(QStringLiteral("No se pudo crear la imagen del código QR en ") + carpeta);
    // Closing keeps the file and its unique name, so CrearCBB can write to it by name. The file is
    // deleted when the last shared pointer to it goes, which is why the caller must hold the
    // result while the picture is needed.
    archivo->close();
    CrearCBB(texto, archivo->fileName());
    return archivo;
}

// The series' print settings; a failure to read them shows its description
// and the print goes on without them.
ImpresionFolio impresionFolio(const EntornoImpresion &e, const PeticionImpresion &p, const RevisionImpresion &r)
{
    // The two failures weigh differently: if the settings cannot be read, the defaults are
    // returned at once and no series image is looked for; if only the image fails, the settings
    // already read are still used.
    std::optional<ImpresionFolio> folio;
    try {
        folio = CargarImpresionFolio(e.bd, p.documento, r.numeroSerie);
    } catch (const ErrorVeltrano &error) {
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
        return {};
    }
    // The scheme test also protects the QR path: for a CFDI, ImagenCbb already points to the QR
    // picture and must not be overwritten here.
    if (folio && r.esquema == QLatin1String("CBB")) {
        try {
            e.carpetas->ImagenCbb = ExtraerImagenCbb(e.bd, *e.carpetas, p.documento, r.numeroSerie);
        } catch (const ErrorVeltrano &error) {
            MostrarError(error);
        }
    }
    return folio.value_or(ImpresionFolio{});
}

EleccionFormato elegir(const EntornoImpresion &e, const PeticionImpresion &p, const RevisionImpresion &r)
{
    if (p.documento == DocumentoImpreso::Nota)
        return ElegirFormatoNota(r.esquema, p.formato, TieneResumenNota(e.bd, p.clave));
    DatosEleccionFactura d;
    d.esquema = r.esquema;
    d.depto = r.depto;
    d.formato = p.formato;
    d.resumen = TieneResumen(e.bd, p.clave);
    d.tallas = e.tallas;
    // The lines are only queried when the answer can matter: grouped format, no summary row and a
    // department other than LIBRE. Otherwise agrupable keeps its default.
    if (p.formato == 2 && !d.resumen && r.depto != QLatin1String("LIBRE"))
        d.agrupable = LineasDeRemisiones(e.bd, p.clave);
    return ElegirFormatoFactura(d);
}

// The command's rows with the document's figures as its file states them,
// on every road: the sizes print's work database carries the peso figures
// the one conversion starts from, as the company database does.
std::optional<FilasReporte> leerFilas(const EntornoImpresion &e, const PeticionImpresion &p,
                                      const PreparacionImpresion &r)
{
    ConjuntoJerarquico conjunto;
    if (r.eleccion.camino == CaminoImpresion::Tallas) {
        const CreacionBaseTallas &crear = creacionBaseTallas();
        // The rows come from the work database but the figures from the company one, so both
        // connections are needed here. Nothing from the handler ends the print without a further
        // message, as the handler has already shown why.
        const std::optional<BaseDatos> tallas = crear ? crear(e.bd, p.clave) : std::nullopt;
        if (!tallas)
            return std::nullopt;
        conjunto = LeerComandoJerarquico(*tallas, r.comando);
        LlenarCifrasImpresion(e.bd, p.documento, r.eleccion.capitulos, conjunto, QStringLiteral("n1"));
    } else {
        conjunto = LeerComandoJerarquico(e.bd, r.comando);
        LlenarCifrasImpresion(e.bd, p.documento, r.eleccion.capitulos, conjunto);
    }
    return FilasReporte(conjunto);
}

} // namespace

// Returned by reference so that the sizes print can install itself by assigning to it; the static
// keeps what was assigned for later calls.
CreacionBaseTallas &creacionBaseTallas()
{
    static CreacionBaseTallas crear = [](const BaseDatos &, const QString &) -> std::optional<BaseDatos> {
        AvisarNoDisponible();
        return std::nullopt;
    };
    return crear;
}

bool ImprimirFormato(int tipo, const QString &clave)
{
    const auto &imprimir = manejadores().imprimirFormato;
    if (!imprimir) {
        AvisarNoDisponible();
        return false;
    }
    return imprimir(tipo, clave);
}

std::optional<PreparacionImpresion> PrepararImpresion(EntornoImpresion &e, const PeticionImpresion &p)
{
    Carpetas &carpetas = *e.carpetas;
    // Without this, the path left by an earlier print could still name an existing file and pass
    // the checks at the end, putting another document's image on this one.
    carpetas.ImagenCbb.clear();
    carpetas.Logotipo.clear();
    try {
        const RevisionImpresion r = ChecarDocumento(e.bd, p.documento, p.clave);
        // An unknown key ends the print without a message.
        if (!r.existe)
            return std::nullopt;
        if (!r.rechazo.isEmpty()) {
            MsgBox(r.rechazo, Botones::Aceptar, Icono::Critico);
            return std::nullopt;
        }
        PreparacionImpresion prep;
        if (r.esquema == QLatin1String("CFDI") && !r.textoQr.isEmpty()) {
            // prep owns the temporary file, so each early return below also deletes the QR
            // picture.
            prep.imagenQr = imagenQr(carpetas, r.textoQr);
            carpetas.ImagenCbb = prep.imagenQr->fileName();
        }
        prep.entrada.folio = impresionFolio(e, p, r);
        prep.entrada.nombreEmpresa = e.nombreEmpresa;
        prep.entrada.realizarPago = e.realizarPago;
        prep.entrada.emitio = e.emitio;
        prep.eleccion = elegir(e, p, r);
        switch (prep.eleccion.camino) {
        case CaminoImpresion::Ninguno:
            return std::nullopt;
        // The handler runs while prep is alive, so the QR file still exists during the call. Its
        // answer is dropped: no fixed layout opens either way.
        case CaminoImpresion::Disenado:
            ImprimirFormato(p.documento == DocumentoImpreso::Factura ? kFormatoDisenadoFactura : kFormatoDisenadoNota,
                            p.clave);
            return std::nullopt;
        case CaminoImpresion::Tallas:
            prep.comando = ComandoTallas();
            break;
        case CaminoImpresion::Fijo:
            prep.comando = p.documento == DocumentoImpreso::Factura
                               ? ComandoFactura(prep.eleccion.capitulos, p.clave)
                               : ComandoNota(prep.eleccion.capitulos == CapitulosImpresion::Resumen, p.clave);
            break;
        }
        std::optional<FilasReporte> filas = leerFilas(e, p, prep);
        if (!filas)
            return std::nullopt;
        // An empty result stops here with the report's own notice, before the logo is extracted
        // and before a layout is opened.
        if (filas->vacia()) {
            MsgBox(AvisoErrorReporte(kReporteSinFilas, QString()), Botones::Aceptar, Icono::Exclamacion);
            return std::nullopt;
        }
        prep.filas = std::move(*filas);
        // The logo is extracted only when the series asks for it, and its path is passed on only
        // if the file is really there.
        if (prep.entrada.folio.ImprimirLogotipo && ExtraerLogotipo(e.bd, carpetas)
            && QFileInfo::exists(carpetas.Logotipo))
            prep.entrada.logotipo = carpetas.Logotipo;
        // Serves the QR picture and the series image alike. An empty path does not exist, so a
        // document with neither leaves the layout's image empty.
        if (QFileInfo::exists(carpetas.ImagenCbb))
            prep.entrada.imagenCbb = carpetas.ImagenCbb;
        return prep;
    } catch (const ErrorVeltrano &error) {
        avisarFallo(p.documento, error);
    } catch (const std::exception &error) {
        MostrarError(error);
    }
    return std::nullopt;
}

bool VerDocumento(EntornoImpresion &e, const PeticionImpresion &p)
{
    if (p.pdf && !ChecarImpresoraPdf())
        return false;
    std::optional<PreparacionImpresion> prep = PrepararImpresion(e, p);
    if (!prep)
        return false;
    // Refers into prep, which therefore must live to the end of the function; that also keeps the
    // QR file on disk through layout, pagination and PDF writing.
    const QString &formato = prep->eleccion.formato;
    DocumentoReporte documento;
    try {
        // The order matters: the captions are set and the layout is opened with its rows and
        // inputs before pagination turns the design into pages. A failure in any of these steps is
        // shown and no output is opened.
        DisenoReporte diseno = DisenoFormatoFijo(formato);
        FijarEtiquetasReporte(diseno, e.empresa, e.emitio, false, QString());
        AbrirFormatoFijo(diseno, prep->filas, prep->entrada);
        documento = PaginarReporte(diseno, prep->filas, Ahora());
    } catch (const ErrorVeltrano &error) {
        avisarFallo(p.documento, error);
        return false;
    } catch (const std::exception &error) {
        MostrarError(error);
        return false;
    }
    if (p.pdf)
        return GenerarPdf(std::move(documento), e.carpetas->Xml, p.clave, p.marcaAgua);
    FrmVistaReporte::MostrarDocumento(formato, std::move(documento), TituloFormatoFijo(formato), true);
    return false;
}

bool VerFactura(EntornoImpresion &e, const QString &factura, int formato, bool pdf, const QString &marcaAgua)
{
    // The braces fill PeticionImpresion by position, so reordering its fields would change what is
    // passed here and in VerNota.
    return VerDocumento(e, {DocumentoImpreso::Factura, factura, formato, pdf, marcaAgua});
}

bool VerNota(EntornoImpresion &e, const QString &nota, int formato, bool pdf, const QString &marcaAgua)
{
    return VerDocumento(e, {DocumentoImpreso::Nota, nota, formato, pdf, marcaAgua});
}
