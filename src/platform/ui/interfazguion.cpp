#include "interfazguion.h"

#include <QtGlobal>

InterfazGuion &InterfazGuion::instalar()
{
    auto nueva = std::make_unique<InterfazGuion>();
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
    if (!CuadroPermitido())
        throw CuadroConBloqueo{texto};
}

} // namespace

Respuesta InterfazGuion::mensaje(const QString &texto, Botones botones, Icono icono, const QString &titulo)
{
    rechazarConBloqueo(texto);
    Mostrado m;
    m.clase = Clase::Mensaje;
    m.titulo = titulo;
    m.texto = texto;
    m.icono = icono;
    m.botones = botones;
    if (botones == Botones::Aceptar) {
        m.respuesta = Respuesta::Aceptar;
    } else if (const Entrada *e = siguiente(Paso::Mensaje, QStringLiteral("el mensaje \"%1\"").arg(texto))) {
        m.respuesta = e->respuesta;
    } else {
        m.conGuion = false;
        m.respuesta = botones == Botones::SiNo || botones == Botones::SiNoPorOmisionNo ? Respuesta::No
                                                                                       : Respuesta::Cancelar;
    }
    m_mostrados.append(m);
    return m.respuesta;
}

void InterfazGuion::mensajeConDetalles(const QString &texto, const QString &detalles, Icono icono,
                                       const QString &titulo)
{
    mensaje(texto, Botones::Aceptar, icono, titulo);
    m_mostrados.last().detalles = detalles;
}

QString InterfazGuion::entrada(const QString &titulo, const QString &pregunta, const QString &propuesta)
{
    rechazarConBloqueo(pregunta);
    Mostrado m;
    m.clase = Clase::Entrada;
    m.titulo = titulo;
    m.texto = pregunta;
    m.propuesta = propuesta;
    if (const Entrada *e = siguiente(Paso::Texto, QStringLiteral("la entrada \"%1\"").arg(pregunta)))
        m.textoRespuesta = e->texto;
    else
        m.conGuion = false;
    m_mostrados.append(m);
    return m.textoRespuesta;
}

QString InterfazGuion::entradaOculta(const QString &titulo, const QString &pregunta)
{
    rechazarConBloqueo(pregunta);
    Mostrado m;
    m.clase = Clase::EntradaOculta;
    m.titulo = titulo;
    m.texto = pregunta;
    QString respuesta;
    if (const Entrada *e = siguiente(Paso::Texto, QStringLiteral("la entrada oculta \"%1\"").arg(pregunta)))
        respuesta = e->texto;
    else
        m.conGuion = false;
    m_mostrados.append(m);
    return respuesta;
}

QString InterfazGuion::archivo(Clase clase, const QString &titulo, const QString &filtro, const QString &carpeta,
                               const QString &nombre)
{
    rechazarConBloqueo(titulo);
    Mostrado m;
    m.clase = clase;
    m.titulo = titulo;
    m.propuesta = filtro;
    m.carpeta = carpeta;
    m.nombre = nombre;
    if (const Entrada *e = siguiente(Paso::Ruta, QStringLiteral("el archivo \"%1\"").arg(titulo)))
        m.textoRespuesta = e->texto;
    else
        m.conGuion = false;
    m_mostrados.append(m);
    return m.textoRespuesta;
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
    rechazarConBloqueo(QStringLiteral("impresora"));
    Mostrado m;
    m.clase = Clase::Impresora;
    if (const Entrada *e = siguiente(Paso::Impresora, QStringLiteral("la impresora")))
        m.aceptado = e->aceptar;
    else
        m.conGuion = false;
    m_mostrados.append(m);
    return m.aceptado;
}

QColor InterfazGuion::elegirColor(const QColor &inicial)
{
    rechazarConBloqueo(QStringLiteral("color"));
    Mostrado m;
    m.clase = Clase::Color;
    m.color = inicial;
    QColor r = inicial;
    if (const Entrada *e = siguiente(Paso::Color, QStringLiteral("el color"))) {
        m.aceptado = e->aceptar;
        if (e->aceptar)
            r = QColor(e->texto);
    } else {
        m.conGuion = false;
    }
    m_mostrados.append(m);
    return r;
}

QFont InterfazGuion::elegirFuente(const QFont &inicial)
{
    rechazarConBloqueo(QStringLiteral("fuente"));
    Mostrado m;
    m.clase = Clase::Fuente;
    m.fuente = inicial;
    QFont r = inicial;
    if (const Entrada *e = siguiente(Paso::Fuente, QStringLiteral("la fuente"))) {
        m.aceptado = e->aceptar;
        if (e->aceptar)
            r.fromString(e->texto);
    } else {
        m.conGuion = false;
    }
    m_mostrados.append(m);
    return r;
}

void InterfazGuion::cursorEspera()
{
    m_cursores.append(Cursor::Espera);
    m_enEspera = true;
}

void InterfazGuion::cursorNormal()
{
    m_cursores.append(Cursor::Normal);
    m_enEspera = false;
}
