// The designer window on a company database: its load on each kind's key
// (the default statement, the first layout), a stored format read onto the
// canvas, the activation, the keys, the menus and the tool bar.
#include "designer/accionesdisenador.h"
#include "designer/frmreporte.h"
#include "designer/lienzo/escala.h"

#include "lists/ayudas/mdiiniciotablas.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "printing/formatos/guardadoformato.h"

#include "../printing/formatoprueba.h"
#include "alabrirse.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QtTest>

#include <optional>

// Tests the designer window against a test session's base, mostly without the main window around
// it. The window takes its format from the program-wide FormatoActualPrograma(), so abrir() writes
// the key there before constructing it, and tests that need a stored format save it first.
// Questions go to the session's scripted interface, and panel texts are caught by a handler that
// init() installs and cleanup() removes. The tests then compare three things that must agree: the
// document, the canvas and the current format. The unsaved-changes test also puts the window in an
// MDI frame, because closing that frame is one of its cases.
class TstFrmReporte : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Last text written to each panel, by panel number; init() empties it so that a test sees just
    // its own texts.
    QHash<int, QString> m_paneles;

    InterfazGuion &guion() { return m_sesion->ui(); }

    // The key must be in place before the constructor runs, because the format is loaded there.
    // The window comes back hidden and owned by the caller; a test that needs real clicks shows it
    // itself.
    std::unique_ptr<FrmReporte> abrir(const QString &clave)
    {
        FormatoActualPrograma().Clave = clave;
        auto v = std::make_unique<FrmReporte>();
        v->resize(1024, 700);
        return v;
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().sesion.Equipo = QStringLiteral("EQUIPO1");
        FormatoActualPrograma() = FormatoActual{};
        m_paneles.clear();
        // Captures this fixture, so it must not stay installed after the test; cleanup() takes it
        // out.
        manejadores().fijarTextoPanel = [this](int panel, const QString &texto) { m_paneles[panel] = texto; };
    }
    void cleanup()
    {
        // Removed ahead of the comparison below, since a failing QCOMPARE returns from the
        // function at once.
        manejadores().fijarTextoPanel = nullptr;
        QCOMPARE(guion().faltantes(), 0);
        m_sesion.reset();
    }

    // A key never saved: the kind's statement (the key in any letter case),
    // the first layout written into the document.
    void cargaNueva_data()
    {
        QTest::addColumn<QString>("clave");
        // Two statements joined by "|": the document's table first, then its detail lines.
        QTest::addColumn<QString>("sentencia");
        // An empty key is not an error: it loads as Facturas, and the test expects that name in
        // its place.
        QTest::newRow("vacia") << ""
                               << "select * from facturas|select * from [facturas detalles]";
        QTest::newRow("REMISIONES") << "REMISIONES"
                                    << "select * from remisiones|select * from [remisiones detalles]";
        QTest::newRow("ordenescompra")
            << "ordenescompra"
            << "select * from [ordenes de compra]|select * from [ordenes de compra detalles]";
        QTest::newRow("Compras") << "Compras"
                                 << "select * from compras|select * from [compras detalles]";
        QTest::newRow("ContraRecibos") << "ContraRecibos"
                                       << "select * from contrarecibos|select * from [contrarecibos detalles]";
        QTest::newRow("Cotizaciones") << "Cotizaciones"
                                      << "select * from cotizaciones|select * from [cotizaciones detalles]";
        QTest::newRow("Pedidos") << "Pedidos"
                                 << "select * from pedidos|select * from [pedidos detalles]";
        QTest::newRow("Produccion") << "Produccion"
                                    << "select * from produccion|select * from [produccion detalles]";
        QTest::newRow("Traspasos") << "Traspasos"
                                   << "select * from traspasos|select * from [traspasos detalles]";
        QTest::newRow("CxC") << "CxC"
                             << "select * from cxc|select * from [cxc detalles]";
        QTest::newRow("cxp") << "cxp"
                             << "select * from cxp|select * from [cxp detalles]";
        QTest::newRow("NotasCliente") << "NotasCliente"
                                      << "select * from [notas cliente]|select * from [notas cliente detalles]";
        QTest::newRow("NotasProveedor") << "NotasProveedor"
                                        << "select * from [notas proveedor]|select * from [notas proveedor detalles]";
        QTest::newRow("Inventarios")
            << "Inventarios"
            << "select * from [ajustes de inventario]|select * from [ajustes de inventario detalles]";
        // The default statement belongs to the bare kind. With a series in the key and nothing
        // stored, the statement stays empty, while the layout is still the standard one.
        QTest::newRow("clave con serie sin guardar") << "Facturas-Q"
                                                     << "";
    }
    void cargaNueva()
    {
        QFETCH(QString, clave);
        auto v = abrir(clave);
        const QString esperada = clave.isEmpty() ? QStringLiteral("Facturas") : clave;
        QCOMPARE(FormatoActualPrograma().Clave, esperada);
        // The load sets both keys, also when it had to replace an empty one.
        QCOMPARE(FormatoActualPrograma().ClaveInicial, esperada);
        QTEST(v->Documento.reporte[ColumnaReporte::Sql], "sentencia");
        // In twips, 1440 to the inch: 10800 is a report 7.5 inches wide.
        QCOMPARE(v->Documento.reporte[ColumnaReporte::ReportWidth], QStringLiteral("10800"));
        // Default heights of sections 0 to 6 in order, as text because the document stores them
        // that way.
        const QStringList altos{"15", "15", "810", "315", "315", "795", "15"};
        for (int s = 0; s < kSeccionesFormato; ++s)
            QCOMPARE(v->Documento.secciones[std::size_t(s)][ColumnaSeccion::Height], altos.at(s));
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Reporte"));
        QCOMPARE(v->Canvas->cuentaObjetos(), 0);
        QCOMPARE(v->windowTitle(), QStringLiteral("Reporte"));
        QCOMPARE(guion().mostrados().size(), 0);
    }

    // A stored format: its width, its sections' heights and every object on
    // the canvas at its place.
    void cargaGuardada()
    {
        DocumentoFormato d = FormatoDePrueba();
        d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("9000");
        // Higher than the default 810, to make room for the label placed below.
        d.secciones[2][ColumnaSeccion::Height] = QStringLiteral("2000");
        // Lower than the default 795, so the later check on this band cannot pass with the default
        // height.
        d.secciones[5][ColumnaSeccion::Height] = QStringLiteral("400");
        // The order is height, left, top, width. The label ends at 900 + 200 = 1100, inside the
        // 2000 of its band, and at 1500 + 2000 = 3500, inside the 9000 of the report, so neither
        // has to grow on loading.
        d.fijarGeometria(TipoObjeto::Etiqueta, 2, 2, {200, 1500, 900, 2000});
        GuardarFormato(m_sesion->bd(), d, QStringLiteral("Facturas-B"), QStringLiteral("EQUIPO1"));
        auto v = abrir(QStringLiteral("Facturas-B"));
        QCOMPARE(v->Documento.reporte[ColumnaReporte::Sql], d.reporte[ColumnaReporte::Sql]);
        QCOMPARE(v->Canvas->bandas.anchoReporte(), 9000);
        QCOMPARE(v->Canvas->bandas.alto[2], 2000);
        QCOMPARE(v->Canvas->bandas.alto[5], 400);
        QCOMPARE(v->Canvas->cuentaObjetos(), ObjetosEnUso(d));
        PanelObjeto *o = v->Canvas->objeto(TipoObjeto::Etiqueta, 2, 2);
        QVERIFY(o);
        QCOMPARE(o->geometria(), (Geometria{200, 1500, 900, 2000}));
        // Objects are children of their section's pane, so their positions are relative to the
        // band and not to the whole canvas.
        QCOMPARE(o->parentWidget(), v->Canvas->p[2]);
        // The name joins a prefix for the kind with the section number: "es" for labels, then 2.
        QCOMPARE(o->nombreArreglo(), QStringLiteral("es2"));
        QVERIFY(v->Canvas->objeto(TipoObjeto::Funcion, 4, 1));
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Reporte"));
        // The empty braces give an array of zeros: loading leaves no current object for any kind.
        QCOMPARE(v->Documento.Actual, (std::array<int, kTiposObjeto>{}));
    }

    // Each activation puts the window's key back, drops printing's cached
    // format and shows the key in panel 4.
    void activacion()
    {
        auto v = abrir(QStringLiteral("Remisiones"));
        FormatoActual &f = FormatoActualPrograma();
        // Stands for another part of the program changing the shared format while this window is
        // in the background.
        f.Clave = QStringLiteral("Facturas-Z");
        f.Tipo = 7;
        // Called directly because the window is not shown here and gets no activation of its own.
        v->Form_Activate();
        QCOMPARE(f.Clave, QStringLiteral("Remisiones"));
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(f.Tipo, qint16(-1));
        QCOMPARE(m_paneles.value(4), QStringLiteral("Remisiones"));
    }

    void teclas_data()
    {
        QTest::addColumn<int>("tecla");
        // Kept as a plain int in the table and turned back into Qt::KeyboardModifiers at the call.
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<bool>("atendida");
        QTest::addColumn<QString>("tipoDespues");
        // Esc moves the selection from the section up to the report; it is the one row whose
        // selection changes.
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << "Reporte";
        QTest::newRow("Ctrl+Supr") << int(Qt::Key_Delete) << int(Qt::ControlModifier) << false << "Sección";
        QTest::newRow("Mayús+F4") << int(Qt::Key_F4) << int(Qt::ShiftModifier) << false << "Sección";
        QTest::newRow("Ctrl+F4") << int(Qt::Key_F4) << int(Qt::ControlModifier) << false << "Sección";
        // The digit needs Ctrl: abrirCancelado() shows Ctrl+2 opening the list, while alone it
        // must be left unhandled.
        QTest::newRow("2 solo") << int(Qt::Key_2) << int(Qt::NoModifier) << false << "Sección";
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << true << "Sección";
    }
    void teclas()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        auto v = abrir(QStringLiteral("Facturas"));
        // Starting from a selected section makes the effect of Esc visible, since a new window
        // already has the report selected.
        v->Documento.SeccionActiva = 3;
        v->SeleccionarSeccion();
        int propiedades = 0;
        // A shared hook that captures a local counter by reference. It is cleared right after the
        // key, before a failing check could leave the function with the hook still set.
        accionesDisenador().mostrarPropiedades = [&](FrmReporte &) { ++propiedades; };
        const bool atendida = v->AtenderTecla(tecla, Qt::KeyboardModifiers(modificadores));
        accionesDisenador().mostrarPropiedades = nullptr;
        QTEST(atendida, "atendida");
        QTEST(v->Documento.TipoSeleccionado, "tipoDespues");
        // F4 opens the properties once, and just without modifiers: the rows with Shift and Ctrl
        // expect 0.
        QCOMPARE(propiedades, tecla == Qt::Key_F4 && atendida ? 1 : 0);
        // With the property box focused the window's keys do not act.
        v->VistaPreviaTeclas = false;
        // Esc was handled in the first row, so the refusal here comes from the flag and not from
        // the key.
        QVERIFY(!v->AtenderTecla(Qt::Key_Escape, Qt::NoModifier));
    }

    // Ctrl+2 opens the list of stored formats; closed without a choice, the
    // window stays as it was.
    void abrirCancelado()
    {
        GuardarFormato(m_sesion->bd(), FormatoDePrueba(), QStringLiteral("Facturas-B"), QStringLiteral("EQUIPO1"));
        auto v = abrir(QStringLiteral("Remisiones"));
        // A mark that exists in the open document and not in the base. Any reload would overwrite
        // it, so finding it afterwards proves that nothing was loaded.
        v->Documento.reporte[ColumnaReporte::Sql] = QStringLiteral("cambiada");
        QStringList listados;
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            listados << t.windowTitle() << t.Fg1->texto(t.Fg1->filasFijas(), 1);
            // false leaves the list without a choice, where abrirElegido() passes true to take the
            // current row.
            t.ElegirFila(false);
        });
        QTest::keyClick(v.get(), Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(lista.abiertos, 1);
        QCOMPARE(listados, (QStringList{"Reportes", "Facturas-B"}));
        QCOMPARE(v->Documento.reporte[ColumnaReporte::Sql], QStringLiteral("cambiada"));
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Remisiones"));
    }

    // Abrir on a chosen format loads the window again on it.
    void abrirElegido()
    {
        GuardarFormato(m_sesion->bd(), FormatoDePrueba(), QStringLiteral("Facturas-B"), QStringLiteral("EQUIPO1"));
        auto v = abrir(QStringLiteral("Remisiones"));
        AlAbrirse<MDIInicioTablas> lista([&](MDIInicioTablas &t) {
            // The first row after the headings is Facturas-B, as abrirCancelado() checks by its
            // text.
            t.Fg1->fijarCelda(t.Fg1->filasFijas(), 1);
            t.ElegirFila(true);
        });
        v->AbrirReporte();
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas-B"));
        QCOMPARE(FormatoActualPrograma().ClaveInicial, QStringLiteral("Facturas-B"));
        // FormatoDePrueba() is built again for the comparison; the count comes from the definition
        // and not from what was read back.
        QCOMPARE(v->Canvas->cuentaObjetos(), ObjetosEnUso(FormatoDePrueba()));
        QCOMPARE(m_paneles.value(4), QStringLiteral("Facturas-B"));
    }

    // The menu and the tool bar; the commands of the parts not there yet
    // answer "Disponible próximamente".
    void menusYBarra()
    {
        auto v = abrir(QStringLiteral("Facturas"));
        QCOMPARE(v->Menus->actions().at(0)->text(), QStringLiteral("R&eporte"));
        QCOMPARE(v->Menus->actions().at(1)->text(), QStringLiteral("Ventanas"));
        QStringList nuevo;
        // Separators are skipped here but counted below: 20 actions less 14 commands leaves 6
        // separators.
        for (QAction *a : v->mnuRte1->actions())
            if (!a->isSeparator())
                nuevo << a->text();
        QCOMPARE(nuevo.size(), 14);
        // The two trailing spaces are part of the menu text, so a search for this entry by exact
        // text must include them.
        QCOMPARE(nuevo.at(6), QStringLiteral("Facturas  "));
        QCOMPARE(v->mnuRte1->actions().size(), 20);
        QCOMPARE(v->mnuRte1->actions().at(3)->isSeparator(), true);
        QStringList controles;
        // Text and shortcut in one string, so a separator shows up as a lone "|".
        for (QAction *a : v->mnuRte10->actions())
            controles << a->text() + QLatin1Char('|') + a->shortcut().toString();
        QCOMPARE(controles, (QStringList{"Etiquetas|Ctrl+E", "Datos|Ctrl+D", "Imágenes|", "Formas|", "Líneas|",
                                         "Funciones|", "|", "Propiedades|F4"}));
        QStringList botones;
        // Separator positions hold a null pointer and must be tested before use; they appear as
        // empty strings in the list.
        for (QAction *b : v->Botones)
            botones << (b ? b->text() : QString());
        // The position in this list plus 1 is the number PulsarBoton() takes: Borrar is fifth and
        // Salir sixteenth.
        QCOMPARE(botones, (QStringList{"Nuevo", "Abrir", "Guardar", "", "Borrar", "", "Etiqueta", "Dato", "Imagen",
                                       "Forma", "Línea", "Función", "", "Propiedad", "", "Salir"}));
        // The six object buttons, Etiqueta to Función, and Propiedad. Clearing the script each
        // time leaves exactly one answer to compare.
        for (int b : {7, 8, 9, 10, 11, 12, 14}) {
            guion().limpiar();
            v->PulsarBoton(b);
            QCOMPARE(guion().textos(), QStringList{QStringLiteral("Disponible próximamente")});
        }
    }

    // Nuevo from the menu: the window holds a new format of the kind.
    void nuevoDeMenu()
    {
        GuardarFormato(m_sesion->bd(), FormatoDePrueba(), QStringLiteral("Facturas-B"), QStringLiteral("EQUIPO1"));
        // Starts on a stored format with objects, so the empty canvas at the end shows that the
        // old design was dropped.
        auto v = abrir(QStringLiteral("Facturas-B"));
        // Any value other than -1 will do: the new format must reset it, just as an activation
        // does.
        FormatoActualPrograma().Tipo = 7;
        QAction *traspasos = nullptr;
        // Found by its text, so the test does not depend on the entry's position among the
        // separators.
        for (QAction *a : v->mnuRte1->actions())
            if (a->text() == QLatin1String("Traspasos"))
                traspasos = a;
        QVERIFY(traspasos);
        traspasos->trigger();
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Traspasos"));
        QCOMPARE(FormatoActualPrograma().ClaveInicial, QStringLiteral("Traspasos"));
        QCOMPARE(FormatoActualPrograma().Tipo, qint16(-1));
        QCOMPARE(v->Canvas->cuentaObjetos(), 0);
        QCOMPARE(v->Canvas->bandas.anchoReporte(), 10800);
        QCOMPARE(v->Documento.reporte[ColumnaReporte::Sql],
                 QStringLiteral("select * from traspasos|select * from [traspasos detalles]"));
        QCOMPARE(v->Documento.Controles.size(), 8);
    }

    // Nuevo, Abrir, Salir and closing the window's frame with a changed
    // design ask whether to save it: Sí saves it and goes on, No goes on
    // without saving, Cancelar leaves everything as it was. Showing,
    // activating and selecting change nothing, and nothing is asked then.
    void cambiosSinGuardar_data()
    {
        QTest::addColumn<QString>("orden");
        QTest::addColumn<bool>("cambio");
        // -1 means that no question is expected and no answer is scripted.
        QTest::addColumn<int>("respuesta");
        // Four ways to leave the design by four outcomes gives 16 rows.
        for (const char *orden : {"Nuevo", "Abrir", "Salir", "Cerrar"}) {
            QTest::addRow("%s sin cambios", orden) << orden << false << -1;
            QTest::addRow("%s, Si", orden) << orden << true << int(Respuesta::Si);
            QTest::addRow("%s, No", orden) << orden << true << int(Respuesta::No);
            QTest::addRow("%s, Cancelar", orden) << orden << true << int(Respuesta::Cancelar);
        }
    }
    void cambiosSinGuardar()
    {
        QFETCH(QString, orden);
        QFETCH(bool, cambio);
        QFETCH(int, respuesta);
        const BaseDatos &bd = m_sesion->bd();
        DocumentoFormato d = FormatoDePrueba();
        d.reporte[ColumnaReporte::Sql] = QStringLiteral("select * from facturas|select * from [facturas detalles]");
        d.objeto(TipoObjeto::Dato, 3, 1)[24] = QStringLiteral("descripcion");
        d.objeto(TipoObjeto::Dato, 2, 1)[24] = QStringLiteral("total");
        d.objeto(TipoObjeto::Funcion, 4, 1)[24] = QStringLiteral("subtotal");
        GuardarFormato(bd, d, QStringLiteral("Facturas-A"), QStringLiteral("EQUIPO1"));
        GuardarFormato(bd, FormatoDePrueba(), QStringLiteral("Facturas-B"), QStringLiteral("EQUIPO1"));
        // Reads the base and not the window, so it can still be called after Salir or Cerrar has
        // destroyed the window.
        const auto controles = [&] {
            return bd
                .escalar(QStringLiteral("select count(*) from [reporte controles] where reporte = ?"),
                         {QStringLiteral("Facturas-A")})
                .toInt();
        };

        // In the main window's frame, as the program opens it.
        QMdiArea area;
        area.resize(1024, 700);
        FormatoActualPrograma().Clave = QStringLiteral("Facturas-A");
        // Becomes null by itself when the window is destroyed, which is how the last check
        // recognises a real close.
        QPointer<FrmReporte> v = new FrmReporte;
        QMdiSubWindow *sub = area.addSubWindow(v);
        // Closing the frame then deletes it together with the designer inside it.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        area.show();
        sub->show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Selecting an object, activating and selecting the report must all leave the design
        // unchanged; the check after them would catch a selection stored as an edit.
        v->SeleccionarObjeto(TipoObjeto::Etiqueta, 2, 1);
        v->Form_Activate();
        v->SeleccionarReporte();
        QVERIFY(!v->HayCambios());
        if (cambio) {
            // The document gives the new object its number, and the canvas then draws that same
            // number, so the document must come first.
            const int n = v->Documento.agregarObjeto(TipoObjeto::Etiqueta, 2);
            v->Documento.objeto(TipoObjeto::Etiqueta, 2, n)[16] = QStringLiteral("NUEVA");
            v->Canvas->agregarObjeto(TipoObjeto::Etiqueta, 2, n);
            QVERIFY(v->HayCambios());
        }
        // Scripted just when a question is due, because cleanup() requires that the script ends
        // with nothing missing.
        if (respuesta >= 0)
            guion().responder(Respuesta(respuesta));
        // Declared outside the branches so that the handler outlives the one that creates it; the
        // other commands open no list and leave it empty.
        std::optional<AlAbrirse<MDIInicioTablas>> lista;
        if (orden == QLatin1String("Nuevo")) {
            v->PulsarBoton(1);
        } else if (orden == QLatin1String("Abrir")) {
            lista.emplace([](MDIInicioTablas &t) {
                // Two formats are stored here, so the row is found by its key and not by its
                // position.
                for (int f = t.Fg1->filasFijas(); f < t.Fg1->filas(); ++f) {
                    if (t.Fg1->texto(f, 1) == QLatin1String("Facturas-B"))
                        t.Fg1->fijarCelda(f, 1);
                }
                t.ElegirFila(true);
            });
            v->PulsarBoton(2);
        } else if (orden == QLatin1String("Salir")) {
            v->PulsarBoton(16);
        } else {
            sub->close();
        }
        // A deferred deletion waits for the event loop, which does not run again inside this
        // function. Sending those events by hand destroys a closed window before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QStringList pregunta{QStringLiteral("¿Desea guardar los cambios del formato Facturas-A?")};
        // Without changes the list of questions must be empty, not merely unanswered.
        QCOMPARE(guion().textos(), cambio ? pregunta : QStringList());
        if (cambio)
            QCOMPARE(guion().ultimo().botones, Botones::SiNoCancelar);
        // The stored format has 8 objects and the edit adds one label. Sí writes it, giving 9
        // rows; No, Cancelar and an unchanged design leave 8.
        QCOMPARE(controles(), respuesta == int(Respuesta::Si) ? 9 : 8);
        if (respuesta == int(Respuesta::Cancelar)) {
            QVERIFY(v && v->isVisible());
            QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas-A"));
            // The canvas still holds the 8 loaded objects and the added label, although the base
            // has 8.
            QCOMPARE(v->Canvas->cuentaObjetos(), 9);
            QVERIFY(v->HayCambios());
            // Deleting the frame sends no close event, so the changed design does not ask again
            // when no answer is scripted.
            delete sub;
            return;
        }
        if (orden == QLatin1String("Nuevo") || orden == QLatin1String("Abrir")) {
            QVERIFY(v && v->isVisible());
            // Nuevo drops the series and leaves the plain kind; Abrir leaves the key chosen in the
            // list.
            QCOMPARE(FormatoActualPrograma().Clave,
                     orden == QLatin1String("Nuevo") ? QStringLiteral("Facturas") : QStringLiteral("Facturas-B"));
            QVERIFY(!v->HayCambios());
            delete sub;
        } else {
            // Salir and Cerrar must destroy the window, not just hide it, whether or not there
            // were changes.
            QVERIFY(!v);
        }
    }

    // Clicks: a pane chooses its section, the background the report.
    void clics()
    {
        auto v = abrir(QStringLiteral("Facturas"));
        // The clicks below use real positions and sizes, so the window has to be on screen and
        // laid out first.
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        QTest::mouseClick(v->Canvas->p[5], Qt::LeftButton, {}, QPoint(40, 10));
        QCOMPARE(v->Documento.SeccionActiva, 5);
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Sección"));
        // The active section's bar is blue and an inactive one keeps the light colour; bar 4 is
        // checked to show that just the clicked one changed.
        QCOMPARE(v->Canvas->e[5]->palette().color(QPalette::Window), QColor(0, 0, 255));
        QCOMPARE(v->Canvas->e[4]->palette().color(QPalette::Window), QColor(255, 224, 192));
        // Five pixels in from the bottom right corner, a point on the canvas itself and not on a
        // pane.
        QTest::mouseClick(v->Canvas, Qt::LeftButton, {}, QPoint(v->Canvas->width() - 5, v->Canvas->height() - 5));
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Reporte"));
        // Choosing the report also takes the mark off the section that was active.
        QCOMPARE(v->Canvas->e[5]->palette().color(QPalette::Window), QColor(255, 224, 192));
    }
};

VELTRANO_PRUEBA(TstFrmReporte)
#include "tst_frmreporte.moc"
