#include "guardadoorden.h"

#include "common/documentos/detallesdocumento.h"
#include "common/documentos/estatus.h"
#include "common/documentos/largostexto.h"
#include "common/documentos/listaclaves.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/totales.h"
#include "common/texto/texto.h"
#include "platform/error.h"

namespace {

// A text the window never filled is stored empty, as a new row's texts start.
QVariant valorDeOrden(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QString && valor.toString().isNull())
        return QString(QLatin1String(""));
    return valor;
}

RechazoOrden rechazoOrden(const QString &mensaje, FocoOrden foco = FocoOrden::Queda, Icono icono = Icono::Exclamacion)
{
    return RechazoOrden{mensaje, icono, foco};
}

const QString kOrdenFueraDeFecha = QStringLiteral("Este movimiento se encuentra fuera de fecha");

bool mismoMesOrden(const QDate &a, const QDate &b)
{
    return a.year() == b.year() && a.month() == b.month();
}

// A typed text longer than its column is refused in the field's words before
// the database refuses it in its own.
std::optional<RechazoOrden> revisarLargosOrden(const DatosOrden &d)
{
    if (const auto largo = TextoMasLargoQueSuColumna(QStringLiteral("ordenes de compra"),
                                                     {{"referencia", d.Referencia}, {"obs", d.Obs}, {"tipo", d.Tipo}}))
        return rechazoOrden(largo->mensaje, largo->columna == QLatin1String("obs")    ? FocoOrden::Obs
                                            : largo->columna == QLatin1String("tipo") ? FocoOrden::Tipo
                                                                                      : FocoOrden::Referencia);
    for (const PartidaOrden &p : d.Partidas)
        if (const auto largo = TextoMasLargoEnFila(
                QStringLiteral("ordenes de compra detalles"), p.Item,
                {{"codigo", p.Codigo}, {"descripcion", p.Descripcion}, {"unidad", p.Unidad}}))
            return rechazoOrden(largo->mensaje, FocoOrden::Rejilla);
    return std::nullopt;
}

// Lines per insert statement: a few statements for a long order instead of
// one per line, well under either kind's limit of bound values.
constexpr int kLineasOrdenPorInsercion = 100;

// The lines, one row per coded grid line with every column given (as a new
// row starts them), already through the totals chain so that the
// recomputation that follows finds nothing to rewrite. The add window stores
// the quantity as pending; the edit window what column 4 holds, which the
// fill recomputes right after.
void escribirPartidasOrden(const BaseDatos &bd, const DatosOrden &d, const QString &clave, int tienda, bool alta)
{
    QVariantList valores;
    int enTanda = 0;
    auto insertar = [&] {
        if (enTanda == 0)
            return;
        const QStringList filas(enTanda, QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        bd.ejecutar(QStringLiteral("insert into [ordenes de compra detalles] (orden, proveedor, fecha, item, codigo, "
                                   "descripcion, unidad, surtir, cantidad, precio, importe, dcto, descuento, "
                                   "subtotal, impuesto, iva, total, tienda) values ")
                        + filas.join(QLatin1String(", ")),
                    valores);
        valores.clear();
        enTanda = 0;
    };
    for (const PartidaOrden &p : d.Partidas) {
        const PartidaCalculada c = CalcularPartida(p.Cantidad, p.Precio, p.Dcto, p.Impuesto);
        valores << QVariantList{clave,
                                d.Proveedor,
                                d.Fecha,
                                p.Item,
                                valorDeOrden(p.Codigo),
                                valorDeOrden(p.Descripcion),
                                valorDeOrden(p.Unidad),
                                alta ? c.cantidad : p.Surtir,
                                c.cantidad,
                                c.precio,
                                c.importe,
                                c.dcto,
                                c.descuento,
                                c.subtotal,
                                c.impuesto,
                                c.iva,
                                c.total,
                                tienda};
        if (++enTanda == kLineasOrdenPorInsercion)
            insertar();
    }
    insertar();
}

} // namespace

QString ClaveOrden(qint32 folio, const QString &serie)
{
    return QString::number(folio) + QLatin1Char('-') + serie;
}

bool StatusEditableOrden(const QString &status, bool alta)
{
    return status == kPorSurtir || (!alta && status == kBackOrder);
}

bool PuedeGuardarOrden(const QString &status, const QString &folio, const QString &proveedor, bool alta)
{
    return StatusEditableOrden(status, alta) && ValorNumerico(folio) > 0 && ValorNumerico(proveedor) > 0;
}

std::optional<RechazoOrden> ValidarEncabezadoOrden(const DatosOrden &d, const Sesion &sesion, bool alta,
                                                   const QDate &hoy)
{
    if (d.Tipo.trimmed().isEmpty())
        return rechazoOrden(QStringLiteral("Se requiere la entrada de un tipo de orden de compra"), FocoOrden::Tipo);
    if (d.Referencia.isEmpty())
        return rechazoOrden(QStringLiteral("Se requiere la entrada de una referencia de orden de compra"),
                            FocoOrden::Referencia);
    if (d.Obs.isEmpty())
        return rechazoOrden(QStringLiteral("Se requiere la entrada de una observación"), FocoOrden::Obs);
    // Both the stored date and the one shown: a closed month's order is
    // neither changed nor moved out of it.
    if (!alta && !sesion.Administrador && !sesion.Gerente
        && (!mismoMesOrden(d.FechaCargada, hoy) || !mismoMesOrden(d.Fecha, hoy)))
        return rechazoOrden(kOrdenFueraDeFecha);
    return std::nullopt;
}

