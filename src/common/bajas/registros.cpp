/*
 * Builds the table of record kinds once and answers from it which kind a name and an operation
 * select, how the text of a cell becomes a key, which slot receives that key and which rights
 * apply. Two helpers fill the fields that documents and catalogs have in common, and crearTipos
 * then sets the exceptions by kind name. The key, link and rights functions take a kind from the
 * table and decide by its fields, not by its name.
 */
#include "registros.h"

#include "common/documentos/totales.h"
#include "platform/error.h"

#include <utility>

namespace {

// The detail table's name is derived from the header's: "notas cliente" gives "notas cliente
// detalles". `numerica` keeps its default, so a document's key stays a text and needs a `ranura`
// to be stored.
TipoRegistro documentoBaja(const char *tipo, const char *ventana, const char *tabla, const char *columna,
                           QString PermisosUsuario::*permisos, QString RegistroActual::*ranura, bool conDetalles = true)
{
    TipoRegistro t;
    t.tipo = QString::fromLatin1(tipo);
    t.ventana = QString::fromLatin1(ventana);
    t.tabla = QString::fromLatin1(tabla);
    if (conDetalles)
        t.detalles = t.tabla + QStringLiteral(" detalles");
    t.columna = QString::fromLatin1(columna);
    t.documento = true;
    t.permisos = permisos;
    t.ranura = ranura;
    return t;
}

// `ranura` stays null because GuardarClaveRegistro sends a numeric key to `Numero`. A catalog
// turned to a text key needs a slot of its own, or its key is not stored.
TipoRegistro catalogoBaja(const char *tipo, const char *ventana, const char *tabla, QString PermisosUsuario::*permisos)
{
    TipoRegistro t;
    t.tipo = QString::fromLatin1(tipo);
    t.ventana = QString::fromLatin1(ventana);
    t.tabla = QString::fromLatin1(tabla);
    t.columna = QStringLiteral("numero");
    t.numerica = true;
    t.permisos = permisos;
    return t;
}

QList<TipoRegistro> crearTipos()
{
    using P = PermisosUsuario;
    using R = RegistroActual;
    QList<TipoRegistro> t{
        documentoBaja("ORDENESCOMPRA", "FrmOrdenesCompra", "ordenes de compra", "orden", &P::OrdenesCompra, &R::Orden),
        documentoBaja("COMPRAS", "FrmCompras", "compras", "compra", &P::Compras, &R::Compra),
        documentoBaja("CONTRARECIBOS", "FrmContraRecibos", "contrarecibos", "contrarecibo", &P::ContraRecibos,
                      &R::Contrarecibo),
        documentoBaja("COTIZACIONES", "FrmCotizaciones", "cotizaciones", "cotizacion", &P::Cotizaciones,
                      &R::Cotizacion),
        documentoBaja("PEDIDOS", "FrmPedidos", "pedidos", "pedido", &P::Pedidos, &R::Pedido),
        documentoBaja("REMISIONES", "FrmRemisiones", "remisiones", "remision", &P::Remisiones, &R::Remision),
        documentoBaja("FACTURAS", "FrmFacturas", "facturas", "factura", &P::Facturas, &R::Factura),
        documentoBaja("PRODUCCION", "FrmProduccion", "produccion", "produccion", &P::Produccion, &R::Produccion),
        documentoBaja("TRASPASOS", "FrmTraspasos", "traspasos", "traspaso", &P::Traspasos, &R::Traspaso),
        documentoBaja("CXC", "FrmCxC", "cxc", "pago", &P::CxC, &R::Pago),
        documentoBaja("CXP", "FrmCxP", "cxp", "pago", &P::CxP, &R::Pago),
        documentoBaja("NOTASCLIENTE", "FrmNotasCliente", "notas cliente", "nota", &P::NotasCliente, &R::Nota),
        documentoBaja("NOTASPROVEEDOR", "FrmNotasProveedor", "notas proveedor", "nota", &P::NotasProveedor, &R::Nota),
        // A tender's lines are prices offered, not movements: a cancel leaves them.
        documentoBaja("LICITACIONES", "FrmLicitaciones", "licitaciones", "licitacion", &P::Licitaciones, &R::Licitacion,
                      false),
        documentoBaja("AJUSTES", "FrmAjustes", "ajustes de inventario", "ajuste", &P::Ajustes, &R::Ajuste),
        catalogoBaja("CLIENTES", "FrmClientes", "clientes", &P::Clientes),
        catalogoBaja("AGENTES", "FrmAgentes", "agentes", &P::Agentes),
        catalogoBaja("PROVEEDORES", "FrmProveedores", "proveedores", &P::Proveedores),
        catalogoBaja("MARCAS", "FrmMarcas", "marcas", &P::Marcas),
        catalogoBaja("LINEAS", "FrmLineas", "lineas", &P::Lineas),
        catalogoBaja("BANCOS", "FrmBancos", "bancos", &P::Bancos),
        catalogoBaja("FOLIOSFACTURAS", "FrmFoliosFacturas", "folios facturas", &P::FoliosFacturas),
        catalogoBaja("FOLIOSNOTAS", "FrmFoliosNotas", "folios notas", &P::FoliosNotas),
    };
    // Products are keyed by their code, a text.
    TipoRegistro productos = catalogoBaja("PRODUCTOS", "FrmProductos", "productos", &P::Productos);
    productos.columna = QStringLiteral("codigo");
    productos.numerica = false;
    productos.ranura = &R::Codigo;
    // The position counts the kinds listed above: 15 documents and the five catalogs from CLIENTES
    // to LINEAS make 20, so products land just before BANCOS. Adding or removing a kind ahead of
    // that point shifts it.
    t.insert(20, productos);
    for (TipoRegistro &tipo : t) {
        // A tender is only cancelled.
        if (tipo.tipo == QLatin1String("LICITACIONES"))
            tipo.borrado = false;
        if (tipo.tipo == QLatin1String("FACTURAS") || tipo.tipo == QLatin1String("NOTASCLIENTE"))
            tipo.resumen = tipo.tabla + QStringLiteral(" resumen");
    }
    const std::pair<const char *, const char *> vinculos[] = {
        {"COMPRAS", "orden"}, {"REMISIONES", "pedido"},    {"FACTURAS", "remision"},    {"CXC", "factura"},
        {"CXP", "compra"},    {"NOTASCLIENTE", "factura"}, {"NOTASPROVEEDOR", "compra"}};
    for (TipoRegistro &tipo : t)
        for (const auto &[documento, vinculo] : vinculos)
            if (tipo.tipo == QLatin1String(documento))
                tipo.vinculo = QString::fromLatin1(vinculo);
    // A user is only deleted, by an administrator: no module rights, no slot.
    TipoRegistro usuarios = catalogoBaja("USUARIOS", "FrmUsuarios", "usuarios", nullptr);
    usuarios.columna = QStringLiteral("usuario");
    usuarios.numerica = false;
    usuarios.baja = false;
    // Appended after both loops, so their exceptions do not reach it. Having neither a numeric key
    // nor a slot, a user's key leaves RegistroActual unchanged.
    t.append(usuarios);
    return t;
}

} // namespace

