#include "cartera.h"

#include "common/texto/formato.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"
#include "reports/cartera/cubetas.h"
#include "reports/ventana/condicionreporte.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

struct CampoTrabajo
{
    const char *nombre;
    const char *tipo;
};

// The work tables' fields in their order. Integers default to 0, texts
// take the empty text; amounts and dates have no default, so a column a row
// does not receive stays empty (Null), shows no 0.00 and no sum counts it.
QList<CampoTrabajo> camposTrabajo(LadoCartera lado, TipoCartera tipo)
{
    QList<CampoTrabajo> r;
    if (lado == LadoCartera::Clientes) {
        r = {{"Factura", "varchar(20) default ''"},
             {"Serie", "varchar(10) default ''"},
             {"Folio", "integer default 0"},
             {"Depto", "varchar(20) default ''"},
             {"Cliente", "integer default 0"},
             {"Nombre", "varchar(150) default ''"},
             {"Credito", "double"},
             {"Agente", "integer default 0"},
             {"Plazo", "smallint default 0"},
             {"Fecha", "datetime"},
             {"Vencimiento", "datetime"}};
        if (tipo == TipoCartera::Vencimiento)
            r.append(CampoTrabajo{"DiasVencidos", "integer default 0"});
    } else {
        r = {{"Compra", "varchar(20) default ''"},
             {"Remision", "varchar(20) default ''"},
             {"Factura", "varchar(20) default ''"},
             {"Movimiento", "varchar(20) default ''"},
             {"Proveedor", "integer default 0"},
             {"Nombre", "varchar(150) default ''"},
             {"Credito", "double"},
             {"Plazo", "smallint default 0"},
             {"Fecha", "datetime"},
             {"Vencimiento", "datetime"}};
        if (tipo == TipoCartera::Proyeccion) {
            // The supplier projection keeps the movement after the dates.
            r.removeAt(3);
            r.append(CampoTrabajo{"Movimiento", "varchar(20) default ''"});
        }
    }
    for (const char *s : {"Saldo0", "Saldo1", "Saldo2", "Saldo3", "Saldo4", "Vence1"})
        r.append(CampoTrabajo{s, "double"});
    if (tipo == TipoCartera::Vencimiento)
        r.append(CampoTrabajo{"Vence2", "double"});
    return r;
}

QString claveCartera(LadoCartera lado)
{
    return lado == LadoCartera::Clientes ? QStringLiteral("Factura") : QStringLiteral("Compra");
}

QString socioCartera(LadoCartera lado)
{
    return lado == LadoCartera::Clientes ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
}

} // namespace

QString TablaCartera(TipoCartera tipo)
{
    return tipo == TipoCartera::Vencimiento ? QStringLiteral("Vencidos") : QStringLiteral("Proyeccion");
}

namespace {

// One transaction on a work database, taken back unless confirmed. Not a
// UnidadDeTrabajo: that counts as a lock held by the program, which no box
// may wait on; the work file is this run's alone, nobody waits for its lock,
// and its table is written on a thread of its own while the window thread
// goes on (and may show a box).
class TransaccionTrabajo
{
public:
    explicit TransaccionTrabajo(const BaseDatos &trabajo)
        : m_trabajo(trabajo)
    {
        m_trabajo.ejecutar(QStringLiteral("begin immediate"));
    }
    ~TransaccionTrabajo()
    {
        if (m_abierta) {
            try {
                m_trabajo.ejecutar(QStringLiteral("rollback"));
            } catch (...) {
                // A failed rollback leaves a throw-away file unfinished; the
                // failure that brought us here is the one reported.
            }
        }
    }
    TransaccionTrabajo(const TransaccionTrabajo &) = delete;
    TransaccionTrabajo &operator=(const TransaccionTrabajo &) = delete;
    void confirmar()
    {
        m_trabajo.ejecutar(QStringLiteral("commit"));
        m_abierta = false;
    }

private:
    BaseDatos m_trabajo;
    bool m_abierta = true;
};

} // namespace

void CrearTablaCartera(const BaseDatos &trabajo, LadoCartera lado, TipoCartera tipo)
{
    QStringList campos;
    for (const CampoTrabajo &c : camposTrabajo(lado, tipo))
        campos << QLatin1String(c.nombre) + QLatin1Char(' ') + QLatin1String(c.tipo);
    // The connection comes from AbrirBaseTemporal (no journal file, no wait
    // for the disk); the table of a year's documents is written in a cache
    // that holds it.
    trabajo.ejecutar(QStringLiteral("pragma cache_size = -65536"));
    TransaccionTrabajo t(trabajo);
    trabajo.ejecutar(QStringLiteral("create table ") + TablaCartera(tipo) + QStringLiteral(" (")
                     + campos.join(QStringLiteral(", ")) + QStringLiteral(")"));
    t.confirmar();
}