ResultadoGuardadoOrden GuardarOrden(const BaseDatos &bd, const Sesion &sesion, const DatosOrden &d)
{
    ResultadoGuardadoOrden res;
    if ((res.rechazo = revisarLargosOrden(d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    // The next folio inside the unit: the series stays locked until the unit
    // ends, so a second workstation waits and takes the folio after this one.
    const QString serie = d.Serie.isNull() ? QStringLiteral("") : d.Serie;
    res.folio = SiguienteNumero(bd, QStringLiteral("folio"), QStringLiteral("ordenes de compra"),
                                QStringLiteral("serie"), serie);
    res.clave = ClaveOrden(res.folio, serie);
    if (ExisteFolio(bd, QStringLiteral("ordenes de compra"), serie, res.folio)) {
        res.rechazo = rechazoOrden(QStringLiteral("Esta serie y folio de orden de compra ya existe en el sistema\r\r")
                                       + res.clave,
                                   FocoOrden::Queda, Icono::Critico);
        return res;
    }
    Registro r(bd, QStringLiteral("ordenes de compra"));
    InicializarRegistro(r);
    const QList<std::pair<QString, QVariant>> columnas{
        {"orden", res.clave},
        {"serie", serie},
        {"folio", res.folio},
        {"proveedor", d.Proveedor},
        {"referencia", d.Referencia},
        {"plazo", d.Plazo},
        {"obs", d.Obs},
        {"fecha", d.Fecha},
        {"status", kPorSurtir.toString()},
        {"usuario", sesion.Usuario},
        {"impuesto", d.Impuesto},
        {"tipo", d.Tipo},
        {"tienda", sesion.Tienda},
        {"equipo", sesion.Equipo},
        {"periodo", d.Fecha.year()},
    };
    for (const auto &[columna, valor] : columnas)
        r.fijar(columna, valorDeOrden(valor));
    r.insertar();
    escribirPartidasOrden(bd, d, res.clave, sesion.Tienda, true);
    RecalcularTotalesOrdenCompra(bd, res.clave);
    unidad.confirmar();
    res.guardado = true;
    return res;
}

ResultadoGuardadoOrden GuardarCambiosOrden(const BaseDatos &bd, const Sesion &sesion, const QString &clave,
                                           const DatosOrden &d, const QDate &hoy)
{
    ResultadoGuardadoOrden res;
    res.clave = clave;
    if ((res.rechazo = revisarLargosOrden(d)))
        return res;
    UnidadDeTrabajo unidad(bd);
    // The stored row, locked until the unit ends: an order another
    // workstation cancelled, filled or deleted since it was loaded is not
    // written over, and a cancelled one never comes back to life.
    Consulta c(
        bd, bd.traducir(QStringLiteral("select status, tienda, folio, fecha from [ordenes de compra] where orden = ? "))
                + bd.bloqueoDeFilas());
    c << clave;
    c.ejecutar();
    if (!c.siguiente()) {
        res.rechazo = rechazoOrden(QStringLiteral("No se encuentra la orden de compra ") + clave
                                       + QStringLiteral(": otro equipo la eliminó"),
                                   FocoOrden::Queda, Icono::Critico);
        return res;
    }
    const QString status = LimpiarTexto(c.valor(0));
    if (!StatusEditableOrden(status, false)) {
        res.rechazo = rechazoOrden(QStringLiteral("La orden de compra ") + clave
                                       + QStringLiteral(" ya no se puede modificar: otro equipo la cambió a ") + status,
                                   FocoOrden::Queda, Icono::Critico);
        return res;
    }
    const int tienda = int(ValorNumerico(c.valor(1)));
    res.folio = qint32(ValorNumerico(c.valor(2)));
    if (!sesion.Administrador && !sesion.Gerente && !mismoMesOrden(c.valor(3).toDate(), hoy)) {
        res.rechazo = rechazoOrden(kOrdenFueraDeFecha);
        return res;
    }
    bd.ejecutar(bd.traducir(QStringLiteral(
                    "update [ordenes de compra] set proveedor = ?, referencia = ?, plazo = ?, obs = ?, fecha = ?, "
                    "usuario = ?, impuesto = ?, tipo = ?, equipo = ?, periodo = ? where orden = ?")),
                {d.Proveedor, valorDeOrden(d.Referencia), d.Plazo, valorDeOrden(d.Obs), d.Fecha,
                 valorDeOrden(sesion.Usuario), d.Impuesto, valorDeOrden(d.Tipo), valorDeOrden(sesion.Equipo),
                 d.Fecha.year(), clave});
    BorrarPartidas(bd, QStringLiteral("ordenes de compra"), QStringLiteral("orden"), clave);
    escribirPartidasOrden(bd, d, clave, tienda, false);
    RecalcularTotalesOrdenCompra(bd, clave);
    RecalcularStatusOrdenesCompra(bd, ListaClaves({clave}));
    unidad.confirmar();
    res.guardado = true;
    return res;
}
