// The steps the document saves share (the next folio, the repeated folio, the
// edit's stored row read again), on a real company database of the kind the
// run asks for.
#include "baseprueba.h"
#include "filaprueba.h"

#include "common/documentos/guardadodocumento.h"

#include "registropruebas.h"

#include <QtTest>

namespace {

// Runs the shared saving steps against stored invoices: taking the next folio, spotting a folio
// already used, and reading a row again before an edit is saved. Each row of each table builds its
// own BasePrueba and fills it through agregarFactura, so nothing carries over between cases. This
// function makes the key, as 7-A for folio 7 of series A; it serves both the inserted rows and
// TomarFolio, which receives it as an argument, so the two sides agree on the format.
QString claveDePrueba(qint32 folio, const QString &serie)
{
    return QString::number(folio) + QLatin1Char('-') + serie;
}

// A status that is not given stays out of the map altogether, so the row is not inserted with an
// empty one; the uuid is passed on every time, null when the caller has none.
void agregarFactura(const BaseDatos &bd, const QString &serie, int folio, const QString &status = QString(),
                    const QString &uuid = QString())
{
    QVariantMap valores{{"factura", claveDePrueba(folio, serie)}, {"serie", serie}, {"folio", folio}, {"uuid", uuid}};
    if (!status.isEmpty())
        valores.insert(QStringLiteral("status"), status);
    InsertarFilaValida(bd, QStringLiteral("facturas"), valores);
}

} // namespace

class TstGuardadoDocumento : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The slot below stores folios 1 to 3 of series A, so A continues at 4, while a series with no
    // invoices starts at 1 whatever the others hold.
    void tomarFolio_data()
    {
        QTest::addColumn<QString>("serie");
        QTest::addColumn<int>("folio");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("serieGuardada");
        QTest::newRow("serie_con_folios") << "A" << 4 << "4-A"
                                          << "A";
        QTest::newRow("serie_sin_folios") << "B" << 1 << "1-B"
                                          << "B";
        QTest::newRow("serie_nula_es_la_vacia") << QString() << 1 << "1-"
                                                << "";
    }
    void tomarFolio()
    {
        QFETCH(QString, serie);
        QFETCH(int, folio);
        QFETCH(QString, clave);
        QFETCH(QString, serieGuardada);
        BasePrueba p;
        for (int f = 1; f <= 3; ++f)
            agregarFactura(p.bd(), QStringLiteral("A"), f);
        // The unit is opened after the invoices are stored and before the folio is taken, and as a
        // named local it lasts until the slot ends. A nameless temporary would be gone before the
        // next line.
        UnidadDeTrabajo unidad(p.bd());
        const FolioNuevo r = TomarFolio(p.bd(), QStringLiteral("facturas"), serie, claveDePrueba);
        QCOMPARE(r.folio, folio);
        QCOMPARE(r.clave, clave);
        QCOMPARE(r.serie, serieGuardada);
        // QCOMPARE treats a null and an empty QString as equal, so the null series needs this
        // separate check.
        QVERIFY(!r.serie.isNull());
    }

    void folioRepetido_data()
    {
        QTest::addColumn<int>("folio");
        QTest::addColumn<QString>("esperado");
        // The expected text is exact, down to the two carriage returns that part the sentence from
        // the key.
        QTest::newRow("guardado") << 5 << "Esta serie y folio de factura ya existe en el sistema\r\r5-A";
        QTest::newRow("libre") << 6 << "";
    }
    void folioRepetido()
    {
        QFETCH(int, folio);
        QFETCH(QString, esperado);
        BasePrueba p;
        agregarFactura(p.bd(), QStringLiteral("A"), 5);
        // Built by hand in the order folio, key, series, so the question can be asked about a
        // folio that TomarFolio would not hand out.
        const FolioNuevo f{folio, claveDePrueba(folio, QStringLiteral("A")), QStringLiteral("A")};
        QCOMPARE(FolioRepetido(p.bd(), QStringLiteral("facturas"), f, QStringLiteral("factura")), esperado);
    }

    // The stored row of an edit: given back while its status may change,
    // otherwise the words of the row gone or changed (a stamped one as
    // "TIMBRADA" where the stamp closes the document).
    void releer_data()
    {
        QTest::addColumn<bool>("guardada");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<bool>("timbrable");
        QTest::addColumn<QString>("rechazo"); // empty: the row comes back
        const QString cambio = QStringLiteral("La factura 7-A ya no se puede modificar: otro equipo la cambió a ");
        QTest::newRow("editable") << true << "POR COBRAR"
                                  << "" << false << "";
        QTest::newRow("eliminada") << false << ""
                                   << "" << false << "No se encuentra la factura 7-A: otro equipo la eliminó";
        QTest::newRow("otro_status") << true << "LIQUIDADO"
                                     << "" << false << cambio + "LIQUIDADO";
        // The same stamped row is editable here and refused in the next case; the only difference
        // is timbrable, which picks the function called.
        QTest::newRow("timbrada_sin_timbre_que_cierre") << true << "POR COBRAR"
                                                        << "U-1" << false << "";
        QTest::newRow("timbrada") << true << "POR COBRAR"
                                  << "U-1" << true << cambio + "TIMBRADA";
        // Both reasons to refuse are present, and the stamp is the one reported, not the status.
        QTest::newRow("timbrada_y_otro_status") << true << "LIQUIDADO"
                                                << "U-1" << true << cambio + "TIMBRADA";
        QTest::newRow("sin_timbre_otro_status") << true << "LIQUIDADO"
                                                << "" << true << cambio + "LIQUIDADO";
    }
    void releer()
    {
        QFETCH(bool, guardada);
        QFETCH(QString, status);
        QFETCH(QString, uuid);
        QFETCH(bool, timbrable);
        QFETCH(QString, rechazo);
        BasePrueba p;
        // Leaving the row out stands for a document deleted by someone else in the meantime.
        if (guardada)
            agregarFactura(p.bd(), QStringLiteral("A"), 7, status, uuid);
        UnidadDeTrabajo unidad(p.bd());
        const QString tabla = QStringLiteral("facturas");
        const QString columna = QStringLiteral("factura");
        const QString clave = QStringLiteral("7-A");
        const QStringList columnas{QStringLiteral("status"), QStringLiteral("uuid"), QStringLiteral("folio")};
        const QString documento = QStringLiteral("la factura");
        QString texto;
        // Both calls look up the same row and columns and write their refusal into texto. They
        // differ in how the status is judged: one takes the single status allowed, the other a
        // function that decides.
        const std::optional<QVariantList> fila = timbrable ? ReleerSinTimbrar(p.bd(), tabla, columna, clave, columnas,
                                                                              documento, u"POR COBRAR", texto)
                                                           : ReleerEditable(
                                                               p.bd(), tabla, columna, clave, columnas, documento,
                                                               [](const QString &s) {
                                                                   return s == QLatin1String("POR COBRAR");
                                                               },
                                                               texto);
        // The words are compared first, so a failure shows the refusal itself rather than just a
        // missing row.
        QCOMPARE(texto, rechazo);
        // A row comes back exactly when there is no refusal; having both or neither is an error.
        QCOMPARE(fila.has_value(), rechazo.isEmpty());
        // Values follow the order of columnas, so index 2 is the folio; changing that list means
        // changing this index.
        if (fila)
            QCOMPARE(qint32(fila->at(2).toDouble()), 7);
    }
};

VELTRANO_PRUEBA(TstGuardadoDocumento)
#include "tst_guardadodocumento.moc"
