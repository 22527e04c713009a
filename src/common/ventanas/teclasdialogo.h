#pragma once

class QKeyEvent;

// Enter and Esc belong to the boxes' navigation of the entry windows, never
// to the dialog's default button or its closing: true (the key accepted and
// used up) for those keys, false for any other, which the dialog handles.
bool RetenerTeclaDeCierre(QKeyEvent &evento);
