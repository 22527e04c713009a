#pragma once

#include "platform/report/paginacionreporte.h"
#include "printing/marco/frmvistareporte.h"
#include "vistasreporte.h"

#include <QApplication>
#include <QList>
#include <QStringList>
#include <QtTest>

// What the tests of the overdue, aging and handed-invoice reports read of
// the previews their prints leave open.

// The texts of one control of a band, page after page.
inline QStringList TextosDeControl(const DocumentoReporte &doc, BandaReporte banda, const QString &control)
{
    QStringList r;
    for (const PaginaReporte &p : doc.paginas) {
        for (const ElementoPagina &e : p.elementos) {
            if (e.banda == banda && e.control.compare(control, Qt::CaseInsensitive) == 0)
                r << e.texto;
        }
    }
    return r;
}

// Two sets of print rows alike: the same columns, rows, values of the same
// type (amounts to the last bits of a sum), the same empty cells, and the
// same chapters' rows.
inline void CompararFilasReporte(const FilasReporte &a, const FilasReporte &b)
{
    QCOMPARE(a.columnas(), b.columnas());
    QCOMPARE(a.filas(), b.filas());
    QCOMPARE(a.tieneHijos(), b.tieneHijos());
    for (int i = 0; i < a.filas(); ++i) {
        for (int c = 0; c < a.columnas().size(); ++c) {
            const QVariant &x = a.fila(i).at(c), &y = b.fila(i).at(c);
            const QByteArray donde = QStringLiteral("fila %1, %2").arg(i).arg(a.columnas().at(c)).toUtf8();
            QVERIFY2(x.isNull() == y.isNull(), donde.constData());
            if (x.isNull())
                continue;
            QVERIFY2(x.typeId() == y.typeId(), donde.constData());
            if (x.typeId() == QMetaType::Double)
                QVERIFY2(qAbs(x.toDouble() - y.toDouble()) < 1e-9, donde.constData());
            else
                QVERIFY2(x == y, donde.constData());
        }
        if (a.tieneHijos()) {
            CompararFilasReporte(a.hijos(i), b.hijos(i));
            if (QTest::currentTestFailed())
                return;
        }
    }
}
