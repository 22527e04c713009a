#include "lecturarejilla.h"

#include "platform/db/sentenciasql.h"
#include "platform/error.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <cstring>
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
// The blocks grow from a first screen's size to a few megabytes: a list that
// shows only its first rows never pays for the big ones.
constexpr qint64 kPrimerBloque = qint64(64) << 10;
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

} // namespace

// ---------------------------------------------------------------- AlmacenFilas

void AlmacenFilas::agregar(const QVariantList &valores)
{
    m_borrador.clear();
    for (int i = 0; i < m_columnas; ++i)
        empacar(m_borrador, i < valores.size() ? valores.at(i) : QVariant());
    const qint64 n = qint64(m_borrador.size());
    if (m_bloques.empty() || m_usadoUltimo + n > m_tamanos.back()) {
        const qint64 siguiente = m_tamanos.empty() ? kPrimerBloque : qMin(m_tamanos.back() * 2, kBloque);
        const qint64 tamano = qMax(siguiente, n);
        // Never read before it is written: no need to clear it.
        m_bloques.push_back(std::make_unique_for_overwrite<char[]>(size_t(tamano)));
        m_tamanos.push_back(tamano);
        m_usadoUltimo = 0;
    }
    char *destino = m_bloques.back().get() + m_usadoUltimo;
    std::memcpy(destino, m_borrador.data(), size_t(n));
    m_usadoUltimo += n;
    m_inicios.push_back(destino);
}

