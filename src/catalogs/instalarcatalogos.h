#pragma once

// Registers the catalogs' windows (the list windows and their add and edit
// windows) with the program's registry.
void InstalarCatalogos();
