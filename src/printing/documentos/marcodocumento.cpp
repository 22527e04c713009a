/*
 * Turns a layout and a document key into a printed document shown in a preview. Opening one reads
 * the rows through the layout's command, lays the layout's rows over a common frame, fills in the
 * session's heading and texts, and paginates the result. The design is built afresh for each
 * opening, so what the start-up changes in it never reaches the stored layout. A failure during
 * the start-up is shown and printing goes on, while missing rows or a failed pagination end with
 * no document. The lookup by name and the registered handlers both work from the same three
 * families of layouts.
 */
#include "printing/documentos/marcodocumento.h"

#include "common/sesion/archivosempresa.h"
#include "common/sesion/errores.h"
#include "common/sesion/sesion.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/report/erroresreporte.h"
#include "platform/ui/interfazusuario.h"
#include "printing/marco/frmvistareporte.h"
#include "printing/marco/inicioreporte.h"

#include <QFileInfo>

namespace {

// The frame's own controls, the same in every layout; the layouts' rows set
// the heights of the document's three bands.
const QList<FilaDiseno> kMarco = {
    {"Sección4", "", "seccion", nullptr, kIgual, kIgual, kIgual, 0},
    {"Sección2", "", "seccion", nullptr, kIgual, kIgual, kIgual, 1110},
    {"Sección2", "Image1", "imagen", nullptr, 0, 0, 1050, 1035},
    {"Sección2", "de", "etiqueta", "", 1200, 15, 9480, 210, "cen;Arial 9.75 negrita"},
    {"Sección2", "dd", "etiqueta", "", 1200, 315, 9480, 630, "cen;crece"},
    {"Sección2", "Línea1", "linea", nullptr, 0, 1095, 10800, 0, "linea128"},
    {"Sección6", "Empresa", "etiqueta", "", 0, 0, 7710, 225, "cen;crece;Arial 9.75 negrita"},
    {"Sección6", "Agencia", "etiqueta", "", 0, 250, 7710, 200, "cen"},
    {"Sección6", "Titulo", "etiqueta", "", 7755, 150, 3030, 240, "cen;MS Sans Serif 9.75 negrita"},
    {"Sección1", "", "seccion", nullptr, kIgual, kIgual, kIgual, 250},
    {"Sección7", "", "seccion", nullptr, kIgual, kIgual, kIgual, kIgual, "junta"},
    {"Sección3", "", "seccion", nullptr, kIgual, kIgual, kIgual, 215},
    {"Sección3", "Emitio", "etiqueta", "E.R.:", 0, 0, 4000, 210, "izq"},
    {"Sección3", "Pagina", "etiqueta", "Pag. %p/%P", 4943, 0, 915, 210, "cen"},
    // Wider to the left than the 1815 twips of the original layout: the date
    // and the long time with its "p. m." do not fit in those, and a box cuts
    // what does not fit, so the day's first digit was lost.
    {"Sección3", "FechaHora", "etiqueta", "%d %T", 8100, 0, 2700, 210, "der"},
    {"Sección5", "", "seccion", nullptr, kIgual, kIgual, kIgual, 0},
};

// The three lines of the company's address under its trade name.
QString direccionEmpresaMarco(const Empresa &e)
{
    // The carriage return breaks the label into its three lines. The separators are fixed text, so
    // an empty field leaves its own behind: with no state the second line reads "Town , Country
    // CP: 12345".
    const QChar cr(13);
    return e.Calle + QLatin1Char(' ') + e.NoExterior + cr + e.Municipio + QLatin1Char(' ') + e.Estado
           + QStringLiteral(", ") + e.Pais + QStringLiteral(" CP: ") + e.CodigoPostal + cr + e.Email;
}

} // namespace

DisenoReporte DisenoMarcoDocumento(const QString &nombre, const QString &titulo)
{
    DisenoReporte d = BandasDisenoFijo(nombre, false, QStringLiteral("n2"));
    // Image1 and Titulo come from these rows, so the picture mode and the title can only be set
    // once the rows are applied.
    AplicarFilasDiseno(d, kMarco);
    d.control(QStringLiteral("Image1")).modoImagen = ModoImagen::Estirar;
    d.fijarTexto(QStringLiteral("Titulo"), titulo);
    return d;
}

DisenoReporte DisenoLayoutDocumento(const LayoutDocumento &layout)
{
    DisenoReporte d = DisenoMarcoDocumento(layout.nombre, layout.titulo);
    AplicarFilasDiseno(d, layout.filas);
    // Has to follow the layout's rows, since it completes the controls they added. Only the detail
    // band is walked, so a field elsewhere without a chapter keeps it empty, and labels in the
    // detail are left alone.
    for (ControlReporte &c : d.detalle.controles) {
        if ((c.tipo == TipoControlReporte::Campo || c.tipo == TipoControlReporte::Funcion) && c.capitulo.isEmpty())
            c.capitulo = QStringLiteral("n2");
    }
    return d;
}

void FijarEncabezadoEmpresa(DisenoReporte &d, const Empresa &empresa)
{
    // One flag drives both headings, so exactly one of them shows. Only the visible one gets its
    // texts; the labels of the other keep whatever the design gave them.
    const bool encabezados = empresa.ImprimirEncabezados;
    d.encabezadoPagina.visible = encabezados;
    d.control(QStringLiteral("Empresa")).visible = !encabezados;
    d.control(QStringLiteral("Agencia")).visible = !encabezados;
    if (encabezados) {
        d.fijarTexto(QStringLiteral("de"), empresa.Empresa);
        d.fijarTexto(QStringLiteral("dd"), direccionEmpresaMarco(empresa));
    } else {
        d.fijarTexto(QStringLiteral("Empresa"), empresa.Empresa);
        d.fijarTexto(QStringLiteral("Agencia"), empresa.ExpedidoEnLocalidad);
    }
}

