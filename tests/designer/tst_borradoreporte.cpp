// Deleting in the designer: the whole stored format after three questions
// (printer rows of every workstation with it), a section's objects, one
// object, the numbers kept until the format is opened again, and a delete
// racing another workstation's save.
#include "designer/frmreporte.h"

#include "platform/error.h"
#include "platform/manejadores/manejadores.h"
#include "printing/formatos/guardadoformato.h"
#include "printing/formatos/lecturaformato.h"

#include "../printing/formatoprueba.h"
#include "disenadorprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// A stored key is the kind word, a hyphen and the series; a key with no hyphen, such as Facturas,
// is a format not yet given a series.
const QString kClave = QStringLiteral("Facturas-A");

// The table name is pasted into the statement, so a name with a space must come already in
// brackets, as in [reporte secciones]; the key is bound as a parameter.
int contar(const BaseDatos &bd, const QString &tabla, const QString &clave = kClave)
{
    return bd.escalar(QStringLiteral("select count(*) from %1 where reporte = ?").arg(tabla), {clave}).toInt();
}

// Etiquetas 1, 2 and 3 in section 1 captioned Uno, Dos, Tres; an Etiqueta
// and a Función in section 4, an Etiqueta in section 3.
DocumentoFormato formatoBorrado()
{
    // Six objects in all: three in section 1, two in section 4, one in section 3. The counts the
    // tests expect derive from this, so adding an object here means changing them.
    DocumentoFormato d(QStringLiteral("Facturas"));
    d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
    d.reporte[ColumnaReporte::Sql] = QStringLiteral("select * from facturas|select * from [facturas detalles]");
    for (const char *texto : {"Uno", "Dos", "Tres"})
        d.objeto(TipoObjeto::Etiqueta, 1, d.agregarObjeto(TipoObjeto::Etiqueta, 1))[16] = QString::fromUtf8(texto);
    d.agregarObjeto(TipoObjeto::Etiqueta, 4);
    // Element 24 holds the bound field. borrarObjeto saves with this Función still in place, and
    // the checks before a save look its column up in the statement.
    d.objeto(TipoObjeto::Funcion, 4, d.agregarObjeto(TipoObjeto::Funcion, 4))[24] = QStringLiteral("subtotal");
    d.agregarObjeto(TipoObjeto::Etiqueta, 3);
    return d;
}

} // namespace

