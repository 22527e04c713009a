#pragma once

struct Carpetas;

// The tax authority's schemas and stylesheets in the data folder's two schema
// folders (Carpetas.EsquemasCFD and Carpetas.EsquemasCFDi), which the issue of
// an electronic document requires: every workstation has a data folder of its
// own (the folder of the database or connection file it chose), and each gets
// them the first time its session loads there. What a folder lacks is taken
// from the files built into the program: the tax authority's tree
// ("www.sat.gob.mx"), and at the folder's top each name of its list
// (Carpetas.ArchivosCFD or ArchivosCFDi): the entry stylesheet of the cadena
// original, which includes the tax authority's own from the tree, and each
// schema copied from the tree, or a stand-in that says so where the tree has
// none (the issue only requires that it exist). A file already there is left
// as it is. Throws ErrorVeltrano when a file cannot be written.
void InstalarArchivosSat(const Carpetas &carpetas);
