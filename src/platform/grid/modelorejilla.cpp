/*
 * Keeps a grid's rows and columns, the fixed ones included, and shows Qt views just the scrollable
 * part, so positions are converted by adding or subtracting the fixed counts. A row taken from a
 * bound read holds its number in that read (origen), and its values are fetched from m_lectura
 * when needed, until a cell gets a text of its own, which then wins. m_finLectura marks the end of
 * the block of read rows, where the next batch goes in, so code that adds or removes rows must
 * keep it right. Text and colour changes are announced through avisar, at once or gathered while
 * retenerAvisos holds them.
 */
#include "modelorejilla.h"

#include "platform/error.h"
#include "serviciosrejilla.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace {

// Parses in the C locale, so "1.5" is a number whatever the workstation's regional settings. The
// output may be null when just the answer matters, and it is left untouched when the text is blank
// or not a number.
bool leerNumero(const QString &texto, double *numero)
{
    bool ok = false;
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok && numero)
        *numero = v;
    return ok;
}

} // namespace

ModeloRejilla::ModeloRejilla(QObject *padre)
    : QAbstractTableModel(padre)
{}

ModeloRejilla::~ModeloRejilla() = default;

// ---------------------------------------------------------------- shape

void ModeloRejilla::revisar(int fila, int columna) const
{
    if (fila < 0 || fila >= filas() || columna < 0 || columna >= columnas())
        throw ErrorVeltrano(
            QStringLiteral("Subíndice fuera del intervalo (fila %1, columna %2)").arg(fila).arg(columna), 9);
}

void ModeloRejilla::fijarFilas(int n)
{
    if (n < 0)
        throw ErrorVeltrano(QStringLiteral("Número de filas no válido"), 380);
    // Cutting into the fixed rows cannot be told as a removal of model rows, since fixed rows have
    // no model index; the whole model is reset instead.
    if (n < m_filasFijas) {
        beginResetModel();
        m_filas.resize(size_t(n));
        m_filasFijas = n;
        m_finLectura = qMin(m_finLectura, n);
        endResetModel();
        return;
    }
    const int actual = filas();
    // Model rows are counted without the fixed ones: with 1 fixed row, growing from 5 to 8
    // announces model rows 4 to 6. m_finLectura stays where it was, so rows added here remain
    // below those a later read brings.
    if (n > actual) {
        beginInsertRows(QModelIndex(), actual - m_filasFijas, n - 1 - m_filasFijas);
        m_filas.resize(size_t(n));
        endInsertRows();
    } else if (n < actual) {
        beginRemoveRows(QModelIndex(), n - m_filasFijas, actual - 1 - m_filasFijas);
        m_filas.resize(size_t(n));
        // If the cut reaches into the read rows, the block now ends at the new last row; otherwise
        // leerMas would insert past the end of m_filas.
        m_finLectura = qMin(m_finLectura, n);
        endRemoveRows();
    }
}

void ModeloRejilla::fijarColumnas(int n)
{
    if (n < 0)
        throw ErrorVeltrano(QStringLiteral("Número de columnas no válido"), 380);
    if (n < m_columnasFijas) {
        beginResetModel();
        m_columnas.resize(size_t(n));
        m_columnasFijas = n;
        endResetModel();
        return;
    }
    const int actual = columnas();
    // Existing rows are not widened here; the editable celda() grows a row's cells the first time
    // one beyond their end is written.
    if (n > actual) {
        beginInsertColumns(QModelIndex(), actual - m_columnasFijas, n - 1 - m_columnasFijas);
        m_columnas.resize(size_t(n));
        endInsertColumns();
    } else if (n < actual) {
        beginRemoveColumns(QModelIndex(), n - m_columnasFijas, actual - 1 - m_columnasFijas);
        m_columnas.resize(size_t(n));
        // Rows may hold fewer cells than there are columns, so just the longer ones are cut.
        // Without the cut, old texts would come back if the grid were widened again.
        for (FilaRejilla &f : m_filas)
            if (f.celdas && int(f.celdas->size()) > n)
                f.celdas->resize(size_t(n));
        endRemoveColumns();
    }
}

