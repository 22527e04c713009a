#include "sentenciascorte.h"

#include "common/texto/formato.h"
#include "platform/error.h"
#include "printing/marco/inicioreporte.h"
#include "reports/remisiones/sentenciasremisiones.h"

namespace {

// The lines of the products that exist with a brand that exists, each with
// its note.
const QString kLineasConMarca = QStringLiteral(
    " from [remisiones detalles] d inner join productos p on d.codigo = p.codigo inner join marcas m on m.numero = "
    "p.marca inner join remisiones r on d.remision = r.remision where ");
const QString kSumas = QStringLiteral("sum(d.cantidad) as c, sum(d.iva) as i, sum(d.subtotal) as s, sum(d.total) as t");
// A note as the layout by agent prints it, with the agent it groups by.
const QString kNotaCorte = QStringLiteral(
    "select r.remision, r.fecha, r.plazo, r.cliente as numero, r.subtotal, r.iva, r.total, r.status, r.agente");
constexpr int kColumnasNotaCorte = 9;
const QString kOrdenNotasCorte = QStringLiteral(" order by r.serie, r.folio");

ComandoJerarquico agrupadoCorte(const QString &padre, const QString &hijo, const CondicionVentas &c,
                                const QString &relacion)
{
    return ComandoConRegistro({padre, c.valores}, {hijo, c.valores}, relacion, relacion);
}

QString dia(const QDate &d)
{
    return FormatoFecha(QDateTime(d, QTime()), QStringLiteral("dd mmm yyyy"));
}

// The rows of a summary whose parent groups the lines' statement by the
// lines' first column, taken from the lines alone (read in that column's
// order): each run of one value heads a parent row of the parent's columns,
// as the relation on that column gathers them; a null heads a row that
// relates nothing.
FilasReporte resumenDeLineas(const FilasReporte &lineas, const QStringList &columnasPadre)
{
    QList<int> indices;
    for (const QString &c : columnasPadre) {
        indices << lineas.columna(c);
        if (indices.last() < 0)
            throw ErrorVeltrano(QStringLiteral("Las filas leídas no tienen el campo ") + c);
    }
    FilasReporte padre(columnasPadre);
    std::vector<FilasReporte> hijos;
    QVariant anterior;
    bool conNulo = false;
    for (int f = 0; f < lineas.filas(); ++f) {
        const QVariantList &linea = lineas.fila(f);
        const QVariant &clave = linea.at(indices.first());
        const bool nueva = clave.isNull()
                               ? !conNulo
                               : hijos.empty() || anterior.isNull() || clave.toString() != anterior.toString();
        if (nueva) {
            QVariantList valores;
            for (int i : std::as_const(indices))
                valores << linea.at(i);
            padre.agregar(std::move(valores));
            hijos.emplace_back(lineas.columnas());
            anterior = clave;
            conNulo = conNulo || clave.isNull();
        }
        if (!clave.isNull())
            hijos.back().agregar(linea);
    }
    padre.fijarHijos(std::move(hijos));
    return padre;
}

} // namespace

const QStringList &EntradasCorte()
{
    static const QStringList e{QStringLiteral("Ventas"),          QStringLiteral("Detalles"),
                               QStringLiteral("Ticket"),          QStringLiteral("Resumen"),
                               QStringLiteral("Resumen Detalle"), QStringLiteral("Resumen Folios")};
    return e;
}

bool EntradaConMarca(int entrada)
{
    return entrada >= CoResumen && entrada <= CoResumenFolios;
}

CondicionVentas CondicionCorte(const FiltrosCorte &f, bool conMarca)
{
    CondicionVentas c = CondicionPeriodo(QStringLiteral("r.fecha"), f.desde, f.hasta);
    c.agregarNumero(QStringLiteral("r.tienda = ?"), f.tienda);
    if (f.cliente != 0)
        c.agregar(QStringLiteral("r.cliente = ?"), f.cliente);
    if (f.agente != 0)
        c.agregar(QStringLiteral("r.agente = ?"), f.agente);
    c.agregarTexto(QStringLiteral("r.serie = ?"), f.serie);
    if (conMarca && f.marca != 0)
        c.agregar(QStringLiteral("m.numero = ?"), f.marca);
    // A note billed by an invoice holds the invoice's key as its status, and
    // the key of an invoice without series has no hyphen.
    if (f.status == StatusCorte::Bajas)
        c.texto += QStringLiteral(" and r.status = 'BAJA'");
    else if (f.status == StatusCorte::Facturados)
        c.texto += QStringLiteral(" and r.status not in ('POR FACTURAR', 'BAJA')");
    return c;
}

