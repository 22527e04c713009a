#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// A banded report layout, written in code. Positions and sizes are in twips
// (1440 to the inch) from the left edge of the band and its top, as the
// layouts of the system measure them; the paper is always letter ("CARTA").

enum class OrientacionReporte { Vertical, Horizontal };

// The engine's codes of the property Alignment: 0 left, 1 right, 2 centre.
enum class AlineacionReporte { Izquierda, Centro, Derecha };

enum class AlineacionVerticalReporte { Arriba, Centro, Abajo };

enum class TipoControlReporte {
    Etiqueta, // fixed text; may hold the page codes "%p", "%P", "%d", "%D" and "%T"
    Campo,    // a field of the current row (or of a chapter's), bound by name
    Funcion,  // a function of a field over the band's detail rows
    Linea,    // a rule from one corner of its box to the opposite one
    Caja,     // a shape (FormaReporte)
    Imagen,   // a picture
};

// The engine's FunctionType, 0 to 7.
enum class FuncionReporte {
    Suma,
    Promedio,
    Minimo,
    Maximo,
    CuentaFilas,
    CuentaValores,
    DesviacionEstandar,
    ErrorEstandar,
};

// The engine's Shape, 0 to 5.
enum class FormaReporte { Rectangulo, Cuadrado, Ovalo, Circulo, RectanguloRedondeado, CuadradoRedondeado };

// The engine's LineSlant: from the top left corner down to the bottom right
// one, or from the bottom left corner up to the top right one.
enum class InclinacionLinea { Descendente, Ascendente };

// The engine's PictureAlignment, 0 to 8.
enum class AlineacionImagen {
    ArribaIzquierda,
    Arriba,
    ArribaDerecha,
    Derecha,
    AbajoDerecha,
    Abajo,
    AbajoIzquierda,
    Izquierda,
    Centro,
};

// The engine's SizeMode: the picture at its own size cut at the control's
// edges, stretched to the control, or scaled to fit keeping its proportions.
enum class ModoImagen { Recortar, Estirar, Ajustar };

// The engine's ForcePageBreak: 0 none, 1 before, 2 after, 3 both.
enum class SaltoPagina { Ninguno, Antes, Despues, AntesYDespues };

struct ControlReporte
{
    TipoControlReporte tipo = TipoControlReporte::Etiqueta;
    QString nombre; // what the layout's start-up finds it by ("EMPRESA")
    int izquierda = 0;
    int arriba = 0;
    int ancho = 0;
    int alto = 0;
    QString texto;    // a label's caption; a CR, or CR LF, starts a line
    QString capitulo; // the chapter a field or a function reads; empty, the band's row
    QString campo;    // the field of a field or a function, matched without regard to case
    QString formato;  // display format of a field or a function; empty, the plain text
    AlineacionReporte alineacion = AlineacionReporte::Izquierda;
    AlineacionVerticalReporte alineacionVertical = AlineacionVerticalReporte::Arriba;
    QString fuente;    // empty: the report's font
    double puntos = 0; // 0: the report's size
    bool negrita = false;
    bool cursiva = false;
    bool crecer = false; // taller by as many lines as its text needs
    bool visible = true;
    FuncionReporte funcion = FuncionReporte::Suma;
    QColor color = Qt::black; // the text's, a rule's or a shape's border
    QColor colorFondo = Qt::white;
    bool fondoOpaco = false; // BackStyle 1: the back colour fills the box
    bool borde = false;      // BorderStyle 1: a solid border round a text
    QColor colorBorde = Qt::black;
    InclinacionLinea inclinacion = InclinacionLinea::Descendente;
    FormaReporte forma = FormaReporte::Rectangulo;
    QImage imagen;
    // A bar code (a QR, a series' two-dimensional code): the PDF keeps it
    // lossless and every printout draws it unsmoothed, so that it reads.
    bool codigoBarras = false;
    AlineacionImagen alineacionImagen = AlineacionImagen::ArribaIzquierda;
    ModoImagen modoImagen = ModoImagen::Recortar;
    // Receives each value of a field or a function before it is formatted and
    // may give another in its place (the amount in words).
    std::function<QVariant(const QVariant &valor)> alFormatear;
    // A field's value built from several fields of its row (read by name,
    // of `capitulo` when it names one) in place of `campo`'s: a heading that
    // joins a number and its orders.
    std::function<QVariant(const std::function<QVariant(const QString &campo)> &leer)> calcular;

