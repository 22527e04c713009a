#include "cargasesion.h"

#include "app/inicio/empresa.h"
#include "app/inicio/seriespredeterminadas.h"
#include "app/ventanaprincipal/barraestado.h"
#include "common/sesion/archivosempresa.h"
#include "common/sesion/carpetas.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"
#include "pos/configuraciontpv/configuraciontpv.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVersionNumber>

#include <optional>

namespace {

// The program's version when the application does not state one.
constexpr QLatin1StringView kVersionPrograma{"0.1.0"};

// The rights columns of `usuarios` in the order they are read; the menu
// string comes first.
struct ColumnaPermiso
{
    const char *columna;
    QString PermisosUsuario::*campo;
};

constexpr ColumnaPermiso kColumnasPermisos[] = {
    {"Permisos", &PermisosUsuario::PermisosMenu},
    {"ModificarCosto", &PermisosUsuario::ModificarCosto},
    {"ModificarPlazo", &PermisosUsuario::ModificarPlazo},
    {"ModificarCredito", &PermisosUsuario::ModificarCredito},
    {"OrdenesCompra", &PermisosUsuario::OrdenesCompra},
    {"Compras", &PermisosUsuario::Compras},
    {"ContraRecibos", &PermisosUsuario::ContraRecibos},
    {"Cotizaciones", &PermisosUsuario::Cotizaciones},
    {"Pedidos", &PermisosUsuario::Pedidos},
    {"Remisiones", &PermisosUsuario::Remisiones},
    {"Facturas", &PermisosUsuario::Facturas},
    {"Produccion", &PermisosUsuario::Produccion},
    {"Traspasos", &PermisosUsuario::Traspasos},
    {"CxC", &PermisosUsuario::CxC},
    {"CxP", &PermisosUsuario::CxP},
    {"NotasCliente", &PermisosUsuario::NotasCliente},
    {"NotasProveedor", &PermisosUsuario::NotasProveedor},
    {"Licitaciones", &PermisosUsuario::Licitaciones},
    {"Ajustes", &PermisosUsuario::Ajustes},
    {"Clientes", &PermisosUsuario::Clientes},
    {"Agentes", &PermisosUsuario::Agentes},
    {"Proveedores", &PermisosUsuario::Proveedores},
    {"Marcas", &PermisosUsuario::Marcas},
    {"Lineas", &PermisosUsuario::Lineas},
    {"Productos", &PermisosUsuario::Productos},
    {"Bancos", &PermisosUsuario::Bancos},
    {"FoliosFacturas", &PermisosUsuario::FoliosFacturas},
    {"FoliosNotas", &PermisosUsuario::FoliosNotas},
    {"AplicarSeriesEnFacturas", &PermisosUsuario::AplicarSeriesEnFacturas},
    {"SerieFacturacion1", &PermisosUsuario::SerieFacturacion1},
    {"SerieFacturacion2", &PermisosUsuario::SerieFacturacion2},
    {"SerieFacturacion3", &PermisosUsuario::SerieFacturacion3},
    {"SerieFacturacion4", &PermisosUsuario::SerieFacturacion4},
    {"SerieFacturacion5", &PermisosUsuario::SerieFacturacion5},
    {"SerieFacturacion6", &PermisosUsuario::SerieFacturacion6},
    {"SerieFacturacion7", &PermisosUsuario::SerieFacturacion7},
    {"SerieFacturacion8", &PermisosUsuario::SerieFacturacion8},
    {"SerieFacturacion9", &PermisosUsuario::SerieFacturacion9},
};

// The series restriction narrows what the rights grant: it is never cleared.
bool esRestriccionDeSeries(QLatin1StringView columna)
{
    return columna == QLatin1String("AplicarSeriesEnFacturas") || columna.startsWith(QLatin1String("SerieFacturacion"));
}

// The value of a menu, data or module right that grants everything or nothing.
QString permisoUniforme(QLatin1StringView columna, bool todos)
{
    if (!todos)
        return {};
    if (columna == QLatin1String("Permisos"))
        return QString(255, QLatin1Char('1'));
    if (columna.startsWith(QLatin1String("Modificar")))
        return QStringLiteral("S");
    return QStringLiteral("SSS");
}

// The menu, data and module rights of a user without a row: all of them for
// the set-up session entered without a login, none for anybody else (and none
// when the rights cannot be read).
void permisosSinFila(PermisosUsuario &p, bool todos)
{
    for (const ColumnaPermiso &c : kColumnasPermisos) {
        const QLatin1StringView columna(c.columna);
        if (!esRestriccionDeSeries(columna))
            p.*c.campo = permisoUniforme(columna, todos);
    }
}

} // namespace

