#pragma once

#include "lists/cajastexto/cajastexto.h"

// What the session lends the input boxes of its windows (ActivarCajaTexto,
// DesenfocarTexto). A window adds its own records and lookups to it.

// The session's focus colour alone: the box names no catalog.
EnlaceCajas EnlaceColorSesion();

// The focus colour and the company database, on which a catalog box finds
// its record's name.
EnlaceCajas EnlaceSesion();
