#pragma once

#include <QString>
#include <QStringList>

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
// company record, data folders, user rights, the two schema file lists,
// default series, terminal settings, pending product-code change, large
// catalog flag, title and logo, removal of stale "*.tmp" files in the
// program's folder, warehouse names. The order carries the dependencies: the
// RFC names the company folder, the logo lies in that folder, the rights
// narrow the invoice series, the default series reach the terminal settings.
// A failing step shows its error through MostrarError (the clean-up shows
// nothing) and the next step runs; the load never stops the program.
// `ventana` may be null (nothing is shown).
void CargarSesion(PresentacionSesion *ventana);

// The steps, each its own operation.
QString TextoVersion();         // "Versión " major.minor.revision
void LlenarBarraEstado();       // barraEstado()
void PrepararCarpetasEmpresa(); // an empty RFC becomes "XAXX010101000"; CrearCarpetas
bool CargarPermisos();          // entorno().permisosUsuario, Sesion.PermitirGuardar
void CargarArchivosCFD();       // Carpetas.ArchivosCFD
void CargarArchivosCFDi();      // Carpetas.ArchivosCFDi
bool RevisarCambioCodigos();    // true when a product-code change is pending
void RevisarMuchosProductos();  // Sesion.MuchosProductos: more than 20000 products
void MostrarTituloYLogotipo(PresentacionSesion *ventana);
void BorrarTemporales(const QString &carpeta);
void NombrarAlmacenes(); // Sesion.Almacenes "ALMACEN1" to "ALMACEN5"

// The RFC a company without one is filed under.
inline constexpr QLatin1StringView kRfcGenerico{"XAXX010101000"};
// More products than this make the product lookups start with one brand.
inline constexpr int kMuchosProductos = 20000;

// The folder whose stale "*.tmp" files the load removes: the program's own.
QString CarpetaPrograma();
