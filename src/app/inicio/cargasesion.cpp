#include "cargasesion.h"

#include "archivossat.h"

#include "app/inicio/empresa.h"
#include "app/inicio/seriespredeterminadas.h"
#include "app/usuarios/columnaspermisos.h"
#include "app/ventanaprincipal/barraestado.h"
#include "common/sesion/archivosempresa.h"
#include "common/sesion/carpetas.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "fiscal/regeneracion/archivospendientes.h"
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
    for (const ColumnaPermiso &c : ColumnasPermisos()) {
        const QLatin1StringView columna(c.columna);
        if (!esRestriccionDeSeries(columna))
            p.*c.campo = permisoUniforme(columna, todos);
    }
}

// Shows a failure a step answered, as the step's own boundary did.
void mostrarFallo(const std::exception_ptr &fallo)
{
    if (fallo)
        ConManejoDeErrores([&] { std::rethrow_exception(fallo); });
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

BarraEstado LlenarBarraEstado(const Conexion &conexion, const Sesion &sesion, BarraEstado b)
{
    b.Panel1 = conexion.RutaBase;
    b.Panel2 = QStringLiteral("Tienda ") + QString::number(sesion.Tienda);
    // Every load puts the current year back as the working year.
    b.Panel5 = QString::number(QDate::currentDate().year());
    b.Panel6 = sesion.Usuario;
    if (conexion.Access)
        b.ImagenPanel1 = 1;
    else if (conexion.SqlServer)
        b.ImagenPanel1 = 2;
    b.ImagenPanel6 = sesion.Administrador ? 9 : 10;
    return b;
}

QString RfcDeCarpeta(const QString &rfc)
{
    return rfc.isEmpty() ? QString(kRfcGenerico) : rfc;
}

PermisosLeidos LeerPermisos(const BaseDatos &bd, const QString &usuario, bool entradaDirecta, PermisosUsuario permisos)
{
    PermisosLeidos leidos;
    PermisosUsuario &p = leidos.permisos;
    p = std::move(permisos);
    std::optional<Consulta> fila;
    bool hayFila = false;
    try {
        fila.emplace(bd, QStringLiteral("select * from usuarios where usuario = ?"));
        *fila << usuario;
        fila->ejecutar();
        hayFila = fila->siguiente();
    } catch (const std::exception &) {
        leidos.fallos << std::current_exception();
        // Rights that cannot be read grant nothing: a reload must not keep the
        // rights of the previous load.
        permisosSinFila(p, false);
        return leidos;
    }
    if (!hayFila) {
        permisosSinFila(p, entradaDirecta);
        return leidos;
    }
    // Each column on its own: one missing in an older database grants nothing
    // (the series restriction stays as it was) and the others are still read.
    for (const ColumnaPermiso &c : ColumnasPermisos()) {
        const QLatin1StringView columna(c.columna);
        try {
            p.*c.campo = LimpiarTexto(fila->valor(columna));
        } catch (const std::exception &) {
            leidos.fallos << std::current_exception();
            if (!esRestriccionDeSeries(columna))
                (p.*c.campo).clear();
        }
    }
    return leidos;
}

QStringList ArchivosCFD()
{
    return {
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

QStringList ArchivosCFDi()
{
    // Index 1 names the CFD 2.2 schema here too.
    return {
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

bool RevisarCambioCodigos(const BaseDatos &bd)
{
    bool pendiente = false;
    ConManejoDeErrores([&] {
        // The server form ignores trailing blanks in the length, as the
        // server's own length function of the original did.
        const QString sql = bd.sql(QStringLiteral("select numero from empresa where length([codigo actual]) > 0 "
                                                  "and length([codigo nuevo]) > 0 and numero = 1"),
                                   QStringLiteral("select numero from empresa where length(rtrim([codigo actual])) > 0 "
                                                  "and length(rtrim([codigo nuevo])) > 0 and numero = 1"));
        Consulta c(bd, sql);
        pendiente = c.primeraFila();
    });
    if (pendiente && manejadores().cambioCodigos)
        ConManejoDeErrores([] { manejadores().cambioCodigos(); });
    return pendiente;
}

bool RevisarMuchosProductos(const BaseDatos &bd)
{
    // A count always answers one row.
    Consulta c(bd, QStringLiteral("select count(*) as filas from productos"));
    return c.primeraFila() && c.valor(QStringLiteral("Filas")).toLongLong() > kMuchosProductos;
}

void MostrarTituloYLogotipo(PresentacionSesion *ventana, const QString &nombre, const BaseDatos &bd, Carpetas &carpetas)
{
    ConManejoDeErrores([&] {
        if (ventana)
            ventana->mostrarTitulo(nombre);
        if (ExtraerLogotipo(bd, carpetas) && QFileInfo::exists(carpetas.Logotipo) && ventana)
            ventana->mostrarLogotipo(carpetas.Logotipo);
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

QStringList NombresAlmacenes()
{
    return {QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"), QStringLiteral("ALMACEN3"),
            QStringLiteral("ALMACEN4"), QStringLiteral("ALMACEN5")};
}

QString CarpetaPrograma()
{
    return QCoreApplication::applicationDirPath();
}

void CargarSesion(PresentacionSesion *ventana)
{
    Entorno &e = entorno();
    // Steps that report their own failures are called as they are; the rest
    // are guarded here so that one failing step does not keep the next one
    // from running.
    ConManejoDeErrores([&] {
        if (ventana)
            ventana->mostrarVersion(TextoVersion());
    });
    ConManejoDeErrores([&] { barraEstado() = LlenarBarraEstado(e.conexion, e.sesion, barraEstado()); });

    const EmpresaLeida empresa = LeerEmpresa(e.base, e.empresa);
    e.empresa = empresa.empresa;
    ConManejoDeErrores([&] { InformarEmpresaLeida(empresa); });

    ConManejoDeErrores([&] {
        e.empresa.Rfc = RfcDeCarpeta(e.empresa.Rfc);
        CrearCarpetas(e.conexion.CarpetaDatos, e.empresa.Rfc, e.carpetas); // shows its own failure
    });

    const PermisosLeidos permisos = LeerPermisos(e.base, e.sesion.Usuario, e.sesion.EntradaDirecta, e.permisosUsuario);
    e.permisosUsuario = permisos.permisos;
    for (const std::exception_ptr &fallo : permisos.fallos)
        mostrarFallo(fallo);
    e.sesion.PermitirGuardar = true;

    ConManejoDeErrores([&] { e.carpetas.ArchivosCFD = ArchivosCFD(); });
    ConManejoDeErrores([&] { e.carpetas.ArchivosCFDi = ArchivosCFDi(); });
    // A workstation's data folder gets the tax authority's files before its
    // first document needs them.
    ConManejoDeErrores([&] { InstalarArchivosSat(e.carpetas); });

    const SeriesLeidas series = LeerSeriesPredeterminadas(e.base, e.permisosUsuario, e.seriesPredeterminadas);
    e.seriesPredeterminadas = series.series;
    mostrarFallo(series.fallo);

    CargarConfiguracionTpv(e.base, e.sesion.Usuario, e.seriesPredeterminadas.Remisiones, sesionTpv().configuracionTpv);
    RevisarCambioCodigos(e.base);
    ConManejoDeErrores([&] { e.sesion.MuchosProductos = RevisarMuchosProductos(e.base); });
    MostrarTituloYLogotipo(ventana, e.empresa.Nombre, e.base, e.carpetas);
    BorrarTemporales(CarpetaPrograma());
    ConManejoDeErrores([&] { RevisarArchivosXml(ContextoRegeneracion{e.base, e.carpetas}); });
    ConManejoDeErrores([&] { e.sesion.Almacenes = NombresAlmacenes(); });
}