// Moves the border between fixed and scrollable rows: rows are added when there are too few, but a
// lower count deletes none, they become scrollable. Every model index shifts with the border,
// hence the reset.
void ModeloRejilla::fijarFilasFijas(int n)
{
    if (n < 0)
        throw ErrorVeltrano(QStringLiteral("Número de filas fijas no válido"), 380);
    beginResetModel();
    if (n > filas())
        m_filas.resize(size_t(n));
    m_filasFijas = n;
    // The read block can never end inside the fixed rows, because batches are inserted at this
    // position less the fixed count.
    m_finLectura = qMax(m_finLectura, n);
    endResetModel();
}

void ModeloRejilla::fijarColumnasFijas(int n)
{
    // The system's grids have at most one fixed column (the row numbers).
    if (n < 0 || n > 1)
        throw ErrorVeltrano(QStringLiteral("Número de columnas fijas no válido"), 380);
    beginResetModel();
    if (n > columnas())
        m_columnas.resize(size_t(n));
    // A bound column finds its field by taking this count from its position, so changing it while
    // bound shifts the fields over the columns.
    m_columnasFijas = n;
    endResetModel();
}

// A negative position appends at the end; the position really used is returned. Position filas()
// is allowed too, but nothing may go in among the fixed rows.
int ModeloRejilla::insertarFila(int posicion)
{
    if (posicion < 0)
        posicion = filas();
    if (posicion < m_filasFijas || posicion > filas())
        throw ErrorVeltrano(QStringLiteral("Subíndice fuera del intervalo (fila %1)").arg(posicion), 9);
    beginInsertRows(QModelIndex(), posicion - m_filasFijas, posicion - m_filasFijas);
    m_filas.insert(m_filas.begin() + posicion, FilaRejilla());
    // A row put inside the read block pushes its end down. One put exactly at the end stays
    // outside, so the next batch lands above it.
    if (posicion < m_finLectura)
        ++m_finLectura;
    endInsertRows();
    return posicion;
}

void ModeloRejilla::quitarFila(int fila)
{
    quitarFilas(fila, fila);
}

// Both ends are included and may come in either order. Fixed rows cannot be removed.
void ModeloRejilla::quitarFilas(int desde, int hasta)
{
    if (desde > hasta)
        std::swap(desde, hasta);
    if (desde < m_filasFijas || hasta >= filas())
        throw ErrorVeltrano(
            QStringLiteral("Subíndice fuera del intervalo (fila %1)").arg(desde < m_filasFijas ? desde : hasta), 9);
    beginRemoveRows(QModelIndex(), desde - m_filasFijas, hasta - m_filasFijas);
    m_filas.erase(m_filas.begin() + desde, m_filas.begin() + hasta + 1);
    // Just the removed rows that lay inside the read block are taken off: with the block ending at
    // 10, removing 8 to 12 takes min(10, 13) - 8 = 2, leaving 8. The remaining rows keep their
    // origen, so they still find their values in the read.
    if (desde < m_finLectura)
        m_finLectura -= qMin(m_finLectura, hasta + 1) - desde;
    endRemoveRows();
}

FilaRejilla &ModeloRejilla::filaEditable(int f)
{
    if (f < 0 || f >= filas())
        throw ErrorVeltrano(QStringLiteral("Subíndice fuera del intervalo (fila %1)").arg(f), 9);
    return m_filas[size_t(f)];
}

const ColumnaRejilla &ModeloRejilla::columna(int c) const
{
    if (c < 0 || c >= columnas())
        throw ErrorVeltrano(QStringLiteral("Subíndice fuera del intervalo (columna %1)").arg(c), 9);
    return m_columnas[size_t(c)];
}

ColumnaRejilla &ModeloRejilla::columnaEditable(int c)
{
    // Called for its range check, which throws before the vector is touched.
    columna(c);
    return m_columnas[size_t(c)];
}

// ---------------------------------------------------------------- cells

CeldaRejilla *ModeloRejilla::celda(int fila, int columna)
{
    FilaRejilla &f = m_filas[size_t(fila)];
    if (!f.celdas)
        f.celdas = std::make_unique<std::vector<CeldaRejilla>>(size_t(columnas()));
    else if (int(f.celdas->size()) <= columna)
        f.celdas->resize(size_t(columnas()));
    return &(*f.celdas)[size_t(columna)];
}

// Reading never creates cells: null means the cell has nothing of its own, and callers fall back
// to the read's value or the grid's defaults.
const CeldaRejilla *ModeloRejilla::celda(int fila, int columna) const
{
    const FilaRejilla &f = m_filas[size_t(fila)];
    if (!f.celdas || int(f.celdas->size()) <= columna)
        return nullptr;
    return &(*f.celdas)[size_t(columna)];
}

