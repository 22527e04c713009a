// The designer's commands on a company database: the series of a first
// save, a stored key replaced or kept, the checks before a save (each
// refusal with its message, nothing written), Guardar como, and the rows
// stored after each.
#include "designer/frmreporte.h"

#include "platform/error.h"
#include "platform/manejadores/manejadores.h"
#include "printing/formatos/guardadoformato.h"

#include "../printing/formatoprueba.h"
#include "disenadorprueba.h"
#include "registropruebas.h"
#include "sesionprueba.h"

#include <QtTest>

namespace {

// The group statement comes before the bar and the detail statement after it; the checks before a
// save look columns up in one or the other.
const QString kFacturas = QStringLiteral("select * from facturas|select * from [facturas detalles]");

// An object of the kind in the section of the window, bound to `campo`
// when it is a Dato or a Función.
int agregar(FrmReporte &v, TipoObjeto tipo, int seccion, const QString &campo = QString())
{
    // The document hands out the number, and the canvas needs that same number to show the object,
    // so the order of these steps is fixed.
    const int n = v.Documento.agregarObjeto(tipo, seccion);
    // A null campo leaves the field as the document created it, while an empty one is still
    // written; kinds that bind no field simply omit the argument.
    if (!campo.isNull())
        v.Documento.objeto(tipo, seccion, n)[24] = campo;
    v.Canvas->agregarObjeto(tipo, seccion, n);
    return n;
}

} // namespace

