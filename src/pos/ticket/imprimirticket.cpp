/*
 * Carries a sale's ticket from its request to the printers. ImprimirTicket picks the print set by
 * the sale's kind, then goes through the drawer pulse, the question, the originals, the copies and
 * the zone tickets, in that order. One printer name travels through the tickets: a piece that
 * finds its printer makes it current, a later piece with no name of its own falls back on it, and
 * the last one returns to the caller in the result. An empty name stands for the system's default
 * and is resolved when a ticket is sent.
 */
#include "imprimirticket.h"

#include "formatosticket.h"
#include "platform/error.h"
#include "platform/printers/impresoras.h"
#include "platform/ui/interfazusuario.h"
#include "zonasticket.h"

namespace {

bool marcado(const QString &bandera)
{
    return bandera == QLatin1String("S");
}

// The answer refers into `conf`, so ImprimirTicket copies it into its result. An unknown or empty
// kind falls through to Actual.
const ImpresionTpv &impresionDelTipo(const ConfiguracionTpv &conf, const QString &tipo)
{
    if (tipo == QLatin1String("TICKET"))
        return conf.Ticket;
    if (tipo == QLatin1String("NOTA"))
        return conf.Nota;
    if (tipo == QLatin1String("COTIZACION"))
        return conf.Cotizacion;
    return conf.Actual;
}

// One step of originals or copies.
void imprimirPiezas(const BaseDatos &bd, const PeticionTicket &p, const ImpresionTpv &impresion, bool copia,
                    QString &impresora, InterfazUsuario &ui)
{
    const int piezas = copia ? impresion.ImpresionesEnCopia : impresion.ImpresionesEnOriginal;
    // Without pieces the printer is not looked up: a missing one gives no warning and the current
    // printer stays as it was.
    if (piezas <= 0)
        return;
    const QString &nombre = copia ? impresion.ImpresoraCopia : impresion.ImpresoraOriginal;
    const std::optional<QString> elegida = ElegirImpresoraTicket(nombre, impresora);
    if (!elegida) {
        ui.mensaje(AvisoImpresoraFaltante(nombre), Botones::Aceptar, Icono::Exclamacion,
                   copia ? QStringLiteral("Impresión en COPIA") : QStringLiteral("Impresión en ORIGINAL"));
        return;
    }
    // Handed on to the copies: with originals on CAJA and an empty ImpresoraCopia, the copies go
    // to CAJA too.
    impresora = *elegida;
    const int formato = copia ? impresion.FormatoCopia : impresion.FormatoOriginal;
    for (int i = 0; i < piezas; ++i) {
        if (formato == 0) {
            ui.mensaje(copia ? QStringLiteral("Formato Copia 0") : QStringLiteral("Formato Original 0"),
                       Botones::Aceptar, Icono::Informacion);
        } else if (formato >= 1 && formato <= 5) {
            // The default printer is resolved for this call alone, so an empty current name stays
            // empty. With no default, ErrorVeltrano is thrown before ImprimirTicketFormato starts
            // and passes through ImprimirTicket to its caller.
            ImprimirTicketFormato(bd, formato, p.remision, copia, p.reimpresion, impresion,
                                  ImpresoraDeSalida(impresora), ui);
        }
    }
}

} // namespace

QByteArray PulsoCajon()
{
    // The length is given because the third byte is zero: read as a C string, the command would
    // end after two bytes.
    return QByteArray("\x1bp\x00\x3c\xd2\r\n", 7);
}

QString ImpresoraDeSalida(const QString &impresoraActual)
{
    if (!impresoraActual.isEmpty())
        return impresoraActual;
    const QString omision = ImpresoraPredeterminada();
    if (omision.isEmpty())
        throw ErrorVeltrano(QStringLiteral("No hay una impresora predeterminada para imprimir el ticket"));
    return omision;
}

