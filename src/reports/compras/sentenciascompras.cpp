#include "sentenciascompras.h"

#include "common/texto/formato.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"

namespace sc {

using namespace AlineacionRejilla;

const QString kFecha = QStringLiteral("dd mmm yyyy");
const QString kImporte = QStringLiteral("#,##0.00");

// A condition text and the values bound to its marks, in order.
struct Condicion
{
    QString texto;
    QVariantList valores;

    void agregar(const QString &t, const QVariant &v)
    {
        texto += t;
        valores << v;
    }
};

// The period on a document's date, whole days.
Condicion periodo(const QString &fecha, const FiltrosCompras &f)
{
    Condicion c;
    c.texto = QStringLiteral("(") + fecha + QStringLiteral(" >= ? and ") + fecha + QStringLiteral(" < ?)");
    c.valores << f.desde << f.hasta.addDays(1);
    return c;
}

// The period, then the supplier when above 0.
Condicion periodoYProveedor(const QString &fecha, const QString &proveedor, const FiltrosCompras &f)
{
    Condicion c = periodo(fecha, f);
    if (f.proveedor > 0)
        c.agregar(QStringLiteral(" and ") + proveedor + QStringLiteral(" = ?"), f.proveedor);
    return c;
}

// A group's label: the name, the opening, the number, the closing.
QString etiqueta(const QString &nombre, const QString &numero, const QString &abre, const QString &cierra)
{
    return nombre + QStringLiteral(" || '") + abre + QStringLiteral("' || cast(") + numero
           + QStringLiteral(" as varchar(11)) || '") + cierra + QLatin1Char('\'');
}

SentenciaCompras igual(const QString &sql, const QVariantList &valores)
{
    return {sql, sql, valores};
}

ComandoJerarquico plano(const SentenciaCompras &s)
{
    ComandoJerarquico c;
    c.formaAccess = s.formaAccess;
    c.formaSqlServer = s.formaSqlServer;
    c.valores = s.valores;
    return c;
}

// A parent statement with its chapter "registro".
ComandoJerarquico agrupado(const QString &padre, const QVariantList &valoresPadre, const SentenciaCompras &hijo,
                           const QString &columnaPadre, const QString &columnaHijo)
{
    ComandoJerarquico r(padre, valoresPadre);
    CapituloComando c;
    c.nombre = QStringLiteral("registro");
    c.formaAccess = hijo.formaAccess;
    c.formaSqlServer = hijo.formaSqlServer;
    c.valores = hijo.valores;
    c.columnasPadre = {columnaPadre};
    c.columnasHijo = {columnaHijo};
    r.capitulos = {c};
    return r;
}

ComandoJerarquico porProveedor(const QString &juntas, const Condicion &c, const SentenciaCompras &hijo)
{
    return agrupado(QStringLiteral("select distinct c.numero, ")
                        + etiqueta(QStringLiteral("c.nombre"), QStringLiteral("c.numero"), QStringLiteral(" ( "),
                                   QStringLiteral(" ) "))
                        + QStringLiteral(" as nombreproveedor") + juntas + c.texto
                        + QStringLiteral(" order by c.numero"),
                    c.valores, hijo, QStringLiteral("numero"), QStringLiteral("proveedor"));
}

ColumnaRejillaCompras centro(const QString &caption, int ancho = 1500)
{
    return {caption, Centro, ancho, {}};
}
ColumnaRejillaCompras izquierda(const QString &caption, int ancho)
{
    return {caption, Izquierda, ancho, {}};
}
ColumnaRejillaCompras importe(const QString &caption, int ancho = 1500)
{
    return {caption, Derecha, ancho, kImporte};
}
ColumnaRejillaCompras fecha(const QString &caption = QStringLiteral("Fecha"))
{
    return {caption, Centro, 1500, kFecha};
}
QList<ColumnaRejillaCompras> importes(const QStringList &captions, int ancho = 1500)
{
    QList<ColumnaRejillaCompras> r;
    for (const QString &c : captions)
        r << importe(c, ancho);
    return r;
}

QString titulo(const QStringList &aperturas, int indice, const FiltrosCompras &f)
{
    if (indice < 0 || indice >= aperturas.size())
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(indice));
    return TituloCompras(aperturas.at(indice), f.desde, f.hasta);
}

// ---- supplier payments

const QString kJuntasLineasCxP = QStringLiteral(
    " from cxp x inner join [cxp detalles] d on x.pago = d.pago inner join compras f on d.compra = f.compra "
    "inner join proveedores l on x.proveedor = l.numero inner join bancos b on x.banco = b.numero where ");
const QString kJuntasPagosCxP = QStringLiteral(
    " from cxp x inner join proveedores l on x.proveedor = l.numero inner join bancos b on x.banco = b.numero where ");
const QString kOrdenCxP = QStringLiteral(" order by x.serie, x.folio desc");

