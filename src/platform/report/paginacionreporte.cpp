#include "paginacionreporte.h"

#include "platform/error.h"
#include "platform/grid/serviciosrejilla.h"
#include "platform/redondeo.h"
#include "platform/report/erroresreporte.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <span>
#include <tuple>

namespace {

constexpr double kTwipsEnPulgada = 1440.0;
// A picture that states no resolution is taken at the screen's.
constexpr double kDpiSinResolucion = 96.0;

// A row as the bands read it: a row of a set, the chapter it came from and
// the row above it (an index into the paginator's rows, -1 at the top).
struct Nodo
{
    const FilasReporte *conjunto = nullptr;
    int fila = -1;
    QString capitulo;
    int padre = -1;
};

// The row that holds a value: a set and a row of it.
using Origen = std::pair<const FilasReporte *, int>;

// A field's value for a row and the row that holds it; the value is read in
// place, not copied.
struct ValorCampo
{
    Origen origen{nullptr, -1};
    const QVariant *valor = nullptr;
};

// What a band prints from: the row its fields read, and the detail rows its
// functions run over.
struct ContextoBanda
{
    int fila = -1;
    // The detail rows it sums over: a group's, or a detail row's own (no
    // list made for each row).
    std::span<const int> detalles;
    int numero = -1; // ElementoPagina::fila
};

// A band's controls measured for one row, relative to the band's top.
struct BandaMedida
{
    QList<ElementoPagina> elementos;
    int alto = 0;
};

// The groups of one level: the row its header reads and the detail rows
// under it, with the groups of the next level.
struct Arbol
{
    int cabeza = -1;
    QList<int> hojas;
    QList<Arbol> hijos;
};

QFont fuenteTwips(const QString &familia, double puntos, bool negrita, bool cursiva)
{
    QFont f(FamiliaFuenteReporte(familia));
    f.setPixelSize(std::max(1, int(std::lround(puntos * 20))));
    f.setBold(negrita);
    f.setItalic(cursiva);
    return f;
}

// The text in the lines it prints in: a CR, LF or CR LF starts a line, and a
// text that grows breaks its lines at words within its width.
QStringList partirLineas(const QString &texto, const QFont &fuente, int ancho, bool ajustar)
{
    static const QRegularExpression salto(QStringLiteral("\r\n|\r|\n"));
    const bool variasLineas = texto.contains(QLatin1Char('\r')) || texto.contains(QLatin1Char('\n'));
    if (!ajustar && !variasLineas)
        return {texto};
    const QStringList parrafos = variasLineas ? texto.split(salto) : QStringList{texto};
    if (!ajustar)
        return parrafos;
    QStringList lineas;
    for (const QString &p : parrafos) {
        if (p.isEmpty()) {
            lineas << p;
            continue;
        }
        QTextLayout disposicion(p, fuente);
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        disposicion.setTextOption(opcion);
        disposicion.beginLayout();
        for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
            l.setLineWidth(ancho);
            QString linea = p.mid(l.textStart(), l.textLength());
            while (linea.endsWith(QLatin1Char(' ')))
                linea.chop(1);
            lineas << linea;
        }
        disposicion.endLayout();
    }
    return lineas;
}

// Orders two values: numbers by their value, anything else as Qt compares
// it; a null before any value.
int comparar(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    const auto esNumero = [](const QVariant &v) {
        const int t = v.typeId();
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt
               || t == QMetaType::ULongLong || t == QMetaType::Float;
    };
    if (esNumero(a) && esNumero(b))
        return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    if (o == QPartialOrdering::Equivalent)
        return 0;
    return QString::compare(a.toString(), b.toString());
}

// Where the picture lands inside its control's box, from the box's corner.
QRect lugarImagen(const QImage &imagen, const QSize &caja, AlineacionImagen alineacion, ModoImagen modo)
{
    if (imagen.isNull())
        return {};
    if (modo == ModoImagen::Estirar)
        return QRect(QPoint(0, 0), caja);
    const auto dpi = [](int puntosPorMetro) {
        return puntosPorMetro > 0 ? puntosPorMetro * 0.0254 : kDpiSinResolucion;
    };
    QSizeF tamano(imagen.width() * kTwipsEnPulgada / dpi(imagen.dotsPerMeterX()),
                  imagen.height() * kTwipsEnPulgada / dpi(imagen.dotsPerMeterY()));
    if (modo == ModoImagen::Ajustar)
        tamano.scale(QSizeF(caja), Qt::KeepAspectRatio);
    static const int columna[] = {0, 1, 2, 2, 2, 1, 0, 0, 1};
    static const int renglon[] = {0, 0, 0, 1, 2, 2, 2, 1, 1};
    const int i = int(alineacion);
    const double x = (caja.width() - tamano.width()) * columna[i] / 2.0;
    const double y = (caja.height() - tamano.height()) * renglon[i] / 2.0;
    return QRectF(QPointF(x, y), tamano).toRect();
}

// One band to print, in printing order: its section, the row its fields read,
// its number on the page and the detail rows its functions run over (null: a
// detail band's own row alone).
struct Paso
{
    const SeccionReporte *seccion = nullptr;
    BandaReporte banda = BandaReporte::Detalle;
    int fila = -1;
    int numero = -1;
    const QList<int> *detalles = nullptr;
};

// What is left of a band split over pages: its elements still to print (by
// their order in the band as measured), how far up they have moved (the top
// of the first of them on the page before) and the height left.
struct Resto
{
    QList<int> elementos;
    int arriba = 0;
    int alto = 0;
};

// Where a page starts: at a band, or inside one split over pages (what is
// left of it).
struct InicioPagina
{
    int paso = 0;
    std::optional<Resto> resto;
};

