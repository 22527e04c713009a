/*
 * Turns a selection word and a grid row into the way that row is edited, and turns what was typed
 * back into values fit to store. FilasDeSeleccion picks the property rows, ColumnasDeFilas inserts
 * the headings between them, and EditorDePropiedad matches a grid row to its property and chooses
 * the editor by the property's caption. Grid row numbers therefore depend on the order and
 * grouping of the row tables, and the captions serve as keys as well as labels. The clamping
 * functions keep no state; the row tables and the editors are built on first use and kept for the
 * life of the process.
 */
#include "reglaspropiedades.h"

#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/permisosarchivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSaveFile>

#include <cmath>
#include <utility>

namespace {

QString unida(const QStringList &lista)
{
    return lista.join(QLatin1Char('|'));
}

// SiguienteEntrada compares entries exactly, so a record value must read "Si" or "No" in this very
// spelling to be stepped.
const QString &siNo()
{
    static const QString l = QStringLiteral("Si|No");
    return l;
}

// The grid row's property of the item, or none for a heading row.
std::optional<FilaPropiedad> filaDeRejilla(const QString &tipo, int fila)
{
    const QList<FilaPropiedad> filas = FilasDeSeleccion(tipo);
    const QList<int> columnas = ColumnasDeFilas(filas);
    // Row 0 is the grid's header and a 0 column marks a heading, so neither has a property. This
    // also means that a property must never be given column 0 in the row tables.
    if (fila < 1 || fila >= columnas.size() || columnas.at(fila) == 0)
        return std::nullopt;
    // Headings take up grid rows but have no entry in `filas`, so the index is the number of
    // property rows passed, less one. Report row 6 passes the properties at rows 2, 4, 5 and 6,
    // which gives index 3, RightMargin.
    int propiedad = -1;
    for (int k = 1; k <= fila; ++k)
        if (columnas.at(k) != 0)
            ++propiedad;
    return filas.at(propiedad);
}

EditorPropiedad lista(const QString &entradas)
{
    return {ClaseEditor::Lista, entradas, 0, ClaseConfirmacion::Guardada};
}

// The limit counts characters, not the size of the number: a limit of 4 lets 9999 through, and any
// clamp on the value comes later, in the apply.
EditorPropiedad tecleada(int limite, ClaseConfirmacion confirmacion)
{
    return {ClaseEditor::Texto, QString(), limite, confirmacion};
}

} // namespace

const QList<FilaPropiedad> &FilasPropiedadesReporte()
{
    // Rows of one category must stay next to each other, since a change of category is what opens
    // a heading. The column numbers skip one place for each heading (1, 3, 8, 11, 13 and 17), so
    // here a property's column equals its grid row.
    static const QList<FilaPropiedad> filas = [] {
        const QString margenes = QStringLiteral("Márgenes"), posicion = QStringLiteral("Posición"),
                      impresion = QStringLiteral("Impresión"), disenar = QStringLiteral("Diseñar");
        return QList<FilaPropiedad>{{QStringLiteral("Nombre"), QStringLiteral("(Nombre)"), 2},
                                    {margenes, QStringLiteral("BottomMargin"), 4},
                                    {margenes, QStringLiteral("LeftMargin"), 5},
                                    {margenes, QStringLiteral("RightMargin"), 6},
                                    {margenes, QStringLiteral("TopMargin"), 7},
                                    {posicion, QStringLiteral("ReportWidth"), 9},
                                    {posicion, QStringLiteral("Orientation"), 10},
                                    {QStringLiteral("Sql"), QStringLiteral("Sentencia"), 12},
                                    {impresion, QStringLiteral("Impresora"), 14},
                                    {impresion, QStringLiteral("Vista Preliminar"), 15},
                                    {impresion, QStringLiteral("Vista Impresoras"), 16},
                                    {disenar, QStringLiteral("Documento"), 18},
                                    {disenar, QStringLiteral("Serie"), 19},
                                    {disenar, QStringLiteral("Renglones"), 20}};
    }();
    return filas;
}

const QList<FilaPropiedad> &FilasPropiedadesSeccion()
{
    // As in the report's table, the gaps at 1, 3, 5 and 8 are the heading rows, and the two
    // "Comportamiento" rows share one heading because they are adjacent.
    static const QList<FilaPropiedad> filas{
        {QStringLiteral("Nombre"), QStringLiteral("(Nombre)"), 2},
        {QStringLiteral("Posición"), QStringLiteral("Height"), 4},
        {QStringLiteral("Comportamiento"), QStringLiteral("ForcePageBreak"), 6},
        {QStringLiteral("Comportamiento"), QStringLiteral("KeepTogether"), 7},
        {QStringLiteral("Apariencia"), QStringLiteral("Visible"), 9},
    };
    return filas;
}