void CargarLogotipoDocumento(DisenoReporte &d, const BaseDatos &bd, Carpetas &carpetas)
{
    // Exceptions stop here rather than in the caller, so a logo that cannot be loaded does not
    // keep IniciarLayoutDocumento from running the additions and setting Emitio.
    try {
        if (!ExtraerLogotipo(bd, carpetas))
            return;
        ControlReporte &imagen = d.control(QStringLiteral("Image1"));
        // The path is read after the extraction, which is what sets it. An empty path, a missing
        // file or a folder all lead to the null image.
        if (!carpetas.Logotipo.isEmpty() && QFileInfo(carpetas.Logotipo).isFile())
            imagen.cargarImagen(carpetas.Logotipo);
        else
            imagen.imagen = QImage();
    } catch (const ErrorVeltrano &error) {
        MostrarError(error);
    } catch (const std::exception &error) {
        MostrarError(error);
    }
}

void IniciarLayoutDocumento(DisenoReporte &d, const FilasReporte &filas, const LayoutDocumento &layout,
                            EntornoLayoutDocumento &e)
{
    try {
        FijarEncabezadoEmpresa(d, e.empresa);
        // Image1 sits in the page header, which is hidden when the headings are off, so the logo
        // is then not fetched at all. A null carpetas skips it as well.
        if (e.empresa.ImprimirEncabezados && e.carpetas)
            CargarLogotipoDocumento(d, e.bd, *e.carpetas);
        // The additions are optional. They run after the heading, so they can change its texts,
        // but before Emitio, whose text is set last; if they throw, Emitio keeps the "E.R.:" of
        // the frame.
        if (layout.adiciones)
            layout.adiciones(d, filas, e.empresa);
        d.fijarTexto(QStringLiteral("Emitio"), e.emitio);
    } catch (const ErrorVeltrano &error) {
        MostrarError(error);
    } catch (const std::exception &error) {
        MostrarError(error);
    }
}

std::optional<DocumentoReporte> ArmarLayoutDocumento(const LayoutDocumento &layout, const QString &clave,
                                                     EntornoLayoutDocumento &e, const QDateTime &momento)
{
    FilasReporte filas;
    // When the read throws, the assignment never happens and filas stays empty, so control falls
    // into the check below: the user sees the error first and then the notice that there are no
    // rows.
    try {
        filas = LeerFilasReporte(e.bd, layout.comando(clave));
    } catch (const ErrorVeltrano &error) {
        MostrarError(error);
    } catch (const std::exception &error) {
        MostrarError(error);
    }
    if (filas.vacia()) {
        MsgBox(AvisoErrorReporte(kReporteSinFilas, QString()), Botones::Aceptar, Icono::Exclamacion);
        return std::nullopt;
    }
    try {
        DisenoReporte d = DisenoLayoutDocumento(layout);
        IniciarLayoutDocumento(d, filas, layout, e);
        return PaginarReporte(d, filas, momento);
    } catch (const ErrorVeltrano &error) {
        // The error's number is looked up among the report notices first. An empty answer means
        // there is none for it, and the error goes to the general display instead.
        const QString aviso = AvisoErrorReporte(error.numero(), QString());
        if (aviso.isEmpty())
            MostrarError(error);
        else
            MsgBox(aviso, Botones::Aceptar, Icono::Exclamacion);
    } catch (const std::exception &error) {
        MostrarError(error);
    }
    return std::nullopt;
}

FrmVistaReporte *AbrirLayoutDocumento(const LayoutDocumento &layout, const QString &clave, EntornoLayoutDocumento &e)
{
    // The clock is read only here; ArmarLayoutDocumento takes the moment as an argument, so a
    // caller can lay out the same document for a moment of its choosing.
    std::optional<DocumentoReporte> documento = ArmarLayoutDocumento(layout, clave, e, Ahora());
    if (!documento)
        return nullptr;
    return FrmVistaReporte::MostrarDocumento(layout.nombre, std::move(*documento), layout.caption, true);
}

const LayoutDocumento *BuscarLayoutDocumento(const QString &nombre)
{
    // Families are searched in this order and the first match wins. The pointer returned leads
    // into the family's own list, so the caller must not delete it.
    for (const QList<LayoutDocumento> *familia : {&LayoutsVentas(), &LayoutsCompras(), &LayoutsInventario()}) {
        for (const LayoutDocumento &l : *familia) {
            if (l.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
                return &l;
        }
    }
    return nullptr;
}

void RegistrarLayoutsDocumento(QHash<QString, AperturaPorClave> &reportes,
                               std::function<EntornoLayoutDocumento()> entornoSesion)
{
    for (const QList<LayoutDocumento> *familia : {&LayoutsVentas(), &LayoutsCompras(), &LayoutsInventario()}) {
        for (const LayoutDocumento &l : *familia) {
            // The families are built once and kept for the run: the handler
            // may hold the layout by address.
            const LayoutDocumento *layout = &l;
            // The hash replaces an entry with the same key, so of two layouts with an identical
            // name the later one is kept, whereas BuscarLayoutDocumento finds the earlier. Hash
            // keys also respect case, unlike that search. Each handler holds its own copy of
            // entornoSesion.
            reportes.insert(l.nombre, [layout, entornoSesion](const QString &clave) {
                EntornoLayoutDocumento e = entornoSesion();
                AbrirLayoutDocumento(*layout, clave, e);
            });
        }
    }
}
