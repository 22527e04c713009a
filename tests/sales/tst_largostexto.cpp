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

// Saves credit notes, invoices, remissions, quotations and orders by calling their save functions
// with no window in front, with one field of a valid document replaced by a test value. The two
// tests are driven by tables that name the document, the field, the value, the expected message
// and the table to count. Each row counts that table, calls guardar and counts again: a refusal
// must leave the count as it was, an accepted save must add one. guardar returns one string for
// the outcomes saved, refused and error thrown, so one comparison tells them apart. init builds
// the session and the records the documents refer to before each row, so bd() must not be used
// outside that span.
class TstLargosTexto : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Belongs to the test object and not to m_sesion, so the rows of one run share the folder; Qt
    // deletes it with its contents when the object is destroyed.
    QTemporaryDir m_xml;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // Built anew on each call and returned by value, so a test cannot leave a changed session
    // behind. Tienda is 1, the same number init hands to the series helpers.
    Sesion sesion() const
    {
        Sesion s;
        s.Usuario = QStringLiteral("CAJERO");
        s.Equipo = QStringLiteral("CAJA1");
        s.Tienda = 1;
        return s;
    }

    // A line's figure given as text ("1e16", "inf"), read as a double the
    // way a window past its checks would hand it over.
    template<typename Partida>
    static bool cifraDeLinea(Partida &p, const QString &campo, const QString &texto)
    {
        // Text that is no number, such as a run of Ñ, turns into 0 here without an error. That
        // does no harm, because the unidad and codigo branches store the text itself and not v.
        const double v = texto.toDouble();
        if (campo == QLatin1String("cantidad"))
            p.Cantidad = v;
        else if (campo == QLatin1String("precio"))
            p.Precio = v;
        else if (campo == QLatin1String("dcto"))
            p.Dcto = v;
        else if (campo == QLatin1String("unidad"))
            p.Unidad = texto;
        else if (campo == QLatin1String("codigo"))
            p.Codigo = texto;
        else
            return false;
        // True ends the caller's choice of field. False sends the value on to a header text:
        // "solicitado" matches no branch above, so guardar puts it in the invoice's SolicitadoPor,
        // and "referencia" reaches Referencia in the same way.
        return true;
    }

    // The save of one document kind with one field too long; the refusal's
    // message, or the error's text when the save failed instead.
    QString guardar(const QString &documento, const QString &campo, const QString &texto)
    {
        // The whole save runs inside the try, so an ErrorVeltrano becomes a string to compare and
        // the row fails with its text instead of ending in an exception.
        try {
            if (documento == QLatin1String("nota")) {
                NotaSinVentana n;
                n.d = DatosNotaPrueba(QDateTime::currentDateTime());
                // This is the line that Partidas[0] reaches below and that the expected messages
                // call number 1: they count from one, the list from zero. Its "12-A" goes with the
                // invoice of folio 12 that init stores.
                n.d.Partidas << PartidaNotaPrueba(1, QStringLiteral("12-A"), QStringLiteral("P1"), 1, 100,
                                                  QStringLiteral("1"));
                // The note has its own chain and does not go through cifraDeLinea, so "dcto" and
                // "codigo" are not known here. A name that matches nothing lands in Obs, which is
                // how "obs" gets there; a misspelt field in a table would therefore test the
                // observations.
                if (campo == QLatin1String("condiciones"))
                    n.d.CondicionesDePago = texto;
                else if (campo == QLatin1String("motivo"))
                    n.d.MotivoDescuento = texto;
                else if (campo == QLatin1String("linea"))
                    n.d.Partidas[0].Descripcion = texto;
                else if (campo == QLatin1String("cantidad"))
                    n.d.Partidas[0].Cantidad = texto.toDouble();
                else if (campo == QLatin1String("precio"))
                    n.d.Partidas[0].Precio = texto.toDouble();
                else if (campo == QLatin1String("unidad"))
                    n.d.Partidas[0].Unidad = texto;
                else
                    n.d.Obs = texto;
                ContextoGuardadoNota ctx;
                ctx.bd = bd();
                ctx.sesion = sesion();
                // Points the save's XML folder at the temporary one, so that any file it writes
                // there goes away with the test object.
                ctx.carpetas.Xml = m_xml.path();
                const ResultadoGuardadoNota r = GuardarNotaCliente(ctx, n, true);
                // An unset rechazo reads as saved, the same convention as in the other kinds
                // below. Of a refusal only its message is compared.
                return r.rechazo ? r.rechazo->mensaje : QStringLiteral("guardada");
            }
            if (documento == QLatin1String("factura")) {
                FacturaSinVentana f;
                f.d = DatosFacturaPrueba(QDateTime::currentDateTime());
                // The line tested is the second one, so the expected messages say 2: a save that
                // looked at the first line alone, or counted from zero, would fail the row.
                // DatosFacturaPrueba has to give at least two lines for this index to be valid.
                if (campo == QLatin1String("condiciones"))
                    f.d.CondicionesDePago = texto;
                else if (campo == QLatin1String("linea"))
                    f.d.Partidas[1].Descripcion = texto;
                else if (!cifraDeLinea(f.d.Partidas[1], campo, texto))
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
                // "referencia" has no branch of its own: it is not a header field tested here, nor
                // one cifraDeLinea knows, so it falls to the last else.
                if (campo == QLatin1String("obs"))
                    d.Obs = texto;
                else if (campo == QLatin1String("pedido"))
                    d.Partidas[0].Pedido = texto;
                else if (!cifraDeLinea(d.Partidas[0], campo, texto))
                    d.Referencia = texto;
                ContextoGuardadoRemision ctx;
                ctx.bd = bd();
                ctx.sesion = sesion();
                // Saving without stock is switched on so that stock has no part in the result:
                // quantities such as 1.12345678 are expected to be stored.
                ctx.empresa.Guardar_Sin_Existencias = true;
                const ResultadoGuardadoRemision r = GuardarRemision(ctx, d, true);
                return r.rechazo ? r.rechazo->mensaje : QStringLiteral("guardada");
            }
            // Any document name other than the three above arrives here. Quotations and orders
            // share one data type and one save, and the Pedido flag alone tells them apart, so
            // "cotizacion" is never compared.
            DatosCotizacion d;
            d.Pedido = documento == QLatin1String("pedido");
            d.Serie = QStringLiteral("A");
            // Client 7 and product P1 below are the ones init inserts; changing one side alone
            // would leave the document pointing at a record that does not exist.
            d.Cliente = 7;
            d.Fecha = QDateTime::currentDateTime();
            d.Tipo = QStringLiteral("DIRECTA");
            PartidaCotizacion p;
            p.Item = 1;
            p.Codigo = QStringLiteral("P1");
            p.Descripcion = QStringLiteral("PRODUCTO P1");
            p.Unidad = QStringLiteral("PZA");
            p.Cantidad = 1;
            p.Precio = 10;
            p.Impuesto = 16;
            if (campo == QLatin1String("obs"))
                d.Obs = texto;
            else if (!cifraDeLinea(p, campo, texto))
                d.Referencia = texto;
            // The line is appended after its field was replaced because the list keeps a copy: a
            // change to p from here on would not reach the document.
            d.Partidas << p;
            const ResultadoGuardadoCotizacion r = GuardarCotizacion(bd(), sesion(), d);
            return r.rechazo ? r.rechazo->mensaje : QStringLiteral("guardada");
        } catch (const ErrorVeltrano &e) {
            // The engine's own text follows the bar. When a save lets through a value that the
            // database then rejects, the failed comparison prints what the engine said.
            return e.descripcion() + QStringLiteral(" | ") + e.textoMotor();
        }
    }

