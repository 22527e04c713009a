#include "paginacionreporte.h"

#include "platform/error.h"
#include "platform/grid/serviciosrejilla.h"
#include "platform/report/erroresreporte.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// One row as a band reads it: a row of a set.
struct FilaLeida
{
    const FilasReporte *conjunto = nullptr;
    int fila = -1;

    QVariant valor(const QString &campo) const
    {
        return conjunto && fila >= 0 ? conjunto->valor(fila, campo) : QVariant();
    }
};

// What a band prints from: the row its fields read, and the detail rows its
// functions run over.
struct ContextoBanda
{
    FilaLeida fila;
    QList<FilaLeida> detalles;
    int numero = -1; // ElementoPagina::fila
};

// A band's controls measured for one row, relative to the band's top.
struct BandaMedida
{
    QList<ElementoPagina> elementos;
    int alto = 0;
};

QFont fuenteTwips(const QString &familia, double puntos, bool negrita)
{
    QFont f(familia);
    f.setPixelSize(std::max(1, int(std::lround(puntos * 20))));
    f.setBold(negrita);
    return f;
}

QString textoFuncion(const ControlReporte &c, const QList<FilaLeida> &detalles)
{
    double suma = 0;
    int cuenta = 0;
    for (const FilaLeida &d : detalles) {
        const QVariant v = d.valor(c.campo);
        if (v.isNull())
            continue;
        suma += v.toDouble();
        ++cuenta;
    }
    if (c.funcion == FuncionReporte::Promedio) {
        if (cuenta == 0)
            return QString();
        return FormatearValorRejilla(QVariant(suma / cuenta), c.formato);
    }
    return FormatearValorRejilla(QVariant(suma), c.formato);
}

BandaMedida medir(const SeccionReporte &s, BandaReporte banda, const ContextoBanda &ctx)
{
    struct Crecido
    {
        int abajo; // original bottom
        int extra;
    };
    BandaMedida m;
    m.alto = s.alto;
    QList<Crecido> crecidos;
    for (const ControlReporte &c : s.controles) {
        ElementoPagina e;
        e.banda = banda;
        e.fila = ctx.numero;
        e.control = c.nombre;
        e.rect = QRect(c.izquierda, c.arriba, c.ancho, c.alto);
        e.fuente = c.fuente;
        e.puntos = c.puntos;
        e.negrita = c.negrita;
        e.alineacion = c.alineacion;
        e.color = c.color;
        switch (c.tipo) {
        case TipoControlReporte::Etiqueta:
            e.texto = c.texto;
            e.etiqueta = true;
            break;
        case TipoControlReporte::Campo:
            e.texto = FormatearValorRejilla(ctx.fila.valor(c.campo), c.formato);
            break;
        case TipoControlReporte::Funcion:
            e.texto = textoFuncion(c, ctx.detalles);
            break;
        case TipoControlReporte::Linea:
            e.tipo = TipoElementoPagina::Linea;
            break;
        case TipoControlReporte::Caja:
            e.tipo = TipoElementoPagina::Caja;
            break;
        }
        if (c.tipo == TipoControlReporte::Campo && c.crecer && !e.texto.isEmpty()) {
            e.ajustar = true;
            const QFontMetricsF medida(fuenteTwips(c.fuente, c.puntos, c.negrita));
            const QRectF r = medida.boundingRect(QRectF(0, 0, c.ancho, 1e7), Qt::TextWordWrap, e.texto);
            const int alto = int(std::ceil(r.height()));
            if (alto > c.alto) {
                crecidos.append({c.arriba + c.alto, alto - c.alto});
                e.rect.setHeight(alto);
            }
        }
        m.elementos.append(e);
    }
    // A control below a grown one moves down with it, and so does the band's
    // bottom.
    int extraBanda = 0;
    for (const Crecido &cr : std::as_const(crecidos))
        extraBanda = std::max(extraBanda, cr.extra);
    if (extraBanda > 0) {
        for (ElementoPagina &e : m.elementos) {
            int desplazar = 0;
            for (const Crecido &cr : std::as_const(crecidos)) {
                if (e.rect.top() >= cr.abajo)
                    desplazar = std::max(desplazar, cr.extra);
            }
            e.rect.translate(0, desplazar);
        }
        m.alto += extraBanda;
    }
    for (const ElementoPagina &e : std::as_const(m.elementos))
        m.alto = std::max(m.alto, e.rect.bottom() + 1);
    return m;
}

