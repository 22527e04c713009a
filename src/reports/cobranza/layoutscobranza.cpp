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

// Every collections layout prints the legal name and lets a long title run
// onto more lines.
TablaReporte tabla(const QString &nombre, OrientacionReporte orientacion)
{
    TablaReporte t;
    t.nombre = nombre;
    t.caption = QStringLiteral("Cobranza");
    t.orientacion = orientacion;
    t.empresa = NombreEmpresaReporte::Legal;
    t.tituloCrece = true;
    return t;
}

QList<TablaReporte> crearTablas()
{
    using O = OrientacionReporte;
    const QString F = QStringLiteral("Factura");
    const QString fecha = QStringLiteral("Fecha");
    QList<TablaReporte> r;

    // Collections by customer: the balance of each customer in its heading,
    // added up once per customer in the report footer.
    TablaReporte c1 = tabla(QStringLiteral("PrnCxC1"), O::Vertical);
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

    TablaReporte c2 = tabla(QStringLiteral("PrnCxC2"), O::Vertical);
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
        TablaReporte t = tabla(porMetodo ? QStringLiteral("PrnCxC3") : QStringLiteral("PrnCxC4"), O::Vertical);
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

    TablaReporte c5 = tabla(QStringLiteral("PrnCxC5"), O::Horizontal);
    c5.columnas = {ColumnaTabla(QStringLiteral("Pago"), QStringLiteral("Pago"), 0, 1500),
                   ColumnaTabla(fecha, fecha, 1560, 1000, kCen, kFormatoFechaCorta),
                   ColumnaTabla(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 2620, 3600),
                   ColumnaTabla(QStringLiteral("Método de Pago"), QStringLiteral("Metodo"), 6280, 1800, kCen),
                   ColumnaTabla(QStringLiteral("Banco"), QStringLiteral("Banco"), 8140, 1800, kCen),
                   importe(QStringLiteral("Abono $"), QStringLiteral("Abono"), 10000, 1300, kR),
                   creciente(ColumnaTabla(QStringLiteral("Anotación"), QStringLiteral("Anotacion"), 11360, 2000, kDer)),
                   creciente(ColumnaTabla(QStringLiteral("Status"), QStringLiteral("Status"), 13420, 980, kCen))};
    r << c5;

    TablaReporte c6 = tabla(QStringLiteral("PrnCxC6"), O::Horizontal);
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
