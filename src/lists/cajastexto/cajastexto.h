#pragma once

#include "common/documentos/preciocliente.h"
#include "lists/ayudas/ayuda.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class BaseDatos;
class QLabel;
class QLineEdit;
class QWidget;

// The input boxes of the add and edit windows. A box's `Tag` (a dynamic
// property of that name) is a format digit, optionally followed by "," and a
// catalog or lookup kind: "2", "1,clientes", "0,series". A box tagged with a
// catalog shows the name of the record its number names in the window's name
// label for that catalog: a QLabel child of the window named "Nombre" and the
// catalog's index ("Nombre0" customers ... "Nombre6" banks).

// The format digits of a tag.
enum FormatoCampo {
    FormatoEntero = 1,          // absolute value, "0"
    FormatoDosDecimales = 2,    // "#,##0.00"
    FormatoTresDecimales = 3,   // "#,##0.000"
    FormatoCuatroDecimales = 4, // "#,##0.0000"
};

// The text a box shows after it loses the focus, formatted by the tag's first
// character; a tag without a format digit leaves the text as it is. The
// number is the text read with ValorNumerico.
QString TextoConFormato(const QString &texto, const QString &tag);

// The catalog that a tag names (from its third character, without regard to
// case): its table and the index of its name label. Other kinds (series,
// products) and bare digits name none.
struct CatalogoNumero
{
    QString tabla;
    int indiceNombre = 0;
};
std::optional<CatalogoNumero> CatalogoDeTag(const QString &tag);

// The records of a window that a catalog lookup fills; a null one is not
// filled. The window is told of each customer found, once `cliente` holds it
// (the point of sale copies the customer into its sale record).
struct RegistrosCatalogo
{
    ClienteActual *cliente = nullptr;
    ProveedorActual *proveedor = nullptr;
    std::function<void(const ClienteActual &)> clienteEncontrado;
};

// The name of the catalog record whose key column `campo` equals the number in
// `numero`: its `Nombre` as stored, or "F1" (the key that opens the lookup
// list) when the record is missing or has no name. A missing record turns
// `numero` into "0". A customer lookup fills the window's ClienteActual (a
// missing customer empties it), a supplier lookup its ProveedorActual.Plazo.
// A database failure throws ErrorVeltrano.
// The customer columns a lookup copies into ClienteActual, in the order
// ClienteDeValores takes their values; a window that reads a customer in its
// own statement selects these.
QStringList ColumnasClienteLeido();
ClienteActual ClienteDeValores(const QList<QVariant> &valores);

// A customer or agent record that a window read itself, in the statement
// that read the document naming it, so that filling the box needs no lookup
// of its own: the catalog and number it was read for, whether a record has
// that number, its stored name, and for a customer the columns above.
struct RegistroLeido
{
    QString tabla;
    qint32 numero = 0;
    bool existe = false;
    QVariant nombre;
    ClienteActual cliente;
};

QString NombrePorNumero(const BaseDatos &bd, const QString &tabla, QString &numero,
                        const RegistrosCatalogo &registros = {}, const QString &campo = QStringLiteral("numero"));
QString NombrePorNumero(const BaseDatos &bd, const QString &tabla, QLineEdit *caja,
                        const RegistrosCatalogo &registros = {}, const QString &campo = QStringLiteral("numero"));

// What a window lends the boxes it activates. The focus colour and the
// database are read each time a box needs them: the login window draws its
// colour and opens its database after its boxes exist. Without a colour a box
// takes the invalid colour; without a database a catalog lookup fails as one
// on a closed connection.
//
// F1 in a box opens the lookup its tag names (MostrarAyuda) on the window's
// database into `ayuda`, with the session values `entornoAyuda` answers at
// that moment; a document window lends its series label and its table for
// its series box. Without `ayuda` F1 is left to the window.
struct EnlaceCajas
{
    const QColor *colorFoco = nullptr;
    const BaseDatos *base = nullptr;
    RegistrosCatalogo registros;
    Ayuda *ayuda = nullptr;
    std::function<EntornoAyuda()> entornoAyuda;
    QLabel *etiquetaSerie = nullptr;
    QString tabla;
};

// The box's tag.
QString TagDe(const QLineEdit *caja);
void FijarTag(QLineEdit *caja, const QString &tag);
// The window's name label of a catalog index, or null.
QLabel *EtiquetaNombre(QWidget *forma, int indice);
QString NombreEtiqueta(int indice); // "Nombre" and the index
// A caption in bold (a document's series and status, a page's title).
QLabel *EtiquetaNegrita(const QString &texto, QWidget *padre, const QString &nombre = QString());

// A box gets the focus: its text cleaned, the focus colour, the whole text
// selected so that typing replaces it.
void EnfocarTexto(QLineEdit *caja, const QColor &colorFoco);
// A box loses the focus (or a window filled it itself): its text cleaned, the
// window colour back, the number formatted by the tag, and for a catalog tag
// the record's name in the window's label, looked up on the window's database
// into its records. A failure is shown through MostrarError; the label then
// keeps its text.
void DesenfocarTexto(QLineEdit *caja, QWidget *forma, const EnlaceCajas &enlace);
// The same with the record of the box's number already read: the label and
// the records filled from `leido` as the lookup would fill them. A box whose
// catalog or number is not the one read is looked up as above.
void DesenfocarTextoLeido(QLineEdit *caja, QWidget *forma, const EnlaceCajas &enlace, const RegistroLeido &leido);

// Runs EnfocarTexto and DesenfocarTexto on the box's focus changes, and
// MostrarAyuda on F1 when the window lends a lookup record. A box whose tag
// has a format digit takes only the keys of a number of its field
// (CampoDeTag), and a paste that is none is refused with a message naming
// the box by its caption.
void ActivarCajaTexto(QLineEdit *caja, QWidget *forma, const EnlaceCajas &enlace);

// A box of a number field without a tag (the point of sale's, the payments'):
// only the keys that make a value of the field, and a paste that is none
// refused with a message naming the box.
struct CampoCifra;
void ActivarCajaCifra(QLineEdit *caja, const CampoCifra &campo);
