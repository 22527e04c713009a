// Loading a designed format for one print: the fourteen kinds' key words and
// key columns, the statement pair and its halves, the stored numbers as
// 16-bit integers, and this workstation's printer and mode.
#include "printing/formatos/impresion/cargaformato.h"

#include "registropruebas.h"

#include <QtTest>

namespace {

// The columns are the map's keys, in sorted order, and each value is fetched by its key, so both
// lists stay aligned. A test may therefore pass whatever columns it needs, in any order.
FilaGuardada filaCarga(const QVariantMap &valores)
{
    auto columnas = std::make_shared<QStringList>(valores.keys());
    QVariantList v;
    for (const QString &c : *columnas)
        v << valores.value(c);
    return FilaGuardada(columnas, v);
}

// A valid stored report to vary from. The key is in lower case so that the tests can tell the
// stored key from the series asked for, and width plus side margins add up to 10000 + 1000 + 1000
// = 12000, the minimum width checked in `sentencias`.
FilaGuardada reporteCarga(const QVariant &sentencia, const QVariantMap &cambios = {})
{
    QVariantMap v{{"reporte", "facturas-a"}, {"reportnumber", 2},    {"orientation", 2},
                  {"bottommargin", 360},     {"leftmargin", 1000},   {"rightmargin", 1000},
                  {"topmargin", 360},        {"reportwidth", 10000}, {"sentencia", sentencia}};
    // Replaces the defaults of the same name; a null QVariant given here leaves the column present
    // but empty.
    for (auto it = cambios.begin(); it != cambios.end(); ++it)
        v.insert(it.key(), it.value());
    return filaCarga(v);
}

} // namespace

