/*
 * Holds a report's design in memory and lets it be changed by property name. A caller finds a
 * section or control by name, and fijarPropiedad turns the loose QVariant into the typed field
 * through the small converters above it, which throw ErrorVeltrano on a value out of range.
 * Lookups across the report share the section order that secciones() builds. The last functions
 * give the paper size in twips and the font families used in place of those a design names.
 */
#include "disenoreporte.h"

#include "platform/error.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>

namespace {

// Letter paper, 8.5 by 11 inches.
constexpr int kAnchoCarta = 12240;
constexpr int kAltoCarta = 15840;

[[noreturn]] void rehusarValor(const QString &propiedad, const QVariant &valor)
{
    throw ErrorVeltrano(QStringLiteral("Valor no válido para la propiedad %1: %2").arg(propiedad, valor.toString()));
}

// Goes through double so that 12, 12.0 and "12" are all accepted while 12.5 is refused. A Boolean
// is refused too, since it would pass as 0 or 1. The range is checked before the cast, because
// casting a double that does not fit an int is undefined.
int entero(const QString &propiedad, const QVariant &valor, int minimo = std::numeric_limits<int>::min(),
           int maximo = std::numeric_limits<int>::max())
{
    bool ok = false;
    const double d = valor.toDouble(&ok);
    if (!ok || valor.typeId() == QMetaType::Bool || d != std::trunc(d) || d < minimo || d > maximo)
        rehusarValor(propiedad, valor);
    return int(d);
}

double numero(const QString &propiedad, const QVariant &valor)
{
    bool ok = false;
    const double d = valor.toDouble(&ok);
    // Zero is refused as well as negative values; fractions such as 8.25 pass.
    if (!ok || valor.typeId() == QMetaType::Bool || d <= 0)
        rehusarValor(propiedad, valor);
    return d;
}

// True and False, as the engine's Booleans: also -1 and 0, 1, and their texts.
bool logico(const QString &propiedad, const QVariant &valor)
{
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool();
    const QString t = valor.toString().trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0
        || t.compare(QStringLiteral("verdadero"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0
        || t.compare(QStringLiteral("falso"), Qt::CaseInsensitive) == 0)
        return false;
    // What is neither a Boolean nor one of the four words must be -1, 0 or 1; anything else
    // throws.
    const int n = entero(propiedad, valor, -1, 1);
    return n != 0;
}

// A colour as a QColor or as the engine's number, blue green red from the
// high byte down.
QColor color(const QString &propiedad, const QVariant &valor)
{
    if (valor.typeId() == QMetaType::QColor)
        return valor.value<QColor>();
    // Red is in the low byte, the reverse of the usual RRGGBB: 255 gives pure red and 0xFF0000
    // pure blue.
    const int n = entero(propiedad, valor, 0, 0xFFFFFF);
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

QString texto(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

bool esPropiedad(const QString &propiedad, const char *nombre)
{
    return propiedad.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

// The font's properties, by either of their two names ("Font.Bold", "FontBold").
bool esPropiedadFuente(const QString &propiedad, const char *nombre)
{
    return esPropiedad(propiedad, QByteArray(QByteArray("Font.") + nombre).constData())
           || esPropiedad(propiedad, QByteArray(QByteArray("Font") + nombre).constData());
}

[[noreturn]] void propiedadDesconocida(const QString &propiedad)
{
    throw ErrorVeltrano(QStringLiteral("La propiedad %1 no existe").arg(propiedad));
}

// A null image means that the read failed; it becomes an exception, so callers assign only a
// picture that was decoded.
QImage leerImagen(QImageReader &lector, const QString &origen)
{
    QImage imagen = lector.read();
    if (imagen.isNull())
        throw ErrorVeltrano(QStringLiteral("No se pudo leer la imagen %1: %2").arg(origen, lector.errorString()));
    return imagen;
}

} // namespace

// Each value is converted before its field is assigned, and the converters throw, so a refused
// value leaves the control as it was. The "::" before texto and color is needed because members of
// the same name hide the free functions.
void ControlReporte::fijarPropiedad(const QString &p, const QVariant &v)
{
    if (esPropiedad(p, "Caption"))
        texto = ::texto(v);
    else if (esPropiedad(p, "Left"))
        izquierda = entero(p, v);
    else if (esPropiedad(p, "Top"))
        arriba = entero(p, v);
    else if (esPropiedad(p, "Width"))
        ancho = entero(p, v);
    else if (esPropiedad(p, "Height"))
        alto = entero(p, v);
    else if (esPropiedad(p, "Visible"))
        visible = logico(p, v);
    else if (esPropiedad(p, "CanGrow"))
        crecer = logico(p, v);
    else if (esPropiedad(p, "Alignment")) {
        // The property's numbers are 0 left, 1 right, 2 centre, and this table translates them
        // whatever the order of the enum. The other enumerations here are cast straight from the
        // number, so reordering their values would change what existing designs mean.
        static const AlineacionReporte codigos[] = {AlineacionReporte::Izquierda, AlineacionReporte::Derecha,
                                                    AlineacionReporte::Centro};
        alineacion = codigos[entero(p, v, 0, 2)];
    } else if (esPropiedad(p, "VerticalAlignment"))
        alineacionVertical = AlineacionVerticalReporte(entero(p, v, 0, 2));
    else if (esPropiedad(p, "DataMember"))
        capitulo = ::texto(v);
    else if (esPropiedad(p, "DataField"))
        campo = ::texto(v);
    else if (esPropiedad(p, "DataFormat"))
        formato = ::texto(v);
    else if (esPropiedad(p, "FunctionType"))
        funcion = FuncionReporte(entero(p, v, 0, 7));
    else if (esPropiedad(p, "ForeColor"))
        color = ::color(p, v);
    else if (esPropiedad(p, "BackColor"))
        colorFondo = ::color(p, v);
    else if (esPropiedad(p, "BorderColor"))
        colorBorde = ::color(p, v);
    else if (esPropiedad(p, "BackStyle"))
        fondoOpaco = entero(p, v, 0, 1) == 1;
    else if (esPropiedad(p, "BorderStyle"))
        borde = entero(p, v, 0, 1) == 1;
    else if (esPropiedad(p, "LineSlant"))
        inclinacion = InclinacionLinea(entero(p, v, 0, 1));
    else if (esPropiedad(p, "Shape"))
        forma = FormaReporte(entero(p, v, 0, 5));
    else if (esPropiedad(p, "PictureAlignment"))
        alineacionImagen = AlineacionImagen(entero(p, v, 0, 8));
    else if (esPropiedad(p, "SizeMode"))
        modoImagen = ModoImagen(entero(p, v, 0, 2));
    else if (esPropiedad(p, "Picture")) {
        // An image is taken as it is, bytes are decoded, and anything else is read as a path. A
        // null value becomes an empty path, which removes the picture.
        if (v.typeId() == QMetaType::QImage)
            imagen = v.value<QImage>();
        else if (v.typeId() == QMetaType::QByteArray)
            cargarImagen(v.toByteArray());
        else
            cargarImagen(::texto(v));
    } else if (esPropiedadFuente(p, "Name")) {
        // A name of blanks only is refused, but a valid one is stored with its outer blanks;
        // FamiliaFuenteReporte trims them when it chooses the family.
        if (::texto(v).trimmed().isEmpty())
            rehusarValor(p, v);
        fuente = ::texto(v);
    } else if (esPropiedadFuente(p, "Size"))
        puntos = numero(p, v);
    else if (esPropiedadFuente(p, "Bold"))
        negrita = logico(p, v);
    else if (esPropiedadFuente(p, "Italic"))
        cursiva = logico(p, v);
    else
        propiedadDesconocida(p);
}

void ControlReporte::cargarImagen(const QString &ruta)
{
    if (ruta.isEmpty()) {
        imagen = QImage();
        return;
    }
    QImageReader lector(ruta);
    // If the read throws, the assignment does not happen and the earlier picture stays.
    imagen = leerImagen(lector, ruta);
}

void ControlReporte::cargarImagen(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        imagen = QImage();
        return;
    }
    // The reader keeps a pointer to the buffer, so the buffer is declared first and outlives it.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader lector(&buffer);
    imagen = leerImagen(lector, QStringLiteral("en memoria"));
}

// The reference leads into the list of controls and is lost when that list grows or shrinks. If a
// name is repeated, the first control wins.
ControlReporte &SeccionReporte::control(const QString &n)
{
    for (ControlReporte &c : controles) {
        if (c.nombre.compare(n, Qt::CaseInsensitive) == 0)
            return c;
    }
    throw ErrorVeltrano(QStringLiteral("La sección %1 no tiene el control %2").arg(nombre, n));
}

void SeccionReporte::fijarPropiedad(const QString &p, const QVariant &v)
{
    // A section's height may not be negative, though a control's position and size may.
    if (esPropiedad(p, "Height"))
        alto = entero(p, v, 0);
    else if (esPropiedad(p, "KeepTogether"))
        mantenerJunta = logico(p, v);
    else if (esPropiedad(p, "ForcePageBreak"))
        salto = SaltoPagina(entero(p, v, 0, 3));
    else if (esPropiedad(p, "Visible"))
        visible = logico(p, v);
    else
        propiedadDesconocida(p);
}

// Group headers run from the outer group to the inner one and the footers back: with two groups
// the order is header 0, header 1, detail, footer 1, footer 0, between the page and report
// sections. The pointers lead into this design, so adding or removing groups makes those of the
// groups invalid.
QList<SeccionReporte *> DisenoReporte::secciones()
{
    QList<SeccionReporte *> r{&encabezadoReporte, &encabezadoPagina};
    for (GrupoReporte &g : grupos)
        r << &g.encabezado;
    r << &detalle;
    for (qsizetype i = grupos.size() - 1; i >= 0; --i)
        r << &grupos[i].pie;
    r << &piePagina << &pieReporte;
    return r;
}

QList<const SeccionReporte *> DisenoReporte::secciones() const
{
    QList<const SeccionReporte *> r;
    // The cast reuses the one place that knows the order; the pointers are handed out as const
    // again.
    for (SeccionReporte *s : const_cast<DisenoReporte *>(this)->secciones())
        r << s;
    return r;
}

SeccionReporte &DisenoReporte::seccion(const QString &n)
{
    for (SeccionReporte *s : secciones()) {
        // Sections without a name are skipped, so asking for an empty name throws instead of
        // giving the first unnamed one.
        if (!s->nombre.isEmpty() && s->nombre.compare(n, Qt::CaseInsensitive) == 0)
            return *s;
    }
    throw ErrorVeltrano(QStringLiteral("El reporte %1 no tiene la sección %2").arg(nombre, n));
}

// Searches the whole report in the order of secciones(), so a name used in both the page header
// and the detail gives the one in the page header.
ControlReporte &DisenoReporte::control(const QString &n)
{
    for (SeccionReporte *s : secciones()) {
        for (ControlReporte &c : s->controles) {
            if (c.nombre.compare(n, Qt::CaseInsensitive) == 0)
                return c;
        }
    }
    throw ErrorVeltrano(QStringLiteral("El reporte %1 no tiene el control %2").arg(nombre, n));
}

// Changes each label of that name, in all the sections, and leaves other kinds of control alone.
// When no label matches it does nothing, where control() would throw.
void DisenoReporte::fijarTexto(const QString &control, const QString &texto)
{
    for (SeccionReporte *s : secciones()) {
        for (ControlReporte &c : s->controles) {
            if (c.tipo == TipoControlReporte::Etiqueta && c.nombre.compare(control, Qt::CaseInsensitive) == 0)
                c.texto = texto;
        }
    }
}

// Gives the first matching label's text. An empty answer may mean an empty label or none of that
// name.
QString DisenoReporte::texto(const QString &control) const
{
    for (const SeccionReporte *s : secciones()) {
        for (const ControlReporte &c : s->controles) {
            if (c.tipo == TipoControlReporte::Etiqueta && c.nombre.compare(control, Qt::CaseInsensitive) == 0)
                return c.texto;
        }
    }
    return QString();
}

// Upright paper is 12240 wide and 15840 high; in the other orientation the two change places, here
// and in AltoPapel.
int AnchoPapel(OrientacionReporte orientacion)
{
    return orientacion == OrientacionReporte::Vertical ? kAnchoCarta : kAltoCarta;
}

int AltoPapel(OrientacionReporte orientacion)
{
    return orientacion == OrientacionReporte::Vertical ? kAltoCarta : kAnchoCarta;
}

// Any name other than the two tested, an empty one included, falls to the sans family, so the
// result is one of three.
QString FamiliaFuenteReporte(const QString &fuente)
{
    const QString f = fuente.trimmed();
    if (f.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    if (f.compare(QStringLiteral("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}

QStringList FuentesReporteFaltantes()
{
    const QStringList familias = QFontDatabase::families();
    QStringList faltan;
    // These must stay the same families that FamiliaFuenteReporte can return, or a missing one
    // would go unreported. An empty result means that all are installed.
    for (const char *f : {"Liberation Sans", "Liberation Mono", "Liberation Serif"}) {
        if (!familias.contains(QLatin1String(f), Qt::CaseInsensitive))
            faltan << QLatin1String(f);
    }
    return faltan;
}
