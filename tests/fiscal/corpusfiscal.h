#pragma once

// Generated fiscal documents for the exactness corpus and its benchmark: one
// request per document, from a seed, mixing CFDI and CFD, invoices and credit
// notes, awkward texts (accents, Ñ, & < > " ', CR LF, lone CR and LF, tabs,
// emoji, 700-character texts), discounts of 5 to 100 %, zero prices,
// quantities of eight decimals and prices of four, amounts up to 1e10, pesos,
// dollars and euros at odd rates, retentions and the cedular one. The lines
// are computed as the document windows compute them (Round at four decimals).

#include "escenariofiscal.h"

#include "platform/redondeo.h"

#include <QRandomGenerator>

struct DocumentoCorpus
{
    QString esquema; // "CFDI" or "CFD"
    SolicitudFalsa solicitud;
    QString texto; // the summary concept's description, or empty
};

class CorpusFiscal
{
public:
    explicit CorpusFiscal(quint32 semilla)
        : m_azar(semilla)
    {}

    // The series the corpus issues on: number 1 CFDI and 2 CFD, invoices and
    // credit notes, with folios enough; and its customers.
    static void preparar(EscenarioFiscal &esc, const QByteArray &cer, const QByteArray &key, const QString &contrasena)
    {
        for (int nota = 0; nota < 2; ++nota) {
            esc.serie(nota, 1, QStringLiteral("A"), QStringLiteral("CFDI"), cer, key, contrasena, 1, 10000000);
            esc.serie(nota, 2, QStringLiteral("B"), QStringLiteral("CFD"), cer, key, contrasena, 1, 10000000);
        }
        esc.cliente(1);
        esc.cliente(2, {{"rfc", "ÑAÑ&800229XY7"},
                        {"nombre", "O'REILLY & \"HIJOS\" <S.A.> ÑANDÚ 😀\r\nSEGUNDA LÍNEA\tTAB"},
                        {"calle", "AV. ÁLAMO & <NOGAL>"},
                        {"colonia", "JARDÍN \"LA PAZ\""},
                        {"localidad", "SAN PEDRO\rTLAQUEPAQUE"},
                        {"referencia", "ENTRE 'A' Y \"B\"\n"}});
        esc.cliente(3, {{"rfc", "XEXX010101000"}, {"nombre", QString(150, QChar(0x00D1))}});
    }