class Paginador
{
public:
    Paginador(const DisenoReporte &d, const FilasReporte &f)
        : m_d(d)
        , m_f(f)
        , m_altoPapel(AltoPapel(d.orientacion))
    {}

    QList<PaginaReporte> paginar()
    {
        abrirPagina();
        QList<FilaLeida> todos;
        const QList<QList<FilaLeida>> grupos = agrupar(todos);
        int detalle = 0;
        for (int g = 0; g < grupos.size(); ++g) {
            const QList<FilaLeida> &filas = grupos.at(g);
            const FilaLeida cabeza = cabezaDeGrupo(g, filas);
            if (m_d.encabezadoGrupo) {
                if (m_d.encabezadoGrupo->saltoAntes && m_conContenido)
                    nuevaPagina();
                colocar(*m_d.encabezadoGrupo, BandaReporte::EncabezadoGrupo, {cabeza, filas, g});
            }
            for (const FilaLeida &fila : filas)
                colocar(m_d.detalle, BandaReporte::Detalle, {fila, {fila}, detalle++});
            if (m_d.pieGrupo)
                colocar(*m_d.pieGrupo, BandaReporte::PieGrupo, {cabeza, filas, g});
        }
        if (!m_d.pieReporte.vacia())
            colocar(m_d.pieReporte, BandaReporte::PieReporte, {{}, todos, -1});
        cerrarPagina();
        return m_paginas;
    }

private:
    // The detail rows in their groups; `todos` gets every detail row.
    QList<QList<FilaLeida>> agrupar(QList<FilaLeida> &todos) const
    {
        QList<QList<FilaLeida>> grupos;
        const bool conGrupo = m_d.encabezadoGrupo || m_d.pieGrupo;
        if (conGrupo && m_f.tieneHijos()) {
            for (int p = 0; p < m_f.filas(); ++p) {
                QList<FilaLeida> g;
                const FilasReporte &hijos = m_f.hijos(p);
                for (int h = 0; h < hijos.filas(); ++h)
                    g.append({&hijos, h});
                grupos.append(g);
            }
        } else {
            QVariant anterior;
            for (int r = 0; r < m_f.filas(); ++r) {
                const QVariant clave = conGrupo && !m_d.campoGrupo.isEmpty() ? m_f.valor(r, m_d.campoGrupo)
                                                                             : QVariant();
                if (grupos.isEmpty() || (conGrupo && clave != anterior))
                    grupos.emplaceBack();
                grupos.last().append({&m_f, r});
                anterior = clave;
            }
        }
        for (const QList<FilaLeida> &g : std::as_const(grupos))
            todos += g;
        return grupos;
    }

    FilaLeida cabezaDeGrupo(int g, const QList<FilaLeida> &filas) const
    {
        if (m_f.tieneHijos())
            return {&m_f, g};
        return filas.isEmpty() ? FilaLeida{} : filas.first();
    }

    int limite() const
    {
        return m_altoPapel - m_d.margenInferior - medir(m_d.piePagina, BandaReporte::PiePagina, {}).alto;
    }

    void abrirPagina()
    {
        m_paginas.emplaceBack();
        m_y = m_d.margenSuperior;
        if (m_paginas.size() == 1)
            poner(medir(m_d.encabezadoReporte, BandaReporte::EncabezadoReporte, {}));
        poner(medir(m_d.encabezadoPagina, BandaReporte::EncabezadoPagina, {}));
        m_conContenido = false;
    }

    void cerrarPagina()
    {
        const BandaMedida pie = medir(m_d.piePagina, BandaReporte::PiePagina, {});
        m_y = m_altoPapel - m_d.margenInferior - pie.alto;
        poner(pie);
    }

    void nuevaPagina()
    {
        cerrarPagina();
        abrirPagina();
    }

    void poner(const BandaMedida &m)
    {
        for (ElementoPagina e : m.elementos) {
            e.rect.translate(m_d.margenIzquierdo, m_y);
            m_paginas.last().elementos.append(e);
        }
        m_y += m.alto;
    }

    void colocar(const SeccionReporte &s, BandaReporte banda, const ContextoBanda &ctx)
    {
        BandaMedida m = medir(s, banda, ctx);
        if (m.alto <= limite() - m_y) {
            poner(m);
            m_conContenido = true;
            return;
        }
        if (s.mantenerJunta && m_conContenido) {
            nuevaPagina();
            if (m.alto <= limite() - m_y) {
                poner(m);
                m_conContenido = true;
                return;
            }
        }
        partir(m);
    }