    // Sets a property by the engine's name (Caption, Left, Visible, Font.Bold,
    // ...), the value converted to its type. Throws ErrorVeltrano on a name
    // the control lacks or a value the property refuses.
    void fijarPropiedad(const QString &propiedad, const QVariant &valor);
    // The picture from a file or from its bytes; an empty path or no bytes
    // leave it empty. Throws ErrorVeltrano on one that cannot be read.
    void cargarImagen(const QString &ruta);
    void cargarImagen(const QByteArray &bytes);
};

// One band. A band that keeps together never splits across two pages; one
// that does not may continue on the next page below the page header. A hidden
// band prints nothing and takes no room.
struct SeccionReporte
{
    int alto = 0;
    bool mantenerJunta = false;
    SaltoPagina salto = SaltoPagina::Ninguno;
    QList<ControlReporte> controles;
    QString nombre; // "Sección1", "s3"
    bool visible = true;

    bool vacia() const { return alto <= 0 && controles.isEmpty(); }
    bool saltoAntes() const { return salto == SaltoPagina::Antes || salto == SaltoPagina::AntesYDespues; }
    bool saltoDespues() const { return salto == SaltoPagina::Despues || salto == SaltoPagina::AntesYDespues; }
    // The control of that name, without regard to case; throws ErrorVeltrano
    // when the band has none.
    ControlReporte &control(const QString &nombre);
    // Height, KeepTogether, ForcePageBreak and Visible by name.
    void fijarPropiedad(const QString &propiedad, const QVariant &valor);
};

// One level of groups, with its header and footer. Over a set with chapters,
// one group per row of the rows above, whose rows below are its chapter
// `capitulo` (empty: its first chapter); over flat rows, one group per run of
// rows with the same value of `campo`, the rows first sorted by it (keeping
// their order among equals) when `ordenar`.
struct GrupoReporte
{
    SeccionReporte encabezado;
    SeccionReporte pie;
    QString capitulo;
    QString campo;
    bool ordenar = false;
};

struct DisenoReporte
{
    QString nombre;
    OrientacionReporte orientacion = OrientacionReporte::Vertical;
    int ancho = 0; // the width of the bands
    int margenIzquierdo = 720;
    int margenDerecho = 720;
    int margenSuperior = 720;
    int margenInferior = 720;
    // The font of every control that names none.
    QString fuente = QStringLiteral("Arial");
    double puntos = 8.25;
    // A picture behind each page, stretched to the paper ("Copia").
    QImage fondo;

    SeccionReporte encabezadoReporte;
    SeccionReporte encabezadoPagina;
    QList<GrupoReporte> grupos; // the outermost first
    SeccionReporte detalle;
    SeccionReporte piePagina;
    SeccionReporte pieReporte;

    // Every band, in printing order, headers before footers.
    QList<SeccionReporte *> secciones();
    QList<const SeccionReporte *> secciones() const;
    // The band of that name, without regard to case; throws ErrorVeltrano
    // when there is none.
    SeccionReporte &seccion(const QString &nombre);
    // The first control of that name in whichever band; throws ErrorVeltrano
    // when there is none.
    ControlReporte &control(const QString &nombre);

    // Sets the caption of every label of that name, in whichever band.
    void fijarTexto(const QString &control, const QString &texto);
    // The caption of the first label of that name; empty when there is none.
    QString texto(const QString &control) const;
};

// The paper in twips, as the orientation turns it.
int AnchoPapel(OrientacionReporte orientacion);
int AltoPapel(OrientacionReporte orientacion);

// The face that prints a font the layouts name: Arial, Courier New and Times
// New Roman by their metric twins Liberation Sans, Mono and Serif; any other
// by Liberation Sans.
QString FamiliaFuenteReporte(const QString &fuente);
// The faces FamiliaFuenteReporte gives that the system lacks.
QStringList FuentesReporteFaltantes();
