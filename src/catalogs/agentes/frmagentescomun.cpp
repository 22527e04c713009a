/*
 * Builds the boxes both agent windows have in common and corrects the store on its way to the
 * save. Most boxes come from a small table of index, caption, column and length; the commission
 * and the store are added apart because they need a tag, an alignment and a starting text.
 */
#include "frmagentescomun.h"

#include "catalogs/agentes/reglasagentes.h"

#include <QLineEdit>

FrmAgentesComun::FrmAgentesComun(Modo modo, QWidget *padre)
    : FrmEdicionCatalogo(*CatalogoDeVentana(QStringLiteral("FrmAgentes")), modo, padre)
{
    agregarNumeroYNombrePersona();
    struct CajaAgente
    {
        int indice;
        const char16_t *etiqueta;
        const char *columna;
        int longitud;
    };
    static const CajaAgente cajas[] = {
        {2, u"Dirección:", "direccion", 50}, {3, u"Colonia:", "colonia", 50},
        {4, u"Ciudad:", "ciudad", 50},       {5, u"C.P.:", "cp", 5},
        {6, u"R.F.C.:", "rfc", 20},          {7, u"Contacto:", "contacto", 50},
        {8, u"Teléfonos:", "telefonos", 50}, {9, u"E-mail:", "email", 50},
        {10, u"Cuenta:", "cuenta", 20},
    };
    for (const CajaAgente &c : cajas)
        agregarCaja(c.indice, QString::fromUtf16(c.etiqueta), QLatin1String(c.columna), QString(), c.longitud, nullptr,
                    c.indice == 9);
    Datos(5)->setAlignment(Qt::AlignCenter);
    agregarCaja(11, QStringLiteral("Comisión %"), QStringLiteral("comision"), QStringLiteral("2"), 6)
        ->setAlignment(Qt::AlignRight);
    Datos(11)->setText(QStringLiteral("0.00"));
    agregarCaja(25, QStringLiteral("Tienda:"), QStringLiteral("tienda"), QStringLiteral("1"), 3)
        ->setAlignment(Qt::AlignCenter);
    Datos(25)->setText(QStringLiteral("0"));
}

// The add window passes 12; the edit window passes 24, since its tiers occupy 12 to 23.
void FrmAgentesComun::agregarAnotaciones(int indice)
{
    agregarNotas(indice, QStringLiteral("Anotaciones"), QStringLiteral("anotaciones"), 255);
}

// Puts the corrected store in the values to be saved: with 9 in the box, 1 is stored.
void FrmAgentesComun::completarValores(QVariantMap &valores)
{
    valores.insert(QStringLiteral("tienda"), TiendaAgente(Datos(25)->text()));
}