bool AlmacenFilas::igual(int fila, const QVariantList &valores) const
{
    std::string empacados;
    for (int i = 0; i < m_columnas; ++i)
        empacar(empacados, i < valores.size() ? valores.at(i) : QVariant());
    const char *inicio = celda(fila, 0);
    const char *fin = inicio;
    for (int i = 0; i < m_columnas; ++i)
        saltar(fin);
    return size_t(fin - inicio) == empacados.size() && std::memcmp(inicio, empacados.data(), empacados.size()) == 0;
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

namespace {

// Rows per page of a paged read: enough that a long list needs few
// statements, few enough that each holds the file's lock for a moment only.
constexpr int kPaginaMinima = 256;
constexpr int kPaginaMaxima = 4096;

// The statement of one page: the list's statement, without a closing ";",
// limited. SQLite keeps the order of an ordered inner select.
QString sentenciaPaginada(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    return QStringLiteral("select * from (") + sql + QStringLiteral("\n) limit ? offset ?");
}

// The statement itself limited to its first rows: the same text, so the
// same columns by the same names and types. Empty when nothing is gained or
// a limit cannot be added: no final order (the rows come as they are read),
// or one that already picks rows or binds a value.
QString sentenciaDePantalla(QString sql, int filas)
{
    if (filas <= 0 || SentenciaSinOrdenFinal(sql).size() == sql.size())
        return QString();
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    // On a line of its own: a comment closing the statement ends with its line.
    return sql + QStringLiteral("\nlimit ") + QString::number(filas);
}

} // namespace

LecturaRejilla::LecturaRejilla(const BaseDatos &sesion, const QString &sql, const QVariantList &valores, int primeras)
    : m_sesion(sesion)
    , m_lectura(sesion.esServidor() || sesion.registroAnticipado() ? sesion.otraConexion() : sesion)
    , m_sql(sql)
    , m_valores(valores)
    , m_porPaginas(sesion.lecturaPorPaginas())
{
    if (m_porPaginas) {
        // The first page runs now: it gives the columns, and a refused
        // statement fails here as the lazy read would.
        leerPagina(kPaginaMinima);
        return;
    }
    // A connection of its own is the grid's alone while the read lasts.
    const bool propia = m_lectura.estado() != sesion.estado();
    // Only there do both statements of a first screen read apart share one
    // read transaction: nothing else runs on that connection meanwhile.
    const QString pantalla = propia && !sesion.esServidor() ? sentenciaDePantalla(sql, primeras) : QString();
    Consulta *primera = nullptr;
    if (!pantalla.isEmpty()) {
        m_pantalla = std::make_unique<Consulta>(m_lectura, pantalla, Lectura::PorCursor);
        m_enPantalla = primeras;
        primera = m_pantalla.get();
    } else {
        m_consulta = std::make_unique<Consulta>(m_lectura, sql, propia ? Lectura::PorCursor : Lectura::Perezosa);
        primera = m_consulta.get();
    }
    primera->enlazar(valores).ejecutar();
    const int n = primera->columnas();
    for (int i = 0; i < n; ++i)
        m_campos << primera->campo(i);
    m_filas = AlmacenFilas(n);
}

LecturaRejilla::LecturaRejilla(std::shared_ptr<const FilasReporte> filas, const QStringList &campos)
    : m_memoria(filas ? std::move(filas) : std::make_shared<const FilasReporte>())
{
    const QStringList &columnas = m_memoria->columnas();
    const QStringList &nombres = campos.isEmpty() ? columnas : campos;
    for (const QString &nombre : nombres) {
        const int c = m_memoria->columna(nombre);
        if (c < 0)
            throw ErrorVeltrano(QStringLiteral("Las filas leídas no tienen el campo ") + nombre);
        m_proyeccion << c;
        CampoBase campo;
        campo.nombre = columnas.at(c);
        // The type of its first value, as far as a grid tells types apart.
        for (int f = 0; f < m_memoria->filas(); ++f) {
            const QVariant &v = m_memoria->fila(f).at(c);
            if (v.isNull())
                continue;
            switch (v.typeId()) {
            case QMetaType::QDateTime:
            case QMetaType::QDate:
                campo.tipo = TipoAdo::Fecha;
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                campo.tipo = TipoAdo::Doble;
                break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                campo.tipo = TipoAdo::Largo;
                break;
            case QMetaType::Bool:
                campo.tipo = TipoAdo::SiNo;
                break;
            default:
                break;
            }
            break;
        }
        m_campos << campo;
    }
}

LecturaRejilla::~LecturaRejilla()
{
    terminar();
}

QVariant LecturaRejilla::valor(int fila, int campo) const
{
    if (!m_memoria)
        return m_filas.valor(fila, campo);
    if (fila < 0 || fila >= m_entregadas || campo < 0 || campo >= m_proyeccion.size())
        throw ErrorVeltrano(QStringLiteral("Subíndice fuera del intervalo"), 9);
    const int origen = m_orden.empty() ? fila : m_orden[size_t(fila)];
    return m_memoria->fila(origen).at(m_proyeccion.at(campo));
}

bool LecturaRejilla::esNumero(int fila, int campo) const
{
    if (!m_memoria)
        return m_filas.esNumero(fila, campo);
    switch (valor(fila, campo).typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<LecturaRejilla> LecturaRejilla::ordenada(int campo, bool descendente) const
{
    if (!m_memoria)
        throw ErrorVeltrano(QStringLiteral("Solo se ordenan en memoria las filas ya leídas"));
    if (campo < 0 || campo >= m_proyeccion.size())
        throw ErrorVeltrano(QStringLiteral("Subíndice fuera del intervalo"), 9);
    auto r = std::unique_ptr<LecturaRejilla>(new LecturaRejilla(*this, true));
    const int n = m_memoria->filas();
    // From the rows' own order, as a sorted statement reads its rows anew:
    // equal values keep the order they were read in.
    std::vector<int> orden(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        orden[size_t(i)] = i;
    const int c = m_proyeccion.at(campo);
    const FilasReporte &filas = *m_memoria;
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const int k = CompararValoresReporte(filas.fila(a).at(c), filas.fila(b).at(c));
        return descendente ? k > 0 : k < 0;
    });
    r->m_orden = std::move(orden);
    return r;
}

LecturaRejilla::LecturaRejilla(const LecturaRejilla &otra, bool)
    : m_campos(otra.m_campos)
    , m_memoria(otra.m_memoria)
    , m_proyeccion(otra.m_proyeccion)
{}

void LecturaRejilla::terminar()
{
    // A read left before its last row is stopped by the database layer.
    m_pantalla.reset();
    m_consulta.reset();
    m_finPaginas = true;
    m_porEntregar.clear();
    // A connection of its own is given back for the next long read: opening
    // one costs more than a first screen.
    if (m_lectura.estado() != m_sesion.estado())
        m_sesion.devolverConexion(std::move(m_lectura));
    m_lectura = BaseDatos();
}

void LecturaRejilla::leerPagina(int cuantas)
{
    Consulta pagina(m_lectura, sentenciaPaginada(m_sql));
    pagina.enlazar(m_valores) << cuantas << m_pedidas;
    pagina.ejecutar();
    if (m_campos.isEmpty()) {
        const int n = pagina.columnas();
        for (int i = 0; i < n; ++i)
            m_campos << pagina.campo(i);
        m_filas = AlmacenFilas(n);
    }
    int llegadas = 0;
    while (pagina.siguiente()) {
        m_porEntregar.push_back(filaActual(pagina));
        ++llegadas;
    }
    m_pedidas += llegadas;
    if (llegadas < cuantas) {
        m_finPaginas = true;
        m_contadas = m_pedidas;
    }
    // The statement ends with this scope: no lock stays until the next page.
}

QVariantList LecturaRejilla::filaActual(const Consulta &consulta) const
{
    QVariantList fila;
    const int n = m_filas.columnas();
    fila.reserve(n);
    for (int i = 0; i < n; ++i) {
        // What Consulta::valor gives, without its date conversion: making
        // a local date and time for every row's date costs many times the
        // read of the row.
        QVariant v = consulta.valorCrudo(i);
        if (!v.isNull() && m_campos.at(i).tipo == TipoAdo::Fecha && v.typeId() == QMetaType::QString) {
            const QString texto = v.toString();
            MomentoCrudo m;
            if (leerMomento(texto.constData(), int(texto.size()), m)) {
                v = QVariant::fromValue(m);
            } else {
                // Another form: the database layer's reading, or the text
                // itself when that is no date either.
                const QVariant f = consulta.valor(i);
                if (f.typeId() != QMetaType::QDateTime || f.toDateTime().isValid())
                    v = f;
            }
        }
        fila << v;
    }
    return fila;
}

int LecturaRejilla::leer(int maximo)
{
    if (m_memoria) {
        const int n = qBound(0, m_memoria->filas() - m_entregadas, qMax(0, maximo));
        m_entregadas += n;
        return n;
    }
    int leidas = 0;
    if (m_porPaginas) {
        while (leidas < maximo) {
            if (m_porEntregar.empty()) {
                if (m_finPaginas)
                    break;
                leerPagina(qBound(kPaginaMinima, maximo - leidas, kPaginaMaxima));
                continue;
            }
            m_filas.agregar(m_porEntregar.front());
            m_porEntregar.pop_front();
            ++leidas;
        }
        return leidas;
    }
    while (m_pantalla && leidas < maximo) {
        if (m_filas.filas() >= m_enPantalla) {
            leerTrasPantalla();
            break;
        }
        // Fewer rows than a screen: the whole statement has no more.
        if (!avanzar(*m_pantalla))
            break;
        m_filas.agregar(filaActual(*m_pantalla));
        ++leidas;
    }
    while (m_consulta && leidas < maximo) {
        if (!avanzar(*m_consulta))
            break;
        m_filas.agregar(filaActual(*m_consulta));
        ++leidas;
    }
    return leidas;
}

bool LecturaRejilla::avanzar(Consulta &consulta)
{
    bool hay = false;
    try {
        hay = consulta.siguiente();
    } catch (const ErrorVeltrano &) {
        terminar();
        throw;
    }
    if (!hay) {
        m_contadas = m_filas.filas();
        terminar();
    }
    return hay;
}

void LecturaRejilla::leerTrasPantalla()
{
    const int mostradas = m_filas.filas();
    std::vector<QVariantList> primeras;
    try {
        // Started while the first screen's statement still holds the read,
        // which it then lets go: the whole statement reads the same rows.
        m_consulta = std::make_unique<Consulta>(m_lectura, m_sql, Lectura::PorCursor);
        m_consulta->enlazar(m_valores).ejecutar();
        m_pantalla.reset();
        primeras.reserve(size_t(mostradas));
        while (int(primeras.size()) < mostradas && m_consulta->siguiente())
            primeras.push_back(filaActual(*m_consulta));
    } catch (const ErrorVeltrano &) {
        terminar();
        throw;
    }
    if (int(primeras.size()) < mostradas) {
        // The same rows cannot come fewer: the read is not to be trusted.
        terminar();
        throw ErrorVeltrano(QStringLiteral("Las filas de la consulta cambiaron mientras se leían"));
    }
    bool iguales = true;
    for (int i = 0; i < mostradas && iguales; ++i)
        iguales = m_filas.igual(i, primeras[size_t(i)]);
    if (iguales)
        return;
    // Equal values in the order, placed otherwise by the whole sort: its
    // places stand, so that no row shows twice and none is missed.
    AlmacenFilas nuevas(m_filas.columnas());
    for (const QVariantList &fila : primeras)
        nuevas.agregar(fila);
    m_filas = std::move(nuevas);
    m_cambiadas = true;
}

qint64 LecturaRejilla::contar()
{
    if (m_memoria)
        return m_memoria->filas();
    if (m_contadas < 0) {
        const QVariant v = m_sesion.escalar(sentenciaCuenta(), m_valores);
        m_contadas = v.isNull() ? 0 : v.toLongLong();
    }
    return m_contadas;
}

QString LecturaRejilla::sentenciaCuenta() const
{
    return QStringLiteral("select count(*) from (") + SentenciaSinOrdenFinal(m_sql) + QStringLiteral(") as t");
}
