#pragma once

// The design objects of the format designer: the six kinds' panes on the
// canvas, their add from the Controles menu and the tool bar, and their show
// when selected.
void InstalarObjetosDisenador();
