#pragma once

#include <QElapsedTimer>
#include <QString>

class QProgressDialog;

// A long piece of work the user waits on (a print's or a grid's read of many
// rows): once it has run over a second, the wait cursor and a window with
// its count of rows read, brought up to date as it goes; both go with the
// work. A work inside another one is part of it: only the outer
// one shows. The reading loops report their count through avance().
class TrabajoLargo
{
public:
    explicit TrabajoLargo(const QString &texto = QStringLiteral("Leyendo renglones"));
    ~TrabajoLargo();
    TrabajoLargo(const TrabajoLargo &) = delete;
    TrabajoLargo &operator=(const TrabajoLargo &) = delete;

    // `hechos` rows read so far by the work under way; nothing without one.
    // Cheap between the window's updates: a loop may call it on every row.
    static void avance(qint64 hechos);

    // How long a work runs before its window shows (1000 ms); tests lower it.
    static void fijarUmbral(int milisegundos);
    // The count text the last window showed (tests).
    static QString ultimoAviso();

private:
    void mostrar(qint64 hechos);

    QString m_texto;
    QElapsedTimer m_reloj;
    qint64 m_ultimaVista = -1;
    QProgressDialog *m_ventana = nullptr;
    bool m_cursor = false;
    TrabajoLargo *m_anterior = nullptr;
};
