/*
 * Holds the fixed table that drives the catalog list windows and finds a row in it by window name.
 * The table is built on the first call and later calls return the same list, so a reference or
 * pointer to a row stays good for the rest of the run. FrmCatalogo keeps such a reference, and
 * FrmMarcasComun dereferences the row of "FrmMarcas" without a test, so that name has to stay in
 * the table.
 */
#include "catalogoslista.h"

#include "platform/buscarentabla.h"

const QList<CatalogoLista> &CatalogosLista()
{
    // The banks' row gives "Supr" alone instead. That changes only the tooltip, since the shared
    // key table of TeclaDeCatalogo has Ctrl+Delete for every catalog.
    static const QString kBajas = QStringLiteral("Supr, Ctrl-Supr");
    // The values are matched to the fields of CatalogoLista by position, so a field inserted in
    // the struct shifts the values after it in all six rows. Neighbouring strings would swap
    // without a compile error.
    static const QList<CatalogoLista> catalogos = {
        {QStringLiteral("FrmClientes"), QStringLiteral("Clientes"), QStringLiteral("clientes"),
         &PermisosUsuario::Clientes, QStringLiteral("FrmClientesA"), QStringLiteral("FrmClientesC"),
         QStringLiteral("PrnClientes0"), QStringLiteral("Número del Cliente a Buscar"),
         QStringLiteral("Rfc del Cliente a Buscar"), QStringLiteral("Nombre del Cliente a Buscar"), kBajas, true},
        {QStringLiteral("FrmAgentes"), QStringLiteral("Agentes"), QStringLiteral("agentes"), &PermisosUsuario::Agentes,
         QStringLiteral("FrmAgentesA"), QStringLiteral("FrmAgentesC"), QStringLiteral("PrnAgentes0"),
         QStringLiteral("Número del Agente a Buscar"), QStringLiteral("Rfc del Agente a Buscar"),
         QStringLiteral("Nombre del Agente a Buscar"), kBajas, false},
        {QStringLiteral("FrmProveedores"), QStringLiteral("Proveedores"), QStringLiteral("proveedores"),
         &PermisosUsuario::Proveedores, QStringLiteral("FrmProveedoresA"), QStringLiteral("FrmProveedoresC"),
         QStringLiteral("PrnProveedores0"), QStringLiteral("Número del Proveedor a Buscar"),
         QStringLiteral("Rfc del Proveedor a Buscar"), QStringLiteral("Nombre del Proveedor a Buscar"), kBajas, false},
        {QStringLiteral("FrmMarcas"), QStringLiteral("Marcas"), QStringLiteral("marcas"), &PermisosUsuario::Marcas,
         QStringLiteral("FrmMarcasA"), QStringLiteral("FrmMarcasC"), QStringLiteral("PrnMarcas0"),
         QStringLiteral("Número de Marca a Buscar"), QString(), QStringLiteral("Nombre de la Marca a Buscar"), kBajas,
         false},
        {QStringLiteral("FrmLineas"), QStringLiteral("Lineas"), QStringLiteral("lineas"), &PermisosUsuario::Lineas,
         QStringLiteral("FrmLineasA"), QStringLiteral("FrmLineasC"), QStringLiteral("PrnLineas0"),
         QStringLiteral("Número de Línea a Buscar"), QString(), QStringLiteral("Nombre de la Línea a Buscar"), kBajas,
         false},
        {QStringLiteral("FrmBancos"), QStringLiteral("Bancos"), QStringLiteral("bancos"), &PermisosUsuario::Bancos,
         QStringLiteral("FrmBancosA"), QStringLiteral("FrmBancosC"), QStringLiteral("PrnBancos0"),
         QStringLiteral("Número de Banco a Buscar"), QString(), QStringLiteral("Nombre de la Banco a Buscar"),
         QStringLiteral("Supr"), false},
    };
    return catalogos;
}

const CatalogoLista *CatalogoDeVentana(const QString &ventana)
{
    return BuscarEnTabla(CatalogosLista(), &CatalogoLista::ventana, ventana);
}
