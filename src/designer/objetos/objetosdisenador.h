#pragma once

#include "printing/formatos/documentoformato.h"

#include <QList>
#include <QString>

class FrmReporte;
class Lienzo;

// Adding, selecting and showing the design objects of the format designer,
// the same steps for the six kinds with each kind's values.

// The add of an object of the kind to the active section: the section from
// the title bar painted active, the lowest free number there, the two
// warnings (no section or, for a Función, one other than 4 or 6; fifty of
// the kind in the section already), the pane at its add-time place and
// size, the add-time record and object-list entry, the selection and the
// restack. The menu's and the toolbar's six add items (Etiquetas, Datos,
// Imágenes, Formas, Líneas, Funciones) call it with their kind.
void AgregarObjeto(FrmReporte &ventana, TipoObjeto tipo);
void AgregarEtiqueta(FrmReporte &ventana);
void AgregarDato(FrmReporte &ventana);
void AgregarImagen(FrmReporte &ventana);
void AgregarShape(FrmReporte &ventana);
void AgregarLinea(FrmReporte &ventana);
void AgregarFuncion(FrmReporte &ventana);

// The add-time record of object `numero` of the kind in the section and its
// entry at the end of the object list.
void IniciarObjeto(DocumentoFormato &documento, TipoObjeto tipo, int seccion, int numero);

// Selects the kind's current object of the active section.
void SeleccionarObjetoActual(FrmReporte &ventana, TipoObjeto tipo);

// Shows object `indice` of the kind in the active section: its pane's
// Height, Left, Top and Width into its record, its drawing with its outline,
// the eight handles around it, then its picture or figure.
void MostrarObjeto(Lienzo &lienzo, TipoObjeto tipo, int indice);

// The kind whose word the selection names; false for "Reporte", "Sección".
bool TipoDePalabra(const QString &palabra, TipoObjeto &tipo);

// The place and size of a new object of the kind, in twips.
Geometria GeometriaInicial(TipoObjeto tipo);

// A row of the property grid for a kind: its category, its caption and the
// record column whose value it shows. The kind's rows stand in this order;
// grouped under their categories, row k shows column k, except the Datos
// rows of data fields and functions (columns 24, 25 and 26 on rows 21 to 23).
struct FilaPropiedad
{
    QString categoria;
    QString titulo;
    int columna = 0;
};
const QList<FilaPropiedad> &FilasPropiedades(TipoObjeto tipo);