ComandoJerarquico ComandoCorte(int entrada, const FiltrosCorte &filtros)
{
    const CondicionVentas c = CondicionCorte(filtros, EntradaConMarca(entrada));
    // The brands over the lines of both brand summaries.
    const QString marcas = QStringLiteral("select m.nombre") + kLineasConMarca + c.texto
                           + QStringLiteral(" group by m.nombre order by m.nombre");
    switch (entrada) {
    case CoVentas:
    case CoDetalles:
        return agrupadoCorte(QStringLiteral("select r.agente, coalesce(max(a.nombre), '') as nombreagente from "
                                            "remisiones r left join agentes a on a.numero = r.agente where ")
                                 + c.texto + QStringLiteral(" group by r.agente order by r.agente"),
                             // The note's columns its layout prints and the agent it groups by, not
                             // the whole note: the cut of a busy day lists hundreds.
                             kNotaCorte + QStringLiteral(" from remisiones r where ") + c.texto + kOrdenNotasCorte, c,
                             QStringLiteral("agente"));
    case CoTicket:
        return ComandoJerarquico(QStringLiteral("select r.remision, r.fecha, (select sum(d.cantidad) from [remisiones "
                                                "detalles] d where d.remision = r.remision) as cantidad, r.total from "
                                                "remisiones r where ")
                                     + c.texto + QStringLiteral(" order by r.folio, r.serie"),
                                 c.valores);
    // The summaries in the order of their brand or series (and line
    // description) on both kinds, not in whichever the server's grouping
    // gives.
    case CoResumen:
        return agrupadoCorte(marcas,
                             QStringLiteral("select m.nombre, ") + kSumas + kLineasConMarca + c.texto
                                 + QStringLiteral(" group by m.nombre order by m.nombre"),
                             c, QStringLiteral("nombre"));
    case CoResumenDetalle:
        return agrupadoCorte(marcas,
                             QStringLiteral("select m.nombre, d.descripcion, ") + kSumas + kLineasConMarca + c.texto
                                 + QStringLiteral(" group by m.nombre, d.descripcion order by m.nombre, d.descripcion"),
                             c, QStringLiteral("nombre"));
    case CoResumenFolios:
        return agrupadoCorte(QStringLiteral("select r.serie, min(r.folio) as fmin, max(r.folio) as fmax")
                                 + kLineasConMarca + c.texto + QStringLiteral(" group by r.serie order by r.serie"),
                             QStringLiteral("select r.serie, ") + kSumas
                                 + QStringLiteral(", min(r.folio) as fmin, max(r.folio) as fmax") + kLineasConMarca
                                 + c.texto + QStringLiteral(" group by r.serie order by r.serie"),
                             c, QStringLiteral("serie"));
    default:
        throw ErrorVeltrano(QStringLiteral("No existe la opción de reporte %1").arg(entrada));
    }
}

FilasReporte FilasCorte(const BaseDatos &base, int entrada, const FiltrosCorte &filtros)
{
    // The ticket's one statement as the command reads it; an entry of none
    // refused as the command refuses it.
    if (entrada == CoTicket || entrada < CoVentas || entrada > CoResumenFolios)
        return LeerFilasDeRegistro(base, ComandoCorte(entrada, filtros));
    if (entrada >= CoResumen && entrada <= CoResumenFolios) {
        // The summaries' lines carry their parent's columns: the lines of
        // the period are summed once, not once more for the parent.
        const CapituloComando lineas = ComandoCorte(entrada, filtros).capitulos.first();
        return resumenDeLineas(
            LeerFilasPlanas(base, base.sql(lineas.formaAccess, lineas.formaSqlServer), lineas.valores),
            entrada == CoResumenFolios
                ? QStringList{QStringLiteral("serie"), QStringLiteral("fmin"), QStringLiteral("fmax")}
                : QStringList{QStringLiteral("nombre")});
    }
    // Each note carries its agent and the agent's name (one row of a unique
    // number, as the command's maximum takes it): the agents are those of
    // the notes read, in the command's order, a note without agent under
    // none.
    const CondicionVentas c = CondicionCorte(filtros, false);
    const QString sql = kNotaCorte
                        + QStringLiteral(", r.agente as agente, coalesce(a.nombre, '') as nombreagente from remisiones "
                                         "r left join agentes a on a.numero = r.agente where ")
                        + c.texto + kOrdenNotasCorte;
    return AgruparFilasReporte(LeerFilasPlanas(base, sql, c.valores), kColumnasNotaCorte, base.esServidor());
}

QString TituloCorte(int entrada, const QDate &desde, const QDate &hasta)
{
    switch (entrada) {
    case CoVentas:
        return QStringLiteral("RELACION DE REMISIONES POR AGENTES DE LA FECHA ") + dia(desde)
               + QStringLiteral(" A LA FECHA ") + dia(hasta);
    case CoDetalles:
        return QStringLiteral("RELACION DE REMISIONES DETALLADAS POR AGENTES DE LA FECHA ") + dia(desde)
               + QStringLiteral(" A LA FECHA ") + dia(hasta);
    case CoTicket:
        return QStringLiteral("CORTE DEL ") + dia(desde) + QStringLiteral(" AL ") + dia(hasta);
    default:
        return QStringLiteral("RESUMEN DEL ") + dia(desde) + QStringLiteral(" AL ") + dia(hasta);
    }
}

QString LayoutCorte(int entrada)
{
    return QStringLiteral("PrnDocumentos0%1").arg(entrada <= CoDetalles ? 4 : entrada + 3);
}