const QList<TipoRegistro> &TiposRegistro()
{
    // Built on the first call and constant from then on, so the pointers that BuscarTipoRegistro
    // returns into it stay valid while the program runs.
    static const QList<TipoRegistro> tipos = crearTipos();
    return tipos;
}

const TipoRegistro *BuscarTipoRegistro(const QString &tipo, OperacionRegistro operacion)
{
    for (const TipoRegistro &t : TiposRegistro())
        if (t.tipo == tipo && t.admite(operacion))
            return &t;
    return nullptr;
}

QString TipoRegistroDeVentana(const QString &nombreVentana)
{
    return nombreVentana.mid(3).toUpper();
}

QVariant LeerClaveRegistro(const TipoRegistro &tipo, const QString &texto)
{
    if (!tipo.numerica)
        return texto;
    // Commas are dropped wherever they stand: " 1,234 " reads as 1234. A blank text, or
    // 3000000000, which is beyond 32 bits, leaves `ok` false and throws.
    QString cifras = texto.trimmed();
    cifras.remove(QLatin1Char(','));
    bool ok = false;
    const qint32 numero = cifras.toInt(&ok);
    if (!ok)
        throw ErrorVeltrano(QStringLiteral("No coinciden los tipos"), 13);
    return numero;
}

// Kinds share slots: CXC and CXP both write `Pago`, both credit notes write `Nota`, and numeric
// kinds write `Numero`. Storing a key therefore replaces the one that another such kind left
// there.
void GuardarClaveRegistro(RegistroActual &registro, const TipoRegistro &tipo, const QVariant &clave)
{
    if (tipo.numerica)
        registro.Numero = clave.toInt();
    else if (tipo.ranura)
        registro.*tipo.ranura = clave.toString();
}

QString DocumentosVinculados(const BaseDatos &bd, const TipoRegistro &tipo, const QString &clave)
{
    return tipo.vinculo.isEmpty() ? QString()
                                  : DocumentosRelacionados(bd, tipo.tabla, tipo.columna, clave, tipo.vinculo);
}

QString PermisosDeTipo(const PermisosUsuario &permisos, const TipoRegistro &tipo)
{
    // Users have a null member pointer, which must not be dereferenced; they get an empty text
    // instead.
    return tipo.permisos ? permisos.*tipo.permisos : QString();
}