QString ModeloRejilla::texto(int fila, int columna) const
{
    revisar(fila, columna);
    const CeldaRejilla *x = celda(fila, columna);
    const FilaRejilla &f = m_filas[size_t(fila)];
    // Fixed columns give a negative field and so never take a value from the read; with 1 fixed
    // column, column 3 is field 2.
    const int campo = columna - m_columnasFijas;
    // Four things must hold for the read's value to show: the row came from a read, the read is
    // still there, the column has a field and the cell has no text of its own. valor and esNumero
    // make the same test, and the three must stay alike or a cell's text, value and alignment
    // would disagree.
    if (f.origen >= 0 && m_lectura && campo >= 0 && campo < m_lectura->campos().size() && !(x && x->propia))
        return FormatearValorRejilla(m_lectura->valor(f.origen, campo), QString());
    return x ? x->texto : QString();
}

void ModeloRejilla::fijarTexto(int fila, int columna, const QString &texto)
{
    revisar(fila, columna);
    CeldaRejilla *x = celda(fila, columna);
    // A document's totals write every amount of every line again, most of
    // them as they were: a cell that already holds the text (null or not
    // alike) is left alone.
    if (x->propia && x->texto.isNull() == texto.isNull() && x->texto == texto)
        return;
    x->texto = texto;
    // From here on the cell hides the read's value, even when the new text is empty.
    x->propia = true;
    avisar(fila, columna, fila, columna);
}

// Unlike texto, keeps the database's type for a read value, which textoMostrado needs to apply the
// column's format. A cell with its own text answers that text.
QVariant ModeloRejilla::valor(int fila, int columna) const
{
    revisar(fila, columna);
    const CeldaRejilla *x = celda(fila, columna);
    const FilaRejilla &f = m_filas[size_t(fila)];
    const int campo = columna - m_columnasFijas;
    if (f.origen >= 0 && m_lectura && campo >= 0 && campo < m_lectura->campos().size() && !(x && x->propia))
        return m_lectura->valor(f.origen, campo);
    return x ? x->texto : QString();
}

QString ModeloRejilla::textoMostrado(int fila, int columna) const
{
    revisar(fila, columna);
    // Column formats are for scrollable cells; titles and row numbers show their plain text.
    if (fila < m_filasFijas || columna < m_columnasFijas)
        return texto(fila, columna);
    const QString &formato = m_columnas[size_t(columna)].formato;
    const QVariant v = valor(fila, columna);
    // A text with no format to apply is returned as it is, without passing through the formatter.
    if (formato.isEmpty() && v.typeId() == QMetaType::QString)
        return v.toString();
    return FormatearValorRejilla(v, formato);
}

// Makes no range check of its own; alineacionDe reaches it after aspecto has checked the position.
// A read value is judged by its stored type, without unpacking it, while an own text counts as a
// number if it parses as one.
bool ModeloRejilla::esNumero(int fila, int columna) const
{
    const CeldaRejilla *x = celda(fila, columna);
    const FilaRejilla &f = m_filas[size_t(fila)];
    const int campo = columna - m_columnasFijas;
    if (f.origen >= 0 && m_lectura && campo >= 0 && campo < m_lectura->campos().size() && !(x && x->propia))
        return m_lectura->esNumero(f.origen, campo);
    return x && leerNumero(x->texto, nullptr);
}

const AspectoCelda *ModeloRejilla::aspecto(int fila, int columna) const
{
    revisar(fila, columna);
    const CeldaRejilla *x = celda(fila, columna);
    return x ? x->aspecto.get() : nullptr;
}

// Creates the cell's look on first request. Nothing is announced here, since the caller changes
// the look after this returns; cambiado tells the views afterwards.
AspectoCelda &ModeloRejilla::aspectoEditable(int fila, int columna)
{
    revisar(fila, columna);
    CeldaRejilla *x = celda(fila, columna);
    if (!x->aspecto)
        x->aspecto = std::make_unique<AspectoCelda>();
    return *x->aspecto;
}