QList<FilaPropiedad> FilasDeSeleccion(const QString &tipo)
{
    if (tipo == QLatin1String("Reporte"))
        return FilasPropiedadesReporte();
    // The accented word needs a UTF-16 literal; QLatin1String would read its UTF-8 bytes one by
    // one and the comparison would fail.
    if (tipo == QStringLiteral("Sección"))
        return FilasPropiedadesSeccion();
    TipoObjeto t{};
    // `t` is used only when the word was recognised; its initial value is never taken as an
    // answer.
    if (TipoDePalabra(tipo, t))
        return FilasPropiedades(t);
    return {};
}

QList<int> ColumnasDeFilas(const QList<FilaPropiedad> &filas)
{
    // The braces make a list holding one 0, the header row, and not an empty list. An item without
    // rows therefore still yields one entry.
    QList<int> r{0};
    for (int i = 0; i < filas.size(); ++i) {
        // Each category is compared only with the one just before it, so a category that came back
        // later would open a second heading. The section's five rows become 0, 0, 2, 0, 4, 0, 6,
        // 7, 0, 9.
        if (i == 0 || filas.at(i).categoria != filas.at(i - 1).categoria)
            r << 0;
        r << filas.at(i).columna;
    }
    return r;
}

static EditorPropiedad editorDeFila(const QString &tipo, int fila);

EditorPropiedad EditorDePropiedad(const QString &tipo, int fila)
{
    // Each kind's editors are worked out once: every selection asks for all
    // of its rows.
    static QHash<QString, QList<EditorPropiedad>> editores;
    auto i = editores.find(tipo);
    if (i == editores.end()) {
        QList<EditorPropiedad> lista;
        // The count includes the header and headings, so that the cached list can be indexed by
        // grid row directly. An unknown word gets a list with the single header entry, and that is
        // cached too.
        const int filas = int(ColumnasDeFilas(FilasDeSeleccion(tipo)).size());
        for (int f = 0; f < filas; ++f)
            lista << editorDeFila(tipo, f);
        i = editores.insert(tipo, lista);
    }
    // The range test covers negative rows and rows past the item's last one; both get the default
    // editor, Ninguno.
    return fila >= 0 && fila < i->size() ? i->at(fila) : EditorPropiedad{};
}

// Chooses by caption, testing one group after another until one fits. A caption that matches none
// falls through to the button at the end, so a new typed or listed property needs its own branch
// here.
static EditorPropiedad editorDeFila(const QString &tipo, int fila)
{
    const std::optional<FilaPropiedad> p = filaDeRejilla(tipo, fila);
    if (!p)
        return {};
    const QString &t = p->titulo;
    using C = ClaseConfirmacion;
    if (t == QLatin1String("(Nombre)") || t == QLatin1String("Documento"))
        return tecleada(0, C::Restaurada);
    if (t == QLatin1String("Serie"))
        return tecleada(10, C::Restaurada);
    // The suffix covers the four margins of the report at once.
    if (t.endsWith(QLatin1String("Margin")))
        return tecleada(4, C::Aplicada);
    if (t == QLatin1String("Renglones"))
        return tecleada(3, C::Aplicada);
    if (t == QLatin1String("ReportWidth") || t == QLatin1String("Height") || t == QLatin1String("Lef")
        || t == QLatin1String("Top") || t == QLatin1String("Width"))
        return tecleada(5, C::Aplicada);
    if (t == QLatin1String("Formato"))
        return tecleada(kMaximoFormato, C::Guardada);
    if (t == QLatin1String("Orientation"))
        return lista(unida(ListasFormato::Orientation()));
    if (t == QLatin1String("ForcePageBreak"))
        return lista(unida(ListasFormato::ForcePageBreak()));
    // The blank after "Vista" matters: it takes in "Vista Preliminar" and "Vista Impresoras" by
    // their common start.
    if (t == QLatin1String("KeepTogether") || t == QLatin1String("Visible") || t.startsWith(QLatin1String("Vista "))
        || t == QStringLiteral("Multilínea"))
        return lista(siNo());
    if (t == QLatin1String("Alignment"))
        return lista(unida(ListasFormato::Alignment()));
    if (t == QLatin1String("BackStyle"))
        return lista(unida(ListasFormato::BackStyle()));
    // The one caption whose entries depend on the item as well, which is why `tipo` is passed down
    // this far.
    if (t == QLatin1String("BorderStyle"))
        return lista(
            unida(tipo == QLatin1String("Imagen") ? ListasFormato::BorderStyleImagen() : ListasFormato::BorderStyle()));
    if (t == QLatin1String("AlinearImagen"))
        return lista(unida(ListasFormato::PictureAlignment()));
    if (t == QStringLiteral("ModoTamaño"))
        return lista(unida(ListasFormato::SizeMode()));
    if (t == QLatin1String("Shape"))
        return lista(unida(ListasFormato::Shape()));
    if (t == QLatin1String("LineSlant"))
        return lista(unida(ListasFormato::LineSlant()));
    if (t == QStringLiteral("Función"))
        return lista(unida(ListasFormato::FunctionType()));
    // Sentencia, Impresora, the colours, Título, Font, Dato and Imagen.
    return {ClaseEditor::Boton, QStringLiteral("..."), 0, C::Boton};
}