class Paginador
{
public:
    Paginador(const DisenoReporte &d, const FilasReporte &f)
        : m_d(d)
        , m_f(f)
        , m_altoPapel(AltoPapel(d.orientacion))
    {
        QList<int> arriba;
        arriba.reserve(m_f.filas());
        m_nodos.reserve(std::size_t(m_f.filas()));
        m_pasos.reserve(std::size_t(m_f.filas()) + 2);
        for (int r = 0; r < m_f.filas(); ++r)
            arriba << nuevoNodo(&m_f, r, QString(), -1);
        m_todo = construir(0, arriba);
        m_primera = arriba.isEmpty() ? -1 : arriba.first();
        anotar(m_todo, 0);
        anotar({&m_d.pieReporte, BandaReporte::PieReporte, m_primera, -1, &m_todo.hojas});
        // The page header and footer read no row: the same on every page.
        m_encabezado = medir(m_d.encabezadoPagina, BandaReporte::EncabezadoPagina, {});
        m_pie = medir(m_d.piePagina, BandaReporte::PiePagina, {});
    }

    // Every page, laid out in one pass.
    QList<PaginaReporte> todas()
    {
        m_modo = Modo::Todas;
        empezar(0);
        recorrer(0);
        m_paginas.append(std::move(m_pagina));
        return std::move(m_paginas);
    }

    // The pages counted from the heights of the bands, where each starts
    // noted; answers their number.
    int contar()
    {
        m_modo = Modo::Contar;
        m_inicios = {InicioPagina{}};
        empezar(0);
        recorrer(0);
        return int(m_inicios.size());
    }

    // One page (from 0) of those counted, laid out from where it starts.
    PaginaReporte pagina(int numero)
    {
        m_modo = Modo::Una;
        const InicioPagina inicio = m_inicios.at(std::size_t(numero));
        empezar(numero);
        int desde = inicio.paso;
        if (inicio.resto) {
            // The band is measured whole once more, and what the count left
            // of it placed.
            m_paso = inicio.paso;
            const Paso &p = m_pasos.at(std::size_t(inicio.paso));
            m_saltoPendiente = p.seccion->saltoDespues();
            const BandaMedida m = medir(*p.seccion, p.banda, contexto(p));
            partir(cajasDe(m), &m, *inicio.resto);
            ++desde;
        }
        if (!m_fin)
            recorrer(desde);
        return std::move(m_pagina);
    }

private:
    // All pages kept; only the heights, for the count; the one page asked for.
    enum class Modo { Todas, Contar, Una };

    int nuevoNodo(const FilasReporte *conjunto, int fila, const QString &capitulo, int padre)
    {
        m_nodos.push_back({conjunto, fila, capitulo, padre});
        return int(m_nodos.size()) - 1;
    }

    // The value of a field for a row: of the row itself, or of the first row
    // above it that has the field; naming a chapter, of the row of that
    // chapter above it, or else of the first row of that chapter below it.
    // A field the layout names (`delDiseno`: a string that lives as long as
    // the layout) has its column found once for each list of columns; any
    // other is looked up by name.
    ValorCampo valor(int nodo, const QString &campo, const QString &capitulo, bool delDiseno = true) const
    {
        const auto columna = [&](const FilasReporte *conjunto) {
            return delDiseno ? columnaDe(*conjunto, campo) : conjunto->columna(campo);
        };
        const auto en = [&](const FilasReporte *conjunto, int fila, int c) {
            const QVariantList &valores = conjunto->fila(fila);
            return ValorCampo{{conjunto, fila}, c >= 0 && c < valores.size() ? &valores.at(c) : &m_nulo};
        };
        for (int n = nodo; n >= 0; n = m_nodos.at(std::size_t(n)).padre) {
            const Nodo &x = m_nodos.at(std::size_t(n));
            if (capitulo.isEmpty()) {
                const int c = columna(x.conjunto);
                if (c >= 0)
                    return en(x.conjunto, x.fila, c);
                continue;
            }
            if (x.capitulo.compare(capitulo, Qt::CaseInsensitive) == 0)
                return en(x.conjunto, x.fila, columna(x.conjunto));
        }
        if (nodo >= 0 && !capitulo.isEmpty()) {
            const Nodo &x = m_nodos.at(std::size_t(nodo));
            const FilasReporte *hijos = x.conjunto->capitulo(capitulo, x.fila);
            if (hijos && !hijos->vacia())
                return en(hijos, 0, columna(hijos));
        }
        return {{nullptr, -1}, &m_nulo};
    }

    // The column of a field of the layout in a set: the sets of the rows of
    // one statement share one list of columns, so a field's column is found
    // by name once for all their rows.
    int columnaDe(const FilasReporte &conjunto, const QString &campo) const
    {
        const std::pair<const void *, const void *> clave(conjunto.columnas().constData(), campo.constData());
        auto it = m_columnas.constFind(clave);
        if (it == m_columnas.constEnd())
            it = m_columnas.insert(clave, conjunto.columna(campo));
        return *it;
    }

    Arbol construir(int nivel, const QList<int> &nodos)
    {
        Arbol a;
        if (nivel >= m_d.grupos.size()) {
            a.hojas = nodos;
            return a;
        }
        const GrupoReporte &g = m_d.grupos.at(nivel);
        const auto agregar = [&](int cabeza, const QList<int> &filas) {
            Arbol h = construir(nivel + 1, filas);
            h.cabeza = cabeza;
            a.hojas += h.hojas;
            a.hijos.append(std::move(h));
        };
        const bool conCapitulos = !nodos.isEmpty() && m_nodos.at(std::size_t(nodos.first())).conjunto->tieneHijos();
        if (!g.campo.isEmpty()) {
            // Each row's value read once, not at every comparison.
            std::vector<std::pair<int, QVariant>> filas;
            filas.reserve(std::size_t(nodos.size()));
            for (int n : nodos)
                filas.emplace_back(n, *valor(n, g.campo, QString()).valor);
            if (g.ordenar) {
                std::stable_sort(filas.begin(), filas.end(),
                                 [](const auto &x, const auto &y) { return comparar(x.second, y.second) < 0; });
            }
            QList<int> corrida;
            QVariant anterior;
            for (const auto &[n, v] : filas) {
                if (!corrida.isEmpty() && comparar(v, anterior) != 0) {
                    agregar(corrida.first(), corrida);
                    corrida.clear();
                }
                corrida << n;
                anterior = v;
            }
            if (!corrida.isEmpty())
                agregar(corrida.first(), corrida);
        } else if (conCapitulos) {
            for (int n : nodos) {
                const Nodo x = m_nodos.at(std::size_t(n));
                const QString nombre = g.capitulo.isEmpty() ? x.conjunto->capitulos().first() : g.capitulo;
                QList<int> filas;
                if (const FilasReporte *hijos = x.conjunto->capitulo(nombre, x.fila)) {
                    for (int h = 0; h < hijos->filas(); ++h)
                        filas << nuevoNodo(hijos, h, nombre, n);
                }
                agregar(n, filas);
            }
        } else {
            agregar(nodos.isEmpty() ? -1 : nodos.first(), nodos);
        }
        return a;
    }