void ModeloRejilla::fijarColorTexto(int fila1, int columna1, int fila2, int columna2, const QColor &color,
                                    bool soloDistintas)
{
    revisar(fila1, columna1);
    revisar(fila2, columna2);
    // Scrollable cells without a colour of their own show the grid's.
    const bool comoLaRejilla = soloDistintas && fila1 >= m_filasFijas && columna1 >= m_columnasFijas
                               && color == textoColor;
    // One notice covers the whole rectangle, and none is sent when no cell took a new colour.
    bool cambio = false;
    for (int f = fila1; f <= fila2; ++f) {
        // No cell of this row was ever given a colour, so all of them already show the grid's: the
        // row is skipped without looking at its cells.
        if (comoLaRejilla && !m_filas[size_t(f)].conColorTexto)
            continue;
        for (int c = columna1; c <= columna2; ++c) {
            // Compares with the colour the cell shows, own or inherited. The const celda is asked
            // for on purpose: the other one would create cells just to compare them.
            if (soloDistintas && textoDe(f, c, std::as_const(*this).celda(f, c)) == color)
                continue;
            celda(f, c)->colorTexto = color;
            // Must be set along with the colour, or a later call with the grid's own colour would
            // skip this row and leave the old one showing.
            m_filas[size_t(f)].conColorTexto = true;
            cambio = true;
        }
    }
    if (cambio)
        avisar(fila1, columna1, fila2, columna2);
}

void ModeloRejilla::cambiado(int fila1, int columna1, int fila2, int columna2)
{
    avisar(fila1, columna1, fila2, columna2);
}

void ModeloRejilla::avisar(int fila1, int columna1, int fila2, int columna2)
{
    if (fila1 > fila2)
        std::swap(fila1, fila2);
    if (columna1 > columna2)
        std::swap(columna1, columna2);
    // While held, notices merge into the smallest rectangle that covers them all: cells (2,1) and
    // (5,3) become rows 2 to 5, columns 1 to 3. It may take in unchanged cells, which costs a
    // repaint but misses nothing.
    if (m_retenidos > 0) {
        if (!m_hayPendiente) {
            m_pendiente[0] = fila1;
            m_pendiente[1] = columna1;
            m_pendiente[2] = fila2;
            m_pendiente[3] = columna2;
            m_hayPendiente = true;
        } else {
            m_pendiente[0] = qMin(m_pendiente[0], fila1);
            m_pendiente[1] = qMin(m_pendiente[1], columna1);
            m_pendiente[2] = qMax(m_pendiente[2], fila2);
            m_pendiente[3] = qMax(m_pendiente[3], columna2);
        }
        return;
    }
    // A rectangle may touch fixed rows, fixed columns and the body at once, and each part has its
    // own signal: the fixed ones go out as header changes, and just the rest as dataChanged.
    if (fila1 < m_filasFijas)
        Q_EMIT headerDataChanged(Qt::Horizontal, qMax(0, columna1 - m_columnasFijas),
                                 qMax(0, columna2 - m_columnasFijas));
    if (columna1 < m_columnasFijas && fila2 >= m_filasFijas)
        Q_EMIT headerDataChanged(Qt::Vertical, qMax(0, fila1 - m_filasFijas), fila2 - m_filasFijas);
    const int f1 = qMax(fila1, m_filasFijas), c1 = qMax(columna1, m_columnasFijas);
    if (f1 <= fila2 && c1 <= columna2)
        Q_EMIT dataChanged(index(f1 - m_filasFijas, c1 - m_columnasFijas),
                           index(fila2 - m_filasFijas, columna2 - m_columnasFijas));
}

// Calls may be nested; each needs its soltarAvisos, and just the last one sends what was gathered.
void ModeloRejilla::retenerAvisos()
{
    ++m_retenidos;
}

void ModeloRejilla::soltarAvisos()
{
    if (m_retenidos == 0 || --m_retenidos > 0 || !m_hayPendiente)
        return;
    // Cleared before avisar runs, so a change made by a slot answering the signal starts a fresh
    // rectangle.
    m_hayPendiente = false;
    // The grid may have shrunk meanwhile.
    const int f2 = qMin(m_pendiente[2], filas() - 1), c2 = qMin(m_pendiente[3], columnas() - 1);
    if (m_pendiente[0] <= f2 && m_pendiente[1] <= c2)
        avisar(m_pendiente[0], m_pendiente[1], f2, c2);
}