Condicion condicionCxP(const FiltrosCompras &f)
{
    Condicion c = periodoYProveedor(QStringLiteral("x.fecha"), QStringLiteral("l.numero"), f);
    if (f.banco > 0)
        c.agregar(QStringLiteral(" and x.banco = ?"), f.banco);
    return c;
}

// ---- counter-receipts

const QString kJuntasContraRecibos = QStringLiteral(
    " from contrarecibos c inner join proveedores p on c.proveedor = p.numero inner join [contrarecibos detalles] d "
    "on c.contrarecibo = d.contrarecibo inner join compras s on d.compra = s.compra where ");

// ---- supplier credit notes

const QString kJuntasNotas = QStringLiteral(
    " from [notas proveedor] n inner join proveedores c on n.proveedor = c.numero "
    "inner join [notas proveedor detalles] d on n.nota = d.nota inner join "
    "compras o on d.compra = o.compra where ");

// A column of the purchase of the note's first line (its lowest item)
// whose purchase is there.
QString dePrimeraLinea(const QString &columna)
{
    return QStringLiteral("(select o1.") + columna
           + QStringLiteral(" from [notas proveedor detalles] d1 inner join compras o1 on o1.compra = d1.compra "
                            "where d1.nota = n.nota order by d1.item limit 1)");
}

// ---- purchases and orders

Condicion condicionDocumento(const FiltrosCompras &f)
{
    Condicion c = periodoYProveedor(QStringLiteral("o.fecha"), QStringLiteral("o.proveedor"), f);
    if (!f.tipo.isEmpty())
        c.agregar(QStringLiteral(" and o.tipo = ?"), f.tipo);
    if (!f.status.isEmpty())
        c.agregar(QStringLiteral(" and o.status = ?"), f.status);
    return c;
}

const QString kJuntasCompras = QStringLiteral(" from compras o inner join proveedores c on o.proveedor = c.numero");
const QString kJuntasLineasCompras = QStringLiteral(" inner join [compras detalles] d on o.compra = d.compra");
const QString kJuntasOrdenes = QStringLiteral(
    " from [ordenes de compra] o inner join proveedores c on o.proveedor = c.numero");
const QString kJuntasLineasOrdenes = QStringLiteral(" inner join [ordenes de compra detalles] d on o.orden = d.orden");

// ---- most-purchased products

const QString kJuntasComprados = QStringLiteral(
    " from compras f inner join [compras detalles] d on f.compra = d.compra inner join productos r on "
    "d.codigo = r.codigo inner join proveedores c on f.proveedor = c.numero inner join marcas m on r.marca = "
    "m.numero inner join lineas l on r.linea = l.numero where ");

Condicion condicionComprados(const FiltrosCompras &f)
{
    Condicion c = periodoYProveedor(QStringLiteral("f.fecha"), QStringLiteral("f.proveedor"), f);
    if (!f.almacen.isEmpty())
        c.agregar(QStringLiteral(" and f.movimiento = ?"), f.almacen);
    // "TODOS" leaves the cancelled purchases out.
    if (f.status.isEmpty())
        c.texto += QStringLiteral(" and f.status <> 'BAJA'");
    else
        c.agregar(QStringLiteral(" and f.status = ?"), f.status);
    return c;
}

// The ranking of the first three options; `numeros` adds the brand's and
// the line's numbers for the print's groups.
SentenciaCompras rankingComprados(const FiltrosCompras &f, bool numeros)
{
    const Condicion c = condicionComprados(f);
    const QString extra = numeros ? QStringLiteral(", r.marca as NumeroMarca, r.linea as NumeroLinea") : QString();
    const QString agrupaExtra = numeros ? QStringLiteral(", r.marca, r.linea") : QString();
    const QString orden = f.porTotal ? QStringLiteral("sum(d.total) desc") : QStringLiteral("sum(d.cantidad) desc");
    return igual(QStringLiteral("select f.Proveedor, c.Nombre, d.Codigo, r.Producto, r.Unidad, m.nombre as [Marca], "
                                "l.nombre as [Linea], sum(d.cantidad) as Cantidad, sum(d.subtotal) as [SubTotal], "
                                "sum(d.iva) as [Iva], sum(d.total) as [Total]")
                     + extra + kJuntasComprados + c.texto
                     + QStringLiteral(" group by f.proveedor, c.nombre, d.codigo, r.producto, r.unidad, m.nombre, "
                                      "l.nombre")
                     + agrupaExtra + QStringLiteral(" order by ") + orden + QStringLiteral(", f.proveedor, d.codigo"),
                 c.valores);
}

} // namespace sc

QString TituloCompras(const QString &apertura, const QDate &desde, const QDate &hasta)
{
    return apertura + FormatoFecha(QDateTime(desde, QTime()), sc::kFecha) + QStringLiteral(" A LA FECHA ")
           + FormatoFecha(QDateTime(hasta, QTime()), sc::kFecha);
}

// ---------------------------------------------------------------- supplier payments

