// The transfer and adjustment lists on a real company database of the kind
// the run asks for, offscreen with the scripted ui: their keys and the
// modifiers, each operation's guards, the five searches with bound values,
// the warehouse of a new adjustment, and the print-outs handed over by name.
#include "capturas.h"
#include "common/sesion/entorno.h"
#include "inventory/instalarinventario.h"
#include "inventory/listas/frmlistainventario.h"
#include "lists/ayudas/ayuda.h"
#include "lists/definiciones/definiciones.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"
#include "printing/documentos/inventariocomandos.h"

#include "filaprueba.h"
#include "respuestaspermisos.h"
#include "sesionprueba.h"

#include "registropruebas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

const QDate kHoy(2026, 3, 10);

} // namespace

class TstListasInventario : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    Manejadores m_antes;
    QStringList m_llamadas;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    static const DefinicionListaInventario &definicion(bool ajustes)
    {
        return ajustes ? DefinicionAjustes() : DefinicionTraspasos();
    }

    void traspaso(const QString &clave, int folio, const QDate &fecha, const QString &de = "ALMACEN1",
                  const QString &a = "ALMACEN2")
    {
        InsertarFilaValida(bd(), QStringLiteral("traspasos"),
                           {{"traspaso", clave},
                            {"serie", clave.section(QLatin1Char('-'), 1)},
                            {"folio", folio},
                            {"fecha", fecha},
                            {"de", de},
                            {"a", a},
                            {"status", "APLICADO"},
                            {"periodo", fecha.year()}});
    }

    void ajuste(const QString &clave, int folio, const QDate &fecha, const QString &almacen = "ALMACEN1")
    {
        InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario"),
                           {{"ajuste", clave},
                            {"serie", clave.section(QLatin1Char('-'), 1)},
                            {"folio", folio},
                            {"fecha", fecha},
                            {"almacen", almacen},
                            {"status", "ALTA"},
                            {"periodo", fecha.year()}});
    }

    void documento(bool ajustes, const QString &clave, int folio, const QDate &fecha, const QString &lugar,
                   const QString &destino = QStringLiteral("ALMACEN2"))
    {
        if (ajustes)
            ajuste(clave, folio, fecha, lugar);
        else
            traspaso(clave, folio, fecha, lugar, destino);
    }

    void linea(bool ajustes, const QString &clave, int item, const QString &codigo, const QString &descripcion)
    {
        InsertarFilaValida(
            bd(), ajustes ? QStringLiteral("ajustes de inventario detalles") : QStringLiteral("traspasos detalles"),
            {{ajustes ? "ajuste" : "traspaso", clave},
             {"item", item},
             {"codigo", codigo},
             {"descripcion", descripcion}});
    }

    void definirLista(bool ajustes, const QString &permisos = QString(), QString seguridad = QString(),
                      QString sentencia = QString(), bool ordenPorClave = true)
    {
        if (sentencia.isEmpty())
            sentencia = ajustes ? QStringLiteral("select ajuste, serie, folio, fecha, almacen, status, periodo "
                                                 "from [ajustes de inventario]")
                                : QStringLiteral("select traspaso, serie, folio, fecha, de, a, status, periodo "
                                                 "from traspasos");
        seguridad.replace(QLatin1Char('\n'), QChar(13));
        const QString clave = definicion(ajustes).clave;
        bd().ejecutar(QStringLiteral("insert into tablas (tabla, usuario, sentencia, cadena, busqueda, permisos, "
                                     "seguridad, ordenar, extender, renglon, altura, posicion) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                      {definicion(ajustes).caption, kUsuarioPredeterminado, sentencia,
                       CadenaPredeterminada(bd(), sentencia), sentencia, permisos, seguridad,
                       ordenPorClave ? QStringLiteral("[%1] asc").arg(clave) : QString()});
    }

    std::unique_ptr<FrmListaInventario> abrirLista(bool ajustes)
    {
        auto v = std::make_unique<FrmListaInventario>(definicion(ajustes));
        QSignalSpy espia(v.get(), &VentanaLista::filasContadas);
        v->resize(1000, 600);
        v->show();
        if (espia.isEmpty() && !espia.wait(10000))
            return {};
        v->Fg1->leerTodo();
        return v;
    }

    QStringList claves(FrmListaInventario &v)
    {
        QStringList r;
        const int c = IndiceColumna(v, v.definicion().clave);
        for (int f = v.Fg1->filasFijas(); f < v.Fg1->filas(); ++f)
            r << v.Fg1->texto(f, c);
        return r;
    }

    // What the scripted windows and hand-overs record.
    void instalarRegistro()
    {
        QHash<QString, FabricaVentana> &w = manejadores().ventanas;
        for (const QString &nombre :
             {QStringLiteral("FrmTraspasosA"), QStringLiteral("FrmTraspasosC"), QStringLiteral("FrmAjustesA"),
              QStringLiteral("FrmAjustesC"), QStringLiteral("MDIInicioFiltrar"), QStringLiteral("MDIInicioFormato")})
            w.insert(nombre, [this, nombre](QWidget *) -> QWidget * {
                const RegistroActual &r = entorno().registroActual;
                QString dato;
                if (nombre.startsWith(QLatin1String("FrmTraspasos")))
                    dato = r.Traspaso;
                else if (nombre == QLatin1String("FrmAjustesA"))
                    dato = r.AlmacenElegido;
                else if (nombre == QLatin1String("FrmAjustesC"))
                    dato = r.Ajuste;
                m_llamadas << nombre + QLatin1Char(':') + dato;
                return nullptr;
            });
        for (const char *tipo : {"TRASPASOS", "AJUSTES"}) {
            manejadores().cancelar.insert(QString::fromLatin1(tipo), [this](QWidget *) {
                m_llamadas << QStringLiteral("bajas");
                return true;
            });
            manejadores().borrar.insert(QString::fromLatin1(tipo), [this](QWidget *) {
                m_llamadas << QStringLiteral("borrar");
                return true;
            });
        }
        for (const char *reporte : {"PrnVerTraspasos1", "PrnVerAjustes1"})
            manejadores().reportes.insert(QString::fromLatin1(reporte), [this, reporte](const QString &clave) {
                m_llamadas << QString::fromLatin1(reporte) + QLatin1Char(':') + clave;
            });
        manejadores().imprimirFormato = [this](int tipo, const QString &clave) {
            m_llamadas << QStringLiteral("formato:%1:%2").arg(tipo).arg(clave);
            return true;
        };
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_antes = manejadores();
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.sesion.Contrasena = QStringLiteral("clave juan");
        manejadores().textoPanel = [](int panel) { return panel == 5 ? QStringLiteral("2026") : QString(); };
        AyudaPrograma().TextoBuscado.clear();
        m_llamadas.clear();
        instalarRegistro();
    }

    void cleanup()
    {
        manejadores() = m_antes;
        m_sesion.reset();
    }

    void registro()
    {
        manejadores() = m_antes;
        InstalarInventario();
        for (const char *nombre : {"FrmTraspasos", "FrmAjustes"}) {
            std::unique_ptr<QWidget> v(manejadores().ventanas.value(QString::fromLatin1(nombre))(nullptr));
            QCOMPARE(v->objectName(), QString::fromLatin1(nombre));
        }
    }

    void barra_data()
    {
        QTest::addColumn<bool>("ajustes");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("botones");
        QTest::addColumn<QStringList>("ayudas");
        QTest::newRow("traspasos") << false << "Traspasos"
                                   << QStringList{"Altas", "Bajas",  "Cambios", "",      "Copiar",
                                                  "Ver",   "Código", "",        "Cerrar"}
                                   << QStringList{"Insert",         "Supr, Ctrl-Supr", "Enter", "",   "Ctrl-C",
                                                  "Ctrl-1, Ctrl-2", "F6, F7",          "",      "Esc"};
        QTest::newRow("ajustes") << true << "Ajustes de Inventario"
                                 << QStringList{"Altas", "Bajas",  "Cambios", "",      "Copiar",
                                                "Ver",   "Código", "",        "Cerrar"}
                                 << QStringList{"Insert",         "Supr",   "Enter", "",   "Ctrl-C",
                                                "Ctrl-1, Ctrl-2", "F6, F7", "",      "Esc"};
    }
    void barra()
    {
        QFETCH(bool, ajustes);
        FrmListaInventario v(definicion(ajustes));
        QTEST(v.windowTitle(), "titulo");
        QStringList botones, ayudas;
        for (QAction *a : v.Toolbar1->actions()) {
            botones << a->text();
            ayudas << (a->isSeparator() ? QString() : a->toolTip());
        }
        QTEST(botones, "botones");
        QTEST(ayudas, "ayudas");
        QStringList menuAltas;
        if (QMenu *m = v.boton(1)->menu())
            for (QAction *a : m->actions())
                menuAltas << a->text();
        const QStringList almacenes{"Almacén 1", "Almacén 2", "Almacén 3", "Almacén 4", "Almacén 5"};
        QCOMPARE(menuAltas, ajustes ? almacenes : QStringList());
        QCOMPARE(v.boton(6)->menu()->actions().constFirst()->text(), QStringLiteral("Diseño"));
        QCOMPARE(v.Requerido1, definicion(ajustes).clave);
        QCOMPARE(v.Requerido2, QStringLiteral("periodo"));
    }

    // ---------------------------------------------------------------- keys

    void teclas_data()
    {
        QTest::addColumn<bool>("ajustes");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QString>("llamada");  // what it started; empty: nothing
        QTest::addColumn<QString>("pregunta"); // the search prompt shown
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier, alt = Qt::AltModifier;
        struct Caso
        {
            const char *nombre;
            int tecla, modificadores;
            const char *traspasos, *preguntaT, *ajustes, *preguntaA;
        };
        const Caso casos[] = {
            {"insert", Qt::Key_Insert, 0, "FrmTraspasosA:", "", "FrmAjustesA:ALMACEN1", ""},
            {"ctrl-insert", Qt::Key_Insert, ctrl, "FrmTraspasosA:", "", "FrmAjustesA:ALMACEN1", ""},
            {"enter", Qt::Key_Return, 0, "FrmTraspasosC:1-A", "", "FrmAjustesC:1-A", ""},
            {"shift-enter-teclado", Qt::Key_Enter, shift, "FrmTraspasosC:1-A", "", "FrmAjustesC:1-A", ""},
            {"supr", Qt::Key_Delete, 0, "bajas", "", "bajas", ""},
            {"alt-supr", Qt::Key_Delete, alt, "bajas", "", "bajas", ""},
            {"ctrl-supr", Qt::Key_Delete, ctrl, "borrar", "", "borrar", ""},
            {"f2", Qt::Key_F2, 0, "", "Número de Folio a Buscar", "", "Número de Folio a Buscar"},
            {"shift-f2", Qt::Key_F2, shift, "", "", "", ""},
            {"f3", Qt::Key_F3, 0, "", "Del Almacén", "", "Almacén a Buscar"},
            {"ctrl-f3", Qt::Key_F3, ctrl, "", "", "", ""},
            {"f4", Qt::Key_F4, 0, "", "Al Almacén", "", ""},
            {"f6", Qt::Key_F6, 0, "", "Código a Buscar", "", "Código a Buscar"},
            {"alt-f6", Qt::Key_F6, alt, "", "", "", ""},
            {"f7", Qt::Key_F7, 0, "", "Descripción a Buscar", "", "Descripción a Buscar"},
            {"ctrl-1", Qt::Key_1, ctrl, "PrnVerTraspasos1:1-A", "", "PrnVerAjustes1:1-A", ""},
            {"ctrl-2", Qt::Key_2, ctrl, "formato:9:1-A", "", "formato:14:1-A", ""},
            {"1", Qt::Key_1, 0, "", "", "", ""},
            {"ctrl-b", Qt::Key_B, ctrl, "MDIInicioFiltrar:", "", "MDIInicioFiltrar:", ""},
            {"ctrl-f9", Qt::Key_F9, ctrl, "MDIInicioFormato:", "", "MDIInicioFormato:", ""},
            {"f9", Qt::Key_F9, 0, "", "", "", ""},
        };
        for (const Caso &c : casos)
            for (bool ajustes : {false, true})
                QTest::newRow(qPrintable(QString::fromLatin1(ajustes ? "ajustes-" : "traspasos-")
                                         + QString::fromLatin1(c.nombre)))
                    << ajustes << c.tecla << c.modificadores << (ajustes ? c.ajustes : c.traspasos)
                    << (ajustes ? c.preguntaA : c.preguntaT);
    }

    void teclas()
    {
        QFETCH(bool, ajustes);
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QString, llamada);
        QFETCH(QString, pregunta);
        documento(ajustes, QStringLiteral("1-A"), 1, kHoy, QStringLiteral("ALMACEN1"));
        definirLista(ajustes);
        auto v = abrirLista(ajustes);
        QVERIFY(v);
        ui().limpiar();
        if (!pregunta.isEmpty())
            ui().escribir(QString());
        QTest::keyClick(v->Fg1, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        QCOMPARE(m_llamadas.join(QLatin1Char('|')), llamada);
        QStringList preguntas;
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            if (m.clase == InterfazGuion::Clase::Entrada)
                preguntas << m.texto;
        QCOMPARE(preguntas.join(QLatin1Char('|')), pregunta);
        QCOMPARE(ui().faltantes(), 0);
    }

    void escCierra()
    {
        definirLista(false);
        auto v = abrirLista(false);
        QVERIFY(v);
        QTest::keyClick(v->Fg1, Qt::Key_Escape, Qt::ShiftModifier);
        QVERIFY(!v->isVisible());
    }

    // ---------------------------------------------------------------- guards

    void guardas_data()
    {
        QTest::addColumn<bool>("ajustes");
        QTest::addColumn<QString>("operacion");
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("caso"); // boton, vacia, contrasena
        const struct
        {
            const char *operacion;
            int boton;
            bool fila;
            bool contrasena;
        } ops[] = {
            {"altas", 1, false, false}, {"cambios", 3, true, false}, {"bajas", 2, true, true},
            {"borrar", 2, true, true},  {"copiar", 5, true, true},   {"ver", 6, true, true},
            {"diseno", 6, true, true},  {"codigo", 7, false, true},  {"descripcion", 7, false, true},
        };
        for (bool ajustes : {false, true})
            for (const auto &o : ops) {
                const QString n = QString::fromLatin1(ajustes ? "ajustes-" : "traspasos-") + QLatin1String(o.operacion);
                QTest::newRow(qPrintable(n + QLatin1String("-boton"))) << ajustes << o.operacion << o.boton << "boton";
                if (o.fila)
                    QTest::newRow(qPrintable(n + QLatin1String("-vacia")))
                        << ajustes << o.operacion << o.boton << "vacia";
                if (o.contrasena || (ajustes && o.boton == 1))
                    QTest::newRow(qPrintable(n + QLatin1String("-contrasena")))
                        << ajustes << o.operacion << o.boton << "contrasena";
            }
    }

    void guardas()
    {
        QFETCH(bool, ajustes);
        QFETCH(QString, operacion);
        QFETCH(int, boton);
        QFETCH(QString, caso);
        QString permisos(9, QLatin1Char('1'));
        QString seguridad;
        if (caso == QLatin1String("boton"))
            permisos[boton - 1] = QLatin1Char('0');
        if (caso == QLatin1String("contrasena")) {
            for (int n = 1; n < boton; ++n)
                seguridad += QStringLiteral("|0||0\n");
            seguridad += QStringLiteral("|1||0\n");
        }
        if (caso != QLatin1String("vacia"))
            documento(ajustes, QStringLiteral("1-A"), 1, kHoy, QStringLiteral("ALMACEN1"));
        definirLista(ajustes, permisos, seguridad);
        auto v = abrirLista(ajustes);
        QVERIFY(v);
        ui().limpiar();
        const QHash<QString, std::function<void()>> operaciones = {
            {"altas", [&] { v->AbrirAltas(); }},
            {"cambios", [&] { v->AbrirCambios(); }},
            {"bajas", [&] { v->DarDeBaja(); }},
            {"borrar", [&] { v->BorrarRegistro(); }},
            {"copiar", [&] { v->CopiarSeleccion(); }},
            {"ver", [&] { v->Imprimir(1); }},
            {"diseno", [&] { v->Imprimir(2); }},
            {"codigo", [&] { v->BuscarCodigo(); }},
            {"descripcion", [&] { v->BuscarDescripcion(); }},
        };
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        {
            RespuestasPermisos r({kEscPermisos});
            operaciones.value(operacion)();
            QCOMPARE(r.sobrantes(), caso == QLatin1String("contrasena") ? 0 : 1);
        }
        QCOMPARE(m_llamadas, QStringList{});
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("antes"));
        for (const InterfazGuion::Mostrado &m : ui().mostrados())
            QVERIFY2(m.clase != InterfazGuion::Clase::Entrada, qPrintable(m.texto));
    }

    // Ctrl+C copies the selection even with Copiar switched off and its
    // password asked for.
    void copiarConTecla()
    {
        traspaso(QStringLiteral("1-A"), 1, kHoy);
        QString permisos(9, QLatin1Char('1'));
        permisos[4] = QLatin1Char('0');
        definirLista(false, permisos, QStringLiteral("|0||0\n|0||0\n|0||0\n|0||0\n|1||0\n"));
        auto v = abrirLista(false);
        QVERIFY(v);
        v->Fg1->fijarCelda(v->Fg1->filasFijas(), IndiceColumna(*v, QStringLiteral("traspaso")));
        QApplication::clipboard()->setText(QStringLiteral("antes"));
        RespuestasPermisos r({kEscPermisos});
        QTest::keyClick(v->Fg1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(r.sobrantes(), 1);
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("1-A")));
    }

    // The guards passed, each operation hands over the current document.
    void operacionesConFila_data()
    {
        QTest::addColumn<bool>("ajustes");
        QTest::addColumn<QStringList>("llamadas");
        QTest::newRow("traspasos") << false
                                   << QStringList{"FrmTraspasosC:2-A", "PrnVerTraspasos1:2-A", "formato:9:2-A"};
        QTest::newRow("ajustes") << true << QStringList{"FrmAjustesC:2-A", "PrnVerAjustes1:2-A", "formato:14:2-A"};
    }
    void operacionesConFila()
    {
        QFETCH(bool, ajustes);
        documento(ajustes, QStringLiteral("1-A"), 1, kHoy, QStringLiteral("ALMACEN1"));
        documento(ajustes, QStringLiteral("2-A"), 2, kHoy, QStringLiteral("ALMACEN1"));
        definirLista(ajustes);
        auto v = abrirLista(ajustes);
        QVERIFY(v);
        v->Fg1->fijarCelda(v->Fg1->filasFijas() + 1, 1);
        v->AbrirCambios();
        v->Imprimir(1);
        v->Imprimir(2);
        QTEST(m_llamadas, "llamadas");
    }

    // Without designed formats "Diseño" says so and the grid keeps the focus.
    void disenoNoDisponible()
    {
        traspaso(QStringLiteral("1-A"), 1, kHoy);
        definirLista(false);
        auto v = abrirLista(false);
        QVERIFY(v);
        manejadores().imprimirFormato = {};
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(ui().textos(), QStringList{QStringLiteral("Disponible próximamente")});
    }

    // The adjustment menu's warehouses; Insert and the context menu's
    // "Altas" always the first.
    void almacenDeAjuste_data()
    {
        QTest::addColumn<int>("entrada"); // 0: Insert; 1 to 5: the menu items
        QTest::addColumn<QString>("llamada");
        QTest::newRow("insert") << 0 << "FrmAjustesA:ALMACEN1";
        QTest::newRow("almacen-1") << 1 << "FrmAjustesA:ALMACEN1";
        QTest::newRow("almacen-4") << 4 << "FrmAjustesA:ALMACEN4";
        QTest::newRow("almacen-5") << 5 << "FrmAjustesA:ALMACEN5";
    }
    void almacenDeAjuste()
    {
        QFETCH(int, entrada);
        definirLista(true);
        auto v = abrirLista(true);
        QVERIFY(v);
        entorno().registroActual.AlmacenElegido = QStringLiteral("ALMACEN4");
        if (entrada == 0) {
            entorno().registroActual.AlmacenElegido.clear();
            QTest::keyClick(v->Fg1, Qt::Key_Insert);
        } else {
            v->boton(1)->menu()->actions().at(entrada - 1)->trigger();
        }
        QFETCH(QString, llamada);
        QCOMPARE(m_llamadas, QStringList{llamada});
    }

    // ---------------------------------------------------------------- searches

    void busquedas_data()
    {
        QTest::addColumn<bool>("ajustes");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QStringList>("esperadas");
        for (bool ajustes : {false, true}) {
            const QString n = QString::fromLatin1(ajustes ? "ajustes-" : "traspasos-");
            auto fila = [&](const char *nombre, int tecla, const char *respuesta, const QStringList &esperadas) {
                QTest::newRow(qPrintable(n + QLatin1String(nombre)))
                    << ajustes << tecla << QString::fromUtf8(respuesta) << esperadas;
            };
            fila("folio-otro-anio", Qt::Key_F2, "7", {"7-A", "7-B"});
            fila("folio-sin-digitos", Qt::Key_F2, "abc", {});
            fila("folio-vacia", Qt::Key_F2, "", {"1-A", "7-A"});
            fila("folio-estrella", Qt::Key_F2, "*", {"1-A", "7-A"});
            fila("origen", Qt::Key_F3, "CEN4", {"7-B"});
            fila("origen-porcentaje", Qt::Key_F3, "EN%4", {"7-B"});
            fila("codigo", Qt::Key_F6, "P-1", {"1-A", "7-B"});
            fila("codigo-exacto", Qt::Key_F6, "P", {});
            fila("descripcion", Qt::Key_F7, "martillo", {"1-A", "7-A", "7-B"});
            fila("descripcion-porcentaje-literal", Qt::Key_F7, "50%", {"7-A"});
            fila("descripcion-estrella", Qt::Key_F7, "*", {"1-A", "7-A"});
            fila("descripcion-apostrofo", Qt::Key_F7, "o'neil", {});
            if (!ajustes)
                fila("destino", Qt::Key_F4, "FORAN", {"7-A"});
        }
    }

    void busquedas()
    {
        QFETCH(bool, ajustes);
        QFETCH(int, tecla);
        QFETCH(QString, respuesta);
        documento(ajustes, QStringLiteral("1-A"), 1, kHoy, QStringLiteral("ALMACEN1"));
        documento(ajustes, QStringLiteral("7-A"), 7, kHoy, QStringLiteral("ALMACEN2"), QStringLiteral("FORANEO"));
        documento(ajustes, QStringLiteral("7-B"), 7, QDate(2025, 5, 1), QStringLiteral("ALMACEN4"));
        linea(ajustes, QStringLiteral("1-A"), 1, QStringLiteral("P-1"), QStringLiteral("MARTILLO 500 G"));
        linea(ajustes, QStringLiteral("1-A"), 2, QStringLiteral("P-1"), QStringLiteral("MARTILLO 500 G"));
        linea(ajustes, QStringLiteral("7-A"), 1, QStringLiteral("P-2"), QStringLiteral("MARTILLO 50% DESCUENTO"));
        linea(ajustes, QStringLiteral("7-B"), 1, QStringLiteral("P-1"), QStringLiteral("MARTILLO A_B"));
        definirLista(ajustes);
        auto v = abrirLista(ajustes);
        QVERIFY(v);
        QCOMPARE(claves(*v), (QStringList{"1-A", "7-A"}));
        ui().escribir(respuesta);
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        v->Fg1->leerTodo();
        QStringList r = claves(*v);
        r.sort();
        QTEST(r, "esperadas");
        // The answer as cleaned: without apostrophes.
        QCOMPARE(AyudaPrograma().TextoBuscado, QString(respuesta).remove(QLatin1Char('\'')));
    }

    void busquedaSinColumna_data()
    {
        QTest::addColumn<bool>("ajustes");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("traspasos-folio") << false << int(Qt::Key_F2) << "No se encuentra la columna [folio]";
        QTest::newRow("traspasos-de") << false << int(Qt::Key_F3) << "No se encuentra la columna [de]";
        QTest::newRow("traspasos-a") << false << int(Qt::Key_F4) << "No se encuentra la columna [a]";
        QTest::newRow("traspasos-clave") << false << int(Qt::Key_F6) << "No se encuentra la columna [traspaso]";
        QTest::newRow("ajustes-almacen") << true << int(Qt::Key_F3) << "No se encuentra la columna [almacen]";
        QTest::newRow("ajustes-clave") << true << int(Qt::Key_F7) << "No se encuentra la columna [ajuste]";
    }
    void busquedaSinColumna()
    {
        QFETCH(bool, ajustes);
        QFETCH(int, tecla);
        definirLista(ajustes, QString(), QString(),
                     ajustes ? QStringLiteral("select serie, fecha, periodo from [ajustes de inventario]")
                             : QStringLiteral("select serie, fecha, periodo from traspasos"),
                     false);
        auto v = abrirLista(ajustes);
        QVERIFY(v);
        ui().limpiar();
        QTest::keyClick(v->Fg1, Qt::Key(tecla));
        QCOMPARE(ui().mostrados().size(), 1);
        QTEST(ui().ultimo().texto, "mensaje");
        QCOMPARE(ui().ultimo().icono, Icono::Critico);
    }

    // ---------------------------------------------------------------- print-out

    // The adjustment print-out's line total is what the line moved, entries
    // less exits at the unit cost, and the lines add up to the header.
    void totalAjusteImpreso()
    {
        ajuste(QStringLiteral("1-A"), 1, kHoy);
        const QList<QVariantList> lineas = {{10, 0, 2.5}, {0, 4, 3}, {1, 1, 7}, {2, 0, QVariant()}};
        int item = 0;
        for (const QVariantList &l : lineas)
            InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario detalles"),
                               {{"ajuste", "1-A"},
                                {"item", ++item},
                                {"codigo", "P1"},
                                {"entradas", l.at(0)},
                                {"salidas", l.at(1)},
                                {"costo", l.at(2)}});
        const ComandoJerarquico comando = ComandoAjusteImpreso(QStringLiteral("1-A"));
        QCOMPARE(comando.capitulos.size(), 1);
        const CapituloComando &lineasImpresas = comando.capitulos.constFirst();
        Consulta c(bd(), bd().traducir(bd().esServidor() ? lineasImpresas.formaSqlServer : lineasImpresas.formaAccess));
        c.enlazar(lineasImpresas.valores).ejecutar();
        QStringList totales;
        while (c.siguiente())
            totales << QString::number(c.valor(QStringLiteral("total")).toDouble());
        QCOMPARE(totales, (QStringList{"25", "-12", "0", "0"}));
    }
};

VELTRANO_PRUEBA(TstListasInventario)
#include "tst_listasinventario.moc"
