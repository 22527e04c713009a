/*
 * Describes the main menus as fixed data, keeps a changeable table of the windows they can open,
 * and answers lookups in both. The compact rows in definirMenus go through menu(), which expands
 * them into MenuPrincipal values; MenusPrincipales keeps the result and BuscarMenu searches it. An
 * item's ventana text is a key for BuscarVentanaMenu, which joins a row of the window table with
 * the factory registered under the same name in manejadores(). SustituirVentanaMenu writes to both
 * of those shared tables, so its effect is seen by every later lookup. Both local tables are built
 * on first use, so no setup call is needed, but a factory must be registered before the lookup
 * that is to return it.
 */
#include "menuprincipal.h"

#include "platform/buscarentabla.h"

#include <QHash>

namespace {

constexpr Apertura kSinBloquear = Apertura::SinBloquear;
constexpr Apertura kModal = Apertura::Modal;

// Every window a menu, the toolbar or the status bar opens, and how the main
// window opens it; the windows themselves come from the registry, where each
// subsystem puts its own. A window not registered yet keeps its place: its
// item shows "Disponible próximamente".
QList<VentanaMenu> ventanasIniciales()
{
    // The name is the key that ties three places together: this row, the destino of a menu item
    // and the entry in manejadores().ventanas. Change it in one and the lookups no longer meet.
    // The third field stays empty here because BuscarVentanaMenu sets crear on the copy it
    // returns. The order of the rows has no effect, since they end up in a hash.
    return {
        // Registros
        {QStringLiteral("FrmOrdenesCompra"), kSinBloquear, {}},
        {QStringLiteral("FrmCompras"), kSinBloquear, {}},
        {QStringLiteral("FrmContraRecibos"), kSinBloquear, {}},
        {QStringLiteral("FrmCotizaciones"), kSinBloquear, {}},
        {QStringLiteral("FrmPedidos"), kSinBloquear, {}},
        {QStringLiteral("FrmRemisiones"), kSinBloquear, {}},
        {QStringLiteral("FrmFacturas"), kSinBloquear, {}},
        {QStringLiteral("FrmProduccion"), kSinBloquear, {}},
        {QStringLiteral("FrmTraspasos"), kSinBloquear, {}},
        {QStringLiteral("FrmCxC"), kSinBloquear, {}},
        {QStringLiteral("FrmCxP"), kSinBloquear, {}},
        {QStringLiteral("FrmNotasCliente"), kSinBloquear, {}},
        {QStringLiteral("FrmNotasProveedor"), kSinBloquear, {}},
        {QStringLiteral("FrmLicitaciones"), kSinBloquear, {}},
        {QStringLiteral("FrmAjustes"), kSinBloquear, {}},
        {QStringLiteral("FrmTpv1"), kSinBloquear, {}},
        {QStringLiteral("FrmTpv2"), kSinBloquear, {}},
        {QStringLiteral("FrmTpv3"), kSinBloquear, {}},
        {QStringLiteral("FrmTpvTicket"), kModal, {}},
        // Catálogos
        {QStringLiteral("FrmClientes"), kSinBloquear, {}},
        {QStringLiteral("FrmAgentes"), kSinBloquear, {}},
        {QStringLiteral("FrmProveedores"), kSinBloquear, {}},
        {QStringLiteral("FrmMarcas"), kSinBloquear, {}},
        {QStringLiteral("FrmLineas"), kSinBloquear, {}},
        {QStringLiteral("FrmProductos"), kSinBloquear, {}},
        {QStringLiteral("FrmBancos"), kSinBloquear, {}},
        {QStringLiteral("FrmFoliosFacturas"), kSinBloquear, {}},
        {QStringLiteral("FrmFoliosNotas"), kSinBloquear, {}},
        {QStringLiteral("FrmReporte"), kSinBloquear, {}},
        {QStringLiteral("FrmUsuarios"), kModal, {}},
        // Reportes
        {QStringLiteral("rptOrdenesCompra"), kSinBloquear, {}},
        {QStringLiteral("rptCompras"), kSinBloquear, {}},
        {QStringLiteral("rptProyeccionPagos"), kSinBloquear, {}},
        {QStringLiteral("rptVencimientoPagos"), kSinBloquear, {}},
        {QStringLiteral("rptProductosComprados"), kSinBloquear, {}},
        {QStringLiteral("rptContraRecibos"), kSinBloquear, {}},
        {QStringLiteral("rptPedidos"), kSinBloquear, {}},
        {QStringLiteral("rptRemisionesClientes"), kSinBloquear, {}},
        {QStringLiteral("rptRemisionesAgentes"), kSinBloquear, {}},
        {QStringLiteral("rptVentasClientes"), kSinBloquear, {}},
        {QStringLiteral("rptVentasAgentes"), kSinBloquear, {}},
        {QStringLiteral("rptVentasMarcas"), kSinBloquear, {}},
        {QStringLiteral("rptProyeccionCobranza"), kSinBloquear, {}},
        {QStringLiteral("rptVencimientoCobranza"), kSinBloquear, {}},
        {QStringLiteral("rptProductosVendidos"), kSinBloquear, {}},
        {QStringLiteral("rptAntiguedadSaldos"), kSinBloquear, {}},
        {QStringLiteral("rptInforme"), kSinBloquear, {}},
        {QStringLiteral("rptCxC"), kSinBloquear, {}},
        {QStringLiteral("rptFacturasEntregadas"), kSinBloquear, {}},
        {QStringLiteral("rptCxP"), kSinBloquear, {}},
        {QStringLiteral("rptNotasClientes"), kSinBloquear, {}},
        {QStringLiteral("rptNotasProveedores"), kSinBloquear, {}},
        {QStringLiteral("rptCostoInventario"), kSinBloquear, {}},
        {QStringLiteral("rptMvtosInventario"), kSinBloquear, {}},
        {QStringLiteral("rptObsoletosProductos"), kSinBloquear, {}},
        {QStringLiteral("rptObsoletosLpa"), kSinBloquear, {}},
        {QStringLiteral("rptLpa"), kSinBloquear, {}},
        {QStringLiteral("RteDocumentos2"), kModal, {}},
        // Utilerias
        {QStringLiteral("MDIInicioGuardar"), kModal, {}},
        {QStringLiteral("MDIInicioCompactar"), kModal, {}},
        {QStringLiteral("MDIInicioLpa"), kModal, {}},
        {QStringLiteral("MDIInicioObsoletos"), kModal, {}},
        {QStringLiteral("MDIInicioConfigurar"), kModal, {}},
        {QStringLiteral("MDIInicioEmpresa"), kModal, {}},
        {QStringLiteral("MDIInicioManto1"), kModal, {}},
        {QStringLiteral("MDIInicioManto2"), kModal, {}},
        {QStringLiteral("MDIInicioCostos"), kModal, {}},
        {QStringLiteral("MDIInicioNetos"), kModal, {}},
        {QStringLiteral("MDIInicioBarrido"), kModal, {}},
    };
}

// Gives a reference that can be changed, because SustituirVentanaMenu adds rows for names the
// initial list lacks. The language guards only the creation of the static, so adding and looking
// up from different threads would need ordering by the callers.
QHash<QString, VentanaMenu> &ventanas()
{
    // The lambda runs once, on the first call; rows added later therefore last until the program
    // ends and are not overwritten by a rebuild.
    static QHash<QString, VentanaMenu> tabla = [] {
        QHash<QString, VentanaMenu> t;
        // The temporary list lives until the loop ends, so the references into it are good for the
        // whole body. If a name were listed twice, insert would keep the later row.
        for (VentanaMenu &v : ventanasIniciales())
            t.insert(v.nombre, v);
        return t;
    }();
    return tabla;
}

// One item as written in the tables below, in plain literals; menu() turns it into an ItemMenu
// with Qt types.
struct DefinicionItem
{
    // Counted from 1, and it fixes the item's position in the finished menu, whatever the order of
    // the rows. Zero or a negative number must not be used, as menu() subtracts 1 to index the
    // list.
    int indice;
    const char *titulo;  // UTF-8
    const char *atajo;   // QKeySequence text, portable form
    const char *destino; // a window, or a menu array when it starts with "mnu"
};

// A menu array from the items it names; every index the list skips is a
// separator.
MenuPrincipal menu(const char *nombre, const char *titulo, std::initializer_list<DefinicionItem> items)
{
    MenuPrincipal m;
    m.nombre = QString::fromUtf8(nombre);
    m.titulo = QString::fromUtf8(titulo);
    // The highest index decides the length of the menu, so rows need not be sorted. An empty list
    // leaves 0 and gives a menu with no items.
    int ultimo = 0;
    for (const DefinicionItem &d : items)
        ultimo = qMax(ultimo, d.indice);
    // Fills every position with a separator first, so that the item with index i sits at position
    // i - 1. For mnuUtil4, with rows 1, 2, 4, 5 and 7, this makes seven entries, and 3 and 6 are
    // still separators at the end. MenuPrincipal::item depends on there being no holes.
    for (int i = 1; i <= ultimo; ++i)
        m.items.append(ItemMenu{i, QStringLiteral("-"), {}, {}, {}});
    for (const DefinicionItem &d : items) {
        // The reference stays good through the body because nothing is appended any more. Two rows
        // with the same index would write to the same entry, the later title and shortcut
        // replacing the earlier.
        ItemMenu &item = m.items[d.indice - 1];
        item.titulo = QString::fromUtf8(d.titulo);
        // PortableText reads key names such as "Ctrl" the same way in every locale; native text
        // would depend on the platform and the translation. Shortcuts are plain ASCII, so Latin-1
        // is enough, while titles carry accents and need UTF-8.
        item.atajo = QKeySequence(QString::fromLatin1(d.atajo), QKeySequence::PortableText);
        const QString destino = QString::fromLatin1(d.destino);
        // One of the two fields is filled, and the prefix alone decides which: "mnuRte14" becomes
        // a submenu, "rptCxC" a window. A window whose name began with "mnu" would be taken for a
        // submenu.
        if (destino.startsWith(QLatin1String("mnu")))
            item.submenu = destino;
        else
            item.ventana = destino;
    }
    return m;
}

// Submenus are not nested in their parent but stand in the same flat list, joined by name: item 4
// of mnuUtil has the destino "mnuUtil4", which is the nombre of a later entry. Renaming one means
// renaming the other.
QList<MenuPrincipal> definirMenus()
{
    // Since a row's index is also its mark in the stored rights, add new items at unused indexes
    // and do not renumber the old ones. Each shortcut is used once across all the menus; Qt treats
    // a key shared by two enabled actions as ambiguous and triggers neither normally.
    return {
        menu("mnuReg", "&Registros",
             {{1, "&Ordenes de Compra", "", "FrmOrdenesCompra"},
              {2, "&Compras", "Ctrl+S", "FrmCompras"},
              {3, "ContraReci&bos", "", "FrmContraRecibos"},
              {5, "Coti&zaciones", "", "FrmCotizaciones"},
              {6, "&Pedidos", "Ctrl+W", "FrmPedidos"},
              {7, "&Remisiones", "Ctrl+M", "FrmRemisiones"},
              {8, "&Facturas", "Ctrl+F", "FrmFacturas"},
              {10, "Prod&ucción", "Ctrl+U", "FrmProduccion"},
              {12, "&Traspasos", "Ctrl+T", "FrmTraspasos"},
              {14, "Cuentas por Cobr&ar", "", "FrmCxC"},
              {15, "Cuentas por Pa&gar", "", "FrmCxP"},
              {17, "Notas de Cré&dito Clientes ", "Ctrl+D", "FrmNotasCliente"},
              {18, "&Notas de Crédito Proveedores", "", "FrmNotasProveedor"},
              {20, "Licitaciones", "", "FrmLicitaciones"},
              {22, "&Inventarios", "", "FrmAjustes"},
              // The sale screen is chosen by the terminal settings when it opens.
              {24, "Punto de &Venta", "F9", ""}}),
        menu("mnuCat", "&Catálogos",
             {{1, "&Clientes", "Ctrl+E", "FrmClientes"},
              {2, "&Agentes", "", "FrmAgentes"},
              {3, "&Proveedores", "", "FrmProveedores"},
              {5, "Marcas", "", "FrmMarcas"},
              {6, "Líneas", "", "FrmLineas"},
              {8, "&Productos", "Ctrl+P", "FrmProductos"},
              {10, "&Bancos", "", "FrmBancos"},
              {12, "Folios Facturas", "", "FrmFoliosFacturas"},
              {13, "Folios Notas de Crédito", "", "FrmFoliosNotas"},
              {15, "Diseño de Formatos", "", "FrmReporte"},
              {17, "&Usuarios", "", "FrmUsuarios"}}),
        // Quotations, production and transfers have no report: their places
        // stay empty, so that every other item keeps its mark in the stored
        // rights.
        menu("mnuRte", "R&eportes",
             {{1, "Ordenes de Compra", "", "mnuRte1"},
              {2, "Compras", "", "mnuRte2"},
              {3, "ContraRecibos", "", "mnuRte3"},
              {6, "Pedidos", "", "mnuRte6"},
              {7, "Remisiones", "", "mnuRte7"},
              {8, "&Facturas", "", "mnuRte8"},
              {14, "Cuentas x Cobrar", "", "mnuRte14"},
              {15, "Cuentas x Pagar", "", "mnuRte15"},
              {17, "Notas de Crédito Clientes", "", "mnuRte17"},
              {18, "Notas de Crédito Proveedores", "", "mnuRte18"},
              {20, "Inventario", "", "mnuRte20"},
              {22, "Punto de Venta", "", "mnuRte22"}}),
        menu("mnuRte1", "Ordenes de Compra", {{1, "Relación de Ordenes de Compra", "", "rptOrdenesCompra"}}),
        menu("mnuRte2", "Compras",
             {{1, "Relación de Compras por Proveedor", "", "rptCompras"},
              {3, "Proyección de Pagos a Proveedores", "", "rptProyeccionPagos"},
              {4, "Cartera Vencida a Proveedores", "", "rptVencimientoPagos"},
              {6, "Productos + Comprados", "", "rptProductosComprados"}}),
        menu("mnuRte3", "ContraRecibos", {{1, "Relación de ContraRecibos", "", "rptContraRecibos"}}),
        menu("mnuRte6", "Pedidos", {{1, "Relación de Pedidos", "", "rptPedidos"}}),
        menu("mnuRte7", "Remisiones",
             {{1, "Relación de Remisiones por Clientes", "", "rptRemisionesClientes"},
              {2, "Relación de Remisiones por Agentes", "", "rptRemisionesAgentes"}}),
        menu("mnuRte8", "&Facturas",
             {{1, "Relación de Ventas por Clientes", "", "rptVentasClientes"},
              {2, "Relación de Ventas por Agentes", "", "rptVentasAgentes"},
              {3, "Relación de Ventas por Marcas", "", "rptVentasMarcas"},
              {5, "Proyección de Cobranza a Clientes", "", "rptProyeccionCobranza"},
              {6, "Cartera Vencida de Clientes", "", "rptVencimientoCobranza"},
              {8, "Productos + Vendidos", "", "rptProductosVendidos"},
              {10, "Antiguedad de Saldos", "", "rptAntiguedadSaldos"},
              {12, "Informe SAT", "", "rptInforme"}}),
        menu("mnuRte14", "Cuentas x Cobrar",
             {{1, "Relación de Cobranza a Clientes", "", "rptCxC"},
              {3, "Entrega de Facturas a Cobrar", "Ctrl+A", "rptFacturasEntregadas"}}),
        menu("mnuRte15", "Cuentas x Pagar", {{1, "Relación de Pagos a Proveedores", "", "rptCxP"}}),
        menu("mnuRte17", "Notas de Crédito Clientes", {{1, "Relación de Notas de Crédito", "", "rptNotasClientes"}}),
        menu("mnuRte18", "Notas de Crédito Proveedores",
             {{1, "Relación de Notas de Crédito", "", "rptNotasProveedores"}}),
        menu("mnuRte20", "Inventario",
             {{1, "Costo del Inventario", "", "rptCostoInventario"},
              {3, "Movimientos al Inventario", "", "rptMvtosInventario"},
              {5, "Obsoletos Productos", "", "rptObsoletosProductos"},
              {7, "Obsoletos por Tipo de Compras", "", "rptObsoletosLpa"}}),
        menu("mnuRte22", "Punto de Venta", {{1, "Corte de Caja", "", "RteDocumentos2"}}),
        menu("mnuUtil", "&Utilerias",
             {{1, "&Guardar", "", "MDIInicioGuardar"},
              {2, "&Compactar", "", "MDIInicioCompactar"},
              {4, "&Mantenimiento", "", "mnuUtil4"},
              {6, "Generar Lpa", "", "MDIInicioLpa"},
              {7, "Generar Obsoletos", "", "MDIInicioObsoletos"},
              {9, "Configurar", "Ctrl+O", "MDIInicioConfigurar"},
              {11, "&Empresa", "", "MDIInicioEmpresa"}}),
        menu("mnuUtil4", "&Mantenimiento",
             {{1, "Inventarios", "", "MDIInicioManto1"},
              {2, "&Saldos y Pagos", "", "MDIInicioManto2"},
              {4, "Actualizar &Costos", "", "MDIInicioCostos"},
              {5, "Actualizar &Precios", "", "MDIInicioNetos"},
              {7, "Barrido de Imágenes", "", "MDIInicioBarrido"}}),
        menu("mnuVtna", "&Ventana", {{1, "&Cascada", "", ""}, {2, "&Horizontal", "", ""}, {3, "&Vertical", "", ""}}),
    };
}

} // namespace

