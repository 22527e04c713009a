/*
 * Prints a note's products split by zone, the zone's name doubling as the name of its printer.
 * ImprimirZonas asks ZonasDeRemision for the zones, finds a printer for each with
 * ElegirImpresoraTicket, reads the rows with LeerFilasZona and sends the text of RenglonesZona as
 * one raw job. The printer found last is returned and so becomes the one that later prints start
 * from.
 */
#include "zonasticket.h"

#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "imprimirticket.h"
#include "platform/db/basedatos.h"
#include "platform/db/textoslectura.h"
#include "platform/error.h"
#include "platform/printers/impresoras.h"
#include "platform/ui/interfazusuario.h"
#include "renglonticket.h"

namespace {

// A value that is no valid moment is read as a date and taken at the start of its day. Null or
// unreadable values give an invalid QDateTime, which the callers test with isValid.
QDateTime momento(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
        return v.toDateTime();
    return v.toDate().startOfDay();
}

} // namespace

QStringList ZonasDeRemision(const BaseDatos &bd, const QString &remision)
{
    return TextosDeLectura(
        bd,
        bd.traducir(QStringLiteral("select p.zona from productos p inner join [remisiones detalles] d "
                                   "on p.codigo = d.codigo where d.remision = ? "
                                   "group by p.zona order by p.zona")),
        {remision});
}

QList<FilaZona> LeerFilasZona(const BaseDatos &bd, const QString &remision, const QString &zona)
{
    Consulta c(bd, bd.traducir(QStringLiteral(
                       "select r.remision, r.hora, r.fecha, r.referencia, r.obs, r.usuario, d.descripcion, d.cantidad "
                       "from remisiones r inner join [remisiones detalles] d on r.remision = d.remision "
                       "inner join productos p on p.codigo = d.codigo "
                       "where r.remision = ? and p.zona = ? order by d.item")));
    c << remision << zona;
    c.ejecutar();
    QList<FilaZona> filas;
    while (c.siguiente()) {
        FilaZona f;
        f.remision = c.valor(0).toString();
        // The point of sale keeps the day alone in fecha and the moment of the
        // sale in hora: the ticket tells when the order was taken.
        f.atendio = momento(c.valor(1));
        if (!f.atendio.isValid())
            f.atendio = momento(c.valor(2));
        f.referencia = c.valor(3).toString();
        f.obs = c.valor(4).toString();
        f.usuario = c.valor(5).toString();
        f.descripcion = c.valor(6).toString();
        f.cantidad = c.valor(7).toDouble();
        filas << f;
    }
    return filas;
}

QStringList RenglonesZona(const QList<FilaZona> &filas, bool reimpresion)
{
    if (filas.isEmpty())
        return {};
    const QString blanco = QStringLiteral(" ");
    const QString guiones(40, QLatin1Char('-'));
    // Header values come from the first row; the query filters by one note, so the other rows
    // repeat them.
    const FilaZona &h = filas.first();
    QStringList l;
    l << blanco;
    if (reimpresion)
        l << blanco << QStringLiteral("************** REIMPRESION *************") << blanco;
    if (!h.obs.isEmpty())
        l << QStringLiteral("OBS: ") + h.obs.left(35) << blanco;
    // The parts fill the forty columns exactly: 9 for the caption, up to 15 of the user, 1 blank
    // and the 15 of the date pattern. Lengthening one of them needs a cut in another.
    l << QStringLiteral("ATENDIO: ") + h.usuario.left(15) + blanco
             + (h.atendio.isValid() ? FormatoFecha(h.atendio, QStringLiteral("dd/mmm/yy hh:mm")) : QString());
    l << blanco << QStringLiteral("TICKET: ") + h.remision << blanco;
    l << QStringLiteral("PEDIDO: ") + h.referencia.left(32);
    l << guiones << QStringLiteral("Producto                        Cantidad") << guiones;
    for (const FilaZona &f : filas) {
        // A quantity that does not fit takes its columns from the description.
        l << RenglonTicket({Texto(f.descripcion, 30), Hueco(1),
                            Entera(FormatearAnchoFijo(f.cantidad, 9, 1, blanco, QString(), QStringLiteral("Double")))});
    }
    for (int i = 0; i < 8; ++i)
        l << blanco;
    return l;
}

QString ImprimirZonas(const BaseDatos &bd, const QString &remision, bool reimpresion, const QString &impresoraActual,
                      InterfazUsuario &ui)
{
    QString impresora = impresoraActual;
    try {
        for (const QString &zona : ZonasDeRemision(bd, remision)) {
            // ElegirImpresoraTicket reads an empty name as "the current printer", so products
            // without a zone would print there if they were not skipped.
            if (zona.isEmpty())
                continue;
            const std::optional<QString> elegida = ElegirImpresoraTicket(zona, impresora);
            if (!elegida) {
                ui.mensaje(AvisoImpresoraFaltante(zona), Botones::Aceptar, Icono::Exclamacion,
                           QStringLiteral("Impresión en Zonas"));
                continue;
            }
            // Changes before the rows are read, so it stays current even if this zone then prints
            // nothing. With zones BARRA and COCINA both found, COCINA's printer is the one
            // returned.
            impresora = *elegida;
            const QList<FilaZona> filas = LeerFilasZona(bd, remision, zona);
            if (filas.isEmpty())
                continue;
            TrabajoTexto t;
            t.titulo = QStringLiteral("Ticket ") + remision + QStringLiteral(" ") + zona;
            t.lineas = RenglonesZona(filas, reimpresion);
            ImprimirTextoCrudo(impresora, t);
        }
    } catch (const std::exception &e) {
        // The try surrounds the whole loop: a failure while printing the second of three zones
        // leaves the third unprinted, and the second zone's printer is still returned.
        MostrarError(e);
    }
    return impresora;
}
