/*
 * Builds an invoice format in memory and stores it for the first CFDI invoice series when that
 * series has none. AgregarFormatoDemo looks up the series, stops if its key is already stored,
 * then fills a DocumentoFormato from two tables, one of captions and one of fields, plus two ruled
 * lines. Nothing is written to the database until GuardarFormato at the end.
 */
#include "formatodemo.h"

#include "documentoformato.h"
#include "guardadoformato.h"
#include "tiposformato.h"

namespace {

// One caption or field to place, in twips. The defaults let a table row stop after its width:
// left-aligned, not bold, 8 point, no format.
struct Texto
{
    int seccion;
    const char *texto; // an Etiqueta's caption, a Dato's field
    int izquierda;
    int arriba;
    int ancho;
    int alineacion = 0; // 0 left, 1 right, 2 centred
    bool negrita = false;
    int tamano = 8;
    const char *formato = "";
};

void agregarTexto(DocumentoFormato &d, TipoObjeto tipo, const Texto &t)
{
    // The number must come from agregarObjeto before any cell is written. With no room it is 0,
    // which is not an object number.
    const int n = d.agregarObjeto(tipo, t.seccion);
    FilaFormato &f = d.objeto(tipo, t.seccion, n);
    // The height follows the font size: 14 point gets 330 twips, 8 point gets 210.
    d.fijarGeometria(tipo, t.seccion, n, {t.tamano > 10 ? 330 : 210, t.izquierda, t.arriba, t.ancho});
    f[3] = ListasFormato::Alignment().at(t.alineacion);
    const bool etiqueta = tipo == TipoObjeto::Etiqueta;
    // The font cells sit one column later in an Etiqueta than in a Dato: bold is column 21 against
    // 20, size 23 against 22.
    const int fuente = etiqueta ? 20 : 19;
    f[fuente + 1] = t.negrita ? QStringLiteral("Si") : QStringLiteral("No");
    f[fuente + 3] = QString::number(t.tamano);
    if (etiqueta) {
        f[16] = QString::fromUtf8(t.texto);
    } else {
        f[24] = QString::fromUtf8(t.texto);
        f[25] = QString::fromUtf8(t.formato);
    }
}

void agregarLinea(DocumentoFormato &d, int seccion, int arriba)
{
    // A height of 0 makes the line flat. Its width of 10765 is the 10800 of the report less the 35
    // twips AjustarASeccion keeps free.
    const int n = d.agregarObjeto(TipoObjeto::Linea, seccion);
    d.fijarGeometria(TipoObjeto::Linea, seccion, n, {0, 0, arriba, 10765});
}

} // namespace

void AgregarFormatoDemo(const BaseDatos &bd, const QString &equipo)
{
    const QVariant serie = bd.escalar(
        QStringLiteral("select serie from [folios facturas] where upper(esquema) = 'CFDI' order by numero limit 1"));
    // A key needs a series, and GuardarFormato refuses one without it.
    if (serie.isNull() || serie.toString().isEmpty())
        return;
    const QString clave = QStringLiteral("Facturas-") + serie.toString();
    // A format already stored under the key is left as it is, with whatever changes it has had.
    if (!bd.escalar(QStringLiteral("select reporte from reporte where reporte = ?"), {clave}).isNull())
        return;

    DocumentoFormato d(QStringLiteral("Facturas"));
    d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
    d.reporte[ColumnaReporte::Orientation] = ListasFormato::Orientation().at(1);
    // The stored row takes its kind and series from the key, so these two cells must agree with
    // `clave`.
    d.reporte[ColumnaReporte::Documento] = QStringLiteral("Facturas");
    d.reporte[ColumnaReporte::Serie] = serie.toString();
    // Each height has to hold the lowest object of its section: in section 4 the last field starts
    // at 840 and is 210 high, ending at 1050 of 1080.
    static const int alturas[kSeccionesFormato] = {0, 0, 2520, 240, 1080, 300, 0};
    for (int s = 0; s < kSeccionesFormato; ++s)
        d.secciones[std::size_t(s)][ColumnaSeccion::Height] = QString::number(alturas[s]);

    // Right-hand columns end at 10765 (7800 + 2965, 8900 + 1865), so captions and the fields below
    // them share one edge.
    const Texto etiquetas[] = {
        {2, "FACTURA", 7800, 0, 2965, 1, true, 14},
        {2, "Folio:", 7800, 420, 900, 0, true},
        {2, "Fecha:", 7800, 660, 900, 0, true},
        {2, "Cliente:", 0, 1200, 1000, 0, true},
        {2, "R.F.C.:", 0, 1440, 1000, 0, true},
        {2, "Cantidad", 0, 2160, 1100, 1, true},
        {2, "Descripción", 1300, 2160, 5600, 0, true},
        {2, "Precio", 7000, 2160, 1700, 1, true},
        {2, "Importe", 8900, 2160, 1865, 1, true},
        {4, "Subtotal:", 7000, 120, 1700, 1, true},
        {4, "I.V.A.:", 7000, 360, 1700, 1, true},
        {4, "Total:", 7000, 600, 1700, 1, true},
        {5, "Este documento es una representación impresa de un CFDI", 0, 0, 10765, 2, false, 7},
    };
    for (const Texto &t : etiquetas)
        agregarTexto(d, TipoObjeto::Etiqueta, t);
    // `total` appears twice in section 4, once as a number and once with the format Tol on a row
    // of its own.
    const Texto datos[] = {
        {2, "emisornombre", 0, 0, 7600, 0, true, 12},
        {2, "emisorrfc", 0, 420, 7600},
        {2, "factura", 8700, 420, 2065, 1},
        {2, "fecha", 8700, 660, 2065, 1, false, 8, "dd/mm/yyyy"},
        {2, "receptornombre", 1100, 1200, 9665},
        {2, "receptorrfc", 1100, 1440, 3000},
        {3, "cantidad", 0, 0, 1100, 1, false, 8, "#,##0.00"},
        {3, "descripcion", 1300, 0, 5600},
        {3, "precio", 7000, 0, 1700, 1, false, 8, "#,##0.00"},
        {3, "importe", 8900, 0, 1865, 1, false, 8, "#,##0.00"},
        {4, "subtotal", 8900, 120, 1865, 1, false, 8, "#,##0.00"},
        {4, "impuesto", 8900, 360, 1865, 1, false, 8, "#,##0.00"},
        {4, "total", 8900, 600, 1865, 1, true, 8, "#,##0.00"},
        {4, "total", 0, 840, 10765, 0, false, 8, "Tol"},
    };
    for (const Texto &t : datos)
        agregarTexto(d, TipoObjeto::Dato, t);
    // The column captions end at 2160 + 210 = 2370, so this line falls just below them.
    agregarLinea(d, 2, 2400);
    agregarLinea(d, 4, 60);
    GuardarFormato(bd, d, clave, equipo);
}
