// The recipients dialog on a real company database of the run's kind,
// offscreen with the scripted ui: what it loads by the window that opens it
// (the invoice list, the credit-note list, the invoice preview), its keys,
// box cleaning and focus, the checks of Aceptar with their messages, the XML
// box by scheme and the regeneration, the hand-over record, the write-back
// of the customer's addresses only on a change, and Cancelar writing
// nothing.
#include "common/sesion/entorno.h"
#include "lists/bajas/cajamultilinea.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "printing/destinatarios/destinatarios.h"
#include "printing/destinatarios/mdiiniciodestinatarios.h"
#include "printing/vistaprevia/vistapreviaactual.h"
#include "sales/listafacturas/accionesfacturas.h"

#include "capturas.h"
#include "filaprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Given to the session in init and read back in limpiezaDeCajas, where the entered box must have
// exactly this Base colour and the box left behind must not.
const QColor kColorFoco(255, 255, 192);
// Follows from init's seeds: the key A-1 and empresa.Nombre, "ACME SA DE CV". Changing either seed
// breaks this text and the similar ones written out in carga_data.
const QString kMensajeA1 = QStringLiteral("SU FACTURA No. A-1 DE ACME SA DE CV");

} // namespace

// Qt Test runs init and cleanup around each test function and each data row, so a row starts from
// freshly seeded tables, an empty XML folder and a blank hand-over record. The dialog takes its
// input from globals (entorno(), VistaPreviaActual(), the opener's object name) and gives its
// result in CorreoDocumentoActual(); a test therefore sets the globals first, then opens the
// dialog through abrir, acts on it, and last reads the record, the database or the scripted ui.
class TstDestinatarios : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Serves as carpetas.Xml for one test, so an XML file written by one row cannot be found by
    // the next.
    std::unique_ptr<QTemporaryDir> m_carpeta;
    // The handler table as it was before InstalarDestinatarios; cleanup puts it back, so what this
    // test installs does not stay for others.
    Manejadores m_antes;
    // One widget lives through all the tests. init clears its caption but not its object name, so
    // a test that opens from a list must set the name itself, as abrirFactura and abrirNota do.
    QWidget m_lista; // the opener: a stand-in of the list named by each test

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    // For A-1 this gives the folder's path plus "/A-1.xml", the name under which the dialog is
    // expected to find and hand over the file.
    QString rutaXml(const QString &clave) const { return entorno().carpetas.Xml + QLatin1Char('/') + clave + ".xml"; }

    // The defaults give an uncancelled invoice of the seeded customer. The receptor name differs
    // on purpose from that customer's own row, "CLIENTE SIETE", so carga can tell that
    // clienteActual.Nombre comes from the document.
    void factura(const QString &clave, const QString &esquema, int cliente = 7, const QString &status = "POR COBRAR")
    {
        InsertarFilaValida(bd(), QStringLiteral("facturas"),
                           {{"factura", clave},
                            {"esquema", esquema},
                            {"cliente", cliente},
                            {"status", status},
                            {"receptornombre", QStringLiteral("JOSÉ PÉREZ")}});
    }

    // A QVERIFY that fails here marks the test as failed but returns from this helper alone; the
    // calling test goes on. The file is closed when f goes out of scope, so its content is on disk
    // before the dialog looks for it.
    void escribir(const QString &ruta, const QByteArray &contenido)
    {
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    // A missing file reads the same as an empty one. Callers compare with non-empty content, so a
    // file that was deleted shows up as a difference.
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Reads the table itself, not the dialog. A null column and an empty text both compare equal
    // to "", which is why guardarCorreos asks for isNull separately. A missing customer gives an
    // empty list, which matches no expected list of three.
    QStringList correosGuardados(int cliente = 7)
    {
        Consulta c(bd(), QStringLiteral("select email1, email2, email3 from clientes where numero = ?"));
        c << cliente;
        c.ejecutar();
        if (!c.siguiente())
            return {};
        return {c.valor(0).toString(), c.valor(1).toString(), c.valor(2).toString()};
    }

    // The dialog as its registered window makes it over `abridor`.
    std::unique_ptr<MDIInicioDestinatarios> abrir(const QString &ventana, QWidget *abridor)
    {
        // value() gives an empty factory for a name that is not registered; the empty pointer
        // returned then fails the caller's QVERIFY(d) instead of crashing on the call.
        const FabricaVentana crear = manejadores().ventanas.value(ventana);
        if (!crear)
            return {};
        // The caller owns the dialog. As a local of the test it is destroyed before cleanup
        // restores the globals and ends the session.
        return std::unique_ptr<MDIInicioDestinatarios>(qobject_cast<MDIInicioDestinatarios *>(crear(abridor)));
    }

    // An invoice's dialog from the invoice list, shown and active.
    std::unique_ptr<MDIInicioDestinatarios> abrirFactura(const QString &clave)
    {
        // The name and the key must be in place before the factory runs, because the dialog loads
        // its document while it is being made: carga checks the boxes without ever showing it.
        m_lista.setObjectName(QStringLiteral("FrmFacturas"));
        entorno().registroActual.Factura = clave;
        auto d = abrir(QStringLiteral("MDIInicioDestinatarios"), &m_lista);
        if (d) {
            d->show();
            // Focus checks need an active window. If activation times out the caller gets an empty
            // pointer, so the failure appears at its QVERIFY(d) and not later as a puzzling focus
            // mismatch.
            if (!QTest::qWaitForWindowActive(d.get()))
                return {};
        }
        return d;
    }

    // The same for a credit note, with its own object name and its own key slot. It does not wait
    // for activation, since correoDocumento, which uses it, checks no focus.
    std::unique_ptr<MDIInicioDestinatarios> abrirNota(const QString &clave)
    {
        m_lista.setObjectName(QStringLiteral("FrmNotasCliente"));
        entorno().registroActual.Nota = clave;
        auto d = abrir(QStringLiteral("MDIInicioDestinatarios"), &m_lista);
        if (d)
            d->show();
        return d;
    }

    // The mail text box is reached through its accessor, not by name; teclas makes the reverse
    // translation when it names the focused widget. An unknown name gives null.
    static QWidget *control(MDIInicioDestinatarios &d, const QString &nombre)
    {
        if (nombre == QLatin1String("Datos5"))
            return d.Mensaje();
        return d.findChild<QWidget *>(nombre);
    }

private Q_SLOTS:
    // The order matters: the session must exist before the environment is filled and rows are
    // inserted, and the handler table must be copied before InstalarDestinatarios changes it.
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_carpeta = std::make_unique<QTemporaryDir>();
        m_antes = manejadores();
        Entorno &e = entorno();
        e.carpetas.Xml = m_carpeta->path();
        e.empresa.De = QStringLiteral("ventas@acme.mx");
        e.empresa.Nombre = QStringLiteral("ACME SA DE CV");
        e.empresa.Empresa = QStringLiteral("ACME");
        e.sesion.ColorFoco = kColorFoco;
        // Also drops a sender typed in an earlier test: Remitente belongs to this record and would
        // otherwise be offered again in place of empresa.De.
        CorreoDocumentoActual() = CorreoDocumento{};
        VistaPreviaActual() = VistaPrevia{};
        InstalarDestinatarios();
        m_lista.setWindowTitle(QString());
        // email2 is left out and so loads as an empty box, while the capital in email3 shows that
        // loading and storing keep the letter case.
        InsertarFilaValida(
            bd(), QStringLiteral("clientes"),
            {{"numero", 7}, {"nombre", "CLIENTE SIETE"}, {"email1", "uno@cliente.mx"}, {"email3", "Tres@Cliente.mx"}});
        // The first four invoices differ in scheme alone: CFDI and CFD offer the XML box, CBB and
        // NOTA do not. A-5 is a CFDI that is cancelled, so its XML may be sent but not rebuilt.
        factura(QStringLiteral("A-1"), QStringLiteral("CFDI"));
        factura(QStringLiteral("A-2"), QStringLiteral("CFD"));
        factura(QStringLiteral("A-3"), QStringLiteral("CBB"));
        factura(QStringLiteral("A-4"), QStringLiteral("NOTA"));
        factura(QStringLiteral("A-5"), QStringLiteral("CFDI"), 7, QStringLiteral("BAJA"));
        // No customer 99 is seeded, so this invoice exists while its customer row does not.
        factura(QStringLiteral("A-9"), QStringLiteral("CFDI"), 99);
        // The name differs from the invoices' one, so a load that took the invoice's receptor for
        // a note would show in nombreCliente.
        InsertarFilaValida(bd(), QStringLiteral("notas cliente"),
                           {{"nota", "N-1"},
                            {"esquema", "CFDI"},
                            {"cliente", 7},
                            {"status", "ALTA"},
                            {"receptornombre", "JOSÉ PÉREZ NOTA"}});
    }

    // Qt Test calls this after a failed test too, so the globals are put back either way. The
    // session is dropped before the folder that its carpetas.Xml names.
    void cleanup()
    {
        manejadores() = m_antes;
        CorreoDocumentoActual() = CorreoDocumento{};
        VistaPreviaActual() = VistaPrevia{};
        m_sesion.reset();
        m_carpeta.reset();
    }

    // ---------------------------------------------------------------- load

    void carga_data()
    {
        // Each row gives the opener and the key, then what the boxes must show. carga fetches the
        // input columns itself and compares most of the others through QTEST, which looks the
        // expected value up by column name.
        QTest::addColumn<QString>("ventana");
        QTest::addColumn<QString>("abridor");       // the opener's name; for the preview its kind
        QTest::addColumn<QString>("titulo");        // the opener's caption, which plays no part
        QTest::addColumn<QString>("clave");         // RegistroActual or the preview's key
        QTest::addColumn<QString>("etiqueta");      // Label(0)
        QTest::addColumn<QStringList>("correos");   // Datos(1) to Datos(3)
        QTest::addColumn<QString>("documento");     // Datos(4)
        QTest::addColumn<QString>("mensaje");       // Datos(5)
        QTest::addColumn<bool>("xml");              // "&Xml" offered
        QTest::addColumn<bool>("formato");          // "Formato" shown
        QTest::addColumn<int>("cliente");           // the customer number held
        QTest::addColumn<QString>("nombreCliente"); // ClienteActual.Nombre afterwards
        // The trailing 2 is what carga uses to tell the preview's window from the list's.
        const QString d = "MDIInicioDestinatarios", d2 = "MDIInicioDestinatarios2";
        // The texts of the customer seeded in init, and the three blanks expected when no customer
        // is loaded.
        const QStringList cliente7{"uno@cliente.mx", "", "Tres@Cliente.mx"}, vacios{"", "", ""};
        const QString nota = "SU NOTA DE CREDITO No. N-1 DE ACME SA DE CV";
        QTest::newRow("lista-cfdi") << d << "FrmFacturas"
                                    << "Facturas"
                                    << "A-1"
                                    << "Factura :" << cliente7 << "A-1" << kMensajeA1 << true << true << 7
                                    << "JOSÉ PÉREZ";
        QTest::newRow("lista-cfd") << d << "FrmFacturas"
                                   << ""
                                   << "A-2"
                                   << "Factura :" << cliente7 << "A-2"
                                   << "SU FACTURA No. A-2 DE ACME SA DE CV" << true << true << 7 << "JOSÉ PÉREZ";
        // The two visibility columns follow different rules: "xml" depends on the scheme,
        // "formato" on the kind of document. A CBB invoice therefore hides the first and shows the
        // second, and the credit note N-1 does the opposite.
        QTest::newRow("lista-cbb") << d << "FrmFacturas"
                                   << ""
                                   << "A-3"
                                   << "Factura :" << cliente7 << "A-3"
                                   << "SU FACTURA No. A-3 DE ACME SA DE CV" << false << true << 7 << "JOSÉ PÉREZ";
        QTest::newRow("lista-nota-fiscal")
            << d << "FrmFacturas"
            << ""
            << "A-4"
            << "Factura :" << cliente7 << "A-4"
            << "SU FACTURA No. A-4 DE ACME SA DE CV" << false << true << 7 << "JOSÉ PÉREZ";
        QTest::newRow("lista-credito") << d << "FrmNotasCliente"
                                       << "Notas Cliente"
                                       << "N-1"
                                       << "Nota :" << cliente7 << "N-1" << nota << true << false << 7
                                       << "JOSÉ PÉREZ NOTA";
        // The kind comes from the opener, never from a caption.
        QTest::newRow("caption-no-cuenta")
            << d << "FrmFacturas"
            << "Notas Cliente"
            << "A-1"
            << "Factura :" << cliente7 << "A-1" << kMensajeA1 << true << true << 7 << "JOSÉ PÉREZ";
        // An opener that is neither list loads nothing although registroActual.Factura holds a
        // valid key and the caption says "Facturas". The label keeps "Factura :", the customer
        // number stays 0 and clienteActual is not touched.
        QTest::newRow("otra-ventana") << d << "FrmRemisiones"
                                      << "Facturas"
                                      << "A-1"
                                      << "Factura :" << vacios << ""
                                      << "" << false << false << 0 << "ANTES";
        // The invoice's customer row is missing: sender, key and text only.
        QTest::newRow("sin-cliente") << d << "FrmFacturas"
                                     << ""
                                     << "A-9"
                                     << "Factura :" << vacios << "A-9"
                                     << "SU FACTURA No. A-9 DE ACME SA DE CV" << false << true << 0 << "ANTES";
        // The key comes from the preview record: registroActual.Factura still holds A-3 here, and
        // A-3 would show another key and no XML box.
        QTest::newRow("vista-factura") << d2 << "Facturas"
                                       << ""
                                       << "A-2"
                                       << "Factura :" << cliente7 << "A-2"
                                       << "SU FACTURA No. A-2 DE ACME SA DE CV" << true << true << 7 << "JOSÉ PÉREZ";
        QTest::newRow("vista-credito") << d2 << "notas cliente"
                                       << ""
                                       << "N-1"
                                       << "Nota :" << cliente7 << "N-1" << nota << true << false << 7
                                       << "JOSÉ PÉREZ NOTA";
    }

    void carga()
    {
        QFETCH(QString, ventana);
        QFETCH(QString, abridor);
        QFETCH(QString, titulo);
        QFETCH(QString, clave);
        Entorno &e = entorno();
        // A marker: rows that load no customer must leave it as it is, the others must replace it.
        e.clienteActual.Nombre = QStringLiteral("ANTES");
        // What the other slots hold must not be taken.
        e.registroActual.Factura = QStringLiteral("A-3");
        // N-0 exists in no table and A-3 is a different invoice, so a load from the wrong slot
        // shows in the key, the text or the boxes. The branches below overwrite the slot that the
        // row really uses.
        e.registroActual.Nota = QStringLiteral("N-0");
        // Set to true so that the check near the end proves that opening the dialog clears an
        // acceptance left from before.
        CorreoDocumentoActual().Aceptado = true;
        const bool vista = ventana.endsWith(QLatin1Char('2'));
        if (vista) {
            // For the preview, abridor is the kind of document and not a widget name. With a note,
            // registroActual.Nota gets the same key, while with an invoice the other slot keeps
            // its decoy.
            VistaPreviaActual() = {abridor, clave};
            if (DocumentoDeNombre(abridor) == DocumentoCorreo::Nota)
                e.registroActual.Nota = clave;
        } else {
            m_lista.setObjectName(abridor);
            (abridor == QLatin1String("FrmNotasCliente") ? e.registroActual.Nota : e.registroActual.Factura) = clave;
        }
        m_lista.setWindowTitle(titulo);
        // The opener may be a widget inside the list.
        QWidget interior(&m_lista);
        // The list's dialog is opened from a child, so it has to look up through the parents to
        // find the named list; the preview's gets no opener at all. interior is declared before d
        // and so outlives it.
        auto d = abrir(ventana, vista ? nullptr : &interior);
        QVERIFY(d);
        QCOMPARE(d->objectName(), ventana);
        QCOMPARE(d->windowTitle(), QStringLiteral("Destinatarios"));
        QTEST(d->EtiquetaDocumento()->text(), "etiqueta");
        QFETCH(QStringList, correos);
        QCOMPARE((QStringList{d->Datos(1)->text(), d->Datos(2)->text(), d->Datos(3)->text()}), correos);
        QTEST(d->Datos(4)->text(), "documento");
        QTEST(d->Mensaje()->texto(), "mensaje");
        // The dialog is never shown in this test, so isVisible() would be false for all its
        // controls. isVisibleTo tells whether the box would appear once the dialog does.
        QTEST(d->Xml()->isVisibleTo(d.get()), "xml");
        QVERIFY(!d->Xml()->isChecked());
        QTEST(d->Frame3()->isVisibleTo(d.get()), "formato");
        QCOMPARE(d->Formato()->currentText(), QStringLiteral("Normal"));
        QVERIFY(d->Pdf(1)->isChecked());
        QTEST(int(d->cliente()), "cliente");
        QTEST(e.clienteActual.Nombre, "nombreCliente");
        // Without a document there is no sender and no way to press "&Aceptar". The missing
        // customer of A-9 is a different case: the kind is still an invoice, so the sender is
        // loaded and the button is enabled.
        const bool documento = d->tipo() != DocumentoCorreo::Ninguno;
        QCOMPARE(d->Datos(0)->text(), documento ? e.empresa.De : QString());
        QCOMPARE(d->Aceptar()->isEnabled(), documento);
        QVERIFY(d->Datos(0)->isReadOnly());
        QVERIFY(d->Datos(4)->isReadOnly());
        QVERIFY(!CorreoDocumentoActual().Aceptado);
        // The list's dialog has the taller address boxes in a 12-point font.
        for (int i = 0; i <= 3; ++i)
            QCOMPARE(d->Datos(i)->font().pointSize() == 12, !vista);
        // Loading is silent, even with an unknown opener or a missing customer.
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // The customer's addresses read as stored: a null column is an empty box.
    void cargaDeNulos()
    {
        // Must run before the dialog opens, since the addresses are read then. email2 was not
        // seeded, so all three boxes are expected blank.
        bd().ejecutar(QStringLiteral("update clientes set email1 = null, email3 = null where numero = 7"));
        auto d = abrirFactura(QStringLiteral("A-1"));
        QVERIFY(d);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(d->Datos(i)->text(), QString());
        // The customer still counts as loaded when it has no addresses.
        QCOMPARE(d->cliente(), 7);
    }

    // ---------------------------------------------------------------- keys

    void teclas_data()
    {
        QTest::addColumn<QString>("desde");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("hacia");
        // Enter and Down go forward and Up goes back, along the order Datos1 to Datos5, Aceptar,
        // Cancelar, the PDF options, Xml1 and Formato. The read-only document box Datos4 is a stop
        // like the rest.
        QTest::newRow("enter-para1") << "Datos1" << int(Qt::Key_Return) << "Datos2";
        QTest::newRow("abajo-para3") << "Datos3" << int(Qt::Key_Down) << "Datos4";
        QTest::newRow("arriba-para2") << "Datos2" << int(Qt::Key_Up) << "Datos1";
        QTest::newRow("enter-documento") << "Datos4" << int(Qt::Key_Enter) << "Datos5";
        QTest::newRow("enter-mensaje") << "Datos5" << int(Qt::Key_Return) << "Aceptar";
        QTest::newRow("arriba-mensaje") << "Datos5" << int(Qt::Key_Up) << "Datos4";
        QTest::newRow("esc-para2") << "Datos2" << int(Qt::Key_Escape) << "Cancelar";
        QTest::newRow("esc-remitente") << "Datos0" << int(Qt::Key_Escape) << "Cancelar";
        QTest::newRow("esc-mensaje") << "Datos5" << int(Qt::Key_Escape) << "Cancelar";
        // Escape never closes the dialog in these rows: from a box or an option it goes to
        // Cancelar, and from the two buttons it goes back to the sender.
        QTest::newRow("esc-aceptar") << "Aceptar" << int(Qt::Key_Escape) << "Datos0";
        QTest::newRow("esc-cancelar") << "Cancelar" << int(Qt::Key_Escape) << "Datos0";
        QTest::newRow("esc-pdf2") << "Pdf2" << int(Qt::Key_Escape) << "Cancelar";
        // The options are one stop: a Tab leaves the group either way.
        QTest::newRow("abajo-pdf1") << "Pdf1" << int(Qt::Key_Down) << "Xml1";
        QTest::newRow("arriba-pdf2") << "Pdf2" << int(Qt::Key_Up) << "Cancelar";
        QTest::newRow("enter-pdf3") << "Pdf3" << int(Qt::Key_Return) << "Xml1";
        QTest::newRow("esc-xml") << "Xml1" << int(Qt::Key_Escape) << "Cancelar";
        QTest::newRow("enter-xml") << "Xml1" << int(Qt::Key_Return) << "Formato";
        QTest::newRow("esc-formato") << "Formato" << int(Qt::Key_Escape) << "Cancelar";
        // From the last control round to the first; the sender has no Tab stop.
        QTest::newRow("enter-formato") << "Formato" << int(Qt::Key_Return) << "Datos1";
        QTest::newRow("arriba-para1") << "Datos1" << int(Qt::Key_Up) << "Formato";
        QTest::newRow("tab-cancelar") << "Cancelar" << int(Qt::Key_Tab) << "Pdf1";
    }

    void teclas()
    {
        QFETCH(QString, desde);
        QFETCH(int, tecla);
        QFETCH(QString, hacia);
        auto d = abrirFactura(QStringLiteral("A-1"));
        QVERIFY(d);
        QWidget *inicio = control(*d, desde);
        QVERIFY(inicio);
        // Focus may arrive later through the event loop, hence the retrying comparison below
        // before the key is sent.
        inicio->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), inicio);
        QTest::keyClick(inicio, Qt::Key(tecla));
        QWidget *foco = QApplication::focusWidget();
        QVERIFY(foco);
        QCOMPARE(foco == d->Mensaje() ? QStringLiteral("Datos5") : foco->objectName(), hacia);
        // This is the check that Enter or Escape did not close the dialog; the result alone would
        // not show it, as Rejected is also the value of a dialog that has not finished.
        QVERIFY(d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        // No key typed a character into the mail text.
        QCOMPARE(d->Mensaje()->texto(), kMensajeA1);
    }

    // The arrows keep their use in the layout list.
    void flechasEnFormato()
    {
        auto d = abrirFactura(QStringLiteral("A-1"));
        QVERIFY(d);
        d->Formato()->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(d->Formato()->hasFocus());
        // Down moves the choice from "Normal" to the next entry and the focus stays, unlike in the
        // other controls. Enter and Escape still leave the list, as teclas_data has it.
        QTest::keyClick(d->Formato(), Qt::Key_Down);
        QVERIFY(d->Formato()->hasFocus());
        QCOMPARE(d->Formato()->currentText(), QStringLiteral("Agrupar"));
    }

    // F8 in the sender box, and only there, switches it to typing and back;
    // an empty sender disables "&Aceptar".
    void remitenteConF8()
    {
        auto d = abrirFactura(QStringLiteral("A-1"));
        QVERIFY(d);
        QLineEdit *de = d->Datos(0);
        // The sender can take focus but Tab skips it, which is why the round in teclas_data ends
        // at Datos1 and not at Datos0.
        QVERIFY(!(de->focusPolicy() & Qt::TabFocus));
        QTest::keyClick(d->Datos(1), Qt::Key_F8);
        QVERIFY(de->isReadOnly());
        de->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(de->hasFocus());
        // While the box is read-only, a typed letter must leave the text alone.
        QTest::keyClicks(de, QStringLiteral("x"));
        QCOMPARE(de->text(), QStringLiteral("ventas@acme.mx"));
        QTest::keyClick(de, Qt::Key_F8);
        QVERIFY(!de->isReadOnly());
        // Selecting all and pressing Delete empties the box as a user would, so the button has to
        // follow the text while it changes, without waiting for the box to lose focus.
        de->selectAll();
        QTest::keyClick(de, Qt::Key_Delete);
        QCOMPARE(de->text(), QString());
        QVERIFY(!d->Aceptar()->isEnabled());
        QTest::keyClicks(de, QStringLiteral("otro@acme.mx"));
        QVERIFY(d->Aceptar()->isEnabled());
        QTest::keyClick(de, Qt::Key_F8);
        QVERIFY(de->isReadOnly());
    }

    // A company without a sender address: the dialog says what is missing
    // and how to supply it, until a sender is typed.
    void sinRemitenteLoDice()
    {
        // Cleared before opening, because the dialog takes the sender from here when it loads.
        entorno().empresa.De.clear();
        auto d = abrirFactura(QStringLiteral("A-1"));
        QVERIFY(d);
        QLabel *aviso = d->AvisoRemitente();
        QVERIFY(aviso);
        QVERIFY(!d->Aceptar()->isEnabled());
        QVERIFY(aviso->isVisible());
        QCOMPARE(aviso->text(), kAvisoSinRemitente.toString());
        // The comparison with the constant would pass with any wording, so these two checks make
        // sure that the notice itself still names the key and the menu that solve the problem.
        QVERIFY(aviso->text().contains(QStringLiteral("F8")));
        QVERIFY(aviso->text().contains(QStringLiteral("Utilerías")));
        QLineEdit *de = d->Datos(0);
        QVERIFY(de->toolTip().contains(QStringLiteral("F8")));
        de->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(de->hasFocus());
        QTest::keyClick(de, Qt::Key_F8);
        QTest::keyClicks(de, QStringLiteral("cobranza@acme.mx"));
        QVERIFY(d->Aceptar()->isEnabled());
        QVERIFY(!aviso->isVisible());
        // A picture is saved only when the run asks for it. The sender is emptied first, so the
        // image shows the state without one; a failed save fails the test.
        if (ImagenesPedidas()) {
            de->clear();
            QVERIFY(d->grab().save(CarpetaCapturas() + QStringLiteral("/destinatarios-sin-remitente.png")));
        }
    }

    // Entering a box cleans it, paints it and selects it; leaving cleans it
    // and gives back the window colour.
    void limpiezaDeCajas()
    {
        auto d = abrirFactura(QStringLiteral("A-1"));
        QVERIFY(d);
        QLineEdit *caja = d->Datos(2);
        caja->setText(QStringLiteral("  d'o`s°@cliente.mx  "));
        caja->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(caja->hasFocus());
        QCOMPARE(caja->text(), QStringLiteral("dos@cliente.mx"));
        QCOMPARE(caja->selectedText(), caja->text());
        QCOMPARE(caja->palette().color(QPalette::Base), kColorFoco);
        caja->setText(QStringLiteral(" Tres'@x.mx "));
        d->Datos(3)->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(d->Datos(3)->hasFocus());
        QCOMPARE(caja->text(), QStringLiteral("Tres@x.mx"));
        QVERIFY(caja->palette().color(QPalette::Base) != kColorFoco);
    }

    // ---------------------------------------------------------------- checks

    void validar_data()
    {
        QTest::addColumn<QString>("remitente");
        QTest::addColumn<QStringList>("para");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("mensaje"); // empty: it passes
        // The index of the Datos box that should get the focus: 0 the sender, 1 the first
        // recipient, 4 the document. It is not compared in the row that passes.
        QTest::addColumn<int>("caja");
        // One address is enough, in any position: here it is the third box.
        QTest::newRow("completo") << "a@x.mx" << QStringList{"", "", "c@x.mx"} << "A-1"
                                  << "" << 0;
        // This row lacks the document too, and the next one as well, so they also fix the order of
        // the checks: sender, then recipients, then document.
        QTest::newRow("sin-remitente") << "" << QStringList{"b@x.mx", "", ""} << ""
                                       << "Se requiere el correo del remitente" << 0;
        QTest::newRow("sin-destinatarios") << "a@x.mx" << QStringList{"", "", ""} << ""
                                           << "Se requiere al menos el correo de un destinatario" << 1;
        QTest::newRow("sin-documento") << "a@x.mx" << QStringList{"", "b@x.mx", ""} << ""
                                       << "Se requiere la entrada de un documento" << 4;
    }

    void validar()
    {
        QFETCH(QString, remitente);
        QFETCH(QStringList, para);
        QFETCH(QString, documento);
        QFETCH(QString, mensaje);
        // Calls the check without a dialog. An empty optional means that the data pass; otherwise
        // it carries the message and the box.
        const auto rechazo = ValidarDestinatarios(remitente, {para[0], para[1], para[2]}, documento);
        QCOMPARE(rechazo.has_value(), !mensaje.isEmpty());
        if (rechazo) {
            QCOMPARE(rechazo->mensaje, mensaje);
            QTEST(rechazo->caja, "caja");
        }
    }

    // The dialog's refusals: a warning titled "Veltrano", the focus on the
    // box concerned, the dialog open and nothing handed over or stored.
    void rechazosDeAceptar_data()
    {
        QTest::addColumn<bool>("sinRemitente");
        QTest::addColumn<bool>("conDocumento");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sin-destinatarios") << false << true << "Se requiere al menos el correo de un destinatario"
                                           << "Datos1";
        // The recipients are empty in this row too, so the dialog must report the sender first, in
        // the same order as ValidarDestinatarios.
        QTest::newRow("sin-remitente") << true << true << "Se requiere el correo del remitente"
                                       << "Datos0";
        QTest::newRow("sin-documento") << false << false << "Se requiere la entrada de un documento"
                                       << "Datos4";
    }

    void rechazosDeAceptar()
    {
        QFETCH(bool, sinRemitente);
        QFETCH(bool, conDocumento);
        // FrmRemisiones is an opener that loads no document, which is how the row without one is
        // made, although a valid invoice key is set.
        m_lista.setObjectName(conDocumento ? QStringLiteral("FrmFacturas") : QStringLiteral("FrmRemisiones"));
        entorno().registroActual.Factura = QStringLiteral("A-1");
        auto d = abrir(QStringLiteral("MDIInicioDestinatarios"), &m_lista);
        QVERIFY(d);
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        // Without a document the sender loads empty, so it is filled here, and the recipients
        // below, to let the checks get as far as the document.
        d->Datos(0)->setText(sinRemitente ? QString() : QStringLiteral("ventas@acme.mx"));
        for (int i = 1; i <= 3; ++i)
            d->Datos(i)->setText(conDocumento ? QString() : QStringLiteral("b@x.mx"));
        // Called directly, because the button is disabled when the sender is empty or there is no
        // document and a click would do nothing.
        QVERIFY(!d->aceptar());
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().icono, Icono::Exclamacion);
        QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        QTEST(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), "foco");
        QVERIFY(d->isVisible());
        QVERIFY(!CorreoDocumentoActual().Aceptado);
        QCOMPARE(CorreoDocumentoActual().ArchivoPdf, QString());
        QCOMPARE(correosGuardados(), (QStringList{"uno@cliente.mx", "", "Tres@Cliente.mx"}));
    }

    // ---------------------------------------------------------------- Aceptar

    // What an accepted dialog hands over, by document and choices.
    void correoDocumento_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("nota");
        QTest::addColumn<int>("variante");
        // Counted from 0, while the format handed over counts from 1: position 1, "Agrupar", gives
        // 2. A credit note has no such choice, so "nota-xml" picks position 2 and still hands over
        // 1.
        QTest::addColumn<int>("formato");  // the position chosen in the list
        QTest::addColumn<bool>("xml");     // ticked (shown or not)
        QTest::addColumn<bool>("archivo"); // an XML file of the key is there
        QTest::addColumn<int>("esperadoFormato");
        QTest::addColumn<QString>("esperadaVariante");
        QTest::addColumn<bool>("conXml"); // ArchivoXml set
        // The file exists but the box is not ticked, so no XML goes along. For the copies, option
        // 1 hands over an empty variant, 2 "Copia" and 3 "Original".
        QTest::newRow("pdf-normal") << "A-1" << false << 1 << 0 << false << true << 1 << "" << false;
        QTest::newRow("copia-agrupar") << "A-1" << false << 2 << 1 << false << false << 2 << "Copia" << false;
        QTest::newRow("original-una-hoja") << "A-1" << false << 3 << 2 << false << false << 3 << "Original" << false;
        QTest::newRow("prediseno") << "A-2" << false << 1 << 3 << false << false << 4 << "" << false;
        // The box is ticked in code although a CBB hides it, and a file of that key exists; still
        // no XML may be handed over.
        QTest::newRow("cbb-xml-oculto") << "A-3" << false << 1 << 0 << true << true << 1 << "" << false;
        QTest::newRow("baja-xml") << "A-5" << false << 1 << 0 << true << true << 1 << "" << true;
        // Ticked but without a file: the dialog accepts without a message and leaves ArchivoXml
        // empty, so no path to a missing file is handed over.
        QTest::newRow("baja-xml-sin-archivo") << "A-5" << false << 1 << 0 << true << false << 1 << "" << false;
        QTest::newRow("nota-xml") << "N-1" << true << 2 << 2 << true << true << 1 << "Copia" << true;
        QTest::newRow("nota-xml-sin-archivo") << "N-1" << true << 1 << 0 << true << false << 1 << "" << false;
    }

    void correoDocumento()
    {
        QFETCH(QString, clave);
        QFETCH(bool, nota);
        QFETCH(int, variante);
        QFETCH(int, formato);
        QFETCH(bool, xml);
        QFETCH(bool, archivo);
        QFETCH(bool, conXml);
        const QByteArray guardado = "<cfdi:Comprobante guardado=\"si\"/>";
        if (archivo)
            escribir(rutaXml(clave), guardado);
        // A path left from an earlier mail. The rows without XML must empty it, or the old file
        // would go out with the new document.
        CorreoDocumentoActual().ArchivoXml = QStringLiteral("/anterior.xml");
        auto d = nota ? abrirNota(clave) : abrirFactura(clave);
        QVERIFY(d);
        d->Datos(2)->setText(QStringLiteral("dos@cliente.mx"));
        d->Mensaje()->fijarTexto(QStringLiteral("Le enviamos su documento."));
        d->Pdf(variante)->setChecked(true);
        d->Formato()->setCurrentIndex(formato);
        d->Xml()->setChecked(xml);
        QVERIFY(d->aceptar());
        QCOMPARE(d->result(), int(QDialog::Accepted));
        const CorreoDocumento &c = CorreoDocumentoActual();
        QVERIFY(c.Aceptado);
        QCOMPARE(c.Para1, QStringLiteral("uno@cliente.mx"));
        QCOMPARE(c.Para2, QStringLiteral("dos@cliente.mx"));
        QCOMPARE(c.Para3, QStringLiteral("Tres@Cliente.mx"));
        QCOMPARE(c.ArchivoPdf, entorno().carpetas.Xml + QLatin1Char('/') + clave + QStringLiteral(".pdf"));
        QCOMPARE(c.ArchivoXml, conXml ? rutaXml(clave) : QString());
        QCOMPARE(c.Mensaje, QStringLiteral("Le enviamos su documento."));
        QTEST(c.Formato, "esperadoFormato");
        QTEST(c.VariantePdf, "esperadaVariante");
        // Empty because the sender was not changed; an address of its own appears here when it
        // differs from empresa.De, as remitenteEscrito shows.
        QCOMPARE(c.Remitente, QString());
        QCOMPARE(entorno().empresa.De, QStringLiteral("ventas@acme.mx"));
        // A credit note's and a cancelled invoice's file go as stored.
        if (archivo)
            QCOMPARE(leer(rutaXml(clave)), guardado);
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // RegenerarXml rebuilds only a CFD or CFDI invoice that is not cancelled;
    // the rebuild's own messages are its own (the seeded rows carry no seal,
    // so it refuses here: the real rebuild is in the demo mail test).
    void regeneracion_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("nota");
        QTest::addColumn<bool>("reconstruye");
        QTest::newRow("cfdi") << "A-1" << false << true;
        QTest::newRow("cfd") << "A-2" << false << true;
        QTest::newRow("cbb") << "A-3" << false << false;
        QTest::newRow("nota-fiscal") << "A-4" << false << false;
        QTest::newRow("baja") << "A-5" << false << false;
        // A file of that name is written but there is no such invoice: it must stay as it is,
        // without a message.
        QTest::newRow("no-existe") << "Z-9" << false << false;
        QTest::newRow("nota-credito") << "N-1" << true << false;
    }

    void regeneracion()
    {
        QFETCH(QString, clave);
        QFETCH(bool, nota);
        QFETCH(bool, reconstruye);
        const QByteArray antes = "<viejo/>";
        // Old content is put there for all rows, so that a rebuild that should not happen shows as
        // a change in the file.
        escribir(rutaXml(clave), antes);
        const Entorno &e = entorno();
        // Called without a dialog, straight with the database and folders of the environment.
        RegenerarXml({e.base, e.carpetas}, nota ? DocumentoCorreo::Nota : DocumentoCorreo::Factura, clave);
        // Either sign counts as an attempt: new file content or a message shown. With the seeded
        // rows it is the message of the refusal that marks A-1 and A-2 as attempted.
        const bool tocado = leer(rutaXml(clave)) != antes || !ui().mostrados().isEmpty();
        QCOMPARE(tocado, reconstruye);
    }

    // The addresses go back to the customer only when one of them changed,
    // letter case counting; an emptied box stores an empty text.
    void guardarCorreos_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QStringList>("cajas");
        QTest::addColumn<QStringList>("guardados");
        const QStringList cargados{"uno@cliente.mx", "", "Tres@Cliente.mx"};
        QTest::newRow("sin-cambio") << "A-1" << cargados << cargados;
        // One capital letter is the whole difference, and it has to be stored.
        QTest::newRow("mayusculas") << "A-1" << QStringList{"Uno@cliente.mx", "", "Tres@Cliente.mx"}
                                    << QStringList{"Uno@cliente.mx", "", "Tres@Cliente.mx"};
        QTest::newRow("vaciada") << "A-1" << QStringList{"uno@cliente.mx", "", ""}
                                 << QStringList{"uno@cliente.mx", "", ""};
        QTest::newRow("nueva") << "A-1" << QStringList{"uno@cliente.mx", "dos@cliente.mx", "Tres@Cliente.mx"}
                               << QStringList{"uno@cliente.mx", "dos@cliente.mx", "Tres@Cliente.mx"};
        // No document row loaded: the typed address is used, not stored.
        QTest::newRow("sin-cliente") << "A-9" << QStringList{"otro@cliente.mx", "", ""} << cargados;
    }

    void guardarCorreos()
    {
        QFETCH(QString, clave);
        QFETCH(QStringList, cajas);
        // A write shows as the stored null of email2 turned into a text.
        bd().ejecutar(QStringLiteral("update clientes set email2 = null where numero = 7"));
        auto d = abrirFactura(clave);
        QVERIFY(d);
        for (int i = 0; i < 3; ++i)
            d->Datos(1 + i)->setText(cajas[i]);
        QVERIFY(d->aceptar());
        QTEST(correosGuardados(), "guardados");
        const bool escrito = !bd().escalar(QStringLiteral("select email2 from clientes where numero = 7")).isNull();
        // These two rows must not write: one changes nothing, the other has no customer loaded to
        // write to.
        QCOMPARE(escrito, QTest::currentDataTag() != QLatin1String("sin-cambio")
                              && QTest::currentDataTag() != QLatin1String("sin-cliente"));
        // The typed address goes to the mail in all rows, also when it is not stored.
        QCOMPARE(CorreoDocumentoActual().Para1, cajas[0]);
    }

    // Cancelar (or the close box) writes nothing and hands nothing over.
    void cancelar_data()
    {
        QTest::addColumn<bool>("cerrar");
        QTest::newRow("cancelar") << false;
        QTest::newRow("cerrar") << true;
    }

    void cancelar()
    {
        QFETCH(bool, cerrar);
        // A hand-over from an earlier mail. After cancelling, these fields must be as they were
        // and only the acceptance is off.
        CorreoDocumento antes;
        antes.Para1 = QStringLiteral("previo@x.mx");
        antes.ArchivoPdf = QStringLiteral("/previo.pdf");
        antes.Formato = 3;
        CorreoDocumentoActual() = antes;
        auto d = abrirFactura(QStringLiteral("A-1"));
        QVERIFY(d);
        d->Datos(1)->setText(QStringLiteral("cambiado@x.mx"));
        // Would hand over "Original" if accepted, so the empty VariantePdf below shows that the
        // choice was dropped.
        d->Pdf(3)->setChecked(true);
        if (cerrar)
            d->close();
        else
            d->Cancelar()->click();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        const CorreoDocumento &c = CorreoDocumentoActual();
        QVERIFY(!c.Aceptado);
        QCOMPARE(c.Para1, antes.Para1);
        QCOMPARE(c.ArchivoPdf, antes.ArchivoPdf);
        QCOMPARE(c.Formato, antes.Formato);
        QCOMPARE(c.VariantePdf, QString());
        QCOMPARE(correosGuardados(), (QStringList{"uno@cliente.mx", "", "Tres@Cliente.mx"}));
        // Set while the dialog loaded; cancelling does not take it back.
        QCOMPARE(entorno().clienteActual.Nombre, QStringLiteral("JOSÉ PÉREZ"));
    }

    // A sender typed after F8 goes with the mails of the rest of the run and
    // is offered again; the company record keeps its address (the login).
    void remitenteEscrito()
    {
        // The first round types an address other than the company's, which goes into Remitente.
        // The second types the company's own again, and Remitente must return to empty instead of
        // keeping the first.
        for (const QString &remitente : {QStringLiteral("cobranza@acme.mx"), QStringLiteral("ventas@acme.mx")}) {
            auto d = abrirFactura(QStringLiteral("A-1"));
            QVERIFY(d);
            QTest::keyClick(d->Datos(0), Qt::Key_F8);
            d->Datos(0)->setText(remitente);
            QVERIFY(d->aceptar());
            QCOMPARE(entorno().empresa.De, QStringLiteral("ventas@acme.mx"));
            QCOMPARE(CorreoDocumentoActual().Remitente, remitente == entorno().empresa.De ? QString() : remitente);
            // Another invoice, opened after the first dialog was accepted, must start with the
            // sender just used and not with empresa.De by default.
            auto siguiente = abrirFactura(QStringLiteral("A-2"));
            QVERIFY(siguiente);
            QCOMPARE(siguiente->Datos(0)->text(), remitente);
        }
    }

    // A failure while Aceptar works is shown; the dialog stays open and
    // nothing counts as accepted.
    void fallaEnAceptar()
    {
        auto d = abrirFactura(QStringLiteral("A-1"));
        QVERIFY(d);
        // Dropped after loading, so the dialog opens normally and the failure comes when the
        // addresses are written back. The changed address on the next line is needed: without a
        // change nothing would be written and nothing would fail.
        bd().ejecutar(QStringLiteral("drop table clientes"));
        d->Datos(1)->setText(QStringLiteral("nuevo@cliente.mx"));
        QVERIFY(!d->aceptar());
        QCOMPARE(ui().mostrados().size(), 1);
        // The critical icon tells a failure from the refusals of rechazosDeAceptar, which show an
        // exclamation.
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
        QVERIFY(d->isVisible());
        QVERIFY(!CorreoDocumentoActual().Aceptado);
    }
};

VELTRANO_PRUEBA(TstDestinatarios)
#include "tst_destinatarios.moc"
