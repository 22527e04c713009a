// The format document's start values and object records, the fourteen
// document kinds, the series a user types, the stored font names and the
// rule that keeps an object inside its section.
#include "platform/manejadores/fuentesexternas.h"
#include "printing/formatos/documentoformato.h"
#include "printing/formatos/lecturaformato.h"
#include "printing/formatos/tiposformato.h"

#include "registropruebas.h"

#include <QtTest>

// Lets Geometria travel as a test column: addColumn and QFETCH carry values through Qt's
// metatypes.
Q_DECLARE_METATYPE(Geometria)

static char *toString(const Geometria &g)
{
    // Qt Test releases this text with delete[], so it must be a heap copy; qPrintable's buffer
    // ends with the statement. The order is height, left, top, width, the same as in the braces of
    // the tables below.
    return qstrdup(
        qPrintable(QStringLiteral("{%1, %2, %3, %4}").arg(g.alto).arg(g.izquierda).arg(g.arriba).arg(g.ancho)));
}

// These tests work on values in memory, with no database or session. The one that changes shared
// state, fuentesDelSistema, restores it itself.
class TstDocumentoFormato : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valoresIniciales()
    {
        const DocumentoFormato d(QStringLiteral("Facturas"));
        const FilaFormato &r = d.reporte;
        // Columns are numbered from zero, so 21 of them end at r[20], the last one compared below.
        QCOMPARE(r.columnas(), 21);
        QCOMPARE((QStringList{r[4], r[5], r[6], r[7], r[9], r[10], r[14], r[15], r[16], r[18], r[20]}),
                 (QStringList{"360", "720", "720", "360", "11520", "0 - rptOrientDefault", "Default", "Si", "No",
                              "Nuevo", "0"}));
        // One string holds two statements, header and details, separated by a bar. Table names
        // with spaces carry brackets.
        QCOMPARE(r[12], QStringLiteral("select * from facturas|select * from [facturas detalles]"));
        QStringList alturas;
        for (const FilaFormato &s : d.secciones)
            alturas << s[4];
        QCOMPARE(alturas, (QStringList{"0", "0", "1860", "240", "0", "240", "0"}));
        QCOMPARE(d.secciones[3][2], QStringLiteral("Sección3"));
        QCOMPARE(d.Controles, (QStringList{"Reporte", "Sección 0", "Sección 1", "Sección 2", "Sección 3", "Sección 4",
                                           "Sección 5", "Sección 6"}));
        // Minus one means that no section is active, since 0 is a valid section.
        QCOMPARE(d.SeccionActiva, -1);
        // A saved key starts with no statement: its stored one is read.
        QVERIFY(DocumentoFormato(QStringLiteral("Facturas-A")).reporte[12].isEmpty());
        // The word is matched here without regard to case, unlike TipoPorPalabra, which rejects
        // "facturas" in tiposDeDocumento.
        QCOMPARE(DocumentoFormato(QStringLiteral("notascliente")).reporte[12],
                 QStringLiteral("select * from [notas cliente]|select * from [notas cliente detalles]"));
    }

    void nuevosObjetos_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("columnas");
        QTest::addColumn<QStringList>("esperadas"); // column=value
        // Columns differ by type, so an index cannot be carried over from one to another: the
        // font's name is in column 20 for a label but in 19 for a data field.
        QTest::newRow("etiqueta") << int(TipoObjeto::Etiqueta) << 24
                                  << QStringList{
                                         "2=Etiqueta1", "3=0 - JustifyLeft",  "5=210",        "8=1200", "10=No",
                                         "12=16777215", "15=0 - Transparent", "16=Etiqueta1", "18=Si",  "20=Arial",
                                         "23=8"};
        QTest::newRow("dato") << int(TipoObjeto::Dato) << 26
                              << QStringList{"2=Dato1", "19=Arial", "24=No Enlazado", "25="};
        QTest::newRow("función") << int(TipoObjeto::Funcion) << 27 << QStringList{"2=Función1", "26=0 - FuncSum"};
        QTest::newRow("imagen") << int(TipoObjeto::Imagen) << 17
                                << QStringList{"4=600",        "7=600",         "12=0 - Transparent",
                                               "13=(Ninguna)", "14=8 - Center", "15=0 - SizeClip",
                                               "16=Si"};
        QTest::newRow("shape") << int(TipoObjeto::Shape) << 15
                               << QStringList{"4=600", "12=1 - Solid", "13=4 - RoundedRectangle", "14=Si"};
        QTest::newRow("línea") << int(TipoObjeto::Linea) << 13
                               << QStringList{"2=Línea1",         "4=0",  "7=1440", "9=0", "10=1 - Solid",
                                              "11=0 - SlandNWSE", "12=Si"};
    }
    void nuevosObjetos()
    {
        QFETCH(int, tipo);
        QFETCH(int, columnas);
        QFETCH(QStringList, esperadas);
        DocumentoFormato d;
        const TipoObjeto t = TipoObjeto(tipo);
        // Numbers start at 1 within a section; 0 is kept for "no place", as lugaresDeObjetos
        // checks.
        QCOMPARE(d.agregarObjeto(t, 4), 1);
        const FilaFormato &f = d.objeto(t, 4, 1);
        QCOMPARE(f.columnas(), columnas);
        QCOMPARE(f[1], QStringLiteral("A"));
        // Each entry is split at its first equals sign, and the rest is the value. "25=" therefore
        // expects column 25 to be empty.
        for (const QString &e : esperadas)
            QCOMPARE(f[e.section(QLatin1Char('='), 0, 0).toInt()], e.section(QLatin1Char('='), 1));
        QCOMPARE(d.Controles.last(), QStringLiteral("Sección 4 - ") + f[2]);
        QCOMPARE(d.SeccionActiva, 4);
        QCOMPARE(d.Actual[std::size_t(tipo)], 1);
    }

    // A deleted number is taken again; a 51st object and a Función outside
    // sections 4 and 6 have no place.
    void lugaresDeObjetos()
    {
        DocumentoFormato d;
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(d.agregarObjeto(TipoObjeto::Etiqueta, 2), i);
        // Column 1 holds the state: "A" for an object in use, and "B" here for a deleted one. The
        // old text left in column 16 shows whether reuse resets the record.
        d.objeto(TipoObjeto::Etiqueta, 2, 2)[1] = QStringLiteral("B");
        d.objeto(TipoObjeto::Etiqueta, 2, 2)[16] = QStringLiteral("viejo");
        // The gap at 2 is filled before number 4 is used, and the next check shows that the record
        // went back to its defaults instead of keeping "viejo".
        QCOMPARE(d.agregarObjeto(TipoObjeto::Etiqueta, 2), 2);
        QCOMPARE(d.objeto(TipoObjeto::Etiqueta, 2, 2)[16], QStringLiteral("Etiqueta2"));
        for (int i = 4; i <= 50; ++i)
            d.agregarObjeto(TipoObjeto::Etiqueta, 2);
        QCOMPARE(d.agregarObjeto(TipoObjeto::Etiqueta, 2), 0);
        // The limit of 50 is counted per type: the section is full of labels, yet it still takes
        // its first data field.
        QCOMPARE(d.agregarObjeto(TipoObjeto::Dato, 2), 1);
        for (int s : {0, 1, 2, 3, 5})
            QCOMPARE(d.agregarObjeto(TipoObjeto::Funcion, s), 0);
        QCOMPARE(d.agregarObjeto(TipoObjeto::Funcion, 6), 1);
    }

    // A copy of a format is a format of its own: what is written into one
    // object (added, changed, deleted) never shows in the other.
    void copiaPropia()
    {
        DocumentoFormato d;
        d.agregarObjeto(TipoObjeto::Etiqueta, 2);
        const DocumentoFormato copia = d;
        d.objeto(TipoObjeto::Etiqueta, 2, 1)[16] = QStringLiteral("cambiada");
        d.agregarObjeto(TipoObjeto::Dato, 3);
        QCOMPARE(copia.objeto(TipoObjeto::Etiqueta, 2, 1)[16], QStringLiteral("Etiqueta1"));
        // An unused place can still be read. It answers that it is not in use, so no check is
        // needed before asking.
        QVERIFY(!copia.objeto(TipoObjeto::Dato, 3, 1).enUso());
        QVERIFY(!(copia == d));
    }

    void tiposDeDocumento()
    {
        const QList<TipoDocumentoFormato> &t = TiposDocumentoFormato();
        QCOMPARE(t.size(), 14);
        QCOMPARE(TipoPorCodigo(7)->palabra, QStringLiteral("Facturas"));
        QCOMPARE(TipoPorCodigo(7)->columnaClave, QStringLiteral("factura"));
        QCOMPARE(TipoPorCodigo(7)->tituloMenu, QStringLiteral("Facturas  "));
        QCOMPARE(
            TipoPorCodigo(14)->sentencia,
            QStringLiteral("select * from [ajustes de inventario]|select * from [ajustes de inventario detalles]"));
        // The menu position is stored apart from the kind's code: kind 12 sits at 17.
        QCOMPARE(TipoPorCodigo(12)->elementoMenu, 17);
        QCOMPARE(TipoPorPalabra(QStringLiteral("CxP"))->codigo, 11);
        QVERIFY(!TipoPorPalabra(QStringLiteral("facturas")));
        // Blanks around the word are dropped. The next check shows that only the first dash
        // separates, so a series may hold one itself: "A-B".
        QCOMPARE(PalabraDeClave(QStringLiteral(" Facturas - A ")), QStringLiteral("Facturas"));
        QCOMPARE(SerieDeClave(QStringLiteral("Facturas - A-B")), QStringLiteral("A-B"));
    }

    void series_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<QString>("serie");
        // The dash and the 1 are removed and the letters raised to capitals, leaving "AB".
        QTest::newRow("minúsculas, blanco y dígito") << "a-1b"
                                                     << "AB";
        QTest::newRow("sólo dígitos") << "123"
                                      << "";
        // Eleven letters are cut to ten, so the final K is lost.
        QTest::newRow("once letras") << "abcdefghijk"
                                     << "ABCDEFGHIJ";
        QTest::newRow("blancos alrededor") << "  fe  "
                                           << "FE";
        // Zero and the asterisk stay, although the digits 1, 2 and 3 are removed in the rows
        // above.
        QTest::newRow("ñ, cero y asterisco") << "ñ0*"
                                             << "Ñ0*";
    }
    void series()
    {
        QFETCH(QString, tecleada);
        QFETCH(QString, serie);
        QCOMPARE(LimpiarSerie(tecleada), serie);
    }

    void fuentes_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("usada");
        // The comparison ignores case and returns the installed spelling. A name that is not
        // installed comes back unchanged, as the last row shows.
        QTest::newRow("mayúsculas") << "ARIAL"
                                    << "Arial";
        QTest::newRow("instalada") << "Times New Roman"
                                   << "Times New Roman";
        QTest::newRow("no instalada") << "Comic Sans MS"
                                      << "Comic Sans MS";
    }
    void fuentes()
    {
        QFETCH(QString, guardada);
        QFETCH(QString, usada);
        const QStringList instaladas{"DejaVu Sans", "Arial", "Times New Roman", "Wingdings"};
        QCOMPARE(FuenteInstalada(instaladas, guardada), usada);
    }

    // The installed families come from the system unless a test fixes them.
    void fuentesDelSistema()
    {
        QVERIFY(!FuentesInstaladas().isEmpty());
        fuentesExternas().fuentes = [] { return QStringList{QStringLiteral("Arial"), QStringLiteral("Wingdings")}; };
        const QStringList fijadas = FuentesInstaladas();
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the fixed list in place for later tests.
        fuentesExternas().fuentes = nullptr;
        QCOMPARE(fijadas, (QStringList{"Arial", "Wingdings"}));
    }

    void ajustarASeccion_data()
    {
        QTest::addColumn<Geometria>("antes");
        QTest::addColumn<int>("ancho");
        QTest::addColumn<Geometria>("despues");
        // The right edge must stay 35 inside the section: 10800 - 35 - 1200 = 9565. The object
        // moves and keeps its width.
        QTest::newRow("pasa el borde: se mueve")
            << Geometria{210, 10000, 0, 1200} << 10800 << Geometria{210, 9565, 0, 1200};
        QTest::newRow("hasta el borde menos 35")
            << Geometria{210, 9565, 0, 1200} << 10800 << Geometria{210, 9565, 0, 1200};
        QTest::newRow("ancho 2000 en 9000") << Geometria{210, 9000, 0, 2000} << 10800 << Geometria{210, 8765, 0, 2000};
        // The width allowed is 10800 - 35 = 10765. An object of 12000 cannot fit by moving, so it
        // goes to the left edge and is narrowed, while its top stays at 40.
        QTest::newRow("más ancho que la sección")
            << Geometria{210, 300, 40, 12000} << 10800 << Geometria{210, 0, 40, 10765};
        // A negative height, left or top becomes 0, each on its own; the width, which fits, is
        // unchanged.
        QTest::newRow("izquierda negativa") << Geometria{-5, -200, -1, 1200} << 10800 << Geometria{0, 0, 0, 1200};
        // 20 - 35 is negative, so the width stops at 0 and does not become -15.
        QTest::newRow("sección más angosta que el margen")
            << Geometria{210, 10, 0, 100} << 20 << Geometria{210, 0, 0, 0};
    }
    void ajustarASeccion()
    {
        QFETCH(Geometria, antes);
        QFETCH(int, ancho);
        QFETCH(Geometria, despues);
        QCOMPARE(AjustarASeccion(antes, ancho), despues);
    }
};

VELTRANO_PRUEBA(TstDocumentoFormato)
#include "tst_documentoformato.moc"
