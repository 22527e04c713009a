#pragma once

#include "lists/cajastexto/cajastexto.h"

class Entorno;

// What the session `e` lends the input boxes of its windows (ActivarCajaTexto,
// DesenfocarTexto); the link points into `e`. A window adds its own records
// and lookups to it.

// The session's focus colour alone: the box names no catalog.
EnlaceCajas EnlaceColorSesion(const Entorno &e);

// The focus colour and the company database, on which a catalog box finds
// its record's name.
EnlaceCajas EnlaceSesion(const Entorno &e);
