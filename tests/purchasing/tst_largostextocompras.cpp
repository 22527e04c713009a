// The purchasing saves refuse a text longer than its column in the field's
// Spanish words, before the database refuses it in its own, and write
// nothing; on both database kinds.
#include "contrareciboprueba.h"
#include "notaproveedorprueba.h"
#include "ordenprueba.h"
#include "sesionprueba.h"

#include "purchasing/compras/guardadocompra.h"
#include "purchasing/contrarecibos/contrarecibos.h"
#include "purchasing/notasproveedor/guardadonotaproveedor.h"
#include "purchasing/ordenes/guardadoorden.h"

#include "registropruebas.h"

#include <QtTest>

#include <memory>

// Each data row names a document kind, a field and a bad or just acceptable value. The test
// function stores the table and columns to watch in m_tabla and m_columnas, then calls guardar,
// which builds a valid document, saves it first when the row is an edit, spoils one field, takes
// the snapshot m_antes and tries the save under test. What comes back is one string, either the
// refusal, a fixed word for success or the database error, so a single comparison tells the three
// apart. The table is then read again and compared with the snapshot. Every row starts from a new
// session and its own seed data.
class TstLargosTextoCompras : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Valid only between init and cleanup, as m_sesion is empty outside them.
    const BaseDatos &bd() const { return m_sesion->bd(); }
    // Taken from the database server rather than the local clock; documents and edit saves share
    // this date.
    QDate hoy() const { return FechaServidor(bd(), false).date(); }
    // The rows a refused save must leave as they were, read right before it
    // (after the stored document an edit starts from).
    QString m_tabla, m_columnas;
    // Filled by guardar, not by the test functions, because only guardar knows the moment between
    // the preparatory save and the one under test.
    QStringList m_antes;

    Sesion sesion() const
    {
        Sesion s;
        s.Usuario = QStringLiteral("COMPRAS");
        s.Equipo = QStringLiteral("CAJA1");
        s.Tienda = 1;
        s.Administrador = true;
        return s;
    }

    // The save of one document kind with one field too long (`cambio`: the
    // edit save of a stored document); the refusal's message, or the error's
    // text when the save failed instead.
    QString guardar(const QString &documento, const QString &campo, const QString &texto, bool cambio)
    {
        // A database error becomes part of the returned text, so a value that gets past the save's
        // own checks shows up as a mismatch with the engine's words in it, rather than as an
        // exception that ends the run.
        try {
            if (documento == QLatin1String("compra")) {
                // Two lines, so that a fault in the second one can prove the message gives the
                // right row: descripcion goes into Partidas[1] and is expected as "fila 2", while
                // the other line fields go into Partidas[0] and are reported as row 1.
                DatosCompra d = DatosCompraPrueba(
                    hoy(), 1,
                    {PartidaPrueba(1, QStringLiteral("P1"), 2, 10), PartidaPrueba(2, QStringLiteral("P2"), 1, 10)});
                ContextoGuardadoCompra ctx;
                ctx.bd = bd();
                ctx.sesion = sesion();
                if (cambio) {
                    // The document is still valid here; the field is changed only after this save,
                    // so the edit starts from a stored purchase.
                    const ResultadoGuardadoCompra r = GuardarCompra(ctx, d);
                    if (!r.guardado)
                        return QStringLiteral("no se guardó la compra a cambiar");
                    // The edit finds its purchase through the context: the key just given, and the
                    // supplier it was stored with, which this test leaves unchanged.
                    ctx.clave = r.clave;
                    ctx.proveedorAnterior = d.Proveedor;
                }
                // The names match the campo column of the data rows. The last branch takes
                // whatever is left, so a new field needs its own branch or its text would land in
                // Posicion.
                if (campo == QLatin1String("obs"))
                    d.Obs = texto;
                else if (campo == QLatin1String("remision"))
                    d.Remision = texto;
                else if (campo == QLatin1String("factura"))
                    d.Factura = texto;
                else if (campo == QLatin1String("tipo"))
                    d.Tipo = texto;
                else if (campo == QLatin1String("descripcion"))
                    d.Partidas[1].Descripcion = texto;
                else if (campo == QLatin1String("cantidad"))
                    d.Partidas[0].Cantidad = texto.toDouble();
                else if (campo == QLatin1String("precio"))
                    d.Partidas[0].Precio = texto.toDouble();
                else
                    d.Partidas[0].Posicion = texto;
                // Taken after the preparatory save, so on an edit the snapshot already holds the
                // stored purchase, and any difference found later comes from the next call alone.
                m_antes = textos(m_tabla, m_columnas);
                const ResultadoGuardadoCompra r = cambio ? GuardarCambiosCompra(ctx, d) : GuardarCompra(ctx, d);
                return r.rechazo ? r.rechazo->mensaje : QStringLiteral("guardada");
            }
            if (documento == QLatin1String("orden")) {
                // A single line is enough here, as the order rows expect their line messages to
                // name row 1.
                DatosOrden d = DatosOrdenPrueba(hoy(), {PartidaOrdenPrueba(1, QStringLiteral("P1"), 2, 10)});
                QString clave;
                if (cambio) {
                    const ResultadoGuardadoOrden r = GuardarOrden(bd(), sesion(), d);
                    if (!r.guardado)
                        return QStringLiteral("no se guardó la orden a cambiar");
                    clave = r.clave;
                }
                // As with purchases, the final branch is the default: an unlisted field name ends
                // up in Unidad.
                if (campo == QLatin1String("referencia"))
                    d.Referencia = texto;
                else if (campo == QLatin1String("obs"))
                    d.Obs = texto;
                else if (campo == QLatin1String("cantidad"))
                    d.Partidas[0].Cantidad = texto.toDouble();
                else
                    d.Partidas[0].Unidad = texto;
                m_antes = textos(m_tabla, m_columnas);
                // Orders have no context object; the edit receives the key and the date as
                // arguments.
                const ResultadoGuardadoOrden r = cambio ? GuardarCambiosOrden(bd(), sesion(), clave, d, hoy())
                                                        : GuardarOrden(bd(), sesion(), d);
                return r.rechazo ? r.rechazo->mensaje : QStringLiteral("guardada");
            }
            if (documento == QLatin1String("notaproveedor")) {
                // The line refers to purchase "1-A" and product P1, so it depends on the seed data
                // that init writes.
                DatosNotaProveedor d = DatosNotaProveedorPrueba(
                    hoy(), {PartidaNotaProveedorPrueba(1, QStringLiteral("1-A"), QStringLiteral("P1"), 1, 100)});
                QString clave;
                if (cambio) {
                    const ResultadoGuardadoNotaProveedor r = GuardarNotaProveedor(bd(), sesion(), d);
                    if (!r.guardado)
                        return QStringLiteral("no se guardó la nota a cambiar");
                    clave = r.clave;
                }
                // obs belongs to the header; the other three fields go to the only line, with
                // Descripcion as the default branch.
                if (campo == QLatin1String("obs"))
                    d.Obs = texto;
                else if (campo == QLatin1String("factura"))
                    d.Partidas[0].Factura = texto;
                else if (campo == QLatin1String("precio"))
                    d.Partidas[0].Precio = texto.toDouble();
                else
                    d.Partidas[0].Descripcion = texto;
                m_antes = textos(m_tabla, m_columnas);
                const ResultadoGuardadoNotaProveedor r = cambio ? GuardarCambiosNotaProveedor(bd(), sesion(), clave, d,
                                                                                              hoy())
                                                                : GuardarNotaProveedor(bd(), sesion(), d);
                return r.rechazo ? r.rechazo->mensaje : QStringLiteral("guardada");
            }
            // Reached by any document name not handled above. It marks purchase "1-C" of supplier
            // 7, which init leaves payable, among those loaded for that supplier.
            DatosContraRecibo d = DatosContraReciboPrueba(
                hoy(), MarcarCompras(CargarComprasPorPagar(bd(), 7), {QStringLiteral("1-C")}));
            QString clave;
            if (cambio) {
                const ResultadoGuardadoContraRecibo r = GuardarContraRecibo(bd(), sesion(), d);
                if (!r.guardado)
                    return QStringLiteral("no se guardó el contrarecibo a cambiar");
                clave = r.clave;
            }
            // campo is not looked at for this kind: the text goes into Obs whatever the row says.
            d.Obs = texto;
            m_antes = textos(m_tabla, m_columnas);
            const ResultadoGuardadoContraRecibo r = cambio ? GuardarCambiosContraRecibo(bd(), sesion(), clave, d, hoy())
                                                           : GuardarContraRecibo(bd(), sesion(), d);
            // Masculine, unlike the "guardada" of the other three kinds; the length test picks its
            // expected word accordingly.
            return r.rechazo ? r.rechazo->mensaje : QStringLiteral("guardado");
        } catch (const ErrorVeltrano &e) {
            return e.descripcion() + QStringLiteral(" | ") + e.textoMotor();
        }
    }

    // The stored texts of the table's rows.
    QStringList textos(const QString &tabla, const QString &columnas)
    {
        // Brackets are needed because several table names contain spaces, and the statement passes
        // through traducir so that the same text serves both database kinds. Sorting by the first
        // column, the document's key in most rows, keeps two readings comparable.
        Consulta c(bd(), bd().traducir(QStringLiteral("select %1 from [%2] order by 1").arg(columnas, tabla)));
        c.ejecutar();
        QStringList r;
        // The number of columns comes from the commas: "compra, obs" has one, so two values are
        // read per row. An expression with a comma of its own would break this count.
        const int n = int(columnas.count(QLatin1Char(','))) + 1;
        while (c.siguiente())
            for (int i = 0; i < n; ++i)
                r << c.valor(i).toString();
        // The result is flat, rows times columns long, so one stored row more makes it longer by
        // the number of columns.
        return r;
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        for (int p : {7, 8})
            ProveedorPrueba(bd(), p);
        for (const char *c : {"P1", "P2"})
            ProductoCompraPrueba(bd(), QString::fromLatin1(c));
        // Source of the purchases that the supplier's notes refer to.
        ComprasDeNotasPrueba(bd(), hoy());
        // The payable purchase that guardar marks for its counter-receipts; key and supplier must
        // match the ones used there.
        CompraPorPagarPrueba(bd(), QStringLiteral("1-C"), 7, 250);
    }
    void cleanup() { m_sesion.reset(); }

    // Qt Test calls a data function before init, when there is no session yet, so the rows hold
    // constants only and no query can be made here.
    void textoMasLargoQueSuColumna_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("cambio");
        QTest::addColumn<int>("largo");
        QTest::addColumn<QString>("mensaje"); // empty: the text fits and the document is saved
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columnas"); // the texts a refused save leaves as they were
        // The limits are tested from both sides where it matters: 256 characters against a limit
        // of 255 must be refused, and the rows ending in "justas" send exactly 255 and must be
        // saved.
        const struct
        {
            const char *fila, *documento, *campo;
            bool cambio;
            int largo;
            const char *mensaje, *tabla, *columnas;
        } casos[] = {
            {"compra-observaciones", "compra", "obs", false, 256, "El campo Observaciones admite hasta 255 caracteres",
             "compras", "compra, obs"},
            {"compra-observaciones-justas", "compra", "obs", false, 255, "", "compras", "compra, obs"},
            {"compra-remision", "compra", "remision", false, 21, "El campo Remisión admite hasta 20 caracteres",
             "compras", "compra, remision"},
            {"compra-factura", "compra", "factura", false, 21, "El campo Factura admite hasta 20 caracteres", "compras",
             "compra, factura"},
            {"compra-tipo", "compra", "tipo", false, 21, "El campo Tipo admite hasta 20 caracteres", "compras",
             "compra, tipo"},
            {"compra-descripcion-de-linea", "compra", "descripcion", false, 256,
             "El campo Descripción admite hasta 255 caracteres en la fila 2", "compras detalles",
             "compra, descripcion"},
            {"compra-posicion-de-linea", "compra", "posicion", false, 11,
             "El campo Posición admite hasta 10 caracteres en la fila 1", "compras detalles", "compra, posicion"},
            {"compra-cambio-observaciones", "compra", "obs", true, 256,
             "El campo Observaciones admite hasta 255 caracteres", "compras", "compra, obs"},
            {"compra-cambio-descripcion-de-linea", "compra", "descripcion", true, 256,
             "El campo Descripción admite hasta 255 caracteres en la fila 2", "compras detalles",
             "compra, descripcion"},
            {"orden-referencia", "orden", "referencia", false, 21, "El campo Referencia admite hasta 20 caracteres",
             "ordenes de compra", "orden, referencia"},
            {"orden-unidad-de-linea", "orden", "unidad", false, 6,
             "El campo Unidad admite hasta 5 caracteres en la fila 1", "ordenes de compra detalles", "orden, unidad"},
            {"orden-cambio-observaciones", "orden", "obs", true, 256,
             "El campo Observaciones admite hasta 255 caracteres", "ordenes de compra", "orden, obs"},
            {"orden-cambio-observaciones-justas", "orden", "obs", true, 255, "", "ordenes de compra", "orden"},
            {"notaproveedor-observaciones", "notaproveedor", "obs", false, 256,
             "El campo Observaciones admite hasta 255 caracteres", "notas proveedor", "nota, obs"},
            {"notaproveedor-factura-de-linea", "notaproveedor", "factura", false, 51,
             "El campo Factura admite hasta 50 caracteres en la fila 1", "notas proveedor detalles", "nota, factura"},
            {"notaproveedor-cambio-descripcion-de-linea", "notaproveedor", "descripcion", true, 256,
             "El campo Descripción admite hasta 255 caracteres en la fila 1", "notas proveedor detalles",
             "nota, descripcion"},
            {"contrarecibo-observaciones", "contrarecibo", "obs", false, 256,
             "El campo Observaciones admite hasta 255 caracteres", "contrarecibos", "contrarecibo, obs"},
            {"contrarecibo-cambio-observaciones", "contrarecibo", "obs", true, 256,
             "El campo Observaciones admite hasta 255 caracteres", "contrarecibos", "contrarecibo, obs"},
        };
        // Only the message needs fromUtf8, as it carries accented letters; the other texts are
        // plain ASCII.
        for (const auto &c : casos)
            QTest::newRow(c.fila) << QString::fromLatin1(c.documento) << QString::fromLatin1(c.campo) << c.cambio
                                  << c.largo << QString::fromUtf8(c.mensaje) << QString::fromLatin1(c.tabla)
                                  << QString::fromLatin1(c.columnas);
    }
    void textoMasLargoQueSuColumna()
    {
        QFETCH(QString, documento);
        QFETCH(QString, campo);
        QFETCH(bool, cambio);
        QFETCH(int, largo);
        QFETCH(QString, mensaje);
        QFETCH(QString, tabla);
        QFETCH(QString, columnas);
        // Set before calling guardar, which reads both members to take its snapshot.
        m_tabla = tabla;
        m_columnas = columnas;
        // Accented letters count as one character each, as both kinds count.
        const QString texto = QString(largo, QChar(0x00D1));
        const QString guardado = documento == QLatin1String("contrarecibo") ? QStringLiteral("guardado")
                                                                            : QStringLiteral("guardada");
        // An empty message in the row means the save must succeed, so the success word is expected
        // in its place.
        QCOMPARE(guardar(documento, campo, texto, cambio), mensaje.isEmpty() ? guardado : mensaje);
        const QStringList despues = textos(tabla, columnas);
        // A new document must add rows and an edit must not. For "compra-observaciones-justas" the
        // list grows by two texts, key and obs; for "orden-cambio-observaciones-justas" the size
        // stays the same, since the order was already in the snapshot.
        if (mensaje.isEmpty())
            QCOMPARE(despues.size() > m_antes.size(), !cambio);
        else
            QCOMPARE(despues, m_antes);
    }

    // A line's figure that slipped past the window's checks (1e16 pasted as
    // quantity, a double's largest value) is refused by the save naming the
    // field and the line: no line and no stock is written.
    void cifraFueraDeSuCampo_data()
    {
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("cambio");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje"); // empty: saved
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columnas");
        // Shared ending of the refusals, kept once so that each row only gives the field and the
        // line.
        const QString maximo = QStringLiteral("pasa del máximo que admite: 999,999.9999.");
        // The rows cover both signs and an infinite value, in new saves and edits. The first two
        // watch productos, so they check that the stock in almacen1 stays put and not just the
        // purchase's own tables.
        const struct
        {
            const char *fila, *documento, *campo;
            bool cambio;
            const char *valor, *mensaje, *tabla, *columnas;
        } casos[] = {
            {"compra-cantidad-1e16", "compra", "cantidad", false, "1e16", "La cantidad de la línea 1 ", "productos",
             "codigo, almacen1"},
            {"compra-cantidad-mayor-double", "compra", "cantidad", false, "1.7976931348623157e308",
             "La cantidad de la línea 1 ", "productos", "codigo, almacen1"},
            {"compra-cambio-cantidad-1e15", "compra", "cantidad", true, "1e15", "La cantidad de la línea 1 ",
             "compras detalles", "compra, cantidad"},
            {"compra-precio-1e15", "compra", "precio", false, "1e15", "El precio de la línea 1 ", "compras detalles",
             "compra, precio"},
            {"compra-cantidad-ocho-decimales", "compra", "cantidad", false, "12345.67890123", "", "compras detalles",
             "compra, cantidad"},
            {"orden-cantidad-1e16", "orden", "cantidad", false, "1e16", "La cantidad de la línea 1 ",
             "ordenes de compra detalles", "orden, cantidad"},
            {"orden-cambio-cantidad-infinita", "orden", "cantidad", true, "inf", "La cantidad de la línea 1 ",
             "ordenes de compra detalles", "orden, cantidad"},
            {"notaproveedor-precio-menos-1e16", "notaproveedor", "precio", false, "-1e16", "El precio de la línea 1 ",
             "notas proveedor detalles", "nota, precio"},
        };
        for (const auto &c : casos) {
            QString mensaje = QString::fromUtf8(c.mensaje);
            // The trailing space marks an unfinished message: "La cantidad de la línea 1 "
            // receives the shared ending. An empty message has no such space and stays empty,
            // which keeps its meaning of a successful save.
            if (mensaje.endsWith(QLatin1Char(' ')))
                mensaje += maximo;
            QTest::newRow(c.fila) << QString::fromLatin1(c.documento) << QString::fromLatin1(c.campo) << c.cambio
                                  << QString::fromLatin1(c.valor) << mensaje << QString::fromLatin1(c.tabla)
                                  << QString::fromLatin1(c.columnas);
        }
    }
    void cifraFueraDeSuCampo()
    {
        QFETCH(QString, documento);
        QFETCH(QString, campo);
        QFETCH(bool, cambio);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        QFETCH(QString, tabla);
        QFETCH(QString, columnas);
        m_tabla = tabla;
        m_columnas = columnas;
        // No counter-receipt appears in these rows, so "guardada" is the only success word needed.
        QCOMPARE(guardar(documento, campo, valor, cambio), mensaje.isEmpty() ? QStringLiteral("guardada") : mensaje);
        const QStringList despues = textos(tabla, columnas);
        if (!mensaje.isEmpty()) {
            QCOMPARE(despues, m_antes);
            return;
        }
        // Growth can be demanded outright because the one row that is accepted is a new purchase,
        // not an edit.
        QVERIFY(despues.size() > m_antes.size());
        // campo doubles as the column name here, so an accepted row must use a field spelled like
        // its column. The maximum singles out the new line as long as the other stored figures are
        // smaller, as with the purchase's second line, whose quantity is 1.
        const QVariant guardada = bd().escalar(
            bd().traducir(QStringLiteral("select max(%1) from [%2]").arg(campo, tabla)));
        // QCOMPARE allows doubles a relative difference of about 1e-12. Had 12345.67890123 been
        // cut to 12345.6789, the gap would be near 1e-10 of the value and the test would fail, so
        // all eight decimals must survive the save.
        QCOMPARE(guardada.toDouble(), valor.toDouble());
    }
};

VELTRANO_PRUEBA(TstLargosTextoCompras)
#include "tst_largostextocompras.moc"