    // The bands in printing order: each group's header, its rows or inner
    // groups and its footer. A hidden or empty band is left out; the rows and
    // groups keep their numbers.
    void anotar(const Arbol &a, int nivel)
    {
        if (nivel >= m_d.grupos.size()) {
            for (int n : a.hojas)
                anotar({&m_d.detalle, BandaReporte::Detalle, n, m_detalle++, nullptr});
            return;
        }
        const GrupoReporte &g = m_d.grupos.at(nivel);
        for (const Arbol &h : a.hijos) {
            const int numero = m_grupo++;
            anotar({&g.encabezado, BandaReporte::EncabezadoGrupo, h.cabeza, numero, &h.hojas});
            anotar(h, nivel + 1);
            anotar({&g.pie, BandaReporte::PieGrupo, h.cabeza, numero, &h.hojas});
        }
    }
    void anotar(const Paso &p)
    {
        if (p.seccion->visible && !p.seccion->vacia())
            m_pasos.push_back(p);
    }

    static ContextoBanda contexto(const Paso &p)
    {
        if (p.detalles)
            return {p.fila, std::span<const int>(p.detalles->constData(), std::size_t(p.detalles->size())), p.numero};
        return {p.fila, std::span<const int>(&p.fila, 1), p.numero};
    }

    // A sum printed in a number format of fixed decimals adds its values as
    // they print, each rounded to those decimals as the format rounds it, so
    // that the total is the sum of the lines printed above it (and of the
    // group totals, each already a sum of printed figures); none for another
    // format, whose sum is the plain one.
    static std::optional<double> sumaComoSeImprime(const QList<double> &numeros, const QString &formato)
    {
        const std::optional<int> decimales = decimalesDeFormato(formato);
        if (!decimales)
            return std::nullopt;
        double suma = 0;
        for (double x : numeros)
            suma = Round(suma + Round(x, *decimales), *decimales);
        return suma;
    }
    static std::optional<int> decimalesDeFormato(const QString &formato)
    {
        const QString seccion = formato.section(QLatin1Char(';'), 0, 0);
        static const QRegularExpression kNumero(QStringLiteral("^[^0#.%a-zA-Z]*[#0,]+(\\.([#0]*))?[^0#.%a-zA-Z]*$"));
        const QRegularExpressionMatch m = kNumero.match(seccion);
        if (!m.hasMatch())
            return std::nullopt;
        return int(m.capturedLength(2));
    }

    QString textoFuncion(const ControlReporte &c, std::span<const int> detalles) const
    {
        // A field of a row above the detail counts once for that row, however
        // many detail rows it has.
        QSet<Origen> vistos;
        QList<double> numeros;
        QVariant extremo;
        int filas = 0;
        for (int d : detalles) {
            const auto [origen, valorFila] = valor(d, c.campo, c.capitulo);
            if (origen.first == nullptr || vistos.contains(origen))
                continue;
            vistos.insert(origen);
            ++filas;
            const QVariant &v = *valorFila;
            if (v.isNull())
                continue;
            numeros << v.toDouble();
            const int orden = extremo.isValid() ? comparar(v, extremo) : 0;
            if (!extremo.isValid() || (c.funcion == FuncionReporte::Minimo ? orden < 0 : orden > 0))
                extremo = v;
        }
        const qsizetype n = numeros.size();
        double suma = 0;
        for (double x : std::as_const(numeros))
            suma += x;
        QVariant resultado;
        switch (c.funcion) {
        case FuncionReporte::Suma:
            if (n > 0)
                resultado = sumaComoSeImprime(numeros, c.formato).value_or(suma);
            break;
        case FuncionReporte::Promedio:
            if (n > 0)
                resultado = suma / double(n);
            break;
        case FuncionReporte::Minimo:
        case FuncionReporte::Maximo:
            resultado = extremo;
            break;
        case FuncionReporte::CuentaFilas:
            resultado = filas;
            break;
        case FuncionReporte::CuentaValores:
            resultado = int(n);
            break;
        case FuncionReporte::DesviacionEstandar:
        case FuncionReporte::ErrorEstandar: {
            // The sample's: over n - 1.
            if (n < 2)
                break;
            const double media = suma / double(n);
            double cuadrados = 0;
            for (double x : std::as_const(numeros))
                cuadrados += (x - media) * (x - media);
            const double desviacion = std::sqrt(cuadrados / double(n - 1));
            resultado = c.funcion == FuncionReporte::DesviacionEstandar ? desviacion
                                                                        : desviacion / std::sqrt(double(n));
            break;
        }
        }
        if (c.alFormatear)
            resultado = c.alFormatear(resultado);
        return resultado.isValid() ? FormatearValorRejilla(resultado, c.formato) : QString();
    }