std::optional<QString> ElegirImpresoraTicket(const QString &nombre, const QString &impresoraActual)
{
    if (nombre.isEmpty())
        return impresoraActual;
    const std::optional<ImpresoraInstalada> i = BuscarImpresora(nombre);
    if (!i)
        return std::nullopt;
    return i->nombre;
}

QString AvisoImpresoraFaltante(const QString &nombre)
{
    return QStringList{
        QStringLiteral("No se encuentra ninguna impresora con el nombre: ") + nombre,
        QString(),
        QStringLiteral("Se debe hacer lo siguiente"),
        QString(),
        QStringLiteral("Ir a la administración de impresoras (CUPS), Agregar una impresora"),
        QString(),
        QStringLiteral("Si cuenta con una impresora de Ticket's, tiene que agregar el siguiente modelo:"),
        QStringLiteral("Fabricante: Raw"),
        QStringLiteral("Impresoras: Raw Queue"),
        QString(),
        QStringLiteral("Cambiarle el nombre a la impresora por: ") + nombre,
    }
        .join(QLatin1Char('\n'));
}

void AbrirCajonDinero(const ImpresionTpv &impresion, const QString &impresoraActual, InterfazUsuario &ui)
{
    if (!marcado(impresion.AbrirCajon))
        return;
    // An ErrorVeltrano ends here in a box, so a drawer that fails does not stop the tickets that
    // ImprimirTicket prints next.
    try {
        // The drawer hangs on the printer of originals, whatever printer a
        // zone ticket left current.
        const QString nombre = impresion.ImpresoraOriginal.isEmpty() ? ImpresoraDeSalida(impresoraActual)
                                                                     : impresion.ImpresoraOriginal;
        const std::optional<ImpresoraInstalada> impresora = BuscarImpresora(nombre);
        if (!impresora || !EsPuertoLpt1(impresora->puerto)) {
            ui.mensaje(QStringLiteral("Se requiere conectar la impresora al puerto paralelo LPT1:"), Botones::Aceptar,
                       Icono::Exclamacion);
            return;
        }
        EscribirEnDispositivo(DispositivoLpt1(), PulsoCajon());
    } catch (const ErrorVeltrano &e) {
        ui.mensaje(e.descripcion(), Botones::Aceptar, Icono::Critico);
    }
}

ResultadoTicket ImprimirTicket(const BaseDatos &bd, const PeticionTicket &p, const ConfiguracionTpv &conf,
                               const QString &impresoraActual, InterfazUsuario &ui)
{
    ResultadoTicket r;
    // Filled in before any condition, because the caller takes over the set and the printer even
    // when nothing is printed.
    r.actual = impresionDelTipo(conf, p.tipo);
    r.impresora = impresoraActual;
    const ImpresionTpv &a = r.actual;
    if (p.imprimir) {
        if (p.abrirCajon)
            AbrirCajonDinero(a, r.impresora, ui);
        // With both counts at zero nothing is asked and `confirmado` stays false.
        if (a.ImpresionesEnOriginal > 0 || a.ImpresionesEnCopia > 0) {
            const QString clave = p.remision;
            if (marcado(a.PreguntarPorImprimir) || p.reimpresion) {
                const QString pregunta = (p.reimpresion ? QStringLiteral("ReImprimir la remisión: ")
                                                        : QStringLiteral("Imprimir la remisión: "))
                                         + clave;
                // No and Cancel count alike: originals and copies are skipped, while the zone
                // tickets below still follow their own condition.
                r.confirmado = ui.mensaje(pregunta, Botones::SiNoCancelar, Icono::Pregunta) == Respuesta::Si;
            } else {
                r.confirmado = true;
            }
        }
        if (r.confirmado) {
            imprimirPiezas(bd, p, a, false, r.impresora, ui);
            imprimirPiezas(bd, p, a, true, r.impresora, ui);
        }
    }
    if (p.zonas && marcado(a.ImprimirEnZonas))
        r.impresora = ImprimirZonas(bd, p.remision, p.reimpresion, r.impresora, ui);
    return r;
}
