#include "layoutscobranza.h"

#include "platform/error.h"

namespace {

constexpr unsigned kG = kPieGrupoYReporte;
constexpr unsigned kR = kPieReporte;

// An amount: right-aligned, "#,##0.00".
ColumnaReporte importe(const QString &encabezado, const QString &campo, int izquierda, int ancho, unsigned pies = 0)
{
    return ColumnaTabla(encabezado, campo, izquierda, ancho, kDer, kFormatoImporte, pies);
}

ColumnaReporte creciente(ColumnaReporte c)
{
    c.crece = true;
    return c;
}

// The four bucket columns side by side (fields Saldo1 to Saldo4, with the
// suffix of a summary's), their headings the labels the run sets ("Sdo1"),
// "CxC" as designed.
QList<ColumnaReporte> tramos(const QString &sufijo, int izquierda, int ancho, unsigned pies)
{
    QList<ColumnaReporte> r;
    for (int n = 1; n <= 4; ++n) {
        ColumnaReporte c = importe(QStringLiteral("CxC"), QStringLiteral("Saldo%1").arg(n) + sufijo,
                                   izquierda + (n - 1) * (ancho + 60), ancho, pies);
        c.nombreEncabezado = QStringLiteral("Sdo%1").arg(n);
        r << c;
    }
    return r;
}

GrupoTabla grupo(const QList<ControlReporte> &encabezado)
{
    GrupoTabla g;
    g.encabezado = encabezado;
    return g;
}

ControlReporte campoGrupo(const QString &campo, int ancho = 7000)
{
    return CampoTabla(campo, 0, 20, ancho);
}

TablaReporte tabla(const QString &nombre, OrientacionReporte orientacion, NombreEmpresaReporte empresa,
                   bool tituloCrece)
{
    TablaReporte t;
    t.nombre = nombre;
    if (nombre.startsWith(QLatin1String("PrnCxC")))
        t.caption = QStringLiteral("Cobranza");
    else if (nombre.startsWith(QLatin1String("PrnProyeccion")))
        t.caption = QStringLiteral("Proyeccion de Cobranza");
    else if (nombre.startsWith(QLatin1String("PrnVencimiento")))
        t.caption = QStringLiteral("Cartera Vencida");
    else
        t.caption = QStringLiteral("Saldos");
    t.orientacion = orientacion;
    t.empresa = empresa;
    t.tituloCrece = tituloCrece;
    return t;
}

// The bold caption over the bucket headings, with a short black rule under it.
void captionTramos(TablaReporte &t, const QString &texto)
{
    ControlReporte c = EtiquetaTabla(texto, 4000, 0, 6400, kCen, QStringLiteral("Caption"));
    c.negrita = true;
    t.sobreEncabezados = {c, ReglaTabla(6200, kRenglonTabla + 10, 2000)};
    t.altoSobreEncabezados = kRenglonTabla + 180;
}

QList<TablaReporte> crearTablas()
{
    using O = OrientacionReporte;
    using E = NombreEmpresaReporte;
    const QString F = QStringLiteral("Factura");
    const QString fecha = QStringLiteral("Fecha");
    QList<TablaReporte> r;

    // Collections by customer: the balance of each customer in its heading,
    // added up once per customer in the report footer.
    TablaReporte c1 = tabla(QStringLiteral("PrnCxC1"), O::Vertical, E::Legal, true);
    ColumnaReporte saldo = importe(QStringLiteral("Saldo $"), QString(), 9500, 1300, kR);
    saldo.campoPie = QStringLiteral("Saldo");
    c1.columnas = {ColumnaTabla(F, F, 0, 1500),
                   ColumnaTabla(fecha, fecha, 1560, 900, kCen, kFormatoFechaCorta),
                   ColumnaTabla(QStringLiteral("Agte"), QStringLiteral("Agente"), 2520, 500, kCen),
                   importe(QStringLiteral("Abono $"), QStringLiteral("Abono"), 3080, 1300, kG),
                   ColumnaTabla(QStringLiteral("Método de Pago"), QStringLiteral("Metodo"), 4440, 1500, kCen),
                   ColumnaTabla(QStringLiteral("Banco"), QStringLiteral("Banco"), 6000, 1500, kCen),
                   creciente(ColumnaTabla(QStringLiteral("Anotación"), QStringLiteral("Anotacion"), 7560, 3240)),
                   saldo};
    c1.grupos = {grupo({campoGrupo(QStringLiteral("Nombre")),
                        CampoTabla(QStringLiteral("Saldo"), 9500, 20, 1300, kDer, kFormatoImporte)})};
    r << c1;

    TablaReporte c2 = tabla(QStringLiteral("PrnCxC2"), O::Vertical, E::Legal, true);
    c2.columnas = {ColumnaTabla(F, F, 0, 1500),
                   ColumnaTabla(fecha, fecha, 1560, 900, kCen, kFormatoFechaCorta),
                   ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 2520, 3400),
                   importe(QStringLiteral("Abono $"), QStringLiteral("Abono"), 6000, 1300, kG),
                   ColumnaTabla(QStringLiteral("Método de Pago"), QStringLiteral("Metodo"), 7360, 1700, kCen),
                   ColumnaTabla(QStringLiteral("Banco"), QStringLiteral("Banco"), 9100, 1700, kCen)};
    c2.grupos = {grupo({campoGrupo(QStringLiteral("Nombre"))})};
    r << c2;

