#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

// Runs `accion` once on each modal dialog of class T as soon as it shows and
// its window is active (focus checks in the action need that), and counts
// how many such dialogs showed. A failed check returns from the action
// early: the dialog is then closed, so the test reports the failure instead
// of waiting forever.
template<typename T>
class AlAbrirse : public QObject
{
public:
    explicit AlAbrirse(std::function<void(T &)> accion)
        : m_accion(std::move(accion))
    {
        connect(&m_reloj, &QTimer::timeout, this, [this] {
            auto *d = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || !d->isActiveWindow() || d == m_ultimo)
                return;
            m_ultimo = d;
            ++abiertos;
            m_accion(*d);
            if (QTest::currentTestFailed() && d->isVisible())
                d->reject();
        });
        m_reloj.start(5);
    }

    int abiertos = 0;

private:
    std::function<void(T &)> m_accion;
    QTimer m_reloj;
    QPointer<T> m_ultimo;
};