const QStringList &ElementosCxP()
{
    static const QStringList e{QStringLiteral("AGRUPAR x PROVEEDOR"), QStringLiteral("AGRUPAR x BANCO"),
                               QStringLiteral("RELACION DE PAGOS")};
    return e;
}

SentenciaCompras SentenciaRejillaCxP(int indice, const FiltrosCompras &f)
{
    const sc::Condicion c = sc::condicionCxP(f);
    if (indice == 2)
        return sc::igual(QStringLiteral("select x.Pago, x.Fecha, l.Nombre as Proveedor, b.Nombre as Banco, x.abono as "
                                        "[Abono $], x.Anotacion, x.[Motivo de Baja], x.Status")
                             + sc::kJuntasPagosCxP + c.texto + sc::kOrdenCxP,
                         c.valores);
    return sc::igual(
        QStringLiteral("select d.Pago, d.Fecha, l.Nombre as Proveedor, b.Nombre as Banco, f.Compra, "
                       "f.Remision, f.Factura, x.Transferencia, x.Cheque, x.Beneficiario, f.total as [Total "
                       "$], d.abono as [Abono $], f.saldo as [Saldo $], x.Anotacion, x.[Motivo de Baja], "
                       "x.Status")
            + sc::kJuntasLineasCxP + c.texto + sc::kOrdenCxP + QStringLiteral(", d.item"),
        c.valores);
}

QList<ColumnaRejillaCompras> ColumnasRejillaCxP(int indice)
{
    const ColumnaRejillaCompras proveedor = sc::izquierda(QStringLiteral("Proveedor"), 3600);
    const ColumnaRejillaCompras banco = sc::izquierda(QStringLiteral("Banco"), 2600);
    const ColumnaRejillaCompras anotacion{
        QStringLiteral("Anotacion"), AlineacionRejilla::Izquierda, 3600, {}, AlineacionRejilla::Centro};
    const ColumnaRejillaCompras motivo{
        QStringLiteral("Motivo de Baja"), AlineacionRejilla::Izquierda, 3600, {}, AlineacionRejilla::Centro};
    if (indice == 2)
        return {sc::centro(QStringLiteral("Pago")),     sc::fecha(), proveedor, banco,
                sc::importe(QStringLiteral("Abono $")), anotacion,   motivo,    sc::centro(QStringLiteral("Status"))};
    return QList<ColumnaRejillaCompras>{sc::centro(QStringLiteral("Pago")),
                                        sc::fecha(),
                                        proveedor,
                                        banco,
                                        sc::centro(QStringLiteral("Compra")),
                                        sc::centro(QStringLiteral("Remision")),
                                        sc::centro(QStringLiteral("Factura")),
                                        sc::centro(QStringLiteral("Transferencia")),
                                        sc::centro(QStringLiteral("Cheque")),
                                        sc::izquierda(QStringLiteral("Beneficiario"), 4200)}
           + sc::importes({QStringLiteral("Total $"), QStringLiteral("Abono $"), QStringLiteral("Saldo $")})
           + QList<ColumnaRejillaCompras>{anotacion, motivo, sc::centro(QStringLiteral("Status"))};
}

ComandoJerarquico ComandoCxP(int indice, const FiltrosCompras &f)
{
    const sc::Condicion c = sc::condicionCxP(f);
    if (indice == 2)
        return sc::plano(sc::igual(QStringLiteral("select x.Pago, x.Fecha, l.Nombre as Proveedor, b.Nombre as Banco, "
                                                  "x.Transferencia, x.Cheque, x.Beneficiario, x.abono, x.Anotacion, "
                                                  "x.[Motivo de Baja], x.Status")
                                       + sc::kJuntasPagosCxP + c.texto + sc::kOrdenCxP,
                                   c.valores));
    if (indice != 0 && indice != 1)
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(indice));
    const bool porBanco = indice == 1;
    const QString padre = porBanco ? QStringLiteral("select distinct b.numero as numero, ")
                                         + sc::etiqueta(QStringLiteral("b.nombre"), QStringLiteral("b.numero"),
                                                        QStringLiteral("  ( "), QStringLiteral(" )"))
                                         + QStringLiteral(" as banco") + sc::kJuntasLineasCxP + c.texto
                                         + QStringLiteral(" order by b.numero")
                                   : QStringLiteral("select distinct x.proveedor as proveedor, ")
                                         + sc::etiqueta(QStringLiteral("l.nombre"), QStringLiteral("l.numero"),
                                                        QStringLiteral("  ( "), QStringLiteral(" )"))
                                         + QStringLiteral(" as nombre, l.saldo") + sc::kJuntasLineasCxP + c.texto
                                         + QStringLiteral(" order by x.proveedor");
    const SentenciaCompras hijo = sc::igual(
        QStringLiteral("select d.Pago, d.Fecha, ")
            + (porBanco ? QStringLiteral("b.Numero") : QStringLiteral("l.Numero"))
            + QStringLiteral(", l.Nombre as Proveedor, b.Nombre as Banco, d.Compra, f.remision, f.factura, f.total "
                             "as [Total $], d.abono, x.transferencia, x.cheque, x.Anotacion, x.[Motivo de Baja], "
                             "x.Status, d.item")
            + sc::kJuntasLineasCxP + c.texto + sc::kOrdenCxP + QStringLiteral(", d.item"),
        c.valores);
    return sc::agrupado(padre, c.valores, hijo, porBanco ? QStringLiteral("numero") : QStringLiteral("proveedor"),
                        QStringLiteral("numero"));
}

