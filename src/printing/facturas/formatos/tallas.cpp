/*
 * Copies one invoice from the company database into a fresh work database, ready for the sizes
 * layout. The tables are created first; then header and lines are inserted inside a single unit of
 * work, confirmed only after both are in. On the way, texts are cleaned, the receiver's columns
 * are put together and each line's size lists become a block of text. The two steps share nothing
 * but the invoice key, so an invoice without a header row still has its lines looked up.
 */
#include "printing/facturas/formatos/tallas.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/redondeo.h"

#include <QDateTime>

namespace {

// A number in its field of two characters: its plain text, right-aligned;
// a longer one whole.
QString campoDos(double n)
{
    return TextoDeNumero(n).rightJustified(2, QLatin1Char(' '));
}

// The first value of a comma-separated list, and the list after it (the same
// list when it has no comma).
double tomarPrimero(QString &lista)
{
    // Consumes the list as it goes: "3,0,2" gives 3 and leaves "0,2". The last value is not
    // removed, so further calls keep returning it.
    const qsizetype coma = lista.indexOf(QLatin1Char(','));
    const QString pieza = coma < 0 ? lista : lista.left(coma);
    if (coma >= 0)
        lista = lista.mid(coma + 1);
    return ValorNumerico(pieza);
}

// The insert in llenarFactura names no columns, so the order here is a contract with its list of
// values: a column added, removed or moved must change in both places.
const char *const kCrearF =
    "create table f (Factura varchar(21), Fecha datetime, Vence datetime, ReceptorCliente text default '', "
    "Direccion text default '', Municipio text default '', ReceptorRfc text default '', Telefonos text default '', "
    "PlazoDias text default '', MetodoDePago text default '', NumCtaPago text default '', "
    "CondicionesDePago text default '', Regimen text default '', NombreAgente text default '', Descuento1 double, "
    "SubTotal1 double, Iva1 double, Total1 double, Moneda text default '', [Retencion IVA $] double, "
    "[Retencion ISR $] double, [Retencion CED $] double, Obs text default '', UUID text default '', "
    "FechaTimbrado text default '', noCertificadoSAT text default '', noCertificado text default '', "
    "sello text default '', selloSAT text default '', CadenaOriginalSAT text default '', TipoCambio double)";

// Item is numbered by the database as lines are inserted, which keeps them in reading order. Ent,
// Med and Lin are not filled; the sizes travel already written out in Puntos.
const char *const kCrearFd =
    "create table fd (Factura varchar(21), Codigo text default '', Descripcion text default '', "
    "Unidad text default '', Cantidad double default 0, Precio1 double, Dcto double default 0, SubTotal1 double, "
    "Ent text, Med text, Lin text, Puntos text, Precio double, Importe double, Descuento double, "
    "Item integer primary key autoincrement)";

QString texto(const Consulta &c, const char *columna)
{
    return LimpiarTexto(c.valor(QLatin1String(columna)));
}

double numero(const Consulta &c, const char *columna)
{
    return ValorNumerico(c.valor(QLatin1String(columna)));
}

QVariant primero(const BaseDatos &base, const QString &sql, const QVariant &valor)
{
    return base.escalar(sql, {valor});
}

void llenarFactura(const BaseDatos &base, const BaseDatos &trabajo, const QString &factura)
{
    Consulta c(base, QStringLiteral("select * from facturas where factura = ?"));
    // An unknown key is no error here: `f` simply stays empty.
    if (!c.primeraFila({factura}))
        return;
    // The receiver's columns as the print command computes them; the postal
    // code ends the address on the server kind and the town on the file kind.
    const QString cp = QStringLiteral(" CP ") + texto(c, "receptorcodigopostal");
    const QString interior = texto(c, "receptornointerior");
    // Street "Reforma", number 12, interior 3 and district "Centro" give "Reforma No. 12 Int. 3
    // Col: Centro"; without an interior number, " Int. " goes too.
    QString direccion = texto(c, "receptorcalle") + QStringLiteral(" No. ") + texto(c, "receptornoexterior")
                        + (interior.isEmpty() ? QString() : QStringLiteral(" Int. ") + interior)
                        + QStringLiteral("   Col: ") + texto(c, "receptorcolonia");
    QString municipio = texto(c, "receptormunicipio") + QStringLiteral(", ") + texto(c, "receptorestado");
    if (base.esServidor())
        direccion += cp;
    else
        municipio += cp;
    // The due date is counted from the `fecha` column plus the whole days of `plazo`, while the
    // Fecha column of `f` is filled from `hora`. Without a valid date the due date is null.
    const QDateTime fecha = c.valor(QStringLiteral("fecha")).toDateTime();
    const QVariant vence = fecha.isValid() ? QVariant(fecha.addDays(qint64(numero(c, "plazo")))) : QVariant();
    // One value for each column of `f`, in the order of kCrearF. The four nulls hold the places of
    // the discount, subtotal, tax and total; dropping one would shift every later value into the
    // wrong column.
    const QVariantList valores{
        factura,
        c.valor(QStringLiteral("hora")),
        vence,
        QString(texto(c, "receptornombre") + QStringLiteral(" ( ") + QString::number(qint64(numero(c, "cliente")))
                + QStringLiteral(" )")),
        LimpiarTexto(direccion),
        LimpiarTexto(municipio),
        texto(c, "receptorrfc"),
        LimpiarTexto(primero(base, QStringLiteral("select telefonos from clientes where numero = ?"),
                             c.valor(QStringLiteral("cliente")))),
        QString(QString::number(qint64(numero(c, "plazo"))) + QStringLiteral(" Dias")),
        texto(c, "metododepago"),
        texto(c, "numctapago"),
        texto(c, "condicionesdepago"),
        LimpiarTexto(QString(QStringLiteral("Régimen Fiscal: ") + texto(c, "regimenfiscal"))),
        LimpiarTexto(primero(base, QStringLiteral("select nombre from agentes where numero = ?"),
                             c.valor(QStringLiteral("agente")))),
        // The figures in the invoice's currency are the print's figures
        // routine's, from the pesos carried here.
        QVariant(),
        QVariant(),
        QVariant(),
        QVariant(),
        texto(c, "moneda"),
        numero(c, "retencion iva $"),
        numero(c, "retencion isr $"),
        numero(c, "retencion ced $"),
        texto(c, "obs"),
        texto(c, "uuid"),
        texto(c, "fechatimbrado"),
        texto(c, "nocertificadosat"),
        texto(c, "nocertificado"),
        texto(c, "sello"),
        c.valor(QStringLiteral("sellosat")).toString(),
        c.valor(QStringLiteral("cadenaoriginalsat")).toString(),
        numero(c, "tipocambio"),
    };
    // The marks are counted from the list, one for the first value and one more for each of the
    // rest, so they cannot disagree with it.
    QString marcas = QStringLiteral("?");
    for (qsizetype i = 1; i < valores.size(); ++i)
        marcas += QStringLiteral(", ?");
    trabajo.ejecutar(QStringLiteral("insert into f values (") + marcas + QLatin1Char(')'), valores);
}

void llenarDetalles(const BaseDatos &base, const BaseDatos &trabajo, const QString &factura)
{
    // The order matters: the new Item numbers follow the order of insertion.
    Consulta c(base, QStringLiteral("select d.* from [facturas detalles] d where d.factura = ? order by d.item"));
    c << factura;
    c.ejecutar();
    while (c.siguiente()) {
        // The sizes are read as doubles; rounding before the cast keeps a value such as 24.9999
        // from becoming 24.
        const int ti = int(Round(numero(c, "ti"), 0));
        const int tf = int(Round(numero(c, "tf"), 0));
        trabajo.ejecutar(QStringLiteral("insert into fd (Factura, Codigo, Descripcion, Unidad, Cantidad, Dcto, "
                                        "Puntos, Precio, Importe, Descuento) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {factura, texto(c, "codigo"), texto(c, "descripcion"), texto(c, "unidad"),
                          numero(c, "cantidad"), numero(c, "dcto"),
                          ArmarPuntos(ti, tf, texto(c, "ent"), texto(c, "med")), numero(c, "precio"),
                          numero(c, "importe"), numero(c, "descuento")});
    }
}

} // namespace

