#include "lecturarejilla.h"

#include "platform/error.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QTimeZone>

#include <cmath>
#include <cstring>
#include <libpq-fe.h>
#include <limits>

// A date and time as the server sends it, kept in its parts: making a local
// QDateTime asks the system for the time zone, which costs more than reading
// the row; it is made only when a cell shows it.
struct MomentoCrudo
{
    qint64 dia = 0; // Julian day
    int ms = 0;     // milliseconds of the day
};
Q_DECLARE_METATYPE(MomentoCrudo)

namespace {

// Tags of a packed value.
enum Etiqueta : unsigned char {
    Nulo,
    Falso,
    Verdadero,
    Entero,   // zigzag varint
    Decimal0, // Decimal0 + k: zigzag varint of the value times 10^k, k 0 to 4
    Decimal4 = Decimal0 + 4,
    Doble,        // 8 raw bytes
    TextoUtf8,    // varint length, bytes
    Fecha,        // varint Julian day
    MomentoLocal, // varint Julian day, varint milliseconds of the day
    MomentoUtc,
    Bytes, // varint length, bytes
};

constexpr double kEscalas[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
constexpr qint64 kBloque = qint64(4) << 20;

void ponerVarint(std::string &s, quint64 v)
{
    while (v >= 0x80) {
        s.push_back(char((v & 0x7f) | 0x80));
        v >>= 7;
    }
    s.push_back(char(v));
}

quint64 leerVarint(const char *&p)
{
    quint64 v = 0;
    int desplazamiento = 0;
    for (;;) {
        const auto b = static_cast<unsigned char>(*p++);
        v |= quint64(b & 0x7f) << desplazamiento;
        if (!(b & 0x80))
            return v;
        desplazamiento += 7;
    }
}

quint64 zigzag(qint64 v)
{
    return (quint64(v) << 1) ^ quint64(v >> 63);
}
qint64 deszigzag(quint64 v)
{
    return qint64(v >> 1) ^ -qint64(v & 1);
}

void empacar(std::string &s, const QVariant &v)
{
    if (v.isNull()) {
        s.push_back(char(Nulo));
        return;
    }
    if (v.metaType() == QMetaType::fromType<MomentoCrudo>()) {
        const MomentoCrudo m = v.value<MomentoCrudo>();
        s.push_back(char(MomentoLocal));
        ponerVarint(s, zigzag(m.dia));
        ponerVarint(s, quint64(m.ms));
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        s.push_back(char(v.toBool() ? Verdadero : Falso));
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        s.push_back(char(Entero));
        ponerVarint(s, zigzag(v.toLongLong()));
        return;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        if (v.toULongLong() <= quint64(std::numeric_limits<qint64>::max())) {
            s.push_back(char(Entero));
            ponerVarint(s, zigzag(v.toLongLong()));
            return;
        }
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double x = v.toDouble();
        if (std::isfinite(x)) {
            for (int k = 0; k <= 4; ++k) {
                const double y = x * kEscalas[k];
                if (std::fabs(y) < 9.0e15 && y == std::floor(y) && double(qint64(y)) / kEscalas[k] == x) {
                    s.push_back(char(Decimal0 + k));
                    ponerVarint(s, zigzag(qint64(y)));
                    return;
                }
            }
        }
        s.push_back(char(Doble));
        s.append(reinterpret_cast<const char *>(&x), sizeof x);
        return;
    }
    case QMetaType::QDate:
        s.push_back(char(Fecha));
        ponerVarint(s, zigzag(v.toDate().toJulianDay()));
        return;
    case QMetaType::QDateTime: {
        const QDateTime m = v.toDateTime();
        if (m.timeSpec() == Qt::LocalTime || m.timeSpec() == Qt::UTC) {
            s.push_back(char(m.timeSpec() == Qt::UTC ? MomentoUtc : MomentoLocal));
            ponerVarint(s, zigzag(m.date().toJulianDay()));
            ponerVarint(s, quint64(m.time().msecsSinceStartOfDay()));
            return;
        }
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        s.push_back(char(Bytes));
        ponerVarint(s, quint64(b.size()));
        s.append(b.constData(), size_t(b.size()));
        return;
    }
    default:
        break;
    }
    const QByteArray u = v.toString().toUtf8();
    s.push_back(char(TextoUtf8));
    ponerVarint(s, quint64(u.size()));
    s.append(u.constData(), size_t(u.size()));
}

// Moves p past one packed value.
void saltar(const char *&p)
{
    const auto e = static_cast<unsigned char>(*p++);
    switch (e) {
    case Nulo:
    case Falso:
    case Verdadero:
        return;
    case Doble:
        p += sizeof(double);
        return;
    case TextoUtf8:
    case Bytes: {
        const quint64 n = leerVarint(p);
        p += n;
        return;
    }
    case MomentoLocal:
    case MomentoUtc:
        leerVarint(p);
        leerVarint(p);
        return;
    default: // Entero, Decimal0..4, Fecha
        leerVarint(p);
        return;
    }
}

QVariant desempacar(const char *p)
{
    const auto e = static_cast<unsigned char>(*p++);
    switch (e) {
    case Nulo:
        return QVariant();
    case Falso:
        return QVariant(false);
    case Verdadero:
        return QVariant(true);
    case Entero: {
        const qint64 n = deszigzag(leerVarint(p));
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return QVariant(int(n));
        return QVariant(qlonglong(n));
    }
    case Doble: {
        double x;
        std::memcpy(&x, p, sizeof x);
        return QVariant(x);
    }
    case TextoUtf8: {
        const quint64 n = leerVarint(p);
        return QVariant(QString::fromUtf8(p, qsizetype(n)));
    }
    case Bytes: {
        const quint64 n = leerVarint(p);
        return QVariant(QByteArray(p, qsizetype(n)));
    }
    case Fecha:
        return QVariant(QDate::fromJulianDay(deszigzag(leerVarint(p))));
    case MomentoLocal:
    case MomentoUtc: {
        const QDate d = QDate::fromJulianDay(deszigzag(leerVarint(p)));
        const QTime t = QTime::fromMSecsSinceStartOfDay(int(leerVarint(p)));
        return QVariant(QDateTime(d, t, e == MomentoUtc ? Qt::UTC : Qt::LocalTime));
    }
    default:
        if (e >= Decimal0 && e <= Decimal4)
            return QVariant(double(deszigzag(leerVarint(p))) / kEscalas[e - Decimal0]);
        return QVariant();
    }
}

// The statement's "?" marks as the server's numbered ones; quoted text and
// quoted names are left alone.
QString marcasNumeradas(const QString &sql)
{
    QString r;
    r.reserve(sql.size() + 8);
    int n = 0;
    QChar comilla;
    for (const QChar c : sql) {
        if (!comilla.isNull()) {
            if (c == comilla)
                comilla = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            comilla = c;
        } else if (c == QLatin1Char('?')) {
            r += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        r += c;
    }
    return r;
}

// A bound value as text, in the forms the database layer sends.
QByteArray textoParametro(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        return QByteArray::number(v.toDouble(), 'g', 17);
    default:
        return v.toString().toUtf8();
    }
}

int cifra(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : -1;
}
int cifra(QChar c)
{
    return c.unicode() < 128 ? cifra(char(c.unicode())) : -1;
}

template<typename C>
int digitos(const C *p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const int d = cifra(p[i]);
        if (d < 0)
            return -1;
        v = v * 10 + d;
    }
    return v;
}

