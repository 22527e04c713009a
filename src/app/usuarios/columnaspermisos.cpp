/*
 * Holds the one table that ties each rights column to its field in PermisosUsuario, and hands out
 * views of it. ColumnasPermisos gives the whole table and ColumnasModulos a slice cut by position,
 * so the order of the rows matters as much as their content. The spans point into a constant table
 * that lasts as long as the program, so callers may keep them.
 */
#include "columnaspermisos.h"

namespace {

// The names go as they stand into the update statement of GuardarPermisos and are looked up in the
// row by LeerPermisosDeUsuario, so each must be a real column of the table. A wrong field pointer
// of the same type would still compile.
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

// Rows 0 to 3 are the menu string and the data rights; the modules fill rows 4 to 27,
// OrdenesCompra to FoliosNotas. A row added or moved within that stretch or before it means
// changing these two numbers.
constexpr int kPrimerColumnaModulo = 4;
constexpr int kColumnasDeModulos = 24;

} // namespace

std::span<const ColumnaPermiso> ColumnasPermisos()
{
    return kColumnasPermisos;
}

std::span<const ColumnaPermiso> ColumnasModulos()
{
    return std::span<const ColumnaPermiso>(kColumnasPermisos).subspan(kPrimerColumnaModulo, kColumnasDeModulos);
}