    // A band that does not fit: what fits stays on this page, the rest goes
    // on to the next ones below their page headers.
    void partir(BandaMedida m)
    {
        while (true) {
            const int disponible = limite() - m_y;
            BandaMedida aqui;
            BandaMedida resto;
            for (const ElementoPagina &e : std::as_const(m.elementos)) {
                if (e.rect.bottom() + 1 <= disponible)
                    aqui.elementos.append(e);
                else
                    resto.elementos.append(e);
            }
            if (aqui.elementos.isEmpty() && !m_conContenido && !resto.elementos.isEmpty()) {
                // Taller than a whole page: printed cut rather than never.
                aqui.elementos.append(resto.elementos.takeFirst());
            }
            aqui.alto = std::min(m.alto, disponible);
            poner(aqui);
            m_conContenido = true;
            if (resto.elementos.isEmpty())
                return;
            int arriba = resto.elementos.first().rect.top();
            for (const ElementoPagina &e : std::as_const(resto.elementos))
                arriba = std::min(arriba, e.rect.top());
            for (ElementoPagina &e : resto.elementos)
                e.rect.translate(0, -arriba);
            resto.alto = m.alto - arriba;
            m = resto;
            nuevaPagina();
        }
    }

    const DisenoReporte &m_d;
    const FilasReporte &m_f;
    const int m_altoPapel;
    QList<PaginaReporte> m_paginas;
    int m_y = 0;
    bool m_conContenido = false; // the page holds a band besides its headers
};

QString horaLarga(const QTime &hora)
{
    const int h12 = hora.hour() % 12 == 0 ? 12 : hora.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(hora.minute(), 2, 10, QLatin1Char('0'))
        .arg(hora.second(), 2, 10, QLatin1Char('0'))
        .arg(hora.hour() < 12 ? QStringLiteral("a. m.") : QStringLiteral("p. m."));
}

} // namespace

QStringList PaginaReporte::textos() const
{
    QStringList r;
    for (const ElementoPagina &e : elementos) {
        if (e.tipo == TipoElementoPagina::Texto)
            r << e.texto;
    }
    return r;
}

const ElementoPagina *PaginaReporte::buscar(const QString &texto) const
{
    for (const ElementoPagina &e : elementos) {
        if (e.tipo == TipoElementoPagina::Texto && e.texto == texto)
            return &e;
    }
    return nullptr;
}

QString ResolverCodigosPagina(const QString &texto, int pagina, int paginas, const QDateTime &momento)
{
    QString r;
    r.reserve(texto.size());
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c != QLatin1Char('%') || i + 1 >= texto.size()) {
            r += c;
            continue;
        }
        switch (texto.at(i + 1).unicode()) {
        case 'p':
            r += QString::number(pagina);
            break;
        case 'P':
            r += QString::number(paginas);
            break;
        case 'd':
            r += momento.date().toString(QStringLiteral("dd/MM/yyyy"));
            break;
        case 'T':
            r += horaLarga(momento.time());
            break;
        default:
            r += c;
            continue;
        }
        ++i;
    }
    return r;
}

DocumentoReporte PaginarReporte(const DisenoReporte &diseno, const FilasReporte &filas, const QDateTime &momento)
{
    if (filas.vacia())
        throw ErrorVeltrano(QStringLiteral("El reporte no tiene filas"), kReporteSinFilas);
    if (diseno.margenIzquierdo + diseno.ancho + diseno.margenDerecho > AnchoPapel(diseno.orientacion))
        throw ErrorVeltrano(QStringLiteral("El ancho del reporte es mayor que el ancho del papel"),
                            kReporteMasAnchoQuePapel);
    DocumentoReporte doc;
    doc.orientacion = diseno.orientacion;
    doc.paginas = Paginador(diseno, filas).paginar();
    // Second pass: the number of pages is known now.
    const int total = int(doc.paginas.size());
    for (int p = 0; p < total; ++p) {
        const PaginaReporte &pagina = doc.paginas.at(p);
        for (int i = 0; i < pagina.elementos.size(); ++i) {
            ElementoPagina &e = doc.paginas[p].elementos[i];
            if (e.etiqueta && e.texto.contains(QLatin1Char('%')))
                e.texto = ResolverCodigosPagina(e.texto, p + 1, total, momento);
        }
    }
    return doc;
}