QString ArmarPuntos(int ti, int tf, const QString &ent, const QString &med)
{
    // Two zeros mean a line without sizes. A `ti` above `tf` is different: the loop does not run,
    // and the text still has its line breaks and closing ".".
    if (ti == 0 && tf == 0)
        return QString();
    QString encabezado;
    QString cantidades;
    QString e = ent;
    QString m = med;
    for (int s = ti; s <= tf; ++s) {
        // Each size takes eight characters here, and so does its pair of quantities below, which
        // puts the whole size's quantity under the number and the half size's under the dash.
        // Sizes 22 to 23 with "1,2" and "0,3" give "22   -  23   -" over "1   0   2   3".
        encabezado += campoDos(s) + QStringLiteral("   -  ");
        const double entero = tomarPrimero(e);
        const double medio = tomarPrimero(m);
        cantidades += campoDos(entero) + QStringLiteral("  ") + campoDos(medio) + QStringLiteral("  ");
    }
    const QString salto = QStringLiteral("\r\n");
    // The rule is measured before trimming: three sizes make 3 × 8 = 24 dashes, though the trimmed
    // header is shorter.
    return salto + salto + salto + encabezado.trimmed() + salto + QString(encabezado.size(), QLatin1Char('-')) + salto
           + cantidades.trimmed() + salto + QStringLiteral(".");
}

QString CrearBaseTallas(const BaseDatos &base, const QString &factura, BaseTemporal &guardada)
{
    BaseTemporal trabajo = CrearBaseTemporal(guardada);
    trabajo.bd.ejecutar(QLatin1String(kCrearF));
    trabajo.bd.ejecutar(QStringLiteral("create index Factura on f (Factura)"));
    trabajo.bd.ejecutar(QLatin1String(kCrearFd));
    UnidadDeTrabajo unidad(trabajo.bd);
    llenarFactura(base, trabajo.bd, factura);
    llenarDetalles(base, trabajo.bd, factura);
    // Last on purpose: if either copy throws, the inserts are not confirmed and no path is
    // returned.
    unidad.confirmar();
    return trabajo.Archivo;
}
