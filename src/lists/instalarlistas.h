#pragma once

// Registers the lists' handlers: the delete of every record kind that a list
// window deletes.
void InstalarListas();
