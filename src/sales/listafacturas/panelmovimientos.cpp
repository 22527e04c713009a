#include "panelmovimientos.h"

#include "common/sesion/errores.h"
#include "common/sesion/sesion.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/manejadores/manejadores.h"

QString SentenciaMovimientosFactura()
{
    return QStringLiteral(
        "select * from ("
        "select 'CxC' as movimiento, c.pago as pago, c.fecha as fecha, d.abono as abono, c.status as status "
        "from [cxc detalles] d inner join cxc c on c.pago = d.pago where d.factura = ? "
        "union all "
        "select distinct 'NC CLIENTE' as movimiento, n.nota as pago, n.fecha as fecha, n.total as abono, "
        "n.status as status "
        "from [notas cliente detalles] d inner join [notas cliente] n on n.nota = d.nota where d.factura = ?"
        ") as t order by fecha, movimiento, pago");
}

ComprobantePago LeerComprobantePago(const BaseDatos &bd, const QString &pago)
{
    ComprobantePago r;
    r.Pago = pago;
    {
        Consulta c(bd, QStringLiteral("select c.pago, c.fecha, c.abono, c.anotacion, c.status, m.nombre, b.nombre, "
                                      "b.cuenta from cxc c left join metodos m on m.numero = c.metodo "
                                      "left join bancos b on b.numero = c.banco where c.pago = ?"));
        c << pago;
        c.ejecutar();
        while (c.siguiente())
            r.padre.append({{QStringLiteral("pago"), c.valor(0)},
                            {QStringLiteral("fecha"), c.valor(1)},
                            {QStringLiteral("abono"), c.valor(2)},
                            {QStringLiteral("anotacion"), c.valor(3)},
                            {QStringLiteral("status"), c.valor(4)},
                            {QStringLiteral("metodo de pago"),
                             QString(QStringLiteral("METODO DE PAGO: ") + c.valor(5).toString())},
                            {QStringLiteral("banco"), c.valor(6)},
                            {QStringLiteral("cuenta"), c.valor(7)}});
    }
    Consulta c(bd, QStringLiteral("select d.pago, k.cuenta, k.nombre, k.numero, d.abono, d.factura "
                                  "from [cxc detalles] d inner join clientes k on k.numero = d.cliente "
                                  "where d.pago = ? order by d.item"));
    c << pago;
    c.ejecutar();
    while (c.siguiente())
        r.registro.append(
            {{QStringLiteral("pago"), c.valor(0)},
             {QStringLiteral("cuenta"), c.valor(1)},
             {QStringLiteral("nombrecliente"), QString(c.valor(2).toString() + QStringLiteral(" ( ")
                                                       + c.valor(3).toString().trimmed() + QStringLiteral(" ) "))},
             {QStringLiteral("cargo"), c.valor(4)},
             {QStringLiteral("factura"), c.valor(5)}});
    return r;
}

PanelMovimientos::PanelMovimientos(std::function<EntornoMovimientos()> entorno, QWidget *padre)
    : PanelMovimientosLista(SentenciaMovimientosFactura(), {1200, 1500}, std::move(entorno), padre)
{}

void PanelMovimientos::AbrirMovimiento()
{
    QString movimiento, numero;
    if (!movimientoActual(movimiento, numero))
        return;
    const EntornoMovimientos e = entornoMovimientos();
    QString ventana;
    if (movimiento == QLatin1String("CxC")) {
        e.registro->Pago = numero;
        ventana = QStringLiteral("FrmCxCc");
    } else if (movimiento == QLatin1String("NC CLIENTE")) {
        e.registro->Nota = numero;
        ventana = QStringLiteral("FrmNotasClienteC");
    } else {
        return;
    }
    const LecturaSinGuardar lectura(*e.sesion);
    AbrirVentanaModal(ventana, window());
}

void PanelMovimientos::ImprimirMovimiento()
{
    QString movimiento, numero;
    if (!movimientoActual(movimiento, numero))
        return;
    if (movimiento == QLatin1String("CxC")) {
        ComprobantePago comprobante;
        if (!ConManejoDeErrores([&] { comprobante = LeerComprobantePago(*entornoMovimientos().base, numero); }))
            return;
        const auto &imprimir = accionesFacturas().comprobantePago;
        if (!imprimir) {
            AvisarNoDisponible();
            return;
        }
        ConManejoDeErrores([&] { imprimir(comprobante); });
        return;
    }
    const auto &verNota = accionesFacturas().verNota;
    if (!verNota) {
        AvisarNoDisponible();
        return;
    }
    ConManejoDeErrores([&] { verNota(numero, 1, false, QString()); });
}
