#pragma once

// Registers what the routines layer gives the layer below it: the grid's
// formats and error handler, and the error log's link to the session.
void InstalarComun();
