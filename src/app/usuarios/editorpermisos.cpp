/*
 * Converts user rights between their stored texts and the marks of an editor, and reads and writes
 * them for users. MenusPermisos fixes the order of the items, and both MarcasDeCadena and
 * CadenaDeMarcas walk it, so an item's position in its list is its position in the stored string.
 * The column list shared by LeerPermisosDeUsuario and GuardarPermisos comes from ColumnasPermisos.
 */
#include "editorpermisos.h"

#include "app/usuarios/columnaspermisos.h"
#include "app/ventanaprincipal/permisosmenu.h"
#include "common/texto/texto.h"
#include "platform/db/basedatos.h"
#include "platform/db/textoslectura.h"

namespace {

// Each menu owns 50 characters of the string, so the four blocks start at 0, 50, 100 and 150.
constexpr int kLargoBloquePermisos = 50;

bool esSeparadorPermisos(const QString &titulo)
{
    return titulo == QLatin1String("-");
}

} // namespace

// Built once, on the first call. Inserting or removing an item shifts the meaning of the later
// characters in that menu's block for strings already stored; the doubled separators in the
// reports menu hold places, so Pedidos is item 6 there as in the first menu.
const std::array<MenuPermisos, 4> &MenusPermisos()
{
    static const std::array<MenuPermisos, 4> menus = [] {
        const auto items = [](const char *lista) { return QString::fromUtf8(lista).split(QLatin1Char('|')); };
        return std::array<MenuPermisos, 4>{
            MenuPermisos{QStringLiteral("&Registros"),
                         items("Ordenes de Compra|Compras|ContraRecibos|-|Cotizaciones|Pedidos|Remisiones|Facturas|-|"
                               "Produccion|-|Traspasos|-|Cuentas por Cobrar|Cuentas por Pagar|-|"
                               "Notas Crédito Clientes|Notas Crédito Proveedores|-|Licitaciones|-|&Inventario|-|"
                               "Punto de Venta")},
            MenuPermisos{QStringLiteral("&Catálogos"),
                         items("Clientes|Agentes|Proveedores|-|Marcas|Líneas|-|Productos|-|Bancos|-|Folios Facturas|"
                               "Folios Notas|-|Diseño de Formatos|-|Usuarios")},
            // The reports menu has no quotations, production or transfers.
            MenuPermisos{QStringLiteral("R&eportes"),
                         items("Ordenes de Compra|Compras|ContraRecibos|-|-|Pedidos|Remisiones|Facturas|-|-|-|-|-|"
                               "Cuentas x Cobrar|Cuentas x Pagar|-|Notas de Crédito Clientes|Notas de Crédito "
                               "Proveedores|-|Inventario|-|Punto de Venta")},
            MenuPermisos{QStringLiteral("&Utilerias"),
                         items("Guardar|Compactar|-|Mantenimiento|-|Generar LPA|Generar Obsoletos|-|Configurar|-|"
                               "Empresa")},
        };
    }();
    return menus;
}

// ItemPermitido takes items counted from 1, while the list counts from 0. A separator is never
// marked, even where the string has a 1 at its place, as the all-ones string of a new
// administrator does.
MarcasMenus MarcasDeCadena(const QString &permisosMenu)
{
    MarcasMenus marcas;
    for (int bloque = 0; bloque < 4; ++bloque) {
        const QStringList &items = MenusPermisos()[bloque].items;
        for (int i = 1; i <= items.size(); ++i)
            marcas[bloque].append(!esSeparadorPermisos(items.at(i - 1)) && ItemPermitido(permisosMenu, bloque, i));
    }
    return marcas;
}

// Gives 200 characters, four blocks of 50. With all eleven entries of the utilities menu marked,
// its block is 11010110101 and 39 zeros, the separators staying 0.
QString CadenaDeMarcas(const MarcasMenus &marcas)
{
    QString cadena;
    for (int bloque = 0; bloque < 4; ++bloque) {
        const QStringList &items = MenusPermisos()[bloque].items;
        QString parte;
        for (int i = 0; i < items.size(); ++i) {
            // A mark list shorter than the menu is accepted: the items it does not reach count as
            // unmarked.
            const bool marcado = i < marcas[bloque].size() && marcas[bloque].at(i);
            parte += marcado && !esSeparadorPermisos(items.at(i)) ? QLatin1Char('1') : QLatin1Char('0');
        }
        // Pads with zeros and, through the last argument, also cuts a longer menu at 50, so that
        // the next block keeps its start.
        cadena += parte.leftJustified(kLargoBloquePermisos, QLatin1Char('0'), true);
    }
    return cadena;
}

// Always answers three letters: S gives SNN, SNSX gives SNS and an empty text gives NNN. A
// lower-case s counts as N.
QString NormalizarModulo(const QString &texto)
{
    QString r;
    for (int i = 0; i < 3; ++i)
        r += i < texto.size() && texto.at(i) == QLatin1Char('S') ? QLatin1Char('S') : QLatin1Char('N');
    return r;
}

// Looks at the first letter only, so SI gives S; an empty text gives N, unlike BanderaCuenta,
// which answers an empty text.
QString NormalizarBandera(const QString &texto)
{
    return texto.startsWith(QLatin1Char('S')) ? QStringLiteral("S") : QStringLiteral("N");
}

QStringList NombresUsuarios(const BaseDatos &bd)
{
    return TextosDeLectura(bd, QStringLiteral("select usuario from usuarios order by usuario"));
}

std::optional<PermisosUsuario> LeerPermisosDeUsuario(const BaseDatos &bd, const QString &usuario)
{
    Consulta q(bd, QStringLiteral("select * from usuarios where usuario = ?"));
    if (!q.primeraFila({usuario}))
        return std::nullopt;
    PermisosUsuario p;
    // Fields are fetched by column name, so the order in which select * returns them does not
    // matter.
    for (const ColumnaPermiso &c : ColumnasPermisos())
        p.*c.campo = LimpiarTexto(q.valor(QLatin1String(c.columna)));
    return p;
}

// Gives every listed user the same rights, overwriting all the columns of ColumnasPermisos. The
// texts are written as they come, so the caller must normalise them first. An empty list writes
// nothing and answers 0.
int GuardarPermisos(const BaseDatos &bd, const QStringList &usuarios, const PermisosUsuario &permisos)
{
    QStringList asignaciones;
    QVariantList valores;
    // Names and values are gathered in one loop so that each placeholder meets its own value; the
    // user name is bound last, for the where clause.
    for (const ColumnaPermiso &c : ColumnasPermisos()) {
        asignaciones << QLatin1String(c.columna) + QStringLiteral(" = ?");
        valores << permisos.*c.campo;
    }
    const QString sql = QStringLiteral("update usuarios set ") + asignaciones.join(QStringLiteral(", "))
                        + QStringLiteral(" where usuario = ?");
    int escritos = 0;
    // One unit of work spans all the users, and it is confirmed only after the last update has
    // gone through.
    UnidadDeTrabajo t(bd);
    for (const QString &usuario : usuarios)
        escritos += bd.ejecutar(sql, valores + QVariantList{usuario});
    t.confirmar();
    return escritos;
}
