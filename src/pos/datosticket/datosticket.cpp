/*
 * Moves one store's row of `ticket` in and out of a DatosTicketTienda, whose boxes 0 to 6 match
 * kColumnasTicket by index. The read and the save share esNumeroTicket and columnaLineaTicket, so
 * both use the same columns and the same split between numbers and texts. LineaTicketEditada
 * touches no database: it only shapes one line's text.
 */
#include "datosticket.h"

#include "common/texto/texto.h"
#include "platform/error.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/configuraciontpv/guardadoconfiguraciontpv.h"

namespace {

// The columns of boxes 0 to 6.
const char *const kColumnasTicket[7] = {
    "cliente",   "pantalla", "imprimirticket", "abrircajon", "renglonesmargensuperior", "renglonesmargeninferior",
    "impresora",
};

// Boxes 3 and 6 are texts; a further text box must be excluded here, or both the read and the save
// treat it as a number.
bool esNumeroTicket(int caja)
{
    return caja != 3 && caja != 6;
}

// For n = 3 the column is "enc3" or "pie3".
QString columnaLineaTicket(bool encabezado, int n)
{
    return (encabezado ? QStringLiteral("enc") : QStringLiteral("pie")) + QString::number(n);
}

} // namespace

QString LineaTicketEditada(const QString &texto)
{
    // Cut before cleaning: what follows the fortieth character is lost even if cleaning shortens
    // the rest.
    return LimpiarTexto(texto.left(kLargoLineaTicket));
}

bool LeerTicketTienda(const BaseDatos &bd, qint16 tienda, DatosTicketTienda &d)
{
    Consulta c(bd, QStringLiteral("select * from ticket where numero = ?"));
    if (!c.primeraFila({tienda}))
        return false;
    for (int i = 0; i < 7; ++i) {
        const QVariant v = c.valor(QLatin1String(kColumnasTicket[i]));
        d.datos[i] = esNumeroTicket(i) ? TextoNumeroTpv(v) : LimpiarTexto(v);
    }
    for (int n = 1; n <= 9; ++n) {
        const QVariant enc = c.valor(columnaLineaTicket(true, n));
        d.encabezado[n] = enc.isNull() ? QString() : enc.toString();
        const QVariant pie = c.valor(columnaLineaTicket(false, n));
        d.pie[n] = pie.isNull() ? QString() : pie.toString();
    }
    return true;
}

void GuardarTicketTienda(const BaseDatos &bd, qint16 tienda, const DatosTicketTienda &d)
{
    QList<std::pair<QString, QVariant>> valores{{QStringLiteral("numero"), tienda}};
    for (int i = 0; i < 7; ++i) {
        const QString columna = QLatin1String(kColumnasTicket[i]);
        if (i == 0)
            valores.append({columna, EnteroConfiguracion(d.datos[i])});
        else if (esNumeroTicket(i))
            valores.append({columna, EnteroCortoTpv(d.datos[i])});
        else
            valores.append({columna, TextoNoNulo(d.datos[i])});
    }
    for (const bool encabezado : {true, false})
        for (int n = 1; n <= 9; ++n)
            valores.append({columnaLineaTicket(encabezado, n), LimpiarTexto(encabezado ? d.encabezado[n] : d.pie[n])});

    // Opened once the values are converted, so a number that throws does so before the unit
    // starts.
    UnidadDeTrabajo unidad(bd);
    EscribirFilaTpv(bd, QStringLiteral("ticket"), QStringLiteral("numero"), tienda, valores);
    unidad.confirmar();
}
