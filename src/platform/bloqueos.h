#pragma once

// Database locks that this program holds right now: a unit of work open on
// any connection, or a database file taken whole for upkeep. The db layer
// counts them; the ui layer asks before it shows anything modal, because a box
// that waits for the user while a lock is held stops every other workstation
// (and every other window of this one) that needs the same rows or file.

// How many are held.
int BloqueosRetenidos();

// Counting, for the db layer: one call to each per lock taken and let go.
void BloqueoTomado();
void BloqueoSoltado();