// Qt Test runs init and cleanup around each data row, so a row starts with its own session and can
// count rows across whole tables.
class TstBorradoReporte : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;

    InterfazGuion &guion() { return m_sesion->ui(); }
    const BaseDatos &bd() const { return m_sesion->bd(); }

    // The key goes into the program-wide current format first, because Form_Activate takes no
    // argument and loads what is named there.
    std::unique_ptr<FrmReporte> abrir(const QString &clave)
    {
        FormatoActualPrograma().Clave = clave;
        auto v = std::make_unique<FrmReporte>();
        v->Form_Activate();
        return v;
    }

    // Both saves use one key, which leaves a single format with a printer row for EQUIPO1 and
    // another for EQUIPO2.
    void guardar()
    {
        GuardarFormato(bd(), formatoBorrado(), kClave, QStringLiteral("EQUIPO2"));
        GuardarFormato(bd(), formatoBorrado(), kClave, QStringLiteral("EQUIPO1"));
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().sesion.Equipo = QStringLiteral("EQUIPO1");
        // The current format belongs to the program and outlives the session, so a key left by the
        // previous row has to be cleared here.
        FormatoActualPrograma() = FormatoActual{};
    }
    void cleanup()
    {
        // The script is checked while the session is alive, since guion() reaches through
        // m_sesion.
        QCOMPARE(guion().faltantes(), 0);
        QCOMPARE(guion().pendientes(), 0);
        m_sesion.reset();
    }

    void borrarReporte_data()
    {
        // The questions stop at the first answer other than Si, so the length of the list is also
        // the number of boxes expected.
        QTest::addColumn<QList<Respuesta>>("respuestas");
        QTest::newRow("No a la primera") << QList<Respuesta>{Respuesta::No};
        QTest::newRow("Cancelar a la primera") << QList<Respuesta>{Respuesta::Cancelar};
        QTest::newRow("No a la segunda") << QList<Respuesta>{Respuesta::Si, Respuesta::No};
        QTest::newRow("Cancelar a la tercera") << QList<Respuesta>{Respuesta::Si, Respuesta::Si, Respuesta::Cancelar};
        QTest::newRow("Si a las tres") << QList<Respuesta>{Respuesta::Si, Respuesta::Si, Respuesta::Si};
    }
    void borrarReporte()
    {
        guardar();
        // Read before the window opens, so the later comparison also shows that opening the format
        // writes nothing.
        const QStringList antes = FilasGuardadas(bd(), kClave);
        auto v = abrir(kClave);
        QFETCH(QList<Respuesta>, respuestas);
        for (Respuesta r : respuestas)
            guion().responder(r);
        // No object or section has been selected since opening, so Delete applies to the whole
        // report. The answers were queued beforehand because the boxes run inside this call.
        QTest::keyClick(v.get(), Qt::Key_Delete);
        const QStringList preguntas{"Borrar el reporte ?\r\rFacturas-A", "Seguro borrar este reporte ?\r\rFacturas-A",
                                    "Por borrar este reporte ?\r\rFacturas-A"};
        // With {Si, No} the list has two answers, so the first two questions must have appeared
        // and the third must not.
        QCOMPARE(guion().textos(), preguntas.mid(0, respuestas.size()));
        for (const auto &m : guion().mostrados()) {
            QCOMPARE(m.icono, Icono::Critico);
            QCOMPARE(m.botones, Botones::SiNoCancelar);
            QCOMPARE(m.titulo, QStringLiteral("Veltrano"));
        }
        // Three answers are not enough to mean deleted: the row that cancels at the third question
        // has three as well, so the last one is checked too.
        const bool borrado = respuestas.size() == 3 && respuestas.constLast() == Respuesta::Si;
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Reporte"));
        if (!borrado) {
            QCOMPARE(FilasGuardadas(bd(), kClave), antes);
            QCOMPARE(FormatoActualPrograma().Clave, kClave);
            QCOMPARE(v->Canvas->cuentaObjetos(), ObjetosEnUso(formatoBorrado()));
            return;
        }
        QCOMPARE(FilasGuardadas(bd(), kClave), QStringList{});
        // The printer rows of every workstation went with it.
        QCOMPARE(contar(bd(), QStringLiteral("impresoras")), 0);
        // After the delete the window is back at a format with no series, so the next save has to
        // ask for one instead of reusing Facturas-A.
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas"));
        QCOMPARE(FormatoActualPrograma().ClaveInicial, QStringLiteral("Facturas"));
        QCOMPARE(v->Canvas->cuentaObjetos(), 0);
        // The new format has no objects but does carry the invoice statement, the same text the
        // fixture stores.
        QCOMPARE(v->Documento.reporte[ColumnaReporte::Sql], formatoBorrado().reporte[ColumnaReporte::Sql]);
    }

    // A format never saved: the three questions, nothing to delete, a new
    // invoice format.
    void borrarNuncaGuardado()
    {
        // Facturas-A is stored as a bystander: the last check counts its row to show that deleting
        // Remisiones left it alone.
        guardar();
        auto v = abrir(QStringLiteral("Remisiones"));
        guion().responder(Respuesta::Si).responder(Respuesta::Si).responder(Respuesta::Si);
        v->BorrarSeleccion();
        QCOMPARE(guion().textos().size(), 3);
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas"));
        QCOMPARE(contar(bd(), QStringLiteral("reporte")), 1);
    }

    void borrarSeccion_data()
    {
        QTest::addColumn<int>("seccion");
        QTest::addColumn<QList<Respuesta>>("respuestas");
        // Out of six objects, section 4 takes two and leaves 4, section 1 takes three and leaves
        // 3; an empty section or a refusal leaves 6.
        QTest::addColumn<int>("quedan"); // objects left on the canvas
        const QList<Respuesta> si{Respuesta::Si, Respuesta::Si, Respuesta::Si};
        QTest::newRow("seccion 4 con su funcion") << 4 << si << 4;
        QTest::newRow("seccion 1") << 1 << si << 3;
        QTest::newRow("seccion sin objetos") << 2 << si << 6;
        QTest::newRow("No a la tercera") << 4 << QList<Respuesta>{Respuesta::Si, Respuesta::Si, Respuesta::No} << 6;
        QTest::newRow("Cancelar a la primera") << 4 << QList<Respuesta>{Respuesta::Cancelar} << 6;
    }
    void borrarSeccion()
    {
        guardar();
        const QStringList antes = FilasGuardadas(bd(), kClave);
        auto v = abrir(kClave);
        QFETCH(int, seccion);
        QFETCH(QList<Respuesta>, respuestas);
        QFETCH(int, quedan);
        // SeleccionarSeccion takes no argument and works on the active section, so this has to be
        // set before it.
        v->Documento.SeccionActiva = seccion;
        v->SeleccionarSeccion();
        const QStringList entradasAntes = v->Documento.Controles;
        for (Respuesta r : respuestas)
            guion().responder(r);
        v->BorrarSeleccion();
        const QString s = QString::number(seccion);
        QCOMPARE(guion().textos(),
                 (QStringList{"Borrar controles sección " + s + " ?", "Seguro borrar controles sección " + s + " ?",
                              "Por borrar controles sección " + s + " ?"})
                     .mid(0, respuestas.size()));
        QCOMPARE(v->Canvas->cuentaObjetos(), quedan);
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Reporte"));
        QVERIFY(v->Documento.Controles.contains(QStringLiteral("Sección ") + s));
        // False for section 2 even with three Si answers, because there was nothing to remove;
        // that row then returns before the save.
        const bool borrados = quedan < 6;
        for (const QString &e : entradasAntes) {
            // The trailing dash separates the entries of objects, such as "Sección 4 - Etiqueta1",
            // from the section's own entry "Sección 4", which must stay in the list.
            const bool deLaSeccion = e.contains(QStringLiteral("Sección ") + s + QStringLiteral(" - "));
            QCOMPARE(v->Documento.Controles.contains(e), !(borrados && deLaSeccion));
        }
        QCOMPARE(v->Canvas->objetosDeSeccion(seccion).isEmpty(), borrados || seccion == 2);
        // A deleted object keeps its record in the document; element 1 changes from A to B to mark
        // it.
        if (seccion == 4)
            QCOMPARE(v->Documento.objeto(TipoObjeto::Funcion, 4, 1)[1], borrados ? QStringLiteral("B") : "A");
        // Nothing reaches the database before a save.
        QCOMPARE(FilasGuardadas(bd(), kClave), antes);
        if (!borrados)
            return;
        // Records marked B are left out of the write: after deleting section 4, four control rows
        // remain and none of them has that section.
        QVERIFY(v->GuardarReporte());
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [reporte controles] where reporte = ? and "
                                             "seccion = ?"),
                              {kClave, seccion})
                     .toInt(),
                 0);
        QCOMPARE(contar(bd(), QStringLiteral("[reporte controles]")), quedan);
    }

    // One object goes without a question; the others keep their numbers
    // until the format is opened again.
    void borrarObjeto()
    {
        guardar();
        auto v = abrir(kClave);
        v->SeleccionarObjeto(TipoObjeto::Etiqueta, 1, 2);
        QTest::keyClick(v.get(), Qt::Key_Delete);
        QCOMPARE(guion().mostrados().size(), 0);
        QVERIFY(!v->Canvas->objeto(TipoObjeto::Etiqueta, 1, 2));
        QVERIFY(v->Canvas->objeto(TipoObjeto::Etiqueta, 1, 1));
        QVERIFY(v->Canvas->objeto(TipoObjeto::Etiqueta, 1, 3));
        QVERIFY(!v->Documento.Controles.contains(QStringLiteral("Sección 1 - Etiqueta2")));
        // The record of number 2 stays between 1 and 3 with its caption intact, which is why the
        // other two need no renumbering while the window is open.
        QCOMPARE(v->Documento.objeto(TipoObjeto::Etiqueta, 1, 2)[1], QStringLiteral("B"));
        QCOMPARE(v->Documento.objeto(TipoObjeto::Etiqueta, 1, 2)[16], QStringLiteral("Dos"));
        QCOMPARE(v->Documento.TipoSeleccionado, QStringLiteral("Reporte"));
        // isVisibleTo is used because isVisible would be false for the borders whenever the window
        // itself is not on screen.
        for (QWidget *b : v->Canvas->Border)
            QVERIFY(!b->isVisibleTo(v->Canvas));
        v->Documento.SeccionActiva = 1;
        // The number freed by the delete is offered again before a number past 3.
        QCOMPARE(v->Canvas->IndiceLibre(QStringLiteral("es1")), 2);
        QVERIFY(v->GuardarReporte());
        auto otra = abrir(kClave);
        // The save closes the gap: Tres was number 3 and comes back as number 2, so number 3 no
        // longer exists.
        QCOMPARE(otra->Documento.objeto(TipoObjeto::Etiqueta, 1, 2)[16], QStringLiteral("Tres"));
        QVERIFY(!otra->Canvas->objeto(TipoObjeto::Etiqueta, 1, 3));
    }

    // Another workstation saves the key again and again while this one
    // deletes it: at every moment there is one whole format or none.
    void borradoContraGuardado()
    {
        guardar();
        // The other thread opens its own connection from this destination instead of sharing the
        // one of the session.
        const DestinoConexion destino = bd().destino();
        constexpr int kVueltas = 30;
        std::atomic<bool> fin{false};
        std::atomic<int> guardadas{0};
        QStringList errores;
        QMutex candado;
        const auto anotar = [&](const QString &e) {
            QMutexLocker l(&candado);
            // Five messages are enough to diagnose a failure and keep the report short over many
            // rounds.
            if (errores.size() < 5)
                errores << e;
        };
        const int objetos = ObjetosEnUso(formatoBorrado());
        // Called from both threads. A header with six objects or no header with none passes; a
        // header with four, or six objects without a header, is noted as a mixed read.
        const auto revisar = [&](const LecturaFormato &r) {
            const int leidos = ObjetosEnUso(r.documento);
            const bool entero = r.conReporte && leidos == objetos;
            const bool nada = !r.conReporte && leidos == 0;
            if (!entero && !nada)
                anotar(QStringLiteral("%1 objetos leídos").arg(leidos));
        };
        std::thread otra([&] {
            try {
                const BaseDatos propia = BaseDatos::abrir(destino);
                const DocumentoFormato d = formatoBorrado();
                while (!fin) {
                    GuardarFormato(propia, d, kClave, QStringLiteral("EQUIPO2"));
                    // This may find nothing even right after the save, as the delete can come in
                    // between; that is why both outcomes are accepted.
                    revisar(LeerFormato(propia, kClave, QStringLiteral("EQUIPO2"), {}));
                    ++guardadas;
                }
            } catch (const ErrorVeltrano &e) {
                // An exception leaving the thread function would end the whole program, so the
                // error is noted and reported after the join.
                anotar(e.descripcion() + QLatin1Char(' ') + e.textoMotor());
            }
            // Releases the main loop if the thread stops early: after an error at round 12 the
            // counter would stay at 12 and the loop below would not end.
            guardadas = kVueltas;
        });
        // What the command runs once its questions are answered (a box may
        // not wait while the other workstation, in this same program, holds
        // its unit of work).
        for (int i = 0; guardadas < kVueltas || i < kVueltas; ++i) {
            try {
                BorrarFormato(bd(), kClave);
                revisar(LeerFormato(bd(), kClave, QStringLiteral("EQUIPO1"), {}));
            } catch (const ErrorVeltrano &e) {
                anotar(e.descripcion() + QLatin1Char(' ') + e.textoMotor());
            }
        }
        // The flag must be set before the join, or the other loop would keep saving. The checks
        // wait until after it because a failed one returns at once, and destroying a thread not
        // yet joined ends the program.
        fin = true;
        otra.join();
        QVERIFY2(errores.isEmpty(), qPrintable(errores.join(QLatin1Char('\n'))));
        // Either 0 or 1, depending on which side came last. Multiplying by it covers both: 7
        // sections and 6 objects for one format, no orphan rows for none.
        const int reportes = contar(bd(), QStringLiteral("reporte"));
        QCOMPARE(contar(bd(), QStringLiteral("[reporte secciones]")), reportes * 7);
        QCOMPARE(contar(bd(), QStringLiteral("[reporte controles]")), reportes * objetos);
    }
};

VELTRANO_PRUEBA(TstBorradoReporte)
#include "tst_borradoreporte.moc"