// "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" with optional fractions of a second (a
// "T" for the blank too): the forms both kinds store dates in.
template<typename C>
bool leerMomento(const C *t, int largo, MomentoCrudo &m)
{
    if (largo != 10 && largo < 19)
        return false;
    const QDate d(digitos(t, 4), digitos(t + 5, 2), digitos(t + 8, 2));
    if (!d.isValid() || cifra(t[4]) >= 0 || cifra(t[7]) >= 0)
        return false;
    m.dia = d.toJulianDay();
    m.ms = 0;
    if (largo == 10)
        return true;
    const int h = digitos(t + 11, 2), mi = digitos(t + 14, 2), sg = digitos(t + 17, 2);
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || sg < 0 || sg > 59)
        return false;
    int ms = 0;
    if (largo > 19) {
        if (t[19] != C('.'))
            return false;
        const int n = qMin(3, largo - 20);
        ms = n > 0 ? digitos(t + 20, n) : 0;
        if (ms < 0)
            return false;
        for (int i = n; i < 3; ++i)
            ms *= 10;
    }
    m.ms = ((h * 60 + mi) * 60 + sg) * 1000 + ms;
    return true;
}

// A value in the server's text form, by its type.
QVariant valorDelServidor(const char *t, int largo, Oid tipo)
{
    switch (tipo) {
    case 16: // bool
        return QVariant(t[0] == 't');
    case 20: // int8
        return QVariant(qlonglong(QByteArray::fromRawData(t, largo).toLongLong()));
    case 21: // int2
    case 23: // int4
        return QVariant(QByteArray::fromRawData(t, largo).toInt());
    case 700:
    case 701:
    case 1700:
        return QVariant(QByteArray::fromRawData(t, largo).toDouble());
    case 1082: // date
        if (largo == 10) {
            const QDate d(digitos(t, 4), digitos(t + 5, 2), digitos(t + 8, 2));
            if (d.isValid())
                return QVariant(d);
        }
        break;
    case 1114: { // timestamp
        MomentoCrudo m;
        if (largo >= 19 && leerMomento(t, largo, m))
            return QVariant::fromValue(m);
        break;
    }
    case 1184: { // timestamptz
        const QDateTime m = QDateTime::fromString(QString::fromLatin1(t, largo), Qt::ISODate);
        if (m.isValid())
            return QVariant(m.toLocalTime());
        break;
    }
    case 17: { // bytea
        size_t n = 0;
        unsigned char *b = PQunescapeBytea(reinterpret_cast<const unsigned char *>(t), &n);
        const QByteArray r(reinterpret_cast<const char *>(b), qsizetype(n));
        PQfreemem(b);
        return QVariant(r);
    }
    default:
        break;
    }
    return QVariant(QString::fromUtf8(t, largo));
}

