#pragma once

#include "common/documentos/preciocliente.h"
#include "common/sesion/basetemporal.h"
#include "common/sesion/comprobante.h"
#include "common/sesion/empresa.h"
#include "common/sesion/permisos.h"
#include "common/sesion/sesion.h"
#include "platform/db/basedatos.h"
#include "platform/db/conexion.h"

// The shared records of one run of the program, held together. Only windows
// and the program's start-up and session load read or write them: every other
// routine takes the records it needs as arguments and answers its results.
struct Entorno
{
    Conexion conexion;
    BaseDatos base; // the session's open connection to the company database
    Sesion sesion;
    Carpetas carpetas;
    Empresa empresa;
    Dialogo dialogo;
    RegistroActual registroActual;
    PermisosUsuario permisosUsuario;
    SeriesPredeterminadas seriesPredeterminadas;
    ClienteActual clienteActual;
    ProveedorActual proveedorActual;
    BaseTemporal baseTemporal; // the work database most recently named
    Comprobante comprobante;   // the electronic document being issued, stamped or regenerated
};

Entorno &entorno();

// Points the error log at the session's error folder, company folder and user,
// read at every line (part of InstalarComun).
void EnlazarBitacoraConSesion();
