#pragma once

#include "platform/db/basedatos.h"
#include "platform/db/conexion.h"

#include <QColor>
#include <QString>
#include <QStringList>

// The logged user and the workstation.
struct Sesion
{
    QString Usuario;
    bool Administrador = false;
    bool Gerente = false;
    int Tienda = 1;
    QString Equipo;              // first 20 characters of the computer's name
    QColor ColorFoco;
    QString Contrasena;
    QString ContrasenaAdministrador;
    QString ContrasenaGerente;
    bool PermitirGuardar = true;
    bool MuchosProductos = false;
    QStringList Almacenes;       // names of warehouses 1 to 5
};

// The paths of the data folder tree, set at every session load.
struct Carpetas
{
    QString Inicio, Empresas, Imagenes, Errores, EsquemasCFD, EsquemasCFDi;
    QString Empresa, Cer, Xml, Rpt, Bak, Tmp;
    QString Logotipo, ImagenCbb;
    QStringList ArchivosCFD, ArchivosCFDi;
};

// The company record (the single row of `empresa`); filled by the session load.
struct Empresa
{
    QString Rfc;
    QString Nombre;
    bool Utilizar_Mayusculas = true;
};

// The shared records of one run of the program, held together. Tests replace
// the whole object with a fresh one (entorno() = Entorno{}).
struct Entorno
{
    Conexion conexion;
    BaseDatos base;              // the session's open connection to the company database
    Sesion sesion;
    Carpetas carpetas;
    Empresa empresa;
};

Entorno &entorno();
