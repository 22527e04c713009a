/*
 * Stands in for the fiscal issue step and the invoice window, so that a test can run an invoice
 * save with neither. The static routine is registered for invoices under four schemes; when a save
 * calls it, it takes the values from the request, which the windowless invoice works out from its
 * plain record, and answers as the current mode says. Mode, hook and call counter are static and
 * outlive a test, and registering resets all three, so a test registers first and sets its mode or
 * hook afterwards.
 */
#pragma once

#include "sales/facturas/guardadofactura.h"

#include "fiscal/emision/despachoemision.h"
#include "platform/error.h"

#include <QDir>

#include <atomic>
#include <functional>
#include <future>

// A scripted issue routine for the invoice saves: it accepts, refuses or
// fails as the test asks, fills the record the header takes and names a file
// in the xml folder; an optional hook runs inside it (inside the save's unit).
struct EmisionGuion
{
    // SelloFalla: the checks accept and the document is left under way, as
    // the real issue leaves it for the save, and its seal fails.
    enum class Modo { Acepta, Rechaza, Falla, SelloFalla };
    static inline std::atomic<Modo> modo{Modo::Acepta};
    // Unlike its two neighbours this is not atomic, so assign it only while no issue can be
    // running on another thread.
    static inline std::function<void()> gancho;
    static inline std::atomic<int> llamadas{0};

    // The hook runs before the values and the mode are read, so a hook that changes either one
    // already affects the call it runs in.
    static ResultadoEmision emitir(const ContextoEmision &ctx, SolicitudEmision &s, const QString &texto)
    {
        // Counted before the hook and before any throw, so refused and failed issues count as well
        // as accepted ones.
        ++llamadas;
        if (gancho)
            gancho();
        const ValoresSolicitud v = s.valores();
        ResultadoEmision r;
        r.comprobante = ctx.comprobante;
        // Failure leaves as an exception and not as a result, so the caller gets no record at all.
        if (modo == Modo::Falla)
            throw ErrorVeltrano(QStringLiteral("Falla de emisión"));
        // A refusal returns before aceptado is set, and its record is still the one the context
        // brought, with no receiver, seal or file.
        if (modo == Modo::Rechaza) {
            r.mensaje = QStringLiteral("Límite de crédito excedido ! ! !");
            r.caja = true;
            return r;
        }
        r.aceptado = true;
        Comprobante &c = r.comprobante;
        c.Version = QStringLiteral("3.2");
        c.Sello = QStringLiteral("SELLO");
        c.RegimenFiscal = QStringLiteral("GENERAL");
        c.LugarExpedicion = v.lugarExpedicion;
        c.FormaDePago = v.formaDePago;
        c.NoCertificado = QStringLiteral("30001000000400000001");
        c.Certificado = QStringLiteral("CERT");
        c.CondicionesDePago = v.condiciones;
        c.SubTotal = v.subTotal;
        c.Descuento = v.descuento;
        c.Total = v.total;
        c.MotivoDescuento = v.motivoDescuento;
        c.MetodoDePago = v.nombreMetodo;
        // An empty account is replaced by a fixed text, while one such as "1234" passes unchanged.
        c.NumCtaPago = v.cuenta.isEmpty() ? QStringLiteral("NO IDENTIFICADO") : v.cuenta;
        c.TipoDeComprobante = QStringLiteral("ingreso");
        c.AlgoritmoSelloDigital = QStringLiteral("sha-1");
        // The text handed in can be recognised in the result: "abc" becomes "||abc||".
        c.CadenaOriginal = QStringLiteral("||") + texto + QStringLiteral("||");
        ReceptorEmision receptor;
        receptor.Rfc = QStringLiteral("XAXX010101000");
        // The request carries the customer's number, so customer 7 gives "CLIENTE 7", the same
        // name ClientePrueba stores for that number.
        receptor.Nombre = QStringLiteral("CLIENTE ") + v.cliente;
        receptor.Calle = QStringLiteral("REFORMA");
        receptor.CodigoPostal = QStringLiteral("72000");
        r.receptor = receptor;
        // Only a context that asks for the document apart can see the seal fail; without
        // documentoAparte this mode goes on and accepts like Acepta. The exception waits in the
        // shared future and is thrown again at whoever calls get(), not here. The early return
        // leaves xml and archivoXml unset.
        if (modo == Modo::SelloFalla && ctx.documentoAparte) {
            std::promise<DocumentoHecho> documento;
            documento.set_exception(std::make_exception_ptr(ErrorVeltrano(QStringLiteral("No se puede sellar"))));
            r.documentoPendiente = documento.get_future().share();
            return r;
        }
        // Without an xml folder the result has neither content nor path. With one, key "20-A"
        // gives the path of "20-A.xml" in it, but nothing is written to disk here: placing the
        // file is left to the caller.
        if (!ctx.carpetas.Xml.isEmpty()) {
            r.xml = QByteArray("<cfdi folio=\"") + v.folio.toUtf8() + "\"/>";
            r.archivoXml = QDir(ctx.carpetas.Xml).filePath(v.clave + QStringLiteral(".xml"));
        }
        return r;
    }