SentenciaCartera FuenteCartera(const BaseDatos &empresa, LadoCartera lado, TipoCartera tipo, const FiltrosCartera &f)
{
    SentenciaCartera s;
    // Whole days on both kinds: a document dated on the cut-off day at any
    // hour is before the next day.
    s.valores << f.corte.addDays(1);
    if (lado == LadoCartera::Clientes) {
        s.sql = QStringLiteral("select f.factura, f.serie, f.folio, f.depto, f.cliente, c.nombre, c.credito, "
                               "f.agente, f.plazo, f.fecha, f.saldo from facturas f inner join clientes c "
                               "on f.cliente = c.numero where f.plazo > 0 and f.status = 'POR COBRAR' "
                               "and f.fecha < ?");
        CondicionReporte c;
        c.agregarNumero(QStringLiteral("f.cliente = ?"), f.socio);
        c.agregarNumero(QStringLiteral("f.agente = ?"), f.agente);
        c.agregarTexto(QStringLiteral("f.serie = ?"), f.serie);
        c.agregarTexto(QStringLiteral("f.depto = ?"), f.depto);
        s.sql += c.texto;
        s.valores += c.valores;
        if (tipo == TipoCartera::Vencimiento) {
            if (f.status == StatusClientes::Vigentes)
                s.sql += QStringLiteral(" and (c.juridico is null or c.juridico <> 'S')");
            else if (f.status == StatusClientes::Suspendidos)
                s.sql += QStringLiteral(" and c.juridico = 'S'");
        }
    } else {
        const bool contraRecibo = tipo == TipoCartera::Proyeccion && f.porContraRecibo;
        s.sql = QStringLiteral("select f.compra, f.remision, f.factura, f.movimiento, f.proveedor, c.nombre, "
                               "c.credito, f.plazo, f.fecha, f.saldo");
        s.sql += contraRecibo ? QStringLiteral(", d.fechaapagar") : QString();
        s.sql += QStringLiteral(" from compras f inner join proveedores c on f.proveedor = c.numero");
        // A counter-receipt line names the purchase while the counter-receipt
        // stands; one cancelled no longer does.
        s.sql += contraRecibo ? QStringLiteral(" inner join [contrarecibos detalles] d on d.compra = f.compra")
                              : QString();
        s.sql += QStringLiteral(" where f.plazo > 0 and f.status = 'POR PAGAR' and f.fecha < ?");
        if (f.socio > 0) {
            s.sql += QStringLiteral(" and f.proveedor = ?");
            s.valores << f.socio;
        }
    }
    s.sql = empresa.traducir(s.sql);
    return s;
}

