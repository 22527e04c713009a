// The product code change request on a real company database of the kind the
// run asks for, offscreen with the scripted ui: the checks in their order
// with their messages (a refusal stores nothing and keeps the window open),
// the stored request, the list's cell after a finished run, the request left
// pending when the run does not finish, a code with an apostrophe, the
// company's capitals and the button rule. The code change run itself is a
// stand-in registered as "MDIInicioCambiar".
#include "capturas.h"
#include "catalogs/instalarcatalogos.h"
#include "catalogs/productos/frmproductos.h"
#include "catalogs/productos/frmproductosg.h"
#include "common/productos/cambiopendiente.h"
#include "common/sesion/entorno.h"
#include "lists/definiciones/definiciones.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazguion.h"

#include "filaprueba.h"
#include "listaproductosprueba.h"
#include "respuestaspermisos.h"
#include "sesionprueba.h"
#include "tablaprueba.h"

#include "registropruebas.h"
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <QtTest>

#include <memory>

namespace {

const QString kClaveG = QStringLiteral("CLAVE");

// Line 8 of the list's passwords asks for the user's password.
QString seguridadPosicion8()
{
    QString s;
    for (int i = 1; i <= 11; ++i)
        s += (i == 8 ? QStringLiteral("|1||0") : QStringLiteral("|0||0")) + QChar(13);
    return s;
}

} // namespace

