#include "sales/addendas/guardadoaddendacoppel.h"

#include "common/texto/texto.h"
#include "sales/addendas/filaaddenda.h"

namespace {

const char *const ColumnasNumericas[] = {"paresporpunto",   "precioporpunto",       "preciocondescuento",
                                         "cantidadprepack", "porcentajedescuento",  "montodeldescuento",
                                         "totalitem",       "totalcondescuentoitem"};

} // namespace

void GuardarAddendaCoppel(const BaseDatos &bd, const DatosAddendaCoppel &d)
{
    UnidadDeTrabajo t(bd);
    BloquearFacturaAddenda(bd, d.factura);
    const QVariantList valores{LimpiarTexto(d.pedido),
                               LimpiarTexto(d.referencia),
                               LimpiarTexto(d.proveedor),
                               qint32(ValorNumerico(d.tipoProveedor)),
                               LimpiarTexto(d.nombreBodega),
                               LimpiarTexto(d.direccion),
                               LimpiarTexto(d.ciudad),
                               LimpiarTexto(d.codigoPostal),
                               LimpiarTexto(d.numeroBodega),
                               qint32(ValorNumerico(d.cantidadLotes)),
                               ValorNumerico(d.importe),
                               ValorNumerico(d.descuento),
                               ValorNumerico(d.subTotal),
                               ValorNumerico(d.iva),
                               ValorNumerico(d.total),
                               d.fechaFactura,
                               d.fechaPedido};
    const QStringList columnas{"pedido",       "referenciapedido", "proveedor",    "tipoproveedor", "nombrebodega",
                               "direccion",    "ciudad",           "codigopostal", "numerobodega",  "cantidadlotes",
                               "importe",      "descuento",        "subtotal",     "iva",           "total",
                               "fechafactura", "fechapedido"};
    EscribirFilaAddenda(bd, QStringLiteral("addenda coppel"), d.factura, columnas, valores);

    Consulta borrar(bd, QStringLiteral("delete from [addenda coppel detalles] where factura = ?"));
    borrar << d.factura;
    borrar.ejecutar();
    for (const LineaAddendaCoppel &l : d.lineas) {
        const QString estilo = LimpiarTexto(l.estiloCoppel).toUpper();
        if (estilo.isEmpty())
            continue;
        Registro r(bd, QStringLiteral("addenda coppel detalles"));
        InicializarRegistro(r);
        r.fijar(QStringLiteral("factura"), d.factura);
        r.fijar(QStringLiteral("item"), l.item);
        r.fijar(QStringLiteral("estilocoppel"), estilo);
        r.fijar(QStringLiteral("talla"), LimpiarTexto(l.talla).toUpper());
        r.fijar(QStringLiteral("estiloempresa"), LimpiarTexto(l.estiloEmpresa).toUpper());
        for (int i = 0; i < 8; ++i)
            r.fijar(QLatin1String(ColumnasNumericas[i]), ValorNumerico(l.numeros.value(i)));
        r.insertar();
    }
    t.confirmar();
}