    // By method and by bank: the same columns, the method and the bank
    // trading places.
    for (const bool porMetodo : {true, false}) {
        TablaReporte t = tabla(porMetodo ? QStringLiteral("PrnCxC3") : QStringLiteral("PrnCxC4"), O::Vertical, E::Legal,
                               true);
        t.columnas = {
            ColumnaTabla(F, F, 0, 1500),
            ColumnaTabla(fecha, fecha, 1560, 900, kCen, kFormatoFechaCorta),
            ColumnaTabla(QStringLiteral("Agte"), QStringLiteral("Agente"), 2520, 500, kCen),
            ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 3080, 3000),
            porMetodo ? ColumnaTabla(QStringLiteral("Banco"), QStringLiteral("Banco"), 6140, 1500, kCen)
                      : ColumnaTabla(QStringLiteral("Método de Pago"), QStringLiteral("Metodo"), 6140, 1500, kCen),
            importe(QStringLiteral("Abono $"), QStringLiteral("Abono"), 7700, 1300, kG),
            creciente(ColumnaTabla(QStringLiteral("Anotación"), QStringLiteral("Anotacion"), 9060, 1740, kDer))};
        t.grupos = {grupo({campoGrupo(porMetodo ? QStringLiteral("Metodo") : QStringLiteral("Banco"))})};
        r << t;
    }

    TablaReporte c5 = tabla(QStringLiteral("PrnCxC5"), O::Horizontal, E::Legal, true);
    c5.columnas = {ColumnaTabla(QStringLiteral("Pago"), QStringLiteral("Pago"), 0, 1500),
                   ColumnaTabla(fecha, fecha, 1560, 1000, kCen, kFormatoFechaCorta),
                   ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 2620, 3600),
                   ColumnaTabla(QStringLiteral("Método de Pago"), QStringLiteral("Metodo"), 6280, 1800, kCen),
                   ColumnaTabla(QStringLiteral("Banco"), QStringLiteral("Banco"), 8140, 1800, kCen),
                   importe(QStringLiteral("Abono $"), QStringLiteral("Abono"), 10000, 1300, kR),
                   creciente(ColumnaTabla(QStringLiteral("Anotación"), QStringLiteral("Anotacion"), 11360, 2000, kDer)),
                   creciente(ColumnaTabla(QStringLiteral("Status"), QStringLiteral("Status"), 13420, 980, kCen))};
    r << c5;

    TablaReporte c6 = tabla(QStringLiteral("PrnCxC6"), O::Horizontal, E::Legal, true);
    c6.columnas = {
        ColumnaTabla(F, F, 0, 1300),
        ColumnaTabla(QStringLiteral("F. Factura"), fecha, 1360, 900, kCen, kFormatoFechaCorta),
        ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("NombreCliente"), 2320, 3000),
        importe(QStringLiteral("Total $"), QStringLiteral("Total"), 5380, 1200),
        ColumnaTabla(QStringLiteral("F. Abono"), QStringLiteral("FechaAbono"), 6640, 900, kCen, kFormatoFechaCorta),
        ColumnaTabla(QStringLiteral("Método de Pago"), QStringLiteral("Pago"), 7600, 1500, kDer),
        importe(QStringLiteral("Abono $"), QStringLiteral("Abono"), 9160, 1200, kG),
        importe(QStringLiteral("Comisión %"), QStringLiteral("Comision %"), 10420, 900),
        importe(QStringLiteral("Comisión $"), QStringLiteral("Comision $"), 11380, 1200, kG),
        ColumnaTabla(QStringLiteral("Dias"), QStringLiteral("Dias"), 12640, 700, kCen),
        ColumnaTabla(QStringLiteral("R"), QStringLiteral("Rango"), 13400, 400, kCen)};
    c6.grupos = {grupo({campoGrupo(QStringLiteral("NombreAgente"))})};
    c6.textoTotales = QStringLiteral("TOTALES");
    c6.reglaBajoTotales = false;
    r << c6;

    // Invoices handed to an agent: a taller row ending in a blank rule on
    // which the agent writes what was collected; the sums on two lines.
    TablaReporte c7 = tabla(QStringLiteral("PrnCxC7"), O::Vertical, E::Legal, true);
    ColumnaReporte abonos = importe(QStringLiteral("Abonos"), QStringLiteral("Abonos"), 5680, 1100, kR);
    abonos.renglonPie = 1;
    ColumnaReporte saldo7 = importe(QStringLiteral("Saldo"), QStringLiteral("Saldo"), 8000, 1200, kR);
    saldo7.renglonPie = 1;
    c7.columnas = {ColumnaTabla(F, F, 0, 1300),
                   creciente(ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("Nombre"), 1360, 3000)),
                   importe(QStringLiteral("Facturado"), QStringLiteral("Total"), 4420, 1200, kR),
                   abonos,
                   importe(QStringLiteral("Descuentos"), QStringLiteral("Descuentos"), 6840, 1100, kR),
                   saldo7,
                   ColumnaTabla(QStringLiteral("Pago"), QString(), 9300, 1245)};
    c7.altoDetalle = 405;
    c7.arribaDetalle = 75;
    c7.detalleAdicional = {ReglaTabla(9300, 345, 1245)};
    r << c7;

    // Projection and overdue, summary and detail: the buckets' headings
    // from the run's day limits.
    TablaReporte p1 = tabla(QStringLiteral("PrnProyeccion1"), O::Horizontal, E::Comercial, false);
    p1.nombreTitulo = QStringLiteral("TITULOS");
    captionTramos(p1, QStringLiteral("PROYECCION DE COBRANZA"));
    p1.columnas = {ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 0, 800, kCen),
                   ColumnaTabla(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 860, 3400),
                   importe(QStringLiteral("Crédito"), QStringLiteral("Credito"), 4320, 1300),
                   importe(QStringLiteral("Cartera Vencida"), QStringLiteral("Saldo0_"), 5680, 1300, kR)};
    p1.columnas << tramos(QStringLiteral("_"), 7040, 1300, kR)
                << importe(QStringLiteral("Saldo Total $"), QStringLiteral("Vence1_"), 12480, 1300, kR);
    r << p1;

    TablaReporte p2 = tabla(QStringLiteral("PrnProyeccion2"), O::Horizontal, E::Comercial, false);
    p2.nombreTitulo = QStringLiteral("TITULOS");
    captionTramos(p2, QStringLiteral("PROYECCION DE COBRANZA"));
    ColumnaReporte vencida = importe(QStringLiteral("Cartera Vencida"), QStringLiteral("Saldo0"), 5260, 1350, kG);
    vencida.alineacionEncabezado = kCen;
    p2.columnas = {
        ColumnaTabla(F, F, 0, 1300),
        ColumnaTabla(QStringLiteral("Depto"), QStringLiteral("Depto"), 1360, 900),
        ColumnaTabla(fecha, fecha, 2320, 850, kCen, kFormatoFechaCorta),
        ColumnaTabla(QStringLiteral("Plazo"), QStringLiteral("Plazo"), 3230, 500, kCen, kFormatoEntero),
        ColumnaTabla(QStringLiteral("Agte"), QStringLiteral("Agente"), 3790, 500, kCen, kFormatoEntero),
        ColumnaTabla(QStringLiteral("Vence"), QStringLiteral("Vencimiento"), 4350, 850, kCen, kFormatoFechaCorta),
        vencida};
    p2.columnas << tramos(QString(), 6670, 1350, kG)
                << importe(QStringLiteral("Saldo Total $"), QStringLiteral("Vence1"), 12310, 1400, kG);
    p2.grupos = {grupo({campoGrupo(QStringLiteral("NombreCliente"))})};
    r << p2;

    // The overdue total's heading stands higher, on two lines.
    const auto carteraVencida = [](const QString &campo, int izquierda, int ancho, unsigned pies) {
        ColumnaReporte c = importe(QStringLiteral("Cartera Vencida"), campo, izquierda, ancho, pies);
        c.alineacionEncabezado = kCen;
        c.altoEncabezado = 390;
        c.arribaEncabezado = kRenglonTabla + 180 - 180;
        return c;
    };
    TablaReporte v1 = tabla(QStringLiteral("PrnVencimiento1"), O::Horizontal, E::Comercial, false);
    captionTramos(v1, QStringLiteral("VENCIMIENTOS DE CARTERA"));
    v1.columnas = {ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 0, 800, kCen),
                   ColumnaTabla(QStringLiteral("Nombre"), QStringLiteral("Nombre"), 860, 3400)};
    v1.columnas << tramos(QStringLiteral("_"), 4320, 1200, kR)
                << carteraVencida(QStringLiteral("Saldo0_"), 9360, 1200, kR)
                << importe(QStringLiteral("Por Vencer"), QStringLiteral("Vence1_"), 10620, 1200, kR)
                << importe(QStringLiteral("Saldo Total $"), QStringLiteral("Vence2_"), 11880, 1300, kR);
    r << v1;

    TablaReporte v2 = tabla(QStringLiteral("PrnVencimiento2"), O::Horizontal, E::Comercial, false);
    captionTramos(v2, QStringLiteral("VENCIMIENTOS DE CARTERA"));
    v2.columnas = {
        ColumnaTabla(F, F, 0, 1200),
        ColumnaTabla(QStringLiteral("Depto"), QStringLiteral("Depto"), 1260, 800),
        ColumnaTabla(fecha, fecha, 2120, 800, kCen, kFormatoFechaCorta),
        ColumnaTabla(QStringLiteral("Plazo"), QStringLiteral("Plazo"), 2980, 450, kCen, kFormatoEntero),
        ColumnaTabla(QStringLiteral("Agte"), QStringLiteral("Agente"), 3490, 450, kCen, kFormatoEntero),
        ColumnaTabla(QStringLiteral("Vence"), QStringLiteral("Vencimiento"), 4000, 1000, kCen, kFormatoFechaLarga),
        ColumnaTabla(QStringLiteral("Dias V."), QStringLiteral("DiasVencidos"), 5060, 600, kCen)};
    v2.columnas << tramos(QString(), 5720, 1050, kG) << carteraVencida(QStringLiteral("Saldo0"), 10160, 1050, kG)
                << importe(QStringLiteral("Por Vencer"), QStringLiteral("Vence1"), 11270, 1050, kG)
                << importe(QStringLiteral("Saldo Total $"), QStringLiteral("Vence2"), 12380, 1150, kG);
    v2.grupos = {grupo({campoGrupo(QStringLiteral("NombreCliente"))})};
    r << v2;

    TablaReporte a1 = tabla(QStringLiteral("PrnAntiguedad1"), O::Vertical, E::Comercial, true);
    a1.columnas = {ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("Nombre Del Cliente"), 0, 3800),
                   importe(QStringLiteral("Total Factura"), QStringLiteral("Facturado"), 3860, 1350, kR),
                   importe(QStringLiteral("Pagos CxC"), QStringLiteral("CxC"), 5270, 1350, kR),
                   importe(QStringLiteral("Pagos NC"), QStringLiteral("NC"), 6680, 1350, kR),
                   importe(QStringLiteral("Total Pago"), QStringLiteral("Total Pagos"), 8090, 1350, kR),
                   importe(QStringLiteral("Saldo"), QStringLiteral("Saldo Facturado"), 9500, 1300, kR)};
    r << a1;

    TablaReporte a2 = tabla(QStringLiteral("PrnAntiguedad2"), O::Vertical, E::Comercial, true);
    a2.columnas = {ColumnaTabla(F, F, 0, 1500),
                   ColumnaTabla(fecha, fecha, 1560, 1000, kCen, kFormatoFechaCorta),
                   ColumnaTabla(QStringLiteral("Dias"), QStringLiteral("Plazo"), 2620, 600, kCen, kFormatoEntero),
                   importe(QStringLiteral("Total Factura"), QStringLiteral("Total Factura"), 3280, 1400, kG),
                   importe(QStringLiteral("Pagos CxC"), QStringLiteral("CxC"), 4740, 1400, kG),
                   importe(QStringLiteral("Pagos NC"), QStringLiteral("NC"), 6200, 1400, kG),
                   importe(QStringLiteral("Total Pago"), QStringLiteral("Total Pagos"), 7660, 1400, kG),
                   importe(QStringLiteral("Saldo"), QStringLiteral("Saldo Factura"), 9120, 1400, kG)};
    a2.grupos = {grupo({campoGrupo(QStringLiteral("Nombre"))})};
    r << a2;
    return r;
}