QString TextoVersion()
{
    QString texto = QCoreApplication::applicationVersion();
    if (texto.isEmpty())
        texto = kVersionPrograma;
    const QVersionNumber v = QVersionNumber::fromString(texto);
    return QStringLiteral("Versión %1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}

void LlenarBarraEstado()
{
    Entorno &e = entorno();
    BarraEstado &b = barraEstado();
    b.Panel1 = e.conexion.RutaBase;
    b.Panel2 = QStringLiteral("Tienda ") + QString::number(e.sesion.Tienda);
    // Every load puts the current year back as the working year.
    b.Panel5 = QString::number(QDate::currentDate().year());
    b.Panel6 = e.sesion.Usuario;
    if (e.conexion.Access)
        b.ImagenPanel1 = 1;
    else if (e.conexion.SqlServer)
        b.ImagenPanel1 = 2;
    b.ImagenPanel6 = e.sesion.Administrador ? 9 : 10;
}

void PrepararCarpetasEmpresa()
{
    Entorno &e = entorno();
    if (e.empresa.Rfc.isEmpty())
        e.empresa.Rfc = kRfcGenerico;
    CrearCarpetas(e.conexion.CarpetaDatos, e.empresa.Rfc, e.carpetas); // shows its own failure
}

bool CargarPermisos()
{
    Entorno &e = entorno();
    PermisosUsuario &p = e.permisosUsuario;
    std::optional<Consulta> fila;
    bool hayFila = false;
    const bool leida = ConManejoDeErrores([&] {
        fila.emplace(e.base, QStringLiteral("select * from usuarios where usuario = ?"));
        *fila << e.sesion.Usuario;
        fila->ejecutar();
        hayFila = fila->siguiente();
    });
    bool completa = leida;
    if (!leida) {
        // Rights that cannot be read grant nothing: a reload must not keep the
        // rights of the previous load.
        permisosSinFila(p, false);
    } else if (!hayFila) {
        permisosSinFila(p, e.sesion.EntradaDirecta);
    } else {
        // Each column on its own: one missing in an older database shows its
        // error, grants nothing (the series restriction stays as it was) and
        // the others are still read.
        for (const ColumnaPermiso &c : kColumnasPermisos) {
            const QLatin1StringView columna(c.columna);
            const bool ok = ConManejoDeErrores([&] { p.*c.campo = LimpiarTexto(fila->valor(columna)); });
            if (!ok && !esRestriccionDeSeries(columna))
                (p.*c.campo).clear();
            completa &= ok;
        }
    }
    e.sesion.PermitirGuardar = true;
    return completa;
}

void CargarArchivosCFD()
{
    entorno().carpetas.ArchivosCFD = {
        QStringLiteral("cadenaoriginal_2_2.xslt"),
        QStringLiteral("cfdv22.xsd"),
        QStringLiteral("detallista.xsd"),
        QStringLiteral("divisas.xsd"),
        QStringLiteral("donat11.xsd"),
        QStringLiteral("ecb.xsd"),
        QStringLiteral("ecc.xsd"),
        QStringLiteral("implocal.xsd"),
        QStringLiteral("psgecfd.xsd"),
        QStringLiteral("terceros11.xsd"),
    };
}

void CargarArchivosCFDi()
{
    // Index 1 names the CFD 2.2 schema here too.
    entorno().carpetas.ArchivosCFDi = {
        QStringLiteral("cadenaoriginal_3_2.xslt"),
        QStringLiteral("cfdv22.xsd"),
        QStringLiteral("detallista.xsd"),
        QStringLiteral("divisas.xsd"),
        QStringLiteral("donat.xsd"),
        QStringLiteral("ecb.xsd"),
        QStringLiteral("ecc.xsd"),
        QStringLiteral("implocal.xsd"),
        QStringLiteral("psgecfd.xsd"),
        QStringLiteral("terceros.xsd"),
    };
}

bool RevisarCambioCodigos()
{
    bool pendiente = false;
    ConManejoDeErrores([&] {
        const BaseDatos &bd = entorno().base;
        // The server form ignores trailing blanks in the length, as the
        // server's own length function of the original did.
        const QString sql = bd.sql(QStringLiteral("select numero from empresa where length([codigo actual]) > 0 "
                                                  "and length([codigo nuevo]) > 0 and numero = 1"),
                                   QStringLiteral("select numero from empresa where length(rtrim([codigo actual])) > 0 "
                                                  "and length(rtrim([codigo nuevo])) > 0 and numero = 1"));
        Consulta c(bd, sql);
        c.ejecutar();
        pendiente = c.siguiente();
    });
    if (pendiente && manejadores().cambioCodigos)
        ConManejoDeErrores([] { manejadores().cambioCodigos(); });
    return pendiente;
}

void RevisarMuchosProductos()
{
    ConManejoDeErrores([] {
        Entorno &e = entorno();
        Consulta c(e.base, QStringLiteral("select count(*) as filas from productos"));
        c.ejecutar();
        if (c.siguiente())
            e.sesion.MuchosProductos = c.valor(QStringLiteral("Filas")).toLongLong() > kMuchosProductos;
    });
}

void MostrarTituloYLogotipo(PresentacionSesion *ventana)
{
    ConManejoDeErrores([&] {
        Entorno &e = entorno();
        if (ventana)
            ventana->mostrarTitulo(e.empresa.Nombre);
        if (ExtraerLogotipo(e.base, e.carpetas) && QFileInfo::exists(e.carpetas.Logotipo) && ventana)
            ventana->mostrarLogotipo(e.carpetas.Logotipo);
    });
}

void BorrarTemporales(const QString &carpeta)
{
    // Nothing is shown: a file that cannot go (in use, no rights) stays.
    try {
        QDir dir(carpeta);
        // Name filters match without regard to case, so "*.TMP" files go too.
        const QFileInfoList archivos = dir.entryInfoList({QStringLiteral("*.tmp")},
                                                         QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo &archivo : archivos)
            QFile::remove(archivo.filePath());
    } catch (...) {
    }
}

void NombrarAlmacenes()
{
    entorno().sesion.Almacenes = {QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"), QStringLiteral("ALMACEN3"),
                                  QStringLiteral("ALMACEN4"), QStringLiteral("ALMACEN5")};
}

QString CarpetaPrograma()
{
    return QCoreApplication::applicationDirPath();
}

void CargarSesion(PresentacionSesion *ventana)
{
    // Steps that report their own failures are called as they are; the rest
    // are guarded here so that one failing step does not keep the next one
    // from running.
    ConManejoDeErrores([&] {
        if (ventana)
            ventana->mostrarVersion(TextoVersion());
    });
    ConManejoDeErrores(LlenarBarraEstado);
    CargarEmpresa();
    ConManejoDeErrores(PrepararCarpetasEmpresa);
    CargarPermisos();
    ConManejoDeErrores(CargarArchivosCFD);
    ConManejoDeErrores(CargarArchivosCFDi);
    CargarSeriesPredeterminadas();
    CargarConfiguracionTpv(entorno().base, entorno().sesion.Usuario, entorno().seriesPredeterminadas.Remisiones,
                           sesionTpv().configuracionTpv);
    RevisarCambioCodigos();
    RevisarMuchosProductos();
    MostrarTituloYLogotipo(ventana);
    BorrarTemporales(CarpetaPrograma());
    ConManejoDeErrores(NombrarAlmacenes);
}
