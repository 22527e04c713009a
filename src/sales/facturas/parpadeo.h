#pragma once

class QLabel;
class QTimer;

// The blinking credit warning of the sales windows (invoices, delivery notes,
// customer notes): the label, the window's timer (its timeout calls
// AvanzarParpadeo) and the interval the window keeps and the save reads.

// Starts the wait (the first tick after `nuevo` ms) or, with 0, stops the
// blinking and hides the label: no warning stays behind.
void FijarParpadeo(QLabel &aviso, QTimer &timer, int &intervalo, int nuevo);

// One tick: the label shown or hidden and the timer restarted with the next
// interval of SiguientePaso, or stopped when that is 0.
void AvanzarParpadeo(QLabel &aviso, QTimer &timer, int &intervalo);