    // Moves each element down by the whole growth of what lies above it in
    // its column: the most, over the controls designed above it that share
    // some of its width, of how far each was moved plus how much it grew, so
    // that growth is carried through stacked controls and never prints one
    // text over another. A control that starts above it and reaches down
    // beside or around it (a box round a heading) takes it along by as much
    // as it moved itself. A control beside a grown column keeps its place.
    // Answers how much the band grows: the most any column grew.
    static int apilar(QList<ElementoPagina> &elementos, const QList<QRect> &disenados, const QList<int> &crecidos)
    {
        QList<int> desplazado;
        const int crecioBanda = desplazamientos(disenados, crecidos, desplazado);
        for (qsizetype i = 0; i < elementos.size(); ++i)
            elementos[i].rect.translate(0, desplazado.at(i));
        return crecioBanda;
    }
    // How far each control moves down (`desplazado`) and how much the band
    // grows, for apilar.
    static int desplazamientos(const QList<QRect> &disenados, const QList<int> &crecidos, QList<int> &desplazado)
    {
        const qsizetype n = disenados.size();
        QList<qsizetype> orden(n);
        std::iota(orden.begin(), orden.end(), qsizetype(0));
        std::stable_sort(orden.begin(), orden.end(),
                         [&](qsizetype a, qsizetype b) { return disenados.at(a).top() < disenados.at(b).top(); });
        // A rule of no width still stands in the column of its place.
        const auto derecha = [](const QRect &r) { return r.left() + std::max(r.width(), 1); };
        desplazado.fill(0, n);
        int crecioBanda = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const QRect &abajo = disenados.at(orden.at(i));
            int desplazar = 0;
            for (qsizetype j = 0; j < i; ++j) {
                const qsizetype k = orden.at(j);
                const QRect &arriba = disenados.at(k);
                if (arriba.top() >= abajo.top() || arriba.left() >= derecha(abajo) || abajo.left() >= derecha(arriba))
                    continue;
                const bool encima = arriba.top() + arriba.height() <= abajo.top();
                desplazar = std::max(desplazar, desplazado.at(k) + (encima ? crecidos.at(k) : 0));
            }
            desplazado[orden.at(i)] = desplazar;
            crecioBanda = std::max(crecioBanda, desplazar + crecidos.at(orden.at(i)));
        }
        return crecioBanda;
    }

    // Whether a control prints at all: a box of no size prints nothing; a rule
    // of no height is level, one of no width upright.
    static bool imprime(const ControlReporte &c)
    {
        const bool esLinea = c.tipo == TipoControlReporte::Linea;
        return c.visible && c.ancho >= 0 && c.alto >= 0 && (esLinea || (c.ancho != 0 && c.alto != 0))
               && (!esLinea || c.ancho != 0 || c.alto != 0);
    }
    static bool esTexto(const ControlReporte &c)
    {
        return c.tipo == TipoControlReporte::Etiqueta || c.tipo == TipoControlReporte::Campo
               || c.tipo == TipoControlReporte::Funcion;
    }

    // The text of a label, a field or a function for the band's row.
    QString textoControl(const ControlReporte &c, const ContextoBanda &ctx) const
    {
        switch (c.tipo) {
        case TipoControlReporte::Etiqueta:
            return c.texto;
        case TipoControlReporte::Campo: {
            if (!c.calcular && !c.alFormatear)
                return FormatearValorRejilla(*valor(ctx.fila, c.campo, c.capitulo).valor, c.formato);
            QVariant v = c.calcular ? c.calcular(
                             [&](const QString &campo) { return *valor(ctx.fila, campo, c.capitulo, false).valor; })
                                    : *valor(ctx.fila, c.campo, c.capitulo).valor;
            if (c.alFormatear)
                v = c.alFormatear(v);
            return FormatearValorRejilla(v, c.formato);
        }
        case TipoControlReporte::Funcion:
            return textoFuncion(c, ctx.detalles);
        default:
            return QString();
        }
    }

    BandaMedida medir(const SeccionReporte &s, BandaReporte banda, const ContextoBanda &ctx) const
    {
        BandaMedida m;
        if (!s.visible)
            return m;
        m.alto = s.alto;
        // Each element's designed box and how much taller its text made it.
        QList<QRect> disenados;
        QList<int> crecidos;
        m.elementos.reserve(s.controles.size());
        disenados.reserve(s.controles.size());
        crecidos.reserve(s.controles.size());
        for (const ControlReporte &c : s.controles) {
            if (!imprime(c))
                continue;
            ElementoPagina e;
            e.banda = banda;
            e.fila = ctx.numero;
            e.control = c.nombre;
            e.seccion = s.nombre;
            e.rect = QRect(c.izquierda, c.arriba, c.ancho, c.alto);
            e.fuente = fuenteDe(c);
            e.puntos = puntosDe(c);
            e.negrita = c.negrita;
            e.cursiva = c.cursiva;
            e.alineacion = c.alineacion;
            e.alineacionVertical = c.alineacionVertical;
            e.color = c.color;
            if (c.fondoOpaco)
                e.fondo = c.colorFondo;
            if (c.borde)
                e.borde = c.colorBorde;
            switch (c.tipo) {
            case TipoControlReporte::Etiqueta:
                e.etiqueta = true;
                break;
            case TipoControlReporte::Linea:
                e.tipo = TipoElementoPagina::Linea;
                e.inclinacion = c.inclinacion;
                break;
            case TipoControlReporte::Caja:
                e.tipo = TipoElementoPagina::Caja;
                e.forma = c.forma;
                break;
            case TipoControlReporte::Imagen:
                e.tipo = TipoElementoPagina::Imagen;
                e.imagen = c.imagen;
                e.codigoBarras = c.codigoBarras;
                e.rectImagen = lugarImagen(c.imagen, e.rect.size(), c.alineacionImagen, c.modoImagen);
                break;
            default:
                break;
            }
            if (esTexto(c)) {
                e.texto = textoControl(c, ctx);
                const bool crece = c.crecer && !e.texto.isEmpty();
                if (!crece && esCifra(c, e.texto))
                    achicarHastaCaber(e, c);
                const Letra &letra = e.puntos == puntosDe(c) ? letraDe(c)
                                                             : letraDe(e.fuente, e.puntos, e.negrita, e.cursiva);
                e.lineas = crece ? lineasQueCrecen(c, e.texto, letra.fuente)
                                 : partirLineas(e.texto, letra.fuente, c.ancho, false);
                e.interlineado = letra.interlineado;
                e.ajustar = crece;
                const int alto = int(e.lineas.size()) * e.interlineado;
                if (crece && alto > c.alto)
                    e.rect.setHeight(alto);
            }
            disenados.append(QRect(c.izquierda, c.arriba, c.ancho, c.alto));
            crecidos.append(e.rect.height() - c.alto);
            m.elementos.append(std::move(e));
        }
        m.alto += apilar(m.elementos, disenados, crecidos);
        for (const ElementoPagina &e : std::as_const(m.elementos))
            m.alto = std::max(m.alto, e.rect.top() + std::max(e.rect.height(), 0));
        return m;
    }

    // A growing text's lines. One the count found on one line is that line,
    // the whole text less its trailing spaces (what laying out its words
    // gives), without laying them out again.
    QStringList lineasQueCrecen(const ControlReporte &c, const QString &texto, const QFont &fuente) const
    {
        QHash<QString, int> &deControl = m_lineas[&c];
        const auto cuenta = deControl.constFind(texto);
        if (cuenta != deControl.constEnd() && *cuenta == 1 && !texto.contains(QLatin1Char('\r'))
            && !texto.contains(QLatin1Char('\n'))) {
            QString linea = texto;
            while (linea.endsWith(QLatin1Char(' ')))
                linea.chop(1);
            return {linea};
        }
        QStringList lineas = partirLineas(texto, fuente, c.ancho, true);
        deControl.insert(texto, int(lineas.size()));
        return lineas;
    }

    QString fuenteDe(const ControlReporte &c) const { return c.fuente.isEmpty() ? m_d.fuente : c.fuente; }
    double puntosDe(const ControlReporte &c) const { return c.puntos > 0 ? c.puntos : m_d.puntos; }

    // A band's height for the count, as medir gives it: with no text grown
    // out of its box, the height of its boxes (the same for every row); the
    // growing texts are the only ones read, and a band where one grows is
    // measured whole.
    struct FormaSeccion
    {
        int alto = 0;
        QList<QRect> disenados;                  // the boxes of the controls that print, in order
        QList<qsizetype> crecientes;             // the growing texts among them ...
        QList<const ControlReporte *> controles; // ... and those controls
        QList<int> interlineados;                // ... with the height of their lines
        QList<QFont> fuentes;                    // ... and their fonts
    };
    const FormaSeccion &forma(const SeccionReporte &s) const
    {
        auto it = m_formas.find(&s);
        if (it == m_formas.end()) {
            FormaSeccion f;
            f.alto = s.alto;
            for (const ControlReporte &c : s.controles) {
                if (!imprime(c))
                    continue;
                f.alto = std::max(f.alto, c.arriba + c.alto);
                if (c.crecer && esTexto(c)) {
                    f.crecientes << f.disenados.size();
                    f.controles << &c;
                    const Letra &letra = letraDe(c);
                    f.interlineados << letra.interlineado;
                    f.fuentes << letra.fuente;
                }
                f.disenados << QRect(c.izquierda, c.arriba, c.ancho, c.alto);
            }
            it = m_formas.insert(&s, f);
        }
        return *it;
    }
    // `crecidos`: how much taller each element grew, or empty when none did.
    int altoDe(const SeccionReporte &s, const ContextoBanda &ctx, QList<int> &crecidos) const
    {
        const FormaSeccion &f = forma(s);
        crecidos.clear();
        for (qsizetype k = 0; k < f.crecientes.size(); ++k) {
            const ControlReporte &c = *f.controles.at(k);
            const int lineas = lineasContadas(c, ctx, f.fuentes.at(k));
            if (lineas == 0)
                continue;
            const int crecido = lineas * f.interlineados.at(k) - c.alto;
            if (crecido > 0) {
                if (crecidos.isEmpty())
                    crecidos.fill(0, f.disenados.size());
                crecidos[f.crecientes.at(k)] = crecido;
            }
        }
        if (crecidos.isEmpty())
            return f.alto;
        // As medir places them: each box moved down by what grew above it.
        QList<int> desplazado;
        int alto = s.alto + desplazamientos(f.disenados, crecidos, desplazado);
        for (qsizetype i = 0; i < f.disenados.size(); ++i)
            alto = std::max(alto,
                            f.disenados.at(i).top() + desplazado.at(i) + f.disenados.at(i).height() + crecidos.at(i));
        return alto;
    }

    // How many lines a growing text prints in for the band's row; 0 when it
    // is empty. A field read as it stands (no hook of the layout's) whose
    // value is a text gives the same lines wherever that text repeats: they
    // are kept by the value, which is then neither formatted nor broken again.
    int lineasContadas(const ControlReporte &c, const ContextoBanda &ctx, const QFont &fuente) const
    {
        const auto contar = [&] {
            const QString texto = textoControl(c, ctx);
            if (texto.isEmpty())
                return 0;
            QHash<QString, int> &deControl = m_lineas[&c];
            auto lineas = deControl.constFind(texto);
            if (lineas == deControl.constEnd())
                lineas = deControl.insert(texto, int(partirLineas(texto, fuente, c.ancho, true).size()));
            return *lineas;
        };
        if (c.tipo != TipoControlReporte::Campo || c.calcular || c.alFormatear)
            return contar();
        const QVariant &v = *valor(ctx.fila, c.campo, c.capitulo).valor;
        if (v.typeId() != QMetaType::QString)
            return contar();
        const QString &crudo = *static_cast<const QString *>(v.constData());
        QHash<QString, int> &porValor = m_lineasPorValor[&c];
        auto lineas = porValor.constFind(crudo);
        if (lineas == porValor.constEnd())
            lineas = porValor.insert(crudo, contar());
        return *lineas;
    }

    // Where the elements of a band land, as medir places them: from the
    // boxes and the growth altoDe found, or from the band measured.
    static QList<QRect> cajasDe(const FormaSeccion &f, const QList<int> &crecidos)
    {
        if (crecidos.isEmpty())
            return f.disenados;
        QList<int> desplazado;
        desplazamientos(f.disenados, crecidos, desplazado);
        QList<QRect> cajas = f.disenados;
        for (qsizetype i = 0; i < cajas.size(); ++i) {
            cajas[i].translate(0, desplazado.at(i));
            cajas[i].setHeight(cajas.at(i).height() + crecidos.at(i));
        }
        return cajas;
    }
    static QList<QRect> cajasDe(const BandaMedida &m)
    {
        QList<QRect> cajas;
        cajas.reserve(m.elementos.size());
        for (const ElementoPagina &e : m.elementos)
            cajas.append(e.rect);
        return cajas;
    }

    // A font, its measures and the height of its line, found once per report.
    struct Letra
    {
        explicit Letra(const QFont &f)
            : fuente(f)
            , metricas(f)
            , interlineado(int(std::ceil(metricas.lineSpacing())))
        {
            anchos.fill(-1);
        }
        QFont fuente;
        QFontMetricsF metricas;
        int interlineado = 0;
        mutable std::array<double, 128> anchos; // of the first characters, as they are asked for
    };

    // A figure is never cut at its box: one wider than its box (an amount of
    // many digits in a narrow total) prints in smaller letters, whole, down to
    // a size that still reads. A figure: signs, a dollar and spaces, digits
    // with their thousands' commas, a decimal part and a percent sign, blanks
    // around it (read by hand: it is asked of every formatted text printed).
    static bool esCifra(const ControlReporte &c, const QString &texto)
    {
        if ((c.tipo != TipoControlReporte::Campo && c.tipo != TipoControlReporte::Funcion) || c.formato.isEmpty())
            return false;
        const QStringView t = QStringView(texto).trimmed();
        const qsizetype n = t.size();
        const auto digito = [&](qsizetype i) { return i < n && t.at(i) >= u'0' && t.at(i) <= u'9'; };
        qsizetype i = 0;
        while (i < n && (t.at(i) == u'-' || t.at(i) == u'+' || t.at(i) == u'$' || t.at(i) == u' '))
            ++i;
        if (!digito(i))
            return false;
        while (digito(i) || (i < n && t.at(i) == u','))
            ++i;
        if (i < n && t.at(i) == u'.') {
            ++i;
            while (digito(i))
                ++i;
        }
        if (i < n && t.at(i) == u'%')
            ++i;
        return i == n;
    }
    void achicarHastaCaber(ElementoPagina &e, const ControlReporte &c) const
    {
        if (cabeDeSobra(letraDe(c), e.texto, c.ancho))
            return;
        constexpr double kPuntosMinimos = 4.0;
        while (e.puntos > kPuntosMinimos
               && letraDe(e.fuente, e.puntos, e.negrita, e.cursiva).metricas.horizontalAdvance(e.texto) > c.ancho)
            e.puntos = std::max(kPuntosMinimos, e.puntos - 0.25);
    }
    // Whether a figure fits its box with room to spare: its characters' own
    // widths, with a quarter more and a letter's height for whatever setting
    // them side by side could add, are narrower than the box. Only a figure
    // near its box's width is measured as it prints.
    static bool cabeDeSobra(const Letra &letra, const QString &texto, int ancho)
    {
        double suma = 0;
        for (const QChar ch : texto) {
            if (ch.unicode() >= letra.anchos.size())
                return false;
            double &a = letra.anchos[ch.unicode()];
            if (a < 0)
                a = letra.metricas.horizontalAdvance(ch);
            suma += a;
        }
        return suma * 1.25 + letra.fuente.pixelSize() <= ancho;
    }

    const Letra &letraDe(const QString &fuente, double puntos, bool negrita, bool cursiva) const
    {
        auto clave = std::make_tuple(fuente, puntos, negrita, cursiva);
        auto it = m_letras.find(clave);
        if (it == m_letras.end())
            it = m_letras.emplace(std::move(clave), Letra(fuenteTwips(fuente, puntos, negrita, cursiva))).first;
        return it->second;
    }
    // A control's own font, found once (not for each row it prints).
    const Letra &letraDe(const ControlReporte &c) const
    {
        const Letra *&l = m_letrasControl[&c];
        if (!l)
            l = &letraDe(fuenteDe(c), puntosDe(c), c.negrita, c.cursiva);
        return *l;
    }

    int limite() const { return m_altoPapel - m_d.margenInferior - m_pie.alto; }

    // The state at the top of page `numero`.
    void empezar(int numero)
    {
        m_numero = numero;
        m_pagina = {};
        m_fin = false;
        m_saltoPendiente = false;
        abrirPagina();
    }

    void recorrer(int desde)
    {
        for (m_paso = desde; m_paso < int(m_pasos.size()) && !m_fin; ++m_paso)
            colocar(m_pasos.at(std::size_t(m_paso)));
        if (!m_fin)
            cerrarPagina();
    }

    void abrirPagina()
    {
        m_y = m_d.margenSuperior;
        if (m_numero == 0)
            poner(medir(m_d.encabezadoReporte, BandaReporte::EncabezadoReporte, {m_primera, {}, -1}));
        poner(m_encabezado);
        m_conContenido = false;
    }

    void cerrarPagina()
    {
        m_y = m_altoPapel - m_d.margenInferior - m_pie.alto;
        poner(m_pie);
    }

    // The page ends; the next starts, but for the one page asked for. `resto`
    // is what is left of a band split over the two.
    void nuevaPagina(const Resto *resto = nullptr)
    {
        cerrarPagina();
        switch (m_modo) {
        case Modo::Una:
            m_fin = true;
            return;
        case Modo::Todas:
            m_paginas.append(std::move(m_pagina));
            break;
        case Modo::Contar:
            m_inicios.push_back({m_paso, resto ? std::optional<Resto>(*resto) : std::nullopt});
            break;
        }
        m_pagina = {};
        ++m_numero;
        abrirPagina();
    }

    void poner(const BandaMedida &m) { poner(BandaMedida(m)); }
    // A band measured for this place alone gives its elements up.
    void poner(BandaMedida &&m)
    {
        if (m_modo != Modo::Contar) {
            for (ElementoPagina &e : m.elementos) {
                e.rect.translate(m_d.margenIzquierdo, m_y);
                m_pagina.elementos.append(std::move(e));
            }
        }
        m_y += m.alto;
    }

    void colocar(const Paso &p)
    {
        const SeccionReporte &s = *p.seccion;
        if ((m_saltoPendiente || s.saltoAntes()) && m_conContenido) {
            nuevaPagina();
            if (m_fin)
                return;
        }
        m_saltoPendiente = s.saltoDespues();
        const ContextoBanda ctx = contexto(p);
        // The count needs only the band's height, and where its elements
        // land when it does not fit; the page laid out, the band measured.
        std::optional<BandaMedida> m;
        QList<int> crecidos;
        const int alto = m_modo == Modo::Contar ? altoDe(s, ctx, crecidos) : (m = medir(s, p.banda, ctx))->alto;
        const auto ponerEntera = [&] {
            if (m)
                poner(std::move(*m));
            else
                m_y += alto;
            m_conContenido = true;
        };
        if (alto <= limite() - m_y) {
            ponerEntera();
            return;
        }
        if (s.mantenerJunta && m_conContenido) {
            nuevaPagina();
            if (m_fin)
                return;
            if (alto <= limite() - m_y) {
                ponerEntera();
                return;
            }
        }
        // Split by its elements: every one is needed.
        Resto todo;
        const QList<QRect> cajas = m ? cajasDe(*m) : cajasDe(forma(s), crecidos);
        todo.elementos.resize(cajas.size());
        std::iota(todo.elementos.begin(), todo.elementos.end(), 0);
        todo.alto = alto;
        partir(cajas, m ? &*m : nullptr, std::move(todo));
    }

    // A band that does not fit: what fits stays on this page, the rest goes
    // on to the next ones below their page headers. `cajas` are its elements'
    // places in the band as measured; the elements themselves (`medida`)
    // only when the page is laid out.
    void partir(const QList<QRect> &cajas, const BandaMedida *medida, Resto r)
    {
        while (true) {
            const int disponible = limite() - m_y;
            QList<int> aqui;
            Resto resto;
            aqui.reserve(r.elementos.size());
            resto.elementos.reserve(r.elementos.size());
            for (int i : std::as_const(r.elementos)) {
                if (cajas.at(i).bottom() - r.arriba + 1 <= disponible)
                    aqui.append(i);
                else
                    resto.elementos.append(i);
            }
            if (aqui.isEmpty() && !m_conContenido && !resto.elementos.isEmpty()) {
                // Taller than a whole page: printed cut rather than never.
                aqui.append(resto.elementos.takeFirst());
            }
            if (medida) {
                for (int i : std::as_const(aqui)) {
                    ElementoPagina e = medida->elementos.at(i);
                    e.rect.translate(m_d.margenIzquierdo, m_y - r.arriba);
                    m_pagina.elementos.append(std::move(e));
                }
            }
            m_y += std::min(r.alto, disponible);
            m_conContenido = true;
            if (resto.elementos.isEmpty())
                return;
            int arriba = cajas.at(resto.elementos.first()).top();
            for (int i : std::as_const(resto.elementos))
                arriba = std::min(arriba, cajas.at(i).top());
            resto.arriba = arriba;
            resto.alto = r.alto - (arriba - r.arriba);
            r = std::move(resto);
            nuevaPagina(&r);
            if (m_fin)
                return;
        }
    }

    const DisenoReporte &m_d;
    const FilasReporte &m_f;
    const int m_altoPapel;
    std::vector<Nodo> m_nodos;
    Arbol m_todo;
    std::vector<Paso> m_pasos;
    // Node-based: the fonts found for the controls stay where they are.
    mutable std::map<std::tuple<QString, double, bool, bool>, Letra> m_letras;
    mutable QHash<const ControlReporte *, const Letra *> m_letrasControl;
    // A field's column, by the list of columns and the field's name as the
    // layout holds them.
    mutable QHash<std::pair<const void *, const void *>, int> m_columnas;
    const QVariant m_nulo; // the value of a field no row has
    mutable QHash<const SeccionReporte *, FormaSeccion> m_formas;
    // A growing text's lines, by control and text.
    mutable QHash<const ControlReporte *, QHash<QString, int>> m_lineas;
    // ... and by the field's text as read, for the count.
    mutable QHash<const ControlReporte *, QHash<QString, int>> m_lineasPorValor;
    BandaMedida m_encabezado;
    BandaMedida m_pie;
    Modo m_modo = Modo::Todas;
    QList<PaginaReporte> m_paginas;
    PaginaReporte m_pagina;
    std::vector<InicioPagina> m_inicios;
    int m_numero = 0;
    int m_paso = 0;
    bool m_fin = false; // the one page asked for is done
    int m_primera = -1;
    int m_y = 0;
    int m_detalle = 0;
    int m_grupo = 0;
    bool m_conContenido = false;   // the page holds a band besides its headers
    bool m_saltoPendiente = false; // the last band asked for a page after it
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