private Q_SLOTS:
    // QtTest calls this before each data row, not once per function, so a document saved by one
    // row does not count in the next.
    void init()
    {
        // Must come first: bd() reads through m_sesion, and the helpers below insert through bd().
        m_sesion = std::make_unique<SesionPrueba>();
        EmisionGuion::registrar();
        RegistrarEmisionNotaGuion();
        SerieFacturaPrueba(bd(), 1, QStringLiteral("A"), QStringLiteral("CFDI"));
        SerieNotaPrueba(bd(), 1, QStringLiteral("NC"), QStringLiteral("CFDI"));
        ClientePrueba(bd(), 7);
        for (const char *p : {"P1", "P2"})
            ProductoPrueba(bd(), QString::fromLatin1(p));
        // Stored after the series, the client and the products it may refer to. It also means the
        // invoice table need not be empty when a test starts, so the tests compare counts before
        // and after and not fixed numbers.
        FacturaGuardadaPrueba(bd(), 12);
    }
    void cleanup()
    {
        // Drops what init registered for the issuing of documents while the session still exists;
        // after the reset bd() has nothing to read from.
        OlvidarEmisiones();
        m_sesion.reset();
    }

    // The refused rows go one character past the limit their message names: 51 for 50, 256 for
    // 255, 6 for 5, 21 for 20, 22 for 21. The "justas" and "justa" rows use the limit itself, 50
    // and 5, and must be saved.
    void textoMasLargoQueSuColumna_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("largo");
        QTest::addColumn<QString>("mensaje"); // empty: the text fits and the document is saved
        // The table whose rows are counted: the header's for a header field, the "detalles" one
        // for a field of a line.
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
            // The texts of every line, as the invoice's save checks them.
            {"remision-unidad", "remision", "unidad", 6, "El campo Unidad admite hasta 5 caracteres en la fila 1",
             "remisiones detalles"},
            {"remision-unidad-justa", "remision", "unidad", 5, "", "remisiones detalles"},
            {"remision-codigo", "remision", "codigo", 21, "El campo Código admite hasta 20 caracteres en la fila 1",
             "remisiones detalles"},
            {"remision-pedido-de-linea", "remision", "pedido", 22,
             "El campo Pedido admite hasta 21 caracteres en la fila 1", "remisiones detalles"},
            {"factura-unidad", "factura", "unidad", 6, "El campo Unidad admite hasta 5 caracteres en la fila 2",
             "facturas detalles"},
            {"nota-unidad", "nota", "unidad", 6, "El campo Unidad admite hasta 5 caracteres en la fila 1",
             "notas cliente detalles"},
            {"cotizacion-unidad", "cotizacion", "unidad", 6, "El campo Unidad admite hasta 5 caracteres en la fila 1",
             "cotizaciones detalles"},
            {"pedido-unidad", "pedido", "unidad", 6, "El campo Unidad admite hasta 5 caracteres en la fila 1",
             "pedidos detalles"},
        };
        // The messages carry accents, as in "Descripción", and are read as UTF-8; the other texts
        // are plain ASCII, for which Latin-1 gives the same result.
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
        // Bracketed because names such as "notas cliente detalles" contain spaces. The query is
        // written once and passed through traducir before it runs on either database kind.
        const int antes = bd().escalar(bd().traducir(QStringLiteral("select count(*) from [%1]").arg(tabla))).toInt();
        QCOMPARE(guardar(documento, campo, texto), mensaje.isEmpty() ? QStringLiteral("guardada") : mensaje);
        const int despues = bd().escalar(bd().traducir(QStringLiteral("select count(*) from [%1]").arg(tabla))).toInt();
        // With 50 characters in Condiciones de Pago the message is empty and the count must rise
        // by one; with 51 there is a message and the count must stay.
        QCOMPARE(despues, antes + (mensaje.isEmpty() ? 1 : 0));
    }

    // A line's figure that slipped past a window's checks is refused by the
    // save naming the field and the line, and nothing is written; a figure
    // its field holds is stored as it is.
    void cifraFueraDeSuCampo_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("campo");
        // Kept as text and not as a double so that "inf" and "-inf" can be listed like any other
        // figure; cifraDeLinea and the note's branches convert it.
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje"); // empty: saved with the figure as it is
        QTest::addColumn<QString>("tabla");
        // The common end of the quantity and price refusals, added in the loop below to the
        // messages that stop at a space.
        const QString maximo = QStringLiteral("pasa del máximo que admite: 999,999.9999.");
        const struct
        {
            const char *fila, *documento, *campo, *valor, *mensaje, *tabla;
        } casos[] = {
            {"remision-cantidad-1e15", "remision", "cantidad", "1e15", "La cantidad de la línea 1 ",
             "remisiones detalles"},
            {"remision-cantidad-1e16", "remision", "cantidad", "1e16", "La cantidad de la línea 1 ",
             "remisiones detalles"},
            {"remision-cantidad-mayor-double", "remision", "cantidad", "1.7976931348623157e308",
             "La cantidad de la línea 1 ", "remisiones detalles"},
            {"remision-cantidad-infinita", "remision", "cantidad", "inf", "La cantidad de la línea 1 ",
             "remisiones detalles"},
            {"remision-precio-menos-infinito", "remision", "precio", "-inf", "El precio de la línea 1 ",
             "remisiones detalles"},
            {"remision-cantidad-negativa", "remision", "cantidad", "-5", "", "remisiones detalles"},
            {"remision-cantidad-ocho-decimales", "remision", "cantidad", "1.12345678", "", "remisiones detalles"},
            {"factura-cantidad-1e16", "factura", "cantidad", "1e16", "La cantidad de la línea 2 ", "facturas detalles"},
            {"factura-descuento-sobre-cien", "factura", "dcto", "100.5",
             "El descuento de la línea 2 pasa del máximo que admite: 100.", "facturas detalles"},
            {"nota-precio-1e16", "nota", "precio", "1e16", "El precio de la línea 1 ", "notas cliente detalles"},
            {"cotizacion-cantidad-menos-1e15", "cotizacion", "cantidad", "-1e15", "La cantidad de la línea 1 ",
             "cotizaciones detalles"},
            {"pedido-precio-1e16", "pedido", "precio", "-1e16", "El precio de la línea 1 ", "pedidos detalles"},
            {"pedido-precio-cuatro-decimales", "pedido", "precio", "12345.6789", "", "pedidos detalles"},
        };
        for (const auto &c : casos) {
            QString mensaje = QString::fromUtf8(c.mensaje);
            // "El precio de la línea 1 " becomes "El precio de la línea 1 pasa del máximo que
            // admite: 999,999.9999." The discount's message ends in a full stop and stays whole,
            // and an empty message stays empty, so it still means saved.
            if (mensaje.endsWith(QLatin1Char(' ')))
                mensaje += maximo;
            QTest::newRow(c.fila) << QString::fromLatin1(c.documento) << QString::fromLatin1(c.campo)
                                  << QString::fromLatin1(c.valor) << mensaje << QString::fromLatin1(c.tabla);
        }
    }
    void cifraFueraDeSuCampo()
    {
        QFETCH(QString, documento);
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        QFETCH(QString, tabla);
        // Reads the table again on each call, so the same lambda gives the count before and after
        // the save.
        const auto cuenta = [&] {
            return bd().escalar(bd().traducir(QStringLiteral("select count(*) from [%1]").arg(tabla))).toInt();
        };
        const int antes = cuenta();
        QCOMPARE(guardar(documento, campo, valor), mensaje.isEmpty() ? QStringLiteral("guardada") : mensaje);
        // The rows that are accepted belong to remissions and orders, whose test documents have
        // one line, so the detail table grows by exactly one.
        QCOMPARE(cuenta(), antes + (mensaje.isEmpty() ? 1 : 0));
        if (mensaje.isEmpty()) {
            const QString columna = campo == QLatin1String("cantidad") ? QStringLiteral("cantidad") : campo;
            // max returns the figure just saved as long as no other line in the table holds a
            // bigger one. For the accepted rows, quantity and price, the field's name is also the
            // column's.
            const QVariant guardado = bd().escalar(
                bd().traducir(QStringLiteral("select max(%1) from [%2]").arg(columna, tabla)));
            // Only positive figures are read back; for -5 the row count is the check. QCOMPARE
            // allows doubles a tiny relative difference, far below the eighth decimal, so
            // 1.12345678 stored as 1.1235 would fail.
            if (valor.toDouble() > 0)
                QCOMPARE(guardado.toDouble(), valor.toDouble());
        }
    }
};

// The .moc file is included after this because the Q_OBJECT class is declared in a .cpp, and the
// code moc generates needs to see the class.
VELTRANO_PRUEBA(TstLargosTexto)
#include "tst_largostexto.moc"