// Clears texts, looks or both in every row, fixed ones included; the rows themselves stay.
void ModeloRejilla::limpiar(bool textos, bool aspectos)
{
    for (FilaRejilla &f : m_filas) {
        if (!f.celdas)
            continue;
        for (CeldaRejilla &x : *f.celdas) {
            if (textos) {
                x.texto.clear();
                // In a row from a read the cell stops hiding the read's value, which shows again;
                // in any other row the empty text is the cell's own.
                x.propia = f.origen < 0;
            }
            if (aspectos) {
                x.aspecto.reset();
                x.colorTexto = QColor();
            }
        }
    }
    if (filas() > 0 && columnas() > 0)
        avisar(0, 0, filas() - 1, columnas() - 1);
}

// ---------------------------------------------------------------- resolved look

QColor ModeloRejilla::fondoDe(int fila, int columna) const
{
    const AspectoCelda *a = aspecto(fila, columna);
    if (a && a->fondo.isValid())
        return a->fondo;
    if (fila < m_filasFijas || columna < m_columnasFijas)
        return fondoFijo;
    // Bands are counted from the first scrollable row, so that one has the plain background
    // whatever the number of fixed rows, and the second has the alternate one.
    if (fondoAlterno.isValid() && (fila - m_filasFijas) % 2 == 1)
        return fondoAlterno;
    return fondo;
}

QColor ModeloRejilla::textoDe(int fila, int columna) const
{
    revisar(fila, columna);
    return textoDe(fila, columna, celda(fila, columna));
}

// Takes the cell already looked up, so that fijarColorTexto, which goes through whole ranges,
// skips the range check for each cell.
QColor ModeloRejilla::textoDe(int fila, int columna, const CeldaRejilla *x) const
{
    if (x && x->colorTexto.isValid())
        return x->colorTexto;
    return fila < m_filasFijas || columna < m_columnasFijas ? textoFijo : textoColor;
}

QFont ModeloRejilla::fuenteDe(int fila, int columna) const
{
    const AspectoCelda *a = aspecto(fila, columna);
    if (a && a->fuente)
        return *a->fuente;
    if (fuenteFijaPropia && (fila < m_filasFijas || columna < m_columnasFijas))
        return fuenteFija;
    return fuente;
}

// The cell's own code comes first, then, in fixed rows, the column's code for titles if it has
// one, then the column's. Code 9 is settled here by the cell's content, so alineacionQt receives a
// definite place.
int ModeloRejilla::alineacionDe(int fila, int columna) const
{
    const AspectoCelda *a = aspecto(fila, columna);
    int codigo = a && a->alineacion >= 0 ? a->alineacion : -1;
    if (codigo < 0) {
        const ColumnaRejilla &c = m_columnas[size_t(columna)];
        codigo = fila < m_filasFijas && c.alineacionFija >= 0 ? c.alineacionFija : c.alineacion;
    }
    if (codigo == 9) // general: numbers to the right, anything else to the left
        codigo = esNumero(fila, columna) ? 7 : 1;
    return codigo;
}

// Codes 0 to 8 go by threes from left to right, and within each three from top to bottom: 7 is
// right (6 to 8) and centred in height (7 % 3 = 1). Other codes give left and centred.
Qt::Alignment ModeloRejilla::alineacionQt(int codigo)
{
    Qt::Alignment h = Qt::AlignLeft;
    if (codigo >= 3 && codigo <= 5)
        h = Qt::AlignHCenter;
    else if (codigo >= 6 && codigo <= 8)
        h = Qt::AlignRight;
    Qt::Alignment v = Qt::AlignVCenter;
    if (codigo >= 0 && codigo <= 8) {
        if (codigo % 3 == 0)
            v = Qt::AlignTop;
        else if (codigo % 3 == 2)
            v = Qt::AlignBottom;
    }
    return h | v;
}

// ---------------------------------------------------------------- search and sort

int ModeloRejilla::buscarFila(const QString &buscado, int desde, int columna, bool mayusculas, bool completo)
{
    // Only the column is really in question; the last row is passed because the check needs one.
    revisar(qMax(0, filas() - 1), columna);
    const Qt::CaseSensitivity sensible = mayusculas ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int f = qMax(desde, m_filasFijas);; ++f) {
        // When the search runs past the rows read so far, batches are read until one reaches this
        // row or the read is over, so a missing text makes a bound grid read its whole list. A
        // failing read throws out of the search.
        while (f >= filas() && leerMas(lote) > 0) {
        }
        if (f >= filas())
            return -1;
        const QString t = texto(f, columna);
        if (completo ? t.compare(buscado, sensible) == 0 : t.startsWith(buscado, sensible))
            return f;
    }
}