std::optional<QString> SiguienteEntrada(const QString &lista, const QString &actual)
{
    // Splitting gives at least one entry even for an empty text, so the remainder below never
    // divides by zero.
    const QStringList entradas = lista.split(QLatin1Char('|'));
    const qsizetype i = entradas.indexOf(actual);
    if (i < 0)
        return std::nullopt;
    // The remainder wraps the last entry to the first: in "Si|No", "No" is at 1 and (1 + 1) % 2
    // gives 0, "Si".
    return entradas.at((i + 1) % entradas.size());
}

int PosicionDeTexto(const QString &texto)
{
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double v = std::nearbyint(ValorNumerico(texto));
    // Written as a negated test so that a value that is not a number also ends as 0.
    if (!(v > 0))
        return 0;
    // The limit is applied while the value is still a double, because converting one too large for
    // an int is undefined.
    return v >= kPosicionMaxima ? kPosicionMaxima : int(v);
}

Geometria GeometriaAplicada(const Geometria &nueva, const Geometria &presente, int anchoSeccion)
{
    constexpr int kLibre = 35;
    Geometria g = nueva;
    // The sums are made in 64 bits so that a large left edge plus a large width cannot overflow.
    const qint64 limite = qint64(anchoSeccion) - kLibre;
    // In a section 10800 wide the limit is 10765. A pane 2000 wide asked to stand at 9000 would
    // reach 11000, so its left edge becomes 8765.
    if (qint64(presente.ancho) + g.izquierda > limite)
        g.izquierda = int(limite - presente.ancho);
    // A pane standing beyond the limit already (the report narrowed since)
    // keeps the width asked for and moves in instead.
    if (qint64(presente.izquierda) + g.ancho > limite && limite - presente.izquierda > 0)
        g.ancho = int(limite - presente.izquierda);
    // Each rule above measures one new value against the other present one, so changing both
    // together can still leave a pair that does not fit. A pane wider than the limit also gets a
    // negative left edge above. This call must stay last.
    return AjustarASeccion(g, anchoSeccion);
}

ValoresReporte AjustarReporte(const QString &inferior, const QString &izquierdo, const QString &derecho,
                              const QString &superior, const QString &ancho, const QString &serie,
                              const QString &renglones)
{
    ValoresReporte r;
    r.inferior = PosicionDeTexto(inferior);
    r.izquierdo = PosicionDeTexto(izquierdo);
    r.derecho = PosicionDeTexto(derecho);
    r.superior = PosicionDeTexto(superior);
    // The width is read without PosicionDeTexto because its clamp would hide whether the typed
    // value was out of range.
    const double a = std::nearbyint(ValorNumerico(ancho));
    // The test uses the rounded value: 31999.5 becomes 32000 and is refused, and 0.4 becomes 0 and
    // is refused too.
    if (a >= 32000 || a <= 0) {
        r.ancho = 10800;
        // This has to come after the margins are read, since it replaces the side margins typed by
        // the user. The top and bottom ones stay as typed.
        r.izquierdo = r.derecho = 720;
    } else {
        r.ancho = int(a);
    }
    r.serie = serie.toUpper();
    r.renglones = PosicionDeTexto(renglones);
    return r;
}

QPoint CorregirLugarCaja(QPoint l, QSize caja, QSize cliente)
{
    constexpr int kDentro = 1440;
    // A box 4000 wide dropped at x = -3000 is moved to -2560, which leaves its last 1440 twips in
    // view.
    if (l.x() < kDentro - caja.width())
        l.setX(kDentro - caja.width());
    if (l.y() < 2 * kDentro - caja.height())
        l.setY(2 * kDentro - caja.height());
    // In a client area 12000 wide, a box at 11000 is moved back to 10560. The right and bottom
    // rules run last, so they win when the area is too small to meet them all.
    if (l.x() + kDentro >= cliente.width())
        l.setX(cliente.width() - kDentro);
    if (l.y() + kDentro >= cliente.height())
        l.setY(cliente.height() - kDentro);
    return l;
}

