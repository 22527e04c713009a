#pragma once

#include "interfazusuario.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

// The scripted interface of the tests. The test queues the answers in the
// order the code under test will ask for them; every question, input box and
// dialog takes the next one, and everything shown is recorded, so the test can
// check what the user saw. A box with the OK button only offers no choice: it
// is recorded and answered Aceptar without taking anything from the queue.
//
// When the next queued answer is missing or of another kind (the code asked
// for something the script did not expect), the interface does not guess a
// helpful answer: it gives the most cautious one (Cancelar, or No where the
// box has no Cancelar; the empty text for an input box or a file dialog; false
// for the printer dialog), leaves the queue as it is, marks the record as
// unscripted and prints a warning, so the test fails loudly on
// faltantes() != 0 or with QTest::failOnWarning().
class InterfazGuion : public InterfazUsuario
{
public:
    enum class Clase { Mensaje, Entrada, EntradaOculta, AbrirArchivo, GuardarArchivo, Impresora, Color, Fuente };
    enum class Cursor { Espera, Normal };

    // What was shown and how it was answered.
    struct Mostrado
    {
        Clase clase = Clase::Mensaje;
        QString titulo;
        QString texto;    // the message, the input box's question
        QString detalles; // a message's text behind "Mostrar detalles"
        Icono icono = Icono::Ninguno;
        Botones botones = Botones::Aceptar;
        QString propuesta;                        // input box: the proposed text; file dialogs: the filter
        QString carpeta;                          // file dialogs: the initial folder
        QString nombre;                           // open dialog: the proposed name or pattern
        bool conGuion = true;                     // false when no queued answer fitted
        Respuesta respuesta = Respuesta::Aceptar; // message boxes
        QString textoRespuesta;                   // input boxes and file dialogs; never a masked answer
        bool aceptado = false;                    // printer dialog
        QColor color;                             // colour dialog: the starting colour
        QFont fuente;                             // font dialog: the starting font
    };

    // Creates one, installs it with instalarUi() and answers it.
    static InterfazGuion &instalar();

    // The script, consumed in order.
    InterfazGuion &responder(Respuesta r);          // next question (a box with a choice)
    InterfazGuion &escribir(const QString &texto);  // next input box, masked or not ("" = cancel)
    InterfazGuion &elegirRuta(const QString &ruta); // next open or save dialog ("" = cancel)
    InterfazGuion &aceptarImpresora(bool aceptar);  // next printer dialog
    // Next colour or font dialog: the value chosen; an invalid colour or
    // aceptar false cancels it.
    InterfazGuion &responderColor(const QColor &color);
    InterfazGuion &responderFuente(const QFont &fuente, bool aceptar = true);

    const QList<Mostrado> &mostrados() const { return m_mostrados; }
    // The texts of the boxes shown, in order.
    QStringList textos() const
    {
        QStringList r;
        for (const Mostrado &m : m_mostrados)
            r << m.texto;
        return r;
    }
    const Mostrado &ultimo() const { return m_mostrados.constLast(); }
    const QList<Cursor> &cursores() const { return m_cursores; }
    bool enEspera() const { return m_enEspera; }
    int pendientes() const { return int(m_guion.size()); } // queued, not yet used
    int faltantes() const;                                 // asked, not scripted
    void limpiar();                                        // forgets the records and the queue

    Respuesta mensaje(const QString &texto, Botones botones, Icono icono, const QString &titulo) override;
    void mensajeConDetalles(const QString &texto, const QString &detalles, Icono icono, const QString &titulo) override;
    QString entrada(const QString &titulo, const QString &pregunta, const QString &propuesta) override;
    QString entradaOculta(const QString &titulo, const QString &pregunta) override;
    QString abrirArchivo(const QString &titulo, const QString &filtro, const QString &carpetaInicial,
                         const QString &nombre) override;
    QString guardarArchivo(const QString &titulo, const QString &filtro, const QString &carpetaInicial) override;
    bool elegirImpresora(QPrinter &impresora) override;
    QColor elegirColor(const QColor &inicial) override;
    QFont elegirFuente(const QFont &inicial) override;
    void cursorEspera() override;
    void cursorNormal() override;

private:
    enum class Paso { Mensaje, Texto, Ruta, Impresora, Color, Fuente };
    struct Entrada
    {
        Paso paso;
        Respuesta respuesta = Respuesta::Aceptar;
        QString texto;
        bool aceptar = false;
    };

    // The next queued answer when it is of the kind asked for; nullptr otherwise.
    const Entrada *siguiente(Paso paso, const QString &que);
    // The record of a box about to be shown; throws CuadroConBloqueo (with
    // `bloqueo`) while a database lock is held.
    Mostrado abrir(Clase clase, const QString &bloqueo, const QString &titulo = QString());
    // siguiente(), marking the record unscripted when no answer fits.
    const Entrada *tomar(Mostrado &m, Paso paso, const QString &que);
    // Records an input box or a file dialog and answers its text (empty when
    // none fits); a masked answer stays out of the record.
    QString respondido(Mostrado m, Paso paso, const QString &que, bool guardarRespuesta);
    // Records a colour or font dialog; the text of the value chosen, none when cancelled.
    std::optional<QString> elegido(Mostrado m, Paso paso, const QString &que);
    QString archivo(Clase clase, const QString &titulo, const QString &filtro, const QString &carpeta,
                    const QString &nombre = QString());

    std::deque<Entrada> m_guion;
    QList<Mostrado> m_mostrados;
    QList<Cursor> m_cursores;
    bool m_enEspera = false;
    Entrada m_tomada; // the answer just taken from the queue
};
