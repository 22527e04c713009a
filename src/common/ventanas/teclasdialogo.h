#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

// Enter and Esc belong to the boxes' navigation of the entry windows, never
// to the dialog's default button or its closing: true (the key accepted and
// used up) for those keys, false for any other, which the dialog handles.
bool RetenerTeclaDeCierre(QKeyEvent &evento);

// The same two keys within a document's boxes and rows: Esc takes the focus to
// the window's `salir`, Enter (either key) moves on through `siguiente`. True
// where `clave` was one of them.
bool TeclaSalirOSiguiente(int clave, QWidget *salir, const std::function<void()> &siguiente);