namespace {

// What SQLite makes of a value written into a work column, by the column's
// declared type, and how the database layer gives it back: whole numbers as
// 64-bit integers, amounts as doubles, texts as texts, dates as local dates
// and times; empty stays empty.
enum class ClaseTrabajo { Entero, Real, Texto, Fecha };

ClaseTrabajo claseDe(const CampoTrabajo &c)
{
    const QLatin1String t(c.tipo);
    if (t.startsWith(QLatin1String("integer")) || t.startsWith(QLatin1String("smallint")))
        return ClaseTrabajo::Entero;
    if (t.startsWith(QLatin1String("double")))
        return ClaseTrabajo::Real;
    if (t.startsWith(QLatin1String("datetime")))
        return ClaseTrabajo::Fecha;
    return ClaseTrabajo::Texto;
}

QVariant comoSeLee(ClaseTrabajo clase, const QVariant &v)
{
    if (v.isNull())
        return QVariant();
    switch (clase) {
    case ClaseTrabajo::Entero: {
        if (v.typeId() == QMetaType::LongLong)
            return v;
        // A whole amount is kept as an integer; one with a fraction stays real.
        const double d = v.toDouble();
        return v.typeId() == QMetaType::Double && d != std::floor(d) ? QVariant(d) : QVariant(v.toLongLong());
    }
    case ClaseTrabajo::Real:
        return v.typeId() == QMetaType::Double ? v : QVariant(v.toDouble());
    case ClaseTrabajo::Texto:
        return v.typeId() == QMetaType::QString ? v : QVariant(v.toString());
    case ClaseTrabajo::Fecha:
        return v;
    }
    return v;
}

// A stored date and time read raw, without making a local date and time of
// it for the text it is written back as: its text "yyyy-mm-dd hh:mm:ss" (a
// fraction of a second after it left out), or the value's own when it comes
// otherwise.
struct Momento
{
    QDate dia;
    QTime hora;
    bool valido() const { return dia.isValid(); }
};

Momento momentoLeido(const Consulta &c, int columna)
{
    const QVariant v = c.valorCrudo(columna);
    if (v.isNull())
        return {};
    Momento m;
    if (v.typeId() == QMetaType::QString && FechaHoraDeTexto(v.toString(), m.dia, m.hora))
        return m;
    const QDateTime f = c.valor(columna).toDateTime();
    if (!f.isValid())
        return {};
    return {f.date(), QTime(f.time().hour(), f.time().minute(), f.time().second())};
}

// "yyyy-MM-dd hh:mm:ss", as the database layer writes a date and time.
QString textoMomento(const Momento &m)
{
    QString t(19, Qt::Uninitialized);
    QChar *p = t.data();
    const auto poner = [&p](int valor, int cifras) {
        for (int i = cifras - 1; i >= 0; --i) {
            p[i] = QChar(u'0' + valor % 10);
            valor /= 10;
        }
        p += cifras;
    };
    const auto separar = [&p](char16_t c) { *p++ = QChar(c); };
    poner(m.dia.year(), 4);
    separar(u'-');
    poner(m.dia.month(), 2);
    separar(u'-');
    poner(m.dia.day(), 2);
    separar(u' ');
    poner(m.hora.hour(), 2);
    separar(u':');
    poner(m.hora.minute(), 2);
    separar(u':');
    poner(m.hora.second(), 2);
    return t;
}

// The work rows go in inserts of many rows, each statement compiled once.
// A moment to the second, as TrabajoCartera keeps it.
qint64 enSegundos(const Momento &m)
{
    return m.valido() ? m.dia.toJulianDay() * 86400 + m.hora.msecsSinceStartOfDay() / 1000
                      : TrabajoCartera::kSinMomento;
}

constexpr int kFilasPorSentencia = 50;

class EscrituraTrabajo
{
public:
    // The rows come as the work table gives them back; its two dates, from
    // column `fecha` on, are written as the texts handed with each row.
    EscrituraTrabajo(const BaseDatos &trabajo, const QString &tabla, const QStringList &columnas, int fecha)
        : m_trabajo(trabajo)
        , m_inicio(QStringLiteral("insert into ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", "))
                   + QStringLiteral(") values "))
        , m_marcas(QLatin1Char('(') + QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1Char(','))
                   + QLatin1Char(')'))
        , m_fecha(fecha)
    {
        m_pendientes.reserve(kFilasPorSentencia);
    }

    void agregar(const QVariantList &fila, const QVariant &fecha, const QVariant &vence)
    {
        m_pendientes.push_back({fila, fecha, vence});
        if (int(m_pendientes.size()) == kFilasPorSentencia) {
            if (!m_llena)
                m_llena = std::make_unique<Consulta>(m_trabajo, sentencia(kFilasPorSentencia),
                                                     Preparacion::PorConexion);
            correr(*m_llena);
        }
    }

    void terminar()
    {
        if (m_pendientes.empty())
            return;
        Consulta resto(m_trabajo, sentencia(int(m_pendientes.size())), Preparacion::PorConexion);
        correr(resto);
    }

private:
    struct Pendiente
    {
        QVariantList fila;
        QVariant fecha, vence;
    };

    QString sentencia(int filas) const { return m_inicio + QStringList(filas, m_marcas).join(QLatin1Char(',')); }

    void correr(Consulta &q)
    {
        for (const Pendiente &p : m_pendientes) {
            for (int i = 0; i < p.fila.size(); ++i)
                q << (i == m_fecha ? p.fecha : i == m_fecha + 1 ? p.vence : p.fila.at(i));
        }
        q.ejecutar();
        m_pendientes.clear();
    }

    BaseDatos m_trabajo;
    QString m_inicio, m_marcas;
    int m_fecha;
    std::vector<Pendiente> m_pendientes;
    std::unique_ptr<Consulta> m_llena;
};

} // namespace

