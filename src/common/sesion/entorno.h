#pragma once

#include "common/sesion/basetemporal.h"
#include "platform/db/basedatos.h"
#include "platform/db/conexion.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

// The logged user and the workstation.
struct Sesion
{
    QString Usuario;
    bool Administrador = false;
    bool Gerente = false;
    int Tienda = 1;
    QString Equipo; // first 20 characters of the computer's name
    QColor ColorFoco;
    QString Contrasena;
    QString ContrasenaAdministrador;
    QString ContrasenaGerente;
    // Entered without a login because no user is an administrator (set-up mode):
    // the only session that gets every right without a `usuarios` row.
    bool EntradaDirecta = false;
    bool PermitirGuardar = true;
    bool MuchosProductos = false;
    QStringList Almacenes; // names of warehouses 1 to 5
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
// Passwords hold their clear text: the load reads back the protected column.
struct Empresa
{
    QString Rfc;
    QString Empresa; // trade name
    QString Nombre;  // legal name
    QString Calle, NoExterior, NoInterior, Colonia, Localidad, Referencia, Municipio, Estado, Pais, CodigoPostal;
    QString ExpedidoEnCalle, ExpedidoEnNoExterior, ExpedidoEnNoInterior, ExpedidoEnColonia, ExpedidoEnLocalidad,
        ExpedidoEnReferencia, ExpedidoEnMunicipio, ExpedidoEnEstado, ExpedidoEnPais, ExpedidoEnCodigoPostal;
    QString Email;
    int Respaldar = 0;   // hours between scheduled backup copies
    double Impuesto = 0; // VAT rate in percent
    QString Obsoletos;   // obsolete-stock export file name, before ".csv"
    QString Revision, Pagos, RealizarPago;
    bool EnCompras_Modificar_Costos_y_Precios = false;
    bool EnCompras_Modificar_Al_Ultimo_Costo = false;
    bool EnCompras_Modificar_Al_Costo_Mas_Alto = false;
    bool Aplicar_Retenciones = false;
    bool Aplicar_Utilidades_De_Marcas_En_Productos = false;
    bool Aplicar_Utilidad_Financiera = false;
    bool Aplicar_Utilidad_Aritmetica = false;
    bool Utilizar_Consecutivo_En_Codigo = false;
    bool Utilizar_Mayusculas = true;
    bool Guardar_Sin_Existencias = false;
    bool ImprimirEncabezados = false;
    bool Tallas = false;
    QString ServidorSMTP, PuertoSMTP, De, Password;
    QString PacUsuario, PacPassword, PacProduccion;
};

// What the main window's status bar shows, as the session load leaves it.
struct BarraEstado
{
    QString Panel1;       // database path
    QString Panel2;       // "Tienda " and the store number
    QString Panel5;       // working year: filters every document list
    QString Panel6;       // user
    int ImagenPanel1 = 0; // image of ImageList0: 1 file kind, 2 server kind, 0 none
    int ImagenPanel6 = 0; // image of ImageList1: 9 administrator, 10 any other user
};

// The logged user's rights, read from `usuarios` at every session load.
struct PermisosUsuario
{
    QString PermisosMenu; // "1"/"0" per menu item, four blocks of 50
    QString ModificarCosto, ModificarPlazo, ModificarCredito;
    // Module rights: three letters "S"/"N" for add, cancel and edit.
    QString OrdenesCompra, Compras, ContraRecibos, Cotizaciones, Pedidos, Remisiones, Facturas, Produccion, Traspasos,
        CxC, CxP, NotasCliente, NotasProveedor, Licitaciones, Ajustes, Clientes, Agentes, Proveedores, Marcas, Lineas,
        Productos, Bancos, FoliosFacturas, FoliosNotas;
    QString AplicarSeriesEnFacturas;
    QString SerieFacturacion1, SerieFacturacion2, SerieFacturacion3, SerieFacturacion4, SerieFacturacion5,
        SerieFacturacion6, SerieFacturacion7, SerieFacturacion8, SerieFacturacion9;
};

// The default series of each document kind, and the default rows of the
// invoice and credit-note number series.
struct SeriesPredeterminadas
{
    QString OrdenesCompra, Compras, Licitaciones, ContraRecibos, Cotizaciones, Pedidos, Remisiones, Produccion,
        Traspasos, Ncp, Ajustes;
    qint32 FoliosFacturas = 0; // `Numero` of the default `[folios facturas]` row
    qint32 FoliosNotas = 0;    // `Numero` of the default `[folios notas]` row
};

// One point-of-sale print set.
struct ImpresionTpv
{
    QString Serie;
    qint32 ImpresionesEnOriginal = 0;
    qint32 ImpresionesEnCopia = 0;
    qint32 FormatoOriginal = 0;
    qint32 FormatoCopia = 0;
    QString ImprimirEnZonas;
    QString PreguntarPorImprimir;
    qint32 RMS = 0; // blank lines at the top
    qint32 RMI = 0; // blank lines at the bottom
    QString AbrirCajon;
    QString ImpresoraOriginal;
    QString ImpresoraCopia;
    QString Encabezado[10]; // lines 1 to 9; index 0 stays empty
    QString Pie[10];
};

// The logged user's terminal settings (table `configurar`). Numbers are 32-bit:
// a customer number above 32767 is a valid setting.
struct ConfiguracionTpv
{
    qint32 PantallaPorDefaultEnTpv = 0;
    qint32 PantallaDeCobroEnTpv = 0;
    qint32 ClientePorDefaultEnTpv = 0;
    qint32 AgenteAUtilizarParaEsteUsuario = 0;
    QString MostrarVentasDelDiaEnTpv;
    QString PermitirCorteDeCaja;
    QString PermitirModificarPrecioEnTpv;
    QString PermitirModificarDescuentoEnTpv;
    QString GuardarPrecioModificadoEnProductos;
    QString EntrarDirectamenteATpv;
    ImpresionTpv Actual;     // the set being printed
    ImpresionTpv Ticket;     // kind "T"
    ImpresionTpv Nota;       // kind "N"
    ImpresionTpv Cotizacion; // kind "C"
    QString TiposPermitidos; // "T,N,C" or the letters of the sets with a series
};

// The customer most recently looked up by number (or issued to).
struct ClienteActual
{
    qint32 Numero = 0;
    qint32 Agente = 0;
    qint32 Plazo = 0; // credit days
    double Saldo = 0;
    double Credito = 0; // credit limit
    QString Rfc;
    QString Nombre;
    QString CodigoPostal;
    qint32 Metodo = 0; // payment method number
    QString NumCtaPago;
    QString Addenda;
    double Descuento = 0;
    double Precio = 0; // the customer price routines' answer with Descuento
};

// The supplier most recently looked up by number.
struct ProveedorActual
{
    qint32 Plazo = 0; // credit days
};

// The exchange record of the sale screens (the fields the customer lookup fills).
struct VentaTpv
{
    qint32 Cliente = 0;
    qint32 Agente = 0;
    qint32 Metodo = 0;
    QString NumCtaPago;
};

// The exchange slots of the password prompt: the caller fills the prompt and
// the expected password and clears Aceptado before showing it, then reads
// Aceptado. ContrasenaEsperada is what the prompt verifies against: a stored
// password hash, or a password kept in the clear (the installation's, a list's).
struct Dialogo
{
    QString Mensaje;
    QString ContrasenaEsperada;
    bool Aceptado = false;
    // The choice slots of the main window's two grid context menus (list
    // grids, detail grids): choosing item i sets slot i - 1; a window clears
    // them with LimpiarOpcionesMenu before it pops a menu up.
    std::array<bool, 9> MenuContextual{};
    std::array<bool, 9> MenuMovimientos{};
    // The product-code change answers here: true once every step ran and the
    // pending change was cleared; left as the caller set it otherwise.
    bool CodigoCambiado = false;
};

// The shared records of one run of the program, held together. Tests replace
// the whole object with a fresh one (entorno() = Entorno{}).
struct Entorno
{
    Conexion conexion;
    BaseDatos base; // the session's open connection to the company database
    Sesion sesion;
    Carpetas carpetas;
    Empresa empresa;
    Dialogo dialogo;
    BarraEstado barraEstado;
    PermisosUsuario permisosUsuario;
    SeriesPredeterminadas seriesPredeterminadas;
    ConfiguracionTpv configuracionTpv;
    ClienteActual clienteActual;
    ProveedorActual proveedorActual;
    VentaTpv ventaTpv;
    BaseTemporal baseTemporal; // the work database most recently named
};

Entorno &entorno();
