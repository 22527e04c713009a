/*
 * Answers the program's boxes from a queue filled beforehand and keeps a record of each box it
 * shows. A question starts in abrir(), which may throw, then takes its answer through tomar() and
 * siguiente(), and ends by appending its record to m_mostrados. The queue is strictly ordered: an
 * entry of another kind at the front blocks the ones behind it until a question of its kind comes.
 * The wait cursor is only logged, apart from the boxes.
 */
#include "interfazguion.h"

#include <QtGlobal>

InterfazGuion &InterfazGuion::instalar()
{
    auto nueva = std::make_unique<InterfazGuion>();
    // Taken before the move, which empties `nueva`; the object itself stays at the same address
    // under its new owner.
    InterfazGuion &referencia = *nueva;
    instalarUi(std::move(nueva));
    return referencia;
}

InterfazGuion &InterfazGuion::responder(Respuesta r)
{
    m_guion.push_back({Paso::Mensaje, r, QString(), false});
    return *this;
}

InterfazGuion &InterfazGuion::escribir(const QString &texto)
{
    m_guion.push_back({Paso::Texto, Respuesta::Aceptar, texto, false});
    return *this;
}

InterfazGuion &InterfazGuion::elegirRuta(const QString &ruta)
{
    m_guion.push_back({Paso::Ruta, Respuesta::Aceptar, ruta, false});
    return *this;
}

InterfazGuion &InterfazGuion::aceptarImpresora(bool aceptar)
{
    m_guion.push_back({Paso::Impresora, Respuesta::Aceptar, QString(), aceptar});
    return *this;
}

InterfazGuion &InterfazGuion::responderColor(const QColor &color)
{
    // The colour travels as text such as "#ff0000", which carries no alpha, so a translucent
    // colour comes back opaque. An invalid one is queued as a cancelled dialog.
    m_guion.push_back({Paso::Color, Respuesta::Aceptar, color.isValid() ? color.name() : QString(), color.isValid()});
    return *this;
}

InterfazGuion &InterfazGuion::responderFuente(const QFont &fuente, bool aceptar)
{
    m_guion.push_back({Paso::Fuente, Respuesta::Aceptar, fuente.toString(), aceptar});
    return *this;
}

int InterfazGuion::faltantes() const
{
    int n = 0;
    for (const Mostrado &m : m_mostrados) {
        if (!m.conGuion)
            ++n;
    }
    return n;
}

void InterfazGuion::limpiar()
{
    m_guion.clear();
    m_mostrados.clear();
    m_cursores.clear();
    m_enEspera = false;
}

const InterfazGuion::Entrada *InterfazGuion::siguiente(Paso paso, const QString &que)
{
    if (!m_guion.empty() && m_guion.front().paso == paso) {
        // Copied out because pop_front() destroys the queued entry. The pointer returned is to
        // this one member, so it holds only until the next answer is taken; callers read it at
        // once.
        m_tomada = m_guion.front();
        m_guion.pop_front();
        return &m_tomada;
    }
    qWarning("InterfazGuion: sin respuesta preparada para %s", qUtf8Printable(que));
    return nullptr;
}

namespace {

void rechazarConBloqueo(const QString &texto)
{
    // Thrown before anything is recorded or taken from the queue, so a refused box leaves both
    // untouched.
    if (!CuadroPermitido())
        throw CuadroConBloqueo{texto};
}

} // namespace

InterfazGuion::Mostrado InterfazGuion::abrir(Clase clase, const QString &bloqueo, const QString &titulo)
{
    rechazarConBloqueo(bloqueo);
    Mostrado m;
    m.clase = clase;
    m.titulo = titulo;
    return m;
}

const InterfazGuion::Entrada *InterfazGuion::tomar(Mostrado &m, Paso paso, const QString &que)
{
    const Entrada *e = siguiente(paso, que);
    if (!e)
        m.conGuion = false;
    return e;
}

// Takes the record by value, completes it and appends the copy. A cancelled box and a missing
// answer both return empty text; only `conGuion` in the record tells them apart.
QString InterfazGuion::respondido(Mostrado m, Paso paso, const QString &que, bool guardarRespuesta)
{
    QString r;
    if (const Entrada *e = tomar(m, paso, que))
        r = e->texto;
    if (guardarRespuesta)
        m.textoRespuesta = r;
    m_mostrados.append(m);
    return r;
}

