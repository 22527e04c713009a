#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <memory>

class QPrinter;

// Every message box, question, input box, file dialog and printer dialog of
// the program goes through one InterfazUsuario, and so does the mouse pointer.
// The program runs on the Qt implementation (InterfazQt); tests install a
// scripted one (InterfazGuion) that answers in order and records what it was
// shown, so no test ever waits on a modal window.

enum class Icono {
    Ninguno,
    Critico, // stop sign: failures
    Pregunta,
    Exclamacion, // warnings and validation refusals
    Informacion,
};

enum class Botones {
    Aceptar,
    AceptarCancelar,
    SiNo,
    SiNoPorOmisionNo, // Sí and No with No as the default button, for a question whose safe answer is No
    SiNoCancelar,
    ReintentarCancelar,
};

enum class Respuesta {
    Aceptar,
    Cancelar,
    Si,
    No,
    Reintentar,
};

class InterfazUsuario
{
public:
    virtual ~InterfazUsuario();

    // A modal message box; answers the button pressed.
    virtual Respuesta mensaje(const QString &texto, Botones botones = Botones::Aceptar, Icono icono = Icono::Ninguno,
                              const QString &titulo = QStringLiteral("Veltrano")) = 0;
    // A box with the single button Aceptar whose text says in words what
    // happened, with the whole source text (a provider's raw reply, which may
    // be long) kept behind "Mostrar detalles", never clipped.
    virtual void mensajeConDetalles(const QString &texto, const QString &detalles, Icono icono = Icono::Ninguno,
                                    const QString &titulo = QStringLiteral("Veltrano")) = 0;

    // An input box with one line of text. Answers the text typed, or the empty
    // text when the user cancels (callers cannot tell a cancel from an empty
    // answer, and none needs to).
    virtual QString entrada(const QString &titulo, const QString &pregunta, const QString &propuesta = QString()) = 0;
    // The same box for a password: the typed characters are masked and the
    // answer is kept nowhere but in the caller's hands.
    virtual QString entradaOculta(const QString &titulo, const QString &pregunta) = 0;

    // File dialogs. The filter is written in pairs "Descripción|patrones",
    // separated by "|", with the patterns of one pair separated by ";"
    // ("Bases (*.mdb)|*.mdb|Todos|*.*"). Answer the chosen path, or the empty
    // text when the user cancels. The open dialog's `nombre` is its proposed
    // file name; a pattern ("*A-1*") shows only the files it matches.
    virtual QString abrirArchivo(const QString &titulo, const QString &filtro,
                                 const QString &carpetaInicial = QString(), const QString &nombre = QString()) = 0;
    virtual QString guardarArchivo(const QString &titulo, const QString &filtro,
                                   const QString &carpetaInicial = QString()) = 0;

    // The printer dialog over a printer the caller then prints on; true when
    // the user accepted it.
    virtual bool elegirImpresora(QPrinter &impresora) = 0;

    // The colour dialog, fully open, starting from `inicial`, and the font
    // dialog over the screen fonts, starting from `inicial` (face, bold,
    // italic, size). A cancelled dialog answers the value it was opened
    // with, so the caller writes that back.
    virtual QColor elegirColor(const QColor &inicial);
    virtual QFont elegirFuente(const QFont &inicial);

    // The hourglass while an operation works, and the normal arrow again.
    // They set the pointer, they do not stack: one cursorNormal() undoes any
    // number of cursorEspera().
    virtual void cursorEspera() = 0;
    virtual void cursorNormal() = 0;
};

// No box waits for the user while this program holds a database lock (a unit
// of work open, a file taken whole): the operation throws, its unit rolls
// back, and only then its window shows the error. Both implementations ask
// BloqueosRetenidos() before every modal box, file or printer dialog: the
// scripted one of the tests refuses by throwing CuadroConBloqueo, and the Qt
// one stops a debug build with an assertion (a release build shows the box).
//
// Deliberately not an std::exception, so no handler of the program turns it
// into yet another box.
struct CuadroConBloqueo
{
    QString texto; // what was to be shown
};

// Whether a box may be shown now: no database lock is held.
bool CuadroPermitido();

// The interface in use. Until one is installed, the Qt implementation.
InterfazUsuario &ui();

// Replaces the interface in use; nullptr goes back to the Qt implementation.
void instalarUi(std::unique_ptr<InterfazUsuario> nueva);

// Shorthand for ui().mensaje(...), so that callers stay one line.
Respuesta MsgBox(const QString &texto, Botones botones = Botones::Aceptar, Icono icono = Icono::Ninguno,
                 const QString &titulo = QStringLiteral("Veltrano"));

// Shorthand for ui().mensajeConDetalles(...).
void MsgBoxDetalles(const QString &texto, const QString &detalles, Icono icono = Icono::Ninguno,
                    const QString &titulo = QStringLiteral("Veltrano"));

// Turns a filter "Desc|*.a;*.b|Desc2|*.c" into the form of Qt's file dialogs,
// "Desc (*.a *.b);;Desc2 (*.c)". A parenthesised part that ends a description
// is replaced by the pair's real patterns, which is what the dialog filters on.
QString filtroQt(const QString &filtro);