TrabajoCartera LeerCartera(const BaseDatos &empresa, LadoCartera lado, TipoCartera tipo, const FiltrosCartera &f)
{
    const QList<CampoTrabajo> campos = camposTrabajo(lado, tipo);
    TrabajoCartera t;
    QList<ClaseTrabajo> clases;
    for (const CampoTrabajo &c : campos) {
        t.columnas << QLatin1String(c.nombre);
        clases << claseDe(c);
    }
    const int n = int(t.columnas.size());
    const bool clientes = lado == LadoCartera::Clientes;
    const bool vencimiento = tipo == TipoCartera::Vencimiento;
    const bool contraRecibo = !clientes && !vencimiento && f.porContraRecibo;

    const SentenciaCartera fuente = FuenteCartera(empresa, lado, tipo, f);
    Consulta lectura(empresa, fuente.sql, Lectura::Perezosa);
    lectura.enlazar(fuente.valores).ejecutar();

    // The source's columns in the order of the work row's first ones, up to
    // the date.
    QList<int> primeras;
    if (clientes)
        primeras = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    else if (vencimiento)
        primeras = {0, 1, 2, 3, 4, 5, 6, 7};
    else
        primeras = {0, 1, 2, 4, 5, 6, 7};
    const int columnaFecha = clientes ? 9 : 8;
    const int columnaSaldo = clientes ? 10 : 9;
    const int columnaFechaEscrita = int(primeras.size());
    // Where the partner, its name and credit and the term sit in the row:
    // both sources give the partner's number, name and credit as columns 4
    // to 6, and the term last before the date.
    const int enFilaSocio = int(primeras.indexOf(4));
    const int enFilaNombre = int(primeras.indexOf(5));
    const int enFilaCredito = int(primeras.indexOf(6));
    const int enFilaPlazo = columnaFechaEscrita - 1;
    // The texts many documents share (the series, the department, the
    // movement) are kept once: tens of thousands of rows held for the grid
    // and the print cost their memory too. A document's text is most often
    // the one before it in its column, so that one is tried first.
    const QStringList compartidas{QStringLiteral("Serie"), QStringLiteral("Depto"), QStringLiteral("Movimiento")};
    QList<bool> compartida;
    for (int k = 0; k < n; ++k)
        compartida << compartidas.contains(t.columnas.at(k));
    QHash<QString, QVariant> textos;
    std::vector<QVariant> ultimos(static_cast<std::size_t>(n));
    const auto compartir = [&textos, &ultimos](int k, QVariant v) {
        if (v.typeId() != QMetaType::QString)
            return v;
        QVariant &ultimo = ultimos[std::size_t(k)];
        const QString s = v.toString();
        if (ultimo.typeId() == QMetaType::QString && *static_cast<const QString *>(ultimo.constData()) == s)
            return ultimo;
        auto it = textos.constFind(s);
        if (it == textos.constEnd())
            it = textos.insert(s, v);
        ultimo = *it;
        return *it;
    };
    // A partner's name and credit come with each of its documents from the
    // join: read once per partner, and its documents share them.
    struct DatosSocio
    {
        QVariant nombre, credito;
    };
    QHash<qint64, DatosSocio> socios;
    const QVariant nulo;
    // A local date and time asks the system for the time zone's rules each
    // time it is made: one per moment, however many documents share it.
    QHash<qint64, QVariant> momentos;
    const auto local = [&momentos](const Momento &m, qint64 clave) {
        if (!m.valido())
            return QVariant();
        auto it = momentos.constFind(clave);
        if (it == momentos.constEnd())
            it = momentos.insert(clave, QVariant(QDateTime(m.dia, m.hora)));
        return *it;
    };
    while (lectura.siguiente()) {
        const QVariant leido = lectura.valor(columnaSaldo);
        if (leido.isNull() || !(Round(leido.toDouble(), 2) > 0))
            continue;
        const QVariant saldo(leido.toDouble());
        // The row as the work table gives it back, its places filled in
        // order.
        QVariantList fila(n);
        QVariant *celda = fila.data();
        for (int k = 0; k < columnaFechaEscrita; ++k) {
            if (k == enFilaNombre || k == enFilaCredito)
                continue;
            QVariant v = comoSeLee(clases.at(k), lectura.valor(primeras.at(k)));
            celda[k] = compartida.at(k) ? compartir(k, std::move(v)) : std::move(v);
        }
        // The inner join gives every document a partner's number.
        const qint64 numeroSocio = celda[enFilaSocio].toLongLong();
        auto socio = socios.constFind(numeroSocio);
        if (socio == socios.constEnd())
            socio = socios.insert(numeroSocio, {comoSeLee(clases.at(enFilaNombre), lectura.valor(5)),
                                                comoSeLee(clases.at(enFilaCredito), lectura.valor(6))});
        celda[enFilaNombre] = socio->nombre;
        celda[enFilaCredito] = socio->credito;
        const Momento fecha = momentoLeido(lectura, columnaFecha);
        const int plazo = celda[enFilaPlazo].toInt();
        Momento vence;
        if (contraRecibo) {
            vence = momentoLeido(lectura, 10);
            vence.hora = QTime(0, 0);
        } else if (fecha.valido()) {
            vence = {fecha.dia.addDays(plazo), QTime(0, 0)};
        }
        const std::array<qint64, 2> segundos{enSegundos(fecha), enSegundos(vence)};
        int k = columnaFechaEscrita;
        celda[k++] = local(fecha, segundos[0]);
        celda[k++] = local(vence, segundos[1]);
        if (clientes && vencimiento)
            celda[k++] = QVariant(qlonglong(DiasVencidos(vence.dia, f.corte)));
        if (!clientes && !vencimiento) {
            celda[k] = compartir(k, comoSeLee(ClaseTrabajo::Texto, lectura.valor(3)));
            ++k;
        }
        const CubetasSaldo c = vencimiento ? CubetasVencido(vence.dia, f.corte, f.dias1, f.dias2, f.dias3)
                                           : CubetasProyeccion(vence.dia, f.corte, f.dias1, f.dias2, f.dias3);
        quint32 conSaldo = 0;
        const auto poner = [&](bool lleva) {
            if (lleva) {
                celda[k] = saldo;
                conSaldo |= 1u << k;
            }
            ++k;
        };
        for (int i = 0; i < 5; ++i)
            poner(c.Saldo[i]);
        poner(c.Vence1);
        if (vencimiento)
            poner(c.Vence2);
        Q_ASSERT(k == n && n <= 32);
        t.socios.push_back(numeroSocio);
        t.saldos.push_back(*static_cast<const double *>(saldo.constData()));
        t.conSaldo.push_back(conSaldo);
        t.momentos.push_back(segundos);
        t.claves.push_back(celda[0].toString());
        t.filas.push_back(std::move(fila));
    }
    return t;
}

