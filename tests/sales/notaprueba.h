#pragma once

// The credit-note tests' fixture: a note without a window, a note record of
// customer 7 crediting stored invoices, and the scripted issue registered for
// credit notes.
#include "emisionguion.h"
#include "facturaprueba.h"

#include "sales/notas/guardadonota.h"

// A note window without a screen: its values as a record.
class NotaSinVentana : public SolicitudNota
{
public:
    DatosNota d;
    QString clave; // edit: the key handed over

    DatosNota datos() const override { return d; }
    ValoresSolicitud valores() const override
    {
        return ValoresSolicitudNota(d, clave.isEmpty() ? ClaveNota(d.Folio, d.Serie) : clave);
    }
    void escribirFolio(const QString &folio) override { d.Folio = folio.toInt(); }
    void escribirTipoCambio(const QString &t) override { d.TipoCambio = t.toDouble(); }
    void escribirCliente(const QString &numero, const QString &) override { d.Cliente = numero.toInt(); }
};

inline PartidaNota PartidaNotaPrueba(int item, const QString &factura, const QString &codigo, double cantidad,
                                     double precio, const QString &partida)
{
    PartidaNota p;
    p.Item = item;
    p.Factura = factura;
    p.Depto = QStringLiteral("LIBRE");
    p.Codigo = codigo;
    p.Descripcion = codigo == QLatin1String("DPPP") ? QStringLiteral("DESCUENTO POR PRONTO PAGO")
                                                    : QStringLiteral("LINEA ") + codigo;
    p.Unidad = codigo == QLatin1String("DPPP") ? QStringLiteral("NA") : QStringLiteral("PZA");
    p.Cantidad = cantidad;
    p.Precio = precio;
    p.Impuesto = 16;
    p.Partida = partida;
    return p;
}

// A note of customer 7 on series "NC" (number 1, CFDI), folio 1, without lines.
inline DatosNota DatosNotaPrueba(const QDateTime &fecha)
{
    DatosNota d;
    d.Egreso = 1;
    d.Serie = QStringLiteral("NC");
    d.Esquema = QStringLiteral("CFDI");
    d.Folio = 1;
    d.Cliente = 7;
    d.Referencia = QStringLiteral("REF");
    d.Fecha = fecha;
    d.Metodo = 2;
    d.MetodoDePago = QStringLiteral("TRANSFERENCIA");
    d.NumCtaPago = QStringLiteral("1234");
    d.CondicionesDePago = QStringLiteral("CONTADO");
    d.LugarExpedicion = QStringLiteral("PUEBLA, PUE");
    d.FormaDePago = QStringLiteral("PAGO EN UNA SOLA EXHIBICION");
    d.Moneda = QStringLiteral("MXN");
    d.TipoCambio = 1;
    d.Status = QStringLiteral("ALTA");
    return d;
}

inline void SerieNotaPrueba(const BaseDatos &bd, int numero, const QString &serie, const QString &esquema,
                            const QString &status = QStringLiteral("ALTA"), int inicial = 1, int final = 1000)
{
    InsertarFilaValida(bd, QStringLiteral("folios notas"),
                       {{"numero", numero},
                        {"serie", serie},
                        {"esquema", esquema},
                        {"status", status},
                        {"folioinicial", inicial},
                        {"foliofinal", final}});
}

// The scripted issue for credit notes.
inline void RegistrarEmisionNotaGuion()
{
    EmisionGuion::registrar();
    for (const char *esquema : {"CBB", "CFD", "CFDI", "NOTA"})
        RegistrarEmision(DocumentoEmision::NotaCredito, QString::fromLatin1(esquema), &EmisionGuion::emitir);
}
