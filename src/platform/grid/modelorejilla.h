#pragma once

#include "campocifra.h"
#include "lecturarejilla.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QPixmap>

#include <memory>
#include <optional>
#include <vector>

// The inner model of a Rejilla: every cell of the grid, fixed ones included, in
// grid coordinates (row 0 and column 0 are the first fixed row and column).
// The view sees only the scrollable part: its row r is grid row r + filasFijas,
// its column c grid column c + columnasFijas; the fixed cells are painted by
// the grid's headers. Not meant to be used apart from Rejilla.

// A check box in a cell: none, or one of its three states.
enum class MarcaCelda { Ninguna, Desmarcada, Marcada, Indeterminada };

struct BordeCelda
{
    QColor color;
    quint8 izquierda = 0, arriba = 0, derecha = 0, abajo = 0; // widths in pixels
    bool vacio() const { return !izquierda && !arriba && !derecha && !abajo; }
};

// What a cell has of its own look; everything unset takes the grid's default.
// The text colour is the cell's own (CeldaRejilla).
struct AspectoCelda
{
    QColor fondo;
    std::optional<QFont> fuente;
    int alineacion = -1;
    MarcaCelda marca = MarcaCelda::Ninguna;
    // Held only once set: a document's grid gives thousands of cells a colour
    // and no picture, and an empty pixmap costs its making and unmaking.
    std::optional<QPixmap> imagen;
    bool conImagen() const { return imagen && !imagen->isNull(); }
    BordeCelda borde;
};

struct CeldaRejilla
{
    QString texto;
    bool propia = false; // a bound cell whose text was written over the read value
    // Its text colour, invalid for the grid's: held in the cell rather than in
    // a style record, since a document's grid colours whole rows of lines
    // (thousands of cells) and nothing else of their look.
    QColor colorTexto;
    std::unique_ptr<AspectoCelda> aspecto;
};

struct FilaRejilla
{
    int origen = -1; // row of the read it shows, -1 for a row of the grid's own
    int alto = -1;   // twips, -1 for the grid's default
    bool oculta = false;
    // Set once a cell of the row is given a text colour of its own: a row
    // without one shows the grid's throughout, which a document's colouring
    // of its black lines then need not look at cell by cell.
    bool conColorTexto = false;
    std::unique_ptr<std::vector<CeldaRejilla>> celdas; // made when a cell is first written
};

struct ColumnaRejilla
{
    int ancho = -1; // twips, -1 for the grid's default
    bool oculta = false;
    int alineacion = 9;      // flex alignment code, 9 general
    int alineacionFija = -1; // for the fixed rows; -1 takes alineacion
    QString formato;
    QString mascara;
    CampoCifra cifra; // a number column: what its cells hold
};

class ModeloRejilla : public QAbstractTableModel
{
public:
    explicit ModeloRejilla(QObject *padre = nullptr);
    ~ModeloRejilla() override;

    // ---- shape (grid coordinates)
    int filas() const { return int(m_filas.size()); }
    int columnas() const { return int(m_columnas.size()); }
    int filasFijas() const { return m_filasFijas; }
    int columnasFijas() const { return m_columnasFijas; }
    void fijarFilas(int n);
    void fijarColumnas(int n);
    void fijarFilasFijas(int n);
    void fijarColumnasFijas(int n);
    int insertarFila(int posicion); // -1 appends; answers the new row
    void quitarFila(int fila);
    void quitarFilas(int desde, int hasta);

    // ---- cells
    QString texto(int fila, int columna) const;
    void fijarTexto(int fila, int columna, const QString &texto);
    QVariant valor(int fila, int columna) const; // the read value of a bound cell, else the text
    QString textoMostrado(int fila, int columna) const;
    bool esNumero(int fila, int columna) const;
    const AspectoCelda *aspecto(int fila, int columna) const;
    AspectoCelda &aspectoEditable(int fila, int columna); // callers then call cambiado()
    // The text colour of the range's cells (rows fila1..fila2, columns
    // columna1..columna2, in order); with soloDistintas, only of the cells
    // whose shown colour differs, the others keeping theirs, also when it is
    // the grid's. Tells the views of the range once, when a cell changed.
    void fijarColorTexto(int fila1, int columna1, int fila2, int columna2, const QColor &color, bool soloDistintas);
    void cambiado(int fila1, int columna1, int fila2, int columna2);
    // While held, the changes of cells are gathered and told the views once,
    // as one range, when the last hold is let go.
    void retenerAvisos();
    void soltarAvisos();
    void limpiar(bool textos, bool aspectos);

    // ---- rows and columns
    const FilaRejilla &fila(int f) const { return m_filas.at(size_t(f)); }
    FilaRejilla &filaEditable(int f);
    const ColumnaRejilla &columna(int c) const;
    ColumnaRejilla &columnaEditable(int c);

    // ---- defaults
    QColor fondo = Qt::white;
    QColor textoColor = Qt::black;
    QColor fondoFijo;
    QColor textoFijo = Qt::black;
    QColor fondoAlterno; // invalid: no alternate colour
    QFont fuente;
    QFont fuenteFija;
    bool fuenteFijaPropia = false;

    // ---- resolved look
    QColor fondoDe(int fila, int columna) const;
    QColor textoDe(int fila, int columna) const;
    QFont fuenteDe(int fila, int columna) const;
    int alineacionDe(int fila, int columna) const; // flex code, general resolved

    // ---- search and sort
    int buscarFila(const QString &texto, int desde, int columna, bool mayusculas, bool completo);
    void ordenarFilas(int columna, bool descendente);

    // ---- bound mode
    void enlazar(std::unique_ptr<LecturaRejilla> lectura, int primeras);
    void desenlazar();
    LecturaRejilla *lectura() const { return m_lectura.get(); }
    bool enlazada() const { return m_lectura != nullptr; }
    int leerMas(int cuantas); // answers the rows added
    int lote = 1000;

    // ---- Qt model
    int rowCount(const QModelIndex &padre = QModelIndex()) const override;
    int columnCount(const QModelIndex &padre = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &indice, const QVariant &valor, int rol = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &padre) const override;
    void fetchMore(const QModelIndex &padre) override;

    void revisar(int fila, int columna) const; // throws when out of the grid
    static Qt::Alignment alineacionQt(int codigo);

private:
    CeldaRejilla *celda(int fila, int columna);
    const CeldaRejilla *celda(int fila, int columna) const;
    QColor textoDe(int fila, int columna, const CeldaRejilla *x) const;
    void avisar(int fila1, int columna1, int fila2, int columna2);

    std::vector<FilaRejilla> m_filas;
    std::vector<ColumnaRejilla> m_columnas;
    int m_filasFijas = 0;
    int m_columnasFijas = 0;
    std::unique_ptr<LecturaRejilla> m_lectura;
    int m_finLectura = 0; // where the next rows of the read go
    int m_retenidos = 0;
    bool m_hayPendiente = false;
    int m_pendiente[4] = {}; // the gathered range: rows and columns, first and last
};
