/*
 * Decides whether a record may be deleted and, if not, with what message. RevisarBorrado takes the
 * kind's rule from a fixed table and runs its steps until one refuses: rows that still name the
 * record, a stored fiscal folio, the folio or number test, and for purchases the stock check.
 * Users have no rule and go through a test of their own. The folio test also reads the partner
 * number for the kinds that have one. ChecarBorrado wraps all this for callers that want the
 * refusal shown in a box.
 */
#include "reglasborrado.h"

#include "common/bajas/checarbajas.h"
#include "common/texto/texto.h"
#include "platform/buscarentabla.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"

#include <cmath>
#include <limits>

namespace {

// A record that names the one to delete: a row of `tabla` whose `columna`
// equals the key (and that meets `condicion`, when there is one); the message
// is followed by the value of `anexa` of that row, the referring record's key.
struct ReferenciaBorrado
{
    // Table and column names pass through NombreSql when the query is built, but `condicion`
    // enters it as raw SQL, so it must be fixed text and never hold user input.
    QString tabla;
    QString columna;
    QString mensaje;
    QString anexa;
    QString condicion;
};

// Folio and Numero let a record go only when no greater key is stored: no greater folio in the
// key's own series, or no greater number in the whole table. Ninguna makes no such test, as for
// products, whose key is a code.
enum class Prueba { Folio, Numero, Ninguna };

// One kind's rule. The order of `referencias` is the order of the checks, so it settles which
// message comes back when several records name the one to delete.
struct ReglaBorrado
{
    QString tipo;
    QList<ReferenciaBorrado> referencias;
    Prueba prueba = Prueba::Ninguna;
    QString tabla;   // the table of the folio or number test
    QString mensaje; // the folio or number refusal
    QString socio;   // the partner column the folio test hands back
    // The stamp step: the header table's key column, checked after the
    // references; empty for kinds that are never stamped.
    QString timbre;
};

// The texts are decoded as UTF-8 because the messages carry accented letters. An empty `condicion`
// adds nothing to the query.
ReferenciaBorrado ref(const char *tabla, const char *columna, const char *mensaje, const char *anexa,
                      const char *condicion = "")
{
    return {QString::fromUtf8(tabla), QString::fromUtf8(columna), QString::fromUtf8(mensaje), QString::fromUtf8(anexa),
            QString::fromUtf8(condicion)};
}

const QList<ReglaBorrado> &reglasBorrado()
{
    // Filled on first use by a lambda called on the spot. The list is constant afterwards, so the
    // pointers that buscarRegla hands out stay valid.
    static const QList<ReglaBorrado> reglas = [] {
        // Makes the rule of a kind tested by folio. `socio` names the column whose value goes back
        // to the caller and `timbre` the key column used to look up the uuid; an empty one turns
        // its step off.
        auto doc = [](const char *tipo, QList<ReferenciaBorrado> refs, const char *tabla, const char *mensaje,
                      const char *socio = "", const char *timbre = "") {
            return ReglaBorrado{QString::fromUtf8(tipo),
                                std::move(refs),
                                Prueba::Folio,
                                QString::fromUtf8(tabla),
                                QString::fromUtf8(mensaje),
                                QString::fromUtf8(socio),
                                QString::fromUtf8(timbre)};
        };
        // Makes the rule of a catalog tested by number, which hands back no partner and has no
        // stamp step.
        auto cat = [](const char *tipo, QList<ReferenciaBorrado> refs, const char *tabla, const char *mensaje) {
            return ReglaBorrado{QString::fromUtf8(tipo),    std::move(refs), Prueba::Numero, QString::fromUtf8(tabla),
                                QString::fromUtf8(mensaje), QString(),       QString()};
        };
        QList<ReglaBorrado> r;
        r << doc("ORDENESCOMPRA",
                 {ref("compras detalles", "orden", "Existen registros de ordenes de compra con la compra ", "compra")},
                 "ordenes de compra", "Existe un folio mayor a esta orden");
        // The stock check of a purchase is not part of this rule: RevisarBorrado adds it by kind
        // name once the folio test has passed.
        r << doc(
            "COMPRAS",
            {ref("cxp detalles", "compra", "Existen registros de compras en cuentas por pagar con el pago ", "pago"),
             ref("notas proveedor detalles", "compra",
                 "Existen registros de compras en notas de proveedor con la nota ", "nota"),
             ref("contrarecibos detalles", "compra",
                 "Existen registros de compras en contrarecibos con el contrarecibo ", "contrarecibo")},
            "compras", "Existe un folio mayor a esta compra", "proveedor");
        // With no references listed, the folio test alone can refuse a counter-receipt; the same
        // holds for quotations, production orders, transfers, payments, supplier credit notes and
        // adjustments.
        r << doc("CONTRARECIBOS", {}, "contrarecibos", "Existe un folio mayor a este contrarecibo");
        r << doc("COTIZACIONES", {}, "cotizaciones", "Existe un folio mayor a esta cotización");
        r << doc("PEDIDOS",
                 {ref("remisiones detalles", "pedido", "Existen registros de pedidos en la remisión ", "remision")},
                 "pedidos", "Existe un folio mayor a este pedido");
        r << doc("REMISIONES",
                 {ref("facturas detalles", "remision", "Existen registros de remisiones en facturas con la factura ",
                      "factura")},
                 "remisiones", "Existe un folio mayor a esta remisión");
        // Invoices, like NOTASCLIENTE below, give a last argument, the key column that turns on
        // the stamp step. The argument before it makes the customer number go back to the caller.
        r << doc(
            "FACTURAS",
            {ref("cxc detalles", "factura", "Existen registros de facturas en cuentas por cobrar con el pago ", "pago"),
             ref("notas cliente detalles", "factura", "Existen registros de facturas en notas de cliente con la nota ",
                 "nota")},
            "facturas", "Existe un folio mayor a esta factura", "cliente", "factura");
        r << doc("PRODUCCION", {}, "produccion", "Existe un folio mayor a esta produccion");
        r << doc("TRASPASOS", {}, "traspasos", "Existe un folio mayor a este traspaso");
        r << doc("CXC", {}, "cxc", "Existe un folio mayor a este pago", "cliente");
        r << doc("CXP", {}, "cxp", "Existe un folio mayor a este pago", "proveedor");
        r << doc("NOTASCLIENTE", {}, "notas cliente", "Existe un folio mayor a esta nota", "cliente", "nota");
        r << doc("NOTASPROVEEDOR", {}, "notas proveedor", "Existe un folio mayor a esta nota", "proveedor");
        r << doc("AJUSTES", {}, "ajustes de inventario", "Existe un folio mayor a este ajuste");

        // A catalog number freed by a delete goes to the next new record, which
        // would take over every row still naming it: orders and supplier
        // payments count as much as the other documents.
        r << cat(
            "CLIENTES",
            {ref("remisiones", "cliente", "Existe un número de cliente en la remisión ", "remision"),
             ref("cotizaciones", "cliente", "Existe un número de cliente en la cotización ", "cotizacion"),
             ref("facturas", "cliente", "Existe un número de cliente en la factura ", "factura"),
             ref("cxc", "cliente", "Existe un número de cliente en cuentas por cobrar con el pago ", "pago"),
             ref("notas cliente", "cliente", "Existe un número de cliente en notas de crédito con la nota ", "nota"),
             ref("pedidos", "cliente", "Existe un número de cliente en el pedido ", "pedido")},
            "clientes", "Existe un número de cliente mayor a este número");
        r << cat("AGENTES",
                 {ref("remisiones", "agente", "Existe un número de agente en la remisión ", "remision"),
                  ref("cotizaciones", "agente", "Existe un número de agente en la cotización ", "cotizacion"),
                  ref("facturas", "agente", "Existe un número de agente en la factura ", "factura"),
                  ref("pedidos", "agente", "Existe un número de agente en el pedido ", "pedido")},
                 "agentes", "Existe un número de agente mayor a este número");
        r << cat(
            "PROVEEDORES",
            {ref("compras", "proveedor", "Existe un número de proveedor con la compra ", "compra"),
             ref("ordenes de compra", "proveedor", "Existe un número de proveedor con la orden de compra ", "orden"),
             ref("contrarecibos", "proveedor", "Existe un número de contrarecibo con el contrarecibo ", "contrarecibo"),
             ref("notas proveedor", "proveedor", "Existe un número de proveedor en notas de crédito con la nota ",
                 "nota"),
             ref("cxp", "proveedor", "Existe un número de proveedor en cuentas por pagar con el pago ", "pago")},
            "proveedores", "Existe un número de proveedor mayor a este número");
        r << cat("MARCAS",
                 {ref("productos", "marca", "Existe un número de marca en productos con el código ", "codigo")},
                 "marcas", "Existe un número de marca mayor a este número");
        r << cat("LINEAS",
                 {ref("productos", "linea", "Existe un número de línea en productos con el código ", "codigo")},
                 "lineas", "Existe un número de línea mayor a este número");
        // The column that names the series is `ingreso` in invoices and `egreso` in customer
        // credit notes; both are compared with the catalog's number.
        r << cat("FOLIOSFACTURAS", {ref("facturas", "ingreso", "Existen folios ingreso en la factura ", "factura")},
                 "folios facturas", "Existe un número de folio factura mayor a este número");
        r << cat("FOLIOSNOTAS",
                 {ref("notas cliente", "egreso", "Existen folios egreso en la nota de crédito ", "nota")},
                 "folios notas", "Existe un número de folio nota mayor a este número");
        r << cat("BANCOS",
                 {ref("cxc", "banco", "Existen registros de bancos en cuentas por cobrar con el pago ", "pago"),
                  ref("cxp", "banco", "Existen registros de bancos en cuentas por pagar con el pago ", "pago")},
                 "bancos", "Existe un número de banco mayor a este número");

        // Shared by two references, because a production order can name a product in its lines, as
        // consumed material, or in its header, as the finished product.
        const char *produccion = "Existen registros de este código en la producción ";
        // Written out in full because both helpers set a greatest-key test, which a product code
        // does not have. Invoice lines count only where `facturar` is 'PRODUCTOS'; the other
        // references take any line with the code.
        r << ReglaBorrado{
            QStringLiteral("PRODUCTOS"),
            {ref("compras detalles", "codigo", "Existen registros de este código en la compra ", "compra"),
             ref("ordenes de compra detalles", "codigo", "Existen registros de este código en la orden de compra ",
                 "orden"),
             ref("traspasos detalles", "codigo", "Existen registros de este código en el traspaso ", "traspaso"),
             ref("remisiones detalles", "codigo", "Existen registros de este código en la remisión ", "remision"),
             ref("cotizaciones detalles", "codigo", "Existen registros de este código en la cotización ", "cotizacion"),
             ref("facturas detalles", "codigo", "Existen registros de este código en la factura ", "factura",
                 "facturar = 'PRODUCTOS'"),
             ref("notas cliente detalles", "codigo", "Existen registros de este código en notas de crédito cliente ",
                 "nota"),
             ref("notas proveedor detalles", "codigo",
                 "Existen registros de este código en notas de crédito proveedor ", "nota"),
             ref("ajustes de inventario detalles", "codigo",
                 "Existen registros de este código en el ajuste de inventario ", "ajuste"),
             ref("pedidos detalles", "codigo", "Existen registros de este código en el pedido ", "pedido"),
             ref("produccion detalles", "codigo", produccion, "produccion"),
             ref("produccion", "codigo", produccion, "produccion")},
            Prueba::Ninguna,
            QString(),
            QString(),
            QString(),
            QString()};
        return r;
    }();
    return reglas;
}

const ReglaBorrado *buscarRegla(const QString &tipo)
{
    return BuscarEnTabla(reglasBorrado(), &ReglaBorrado::tipo, tipo);
}

std::optional<RechazoBorrado> revisarReferencia(const BaseDatos &bd, const ReferenciaBorrado &r, const QVariant &clave)
{
    // Names cannot be bound as parameters, so they are written into the text; the key is bound.
    QString sql = QStringLiteral("select %1 from %2 where %3 = ?")
                      .arg(NombreSql(r.anexa), NombreSql(r.tabla), NombreSql(r.columna));
    if (!r.condicion.isEmpty())
        sql += QStringLiteral(" and ") + r.condicion;
    // One row is enough to refuse. Without an order by, the server chooses which of several
    // referring records is named.
    Consulta c(bd, sql + QStringLiteral(" limit 1"));
    if (!c.primeraFila({clave}))
        return std::nullopt;
    // The table's messages end in a blank so that the key can follow: an order named by purchase
    // 15-A gives "Existen registros de ordenes de compra con la compra 15-A".
    return RechazoBorrado{r.mensaje + c.valor(0).toString()};
}

// The first row of `tabla` by `columna` from the greatest down, an empty
// value last (as the file kind orders it; the server would put it first).
QString primeroDescendente(const QString &columna, const QString &tabla, const QString &extras,
                           const QString &condicion)
{
    // `extras` goes right after the column, so it must bring its own leading comma; what it adds
    // is read as value 1 of the row, after the folio or number at 0.
    return QStringLiteral("select %1%2 from %3%4 order by case when %1 is null then 1 else 0 end, %1 desc limit 1")
        .arg(columna, extras, NombreSql(tabla), condicion);
}

// A stamped invoice or credit note stays: its folio fiscal exists at the tax
// authority, and deleting the row would lose the only record of it.
std::optional<RechazoBorrado> revisarTimbre(const BaseDatos &bd, const ReglaBorrado &regla, const QString &clave)
{
    // The rule's `timbre` is the key column here. A null or blank uuid ends up as an empty text,
    // which lets the delete go on.
    const QString uuid = bd.escalar(QStringLiteral("select uuid from %1 where %2 = ?")
                                        .arg(NombreSql(regla.tabla), NombreSql(regla.timbre)),
                                    {clave})
                             .toString()
                             .trimmed();
    if (uuid.isEmpty())
        return std::nullopt;
    return RechazoBorrado{QStringLiteral("No se puede borrar: existe un folio fiscal digital / UUID\r\n\r\n") + uuid};
}

// A purchase moved its lines into the warehouses they name; taking them out
// must leave no product of those warehouses below zero. The cancel check asks
// the same question, so that a purchase one of them lets go the other does.
std::optional<RechazoBorrado> revisarExistenciasCompra(const BaseDatos &bd, const QString &clave,
                                                       const CondicionesBorrado &condiciones)
{
    // The stock check needs the purchase's stored movement, which decides whether it has any stock
    // to look at.
    const QString movimiento = bd.escalar(QStringLiteral("select movimiento from compras where compra = ?"), {clave})
                                   .toString();
    // The two refusal types are distinct, so message and icon are copied over one by one.
    if (const std::optional<RechazoBaja> r = ChecarExistenciasCompra(bd, clave, movimiento,
                                                                     condiciones.guardarSinExistencias))
        return RechazoBorrado{r->mensaje, r->icono};
    return std::nullopt;
}

// Refuses when the key's series holds a greater folio. With 8, 9 and 10 stored in series A, "9-A"
// is refused because 10 is greater, and "10-A" passes.
RevisionBorrado revisarFolio(const BaseDatos &bd, const ReglaBorrado &regla, const QString &clave)
{
    RevisionBorrado r;
    // The partner comes from the row with the greatest folio, not from a query by key. Once the
    // test has passed, that row is the record's own, provided the record is stored with the folio
    // and series that its key spells.
    const QString extras = regla.socio.isEmpty() ? QString() : QStringLiteral(", ") + NombreSql(regla.socio);
    Consulta c(bd,
               primeroDescendente(QStringLiteral("folio"), regla.tabla, extras, QStringLiteral(" where serie = ?")));
    // A series without rows has no greater folio, so the result carries neither a refusal nor a
    // partner.
    if (!c.primeraFila({SerieDeClave(clave)}))
        return r;
    const QVariant folio = c.valor(0);
    // Null folios are sorted last, so a null here means that no row of the series has a folio, and
    // nothing can be greater.
    if (!folio.isNull() && folio.toLongLong() > FolioDeClave(clave)) {
        r.rechazo = RechazoBorrado{regla.mensaje};
        return r;
    }
    if (!regla.socio.isEmpty()) {
        bool ok = false;
        const qint32 socio = c.valor(1).toInt(&ok);
        // A failed conversion yields 0, which would pass for a partner number; throwing keeps it
        // from reaching the caller.
        if (!ok)
            throw ErrorVeltrano(QStringLiteral("No coinciden los tipos"), 13);
        r.socio = socio;
    }
    return r;
}

std::optional<RechazoBorrado> revisarNumero(const BaseDatos &bd, const ReglaBorrado &regla, const QVariant &numero)
{
    // With 12 as the greatest number in the table, 11 is refused and 12 passes. An empty table
    // gives no row and refuses nothing.
    Consulta c(bd, primeroDescendente(QStringLiteral("numero"), regla.tabla, QString(), QString()));
    if (c.primeraFila() && ValorNumerico(numero) < ValorNumerico(c.valor(0)))
        return RechazoBorrado{regla.mensaje};
    return std::nullopt;
}

// Only an administrator deletes users, and never the one logged in nor the
// last administrator: either would leave no one able to manage the users.
std::optional<RechazoBorrado> revisarUsuario(const BaseDatos &bd, const QString &usuario,
                                             const CondicionesBorrado &condiciones)
{
    if (!condiciones.administrador)
        return RechazoBorrado{QStringLiteral("Solo un administrador puede borrar usuarios")};
    // Case is ignored, so "CAJA" is taken for the session's user "caja".
    if (usuario.compare(condiciones.usuario, Qt::CaseInsensitive) == 0)
        return RechazoBorrado{QStringLiteral("No se puede borrar el usuario con el que se entró al sistema")};
    const QString administrador =
        bd.escalar(QStringLiteral("select administrador from usuarios where usuario = ?"), {usuario}).toString();
    // Deleting a user who is no administrator cannot remove the last one, so the count is made
    // only for administrators.
    if (administrador == QLatin1String("S")) {
        // The count leaves out the user to delete, so 0 means that no other administrator would
        // remain.
        const int otros = bd.escalar(QStringLiteral("select count(*) from usuarios "
                                                    "where administrador = 'S' and usuario <> ?"),
                                     {usuario})
                              .toInt();
        if (otros == 0)
            return RechazoBorrado{QStringLiteral("No se puede borrar el último administrador")};
    }
    return std::nullopt;
}

} // namespace