ErrorVeltrano errorDelServidor(const PGresult *r, PGconn *conexion)
{
    QString texto = r ? QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) : QString();
    if (texto.isEmpty())
        texto = QString::fromUtf8(PQerrorMessage(conexion)).trimmed();
    bool ok = false;
    const qint32 numero = r ? QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)).toInt(&ok) : 0;
    return ErrorVeltrano(texto, ok ? numero : -2147467259);
}

} // namespace

// ---------------------------------------------------------------- AlmacenFilas

void AlmacenFilas::agregar(const QVariantList &valores)
{
    m_borrador.clear();
    for (int i = 0; i < m_columnas; ++i)
        empacar(m_borrador, i < valores.size() ? valores.at(i) : QVariant());
    const qint64 n = qint64(m_borrador.size());
    if (m_bloques.empty() || m_usadoUltimo + n > m_tamanos.back()) {
        const qint64 tamano = qMax(kBloque, n);
        m_bloques.push_back(std::make_unique<char[]>(size_t(tamano)));
        m_tamanos.push_back(tamano);
        m_usadoUltimo = 0;
    }
    char *destino = m_bloques.back().get() + m_usadoUltimo;
    std::memcpy(destino, m_borrador.data(), size_t(n));
    m_usadoUltimo += n;
    m_inicios.push_back(destino);
}

const char *AlmacenFilas::celda(int fila, int columna) const
{
    if (fila < 0 || fila >= filas() || columna < 0 || columna >= m_columnas)
        throw ErrorVeltrano(QStringLiteral("Subíndice fuera del intervalo"), 9);
    const char *p = m_inicios[size_t(fila)];
    for (int i = 0; i < columna; ++i)
        saltar(p);
    return p;
}

QVariant AlmacenFilas::valor(int fila, int columna) const
{
    return desempacar(celda(fila, columna));
}

bool AlmacenFilas::esNumero(int fila, int columna) const
{
    const auto e = static_cast<unsigned char>(*celda(fila, columna));
    return e == Entero || e == Doble || (e >= Decimal0 && e <= Decimal4);
}

qint64 AlmacenFilas::bytes() const
{
    qint64 total = qint64(m_inicios.capacity() * sizeof(const char *));
    for (qint64 t : m_tamanos)
        total += t;
    return total;
}

// ---------------------------------------------------------------- LecturaRejilla

LecturaRejilla::LecturaRejilla(const BaseDatos &sesion, const QString &sql, const QVariantList &valores)
    : m_sesion(sesion)
    , m_sql(sql)
    , m_valores(valores)
{
    if (sesion.esServidor()) {
        abrirEnServidor();
        return;
    }
    m_lectura = sesion;
    m_consulta = std::make_unique<Consulta>(m_lectura, sql, Lectura::Perezosa);
    m_consulta->enlazar(valores).ejecutar();
    const int n = m_consulta->columnas();
    for (int i = 0; i < n; ++i)
        m_campos << m_consulta->campo(i);
    m_filas = AlmacenFilas(n);
}

