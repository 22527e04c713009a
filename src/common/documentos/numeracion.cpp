#include "numeracion.h"

#include "platform/db/sentenciasql.h"
#include "platform/error.h"

#include <limits>

qint32 SiguienteNumero(const BaseDatos &bd, const QString &columna, const QString &tabla, const QString &columnaFiltro,
                       const QVariant &valorFiltro)
{
    QString sql = QStringLiteral("select max(%1) as ultimo from %2").arg(NombreSql(columna), NombreSql(tabla));
    QVariantList valores;
    if (!columnaFiltro.isEmpty()) {
        sql += QStringLiteral(" where %1 = ?").arg(NombreSql(columnaFiltro));
        valores << valorFiltro;
    }
    if (bd.esServidor() && bd.enTransaccion()) {
        // Saves on several workstations at once: the first to ask holds its table,
        // column and filter until its save ends, so the next one reads the number
        // it saved. The file kind's unit of work holds the whole file already.
        const QString clave = QStringList{tabla, columna, columnaFiltro, valorFiltro.toString()}.join(QChar(0x1f));
        Consulta candado(bd, QStringLiteral("select pg_advisory_xact_lock(hashtextextended(?, 0))"),
                         Preparacion::PorConexion);
        candado << clave.toLower();
        candado.ejecutar();
    }
    // Every save asks it: compiled once per connection, as ExisteFolio.
    Consulta c(bd, sql, Preparacion::PorConexion);
    c.enlazar(valores);
    c.ejecutar();
    const QVariant ultimo = c.siguiente() ? c.valor(0) : QVariant();
    if (ultimo.isNull())
        return 1;
    bool ok = false;
    const double siguiente = ultimo.toDouble(&ok) + 1;
    if (!ok)
        throw ErrorVeltrano(QStringLiteral("No se pudo leer el último número de %1 en %2").arg(columna, tabla));
    if (siguiente > std::numeric_limits<qint32>::max() || siguiente < std::numeric_limits<qint32>::min())
        throw ErrorVeltrano(QStringLiteral("Desbordamiento"), 6);
    return qint32(siguiente);
}

bool ExisteFolio(const BaseDatos &bd, const QString &tabla, const QString &serie, qint32 folio)
{
    // Every save asks it: compiled once per connection (one round trip on the
    // server kind instead of prepare, run and release).
    Consulta c(bd, QStringLiteral("select folio from %1 where serie = ? and folio = ?").arg(NombreSql(tabla)),
               Preparacion::PorConexion);
    return c.primeraFila({serie, folio});
}

QDateTime FechaServidor(const BaseDatos &bd, bool conHora)
{
    if (!bd.esServidor()) {
        const QDateTime ahora = QDateTime::currentDateTime();
        return conHora ? ahora : QDateTime(ahora.date(), QTime(0, 0));
    }
    // The server's own clock in its local time, as "getdate()" gives it.
    const QVariant leida = bd.escalar(QStringLiteral("select localtimestamp as fecha"));
    const QDateTime fecha = leida.isNull() ? QDateTime::currentDateTime() : leida.toDateTime();
    if (!fecha.isValid())
        throw ErrorVeltrano(QStringLiteral("La fecha del servidor no es válida: ") + leida.toString());
    return conHora ? fecha : QDateTime(fecha.date(), QTime(0, 0));
}

SentenciaSql SentenciaProducto(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return {QStringLiteral("select * from productos where codigo = ?"), {QString(QLatin1String(""))}};
    return {QStringLiteral("select * from productos where codigo = ? or codigo1 = ? or codigo2 = ? or codigo3 = ?"),
            {codigo, codigo, codigo, codigo}};
}

bool ClienteEnJuridico(const BaseDatos &bd, qint32 numero)
{
    Consulta c(bd, QStringLiteral("select numero from clientes where numero = ? and juridico = 'S'"));
    return c.primeraFila({numero});
}

SentenciaSql FiltroSeriesUsuario(const PermisosUsuario &p)
{
    if (p.AplicarSeriesEnFacturas != QLatin1String("S"))
        return {};
    SentenciaSql s;
    s.texto = QStringLiteral(" and serie in (?,?,?,?,?)");
    for (const QString *serie :
         {&p.SerieFacturacion1, &p.SerieFacturacion2, &p.SerieFacturacion3, &p.SerieFacturacion4, &p.SerieFacturacion5})
        s.valores << (serie->isNull() ? QString(QLatin1String("")) : *serie);
    return s;
}

BaseDatos AbrirBaseAccess(const Conexion &c)
{
    if (!c.Access)
        throw ErrorVeltrano(QStringLiteral("La base de datos de la sesión no es un archivo de Access"));
    return BaseDatos::abrir(c.CadenaConexion);
}
