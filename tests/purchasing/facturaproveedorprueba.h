#pragma once

// Suppliers' electronic invoices for the import tests, made by the program's
// own CFDI 3.2 / CFD 2.2 writer and sealed with the tax authority's test
// certificate, as the supplier's own copy of this program would issue them:
// on a database of the test's (the supplier's), series "A", the concepts the
// test gives.
#include "../fiscal/escenariofiscal.h"

#include "fiscal/emision/rutinasemision.h"

#include <QFile>
#include <QtTest>

// A concept of the supplier's invoice: code, description, unit, quantity,
// unit price and VAT rate.
struct ConceptoProveedor
{
    QString codigo, descripcion, unidad;
    double cantidad = 0, precio = 0, tasa = 16;
};

// The issuer, when the test names one (a demo supplier).
struct EmisorProveedor
{
    QString Rfc, Nombre;
};

// The sealed document's bytes, or empty after a failed check (a warning says
// why). The issue works on an installation of its own; the test's own,
// `instalacion`, is in use again afterwards.
inline QByteArray FacturaDelEscritor(const QTemporaryDir &instalacion, const BaseDatos &bdProveedor, bool cfdi,
                                     const QList<ConceptoProveedor> &conceptos,
                                     const QString &folio = QStringLiteral("1234"),
                                     const EmisorProveedor &emisor = EmisorProveedor())
{
    struct Volver
    {
        const QTemporaryDir &dir;
        ~Volver() { UsarInstalacionDePrueba(dir); }
    } volver{instalacion};
    EscenarioFiscal esc(bdProveedor);
    const int numero = cfdi ? 1 : 2;
    esc.serie(false, numero, QStringLiteral("A"), cfdi ? QStringLiteral("CFDI") : QStringLiteral("CFD"),
              CertificadoSat(), LlaveSat(), ContrasenaSat(), 1, 9999);
    if (!bdProveedor.escalar(QStringLiteral("select count(*) from clientes where numero = 1")).toInt())
        esc.cliente(1);
    if (!emisor.Rfc.isEmpty()) {
        esc.e.Rfc = emisor.Rfc;
        esc.e.Nombre = emisor.Nombre;
    }
    SolicitudFalsa s = EscenarioFiscal::factura(QDateTime(QDate(2019, 6, 1), QTime(12, 0, 0)));
    s.v.folio = folio;
    s.v.clave = folio + QStringLiteral("-A");
    s.v.numeroSerie = numero;
    s.v.lineas.clear();
    double subtotal = 0, total = 0;
    for (const ConceptoProveedor &c : conceptos) {
        s.v.lineas << LineaFactura(c.codigo, c.descripcion, c.unidad, c.cantidad, c.precio, c.tasa);
        subtotal += c.cantidad * c.precio;
        total += c.cantidad * c.precio * (1 + c.tasa / 100);
    }
    s.v.subTotal = QString::number(subtotal);
    s.v.total = QString::number(total);
    const ResultadoEmision r = cfdi ? EmitirIngresoCFDi(esc.contexto(), s, QString())
                                    : EmitirIngresoCFD(esc.contexto(), s, QString());
    if (!r.mensaje.isEmpty())
        qWarning("el escritor fiscal rechazó la factura de prueba: %s", qPrintable(r.mensaje));
    return r.mensaje.isEmpty() ? r.xml : QByteArray();
}

// Writes `bytes` into `ruta` whole.
inline void EscribirFacturaProveedor(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The line of `bytes` on which the n-th (from 1) occurrence of `texto` starts.
inline int LineaDe(const QByteArray &bytes, const QByteArray &texto, int n = 1)
{
    qsizetype p = -1;
    for (int i = 0; i < n; ++i)
        p = bytes.indexOf(texto, p + 1);
    return p < 0 ? 0 : int(bytes.left(p).count('\n')) + 1;
}