void EscribirCartera(const BaseDatos &trabajo, LadoCartera lado, TipoCartera tipo, const TrabajoCartera &t)
{
    const QString tabla = TablaCartera(tipo);
    const int columnaFecha = int(t.columnas.indexOf(QStringLiteral("Fecha")));
    TransaccionTrabajo unidad(trabajo);
    EscrituraTrabajo escritura(trabajo, tabla, t.columnas, columnaFecha);
    // The dates go in as their stored text.
    const QVariant sinFecha(QMetaType(QMetaType::QString));
    const auto texto = [&sinFecha](qint64 segundos) {
        if (segundos == TrabajoCartera::kSinMomento)
            return sinFecha;
        const qint64 dia = segundos / 86400;
        return QVariant(textoMomento({QDate::fromJulianDay(dia), QTime(0, 0).addSecs(int(segundos - dia * 86400))}));
    };
    for (std::size_t i = 0; i < t.filas.size(); ++i)
        escritura.agregar(t.filas[i], texto(t.momentos[i][0]), texto(t.momentos[i][1]));
    escritura.terminar();
    // The index made over the rows written, at once.
    trabajo.ejecutar(QStringLiteral("create index ") + claveCartera(lado) + QStringLiteral(" on ") + tabla
                     + QStringLiteral(" (") + claveCartera(lado) + QStringLiteral(")"));
    unidad.confirmar();
}

qint64 LlenarCartera(const BaseDatos &empresa, const BaseDatos &trabajo, LadoCartera lado, TipoCartera tipo,
                     const FiltrosCartera &f, TrabajoCartera *guardadas)
{
    TrabajoCartera t = LeerCartera(empresa, lado, tipo, f);
    EscribirCartera(trabajo, lado, tipo, t);
    const auto escritas = qint64(t.filas.size());
    if (guardadas)
        *guardadas = std::move(t);
    return escritas;
}

namespace {

// The summary's sums: overdue, the ranges before the whole overdue balance;
// projection, the balance already due first.
QStringList sumasResumen(TipoCartera tipo)
{
    return tipo == TipoCartera::Vencimiento
               ? QStringList{"Saldo1", "Saldo2", "Saldo3", "Saldo4", "Saldo0", "Vence1", "Vence2"}
               : QStringList{"Saldo0", "Saldo1", "Saldo2", "Saldo3", "Saldo4", "Vence1"};
}

} // namespace

QStringList ColumnasRejillaCartera(LadoCartera lado, TipoCartera tipo, bool detalles)
{
    const bool vencimiento = tipo == TipoCartera::Vencimiento;
    if (!detalles) {
        QStringList r{socioCartera(lado), QStringLiteral("Nombre"), QStringLiteral("Credito")};
        for (const QString &c : sumasResumen(tipo))
            r << c + QLatin1Char('_');
        return r;
    }
    QStringList r;
    if (lado == LadoCartera::Clientes) {
        r = QStringList{"Factura", "Serie",  "Folio", "Depto", "Cliente",    "Nombre",
                        "Credito", "Agente", "Plazo", "Fecha", "Vencimiento"};
        if (vencimiento)
            r << QStringLiteral("DiasVencidos");
    } else {
        r = QStringList{"Compra", "Remision", "Factura", "Movimiento", "Proveedor",
                        "Nombre", "Credito",  "Plazo",   "Fecha",      "Vencimiento"};
    }
    return r
           + (vencimiento ? QStringList{"Saldo1", "Saldo2", "Saldo3", "Saldo4", "Saldo0", "Vence1", "Vence2"}
                          : QStringList{"Saldo0", "Saldo1", "Saldo2", "Saldo3", "Saldo4", "Vence1"});
}

