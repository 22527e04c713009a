/*
 * Connects the sale screens' ticket request to ImprimirTicket: the registered handler builds the
 * petition from the request and the session, runs the print, and stores the set and printer it
 * leaves for the next one.
 */
#include "instalarticket.h"

#include "common/sesion/entorno.h"
#include "imprimirticket.h"
#include "platform/ui/interfazusuario.h"
#include "pos/configuraciontpv/configuraciontpv.h"
#include "pos/ventatpv/manejadorestpv.h"

namespace {

QString &impresoraTicket()
{
    static QString enUso;
    return enUso;
}

} // namespace

QString ImpresoraTicketEnUso()
{
    return impresoraTicket();
}

void FijarImpresoraTicketEnUso(const QString &nombre)
{
    impresoraTicket() = nombre;
}

void InstalarImpresionTicket()
{
    manejadoresTpv().impresiones.insert(kImprimirTicket, [](const SolicitudTicket &s) {
        Entorno &e = entorno();
        SesionTpv &tpv = sesionTpv();
        PeticionTicket p;
        p.remision = s.clave;
        p.imprimir = s.imprimir;
        p.zonas = s.zonas;
        p.reimpresion = s.reimpresion;
        p.abrirCajon = s.abrirCajon;
        p.tipo = tpv.ventaTpv.Tipo;
        e.registroActual.Remision = s.clave;
        const ResultadoTicket r = ImprimirTicket(e.base, p, tpv.configuracionTpv, impresoraTicket(), ui());
        // Reached when ImprimirTicket returns; an exception leaves the former set and printer
        // current.
        tpv.configuracionTpv.Actual = r.actual;
        impresoraTicket() = r.impresora;
        return r.confirmado;
    });
}