QString TituloCxP(int indice, const FiltrosCompras &f)
{
    return sc::titulo({QStringLiteral("RELACION DE PAGOS POR PROVEEDORES DE LA FECHA "),
                       QStringLiteral("RELACION DE PAGOS POR BANCOS DE LA FECHA "),
                       QStringLiteral("RELACION DE PAGOS DE PROVEEDORES DE LA FECHA ")},
                      indice, f);
}

// ---------------------------------------------------------------- counter-receipts

const QStringList &ElementosContraRecibos()
{
    static const QStringList e{QStringLiteral("RESUMEN"), QStringLiteral("DETALLES")};
    return e;
}

SentenciaCompras SentenciaRejillaContraRecibos(int indice, const FiltrosCompras &f)
{
    const sc::Condicion c = sc::periodoYProveedor(QStringLiteral("c.fecha"), QStringLiteral("c.proveedor"), f);
    if (indice == 0)
        return sc::igual(
            QStringLiteral("select c.ContraRecibo, c.Proveedor, p.Nombre, c.Fecha, sum(s.SubTotal) as "
                           "SubTotal, sum(s.Iva) as Iva, sum(s.Total) as Total, c.Status")
                + sc::kJuntasContraRecibos + c.texto
                + QStringLiteral(" group by c.contrarecibo, c.fecha, c.proveedor, p.nombre, c.status order "
                                 "by c.fecha, c.contrarecibo"),
            c.valores);
    return sc::igual(QStringLiteral("select c.ContraRecibo, c.Proveedor, p.Nombre, d.Compra, s.Movimiento, c.Fecha, "
                                    "s.Remision, s.Factura, d.FechaAPagar, s.SubTotal, s.Iva, s.Total, c.Status")
                         + sc::kJuntasContraRecibos + c.texto
                         + QStringLiteral(" order by c.fecha, c.contrarecibo, d.compra"),
                     c.valores);
}

QList<ColumnaRejillaCompras> ColumnasRejillaContraRecibos(int indice)
{
    const QList<ColumnaRejillaCompras> sumas = sc::importes(
        {QStringLiteral("SubTotal"), QStringLiteral("Iva"), QStringLiteral("Total")});
    if (indice == 0)
        return QList<ColumnaRejillaCompras>{sc::centro(QStringLiteral("ContraRecibo")),
                                            sc::centro(QStringLiteral("Proveedor")),
                                            sc::izquierda(QStringLiteral("Nombre"), 3600), sc::fecha()}
               + sumas + QList<ColumnaRejillaCompras>{sc::centro(QStringLiteral("Status"))};
    return QList<ColumnaRejillaCompras>{
               sc::centro(QStringLiteral("ContraRecibo")),    sc::centro(QStringLiteral("Proveedor")),
               sc::izquierda(QStringLiteral("Nombre"), 3600), sc::centro(QStringLiteral("Compra")),
               sc::centro(QStringLiteral("Movimiento")),      sc::fecha(),
               sc::centro(QStringLiteral("Remision")),        sc::centro(QStringLiteral("Factura")),
               sc::fecha(QStringLiteral("FechaAPagar"))}
           + sumas + QList<ColumnaRejillaCompras>{sc::centro(QStringLiteral("Status"))};
}

ComandoJerarquico ComandoContraRecibos(int indice, const FiltrosCompras &f)
{
    const SentenciaCompras rejilla = SentenciaRejillaContraRecibos(indice, f);
    if (indice == 0)
        return sc::plano(rejilla);
    const sc::Condicion c = sc::periodoYProveedor(QStringLiteral("c.fecha"), QStringLiteral("c.proveedor"), f);
    return sc::agrupado(QStringLiteral("select distinct p.numero, ")
                            + sc::etiqueta(QStringLiteral("p.nombre"), QStringLiteral("p.numero"),
                                           QStringLiteral(" ( "), QStringLiteral(" ) "))
                            + QStringLiteral(" as nombreproveedor") + sc::kJuntasContraRecibos + c.texto
                            + QStringLiteral(" order by p.numero"),
                        c.valores, rejilla, QStringLiteral("numero"), QStringLiteral("proveedor"));
}