QString RejillaCartera(LadoCartera lado, TipoCartera tipo, bool detalles)
{
    const QString tabla = TablaCartera(tipo);
    const QString s = socioCartera(lado);
    if (!detalles) {
        QStringList partes{s, QStringLiteral("Nombre"), QStringLiteral("Credito")};
        for (const QString &c : sumasResumen(tipo))
            partes << QStringLiteral("sum(%1) as %1_").arg(c);
        return QStringLiteral("select ") + partes.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabla
               + QStringLiteral(" group by ") + s + QStringLiteral(", Nombre, Credito order by ") + s;
    }
    return QStringLiteral("select ") + ColumnasRejillaCartera(lado, tipo, true).join(QStringLiteral(", "))
           + QStringLiteral(" from ") + tabla + QStringLiteral(" order by Fecha, ") + claveCartera(lado);
}

ComandoJerarquico ComandoCartera(LadoCartera lado, TipoCartera tipo, bool detalles)
{
    if (!detalles)
        return ComandoJerarquico(RejillaCartera(lado, tipo, false));
    const QString tabla = TablaCartera(tipo);
    const QString s = socioCartera(lado);
    // The overdue names the partner with one blank before the parenthesis,
    // the projection with two.
    const QString blancos = tipo == TipoCartera::Vencimiento ? QStringLiteral(" (") : QStringLiteral("  (");
    ComandoJerarquico c(QStringLiteral("select distinct %1, Nombre || '%2' || %1 || ')' as Nombre%1 from %3 "
                                       "order by %1")
                            .arg(s, blancos, tabla));
    CapituloComando registro;
    registro.nombre = QStringLiteral("registro");
    registro.formaAccess = registro.formaSqlServer = QStringLiteral("select * from ") + tabla
                                                     + QStringLiteral(" order by Fecha, ") + claveCartera(lado);
    registro.columnasPadre = {s};
    registro.columnasHijo = {s};
    c.capitulos = {registro};
    return c;
}

namespace {

// The rows' indexes in the detail's order: by stored date, then key.
const std::vector<int> &porFecha(const TrabajoCartera &t)
{
    std::vector<int> &r = t.porFecha;
    if (r.size() == t.filas.size())
        return r;
    r.resize(t.filas.size());
    for (int i = 0; i < int(r.size()); ++i)
        r[std::size_t(i)] = i;
    // A moment to the second sorts as its stored text; no date, stored empty,
    // first.
    std::stable_sort(r.begin(), r.end(), [&t](int a, int b) {
        const qint64 x = t.momentos[std::size_t(a)][0], y = t.momentos[std::size_t(b)][0];
        return x != y ? x < y : t.claves[std::size_t(a)] < t.claves[std::size_t(b)];
    });
    return r;
}

} // namespace

FilasReporte FilasRejillaCartera(LadoCartera lado, TipoCartera tipo, bool detalles, const TrabajoCartera &t)
{
    if (!detalles)
        return FilasCartera(lado, tipo, false, t);
    FilasReporte r(t.columnas);
    for (int i : porFecha(t))
        r.agregar(t.filas[std::size_t(i)]);
    return r;
}

namespace {

// The rows' indexes by partner in number order, each partner's in the order
// given (the written order when none is): (partner, index) pairs.
std::vector<std::pair<qlonglong, int>> porSocio(const TrabajoCartera &t, const std::vector<int> *orden)
{
    std::vector<std::pair<qlonglong, int>> r;
    r.reserve(t.filas.size());
    // Sorted on (partner, place in the order given): the order kept within
    // each partner.
    std::vector<std::pair<qlonglong, int>> lugares;
    lugares.reserve(t.filas.size());
    const int filas = int(t.filas.size());
    for (int i = 0; i < filas; ++i)
        lugares.emplace_back(t.socios[std::size_t(orden ? (*orden)[std::size_t(i)] : i)], i);
    std::sort(lugares.begin(), lugares.end());
    for (const auto &[socio, lugar] : lugares)
        r.emplace_back(socio, orden ? (*orden)[std::size_t(lugar)] : lugar);
    return r;
}

// Calls `cada` with each partner's run of pairs [desde, hasta).
template<typename F>
void porGrupo(const std::vector<std::pair<qlonglong, int>> &pares, F cada)
{
    for (std::size_t desde = 0; desde < pares.size();) {
        std::size_t hasta = desde + 1;
        while (hasta < pares.size() && pares[hasta].first == pares[desde].first)
            ++hasta;
        cada(desde, hasta);
        desde = hasta;
    }
}

} // namespace

