#pragma once

#include <QObject>
#include <QString>
#include <QValidator>

class QLineEdit;

// A number field (a quantity, a price, an amount): what a cell or a box of
// that field can hold, so that a document stores exactly what was typed,
// pasted or read. A double holds 15 significant digits exactly; a field also
// bounds its magnitude (so that its products and sums stay within those
// digits) and may bound its decimals, its sign and zero.
struct CampoCifra
{
    QString nombre;         // names it in a refusal, with its article: "la cantidad"
    double maximo = 0;      // the largest magnitude it holds; 0: not a number field
    int decimales = -1;     // the most decimals; -1: as many as the digits allow
    bool negativos = false; // a leading "-" is allowed
    bool cero = true;       // zero is a value it holds

    bool esCifra() const { return maximo > 0; }
};

// What keeps a text from being a value of a field.
enum class FaltaCifra {
    Ninguna,
    NoEsNumero, // anything but digits, thousands commas, one point and a leading "-"
    Negativa,
    Cifras, // more than 15 significant digits
    Decimales,
    Maximo,
    Cero,
};

struct RevisionCifra
{
    FaltaCifra falta = FaltaCifra::Ninguna;
    double valor = 0; // the number, when there is no fault
};

inline constexpr int kCifrasSignificativas = 15;

// A text as a value of the field. The text is trimmed; a number is written
// with digits, an optional leading "-", commas among the whole digits and one
// "." ("1,234.50", "-3", ".5"); an empty text is no figure and reads as 0
// with no fault. Anything else (letters, an exponent, "$", a second point)
// is no number: the tolerant reading of stored texts would make another
// value of it.
RevisionCifra RevisarCifra(const QString &texto, const CampoCifra &campo);

// Whether a text is on the way to a value of the field: what the typed text
// may be after any key (an empty text, a lone "-" or "." included; no
// blanks; no point in a whole number). A key that gives a text that is not
// is refused.
bool EsCifraEnCurso(const QString &texto, const CampoCifra &campo);

// Why a text is no value of the field, in Spanish, as the end of a
// sentence: "no puede ser menor que cero". Empty for no fault.
QString MotivoCifra(FaltaCifra falta, const CampoCifra &campo);

// The refusal of a text, in Spanish, naming it by `quien` ("La cantidad de
// la línea 3"): `"abc" no es un número`, and why a number is not taken.
QString MensajeCifra(const RevisionCifra &revision, const CampoCifra &campo, const QString &quien,
                     const QString &texto);

// The field's bound as a figure with thousands commas ("9,999,999.9999").
QString TextoMaximoCifra(const CampoCifra &campo);

// The keys of a number box or cell: a text that is not EsCifraEnCurso is
// refused as it is typed.
class ValidadorCifra : public QValidator
{
public:
    ValidadorCifra(const CampoCifra &campo, QObject *padre);
    State validate(QString &texto, int &posicion) const override;
    const CampoCifra &campo() const { return m_campo; }

private:
    CampoCifra m_campo;
};

// The number field of a box or a grid's cell editor, or none.
const CampoCifra *CampoDeEditor(const QLineEdit *editor);

// The refusal of a paste into a number editor: the text the paste would
// leave (the pasted text, trimmed, in place of the selection, at the caret) when it is
// not on the way to a value of the editor's field, in a Spanish message that
// names it by `quien`; empty when it fits or the editor is no number editor.
QString RechazoDePegado(const QLineEdit *editor, const QString &pegado, const QString &quien);
// A paste into a number editor: refused with that message in a box, or the
// trimmed text put in. False for an editor of no number field, which pastes
// as any other.
bool PegarEnCifra(QLineEdit *editor, const QString &pegado, const QString &quien);