QList<DefinicionReporte> crearDefiniciones()
{
    QList<DefinicionReporte> r;
    for (const TablaReporte &t : TablasCobranza())
        r << DefinicionDeTabla(t, [](const BaseDatos &, const DatosReporte &d) { return d.Comando; });
    return r;
}

} // namespace

const QList<TablaReporte> &TablasCobranza()
{
    static const QList<TablaReporte> tablas = crearTablas();
    return tablas;
}

const DefinicionReporte &LayoutCobranza(const QString &nombre)
{
    static const QList<DefinicionReporte> definiciones = crearDefiniciones();
    for (const DefinicionReporte &d : definiciones) {
        if (d.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return d;
    }
    throw ErrorVeltrano(QStringLiteral("No existe el reporte ") + nombre);
}

QHash<QString, QString> EtiquetasTramos(const QString &dias1, const QString &dias2, const QString &dias3)
{
    return {{QStringLiteral("Sdo1"), QStringLiteral(" a ") + dias1 + QStringLiteral(" Días")},
            {QStringLiteral("Sdo2"), QStringLiteral(" a ") + dias2 + QStringLiteral(" Días")},
            {QStringLiteral("Sdo3"), QStringLiteral(" a ") + dias3 + QStringLiteral(" Días")},
            {QStringLiteral("Sdo4"), QStringLiteral(" + ") + dias3 + QStringLiteral(" Días")}};
}
