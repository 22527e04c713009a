#pragma once

#include <functional>

class QWidget;

// Shows the splash window made by crearPresentacion (whose making runs the
// session load), lets it paint, keeps it up half a second without taking user
// input, then closes and deletes it. Failures go to MostrarError.
void MostrarPresentacion(const std::function<QWidget *()> &crearPresentacion);