QString TituloContraRecibos(int indice, const FiltrosCompras &f)
{
    return sc::titulo({QStringLiteral("RELACION DE CONTRARECIBOS DE LA FECHA "),
                       QStringLiteral("DETALLES DE CONTRARECIBOS DE LA FECHA ")},
                      indice, f);
}

// ---------------------------------------------------------------- supplier credit notes

const QStringList &ElementosNotasProveedor()
{
    return ElementosContraRecibos();
}

SentenciaCompras SentenciaRejillaNotasProveedor(int indice, const FiltrosCompras &f)
{
    const sc::Condicion c = sc::periodoYProveedor(QStringLiteral("n.fecha"), QStringLiteral("n.proveedor"), f);
    const QString inicio = QStringLiteral("select n.Nota, n.Serie, n.Folio, n.Proveedor, c.Nombre as [Nombre del "
                                          "Proveedor], n.Fecha, ");
    const QString fin = QStringLiteral("n.Obs, n.Status, n.[Motivo de Baja], n.Usuario");
    if (indice == 0)
        // One row per note, with its own header amounts; the lines only
        // decide which notes are listed.
        return sc::igual(inicio + sc::dePrimeraLinea(QStringLiteral("compra")) + QStringLiteral(" as Compra, ")
                             + sc::dePrimeraLinea(QStringLiteral("remision")) + QStringLiteral(" as Remision, ")
                             + sc::dePrimeraLinea(QStringLiteral("factura"))
                             + QStringLiteral(" as Factura, n.Importe, n.Descuento, n.SubTotal, n.Iva, n.Total, ") + fin
                             + QStringLiteral(" from [notas proveedor] n inner join proveedores c on n.proveedor = "
                                              "c.numero where exists (select 1 from [notas proveedor detalles] d inner "
                                              "join compras o on d.compra = o.compra where d.nota = n.nota) and ")
                             + c.texto + QStringLiteral(" order by n.serie, n.folio"),
                         c.valores);
    return sc::igual(
        inicio
            + QStringLiteral("d.Compra, o.Remision, o.Factura, d.Codigo, d.Descripcion, d.Unidad, d.Cantidad, "
                             "d.Precio, d.Importe, d.Descuento, d.SubTotal, d.Iva, d.Total, ")
            + fin + sc::kJuntasNotas + c.texto + QStringLiteral(" order by n.serie, n.folio, d.item"),
        c.valores);
}

QList<ColumnaRejillaCompras> ColumnasRejillaNotasProveedor(int indice)
{
    QList<ColumnaRejillaCompras> r{sc::centro(QStringLiteral("Nota")),
                                   sc::centro(QStringLiteral("Serie"), 1200),
                                   sc::centro(QStringLiteral("Folio"), 1200),
                                   sc::centro(QStringLiteral("Proveedor"), 1200),
                                   sc::izquierda(QStringLiteral("Nombre del Proveedor"), 4600),
                                   sc::fecha(),
                                   sc::centro(QStringLiteral("Compra")),
                                   sc::centro(QStringLiteral("Remision")),
                                   sc::centro(QStringLiteral("Factura"))};
    if (indice == 1)
        r << sc::izquierda(QStringLiteral("Codigo"), 1500) << sc::izquierda(QStringLiteral("Descripcion"), 3600)
          << sc::centro(QStringLiteral("Unidad")) << sc::importe(QStringLiteral("Cantidad"))
          << sc::importe(QStringLiteral("Precio"));
    r += sc::importes({QStringLiteral("Importe"), QStringLiteral("Descuento"), QStringLiteral("SubTotal"),
                       QStringLiteral("Iva"), QStringLiteral("Total")});
    r << sc::izquierda(QStringLiteral("Obs"), 3600) << sc::centro(QStringLiteral("Status"), 1200)
      << sc::izquierda(QStringLiteral("Motivo de Baja"), 2600) << sc::centro(QStringLiteral("Usuario"), 1800);
    return r;
}

ComandoJerarquico ComandoNotasProveedor(int indice, const FiltrosCompras &f)
{
    const sc::Condicion c = sc::periodoYProveedor(QStringLiteral("n.fecha"), QStringLiteral("n.proveedor"), f);
    return sc::porProveedor(sc::kJuntasNotas, c, SentenciaRejillaNotasProveedor(indice, f));
}

QString TituloNotasProveedor(int indice, const FiltrosCompras &f)
{
    return sc::titulo({QStringLiteral("RESUMEN DE NOTAS DE CREDITO POR PROVEEDORES DE LA FECHA "),
                       QStringLiteral("DETALLES DE NOTAS DE CREDITO POR PROVEEDORES DE LA FECHA ")},
                      indice, f);
}

// ---------------------------------------------------------------- purchases

