#pragma once

#include <QString>

// The question every document's line entry asks when a typed code is no
// product: "Sí" opens the quick product add.
inline QString PreguntaAgregarCodigo(const QString &codigo)
{
    return QStringLiteral("Este código no existe en productos\r\rAgregar código ? ") + codigo;
}