FilasReporte FilasCartera(LadoCartera lado, TipoCartera tipo, bool detalles, const TrabajoCartera &t)
{
    const QString s = socioCartera(lado);
    const int socio = int(t.columnas.indexOf(s));
    const int nombre = int(t.columnas.indexOf(QStringLiteral("Nombre")));
    const int credito = int(t.columnas.indexOf(QStringLiteral("Credito")));
    if (!detalles) {
        // The partners in number order, their amounts summed in written order.
        const std::vector<std::pair<qlonglong, int>> pares = porSocio(t, nullptr);
        QList<int> deSumas;
        for (const QString &c : sumasResumen(tipo))
            deSumas << int(t.columnas.indexOf(c));
        FilasReporte r(ColumnasRejillaCartera(lado, tipo, false));
        porGrupo(pares, [&](std::size_t desde, std::size_t hasta) {
            const QVariantList &primera = t.filas[std::size_t(pares[desde].second)];
            QVariantList fila(3 + deSumas.size());
            QVariant *celda = fila.data();
            celda[0] = primera.at(socio);
            celda[1] = primera.at(nombre);
            celda[2] = primera.at(credito);
            // A sum of no amounts is empty, as the statement's.
            for (int j = 0; j < deSumas.size(); ++j) {
                const quint32 bit = 1u << deSumas.at(j);
                double suma = 0;
                bool alguna = false;
                for (std::size_t k = desde; k < hasta; ++k) {
                    const auto i = std::size_t(pares[k].second);
                    if (t.conSaldo[i] & bit) {
                        suma += t.saldos[i];
                        alguna = true;
                    }
                }
                if (alguna)
                    celda[3 + j] = suma;
            }
            r.agregar(std::move(fila));
        });
        return r;
    }
    // The partners in number order, each with its documents by their stored
    // date, then their key.
    const std::vector<std::pair<qlonglong, int>> pares = porSocio(t, &porFecha(t));
    const QString blancos = tipo == TipoCartera::Vencimiento ? QStringLiteral(" (") : QStringLiteral("  (");
    FilasReporte r({s, QStringLiteral("Nombre") + s});
    std::vector<FilasReporte> registros;
    porGrupo(pares, [&](std::size_t desde, std::size_t hasta) {
        const QVariantList &primera = t.filas[std::size_t(pares[desde].second)];
        const QVariant &n = primera.at(nombre);
        r.agregar({primera.at(socio), n.isNull() ? QVariant()
                                                 : QVariant(n.toString() + blancos + QString::number(pares[desde].first)
                                                            + QLatin1Char(')'))});
        FilasReporte documentos(t.columnas);
        for (std::size_t k = desde; k < hasta; ++k)
            documentos.agregar(t.filas[std::size_t(pares[k].second)]);
        registros.push_back(std::move(documentos));
    });
    r.fijarHijos(std::move(registros));
    return r;
}

QString TituloCartera(LadoCartera lado, TipoCartera tipo, const FiltrosCartera &f)
{
    QString t;
    if (lado == LadoCartera::Clientes) {
        t = tipo == TipoCartera::Vencimiento ? QStringLiteral("VENCIMIENTOS DE CARTERA DE CLIENTES A LA FECHA DEL ")
                                             : QStringLiteral("PROYECCION DE COBRANZA DE CLIENTES A LA FECHA DEL ");
    } else if (tipo == TipoCartera::Vencimiento) {
        t = QStringLiteral("VENCIMIENTOS DE CARTERA DE PROVEEDORES A LA FECHA DEL ");
    } else {
        t = f.porContraRecibo ? QStringLiteral("PROYECCION DE PAGOS Y SALDOS VENCIDOS A PROVEEDORES (POR FECHA DE "
                                               "CONTRARECIBO) A LA FECHA DEL ")
                              : QStringLiteral("PROYECCION DE PAGOS Y SALDOS VENCIDOS A PROVEEDORES (POR FECHA DE "
                                               "COMPRA) A LA FECHA DEL ");
    }
    return t + FormatoFecha(f.corte.startOfDay(), QStringLiteral("dddd, d mmmm yyyy")).toUpper();
}