// Reads the number before the first hyphen: "123-A" gives 123. A key without a hyphen is read
// whole.
qint32 FolioDeClave(const QString &clave)
{
    const int guion = clave.indexOf(QLatin1Char('-'));
    const double valor = std::nearbyint(ValorNumerico(guion < 0 ? clave : clave.left(guion)));
    // The range is tested while the value is still a double, because converting one that does not
    // fit in a qint32 is undefined behaviour.
    if (valor > std::numeric_limits<qint32>::max() || valor < std::numeric_limits<qint32>::min())
        throw ErrorVeltrano(QStringLiteral("Desbordamiento"), 6);
    return qint32(valor);
}

// Takes what follows the first hyphen, the counterpart of FolioDeClave: "123-A" gives "A" and
// "12-A-B" gives "A-B".
QString SerieDeClave(const QString &clave)
{
    const int guion = clave.indexOf(QLatin1Char('-'));
    return guion < 0 ? QStringLiteral("") : clave.mid(guion + 1);
}

// `rechazo` must be looked at before `socio`: a purchase refused by the stock check can carry
// both, because the folio test before it has already filled in the partner.
RevisionBorrado RevisarBorrado(const BaseDatos &bd, const QString &tipo, const QVariant &clave,
                               const CondicionesBorrado &condiciones)
{
    RevisionBorrado r;
    // Users are handled before the lookup because they have no rule, and a kind without a rule
    // passes unchecked.
    if (tipo == QLatin1String("USUARIOS")) {
        r.rechazo = revisarUsuario(bd, clave.toString(), condiciones);
        return r;
    }
    const ReglaBorrado *regla = buscarRegla(tipo);
    if (!regla)
        return r;
    // The references come first, so a record still in use is refused with the key of the record
    // that names it, even when a greater folio exists too.
    for (const ReferenciaBorrado &referencia : regla->referencias) {
        r.rechazo = revisarReferencia(bd, referencia, clave);
        if (r.rechazo)
            return r;
    }
    if (!regla->timbre.isEmpty()) {
        r.rechazo = revisarTimbre(bd, *regla, clave.toString());
        if (r.rechazo)
            return r;
    }
    switch (regla->prueba) {
    case Prueba::Folio:
        // This replaces the whole result, which loses nothing: the steps above return at once when
        // they refuse, so `r` is still empty here.
        r = revisarFolio(bd, *regla, clave.toString());
        // The stock check runs only when the folio test has passed; otherwise its result, possibly
        // no refusal at all, would overwrite the folio refusal.
        if (!r.rechazo && tipo == QLatin1String("COMPRAS"))
            r.rechazo = revisarExistenciasCompra(bd, clave.toString(), condiciones);
        break;
    case Prueba::Numero:
        r.rechazo = revisarNumero(bd, *regla, clave);
        break;
    case Prueba::Ninguna:
        break;
    }
    return r;
}

// Returns true when the delete is refused, not when it may go on. RevisarBorrado gives the same
// verdict without showing a box.
bool ChecarBorrado(const BaseDatos &bd, const QString &tipo, const QVariant &clave,
                   const CondicionesBorrado &condiciones, qint32 &socio)
{
    const RevisionBorrado r = RevisarBorrado(bd, tipo, clave, condiciones);
    if (r.rechazo) {
        MsgBox(r.rechazo->mensaje, Botones::Aceptar, r.rechazo->icono);
        return true;
    }
    // `socio` is written only when the delete may go on and the kind hands back a partner; in the
    // other cases it keeps the value the caller gave it.
    if (r.socio)
        socio = *r.socio;
    return false;
}