// The tests share one pattern: open a window on a key, script the typed series and the answers,
// run the command, then compare the boxes, the current key and the stored rows.
class TstComandosReporte : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    // Last text sent to each status panel, filled by the hook set in init. Panel 4 is the one the
    // tests read, and it must follow the current key.
    QHash<int, QString> m_paneles;

    InterfazGuion &guion() { return m_sesion->ui(); }
    const BaseDatos &bd() const { return m_sesion->bd(); }

    std::unique_ptr<FrmReporte> abrir(const QString &clave)
    {
        // Form_Activate reads the key from this program-wide format, so it is set before the
        // window is activated. A bare Facturas opens a format with no series; Facturas-C opens one
        // that already has its series and saves without asking for it.
        FormatoActualPrograma().Clave = clave;
        auto v = std::make_unique<FrmReporte>();
        v->Form_Activate();
        return v;
    }

    // A stored invoice format of series A with this workstation's printer
    // row and another workstation's.
    void guardarFacturasA()
    {
        DocumentoFormato d = FormatoDePrueba();
        // The statement and the three bound fields are replaced together, so that the fields name
        // columns the statements return and a later save from the window passes its checks.
        d.reporte[ColumnaReporte::Sql] = kFacturas;
        d.objeto(TipoObjeto::Dato, 3, 1)[24] = QStringLiteral("descripcion");
        d.objeto(TipoObjeto::Dato, 2, 1)[24] = QStringLiteral("total");
        d.objeto(TipoObjeto::Funcion, 4, 1)[24] = QStringLiteral("subtotal");
        // Two saves of one key give one format with two printer rows. The one for EQUIPO2 lets
        // claveExistente see whether a replacement touches another workstation's printer.
        GuardarFormato(bd(), d, QStringLiteral("Facturas-A"), QStringLiteral("EQUIPO2"));
        GuardarFormato(bd(), d, QStringLiteral("Facturas-A"), QStringLiteral("EQUIPO1"));
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        entorno().sesion.Equipo = QStringLiteral("EQUIPO1");
        FormatoActualPrograma() = FormatoActual{};
        // Cleared so that a panel text left by the previous row cannot satisfy a check in this
        // one.
        m_paneles.clear();
        // The hook is kept outside this object and captures it, so cleanup has to take it away
        // again.
        manejadores().fijarTextoPanel = [this](int panel, const QString &texto) { m_paneles[panel] = texto; };
    }
    void cleanup()
    {
        // Done before the comparisons because a failed QCOMPARE returns at once and would leave
        // the hook in place.
        manejadores().fijarTextoPanel = nullptr;
        QCOMPARE(guion().faltantes(), 0);
        QCOMPARE(guion().pendientes(), 0);
        m_sesion.reset();
    }

    // The series typed for a first save.
    void serie_data()
    {
        QTest::addColumn<QString>("tecleada");
        QTest::addColumn<QString>("clave"); // the key afterwards; the kind word when nothing was stored
        // An empty entry stands for a cancelled box.
        QTest::newRow("cancelada") << ""
                                   << "Facturas";
        // The entry is trimmed and upper-cased, and the hyphen and the 1 are dropped: " a-1b "
        // becomes AB.
        QTest::newRow("a-1b") << " a-1b "
                              << "Facturas-AB";
        // Nothing is left of these digits, and an entry with nothing left ends like a cancelled
        // one.
        QTest::newRow("solo cifras") << "123"
                                     << "Facturas";
        // A series holds at most ten characters, so the eleventh letter, k, is cut off.
        QTest::newRow("once letras") << "abcdefghijk"
                                     << "Facturas-ABCDEFGHIJ";
        // The Ñ, the asterisk and the 0 are all kept, so dropping characters is not a matter of
        // removing every digit or symbol.
        QTest::newRow("con Ñ y asterisco") << "ñ*0"
                                           << "Facturas-Ñ*0";
    }
    void serie()
    {
        QFETCH(QString, tecleada);
        QFETCH(QString, clave);
        auto v = abrir(QStringLiteral("Facturas"));
        // A marker: a save that goes through sets Tipo to -1, so finding 7 afterwards shows that
        // the abandoned save left it alone.
        FormatoActualPrograma().Tipo = 7;
        guion().escribir(tecleada);
        const bool guardado = v->GuardarReporte();
        // In the data a bare Facturas means nothing was stored, so the expected result follows
        // from the key alone.
        QCOMPARE(guardado, clave != QLatin1String("Facturas"));
        const FormatoActual &f = FormatoActualPrograma();
        QCOMPARE(f.Clave, clave);
        QCOMPARE(f.ClaveInicial, clave);
        // The series question is the only box in every row; an unusable series ends the save
        // without a further message.
        QCOMPARE(guion().mostrados().size(), 1);
        QCOMPARE(guion().mostrados().at(0).texto,
                 QStringLiteral("Guardar este diseño reporte de facturas\r\rcon la serie ?"));
        QCOMPARE(guion().mostrados().at(0).titulo, QStringLiteral("Veltrano"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from reporte")).toInt(), guardado ? 1 : 0);
        if (!guardado) {
            QCOMPARE(f.Tipo, qint16(7));
            QCOMPARE(m_paneles.value(4), QStringLiteral("Facturas"));
            return;
        }
        QCOMPARE(f.Tipo, qint16(-1));
        QCOMPARE(m_paneles.value(4), clave);
        // "Facturas-" has nine characters, so mid(9) is the series: Facturas-AB gives AB.
        QCOMPARE(bd().escalar(QStringLiteral("select serie from reporte where reporte = ?"), {clave}).toString(),
                 clave.mid(9));
        // All seven sections are written although the window holds no objects.
        QCOMPARE(
            bd().escalar(QStringLiteral("select count(*) from [reporte secciones] where reporte = ?"), {clave}).toInt(),
            7);
        // The printer row is stored under the workstation name that init puts in the session.
        QCOMPARE(bd().escalar(QStringLiteral("select impresora from impresoras where reporte = ? and equipo = ?"),
                              {clave, QStringLiteral("EQUIPO1")})
                     .toString(),
                 QStringLiteral("Default"));
    }

    // A first save onto a key that is stored already.
    void claveExistente_data()
    {
        // Replacing takes two Si answers; any other answer ends the questions there and the save
        // returns false.
        QTest::addColumn<QList<Respuesta>>("respuestas");
        QTest::addColumn<bool>("reemplazada");
        QTest::newRow("No a la primera") << QList<Respuesta>{Respuesta::No} << false;
        QTest::newRow("Cancelar a la primera") << QList<Respuesta>{Respuesta::Cancelar} << false;
        QTest::newRow("Si y No") << QList<Respuesta>{Respuesta::Si, Respuesta::No} << false;
        QTest::newRow("Si a las dos") << QList<Respuesta>{Respuesta::Si, Respuesta::Si} << true;
    }
    void claveExistente()
    {
        guardarFacturasA();
        const QStringList antes = FilasGuardadas(bd(), QStringLiteral("Facturas-A"));
        auto v = abrir(QStringLiteral("Facturas"));
        // One object against the eight stored ones, so the count at the end tells whose objects
        // the key holds.
        agregar(*v, TipoObjeto::Dato, 3, QStringLiteral("codigo"));
        guion().escribir(QStringLiteral("a"));
        QFETCH(QList<Respuesta>, respuestas);
        for (Respuesta r : respuestas)
            guion().responder(r);
        QFETCH(bool, reemplazada);
        QCOMPARE(v->GuardarReporte(), reemplazada);
        QStringList textos = guion().textos();
        // The first box is the series question, present in every row, so it is removed before
        // comparing with the scripted answers. For the same reason the checks below look at box 1,
        // not box 0.
        textos.removeFirst();
        const QStringList preguntas{"Este diseño reporte ya existe\r\rReemplazar diseño ?",
                                    "Seguro reemplazar diseño ?\r\rFacturas-A"};
        QCOMPARE(textos, preguntas.mid(0, respuestas.size()));
        QCOMPARE(guion().mostrados().at(1).icono, Icono::Critico);
        QCOMPARE(guion().mostrados().at(1).botones, Botones::SiNoCancelar);
        // When the replacement is refused the window returns to the key without series, and the
        // next save asks for the series again.
        QCOMPARE(FormatoActualPrograma().Clave,
                 reemplazada ? QStringLiteral("Facturas-A") : QStringLiteral("Facturas"));
        if (!reemplazada) {
            QCOMPARE(FilasGuardadas(bd(), QStringLiteral("Facturas-A")), antes);
            return;
        }
        // The window's one object replaced the stored ones; the other
        // workstation keeps its printer row.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [reporte controles] where reporte = ?"),
                              {QStringLiteral("Facturas-A")})
                     .toInt(),
                 1);
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from impresoras where reporte = ? and equipo = ?"),
                              {QStringLiteral("Facturas-A"), QStringLiteral("EQUIPO2")})
                     .toInt(),
                 1);
    }

    // A stored format the reader refuses whole: the window holds a new
    // format of its kind with no series and says the stored one was left as
    // it is; Ctrl+S asks for the series, and naming the stored series again
    // asks before replacing it, so the stored rows stay byte for byte.
    void rechazadoEntero_data()
    {
        // A statement run against the stored format to spoil it; an empty text selects the row
        // that multiplies the controls instead.
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("sentencia sin barra") << "update reporte set sentencia = 'select * from facturas'"
                                             << "Reporte: la sentencia no tiene «|» entre la de grupo y la de detalles";
        QTest::newRow("1,851 controles") << ""
                                         << "Reporte: tiene más de 1,850 controles";
        // One past the upper limit, as is the margin of 10000 in the next row, so a limit moved by
        // one would show.
        QTest::newRow("ancho fuera") << "update reporte set reportwidth = 32000"
                                     << "Reporte: ReportWidth 32000 está fuera de 1 a 31999";
        QTest::newRow("margen fuera") << "update reporte set leftmargin = 10000"
                                      << "Reporte: LeftMargin 10000 está fuera de 0 a 9999";
        // The stored kind is unusable here, yet the new format is still one of Facturas, as the
        // key says.
        QTest::newRow("tipo desconocido") << "update reporte set documento = 'Botones'"
                                          << "Reporte: Documento «Botones» no es un tipo de documento";
    }
    void rechazadoEntero()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, motivo);
        const QString clave = QStringLiteral("Facturas-A");
        guardarFacturasA();
        // Seven doublings would stop at 1,024 rows, under the limit of 1,850, so the eighth is
        // needed. Copying whole rows works because the table accepts equal ones.
        if (cambio.isEmpty()) {
            // Eight objects doubled eight times: 2,048 rows.
            for (int i = 0; i < 8; ++i)
                bd().ejecutar(QStringLiteral("insert into [reporte controles] select * from [reporte controles] "
                                             "where reporte = ?"),
                              {clave});
        } else {
            // Demands that a row was changed; otherwise the format would open normally and the row
            // would test nothing.
            QVERIFY(bd().ejecutar(cambio) > 0);
        }
        // Taken after the damage: what has to survive is the spoiled format, not the good one
        // stored first.
        const QStringList antes = FilasGuardadas(bd(), clave);
        auto v = abrir(clave);
        QCOMPARE(guion().textos(),
                 QStringList{motivo
                             + QStringLiteral("\n\nEl formato guardado Facturas-A quedó como estaba; esta "
                                              "ventana tiene un formato nuevo de Facturas.")});
        QCOMPARE(guion().ultimo().icono, Icono::Exclamacion);
        // Losing the series is what protects the stored format: a save from this window cannot
        // reach Facturas-A without the series question and the two about replacing.
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas"));
        QCOMPARE(FormatoActualPrograma().ClaveInicial, QStringLiteral("Facturas"));
        QCOMPARE(m_paneles.value(4), QStringLiteral("Facturas"));
        QCOMPARE(v->Canvas->cuentaObjetos(), 0);

        // Ctrl+S asks for the series; cancelled, nothing is written.
        guion().limpiar();
        // A null text is the scripted form of cancelling the series box.
        guion().escribir(QString());
        QTest::keyClick(v.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(guion().textos(), QStringList{"Guardar este diseño reporte de facturas\r\rcon la serie ?"});
        QCOMPARE(FilasGuardadas(bd(), clave), antes);
        // The stored series again: the questions of an existing key.
        guion().limpiar();
        // The script is used in the order of the boxes: the series, the first question, then the
        // second one, where the replacement is refused.
        guion().escribir(QStringLiteral("A")).responder(Respuesta::Si).responder(Respuesta::No);
        QTest::keyClick(v.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(guion().textos(), (QStringList{"Guardar este diseño reporte de facturas\r\rcon la serie ?",
                                                "Este diseño reporte ya existe\r\rReemplazar diseño ?",
                                                "Seguro reemplazar diseño ?\r\rFacturas-A"}));
        QCOMPARE(FilasGuardadas(bd(), clave), antes);
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas"));
    }

    // A stored object the reader refuses (a bad Alignment): the open message
    // says the next save drops it, and that save asks first.
    void objetoRechazado_data()
    {
        QTest::addColumn<bool>("guardar");
        QTest::newRow("No: nada se escribe") << false;
        QTest::newRow("Si: se guarda sin el") << true;
    }
    void objetoRechazado()
    {
        QFETCH(bool, guardar);
        const Respuesta respuesta = guardar ? Respuesta::Si : Respuesta::No;
        const QString clave = QStringLiteral("Facturas-A");
        guardarFacturasA();
        // Spoils one object of the eight. Unlike a fault in the report's own row, this does not
        // refuse the format: the other seven open and the window keeps the key.
        bd().ejecutar(QStringLiteral("update [reporte controles] set salignment = '9 - X' where reporte = ? and "
                                     "seccion = 2 and control = 'Etiqueta1'"),
                      {clave});
        const QStringList antes = FilasGuardadas(bd(), clave);
        // The same reason must appear in the message on opening and again in the question before
        // the save.
        const QString motivo = QStringLiteral("Sección 2 - Etiqueta1: Alignment «9 - X» no es un valor válido");
        auto v = abrir(clave);
        QCOMPARE(guion().textos(),
                 QStringList{motivo
                             + QStringLiteral("\n\nAl guardar el formato Facturas-A se quitará de él lo que no "
                                              "se pudo leer.")});
        QCOMPARE(FormatoActualPrograma().Clave, clave);
        // The refused object gets no place on the canvas, which leaves seven of eight.
        QCOMPARE(v->Canvas->cuentaObjetos(), 7);
        // Nothing changed in the window: leaving it drops nothing stored.
        QVERIFY(!v->HayCambios());

        // Forgets the message shown on opening, so the texts compared below come from the save
        // alone.
        guion().limpiar();
        guion().responder(respuesta);
        QTest::keyClick(v.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(guion().textos(),
                 QStringList{QStringLiteral("Al guardar el formato Facturas-A se quitará de él lo que no se pudo leer "
                                            "al abrirlo:\n\n")
                             + motivo + QStringLiteral("\n\n¿Desea guardarlo así?")});
        // This question has no Cancelar, unlike the ones about replacing or deleting; No is the
        // way to stop the save.
        QCOMPARE(guion().ultimo().botones, Botones::SiNo);
        if (respuesta == Respuesta::No) {
            QCOMPARE(FilasGuardadas(bd(), clave), antes);
            return;
        }
        QCOMPARE(ContarFilas(bd(), QStringLiteral("[reporte controles]"), clave), 7);
        // Objects are renumbered on saving, so the name Etiqueta1 is in use again, now for a label
        // that was kept. The caption tells the two apart.
        QCOMPARE(bd().escalar(QStringLiteral("select caption from [reporte controles] where reporte = ? and "
                                             "seccion = 2 and control = 'Etiqueta1'"),
                              {clave})
                     .toString(),
                 QStringLiteral("Dos A"));
        // Dropped once: the next save asks nothing.
        guion().limpiar();
        // No answers are queued, so the save has to go through with no question at all.
        QVERIFY(v->GuardarReporte());
        QCOMPARE(guion().textos(), QStringList());
    }

    // The checks before a save: each refusal shown, nothing written.
    void comprobaciones_data()
    {
        QTest::addColumn<QString>("sentencia");
        // D0noexiste is a Dato in section 0 bound to noexiste; an F stands for a Función. The
        // section takes exactly one digit.
        QTest::addColumn<QStringList>("objetos"); // kind letter, section, field
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<bool>("guardado");
        QTest::newRow("sin barra") << "select * from facturas" << QStringList{}
                                   << QStringList{"No se ha registrado ninguna sentencia SQL válida para este reporte"}
                                   << false;
        // A section reports its first missing field and no more: otro, also in section 0, gets no
        // message. The check still goes on to section 5, and total in section 2 is found.
        QTest::newRow("faltan campos en 0 y 5")
            << kFacturas << QStringList{"D0noexiste", "D0otro", "D5Falta", "D2total"}
            << QStringList{"No existe referencia SQL del dato NOEXISTE de la sección 0",
                           "No existe referencia SQL del dato FALTA de la sección 5"}
            << false;
        // A Dato in section 3 is looked up in the detail statement, so a column that exists in the
        // group statement does not count. The next row puts the same column in section 2, where it
        // is found.
        QTest::newRow("dato de la seccion 3 de una columna de GRUPO")
            << kFacturas << QStringList{"D3receptornombre"}
            << QStringList{"No existe referencia SQL del dato RECEPTORNOMBRE de la sección 3"} << false;
        // Descripcion with a capital also shows that case makes no difference when a field is
        // matched.
        QTest::newRow("la misma columna en la seccion 2")
            << kFacturas << QStringList{"D2receptornombre", "D3Descripcion"} << QStringList{} << true;
        // A Función is looked up among the detail columns, whatever its section: receptornombre is
        // refused in section 4 and subtotal is accepted in section 6.
        QTest::newRow("funcion de una columna de GRUPO")
            << kFacturas << QStringList{"F4receptornombre", "F6subtotal"}
            << QStringList{"No existe referencia SQL de la función RECEPTORNOMBRE de la sección 4"} << false;
        QTest::newRow("dato no enlazado")
            << kFacturas << QStringList{"D2No Enlazado"}
            << QStringList{"No existe referencia SQL del dato NO ENLAZADO de la sección 2"} << false;
        // The empty field name leaves two spaces in a row in the message, and the comparison needs
        // both.
        QTest::newRow("dato sin campo") << kFacturas << QStringList{"D2"}
                                        << QStringList{"No existe referencia SQL del dato  de la sección 2"} << false;
        // The key column factura has to be returned by both statements, and each one lacking it
        // gets its own message. This applies even to a report with no objects.
        QTest::newRow("sin la columna clave")
            << "select total from facturas|select descripcion from [facturas detalles]" << QStringList{}
            << QStringList{"No existe referencia SQL del campo FACTURA en la sentencia GRUPO",
                           "No existe referencia SQL del campo FACTURA en la sentencia DETALLES"}
            << false;
        // The key column may stand anywhere in the list and in any case, and an order by in either
        // statement is accepted.
        QTest::newRow("clave en cualquier orden")
            << "select total, Factura from facturas order by total|select descripcion, factura from [facturas "
               "detalles] order by descripcion"
            << QStringList{"D3DESCRIPCION"} << QStringList{} << true;
    }
    void comprobaciones()
    {
        QFETCH(QString, sentencia);
        QFETCH(QStringList, objetos);
        QFETCH(QStringList, mensajes);
        QFETCH(bool, guardado);
        auto v = abrir(QStringLiteral("Facturas"));
        v->Documento.reporte[ColumnaReporte::Sql] = sentencia;
        // Splits the code: for D3receptornombre, D gives the kind, 3 the section and the rest the
        // field.
        for (const QString &o : objetos)
            agregar(*v, o.at(0) == QLatin1Char('D') ? TipoObjeto::Dato : TipoObjeto::Funcion, o.mid(1, 1).toInt(),
                    o.mid(2));
        guion().escribir(QStringLiteral("b"));
        QCOMPARE(v->GuardarReporte(), guardado);
        QStringList textos = guion().textos();
        textos.removeFirst();
        QCOMPARE(textos, mensajes);
        // Starts at 1 to skip the series question. A statement without its bar is shown as an
        // exclamation, missing references as critical.
        for (int i = 1; i < guion().mostrados().size(); ++i)
            QCOMPARE(guion().mostrados().at(i).icono,
                     sentencia.contains(QLatin1Char('|')) ? Icono::Critico : Icono::Exclamacion);
        // The series was given before the checks: the key stays with it.
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas-B"));
        QCOMPARE(m_paneles.value(4), QStringLiteral("Facturas-B"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from reporte")).toInt(), guardado ? 1 : 0);
        // No other format is stored in this test, so the whole table holds just the objects added
        // above, or none after a refusal.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from [reporte controles]")).toInt(),
                 guardado ? int(objetos.size()) : 0);
    }

    // A statement the database refuses: its error, nothing written; a
    // statement that would write never runs.
    void sentenciaRechazada_data()
    {
        QTest::addColumn<QString>("sentencia");
        QTest::newRow("tabla que no existe") << "select * from noexiste|select * from [facturas detalles]";
        QTest::newRow("una escritura") << "select * from facturas|delete from reporte";
        // If this text were placed inside a subquery, its parenthesis would close it, the delete
        // would stand as a statement of its own and the last part would reopen a parenthesis to
        // keep the whole well formed. Facturas-A must survive it.
        QTest::newRow("una escritura tras la sentencia")
            << "select * from facturas|select * from [facturas detalles]) as t; delete from reporte; select * from "
               "(select 1";
    }
    void sentenciaRechazada()
    {
        QFETCH(QString, sentencia);
        guardarFacturasA();
        const QStringList antes = FilasGuardadas(bd(), QStringLiteral("Facturas-A"));
        // The key already has a series and is not stored, so the save asks nothing and the one box
        // expected is the refusal.
        auto v = abrir(QStringLiteral("Facturas-C"));
        v->Documento.reporte[ColumnaReporte::Sql] = sentencia;
        QVERIFY(!v->GuardarReporte());
        QCOMPARE(guion().mostrados().size(), 1);
        QCOMPARE(guion().ultimo().icono, Icono::Critico);
        // The one report is Facturas-A: a count of 2 would mean the refused format was written, 0
        // that the delete had run.
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from reporte")).toInt(), 1);
        QCOMPARE(FilasGuardadas(bd(), QStringLiteral("Facturas-A")), antes);
    }

    // The canvas places reach the stored rows.
    void geometriaGuardada()
    {
        auto v = abrir(QStringLiteral("Facturas-D"));
        v->Documento.reporte[ColumnaReporte::Sql] = kFacturas;
        // An Etiqueta needs no field, so the checks before the save have nothing to refuse.
        const int n = agregar(*v, TipoObjeto::Etiqueta, 2);
        // The place is set on the canvas object and not in the document, so the save has to
        // collect it from there. The order is height, left, top, width, and the four values differ
        // so that a swapped pair shows.
        v->Canvas->objeto(TipoObjeto::Etiqueta, 2, n)->fijarGeometria({300, 1200, 150, 2500});
        QVERIFY2(v->GuardarReporte(), qPrintable(guion().textos().join(QLatin1Char('\n'))));
        Consulta c(bd(),
                   QStringLiteral("select height, [left], top, width from [reporte controles] where reporte = ?"));
        // The key fills the placeholder before the query runs, and siguiente must reach the row
        // before its values are read.
        c << QStringLiteral("Facturas-D");
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE((QList<int>{c.valor(0).toInt(), c.valor(1).toInt(), c.valor(2).toInt(), c.valor(3).toInt()}),
                 (QList<int>{300, 1200, 150, 2500}));
        QCOMPARE(guion().mostrados().size(), 0);
    }

    // Guardar como on a format never saved does nothing.
    void guardarComoSinGuardar()
    {
        auto v = abrir(QStringLiteral("Facturas"));
        // The window has no series to depart from, so the command returns before its first box,
        // and no answers are scripted.
        v->GuardarReporteComo();
        QCOMPARE(guion().mostrados().size(), 0);
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from reporte")).toInt(), 0);
    }

    void guardarComo_data()
    {
        QTest::addColumn<QString>("tecleada");
        // Answers to the two confirmations after the series box; an empty list goes with the
        // cancelled series.
        QTest::addColumn<QList<Respuesta>>("respuestas");
        QTest::addColumn<QString>("claveFinal");
        QTest::newRow("cancelada") << "" << QList<Respuesta>{} << "Facturas-A";
        QTest::newRow("No a la segunda") << "z" << QList<Respuesta>{Respuesta::Si, Respuesta::No} << "Facturas-A";
        // Saving under a new series and over a stored one ask the same two questions; there is no
        // extra warning that Facturas-B exists.
        QTest::newRow("serie nueva") << "z" << QList<Respuesta>{Respuesta::Si, Respuesta::Si} << "Facturas-Z";
        QTest::newRow("sobre una serie guardada")
            << "b" << QList<Respuesta>{Respuesta::Si, Respuesta::Si} << "Facturas-B";
    }
    void guardarComo()
    {
        guardarFacturasA();
        // Facturas-B is stored with no objects, so finding the objects of the test format under it
        // later proves that its content was replaced.
        GuardarFormato(bd(), DocumentoFormato(QStringLiteral("Facturas")), QStringLiteral("Facturas-B"),
                       QStringLiteral("EQUIPO1"));
        const QStringList antesA = FilasGuardadas(bd(), QStringLiteral("Facturas-A"));
        auto v = abrir(QStringLiteral("Facturas-A"));
        QFETCH(QString, tecleada);
        QFETCH(QList<Respuesta>, respuestas);
        QFETCH(QString, claveFinal);
        guion().escribir(tecleada);
        for (Respuesta r : respuestas)
            guion().responder(r);
        v->GuardarReporteComo();
        const FormatoActual &f = FormatoActualPrograma();
        QCOMPARE(f.Clave, claveFinal);
        QCOMPARE(f.ClaveInicial, claveFinal);
        QCOMPARE(m_paneles.value(4), claveFinal);
        // A cancelled series leaves the first text. Otherwise one more is expected per answer: z
        // with Si and No gives all three, the last two naming Facturas-Z in upper case.
        const QStringList esperados = QStringList{"Guardar este diseño reporte con una serie diferente a ?",
                                                  "Guardar como ?\r\rFacturas-" + tecleada.toUpper(),
                                                  "Seguro guardar como ?\r\rFacturas-" + tecleada.toUpper()}
                                          .mid(0, tecleada.isEmpty() ? 1 : 1 + respuestas.size());
        QCOMPARE(guion().textos(), esperados);
        // Checked in every row: saving under another series copies the format and leaves the
        // original rows as they were.
        QCOMPARE(FilasGuardadas(bd(), QStringLiteral("Facturas-A")), antesA);
        if (claveFinal == QLatin1String("Facturas-A"))
            return;
        // The stored series has to follow the new key; the document was opened with series A.
        QCOMPARE(bd().escalar(QStringLiteral("select serie from reporte where reporte = ?"), {claveFinal}).toString(),
                 claveFinal.mid(9));
        QCOMPARE(
            bd().escalar(QStringLiteral("select count(*) from [reporte controles] where reporte = ?"), {claveFinal})
                .toInt(),
            ObjetosEnUso(FormatoDePrueba()));
        // Opened again, the window shows the new key.
        auto otra = abrir(QString(FormatoActualPrograma().Clave));
        QCOMPARE(otra->Documento.reporte[ColumnaReporte::Serie], claveFinal.mid(9));
        QCOMPARE(otra->Canvas->cuentaObjetos(), ObjetosEnUso(FormatoDePrueba()));
    }

    // A failed Guardar como keeps the old key at once, so a later plain save
    // cannot write to the new series without its questions.
    void guardarComoFallido()
    {
        guardarFacturasA();
        auto v = abrir(QStringLiteral("Facturas-A"));
        // The text has its bar, so it gets past that check and fails when the database runs it,
        // after both confirmations have been answered.
        v->Documento.reporte[ColumnaReporte::Sql] = QStringLiteral("select * from noexiste|select 1");
        guion().escribir(QStringLiteral("z")).responder(Respuesta::Si).responder(Respuesta::Si);
        v->GuardarReporteComo();
        // The series box, two confirmations, the database error and the closing message make five,
        // so the error is at index 3 and the last text at index 4.
        QCOMPARE(guion().textos().size(), 5);
        QCOMPARE(guion().mostrados().at(3).icono, Icono::Critico); // the database's error
        QCOMPARE(guion().textos().at(4), QStringLiteral("Este diseño reporte no se pudo guardar"));
        QCOMPARE(FormatoActualPrograma().Clave, QStringLiteral("Facturas-A"));
        // The document takes its old series back as well as the key; with only one of them
        // restored, the next save would store a series that does not match its key.
        QCOMPARE(v->Documento.reporte[ColumnaReporte::Serie], QStringLiteral("A"));
        QCOMPARE(bd().escalar(QStringLiteral("select count(*) from reporte where reporte = ?"),
                              {QStringLiteral("Facturas-Z")})
                     .toInt(),
                 0);
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output is included at the end, where the class
// is already declared.
VELTRANO_PRUEBA(TstComandosReporte)
#include "tst_comandosreporte.moc"
