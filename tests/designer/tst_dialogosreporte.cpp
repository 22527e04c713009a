// The four dialogs of the designer's property box on a company database:
// the data-field picker and the statement dialog (their statements run on
// the read-only connection), the printer picker and the caption dialog.
#include "designer/propiedades/frmreportedatos.h"
#include "designer/propiedades/frmreporteimpresoras.h"
#include "designer/propiedades/frmreportesql.h"
#include "designer/propiedades/frmreportetitulo.h"
#include "designer/propiedades/reglaspropiedades.h"

#include "platform/db/lecturausuario.h"
#include "platform/grid/rejilla.h"

#include "capturas.h"
#include "registropruebas.h"
#include "sentenciaslargasprueba.h"
#include "sesionprueba.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QtTest>

// Drives the four dialogs without a user: a test builds a dialog from plain arguments, works its
// public widgets and reads resultado(), which stays empty after a cancel or a refusal. Messages
// the dialogs show are collected by guion(), so tests count mostrados() and read ultimo() instead
// of facing a window. The session holds both that script and the database; init() makes it and
// cleanup() drops it, so neither accessor may be used outside that span. Functions ending in _data
// supply the rows that the function of the same name fetches.
class TstDialogosReporte : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    InterfazGuion &guion() { return m_sesion->ui(); }
    const BaseDatos &bd() { return m_sesion->bd(); }

    // The column names the picker lists, in order.
    static QStringList nombres(const FrmReporteLista &d)
    {
        // Row 0 holds the headings, so the fields start at row 1 and a picker with nothing to list
        // has filas() equal to 1.
        QStringList r;
        for (int f = 1; f < d.Lista->filas(); ++f)
            r << d.Lista->texto(f, 1);
        return r;
    }
    // A pair is one string, the GRUPO statement, a "|" and the DETALLES statement. The value
    // stands below the class.
    static const QString kPar;
    // A GRUPO statement of forty columns, c1 to c40.
    static QString cuarentaColumnas()
    {
        // The same column under forty aliases gives a list longer than the window without needing
        // a wide table, and alias cN lands on row N.
        QStringList columnas;
        for (int i = 1; i <= 40; ++i)
            columnas << QStringLiteral("folio as c%1").arg(i);
        return QStringLiteral("select ") + columnas.join(QStringLiteral(", "))
               + QStringLiteral(" from facturas|select * from [facturas detalles]");
    }