Respuesta InterfazGuion::mensaje(const QString &texto, Botones botones, Icono icono, const QString &titulo)
{
    Mostrado m = abrir(Clase::Mensaje, texto, titulo);
    m.texto = texto;
    m.icono = icono;
    m.botones = botones;
    // With a choice of buttons and no fitting answer, both yes/no sets give No and the others
    // Cancelar: SiNoCancelar gives Cancelar, although it has a No too.
    if (botones == Botones::Aceptar)
        m.respuesta = Respuesta::Aceptar;
    else if (const Entrada *e = tomar(m, Paso::Mensaje, QStringLiteral("el mensaje \"%1\"").arg(texto)))
        m.respuesta = e->respuesta;
    else
        m.respuesta = botones == Botones::SiNo || botones == Botones::SiNoPorOmisionNo ? Respuesta::No
                                                                                       : Respuesta::Cancelar;
    m_mostrados.append(m);
    return m.respuesta;
}

void InterfazGuion::mensajeConDetalles(const QString &texto, const QString &detalles, Icono icono,
                                       const QString &titulo)
{
    // The single-button set takes nothing from the queue and appends exactly one record, so last()
    // below is this message's. If mensaje() throws, the details are not written to an earlier
    // record.
    mensaje(texto, Botones::Aceptar, icono, titulo);
    m_mostrados.last().detalles = detalles;
}

QString InterfazGuion::entrada(const QString &titulo, const QString &pregunta, const QString &propuesta)
{
    Mostrado m = abrir(Clase::Entrada, pregunta, titulo);
    m.texto = pregunta;
    m.propuesta = propuesta;
    return respondido(m, Paso::Texto, QStringLiteral("la entrada \"%1\"").arg(pregunta), true);
}

QString InterfazGuion::entradaOculta(const QString &titulo, const QString &pregunta)
{
    Mostrado m = abrir(Clase::EntradaOculta, pregunta, titulo);
    m.texto = pregunta;
    // The answer is still returned to the caller; false only keeps it out of `textoRespuesta`.
    return respondido(m, Paso::Texto, QStringLiteral("la entrada oculta \"%1\"").arg(pregunta), false);
}

QString InterfazGuion::archivo(Clase clase, const QString &titulo, const QString &filtro, const QString &carpeta,
                               const QString &nombre)
{
    Mostrado m = abrir(clase, titulo, titulo);
    m.propuesta = filtro;
    m.carpeta = carpeta;
    m.nombre = nombre;
    return respondido(m, Paso::Ruta, QStringLiteral("el archivo \"%1\"").arg(titulo), true);
}

QString InterfazGuion::abrirArchivo(const QString &titulo, const QString &filtro, const QString &carpetaInicial,
                                    const QString &nombre)
{
    return archivo(Clase::AbrirArchivo, titulo, filtro, carpetaInicial, nombre);
}

QString InterfazGuion::guardarArchivo(const QString &titulo, const QString &filtro, const QString &carpetaInicial)
{
    return archivo(Clase::GuardarArchivo, titulo, filtro, carpetaInicial);
}

bool InterfazGuion::elegirImpresora(QPrinter &)
{
    Mostrado m = abrir(Clase::Impresora, QStringLiteral("impresora"));
    // Without a fitting answer `aceptado` keeps its initial false, which reads as a cancelled
    // dialog.
    if (const Entrada *e = tomar(m, Paso::Impresora, QStringLiteral("la impresora")))
        m.aceptado = e->aceptar;
    m_mostrados.append(m);
    return m.aceptado;
}

std::optional<QString> InterfazGuion::elegido(Mostrado m, Paso paso, const QString &que)
{
    // Stays empty both when the script cancels and when no answer fits, so the callers fall back
    // to their starting value in either case.
    std::optional<QString> r;
    if (const Entrada *e = tomar(m, paso, que)) {
        m.aceptado = e->aceptar;
        if (e->aceptar)
            r = e->texto;
    }
    m_mostrados.append(m);
    return r;
}

QColor InterfazGuion::elegirColor(const QColor &inicial)
{
    Mostrado m = abrir(Clase::Color, QStringLiteral("color"));
    m.color = inicial;
    const std::optional<QString> r = elegido(m, Paso::Color, QStringLiteral("el color"));
    return r ? QColor(*r) : inicial;
}

QFont InterfazGuion::elegirFuente(const QFont &inicial)
{
    Mostrado m = abrir(Clase::Fuente, QStringLiteral("fuente"));
    m.fuente = inicial;
    QFont r = inicial;
    // The text is what QFont::toString() wrote in responderFuente(), read back here; on cancel `r`
    // is still the starting font.
    if (const std::optional<QString> t = elegido(m, Paso::Fuente, QStringLiteral("la fuente")))
        r.fromString(*t);
    return r;
}

void InterfazGuion::cursorEspera()
{
    m_cursores.append(Cursor::Espera);
    // A flag, not a count: after two calls here a single cursorNormal() ends the wait, while
    // m_cursores keeps all three calls.
    m_enEspera = true;
}

void InterfazGuion::cursorNormal()
{
    m_cursores.append(Cursor::Normal);
    m_enEspera = false;
}