const QStringList &TiposCompra()
{
    // "SERVICIO" as the purchase and order windows offer it; "TALLER" for
    // the rows stored with it.
    static const QStringList e{QStringLiteral("TODOS"),    QStringLiteral("LPA"),      QStringLiteral("POL"),
                               QStringLiteral("MAN"),      QStringLiteral("ESPECIAL"), QStringLiteral("OPROV"),
                               QStringLiteral("CLIENTE"),  QStringLiteral("DIRECTA"),  QStringLiteral("CAMPAÑA"),
                               QStringLiteral("SERVICIO"), QStringLiteral("TALLER"),   QStringLiteral("COLISION"),
                               QStringLiteral("GARANTIA")};
    return e;
}

const QStringList &StatusCompra()
{
    static const QStringList e{QStringLiteral("TODOS"), QStringLiteral("POR PAGAR"), QStringLiteral("LIQUIDADA"),
                               QStringLiteral("BAJA")};
    return e;
}

const QStringList &ElementosCompras()
{
    static const QStringList e{QStringLiteral("RELACION"), QStringLiteral("DETALLES"), QStringLiteral("SALDOS")};
    return e;
}

SentenciaCompras SentenciaRejillaCompras(int indice, const FiltrosCompras &f)
{
    const sc::Condicion c = sc::condicionDocumento(f);
    const QString fin = QStringLiteral("o.Obs, o.Status, o.[Motivo de Baja], o.Usuario");
    const QString orden = QStringLiteral(" order by o.serie, o.folio");
    if (indice == 1)
        return sc::igual(
            QStringLiteral("select o.Compra, o.Proveedor, c.Nombre, o.Fecha, o.Plazo, o.Remision, "
                           "o.Factura, o.Movimiento, o.Tipo, d.Codigo, d.Descripcion, d.Unidad, d.Cantidad, "
                           "d.Precio, d.Importe, d.Descuento, d.SubTotal, d.Iva, d.Total, ")
                + fin + sc::kJuntasCompras + sc::kJuntasLineasCompras + QStringLiteral(" where ") + c.texto + orden
                + QStringLiteral(", d.item"),
            c.valores);
    // The due day, the date plus the credit days: a day number on the file
    // kind (its dates' serial form), a date on the server.
    const auto con = [&](const QString &vence) -> QString {
        return QStringLiteral("select o.Compra, o.Proveedor, c.Nombre, o.Fecha, o.Plazo, ") + vence
               + QStringLiteral(" as Vence, o.Remision, o.Factura, o.Movimiento, o.Tipo, o.Importe, o.Descuento, "
                                "o.SubTotal, o.Iva, o.Total, o.Abonos, o.Descuentos, o.Saldo, ")
               + fin + sc::kJuntasCompras + QStringLiteral(" where ") + c.texto + orden;
    };
    return {con(QStringLiteral("julianday(o.fecha) - 2415018.5 + o.plazo")),
            con(QStringLiteral("o.fecha + o.plazo * interval '1 day'")), c.valores};
}

QList<ColumnaRejillaCompras> ColumnasRejillaCompras(int indice)
{
    QList<ColumnaRejillaCompras> r{sc::centro(QStringLiteral("Compra")), sc::centro(QStringLiteral("Proveedor"), 1200),
                                   sc::izquierda(QStringLiteral("Nombre"), 3600), sc::fecha(),
                                   sc::centro(QStringLiteral("Plazo"), 900)};
    if (indice != 1)
        r << sc::fecha(QStringLiteral("Vence"));
    r << sc::centro(QStringLiteral("Remision")) << sc::centro(QStringLiteral("Factura"))
      << sc::centro(QStringLiteral("Movimiento"), 1200) << sc::centro(QStringLiteral("Tipo"));
    if (indice == 1) {
        r << sc::izquierda(QStringLiteral("Codigo"), 2000) << sc::izquierda(QStringLiteral("Descripcion"), 3600)
          << sc::centro(QStringLiteral("Unidad"), 900) << sc::importe(QStringLiteral("Cantidad"), 1200);
        r += sc::importes({QStringLiteral("Precio"), QStringLiteral("Importe"), QStringLiteral("Descuento"),
                           QStringLiteral("SubTotal"), QStringLiteral("Iva"), QStringLiteral("Total")});
        r << sc::izquierda(QStringLiteral("Obs"), 2000) << sc::centro(QStringLiteral("Status"), 1800)
          << sc::izquierda(QStringLiteral("Motivo de Baja"), 0) << sc::centro(QStringLiteral("Usuario"), 0);
        return r;
    }
    r += sc::importes({QStringLiteral("Importe"), QStringLiteral("Descuento"), QStringLiteral("SubTotal"),
                       QStringLiteral("Iva"), QStringLiteral("Total"), QStringLiteral("Abonos"),
                       QStringLiteral("Descuentos"), QStringLiteral("Saldo")});
    r << sc::izquierda(QStringLiteral("Obs"), 2000) << sc::centro(QStringLiteral("Status"))
      << sc::izquierda(QStringLiteral("Motivo de Baja"), 2000) << sc::centro(QStringLiteral("Usuario"), 1800);
    return r;
}