// Takes the index counted from 1 and gives null outside the range. A separator is a real entry, so
// it comes back as a non-null pointer whose titulo is "-"; callers that want a working item must
// tell the two apart.
const ItemMenu *MenuPrincipal::item(int indice) const
{
    // In mnuVtna, with three items, index 3 reads position 2, while 0 and 4 give null. The pointer
    // refers into this menu's own list, so it lasts no longer than that list does unchanged.
    return indice >= 1 && indice <= items.size() ? &items.at(indice - 1) : nullptr;
}

const QList<MenuPrincipal> &MenusPrincipales()
{
    // Built once and const from then on, so pointers got through item() on these menus stay good
    // while the program runs.
    static const QList<MenuPrincipal> menus = definirMenus();
    return menus;
}

const MenuPrincipal *BuscarMenu(const QString &nombre)
{
    // Searches by nombre, not by the visible titulo, so the submenu text of an item can be passed
    // in directly to reach the menu it opens.
    return BuscarEnTabla(MenusPrincipales(), &MenuPrincipal::nombre, nombre);
}

// Empty when the table has no row for the name. A row without a registered factory is still
// returned, so callers have to check crear apart from the optional itself.
std::optional<VentanaMenu> BuscarVentanaMenu(const QString &nombre)
{
    const auto it = ventanas().constFind(nombre);
    if (it == ventanas().constEnd())
        return std::nullopt;
    VentanaMenu v = *it;
    // The factory is read at each call and put only in the copy, so a window registered or
    // replaced after the table was built is picked up by the next lookup. With none registered,
    // value() gives a default-constructed one.
    v.crear = manejadores().ventanas.value(nombre);
    return v;
}