QString NombreTipoCampo(int tipo)
{
    // The name of each group of the field type codes.
    static const std::pair<const char *, QList<int>> kNombres[] = {
        {"Empty", {0}},           {"Numérico", {2, 3, 4, 5, 6, 14, 16, 17, 18, 19, 20, 21, 131}},
        {"Fecha", {7, 133, 135}}, {"Texto", {8, 129, 130, 136, 200, 201, 202, 203, 205}},
        {"Idispatch", {9}},       {"Error", {10}},
        {"Boolean", {11}},        {"Objeto", {12}},
        {"Idesconocido", {13}},   {"Guid", {72}},
        {"Binario", {128, 204}},  {"Definido", {132}},
        {"Tiempo", {134}}};
    // No code stands in two groups, so the order of the table does not affect the answer. The
    // names are UTF-8 bytes because of "Numérico", hence fromUtf8.
    for (const auto &[nombre, tipos] : kNombres)
        if (tipos.contains(tipo))
            return QString::fromUtf8(nombre);
    return QString();
}

QString CampoRelacion(const QString &documento)
{
    static const QHash<QString, QString> campos{
        {QStringLiteral("ordenescompra"), QStringLiteral("ORDEN")},
        {QStringLiteral("compras"), QStringLiteral("COMPRA")},
        {QStringLiteral("contrarecibos"), QStringLiteral("CONTRARECIBO")},
        {QStringLiteral("cotizaciones"), QStringLiteral("COTIZACION")},
        {QStringLiteral("pedidos"), QStringLiteral("PEDIDO")},
        {QStringLiteral("remisiones"), QStringLiteral("REMISION")},
        {QStringLiteral("facturas"), QStringLiteral("FACTURA")},
        {QStringLiteral("produccion"), QStringLiteral("PRODUCCION")},
        {QStringLiteral("traspasos"), QStringLiteral("TRASPASO")},
        {QStringLiteral("cxc"), QStringLiteral("PAGO")},
        {QStringLiteral("cxp"), QStringLiteral("PAGO")},
        {QStringLiteral("notascliente"), QStringLiteral("NOTA")},
        {QStringLiteral("notasproveedor"), QStringLiteral("NOTA")},
        {QStringLiteral("inventarios"), QStringLiteral("AJUSTE")},
    };
    // The argument is lowered before the lookup, so the keys of the table must be written in lower
    // case to be found.
    return campos.value(documento.toLower(), QStringLiteral("?"));
}

// None means that the picture was refused or the user declined; a failure to read or write throws
// instead, so the caller can tell the two apart.
std::optional<QString> CopiarImagen(const QString &ruta, const QString &carpetaImagenes,
                                    const std::function<bool(const QString &nombre)> &reemplazar)
{
    const QFileInfo origen(ruta);
    const QString nombre = origen.fileName();
    // A path ending in a separator has no file name. The length is checked before anything is
    // copied, since the name is what the record stores.
    if (nombre.isEmpty() || !origen.isFile() || nombre.size() > kMaximoImagen)
        return std::nullopt;
    const QDir carpeta(carpetaImagenes);
    const QString destino = carpeta.filePath(nombre);
    // Chosen inside the images folder: nothing to copy.
    if (QFileInfo(origen.absolutePath()).canonicalFilePath() == QFileInfo(carpeta.absolutePath()).canonicalFilePath())
        return nombre;
    const QFileInfo presente(destino);
    if (presente.exists()) {
        // Sizes are compared first, so files of different length are never read. If either file
        // cannot be opened they count as different and the user is asked.
        QFile a(ruta), b(destino);
        const bool iguales = a.size() == b.size() && a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)
                             && a.readAll() == b.readAll();
        if (iguales)
            return nombre;
        // Other formats and products share the folder: their picture of
        // that name stays unless the user says otherwise.
        if (!reemplazar || !reemplazar(nombre))
            return std::nullopt;
    }
    QFile entrada(ruta);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ErrorVeltrano(QStringLiteral("No se pudo leer la imagen %1").arg(ruta));
    // A picture of a format (a signature, a logo) is the company's: private
    // as its other files, whatever the source's mode or the umask.
    QSaveFile salida(destino);
    // The permissions are set before the first byte is written, so the content is not exposed in
    // between. QSaveFile replaces the destination only at commit, so a failure at an earlier step
    // leaves the picture already there untouched.
    if (!salida.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(salida, destino)
        || salida.write(entrada.readAll()) < 0 || !salida.commit())
        throw ErrorVeltrano(QStringLiteral("No se pudo copiar la imagen %1 a %2").arg(ruta, carpetaImagenes));
    return nombre;
}