    DocumentoCorpus siguiente(int folio, const QDateTime &fecha)
    {
        DocumentoCorpus d;
        const int tipo = folio % 4;
        const bool nota = tipo >= 2;
        d.esquema = tipo % 2 == 0 ? QStringLiteral("CFDI") : QStringLiteral("CFD");
        SolicitudFalsa &s = d.solicitud;
        s = nota ? EscenarioFiscal::nota(fecha) : EscenarioFiscal::factura(fecha);
        ValoresSolicitud &v = s.v;
        v.numeroSerie = d.esquema == QLatin1String("CFDI") ? 1 : 2;
        v.serie = d.esquema == QLatin1String("CFDI") ? QStringLiteral("A") : QStringLiteral("B");
        v.folio = QString::number(folio);
        v.clave = v.folio + QLatin1Char('-') + v.serie;
        v.cliente = QString::number(1 + entero(3));
        switch (entero(3)) {
        case 0:
            v.moneda = QStringLiteral("MXN");
            v.tipoCambio = QStringLiteral("1.0000");
            break;
        case 1:
            v.moneda = QStringLiteral("USD");
            v.tipoCambio = QString::number(Round(15 + entero(60000) / 10000.0, 4), 'f', 4);
            break;
        default:
            v.moneda = QStringLiteral("EUR");
            v.tipoCambio = QString::number(Round(19 + entero(60000) / 10000.0, 4), 'f', 4);
        }
        if (entero(4) == 0)
            v.condiciones = texto();
        if (entero(3) == 0)
            v.cuenta = QString::number(1000 + entero(9000));
        v.motivoDescuento = entero(2) ? texto() : QString();
        // Amounts up to 1e10: the document's largest line is kept below it.
        const double tope = entero(10) == 0 ? 1e10 : 1e6;
        const int lineas = 1 + entero(6);
        v.lineas.clear();
        double importes = 0, ivas = 0;
        for (int l = 0; l < lineas; ++l) {
            const double cantidad = Round(0.00000001 + entero(100000000) / 1e6 * (entero(3) == 0 ? 0.001 : 1), 8);
            double precio = entero(8) == 0 ? 0 : Round(azar() * tope / std::max(cantidad, 1.0), 4);
            if (cantidad * precio > tope)
                precio = Round(tope / cantidad / 2, 4);
            const double porcentaje = entero(3) == 0 ? 5 + entero(96) : 0;
            const double tasa = QList<double>{0, 11, 16, 16}.at(entero(4));
            const double importe = Round(cantidad * precio, 4);
            const double descuento = Round(importe * porcentaje / 100, 4);
            const double subtotal = Round(importe - descuento, 4);
            const double iva = Round(subtotal * tasa / 100, 4);
            const double total = Round(subtotal + iva, 4);
            importes += subtotal;
            ivas += iva;
            const QString codigo = textoCorto(20);
            const QString descripcion = entero(10) == 0 ? largo() : texto();
            const QString unidad = textoCorto(5);
            auto n = [](double x) { return QString::number(x, 'f', 8); };
            if (nota)
                v.lineas.append({QStringLiteral("1"), QStringLiteral("5-A"), QStringLiteral("1"), codigo, descripcion,
                                 unidad, n(cantidad), n(precio), n(importe), n(porcentaje), n(descuento), n(subtotal),
                                 n(tasa), n(iva), n(total), QStringLiteral("1")});
            else
                v.lineas.append({QStringLiteral("1"), codigo, descripcion, unidad, n(cantidad), n(precio), n(importe),
                                 n(porcentaje), n(descuento), n(subtotal), n(tasa), n(iva), n(total)});
        }
        if (!nota && entero(2) == 0) {
            v.retencionIsr = QString::number(Round(importes * 0.10, 2), 'f', 2);
            v.retencionIva = QString::number(Round(ivas * 2 / 3, 2), 'f', 2);
            if (entero(2) == 0)
                v.retencionCed = QString::number(Round(importes * 0.02, 2), 'f', 2);
        }
        if (entero(6) == 0)
            d.texto = entero(2) ? largo() : texto();
        return d;
    }

private:
    int entero(int tope) { return int(m_azar.bounded(tope)); }
    double azar() { return m_azar.generateDouble(); }

    // An awkward text that keeps a character once its blanks are collapsed.
    QString texto()
    {
        static const QStringList piezas{
            QStringLiteral("ÁÉÍÓÚ ÜÑ ñ"), QStringLiteral("&"),    QStringLiteral("<"),    QStringLiteral(">"),
            QStringLiteral("\""),         QStringLiteral("'"),    QStringLiteral("\r\n"), QStringLiteral("\r"),
            QStringLiteral("\n"),         QStringLiteral("\t"),   QStringLiteral("😀"),    QStringLiteral("TORNILLO"),
            QStringLiteral("1/4\""),      QStringLiteral("°C"),   QStringLiteral("`x`"),  QStringLiteral("  "),
            QStringLiteral("Ω€"),         QStringLiteral("<!--"), QStringLiteral("]]>"),  QStringLiteral("&amp;")};
        QString t = QStringLiteral("X");
        for (int i = entero(8); i >= 0; --i)
            t += piezas.at(entero(piezas.size()));
        return entero(2) ? t : piezas.at(entero(piezas.size())) + t;
    }
    QString textoCorto(int maximo) { return QStringLiteral("Z") + texto().left(maximo - 1); }
    QString largo()
    {
        QString t;
        while (t.size() < 700)
            t += texto();
        return t.left(700);
    }

    QRandomGenerator m_azar;
};