void LecturaRejilla::abrirEnServidor()
{
    m_lectura = m_sesion.otraConexion();
    {
        // The columns as the database layer describes them (declared types
        // and sizes), from the statement run for no rows.
        Consulta c(m_lectura, QStringLiteral("select * from (") + m_sql + QStringLiteral(") as t where 1 = 0"));
        c.enlazar(m_valores).ejecutar();
        for (int i = 0; i < c.columnas(); ++i)
            m_campos << c.campo(i);
    }
    m_filas = AlmacenFilas(int(m_campos.size()));
    const QVariant h = m_lectura.qt().driver()->handle();
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        throw ErrorVeltrano(QStringLiteral("No hay conexión con el servidor para leer la lista: ")
                            + QString::fromLatin1(h.typeName()));
    m_servidor = *static_cast<PGconn *const *>(h.constData());
    const QByteArray texto = marcasNumeradas(m_lectura.traducir(m_sql)).toUtf8();
    std::vector<QByteArray> textos;
    std::vector<const char *> valores;
    textos.reserve(size_t(m_valores.size()));
    for (const QVariant &v : m_valores) {
        if (v.isNull()) {
            valores.push_back(nullptr);
        } else {
            textos.push_back(textoParametro(v));
            valores.push_back(textos.back().constData());
        }
    }
    if (!PQsendQueryParams(m_servidor, texto.constData(), int(valores.size()), nullptr, valores.data(), nullptr,
                           nullptr, 0))
        throw errorDelServidor(nullptr, m_servidor);
    m_servidorActiva = true;
    PQsetSingleRowMode(m_servidor);
}

LecturaRejilla::~LecturaRejilla()
{
    terminar(true);
}

void LecturaRejilla::terminar(bool cancelar)
{
    if (m_servidorActiva) {
        // Without the cancel the rest of the rows would still come, to be
        // thrown away: closing a list of a million rows would take as long
        // as reading it.
        if (cancelar) {
            if (PGcancel *c = PQgetCancel(m_servidor)) {
                char error[256];
                PQcancel(c, error, int(sizeof error));
                PQfreeCancel(c);
            }
        }
        while (PGresult *r = PQgetResult(m_servidor))
            PQclear(r);
        m_servidorActiva = false;
    }
    m_servidor = nullptr;
    m_consulta.reset();
    if (m_sesion.esServidor())
        m_lectura = BaseDatos();
}

int LecturaRejilla::leerDelServidor(int maximo)
{
    int leidas = 0;
    QVariantList fila;
    const int n = m_filas.columnas();
    while (m_servidorActiva && leidas < maximo) {
        PGresult *r = PQgetResult(m_servidor);
        const ExecStatusType estado = r ? PQresultStatus(r) : PGRES_TUPLES_OK;
        if (estado == PGRES_SINGLE_TUPLE) {
            fila.clear();
            for (int i = 0; i < n; ++i)
                fila << (PQgetisnull(r, 0, i)
                             ? QVariant()
                             : valorDelServidor(PQgetvalue(r, 0, i), PQgetlength(r, 0, i), PQftype(r, i)));
            PQclear(r);
            m_filas.agregar(fila);
            ++leidas;
        } else if (estado == PGRES_TUPLES_OK) {
            PQclear(r);
            terminar(false);
        } else {
            const ErrorVeltrano e = errorDelServidor(r, m_servidor);
            PQclear(r);
            terminar(false);
            throw e;
        }
    }
    return leidas;
}

int LecturaRejilla::leer(int maximo)
{
    if (m_servidorActiva)
        return leerDelServidor(maximo);
    int leidas = 0;
    QVariantList fila;
    const int n = m_filas.columnas();
    while (m_consulta && leidas < maximo) {
        if (!m_consulta->siguiente()) {
            const QSqlError e = m_consulta->qt().lastError();
            terminar(false);
            if (e.isValid())
                throw ErrorVeltrano(e.databaseText().isEmpty() ? e.text() : e.databaseText());
            break;
        }
        fila.clear();
        for (int i = 0; i < n; ++i) {
            // What Consulta::valor gives, without its date conversion: making
            // a local date and time for every row's date costs many times the
            // read of the row.
            QVariant v = m_consulta->qt().value(i);
            if (!v.isNull()) {
                const int tipo = m_campos.at(i).tipo;
                if (tipo == TipoAdo::Fecha && v.typeId() == QMetaType::QString) {
                    const QString texto = v.toString();
                    MomentoCrudo m;
                    v = leerMomento(texto.constData(), int(texto.size()), m) ? QVariant::fromValue(m)
                                                                             : m_consulta->valor(i);
                } else if (tipo == TipoAdo::SiNo) {
                    v = QVariant(v.toInt() != 0);
                }
            }
            fila << v;
        }
        m_filas.agregar(fila);
        ++leidas;
    }
    return leidas;
}

qint64 LecturaRejilla::contar()
{
    if (m_contadas < 0) {
        const QVariant v = m_sesion.escalar(QStringLiteral("select count(*) from (") + m_sql + QStringLiteral(") as t"),
                                            m_valores);
        m_contadas = v.isNull() ? 0 : v.toLongLong();
    }
    return m_contadas;
}
