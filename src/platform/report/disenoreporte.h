#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// A banded report layout, written in code. Positions and sizes are in twips
// (1440 to the inch) from the left edge of the band and its top, as the
// layouts of the system measure them; the paper is always letter ("CARTA").

enum class OrientacionReporte { Vertical, Horizontal };

enum class AlineacionReporte { Izquierda, Centro, Derecha };

enum class TipoControlReporte {
    Etiqueta, // fixed text; may hold the page codes "%p", "%P", "%d" and "%T"
    Campo,    // a field of the current row, bound by name
    Funcion,  // the sum or the average of a field over the band's detail rows
    Linea,    // a rule from the top left corner to the bottom right one
    Caja,     // a rectangle
};

enum class FuncionReporte { Suma, Promedio };

struct ControlReporte
{
    TipoControlReporte tipo = TipoControlReporte::Etiqueta;
    QString nombre; // what the layout's start-up sets captions by ("EMPRESA")
    int izquierda = 0;
    int arriba = 0;
    int ancho = 0;
    int alto = 0;
    QString texto;   // a label's caption
    QString campo;   // the field of a field or a function, matched without regard to case
    QString formato; // display format of a field or a function; empty, the plain text
    AlineacionReporte alineacion = AlineacionReporte::Izquierda;
    QString fuente = QStringLiteral("Arial");
    double puntos = 8;
    bool negrita = false;
    bool crecer = false; // a field taller by as many lines as its text needs
    FuncionReporte funcion = FuncionReporte::Suma;
    QColor color = Qt::black; // the text's, a rule's or a box's border
};

// One band. A band that keeps together never splits across two pages; one
// that does not may continue on the next page below the page header.
struct SeccionReporte
{
    int alto = 0;
    bool mantenerJunta = false;
    bool saltoAntes = false; // a group header that always starts a page
    QList<ControlReporte> controles;

    bool vacia() const { return alto <= 0 && controles.isEmpty(); }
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

    SeccionReporte encabezadoReporte;
    SeccionReporte encabezadoPagina;
    // A group: one per parent row of a parent and child set (the header reads
    // the parent row, the detail and the footer's functions its child rows);
    // over a flat set, one per run of rows with the same value of campoGrupo.
    std::optional<SeccionReporte> encabezadoGrupo;
    std::optional<SeccionReporte> pieGrupo;
    QString campoGrupo;
    SeccionReporte detalle;
    SeccionReporte piePagina;
    SeccionReporte pieReporte;

    // Sets the caption of every label of that name, in whichever band.
    void fijarTexto(const QString &control, const QString &texto);
    // The caption of the first label of that name; empty when there is none.
    QString texto(const QString &control) const;
};

// The paper in twips, as the orientation turns it.
int AnchoPapel(OrientacionReporte orientacion);
int AltoPapel(OrientacionReporte orientacion);