class TstFrmProductosG : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    Manejadores m_antes;
    int m_corridas = 0;

    const BaseDatos &bd() const { return m_sesion->bd(); }
    InterfazGuion &ui() { return m_sesion->ui(); }

    void producto(const QString &codigo)
    {
        InsertarFilaValida(bd(), QStringLiteral("productos"),
                           {{"codigo", codigo}, {"producto", QString(QStringLiteral("PRODUCTO ") + codigo)}});
    }

    void definirLista(const QString &sentencia, const QString &seguridad = QString())
    {
        DefinirListaProductos(bd(), sentencia, QString(), seguridad);
    }

    static std::unique_ptr<FrmProductos> abrirLista() { return AbrirListaProductos(); }

    // The stand-in of the code change run: a finished run renames the
    // product and clears the request; an unfinished one leaves everything.
    void instalarCorrida(bool termina)
    {
        manejadores().ventanas.insert(QStringLiteral("MDIInicioCambiar"), [this, termina](QWidget *) -> QWidget * {
            ++m_corridas;
            if (termina) {
                const CambioPendiente c = LeerCambioPendiente(bd());
                bd().ejecutar(QStringLiteral("update productos set codigo = ? where codigo = ?"), {c.nuevo, c.actual});
                bd().ejecutar(QStringLiteral("update empresa set [codigo actual] = '', [codigo nuevo] = ''"));
                entorno().dialogo.CodigoCambiado = true;
            }
            return nullptr;
        });
    }

    QStringList pendiente()
    {
        const CambioPendiente c = LeerCambioPendiente(bd());
        return {c.actual, c.nuevo};
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        m_antes = manejadores();
        Entorno &e = entorno();
        e.permisosUsuario.Productos = QStringLiteral("SSS");
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.sesion.Contrasena = kClaveG;
        e.empresa.Utilizar_Mayusculas = true;
        InstalarCatalogos();
        m_corridas = 0;
        InsertarFilaValida(bd(), QStringLiteral("empresa"), {{"numero", 1}});
        producto(QStringLiteral("A1"));
        producto(QStringLiteral("B2"));
    }

    void cleanup()
    {
        manejadores() = m_antes;
        m_sesion.reset();
    }

    // The checks stop at the first that fails; nothing is stored, the run
    // never starts and the window stays open with both codes.
    void rechazos_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("nuevo");
        QTest::addColumn<QStringList>("enEspera"); // a request already pending
        QTest::addColumn<QString>("clave");        // the password answer; empty: none asked
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("icono");
        const int critico = int(Icono::Critico);
        QTest::newRow("dppp-antes-de-la-clave")
            << "A1"
            << "DPPP" << QStringList{} << ""
            << "Este código se utiliza para notas de crédito" << int(Icono::Exclamacion);
        QTest::newRow("clave-dejada") << "A1"
                                      << "C3" << QStringList{} << kEscPermisos << "" << 0;
        QTest::newRow("pendiente") << "A1"
                                   << "C3" << QStringList{"B2", "X9"} << kClaveG
                                   << "Existe un cambio de código pendiente\n\nCodigo\nActual:\tB2\nNuevo:\tX9"
                                   << critico;
        QTest::newRow("actual-no-existe")
            << "Z9"
            << "C3" << QStringList{} << kClaveG
            << "Este código a cambiar no existe en el catálogo de productos\n\nCodigo\nActual:\tZ9" << critico;
        QTest::newRow("nuevo-ya-existe")
            << "A1"
            << "B2" << QStringList{} << kClaveG
            << "Este código a cambiar ya existe en el catálogo de productos\n\nCodigo\nNuevo:\tB2" << critico;
    }

    void rechazos()
    {
        QFETCH(QString, actual);
        QFETCH(QString, nuevo);
        QFETCH(QStringList, enEspera);
        QFETCH(QString, clave);
        QFETCH(QString, mensaje);
        if (!enEspera.isEmpty())
            bd().ejecutar(QStringLiteral("update empresa set [codigo actual] = ?, [codigo nuevo] = ?"),
                          {enEspera.at(0), enEspera.at(1)});
        definirLista(QStringLiteral("select codigo, producto from productos order by codigo"), seguridadPosicion8());
        auto lista = abrirLista();
        QVERIFY(lista);
        instalarCorrida(true);
        FrmProductosG g(lista.get());
        g.show();
        g.Datos(0)->setText(actual);
        g.Datos(1)->setText(nuevo);
        RespuestasPermisos claves(clave.isEmpty() ? QStringList{} : QStringList{clave});
        g.Aceptar->click();
        QCOMPARE(claves.mensajes.size(), clave.isEmpty() ? 0 : 1);
        if (mensaje.isEmpty()) {
            QCOMPARE(ui().mostrados().size(), 0);
        } else {
            QCOMPARE(ui().mostrados().size(), 1);
            QCOMPARE(ui().ultimo().texto, mensaje);
            QTEST(int(ui().ultimo().icono), "icono");
            QCOMPARE(ui().ultimo().titulo, QStringLiteral("Veltrano"));
        }
        QCOMPARE(pendiente(), (enEspera.isEmpty() ? QStringList{"", ""} : enEspera));
        QCOMPARE(m_corridas, 0);
        QVERIFY(g.isVisible());
        QCOMPARE(g.Datos(0)->text(), actual);
        QCOMPARE(g.Datos(1)->text(), nuevo);
    }

    // A finished run: the request was stored before it and the list's row
    // shows the new code; the other rows stay.
    void cambioTerminado()
    {
        definirLista(QStringLiteral("select producto, codigo from productos order by codigo"));
        auto lista = abrirLista();
        QVERIFY(lista);
        lista->Fg1->fijarFila(lista->Fg1->filasFijas());
        CambioPendiente visto;
        bool cambiadoAlEmpezar = true;
        manejadores().ventanas.insert(
            QStringLiteral("MDIInicioCambiar"), [this, &visto, &cambiadoAlEmpezar](QWidget *) -> QWidget * {
                visto = LeerCambioPendiente(bd());
                cambiadoAlEmpezar = entorno().dialogo.CodigoCambiado;
                bd().ejecutar(QStringLiteral("update productos set codigo = ? where codigo = ?"),
                              {visto.nuevo, visto.actual});
                bd().ejecutar(QStringLiteral("update empresa set [codigo actual] = '', [codigo nuevo] = ''"));
                entorno().dialogo.CodigoCambiado = true;
                return nullptr;
            });
        entorno().dialogo.CodigoCambiado = true;
        FrmProductosG g(lista.get());
        g.show();
        QCOMPARE(g.Datos(0)->text(), QStringLiteral("A1"));
        QTest::keyClicks(g.Datos(1), QStringLiteral("c3"));
        QCOMPARE(g.Datos(1)->text(), QStringLiteral("C3"));
        g.Aceptar->click();
        QVERIFY(!cambiadoAlEmpezar);
        QCOMPARE(visto.actual, QStringLiteral("A1"));
        QCOMPARE(visto.nuevo, QStringLiteral("C3"));
        QCOMPARE(g.result(), int(QDialog::Accepted));
        const int columna = IndiceColumna(*lista, QStringLiteral("codigo"));
        QCOMPARE(lista->Fg1->texto(lista->Fg1->filasFijas(), columna), QStringLiteral("C3"));
        QCOMPARE(lista->Fg1->texto(lista->Fg1->filasFijas() + 1, columna), QStringLiteral("B2"));
        QCOMPARE(ValoresDeConsulta(bd(), QStringLiteral("select codigo from productos order by codigo")),
                 (QStringList{"B2", "C3"}));
        QCOMPARE(ui().mostrados().size(), 0);
    }

    // A run that does not finish leaves the request pending and the list's
    // row with the old code; the window closes.
    void corridaSinTerminar()
    {
        definirLista(QStringLiteral("select codigo, producto from productos order by codigo"));
        auto lista = abrirLista();
        QVERIFY(lista);
        lista->Fg1->fijarFila(lista->Fg1->filasFijas());
        instalarCorrida(false);
        FrmProductosG g(lista.get());
        g.show();
        g.Datos(1)->setText(QStringLiteral("C3"));
        g.Aceptar->click();
        QCOMPARE(m_corridas, 1);
        QCOMPARE(pendiente(), (QStringList{"A1", "C3"}));
        QCOMPARE(lista->Fg1->texto(lista->Fg1->filasFijas(), IndiceColumna(*lista, QStringLiteral("codigo"))),
                 QStringLiteral("A1"));
        QCOMPARE(g.result(), int(QDialog::Accepted));
    }

    // A list without a code column is left as it was.
    void listaSinCodigo()
    {
        definirLista(QStringLiteral("select producto from productos order by producto"));
        auto lista = abrirLista();
        QVERIFY(lista);
        instalarCorrida(true);
        FrmProductosG g(lista.get());
        QVERIFY(g.Datos(0)->text().isEmpty());
        g.Datos(0)->setText(QStringLiteral("A1"));
        g.Datos(1)->setText(QStringLiteral("C3"));
        g.Aceptar->click();
        QCOMPARE(m_corridas, 1);
        QCOMPARE(lista->Fg1->texto(lista->Fg1->filasFijas(), 1), QStringLiteral("PRODUCTO A1"));
    }

    // The current code is taken as stored, so a code with an apostrophe can
    // be renamed; the new code is cleaned.
    void codigoConApostrofo()
    {
        producto(QStringLiteral("A'7"));
        definirLista(QStringLiteral("select codigo from productos where codigo = 'A''7'"));
        auto lista = abrirLista();
        QVERIFY(lista);
        lista->Fg1->fijarFila(lista->Fg1->filasFijas());
        instalarCorrida(true);
        FrmProductosG g(lista.get());
        g.show();
        QCOMPARE(g.Datos(0)->text(), QStringLiteral("A'7"));
        g.Datos(1)->setText(QStringLiteral(" D'4 "));
        g.Aceptar->click();
        QCOMPARE(ValoresDeConsulta(bd(), QStringLiteral("select codigo from productos order by codigo")),
                 (QStringList{"A1", "B2", "D4"}));
        QCOMPARE(lista->Fg1->texto(lista->Fg1->filasFijas(), 1), QStringLiteral("D4"));
    }

    void botonCambiar()
    {
        FrmProductosG g;
        QVERIFY(!g.Aceptar->isEnabled());
        g.Datos(0)->setText(QStringLiteral("A1"));
        QVERIFY(!g.Aceptar->isEnabled());
        g.Datos(1)->setText(QStringLiteral("C3"));
        QVERIFY(g.Aceptar->isEnabled());
        g.Datos(0)->clear();
        QVERIFY(!g.Aceptar->isEnabled());
        QCOMPARE(g.windowTitle(), QStringLiteral("Cambiar Código"));
        QCOMPARE(g.Datos(1)->maxLength(), 20);
    }

    // With the company's capitals off, the code is stored as typed.
    void sinMayusculas()
    {
        entorno().empresa.Utilizar_Mayusculas = false;
        FrmProductosG g;
        g.show();
        QTest::keyClicks(g.Datos(1), QStringLiteral("c3"));
        QCOMPARE(g.Datos(1)->text(), QStringLiteral("c3"));
    }

    // The list's "Cambiar" opens the window through the registry, after its
    // guards.
    void desdeLaLista()
    {
        definirLista(QStringLiteral("select codigo, producto from productos order by codigo"));
        auto lista = abrirLista();
        QVERIFY(lista);
        QStringList abiertas;
        manejadores().ventanas.insert(QStringLiteral("FrmProductosG"), [&abiertas](QWidget *padre) -> QWidget * {
            abiertas << padre->objectName();
            return nullptr;
        });
        QTest::keyClick(lista->Fg1, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(abiertas, QStringList{"FrmProductos"});
        lista->boton(8)->setEnabled(false);
        QTest::keyClick(lista->Fg1, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(abiertas.size(), 1);
    }

    void imagenesParaMirar()
    {
        SOLO_IMAGENES_PARA_MIRAR();
        definirLista(QStringLiteral("select codigo, producto from productos order by codigo"));
        auto lista = abrirLista();
        QVERIFY(lista);
        FrmProductosG g(lista.get());
        g.show();
        QVERIFY(g.grab().save(CarpetaCapturas() + QStringLiteral("/frmproductosg.png")));
    }
};

VELTRANO_PRUEBA(TstFrmProductosG)
#include "tst_frmproductosg.moc"