private Q_SLOTS:
    // QtTest calls this before each data row as well, so a message count in a test concerns that
    // row alone.
    void init() { m_sesion = std::make_unique<SesionPrueba>(); }
    void cleanup()
    {
        // This check has to come before the reset, since guion() reads through m_sesion.
        QCOMPARE(guion().faltantes(), 0);
        m_sesion.reset();
    }

    // ---------------------------------------------------------------- picker

    // The GRUPO columns outside the details section, the DETALLES columns
    // inside it and for every function.
    void datosPorSeccion_data()
    {
        // Section 3 is the details section. The function rows use sections 4 and 6, and there the
        // expected columns come from DETALLES although the section is another one.
        QTest::addColumn<int>("seccion");
        QTest::addColumn<bool>("funcion");
        QTest::addColumn<QStringList>("columnas");
        const QStringList grupo{"factura", "cliente", "total"};
        const QStringList detalles{"factura", "descripcion", "importe"};
        QTest::newRow("dato de la sección 2") << 2 << false << grupo;
        QTest::newRow("dato de la sección 0") << 0 << false << grupo;
        QTest::newRow("dato de detalles") << 3 << false << detalles;
        QTest::newRow("función en la sección 4") << 4 << true << detalles;
        QTest::newRow("función en la sección 6") << 6 << true << detalles;
    }
    void datosPorSeccion()
    {
        QFETCH(int, seccion);
        QFETCH(bool, funcion);
        // Both halves start with factura but differ in the other two columns, so the names listed
        // tell which half the picker used.
        const QString par = QStringLiteral("select factura, cliente, total from facturas|select factura, descripcion, "
                                           "importe from [facturas detalles]");
        // "No Enlazado" matches no column, which is why the cursor is expected on row 1. The
        // section text is passed with blanks at both ends and must come out of Status without
        // them.
        FrmReporteDatos d(bd(), par, seccion, funcion, QStringLiteral("No Enlazado"),
                          QStringLiteral(" Detalles ( s3 ) "));
        // Names are lowered before comparing, so the letter case in which the database reports
        // them does not matter.
        QStringList obtenidas;
        for (const QString &n : nombres(d))
            obtenidas << n.toLower();
        QTEST(obtenidas, "columnas");
        QCOMPARE(d.Lista->texto(1, 0), QStringLiteral("1"));
        QCOMPARE(d.Lista->fila(), 1);
        QCOMPARE(d.Status->text(), QStringLiteral("Detalles ( s3 )"));
    }

    // The cursor on the object's field in any letter case; a field on row
    // 10 shows from row 7; accepted, the row's name; cancelled, none.
    void datosCursor()
    {
        // Field cN is on row N here, so "C10" must be found on row 10 in spite of its capital.
        const QString par = cuarentaColumnas();
        FrmReporteDatos d(bd(), par, 2, false, QStringLiteral("C10"), QString());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.Lista->fila(), 10);
        QCOMPARE(d.Lista->filaSuperior(), 7);
        QCOMPARE(d.Texto->text().toLower(), QStringLiteral("c10"));
        // Column 2 is asked for but the cursor ends in column 1: the row changes, the column does
        // not. Texto must follow the new row, from c10 to c4.
        d.Lista->fijarCelda(4, 2);
        QCOMPARE(d.Lista->columna(), 1);
        QCOMPARE(d.Texto->text().toLower(), QStringLiteral("c4"));
        // Return in the list accepts just as the button would, and the result is the row the
        // cursor is on now, not the field the dialog was opened with.
        QTest::keyClick(d.Lista, Qt::Key_Return);
        QVERIFY(d.resultado());
        QCOMPARE(d.resultado()->toLower(), QStringLiteral("c4"));
        // The cancelled picker was opened on an existing field, so an empty result here comes from
        // the cancel and not from a missing match.
        FrmReporteDatos otro(bd(), par, 2, false, QStringLiteral("c3"), QString());
        otro.Cancelar->click();
        QVERIFY(!otro.resultado());
    }

    // At its opening size the picker shows its three columns whole, "Tipo"
    // included, without a horizontal scroll bar, with a list long enough
    // for its vertical one.
    void datosColumnasEnteras()
    {
        // Forty fields force the vertical scroll bar to appear, and it takes its width from the
        // viewport the columns must fit in.
        const QString par = cuarentaColumnas();
        FrmReporteDatos d(bd(), par, 2, false, QStringLiteral("c1"), QString());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.Lista->texto(1, 2), QStringLiteral("Numérico"));
        QVERIFY(d.Lista->verticalScrollBar()->isVisible());
        QVERIFY(!d.Lista->horizontalScrollBar()->isVisible());
        // Right edge of the last column in viewport coordinates. A column starting at 200 and 80
        // wide ends at 280, so it is whole only if the viewport measures 280 or more.
        const int derecha = d.Lista->columnViewportPosition(2) + d.Lista->columnWidth(2);
        QVERIFY2(derecha <= d.Lista->viewport()->width(),
                 qPrintable(QStringLiteral("%1 > %2").arg(derecha).arg(d.Lista->viewport()->width())));
        // The picture is written only on request, after the checks, and failing to save it fails
        // the test.
        if (ImagenesPedidas())
            QVERIFY(d.grab().save(CarpetaCapturas() + QStringLiteral("/datos-columnas.png")));
    }

    // A statement with no rows still lists its columns; a pair without "|"
    // lists nothing and Aceptar does nothing; a refused statement shows its
    // error and lists nothing.
    void datosSinFilas()
    {
        // Names and types come from the description of the result, so "where 1 = 0" still gives
        // one numeric column. The "x" after the bar is no statement, which does no harm because
        // section 0 reads the GRUPO half.
        FrmReporteDatos vacia(bd(), QStringLiteral("select folio from facturas where 1 = 0|x"), 0, false, {}, {});
        QCOMPARE(nombres(vacia).size(), 1);
        QCOMPARE(vacia.Lista->texto(1, 2), QStringLiteral("Numérico"));
        FrmReporteDatos sinBarra(bd(), QStringLiteral("select * from facturas"), 0, false, {}, {});
        QCOMPARE(sinBarra.Lista->filas(), 1);
        // With the heading row alone there is no field to give, so accepting leaves resultado()
        // empty. Status reads "Dato" because the section text passed was empty.
        sinBarra.Aceptar->click();
        QVERIFY(!sinBarra.resultado());
        QCOMPARE(sinBarra.Status->text(), QStringLiteral("Dato"));
        FrmReporteDatos mala(bd(), QStringLiteral("select * from noexiste|x"), 0, false, {}, {});
        QCOMPARE(mala.Lista->filas(), 1);
        // The count covers the three pickers of this test, so it also shows that the empty result
        // and the pair without a bar raised no message.
        QCOMPARE(guion().mostrados().size(), 1);
        QCOMPARE(guion().ultimo().icono, Icono::Critico);
        QCOMPARE(mala.Status->text(), QStringLiteral("Dato"));
    }

    void tipos_data()
    {
        // Several codes share a name, such as 3 and 131 for "Numérico" or 7 and 135 for "Fecha". A
        // code outside the table, 999 here, gives an empty name and not an error.
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("0") << 0 << "Empty";
        QTest::newRow("3") << 3 << "Numérico";
        QTest::newRow("131") << 131 << "Numérico";
        QTest::newRow("7") << 7 << "Fecha";
        QTest::newRow("135") << 135 << "Fecha";
        QTest::newRow("202") << 202 << "Texto";
        QTest::newRow("205") << 205 << "Texto";
        QTest::newRow("11") << 11 << "Boolean";
        QTest::newRow("72") << 72 << "Guid";
        QTest::newRow("204") << 204 << "Binario";
        QTest::newRow("134") << 134 << "Tiempo";
        QTest::newRow("desconocido") << 999 << "";
    }
    void tipos()
    {
        QFETCH(int, codigo);
        QTEST(NombreTipoCampo(codigo), "nombre");
    }

    // ---------------------------------------------------------------- printers

    void impresoras_data()
    {
        // Expected row and name depend on how the stored printer is matched: a missing one falls
        // back to row 1, "Default", and "CAJA" finds "Caja" on row 3 and is given back in the
        // installed spelling. The system's default printer is only coloured: with "Oficina" in red
        // on row 2 the cursor still stays on row 1.
        QTest::addColumn<QStringList>("instaladas");
        QTest::addColumn<QString>("editada");
        QTest::addColumn<QString>("predeterminada");
        QTest::addColumn<int>("fila");
        QTest::addColumn<QString>("aceptada");
        QTest::addColumn<int>("roja"); // -1 none
        QTest::newRow("ninguna") << QStringList{} << "Default"
                                 << "" << 1 << "Default" << -1;
        QTest::newRow("una que ya no está") << QStringList{"Oficina"} << "Vieja"
                                            << "" << 1 << "Default" << -1;
        QTest::newRow("otra letra") << QStringList{"Oficina", "Caja"} << "CAJA"
                                    << "" << 3 << "Caja" << -1;
        QTest::newRow("la predeterminada en rojo") << QStringList{"Oficina", "Caja"} << "Default"
                                                   << "Oficina" << 1 << "Default" << 2;
    }
    void impresoras()
    {
        QFETCH(QStringList, instaladas);
        QFETCH(QString, editada);
        QFETCH(QString, predeterminada);
        QFETCH(int, roja);
        FrmReporteImpresoras d(instaladas, editada, predeterminada);
        // The two extra rows are the headings and "Default", so installed printer i, counted from
        // 0, stands on row i + 2.
        QCOMPARE(d.Lista->filas(), int(instaladas.size()) + 2);
        QCOMPARE(d.Lista->texto(1, 0), QStringLiteral("0"));
        QCOMPARE(d.Lista->texto(1, 1), QStringLiteral("Default"));
        // Numbering jumps from 0 for "Default" to 2 for the first printer, which is its row
        // number.
        if (!instaladas.isEmpty())
            QCOMPARE(d.Lista->texto(2, 0), QStringLiteral("2"));
        QTEST(d.Lista->fila(), "fila");
        // Walks the whole list so that a second red row would fail too. A roja of -1 matches no
        // row, since f starts at 1.
        for (int f = 1; f < d.Lista->filas(); ++f)
            QCOMPARE(d.Lista->colorTexto(f, 1) == QColor(255, 0, 0), f == roja);
        // Accepting without moving the cursor returns the row chosen at opening, so this also
        // checks the match made by the constructor.
        d.Aceptar->click();
        QVERIFY(d.resultado());
        QTEST(*d.resultado(), "aceptada");
        // The button gives "Default" wherever the cursor is; in the "otra letra" row it stands on
        // "Caja".
        FrmReporteImpresoras boton(instaladas, editada, predeterminada);
        boton.Default->click();
        QCOMPARE(*boton.resultado(), QStringLiteral("Default"));
        FrmReporteImpresoras cancelada(instaladas, editada, predeterminada);
        cancelada.Cancelar->click();
        QVERIFY(!cancelada.resultado());
    }

    // ---------------------------------------------------------------- statements

    void sentencias_data()
    {
        // An empty aviso means the pair is accepted and resultado holds it. Otherwise aviso is the
        // start of the single message expected and no result may come out.
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("detalles");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("resultado");
        // Blanks around a statement are trimmed before joining, so the result equals kPar exactly.
        QTest::newRow("las dos") << kPar << "  select * from facturas  "
                                 << "select * from [facturas detalles]"
                                 << "" << kPar;
        // Without a bar neither box is filled, so the dialog is accepted with two empty boxes and
        // GRUPO is the one reported.
        QTest::newRow("sin |") << "select * from facturas"
                               << ""
                               << ""
                               << "Sql GRUPO"
                               << "";
        // A bar inside a quoted literal is refused as well. The stored pair is split at its first
        // "|", so on the next load this one would cut GRUPO short.
        QTest::newRow("| en GRUPO") << kPar << "select * from facturas where serie <> '|'"
                                    << "select * from [facturas detalles]"
                                    << "La sentencia GRUPO no puede llevar el carácter |"
                                    << "";
        QTest::newRow("|| en GRUPO") << kPar << "select serie || folio as f from facturas"
                                     << "select * from [facturas detalles]"
                                     << "La sentencia GRUPO no puede llevar el carácter |"
                                     << "";
        // Both statements are wrong here, yet a single message is expected: a failing GRUPO stops
        // the check before DETALLES.
        QTest::newRow("GRUPO falla y oculta DETALLES") << kPar << "select * from noexiste"
                                                       << "select * from tampoco"
                                                       << "Sql GRUPO"
                                                       << "";
        QTest::newRow("DETALLES falla") << kPar << "select * from facturas"
                                        << "select * from tampoco"
                                        << "Sql DETALLES"
                                        << "";
        QTest::newRow("una que escribe") << kPar << "delete from facturas"
                                         << "select * from [facturas detalles]"
                                         << "Sql GRUPO"
                                         << "";
    }
    void sentencias()
    {
        QFETCH(QString, guardada);
        QFETCH(QString, grupo);
        QFETCH(QString, detalles);
        QFETCH(QString, aviso);
        QFETCH(QString, resultado);
        // Rows are counted before and after accepting, because the "delete" case must be refused
        // and also leave the table as it was.
        Consulta antes(bd(), QStringLiteral("select count(*) from facturas"));
        antes.ejecutar();
        antes.siguiente();
        const qint64 facturas = antes.valor(0).toLongLong();
        FrmReporteSql d(bd(), guardada, QStringLiteral("Facturas"), QColor(255, 255, 0));
        // When the stored text has no bar the boxes are checked and left empty; grupo and detalles
        // of that row are not used.
        if (!guardada.contains(QLatin1Char('|'))) {
            QCOMPARE(d.Datos[0]->toPlainText(), QString());
            QCOMPARE(d.Datos[1]->toPlainText(), QString());
        } else {
            d.Datos[0]->setPlainText(grupo);
            d.Datos[1]->setPlainText(detalles);
        }
        d.Aceptar->click();
        if (aviso.isEmpty()) {
            QCOMPARE(guion().mostrados().size(), 0);
            QVERIFY(d.resultado());
            QCOMPARE(*d.resultado(), resultado);
        } else {
            QVERIFY(!d.resultado());
            QCOMPARE(guion().mostrados().size(), 1);
            // Just the start is compared, as what follows can be the database's own error text,
            // which differs between engines.
            QVERIFY2(guion().ultimo().texto.startsWith(aviso), qPrintable(guion().ultimo().texto));
        }
        Consulta despues(bd(), QStringLiteral("select count(*) from facturas"));
        despues.ejecutar();
        despues.siguiente();
        QCOMPARE(despues.valor(0).toLongLong(), facturas);
    }

    // A statement that cannot give its first row within the read-only
    // connection's time limit (made short here) is refused with the limit's
    // message: every print of the format would stop at it.
    void sentenciasLargas_data()
    {
        // QtTest runs a _data function before init(), when there is no session to ask which kind
        // of database is in use. Both forms of the statement are therefore carried in the row, and
        // the test picks one.
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("servidor");
        for (const SentenciaLarga &s :
             SentenciasLargas(QStringLiteral("uno"), QStringLiteral("(select 1 as uno) as u")))
            QTest::newRow(s.caso) << s.archivo << s.servidor;
    }
    void sentenciasLargas()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, servidor);
        FijarLimiteTiempoLectura(300);
        // The limit is shared by later tests and a failing QVERIFY returns at once, so a scope
        // guard puts it back to 0 on every way out.
        const auto restaurar = qScopeGuard([] { FijarLimiteTiempoLectura(0); });
        FrmReporteSql d(bd(), kPar, QStringLiteral("Facturas"), QColor(255, 255, 0));
        d.Datos[0]->setPlainText(bd().esServidor() ? servidor : archivo);
        // DETALLES is a quick, valid statement, so the one message expected can only come from
        // GRUPO.
        d.Datos[1]->setPlainText(QStringLiteral("select * from [facturas detalles]"));
        d.Aceptar->click();
        QVERIFY(!d.resultado());
        QCOMPARE(guion().mostrados().size(), 1);
        QVERIFY2(guion().ultimo().texto.startsWith(QStringLiteral("Sql GRUPO")), qPrintable(guion().ultimo().texto));
        QVERIFY2(guion().ultimo().texto.contains(QStringLiteral("La sentencia SQL tardó más de ")),
                 qPrintable(guion().ultimo().texto));
    }

    // A "|" inside the stored DETALLES stays in it; cancelling gives none.
    void sentenciaCarga()
    {
        // The split is at the first bar: "a" goes to GRUPO and "b|c" to DETALLES. An empty
        // document name gives "?" as its relation.
        FrmReporteSql d(bd(), QStringLiteral("a|b|c"), QString(), QColor());
        QCOMPARE(d.Datos[0]->toPlainText(), QStringLiteral("a"));
        QCOMPARE(d.Datos[1]->toPlainText(), QStringLiteral("b|c"));
        QCOMPARE(d.Relacion->text(), QStringLiteral("?"));
        d.Cancelar->click();
        QVERIFY(!d.resultado());
    }

    void relaciones_data()
    {
        // Documents may share a field: CxC and cxp both give PAGO, and the two kinds of notes give
        // NOTA. An empty name gives "?".
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("campo");
        QTest::newRow("OrdenesCompra") << "OrdenesCompra"
                                       << "ORDEN";
        QTest::newRow("Facturas") << "Facturas"
                                  << "FACTURA";
        QTest::newRow("CxC") << "CxC"
                             << "PAGO";
        QTest::newRow("cxp") << "cxp"
                             << "PAGO";
        QTest::newRow("NotasCliente") << "NotasCliente"
                                      << "NOTA";
        QTest::newRow("NotasProveedor") << "NotasProveedor"
                                        << "NOTA";
        QTest::newRow("Inventarios") << "Inventarios"
                                     << "AJUSTE";
        QTest::newRow("vacío") << ""
                               << "?";
    }
    void relaciones()
    {
        QFETCH(QString, documento);
        FrmReporteSql d(bd(), kPar, documento, QColor());
        QTEST(d.Relacion->text(), "campo");
    }

    // ---------------------------------------------------------------- caption

    // The focus starts in the box only for an empty caption; the box drops
    // blanks, apostrophes, backticks and degree signs; Ctrl+Enter starts a
    // line, Enter moves on; 255 characters at most; a cancel gives none.
    void titulo()
    {
        FrmReporteTitulo vacio(QString(), QColor(255, 255, 0));
        vacio.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vacio));
        // Keyboard focus exists only in the active window, so without this hasFocus() could be
        // false for reasons that have nothing to do with the dialog.
        QApplication::setActiveWindow(&vacio);
        QVERIFY(vacio.Datos->hasFocus());
        // Of these keys the leading blank, the apostrophe, the backtick and the degree sign are
        // dropped, while the blank after "20" stays: the line becomes "la20 " with its trailing
        // blank, which the result keeps too.
        QTest::keyClicks(vacio.Datos, QStringLiteral(" l'a`20° "));
        QTest::keyClick(vacio.Datos, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(vacio.Datos, QStringLiteral("%p"));
        // Plain Enter must add no line break. The focus leaves the box and the text stays at two
        // lines.
        QTest::keyClick(vacio.Datos, Qt::Key_Return);
        QVERIFY(!vacio.Datos->hasFocus());
        QCOMPARE(vacio.Datos->toPlainText(), QStringLiteral("la20 \n%p"));
        vacio.Aceptar->click();
        QCOMPARE(*vacio.resultado(), QStringLiteral("la20 \n%p"));

        FrmReporteTitulo lleno(QStringLiteral("Etiqueta1"), QColor());
        lleno.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lleno));
        QApplication::setActiveWindow(&lleno);
        QVERIFY(!lleno.Datos->hasFocus());
        // A filled caption opens with the focus elsewhere, so the box needs it before the key
        // below can reach it.
        lleno.Datos->setFocus();
        // Text set by code is cut as typed text is: 300 characters shrink to kMaximoTitulo, and
        // one more key on the full box changes nothing.
        lleno.Datos->setPlainText(QString(300, QLatin1Char('x')));
        QCOMPARE(lleno.Datos->toPlainText().size(), kMaximoTitulo);
        QTest::keyClick(lleno.Datos, Qt::Key_Y);
        QCOMPARE(lleno.Datos->toPlainText().size(), kMaximoTitulo);
        lleno.Cancelar->click();
        QVERIFY(!lleno.resultado());
    }
};

// Both halves run without error, so tests can change one half and know that a failure comes from
// it. There are no blanks around the bar, which the exact comparison of an accepted pair relies
// on.
const QString TstDialogosReporte::kPar = QStringLiteral("select * from facturas|select * from [facturas detalles]");

// The moc include that follows is needed because a class with Q_OBJECT is declared in a source
// file and not in a header.
VELTRANO_PRUEBA(TstDialogosReporte)
#include "tst_dialogosreporte.moc"