ComandoJerarquico ComandoCompras(int indice, const FiltrosCompras &f)
{
    const QString juntas = sc::kJuntasCompras + (indice == 1 ? sc::kJuntasLineasCompras : QString())
                           + QStringLiteral(" where ");
    return sc::porProveedor(juntas, sc::condicionDocumento(f), SentenciaRejillaCompras(indice, f));
}

QString TituloCompras(int indice, const FiltrosCompras &f)
{
    return sc::titulo({QStringLiteral("RELACION DE COMPRAS POR PROVEEDOR DE LA FECHA "),
                       QStringLiteral("DETALLES DE COMPRAS POR PROVEEDOR DE LA FECHA "),
                       QStringLiteral("RELACION DE COMPRAS Y SALDOS POR PROVEEDOR DE LA FECHA ")},
                      indice, f);
}

// ---------------------------------------------------------------- purchase orders

const QStringList &StatusOrdenCompra()
{
    static const QStringList e{QStringLiteral("TODOS"), QStringLiteral("POR SURTIR"), QStringLiteral("SURTIDO"),
                               QStringLiteral("BACKORDER"), QStringLiteral("BAJA")};
    return e;
}

const QStringList &ElementosOrdenesCompra()
{
    static const QStringList e{QStringLiteral("RELACION"), QStringLiteral("DETALLES")};
    return e;
}

SentenciaCompras SentenciaRejillaOrdenesCompra(int indice, const FiltrosCompras &f)
{
    const sc::Condicion c = sc::condicionDocumento(f);
    const QString inicio = QStringLiteral("select o.Orden, o.Proveedor, c.Nombre, o.Fecha, o.Plazo, o.Tipo, "
                                          "o.Referencia, ");
    const QString fin = QStringLiteral("o.Obs, o.Status, o.[Motivo de Baja], o.Usuario");
    const QString orden = QStringLiteral(" order by o.serie, o.folio");
    if (indice == 1)
        return sc::igual(
            inicio
                + QStringLiteral("d.Codigo, d.Descripcion, d.Unidad, d.Surtir as [Por Surtir], d.Cantidad, "
                                 "d.Precio, d.Importe, d.Descuento, d.SubTotal, d.Iva, d.Total, ")
                + fin + sc::kJuntasOrdenes + sc::kJuntasLineasOrdenes + QStringLiteral(" where ") + c.texto + orden
                + QStringLiteral(", d.item"),
            c.valores);
    return sc::igual(inicio + QStringLiteral("o.Importe, o.Descuento, o.SubTotal, o.Iva, o.Total, ") + fin
                         + sc::kJuntasOrdenes + QStringLiteral(" where ") + c.texto + orden,
                     c.valores);
}

QList<ColumnaRejillaCompras> ColumnasRejillaOrdenesCompra(int indice)
{
    QList<ColumnaRejillaCompras> r{sc::centro(QStringLiteral("Orden")),
                                   sc::centro(QStringLiteral("Proveedor"), 1200),
                                   sc::izquierda(QStringLiteral("Nombre"), 3600),
                                   sc::fecha(),
                                   sc::centro(QStringLiteral("Plazo"), 900),
                                   sc::centro(QStringLiteral("Tipo")),
                                   sc::izquierda(QStringLiteral("Referencia"), 2000)};
    if (indice == 1)
        r << sc::izquierda(QStringLiteral("Codigo"), 1500) << sc::izquierda(QStringLiteral("Descripcion"), 3600)
          << sc::centro(QStringLiteral("Unidad"), 900) << sc::importe(QStringLiteral("Por Surtir"), 1200)
          << sc::importe(QStringLiteral("Cantidad"), 1200) << sc::importe(QStringLiteral("Precio"));
    r += sc::importes({QStringLiteral("Importe"), QStringLiteral("Descuento"), QStringLiteral("SubTotal"),
                       QStringLiteral("Iva"), QStringLiteral("Total")});
    r << sc::izquierda(QStringLiteral("Obs"), 2000) << sc::centro(QStringLiteral("Status"))
      << sc::izquierda(QStringLiteral("Motivo de Baja"), 2000) << sc::centro(QStringLiteral("Usuario"), 1800);
    return r;
}

ComandoJerarquico ComandoOrdenesCompra(int indice, const FiltrosCompras &f)
{
    const QString juntas = sc::kJuntasOrdenes + (indice == 1 ? sc::kJuntasLineasOrdenes : QString())
                           + QStringLiteral(" where ");
    return sc::porProveedor(juntas, sc::condicionDocumento(f), SentenciaRejillaOrdenesCompra(indice, f));
}

QString TituloOrdenesCompra(int indice, const FiltrosCompras &f)
{
    return sc::titulo({QStringLiteral("RELACION DE ORDENES DE COMPRA POR PROVEEDOR DE LA FECHA "),
                       QStringLiteral("DETALLES DE ORDENES DE COMPRA POR PROVEEDOR DE LA FECHA ")},
                      indice, f);
}

