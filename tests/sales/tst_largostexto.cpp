// The sales saves refuse a text longer than its column in the field's
// Spanish words, before the database refuses it in its own, and write
// nothing; on both database kinds.
#include "notaprueba.h"
#include "remisionprueba.h"
#include "sesionprueba.h"

#include "sales/cotizaciones/guardadocotizacion.h"
#include "sales/facturas/guardadofactura.h"
#include "sales/remisiones/guardadoremision.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

class TstLargosTexto : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    QTemporaryDir m_xml;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    Sesion sesion() const
    {
        Sesion s;
        s.Usuario = QStringLiteral("CAJERO");
        s.Equipo = QStringLiteral("CAJA1");
        s.Tienda = 1;
        return s;
    }

    // The save of one document kind with one field too long; the refusal's
    // message, or the error's text when the save failed instead.
    QString guardar(const QString &documento, const QString &campo, const QString &texto)
    {
        try {
            if (documento == QLatin1String("nota")) {
                NotaSinVentana n;
                n.d = DatosNotaPrueba(QDateTime::currentDateTime());
                n.d.Partidas << PartidaNotaPrueba(1, QStringLiteral("12-A"), QStringLiteral("P1"), 1, 100,
                                                  QStringLiteral("1"));
                if (campo == QLatin1String("condiciones"))
                    n.d.CondicionesDePago = texto;
                else if (campo == QLatin1String("motivo"))
                    n.d.MotivoDescuento = texto;
                else if (campo == QLatin1String("linea"))
                    n.d.Partidas[0].Descripcion = texto;
                else
                    n.d.Obs = texto;
                ContextoGuardadoNota ctx;
                ctx.bd = bd();
                ctx.sesion = sesion();
                ctx.carpetas.Xml = m_xml.path();
                const ResultadoGuardadoNota r = GuardarNotaCliente(ctx, n, true);
                return r.rechazo ? r.rechazo->mensaje : QStringLiteral("guardada");
            }
            if (documento == QLatin1String("factura")) {
                FacturaSinVentana f;
                f.d = DatosFacturaPrueba(QDateTime::currentDateTime());
                if (campo == QLatin1String("condiciones"))
                    f.d.CondicionesDePago = texto;
                else if (campo == QLatin1String("linea"))
                    f.d.Partidas[1].Descripcion = texto;
                else
                    f.d.SolicitadoPor = texto;
                ContextoGuardadoFactura ctx;
                ctx.bd = bd();
                ctx.sesion = sesion();
                ctx.carpetas.Xml = m_xml.path();
                const ResultadoGuardadoFactura r = GuardarFactura(ctx, f, true);
                return r.rechazo ? r.rechazo->mensaje : QStringLiteral("guardada");
            }
            if (documento == QLatin1String("remision")) {
                DatosRemision d = DatosRemisionPrueba(QDate::currentDate());
                if (campo == QLatin1String("obs"))
                    d.Obs = texto;
                else
                    d.Referencia = texto;
                ContextoGuardadoRemision ctx;
                ctx.bd = bd();
                ctx.sesion = sesion();
                const ResultadoGuardadoRemision r = GuardarRemision(ctx, d, true);
                return r.rechazo ? r.rechazo->mensaje : QStringLiteral("guardada");
            }
            DatosCotizacion d;
            d.Pedido = documento == QLatin1String("pedido");
            d.Serie = QStringLiteral("A");
            d.Cliente = 7;
            d.Fecha = QDateTime::currentDateTime();
            d.Tipo = QStringLiteral("DIRECTA");
            if (campo == QLatin1String("obs"))
                d.Obs = texto;
            else
                d.Referencia = texto;
            const ResultadoGuardadoCotizacion r = GuardarCotizacion(bd(), sesion(), d);
            return r.rechazo ? r.rechazo->mensaje : QStringLiteral("guardada");
        } catch (const ErrorVeltrano &e) {
            return e.descripcion() + QStringLiteral(" | ") + e.textoMotor();
        }
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        EmisionGuion::registrar();
        RegistrarEmisionNotaGuion();
        SerieFacturaPrueba(bd(), 1, QStringLiteral("A"), QStringLiteral("CFDI"));
        SerieNotaPrueba(bd(), 1, QStringLiteral("NC"), QStringLiteral("CFDI"));
        ClientePrueba(bd(), 7);
        for (const char *p : {"P1", "P2"})
            ProductoPrueba(bd(), QString::fromLatin1(p));
        FacturaGuardadaPrueba(bd(), 12);
    }
    void cleanup()
    {
        OlvidarEmisiones();
        m_sesion.reset();
    }

    void textoMasLargoQueSuColumna_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("largo");
        QTest::addColumn<QString>("mensaje"); // empty: the text fits and the document is saved
        QTest::addColumn<QString>("tabla");
        const struct
        {
            const char *fila, *documento, *campo;
            int largo;
            const char *mensaje, *tabla;
        } casos[] = {
            {"nota-condiciones", "nota", "condiciones", 51, "El campo Condiciones de Pago admite hasta 50 caracteres",
             "notas cliente"},
            {"nota-condiciones-justas", "nota", "condiciones", 50, "", "notas cliente"},
            {"nota-motivo-de-descuento", "nota", "motivo", 51,
             "El campo Motivo de Descuento admite hasta 50 caracteres", "notas cliente"},
            {"nota-observaciones", "nota", "obs", 256, "El campo Observaciones admite hasta 255 caracteres",
             "notas cliente"},
            // A line's description pasted into the grid, with its row.
            {"nota-descripcion-de-linea", "nota", "linea", 256,
             "El campo Descripción admite hasta 255 caracteres en la fila 1", "notas cliente detalles"},
            {"factura-descripcion-de-linea", "factura", "linea", 256,
             "El campo Descripción admite hasta 255 caracteres en la fila 2", "facturas detalles"},
            {"factura-condiciones", "factura", "condiciones", 51,
             "El campo Condiciones de Pago admite hasta 50 caracteres", "facturas"},
            {"factura-solicitado-por", "factura", "solicitado", 51,
             "El campo Solicitado por admite hasta 50 caracteres", "facturas"},
            {"remision-observaciones", "remision", "obs", 256, "El campo Observaciones admite hasta 255 caracteres",
             "remisiones"},
            {"remision-referencia", "remision", "referencia", 51, "El campo Referencia admite hasta 50 caracteres",
             "remisiones"},
            {"cotizacion-referencia", "cotizacion", "referencia", 51, "El campo Referencia admite hasta 50 caracteres",
             "cotizaciones"},
            {"pedido-observaciones", "pedido", "obs", 256, "El campo Observaciones admite hasta 255 caracteres",
             "pedidos"},
        };
        for (const auto &c : casos)
            QTest::newRow(c.fila) << QString::fromLatin1(c.documento) << QString::fromLatin1(c.campo) << c.largo
                                  << QString::fromUtf8(c.mensaje) << QString::fromLatin1(c.tabla);
    }
    void textoMasLargoQueSuColumna()
    {
        QFETCH(QString, documento);
        QFETCH(QString, campo);
        QFETCH(int, largo);
        QFETCH(QString, mensaje);
        QFETCH(QString, tabla);
        // Accented letters count as one character each, as both kinds count.
        const QString texto = QString(largo, QChar(0x00D1));
        const int antes = bd().escalar(bd().traducir(QStringLiteral("select count(*) from [%1]").arg(tabla))).toInt();
        QCOMPARE(guardar(documento, campo, texto), mensaje.isEmpty() ? QStringLiteral("guardada") : mensaje);
        const int despues = bd().escalar(bd().traducir(QStringLiteral("select count(*) from [%1]").arg(tabla))).toInt();
        QCOMPARE(despues, antes + (mensaje.isEmpty() ? 1 : 0));
    }
};

VELTRANO_PRUEBA(TstLargosTexto)
#include "tst_largostexto.moc"
