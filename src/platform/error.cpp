/*
 * Builds the exception; m_utf8 holds the bytes that what() points to.
 */
#include "error.h"

ErrorVeltrano::ErrorVeltrano(QString descripcion, qint32 numero)
    : m_descripcion(std::move(descripcion))
    , m_numero(numero)
    , m_utf8(m_descripcion.toUtf8())
{}