// Puts another factory in place of the registered one and returns the former, so a caller can
// restore it by passing it back. The apertura counts only for a name the table does not have yet:
// giving Modal for "FrmClientes" leaves its row at SinBloquear. A row added here stays even after
// its factory is taken out.
FabricaVentana SustituirVentanaMenu(const QString &nombre, FabricaVentana crear, Apertura apertura)
{
    if (!ventanas().contains(nombre))
        ventanas().insert(nombre, VentanaMenu{nombre, apertura, {}});
    QHash<QString, FabricaVentana> &registradas = manejadores().ventanas;
    // Has to come before the insert, which would otherwise overwrite the factory to be returned.
    // With no entry, take() gives a default-constructed one.
    FabricaVentana previa = registradas.take(nombre);
    // An empty crear leaves the name with no factory, which is how a registration is removed.
    if (crear)
        registradas.insert(nombre, std::move(crear));
    return previa;
}

// Turns the configured screen number into a window name that has its row in the window table. A
// further screen needs both a case here and a row there.
QString PantallaTpv(int pantallaPorDefault)
{
    // Only 1 and 3 are told apart; 2 and every other number, such as 0 or 7, fall to FrmTpv2, so
    // the result is never empty.
    switch (pantallaPorDefault) {
    case 1:
        return QStringLiteral("FrmTpv1");
    case 3:
        return QStringLiteral("FrmTpv3");
    default:
        return QStringLiteral("FrmTpv2");
    }
}