// ---------------------------------------------------------------- most-purchased products

const QStringList &AlmacenesComprados()
{
    static const QStringList e{QStringLiteral("TODOS"), QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                               QStringLiteral("ALMACEN3")};
    return e;
}

const QStringList &StatusComprados()
{
    return StatusCompra();
}

const QStringList &ElementosComprados()
{
    static const QStringList e{QStringLiteral("POR MARCAS"), QStringLiteral("POR LINEAS"),
                               QStringLiteral("POR PROVEEDORES"), QStringLiteral("POR CODIGOS")};
    return e;
}

SentenciaCompras SentenciaRejillaComprados(int indice, const FiltrosCompras &f)
{
    if (indice != 3)
        return sc::rankingComprados(f, false);
    const sc::Condicion c = sc::condicionComprados(f);
    return sc::igual(QStringLiteral("select d.Codigo, r.Producto, r.Unidad, m.nombre as [Marca], l.nombre as [Linea], "
                                    "r.Ubicacion, sum(d.cantidad) as Cantidad, r.Costo, r.Venta, "
                                    "r.almacen1+r.almacen2+r.almacen3 as Existencias")
                         + sc::kJuntasComprados + c.texto
                         + QStringLiteral(" group by d.codigo, r.producto, r.unidad, m.nombre, l.nombre, r.costo, "
                                          "r.venta, r.almacen1+r.almacen2+r.almacen3, r.ubicacion order by "
                                          "sum(d.cantidad) desc, d.codigo"),
                     c.valores);
}

QList<ColumnaRejillaCompras> ColumnasRejillaComprados(int indice)
{
    if (indice == 3)
        return {sc::izquierda(QStringLiteral("Codigo"), 1500), sc::izquierda(QStringLiteral("Producto"), 3600),
                sc::centro(QStringLiteral("Unidad"), 900),     sc::izquierda(QStringLiteral("Marca"), 1800),
                sc::izquierda(QStringLiteral("Linea"), 1800),  sc::centro(QStringLiteral("Ubicacion"), 1800),
                sc::importe(QStringLiteral("Cantidad")),       sc::importe(QStringLiteral("Costo")),
                sc::importe(QStringLiteral("Venta")),          sc::importe(QStringLiteral("Existencias"))};
    return QList<ColumnaRejillaCompras>{
               sc::centro(QStringLiteral("Proveedor")),       sc::izquierda(QStringLiteral("Nombre"), 2600),
               sc::izquierda(QStringLiteral("Codigo"), 1800), sc::izquierda(QStringLiteral("Producto"), 3600),
               sc::centro(QStringLiteral("Unidad"), 900),     sc::izquierda(QStringLiteral("Marca"), 2600),
               sc::izquierda(QStringLiteral("Linea"), 2600)}
           + sc::importes({QStringLiteral("Cantidad"), QStringLiteral("SubTotal"), QStringLiteral("Iva"),
                           QStringLiteral("Total")});
}

ComandoJerarquico ComandoComprados(int indice, const FiltrosCompras &f)
{
    if (indice == 3)
        return sc::plano(SentenciaRejillaComprados(indice, f));
    const sc::Condicion c = sc::condicionComprados(f);
    const SentenciaCompras hijo = sc::rankingComprados(f, true);
    switch (indice) {
    case 0:
        return sc::agrupado(QStringLiteral("select distinct m.numero, m.nombre") + sc::kJuntasComprados + c.texto
                                + QStringLiteral(" order by m.numero"),
                            c.valores, hijo, QStringLiteral("numero"), QStringLiteral("NumeroMarca"));
    case 1:
        return sc::agrupado(QStringLiteral("select distinct l.numero, l.nombre") + sc::kJuntasComprados + c.texto
                                + QStringLiteral(" order by l.numero"),
                            c.valores, hijo, QStringLiteral("numero"), QStringLiteral("NumeroLinea"));
    case 2:
        return sc::agrupado(QStringLiteral("select distinct f.proveedor, c.nombre") + sc::kJuntasComprados + c.texto
                                + QStringLiteral(" order by f.proveedor"),
                            c.valores, hijo, QStringLiteral("proveedor"), QStringLiteral("proveedor"));
    default:
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(indice));
    }
}

QString TituloComprados(int indice, const FiltrosCompras &f)
{
    return sc::titulo({QStringLiteral("PRODUCTOS MAS COMPRADOS POR MARCAS DE LA FECHA "),
                       QStringLiteral("PRODUCTOS MAS COMPRADOS POR LINEAS DE LA FECHA "),
                       QStringLiteral("PRODUCTOS MAS COMPRADOS POR PROVEEDORES DE LA FECHA "),
                       QStringLiteral("PRODUCTOS MAS COMPRADOS POR CODIGOS DE LA FECHA ")},
                      indice, f);
}

QString LayoutComprados(int indice)
{
    return QStringLiteral("PrnVendidas%1").arg(indice + 1);
}
