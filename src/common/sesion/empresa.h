#pragma once

#include <QString>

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