    static void registrar()
    {
        OlvidarEmisiones();
        for (const char *esquema : {"CBB", "CFD", "CFDI", "NOTA"})
            RegistrarEmision(DocumentoEmision::Factura, QString::fromLatin1(esquema), &EmisionGuion::emitir);
        // Undoes what an earlier test left in the statics; a mode or hook set before this call is
        // lost.
        modo = Modo::Acepta;
        gancho = nullptr;
        llamadas = 0;
    }
};

// An invoice window without a screen: its values as a record.
class FacturaSinVentana : public SolicitudFactura
{
public:
    // The escribir methods write back into this record, so after a save the test can read here the
    // folio, exchange rate and customer it was given.
    DatosFactura d;
    QString clave; // edit: the key handed over

    DatosFactura datos() const override { return d; }
    ValoresSolicitud valores() const override
    {
        ValoresSolicitud v;
        v.serie = d.Serie;
        v.folio = QString::number(d.Folio);
        // Without a key handed over, the key is worked out at each call from the current folio and
        // series, so it follows a folio written meanwhile by escribirFolio.
        v.clave = clave.isEmpty() ? ClaveFactura(d.Folio, d.Serie) : clave;
        v.cliente = QString::number(d.Cliente);
        v.descripcion = d.Descripcion;
        v.metodoDePago = QString::number(d.Metodo);
        v.nombreMetodo = d.MetodoDePago;
        v.cuenta = d.NumCtaPago;
        v.condiciones = d.CondicionesDePago;
        v.lugarExpedicion = d.LugarExpedicion;
        v.formaDePago = d.FormaDePago;
        v.moneda = d.Moneda;
        v.fecha = d.Fecha;
        v.status = d.Status;
        v.numeroSerie = d.Ingreso;
        v.subTotal = QString::number(d.SubTotal);
        v.descuento = QString::number(d.Descuento);
        v.total = QString::number(d.Total);
        return v;
    }
    // Text that is not a number becomes folio 0, as toInt gives on failure.
    void escribirFolio(const QString &folio) override { d.Folio = folio.toInt(); }
    void escribirTipoCambio(const QString &t) override { d.TipoCambio = t.toDouble(); }
    void escribirCliente(const QString &numero, const QString &) override { d.Cliente = numero.toInt(); }
};

// An invoice of customer 7 on series A (number 1, CFDI) with two typed lines.
inline DatosFactura DatosFacturaPrueba(const QDateTime &fecha)
{
    DatosFactura d;
    d.Ingreso = 1;
    d.Serie = QStringLiteral("A");
    d.Esquema = QStringLiteral("CFDI");
    // Stays 0 until escribirFolio or the test itself gives a folio.
    d.Folio = 0;
    d.Cliente = 7;
    d.Agente = 3;
    d.Plazo = 30;
    d.Pedido = QStringLiteral("PED-1");
    d.Fecha = fecha;
    d.Tipo = QStringLiteral("DIRECTA");
    d.OrdenDeCompra = QStringLiteral("OC-9");
    d.SolicitadoPor = QStringLiteral("COMPRAS");
    d.Referencia = QStringLiteral("REF");
    d.EnviarA = QStringLiteral("BODEGA");
    d.Metodo = 2;
    d.MetodoDePago = QStringLiteral("TRANSFERENCIA");
    d.NumCtaPago = QStringLiteral("1234");
    d.CondicionesDePago = QStringLiteral("CREDITO");
    d.LugarExpedicion = QStringLiteral("PUEBLA, PUE");
    d.FormaDePago = QStringLiteral("PAGO EN UNA SOLA EXHIBICION");
    d.Moneda = QStringLiteral("MXN");
    d.TipoCambio = 1;
    d.Status = QStringLiteral("POR COBRAR");
    d.Depto = QStringLiteral("LIBRE");
    d.ImpuestoFactura = 16;
    // Agrees with the lines below: 1 x 100 + 2 x 100 = 300, and 16 % more is 348. These are typed
    // and not summed, so change them together with the quantities, prices or tax of the loop.
    d.SubTotal = 300;
    d.Total = 348;
    for (int i = 1; i <= 2; ++i) {
        PartidaFactura p;
        p.Item = i;
        // Codes P1 and P2 are also those of the lines FacturaGuardadaPrueba stores; price, cost
        // and tax match the defaults of ProductoPrueba.
        p.Codigo = QStringLiteral("P%1").arg(i);
        p.Descripcion = QStringLiteral("PRODUCTO P%1").arg(i);
        p.Unidad = QStringLiteral("PZA");
        p.Cantidad = i;
        p.Precio = 100;
        p.Impuesto = 16;
        p.Costo = 50;
        p.Ti = 22;
        p.Tf = 24;
        p.Ent = QStringLiteral("1,0,0");
        d.Partidas << p;
    }
    return d;
}
