#pragma once

#include <QDateTime>
#include <QIcon>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSystemTrayIcon;
class QTimer;

// "Respaldar base de datos": the backup scheduler. It takes a copy
// (MDIInicioGuardar) every Empresa.Respaldar hours of being loaded, showing
// the time since the last copy. Where the desktop has a notification area it
// waits there as an icon (double-click or "Restaurar" brings the window back,
// minimising sends it there again, "&Salir" ends it); without one it stays a
// normal window. The decision of when to copy is DecidirRespaldo; a copy due
// is taken only where the user has the right to "&Guardar", and waits for a
// later tick while this program holds a database lock.
class MDIInicioRespaldar : public QWidget
{
    Q_OBJECT
public:
    explicit MDIInicioRespaldar(QWidget *parent = nullptr);
    ~MDIInicioRespaldar() override;

    // One tick of the schedule at the given time (the timer passes the clock).
    void revisar(const QDateTime &ahora);

    QLabel *Label1;       // "HORA" or "HORAS"
    QLineEdit *Respaldar; // Empresa.Respaldar
    QLabel *Path;         // the "bak" folder
    QLabel *CRONOMETRO;   // the time since the last copy
    QMenu *mnuPopup;      // the menu of the notification-area icon
    QLabel *Label0;       // the caption before the hours
    QAction *mnuMostrar;
    QAction *mnuLinea;
    QAction *mnuSalir;

    // The notification-area icon, once the window has gone there.
    QSystemTrayIcon *bandeja() const { return m_bandeja; }

    void AgregarIconoBandeja();
    void QuitarIconoBandeja();
    void restaurar();

Q_SIGNALS:
    // A scheduled copy was taken (or attempted: a failure was already shown).
    void copiaTomada();

protected:
    void changeEvent(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    QTimer *m_reloj;
    QSystemTrayIcon *m_bandeja = nullptr;
    QIcon m_iconoEspera;
    QIcon m_iconoCopiando;
    QDateTime m_ultimaCopia;
    bool m_copiando = false;
    bool m_cargada = false;
};
