/*
 * Reads Coppel addendas back from their tables and holds the rules that the capture applies to
 * them. The readers turn rows into the same texts that the window handles, passing numbers through
 * numeroPlano. ValidarAddendaCoppel finds the first header field to refuse, and
 * TextoAddendaCoppelTrasEditar decides what a grid cell keeps after an edit. Nothing here writes
 * to the database.
 */
#include "sales/addendas/reglasaddendas.h"

#include "common/texto/formato.h"
#include "common/texto/texto.h"

namespace {

// Passes through a number to drop the formatting: "1,234.50" is read as 1234.5 and written without
// its comma.
QString numeroPlano(const QVariant &valor)
{
    return TextoDeValor(ValorNumerico(valor));
}

// Needs c standing on a row. The invoice key, its amounts, the invoice date and the lines are left
// empty for the caller.
DatosAddendaCoppel encabezadoCoppel(const Consulta &c)
{
    DatosAddendaCoppel d;
    d.pedido = LimpiarTexto(c.valor(QStringLiteral("pedido")));
    d.referencia = LimpiarTexto(c.valor(QStringLiteral("referenciapedido")));
    d.proveedor = LimpiarTexto(c.valor(QStringLiteral("proveedor")));
    d.tipoProveedor = numeroPlano(c.valor(QStringLiteral("tipoproveedor")));
    d.nombreBodega = LimpiarTexto(c.valor(QStringLiteral("nombrebodega")));
    d.direccion = LimpiarTexto(c.valor(QStringLiteral("direccion")));
    d.ciudad = LimpiarTexto(c.valor(QStringLiteral("ciudad")));
    d.codigoPostal = LimpiarTexto(c.valor(QStringLiteral("codigopostal")));
    d.numeroBodega = LimpiarTexto(c.valor(QStringLiteral("numerobodega")));
    d.cantidadLotes = numeroPlano(c.valor(QStringLiteral("cantidadlotes")));
    d.fechaPedido = c.valor(QStringLiteral("fechapedido")).toDate();
    return d;
}

// This order sets the positions in numeros, 0 for pairs up to 7 for the discounted total, and
// GuardarAddendaCoppel reads them by the same positions.
const char *const kColumnasLineaCoppel[] = {"paresporpunto",   "precioporpunto",       "preciocondescuento",
                                            "cantidadprepack", "porcentajedescuento",  "montodeldescuento",
                                            "totalitem",       "totalcondescuentoitem"};

} // namespace

std::optional<DatosAddendaCoppel> LeerAddendaCoppel(const BaseDatos &bd, const QString &factura)
{
    Consulta c(bd, QStringLiteral("select * from [addenda coppel] where factura = ?"));
    c << factura;
    c.ejecutar();
    // No value means that the invoice has no addenda, which the caller can tell from one stored
    // with empty fields.
    if (!c.siguiente())
        return std::nullopt;
    DatosAddendaCoppel d = encabezadoCoppel(c);
    d.factura = factura;
    return d;
}

std::optional<DatosAddendaCoppel> LeerUltimaAddendaCoppel(const BaseDatos &bd)
{
    // The latest is the one with the greatest order date, whichever was saved last. Its factura
    // stays empty in the result, so the header is not taken for that invoice's own.
    Consulta c(bd, QStringLiteral("select * from [addenda coppel] order by fechapedido desc"));
    c.ejecutar();
    if (!c.siguiente())
        return std::nullopt;
    return encabezadoCoppel(c);
}

QList<LineaAddendaCoppel> LeerLineasAddendaCoppel(const BaseDatos &bd, const QString &factura)
{
    Consulta c(bd, QStringLiteral("select * from [addenda coppel detalles] where factura = ? order by item"));
    c << factura;
    c.ejecutar();
    QList<LineaAddendaCoppel> lineas;
    while (c.siguiente()) {
        LineaAddendaCoppel l;
        // Lines are numbered again from 1 without gaps: stored items 1 and 3 come back as 1 and 2.
        l.item = int(lineas.size()) + 1;
        l.estiloCoppel = LimpiarTexto(c.valor(QStringLiteral("estilocoppel")));
        l.talla = LimpiarTexto(c.valor(QStringLiteral("talla")));
        l.estiloEmpresa = LimpiarTexto(c.valor(QStringLiteral("estiloempresa")));
        for (const char *columna : kColumnasLineaCoppel)
            l.numeros << numeroPlano(c.valor(QLatin1String(columna)));
        lineas << l;
    }
    return lineas;
}

std::optional<RechazoAddenda> ValidarAddendaCoppel(const DatosAddendaCoppel &d)
{
    struct Paso
    {
        const QString *texto;
        bool numero;
        const char *mensaje;
    };
    // The checks run in this order and stop at the first failure. The position goes into the
    // refusal, so moving an entry changes the number reported: an empty city gives 6.
    const Paso pasos[] = {
        {&d.pedido, false, "Se requiere la entrada de un Pedido"},
        {&d.referencia, false, "Se requiere la entrada de una Referencia"},
        {&d.proveedor, false, "Se requiere la entrada de un Proveedor"},
        {&d.tipoProveedor, true, "Se requiere la entrada de un Tipo Proveedor"},
        {&d.nombreBodega, false, "Se requiere la entrada de Nombre Bodega"},
        {&d.direccion, false, "Se requiere la entrada de una Dirección"},
        {&d.ciudad, false, "Se requiere la entrada de una Ciudad"},
        {&d.codigoPostal, false, "Se requiere la entrada de un Código Postal"},
        {&d.numeroBodega, false, "Se requiere la entrada de Número de Bodega"},
        {&d.cantidadLotes, true, "Se requiere la Cantidad Lotes Mayor a Cero"},
    };
    for (int i = 0; i < int(std::size(pasos)); ++i) {
        const Paso &p = pasos[i];
        // A number field is refused when it reads as 0, and a text field when it is empty. isEmpty
        // does not trim, so the texts must arrive already cleaned.
        if (p.numero ? ValorNumerico(*p.texto) == 0 : p.texto->isEmpty())
            return RechazoAddenda{QString::fromUtf8(p.mensaje), i, 0};
    }
    return std::nullopt;
}

QString TextoAddendaCoppelTrasEditar(int columna, const QString &texto, const QString &estiloCoppel)
{
    // Without a Coppel style the cell is emptied, whatever its column, which matches the save,
    // where rows without a style are skipped.
    if (LimpiarTexto(estiloCoppel).isEmpty())
        return QString();
    // Columns up to 3 hold texts; from 4 on they hold numbers.
    if (columna <= 3)
        return LimpiarTexto(texto).toUpper();
    return numeroPlano(texto);
}