QList<ColumnaCartera> ColumnasCartera(LadoCartera lado, TipoCartera tipo, bool detalles, const QString &d1,
                                      const QString &d2, const QString &d3)
{
    namespace A = AlineacionRejilla;
    const QString importe = QStringLiteral("#,##0.00");
    const QString fecha = QStringLiteral("dd mmm yyyy");
    const bool clientes = lado == LadoCartera::Clientes;
    const bool vencimiento = tipo == TipoCartera::Vencimiento;
    // The ranges: "Vencido" overdue, "Cobranza" or "Pagar" ahead.
    const QString palabra = vencimiento ? QStringLiteral("Vencido")
                            : clientes  ? QStringLiteral("Cobranza")
                                        : QStringLiteral("Pagar");
    const QString cr(QChar(13));
    const QList<ColumnaCartera> rangos = {
        {palabra + cr + QStringLiteral("a ") + d1 + QStringLiteral(" Días"), -1, 1500, importe},
        {palabra + cr + QStringLiteral("a ") + d2 + QStringLiteral(" Días"), -1, 1500, importe},
        {palabra + cr + QStringLiteral("a ") + d3 + QStringLiteral(" Días"), -1, 1500, importe},
        {palabra + cr + QStringLiteral("+ ") + d3 + QStringLiteral(" Días"), -1, 1500, importe}};
    const ColumnaCartera vencida{QStringLiteral("Cartera Vencida"), -1, 1500, importe};
    const ColumnaCartera porVencer{QStringLiteral("Por Vencer"), -1, 1500, importe};
    const ColumnaCartera total{QStringLiteral("Saldo Total $"), -1, 1500, importe};
    const ColumnaCartera credito{QStringLiteral("Crédito Máximo"), -1, 1500, importe};
    const ColumnaCartera nombre{QStringLiteral("Nombre"), -1, 5600, {}};

    QList<ColumnaCartera> r;
    if (!detalles) {
        r << ColumnaCartera{socioCartera(lado), A::Centro, 1200, {}} << nombre << credito;
        if (vencimiento) {
            r << rangos << vencida << porVencer << total;
        } else {
            const ColumnaCartera vencidos = clientes
                                                ? vencida
                                                : ColumnaCartera{QStringLiteral("Pagos Vencidos"), -1, 1500, importe};
            r << vencidos << rangos << total;
        }
        return r;
    }
    if (clientes) {
        r << ColumnaCartera{QStringLiteral("Factura"), A::Centro, 1200, {}}
          << ColumnaCartera{QStringLiteral("Serie"), A::Centro, 900, {}}
          << ColumnaCartera{QStringLiteral("Folio"), A::Centro, 900, {}}
          << ColumnaCartera{QStringLiteral("Depto"), A::Centro, vencimiento ? 2000 : 1500, {}}
          << ColumnaCartera{QStringLiteral("Cliente"), A::Centro, 900, {}} << nombre << credito
          << ColumnaCartera{QStringLiteral("Agente"), A::Centro, 900, {}}
          << ColumnaCartera{QStringLiteral("Plazo"), A::Centro, 900, {}}
          << ColumnaCartera{QStringLiteral("Fecha"), A::Centro, 1500, fecha}
          << ColumnaCartera{QStringLiteral("Vencimiento"), A::Centro, 1500, fecha};
        if (vencimiento)
            r << ColumnaCartera{QStringLiteral("Dias Vencidos"), A::Centro, 1500, {}} << rangos << vencida << porVencer
              << total;
        else
            r << vencida << rangos << total;
        return r;
    }
    r << ColumnaCartera{QStringLiteral("Compra"), A::Centro, 1200, {}}
      << ColumnaCartera{QStringLiteral("Remisión"), A::Centro, 1500, {}}
      << ColumnaCartera{QStringLiteral("Factura"), A::Centro, 1500, {}}
      << ColumnaCartera{QStringLiteral("Movimiento"), A::Centro, vencimiento ? 1500 : 2000, {}}
      << ColumnaCartera{QStringLiteral("Proveedor"), A::Centro, 1200, {}} << nombre << credito
      << ColumnaCartera{QStringLiteral("Plazo"), A::Centro, 900, {}}
      << ColumnaCartera{QStringLiteral("Fecha"), A::Centro, 1500, fecha}
      << ColumnaCartera{QStringLiteral("Vencimiento"), A::Centro, 1500, fecha};
    if (vencimiento)
        r << rangos << vencida << porVencer << total;
    else
        r << vencida << rangos << total;
    return r;
}

QString NombreLayoutCartera(LadoCartera lado, TipoCartera tipo, bool detalles)
{
    const int n = (lado == LadoCartera::Clientes ? 1 : 3) + (detalles ? 1 : 0);
    return (tipo == TipoCartera::Vencimiento ? QStringLiteral("PrnVencimiento") : QStringLiteral("PrnProyeccion"))
           + QString::number(n);
}