const ElementoPagina *PaginaReporte::deControl(const QString &control) const
{
    for (const ElementoPagina &e : elementos) {
        if (e.control.compare(control, Qt::CaseInsensitive) == 0)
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
        case 'D':
            r += FormatearValorRejilla(QVariant(momento.date()), QStringLiteral("dddd, d \\de mmmm \\de yyyy"));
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

namespace {

// The page codes of the labels of a page, now that the number of pages is known.
void resolverCodigos(PaginaReporte &pagina, int numero, int total, const QDateTime &momento)
{
    for (ElementoPagina &e : pagina.elementos) {
        if (!e.etiqueta || !e.texto.contains(QLatin1Char('%')))
            continue;
        e.texto = ResolverCodigosPagina(e.texto, numero, total, momento);
        for (QString &l : e.lineas)
            l = ResolverCodigosPagina(l, numero, total, momento);
    }
}

// The document without its pages, once the rows and the width pass.
DocumentoReporte documentoDe(const DisenoReporte &diseno, const FilasReporte &filas)
{
    if (filas.vacia())
        throw ErrorVeltrano(QStringLiteral("El reporte no tiene filas"), kReporteSinFilas);
    DocumentoReporte doc;
    doc.orientacion = diseno.orientacion;
    doc.fondo = diseno.fondo;
    doc.anchoUsado = diseno.margenIzquierdo + diseno.ancho + diseno.margenDerecho;
    if (doc.anchoUsado > AnchoPapel(diseno.orientacion))
        throw ErrorVeltrano(QStringLiteral("El ancho del reporte es mayor que el ancho del papel"),
                            kReporteMasAnchoQuePapel);
    return doc;
}

} // namespace

// The pages of a document laid out on demand.
class PaginasDiferidas
{
public:
    virtual ~PaginasDiferidas() = default;
    virtual qsizetype total() const = 0;
    virtual bool hecha(qsizetype i) const = 0;
    virtual const PaginaReporte &pagina(qsizetype i) = 0;
};

namespace {

// The layout and the rows of a document laid out on demand, with the pages
// laid out so far.
class PaginadorDiferido final : public PaginasDiferidas
{
public:
    PaginadorDiferido(DisenoReporte diseno, FilasReporte filas, const QDateTime &momento)
        : m_diseno(std::move(diseno))
        , m_filas(std::move(filas))
        , m_momento(momento)
        , m_paginador(m_diseno, m_filas)
    {
        m_paginas.resize(std::size_t(m_paginador.contar()));
    }
    PaginadorDiferido(const PaginadorDiferido &) = delete;
    PaginadorDiferido &operator=(const PaginadorDiferido &) = delete;

    qsizetype total() const override { return qsizetype(m_paginas.size()); }
    bool hecha(qsizetype i) const override { return m_paginas.at(std::size_t(i)) != nullptr; }
    const PaginaReporte &pagina(qsizetype i) override
    {
        std::unique_ptr<PaginaReporte> &p = m_paginas.at(std::size_t(i));
        if (!p) {
            auto nueva = std::make_unique<PaginaReporte>(m_paginador.pagina(int(i)));
            resolverCodigos(*nueva, int(i) + 1, int(total()), m_momento);
            p = std::move(nueva);
        }
        return *p;
    }

private:
    const DisenoReporte m_diseno;
    const FilasReporte m_filas;
    const QDateTime m_momento;
    Paginador m_paginador;
    std::vector<std::unique_ptr<PaginaReporte>> m_paginas;
};

} // namespace

PaginasDocumento::PaginasDocumento(QList<PaginaReporte> paginas)
    : m_hechas(std::move(paginas))
{}

PaginasDocumento::PaginasDocumento(std::shared_ptr<PaginasDiferidas> diferidas)
    : m_diferidas(std::move(diferidas))
{}

qsizetype PaginasDocumento::size() const
{
    return m_diferidas ? m_diferidas->total() : m_hechas.size();
}

const PaginaReporte &PaginasDocumento::at(qsizetype i) const
{
    if (!m_diferidas)
        return m_hechas.at(i);
    Q_ASSERT(i >= 0 && i < size());
    return m_diferidas->pagina(i);
}

PaginaReporte PaginasDocumento::value(qsizetype i) const
{
    return i >= 0 && i < size() ? at(i) : PaginaReporte();
}

void PaginasDocumento::append(PaginaReporte pagina)
{
    if (m_diferidas) {
        QList<PaginaReporte> todas;
        for (qsizetype i = 0; i < size(); ++i)
            todas.append(at(i));
        m_hechas = std::move(todas);
        m_diferidas.reset();
    }
    m_hechas.append(std::move(pagina));
}

bool PaginasDocumento::hecha(qsizetype i) const
{
    return m_diferidas ? m_diferidas->hecha(i) : i >= 0 && i < m_hechas.size();
}

DocumentoReporte PaginarReporte(const DisenoReporte &diseno, const FilasReporte &filas, const QDateTime &momento)
{
    DocumentoReporte doc = documentoDe(diseno, filas);
    QList<PaginaReporte> paginas = Paginador(diseno, filas).todas();
    // Second pass: the number of pages is known now.
    const int total = int(paginas.size());
    for (int p = 0; p < total; ++p)
        resolverCodigos(paginas[p], p + 1, total, momento);
    doc.paginas = PaginasDocumento(std::move(paginas));
    return doc;
}

DocumentoReporte PaginarReporteDiferido(DisenoReporte diseno, FilasReporte filas, const QDateTime &momento)
{
    DocumentoReporte doc = documentoDe(diseno, filas);
    doc.paginas = PaginasDocumento(std::make_shared<PaginadorDiferido>(std::move(diseno), std::move(filas), momento));
    doc.paginas.at(0);
    return doc;
}

void ComprobarPapelReporte(const DocumentoReporte &documento, const QSize &papel)
{
    if (papel.isEmpty())
        return;
    const int ancho = documento.orientacion == OrientacionReporte::Vertical ? papel.width() : papel.height();
    // A few twips of rounding in the driver's paper size are not a narrower paper.
    if (documento.anchoUsado > ancho + 15)
        throw ErrorVeltrano(QStringLiteral("El ancho del reporte es mayor que el ancho del papel"),
                            kReporteMasAnchoQuePapel);
}