// Orders the rows the model holds now and reads no more. Rows are moved whole, so each keeps its
// cells, look and origen, and the fixed rows stay in place.
void ModeloRejilla::ordenarFilas(int columna, bool descendente)
{
    revisar(qMax(0, filas() - 1), columna);
    if (filas() - m_filasFijas < 2)
        return;
    struct Clave
    {
        QString texto;
        double numero = 0;
        bool esNumero = false;
    };
    std::vector<Clave> claves(size_t(filas() - m_filasFijas));
    // Texts and numbers are worked out once for each row, not at each comparison, which would
    // fetch, format and parse the values many times over.
    for (int f = m_filasFijas; f < filas(); ++f) {
        Clave &k = claves[size_t(f - m_filasFijas)];
        k.texto = texto(f, columna);
        k.esNumero = leerNumero(k.texto, &k.numero);
    }
    std::vector<int> orden(claves.size());
    for (size_t i = 0; i < orden.size(); ++i)
        orden[i] = int(i);
    const auto menor = [&](int a, int b) {
        const Clave &x = claves[size_t(a)], &y = claves[size_t(b)];
        // Two numbers compare by value, so 9 comes before 10, which as texts would be the other
        // way round.
        if (x.esNumero && y.esNumero)
            return x.numero < y.numero;
        if (x.esNumero != y.esNumero)
            return x.esNumero; // numbers before texts
        return x.texto.compare(y.texto, Qt::CaseInsensitive) < 0;
    };
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // earlier order both ways: 9, 10, "abc" becomes "abc", 10, 9.
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) { return descendente ? menor(b, a) : menor(a, b); });
    beginResetModel();
    std::vector<FilaRejilla> cuerpo;
    cuerpo.reserve(orden.size());
    for (int i : orden)
        cuerpo.push_back(std::move(m_filas[size_t(m_filasFijas + i)]));
    std::move(cuerpo.begin(), cuerpo.end(), m_filas.begin() + m_filasFijas);
    endResetModel();
}

// ---------------------------------------------------------------- bound mode

void ModeloRejilla::enlazar(std::unique_ptr<LecturaRejilla> lectura, int primeras)
{
    beginResetModel();
    // The old scrollable rows go before the read is replaced, since their origen numbers belong to
    // the old one.
    m_filas.resize(size_t(m_filasFijas));
    m_lectura = std::move(lectura);
    const QList<CampoBase> &campos = m_lectura->campos();
    m_columnas.resize(size_t(m_columnasFijas + campos.size()));
    for (FilaRejilla &f : m_filas)
        if (f.celdas)
            f.celdas->resize(m_columnas.size());
    if (m_filasFijas > 0)
        for (int i = 0; i < campos.size(); ++i) {
            // The field names go in the last fixed row, the one next to the data; fixed rows above
            // it keep their texts.
            CeldaRejilla *x = celda(m_filasFijas - 1, m_columnasFijas + i);
            x->texto = campos.at(i).nombre;
            x->propia = true;
        }
    m_finLectura = m_filasFijas;
    try {
        const int antes = m_lectura->filas();
        const int n = m_lectura->leer(primeras);
        for (int i = 0; i < n; ++i) {
            FilaRejilla f;
            f.origen = antes + i;
            m_filas.push_back(std::move(f));
        }
        m_finLectura = filas();
    } catch (...) {
        // The reset must be closed even when the first read fails, or the views would wait for its
        // end. The new read and its columns stay in place, and the error goes on to the caller.
        endResetModel();
        throw;
    }
    endResetModel();
}

// Drops the scrollable rows, hand-added ones included, and the read. Columns and titles stay.
void ModeloRejilla::desenlazar()
{
    beginResetModel();
    m_filas.resize(size_t(m_filasFijas));
    m_lectura.reset();
    m_finLectura = m_filasFijas;
    endResetModel();
}