// The tests call the loading functions directly with rows built in memory, so no database or real
// printer takes part. Each one starts from a new FormatoActual and checks either the fields filled
// in or the refusal returned, which carries an icon and a message.
class TstCargaFormato : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void palabras_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("columna");
        // The first number is the value cast to TipoDocumentoReporte. The key column does not
        // identify the kind by itself: 10 and 11 share "pago", and 12 and 13 share "nota".
        const struct
        {
            int tipo;
            const char *palabra;
            const char *columna;
        } filas[] = {{1, "OrdenesCompra", "orden"},
                     {2, "Compras", "compra"},
                     {3, "ContraRecibos", "contrarecibo"},
                     {4, "Cotizaciones", "cotizacion"},
                     {5, "Pedidos", "pedido"},
                     {6, "Remisiones", "remision"},
                     {7, "Facturas", "factura"},
                     {8, "Produccion", "produccion"},
                     {9, "Traspasos", "traspaso"},
                     {10, "CxC", "pago"},
                     {11, "CxP", "pago"},
                     {12, "NotasCliente", "nota"},
                     {13, "NotasProveedor", "nota"},
                     {14, "Inventarios", "ajuste"}};
        // The series is appended to the word, so kind 1 expects "OrdenesCompra-B".
        for (const auto &f : filas)
            QTest::addRow("%d %s", f.tipo, f.palabra)
                << f.tipo << QString::fromUtf8(f.palabra) + QStringLiteral("-B") << QString::fromUtf8(f.columna);
    }
    void palabras()
    {
        QFETCH(int, tipo);
        QFETCH(QString, clave);
        QFETCH(QString, columna);
        const auto t = TipoDocumentoReporte(tipo);
        QCOMPARE(ClaveFormato(t, QStringLiteral("B")), clave);
        // The key column appears twice, as the alias no_ and in the filter, and arg() fills both
        // places. For kind 7 the result ends in "where t.factura = ?", leaving the document's key
        // as a parameter.
        QCOMPARE(EnvolverSentencia(t, QStringLiteral("select * from x")),
                 QStringLiteral("select t.*, t.%1 as no_ from (select * from x) as t where t.%1 = ?").arg(columna));
    }

    void sentencias_data()
    {
        QTest::addColumn<QVariant>("sentencia");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("detalles");
        QTest::addColumn<QString>("rechazo");
        // The stored text holds two statements separated by a bar: the group's on the left and the
        // details' on the right.
        QTest::newRow("dos partes") << QVariant("select g|select d") << "select g"
                                    << "select d"
                                    << "";
        // The cut is at the first bar; later ones belong to the details, so "a|b|c" gives "a" and
        // "b|c".
        QTest::newRow("tres partes") << QVariant("a|b|c") << "a"
                                     << "b|c"
                                     << "";
        // What is required is the bar, not a text before it: an empty group half is accepted.
        QTest::newRow("barra primero") << QVariant("|b") << ""
                                       << "b"
                                       << "";
        QTest::newRow("sin barra") << QVariant("select g") << ""
                                   << ""
                                   << "No existe una instrucción shape apropiada para este reporte";
        // An empty text and a null one have no bar either, so they get the same refusal as a
        // statement without it.
        QTest::newRow("vacia") << QVariant("") << ""
                               << ""
                               << "No existe una instrucción shape apropiada para este reporte";
        QTest::newRow("nula") << QVariant() << ""
                              << ""
                              << "No existe una instrucción shape apropiada para este reporte";
    }
    void sentencias()
    {
        QFETCH(QVariant, sentencia);
        QFETCH(QString, grupo);
        QFETCH(QString, detalles);
        QFETCH(QString, rechazo);
        FormatoActual f;
        // An empty optional means the report was loaded into `f`; otherwise it holds the refusal
        // to show.
        const std::optional<RechazoFormato> r = CargarReporte(reporteCarga(sentencia), TipoDocumentoReporte::Facturas,
                                                              QStringLiteral("A"), f);
        QCOMPARE(r ? r->mensaje : QString(), rechazo);
        // A missing bar is an exclamation, while the bad numbers of the next test are critical.
        // After a refusal the fields of `f` are not looked at.
        if (r) {
            QCOMPARE(r->icono, Icono::Exclamacion);
            return;
        }
        QCOMPARE(f.Grupo, grupo);
        QCOMPARE(f.Detalles, detalles);
        // The group's half is also kept wrapped with the key column of invoices, while Detalles,
        // checked above, stays as stored.
        QCOMPARE(f.GrupoDocumento,
                 QStringLiteral("select t.*, t.factura as no_ from (%1) as t where t.factura = ?").arg(grupo));
        // The key as stored, the series as asked.
        QCOMPARE(f.Clave, QStringLiteral("facturas-a"));
        QCOMPARE(f.Serie, QStringLiteral("A"));
        // The kind is kept as its number, 7 for Facturas, in 16 bits like the other stored
        // numbers.
        QCOMPARE(f.Tipo, qint16(7));
        QCOMPARE(f.ReportNumber, qint16(2));
        QCOMPARE(f.Orientation, qint16(2));
        // The report's width plus its left and right margins: 10000 + 1000 + 1000.
        QCOMPARE(f.AnchoMinimo, qint16(12000));
    }

    void numeros_data()
    {
        QTest::addColumn<QVariantMap>("cambios");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<bool>("rechazado");
        // Halves round to the even neighbour, so 10000.5 goes down to 10000 and 10001.5 in the
        // next row goes up to 10002. Rounding halves up would give 10001 here.
        QTest::newRow("medio a par abajo") << QVariantMap{{"reportwidth", 10000.5}} << 10000 << false;
        QTest::newRow("medio a par arriba") << QVariantMap{{"reportwidth", 10001.5}} << 10002 << false;
        // 40000 does not fit in a signed 16-bit integer, whose limit is 32767; the format is
        // refused rather than the value wrapped or cut.
        QTest::newRow("fuera de 16 bits") << QVariantMap{{"reportwidth", 40000}} << 0 << true;
        // Each number fits by itself, but 30000 + 2000 + 2000 = 34000 does not, so the sum is
        // checked as well as its parts.
        QTest::newRow("suma fuera de 16 bits")
            << QVariantMap{{"reportwidth", 30000}, {"leftmargin", 2000}, {"rightmargin", 2000}} << 0 << true;
        // An empty margin is refused; it is not taken as 0.
        QTest::newRow("margen vacio") << QVariantMap{{"topmargin", QVariant()}} << 0 << true;
        QTest::newRow("no numerico") << QVariantMap{{"reportnumber", "uno"}} << 0 << true;
    }
    void numeros()
    {
        QFETCH(QVariantMap, cambios);
        QFETCH(int, ancho);
        QFETCH(bool, rechazado);
        FormatoActual f;
        // The statement is a valid "a|b", so a refusal here can only come from the numbers.
        const std::optional<RechazoFormato> r = CargarReporte(reporteCarga("a|b", cambios),
                                                              TipoDocumentoReporte::Facturas, QStringLiteral("A"), f);
        QCOMPARE(bool(r), rechazado);
        if (r) {
            QCOMPARE(r->icono, Icono::Critico);
            // The message quotes the key as stored, in lower case, followed by a cause that the
            // test leaves open.
            QVERIFY2(r->mensaje.startsWith(QStringLiteral("El formato facturas-a no se puede imprimir: ")),
                     qPrintable(r->mensaje));
        } else {
            QCOMPARE(int(f.ReportWidth), ancho);
        }
    }

    void impresora_data()
    {
        QTest::addColumn<bool>("fila");
        QTest::addColumn<QString>("impresora");
        QTest::addColumn<QString>("preliminar");
        QTest::addColumn<QString>("dialogo");
        QTest::addColumn<QString>("usada");
        QTest::addColumn<QString>("vista");
        // Without a row for this workstation the current printer is used, with mode "SN". The
        // first letter of the mode answers for the preview and the second for the printer dialog.
        QTest::newRow("sin fila") << false << ""
                                  << ""
                                  << ""
                                  << "ACTUAL"
                                  << "SN";
        // The word "Default" stands for the current printer, while the two answers of the row
        // still count.
        QTest::newRow("Default") << true << "Default"
                                 << "No"
                                 << "No"
                                 << "ACTUAL"
                                 << "NN";
        // The comparison is case-sensitive: in lower case it is taken as the name of a printer and
        // passed on unchanged.
        QTest::newRow("default en minusculas") << true << "default"
                                               << "No"
                                               << "No"
                                               << "default"
                                               << "NN";
        QTest::newRow("otra impresora") << true << "LASER 2"
                                        << "Si"
                                        << "Si"
                                        << "LASER 2"
                                        << "SS";
        // The two answers are independent: No for the preview and Si for the dialog give "NS".
        QTest::newRow("vista y dialogo") << true << "LASER 2"
                                         << "No"
                                         << "Si"
                                         << "LASER 2"
                                         << "NS";
        QTest::newRow("vista sin dialogo") << true << "LASER 2"
                                           << "Si"
                                           << "No"
                                           << "LASER 2"
                                           << "SN";
        // The answers must be exactly "Si" or "No". Otherwise the whole row is dropped, including
        // its printer, so LASER 2 gives way to ACTUAL.
        QTest::newRow("minusculas cuentan como sin fila") << true << "LASER 2"
                                                          << "si"
                                                          << "no"
                                                          << "ACTUAL"
                                                          << "SN";
        // One unusable answer is enough to discard the row, even though the other is a valid "No".
        QTest::newRow("vacio cuenta como sin fila") << true << "LASER 2"
                                                    << ""
                                                    << "No"
                                                    << "ACTUAL"
                                                    << "SN";
    }
    void impresora()
    {
        QFETCH(bool, fila);
        QFETCH(QString, impresora);
        QFETCH(QString, preliminar);
        QFETCH(QString, dialogo);
        QFETCH(QString, usada);
        QFETCH(QString, vista);
        // Stays empty when the case has no row, which is how CargarImpresora is told that nothing
        // is stored.
        std::optional<FilaGuardada> f;
        if (fila)
            f = filaCarga({{"impresora", impresora}, {"vistapreliminar", preliminar}, {"vistaimpresoras", dialogo}});
        FormatoActual formato;
        CargarImpresora(f, QStringLiteral("ACTUAL"), formato);
        QCOMPARE(formato.Impresora, usada);
        QCOMPARE(formato.Vista, vista);
        // The current printer is kept in its own field in all cases, even when the row chooses
        // another.
        QCOMPARE(formato.ImpresoraPredeterminada, QStringLiteral("ACTUAL"));
    }
};

VELTRANO_PRUEBA(TstCargaFormato)
#include "tst_cargaformato.moc"
