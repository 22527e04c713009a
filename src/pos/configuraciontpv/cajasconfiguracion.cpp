/*
 * Assembles the links that tie input boxes to the session, each function adding to the one before:
 * the session's basics, the current customer and optional help, then the sale.
 */
#include "cajasconfiguracion.h"

#include "catalogs/ventanas/enlacesesion.h"
#include "common/sesion/entorno.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mostrarayuda.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ventatpv/ventatpv.h"

EnlaceCajas EnlaceCajasConfiguracion(bool conAyuda)
{
    EnlaceCajas enlace = EnlaceSesion(entorno());
    // A pointer to the session's own record, so a customer found by a box is seen by everyone who
    // reads clienteActual.
    enlace.registros.cliente = &entorno().clienteActual;
    if (conAyuda) {
        enlace.ayuda = &AyudaPrograma();
        // Built when the help asks for it, so it reflects the session at that moment.
        enlace.entornoAyuda = [] { return EntornoAyudaDe(entorno()); };
    }
    return enlace;
}

EnlaceCajas EnlaceCajasVenta(bool conAyuda)
{
    EnlaceCajas enlace = EnlaceCajasConfiguracion(conAyuda);
    enlace.registros.clienteEncontrado = [](const ClienteActual &k) { TomarClienteEnVenta(k, sesionTpv().ventaTpv); };
    return enlace;
}

void AyudaDeCajaConfiguracion(QLineEdit *caja)
{
    MostrarAyuda(caja, nullptr, QString(), AyudaPrograma(), entorno().base, EntornoAyudaDe(entorno()));
}