int ModeloRejilla::leerMas(int cuantas)
{
    if (!m_lectura || m_lectura->completa() || cuantas <= 0)
        return 0;
    // Taken before reading, as new rows are numbered from here: with 50 already read and 20
    // arriving, origen runs from 50 to 69.
    const int antes = m_lectura->filas();
    const int n = m_lectura->leer(cuantas);
    // Rows shown took other places among equal values: shown anew.
    if (m_lectura->primerasCambiadas() && rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (n <= 0)
        return 0;
    // New rows go in at the end of the read block, not of the grid: with 1 fixed row and the block
    // ending at 51, 20 rows become model rows 50 to 69 and the block ends at 71. Rows added by
    // hand below it stay last.
    const int pos = m_finLectura;
    beginInsertRows(QModelIndex(), pos - m_filasFijas, pos - m_filasFijas + n - 1);
    std::vector<FilaRejilla> nuevas(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        nuevas[size_t(i)].origen = antes + i;
    // Rows own their cells through a unique_ptr and cannot be copied, so they are moved in.
    m_filas.insert(m_filas.begin() + pos, std::make_move_iterator(nuevas.begin()),
                   std::make_move_iterator(nuevas.end()));
    m_finLectura += n;
    endInsertRows();
    return n;
}

// ---------------------------------------------------------------- Qt model

int ModeloRejilla::rowCount(const QModelIndex &padre) const
{
    // A table has no children: Qt asks with a valid parent for the rows beneath a cell, and the
    // answer must be 0.
    return padre.isValid() ? 0 : filas() - m_filasFijas;
}

int ModeloRejilla::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : columnas() - m_columnasFijas;
}

// Model indexes start at the first scrollable cell, so the fixed counts are added before asking
// the resolving methods. An exception must not escape into the view that is painting; the cell
// then answers an empty value.
QVariant ModeloRejilla::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid())
        return QVariant();
    const int f = indice.row() + m_filasFijas;
    const int c = indice.column() + m_columnasFijas;
    try {
        switch (rol) {
        case Qt::DisplayRole:
            return textoMostrado(f, c);
        case Qt::EditRole:
            return texto(f, c);
        case Qt::BackgroundRole:
            return fondoDe(f, c);
        case Qt::ForegroundRole:
            return textoDe(f, c);
        case Qt::FontRole:
            return fuenteDe(f, c);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alineacionQt(alineacionDe(f, c)));
        case Qt::CheckStateRole: {
            const AspectoCelda *a = aspecto(f, c);
            // An invalid value makes the view draw no check box at all, which differs from an
            // unchecked one.
            if (!a || a->marca == MarcaCelda::Ninguna)
                return QVariant();
            return a->marca == MarcaCelda::Marcada         ? Qt::Checked
                   : a->marca == MarcaCelda::Indeterminada ? Qt::PartiallyChecked
                                                           : Qt::Unchecked;
        }
        case Qt::DecorationRole: {
            const AspectoCelda *a = aspecto(f, c);
            return a && a->conImagen() ? QVariant(*a->imagen) : QVariant();
        }
        default:
            return QVariant();
        }
    } catch (const std::exception &) {
        return QVariant();
    }
}

bool ModeloRejilla::setData(const QModelIndex &indice, const QVariant &valor, int rol)
{
    if (!indice.isValid() || rol != Qt::EditRole)
        return false;
    // The value is stored as text and becomes the cell's own. fijarTexto sends the dataChanged
    // that Qt expects, and none if the text was already there.
    fijarTexto(indice.row() + m_filasFijas, indice.column() + m_columnasFijas, valor.toString());
    return true;
}

Qt::ItemFlags ModeloRejilla::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    // Whether a cell opens an editor is the grid's decision (its Editable
    // setting and the window's before-edit answer), not the model's.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant ModeloRejilla::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

// Views ask this on scrolling to the end and call fetchMore while it answers true.
bool ModeloRejilla::canFetchMore(const QModelIndex &padre) const
{
    return !padre.isValid() && m_lectura && !m_lectura->completa();
}

void ModeloRejilla::fetchMore(const QModelIndex &padre)
{
    if (padre.isValid())
        return;
    // Called from inside the view's handling, where nothing can catch: a
    // failing read is reported here and reads no further.
    try {
        leerMas(lote);
    } catch (const std::exception &e) {
        // Without stopping the read, canFetchMore would go on answering true and the view would
        // ask again, repeating the error. Rows already read stay. m_lectura cannot be null here,
        // as leerMas returns at once without a read.
        m_lectura->detener();
        ManejarErrorRejilla(e);
    }
}
