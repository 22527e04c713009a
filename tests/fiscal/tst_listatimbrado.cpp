// The invoice list's Timbrar action end to end: an issued CFDI invoice of
// the list stamped at the simulator, its row showing the UUID at once.
#include "escenariotimbrado.h"

#include "../sales/listafacturasprueba.h"

#include "common/sesion/entorno.h"
#include "fiscal/instalarfiscal.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/manejadores/manejadores.h"
#include "sales/instalarventas.h"
#include "sales/listafacturas/accionesfacturas.h"

#include "capturas.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QTemporaryDir>
#include <QtTest>

class TstListaTimbrado : public QObject
{
    Q_OBJECT

    QTemporaryDir m_datos;

private Q_SLOTS:
    void timbrarDesdeLaLista()
    {
        SesionPrueba sesion;
        // Handlers and list actions are global to the process. They are copied before the installs
        // and the textoPanel override below, and put back at the end for the tests that follow.
        const Manejadores antes = manejadores();
        const AccionesFacturas accionesAntes = accionesFacturas();
        InstalarFiscal();
        InstalarVentas();
        SimuladorPrueba simulador(m_datos.path());
        QVERIFY(simulador.corriendo());
        EscenarioTimbrado esc(sesion.bd());
        const QDateTime ahora = QDateTime::currentDateTime();
        const QString clave = esc.factura(5, ahora);
        // Timbrar takes no context, so the company and folders the invoice was issued with are
        // placed in the global session data.
        Entorno &e = entorno();
        e.sesion.Usuario = QStringLiteral("JUAN");
        e.sesion.Contrasena = QStringLiteral("clave juan");
        e.empresa = esc.e;
        e.carpetas = esc.c;
        // Only panel 5 answers, with the invoice's year; the date is captured by value, so the
        // handler holds no reference to a local.
        manejadores().textoPanel = [ahora](int panel) {
            return panel == 5 ? QString::number(ahora.date().year()) : QString();
        };
        DefinirListaFacturas(sesion.bd(), QStringLiteral("select factura, serie, folio, cliente, fecha, esquema, uuid, "
                                                         "status, periodo from facturas"));
        auto v = AbrirListaFacturas(ahora.date());
        QVERIFY(v);
        const int columnaUuid = IndiceColumna(*v, QStringLiteral("uuid"));
        // The number of fixed rows is also the index of the first data row, where the only invoice
        // issued must be.
        const int fila = v->Fg1->filasFijas();
        QCOMPARE(v->Fg1->texto(fila, IndiceColumna(*v, QStringLiteral("factura"))), clave);
        QVERIFY(v->Fg1->texto(fila, columnaUuid).isEmpty());
        // Timbrar has no argument either: the current cell chooses the invoice.
        v->Fg1->fijarCelda(fila, 1);

        v->Timbrar();
        const QString uuid = esc.columna(clave, QStringLiteral("uuid")).toString();
        QVERIFY2(uuid.size() == 36, qPrintable(sesion.ui().textos().join(QLatin1Char('|'))));
        QCOMPARE(v->Fg1->texto(fila, columnaUuid), uuid);
        QVERIFY(v->grab().save(CarpetaCapturas() + QStringLiteral("/lista-timbrada.png")));

        // The window is destroyed while the installed handlers are still in place, and only then
        // are the earlier ones restored.
        v.reset();
        manejadores() = antes;
        accionesFacturas() = accionesAntes;
    }
};

VELTRANO_PRUEBA(TstListaTimbrado)
#include "tst_listatimbrado.moc"
