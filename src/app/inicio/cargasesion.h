#pragma once

#include "app/ventanaprincipal/barraestado.h"
#include "common/sesion/permisos.h"
#include "common/sesion/sesion.h"
#include "platform/db/conexion.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>

class BaseDatos;

// What the splash window shows of the session load: the load hands it the
// version text, the company's legal name and the logo file.
class PresentacionSesion
{
public:
    virtual ~PresentacionSesion() = default;
    virtual void mostrarVersion(const QString &texto) = 0;
    virtual void mostrarTitulo(const QString &titulo) = 0;
    // Called only when the logo file exists; without it the window keeps its
    // built-in picture.
    virtual void mostrarLogotipo(const QString &archivo) = 0;
};

// The whole session load, in this order: version text, status-bar values,
// company record, data folders, user rights, the two schema file lists and
// the tax authority's files in the schema folders (InstalarArchivosSat),
// default series, terminal settings, pending product-code change, large
// catalog flag, title and logo, removal of stale "*.tmp" files in the
// program's folder, the check of the documents whose XML file a crash may have
// left missing or stale (RevisarArchivosXml), warehouse names. The order carries the dependencies: the
// RFC names the company folder, the logo lies in that folder, the rights
// narrow the invoice series, the default series reach the terminal settings.
// The load hands each step the session's records it reads and copies what the
// step answers back into the session. A failing step shows its error through
// MostrarError (the clean-up shows nothing) and the next step runs; the load
// never stops the program. `ventana` may be null (nothing is shown).
void CargarSesion(PresentacionSesion *ventana);

// The steps, each its own operation.
QString TextoVersion(); // "Versión " major.minor.revision
// The status bar's values for the session's database and user; the picture
// of the database stays as it was for a database of neither kind.
BarraEstado LlenarBarraEstado(const Conexion &conexion, const Sesion &sesion, BarraEstado barra);
// The RFC the company's folder is named after: an empty one becomes kRfcGenerico.
QString RfcDeCarpeta(const QString &rfc);

// What the reading of the user's rights answers: the rights, and each failure
// in the order it happened (the read of the row, or a column).
struct PermisosLeidos
{
    PermisosUsuario permisos;
    QList<std::exception_ptr> fallos;
};
// Reads the user's rights (`usuarios`) over `permisos`, the record as it is.
// A user without a row gets every menu, data and module right when the
// session was entered without a login (`entradaDirecta`), none otherwise.
// Rights that cannot be read grant nothing. Each column is read on its own: one
// missing in an older database grants nothing (the series restriction stays as
// it was) and the others are still read. Never throws.
PermisosLeidos LeerPermisos(const BaseDatos &bd, const QString &usuario, bool entradaDirecta, PermisosUsuario permisos);

QStringList ArchivosCFD();  // Carpetas.ArchivosCFD
QStringList ArchivosCFDi(); // Carpetas.ArchivosCFDi
// True when a product-code change is pending; the change window then runs.
// A failure to check is shown through MostrarError and answers false.
bool RevisarCambioCodigos(const BaseDatos &bd);
// Sesion.MuchosProductos: more than kMuchosProductos products. Throws
// ErrorVeltrano when the count cannot be read.
bool RevisarMuchosProductos(const BaseDatos &bd);
// The company's legal name as the title and, when the logo file can be put in
// the company's folder (Carpetas.Logotipo), the logo. Failures are shown.
void MostrarTituloYLogotipo(PresentacionSesion *ventana, const QString &nombre, const BaseDatos &bd,
                            Carpetas &carpetas);
void BorrarTemporales(const QString &carpeta);
QStringList NombresAlmacenes(); // Sesion.Almacenes "ALMACEN1" to "ALMACEN5"

// The RFC a company without one is filed under.
inline constexpr QLatin1StringView kRfcGenerico{"XAXX010101000"};
// More products than this make the product lookups start with one brand.
inline constexpr int kMuchosProductos = 20000;

// The folder whose stale "*.tmp" files the load removes: the program's own.
QString CarpetaPrograma();
