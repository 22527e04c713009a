/*
 * Turns cell values into text and passes on grid failures, each through the function installed in
 * the shared registry or, when that is empty, through a fallback here.
 */
#include "serviciosrejilla.h"

#include "platform/ui/interfazusuario.h"

#include <QDate>
#include <QDateTime>

namespace {

QString textoSencillo(const QVariant &valor)
{
    if (valor.isNull())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives 0.3, not
        // 0.30000000000000004.
        return QString::number(valor.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime m = valor.toDateTime();
        // Midnight counts as no time, so a moment stored at exactly 00:00:00 shows its date alone.
        return m.time() == QTime(0, 0) ? m.toString(QStringLiteral("dd/MM/yyyy"))
                                       : m.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        return valor.toString();
    }
}

} // namespace

QString FormatearValorRejilla(const QVariant &valor, const QString &formato)
{
    const FormateadorRejilla &f = manejadores().formatearRejilla;
    return f ? f(valor, formato) : textoSencillo(valor);
}

void ManejarErrorRejilla(const std::exception &error)
{
    const ManejadorErrorRejilla &m = manejadores().errorRejilla;
    if (m)
        m(error);
    else
        MsgBox(QString::fromUtf8(error.what()), Botones::Aceptar, Icono::Critico);
}
