/*
 * Checks figures written as text against a field's limits and words the refusal in Spanish when
 * they break one. partir splits a text into sign and digit strings, and revisarPartes counts
 * digits and decimals on those strings before converting them, since a double no longer shows how
 * the figure was written. RevisarCifra judges a finished value and EsCifraEnCurso a text still
 * being typed; both pass through those two steps, so they share the same limits. The paste
 * functions build on both and find the field through the validator set on the editor.
 */
#include "campocifra.h"

#include "platform/ui/interfazusuario.h"

#include <QLineEdit>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The parts of a number text: its sign, whole digits (commas taken out) and
// decimals.
struct PartesCifra
{
    bool negativa = false;
    std::string enteros;
    std::string decimales;
    // Kept apart from decimales because "5" and "5." have the same digits, yet a whole number
    // field refuses the second while it is typed.
    bool punto = false;
};

// Takes ASCII digits only, unlike QChar::isDigit; partir relies on this when it narrows each
// character to a char.
bool esDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Splits a trimmed text as a number is written; false for any other text. A
// comma stands only right after a whole digit. enCurso lets a text be
// unfinished: a lone "-", "." or "-.", and a comma at the end.
bool partir(const QString &t, PartesCifra &p, bool enCurso)
{
    int i = 0;
    if (i < t.size() && t.at(i) == QLatin1Char('-')) {
        p.negativa = true;
        ++i;
    }
    // The size of the groups is not checked: "12,34" gives 1234, while "1,,2" fails because its
    // second comma follows no digit.
    for (; i < t.size() && t.at(i) != QLatin1Char('.'); ++i) {
        const QChar c = t.at(i);
        if (esDigito(c))
            p.enteros += char(c.unicode());
        else if (c == QLatin1Char(',') && i > 0 && esDigito(t.at(i - 1)))
            continue;
        else
            return false;
    }
    if (i < t.size()) {
        p.punto = true;
        for (++i; i < t.size(); ++i) {
            if (!esDigito(t.at(i)))
                return false;
            p.decimales += char(t.at(i).unicode());
        }
    }
    if (!enCurso && t.endsWith(QLatin1Char(',')))
        return false;
    // A finished text needs a digit on at least one side of the point: "5." and ".5" pass, "-" and
    // "." do not.
    return enCurso || !p.enteros.empty() || !p.decimales.empty();
}

// The fault of a split number against the field, zero aside; its value in
// *valor.
FaltaCifra revisarPartes(const PartesCifra &p, const CampoCifra &campo, double *valor)
{
    // Zeros at the end of the decimals count neither as digits nor as decimals, so "1.500" has one
    // decimal.
    std::string decimales = p.decimales;
    while (!decimales.empty() && decimales.back() == '0')
        decimales.pop_back();
    std::string cifras = p.enteros + decimales;
    // The digits from the first to the last that is not a zero: the zeros
    // around them only place the point.
    const std::size_t primera = cifras.find_first_not_of('0');
    const std::size_t ultima = cifras.find_last_not_of('0');
    // "0.00120" leaves the digits "00012", with 2 significant ones; "1200" also has 2.
    const std::size_t significativas = primera == std::string::npos ? 0 : ultima - primera + 1;
    if (significativas > std::size_t(kCifrasSignificativas))
        return FaltaCifra::Cifras;
    if (campo.decimales >= 0 && decimales.size() > std::size_t(campo.decimales))
        return FaltaCifra::Decimales;
    // The added zeros give from_chars digits on both sides of the point: ".5" becomes "0.50" and
    // "7" becomes "7.0". The sign stays out, so v is a magnitude.
    const std::string texto = (p.enteros.empty() ? std::string("0") : p.enteros) + '.' + decimales + '0';
    double v = 0;
    const std::from_chars_result leido = std::from_chars(texto.data(), texto.data() + texto.size(), v);
    // A figure past a double's range leaves v untouched, at zero: it is out
    // of every field's bound (or, below its smallest part, of its decimals),
    // never the zero it would read as.
    if (leido.ec == std::errc::result_out_of_range) {
        // A whole digit other than zero means the figure was too large, such as a 1 followed by
        // 400 zeros, which passes the digit count with one significant digit. Otherwise it was too
        // small.
        if (p.enteros.find_first_not_of('0') != std::string::npos)
            return FaltaCifra::Maximo;
        return campo.decimales >= 0 ? FaltaCifra::Decimales : FaltaCifra::Cifras;
    }
    // "-0" is not negative here, and it is stored as plain zero.
    if (v != 0 && p.negativa && !campo.negativos)
        return FaltaCifra::Negativa;
    if (!(v <= campo.maximo))
        return FaltaCifra::Maximo;
    *valor = p.negativa && v != 0 ? -v : v;
    return FaltaCifra::Ninguna;
}

QString conMiles(const QString &enteros)
{
    QString r;
    for (int i = 0; i < enteros.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: "1234567" gets them before
        // the 2 and the 5. The test on i keeps "123" from starting with one.
        if (i > 0 && (enteros.size() - i) % 3 == 0)
            r += QLatin1Char(',');
        r += enteros.at(i);
    }
    return r;
}

} // namespace

RevisionCifra RevisarCifra(const QString &texto, const CampoCifra &campo)
{
    const QString t = texto.trimmed();
    RevisionCifra r;
    // An empty text returns before the zero check, so it has no fault even in a field that refuses
    // zero.
    if (t.isEmpty())
        return r;
    PartesCifra p;
    if (!partir(t, p, false)) {
        r.falta = FaltaCifra::NoEsNumero;
        return r;
    }
    r.falta = revisarPartes(p, campo, &r.valor);
    // Zero is checked here and not in revisarPartes, so that "0" can still be typed on the way to
    // "0.5".
    if (r.falta == FaltaCifra::Ninguna && r.valor == 0 && !campo.cero)
        r.falta = FaltaCifra::Cero;
    if (r.falta != FaltaCifra::Ninguna)
        r.valor = 0;
    return r;
}

bool EsCifraEnCurso(const QString &texto, const CampoCifra &campo)
{
    PartesCifra p;
    if (!partir(texto, p, true))
        return false;
    // The sign and the point are refused as soon as they appear, because revisarPartes sees no
    // fault in "-" or "5.", which read as 0 and 5.
    if ((p.negativa && !campo.negativos) || (p.punto && campo.decimales == 0))
        return false;
    double v = 0;
    return revisarPartes(p, campo, &v) == FaltaCifra::Ninguna;
}

QString TextoMaximoCifra(const CampoCifra &campo)
{
    QString t = QString::number(campo.maximo, 'f', campo.decimales >= 0 ? campo.decimales : 4);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    QString decimales = punto < 0 ? QString() : t.mid(punto + 1);
    while (decimales.endsWith(QLatin1Char('0')))
        decimales.chop(1);
    const QString enteros = conMiles(punto < 0 ? t : t.left(punto));
    return decimales.isEmpty() ? enteros : enteros + QLatin1Char('.') + decimales;
}

QString MotivoCifra(FaltaCifra falta, const CampoCifra &campo)
{
    switch (falta) {
    case FaltaCifra::Ninguna:
        break;
    case FaltaCifra::NoEsNumero:
        return QStringLiteral("no es un número: se escribe con dígitos, punto decimal y sin letras "
                              "(por ejemplo 1250.50)");
    case FaltaCifra::Negativa:
        return QStringLiteral("no puede ser menor que cero");
    case FaltaCifra::Cifras:
        return QStringLiteral("tiene más de %1 cifras significativas: un documento no guarda exactamente "
                              "un número así")
            .arg(kCifrasSignificativas);
    // revisarPartes gives this fault only when the field bounds its decimals, so the message never
    // shows -1.
    case FaltaCifra::Decimales:
        return QStringLiteral("tiene más de %1 decimales").arg(campo.decimales);
    case FaltaCifra::Maximo:
        return QStringLiteral("pasa del máximo que admite: %1").arg(TextoMaximoCifra(campo));
    case FaltaCifra::Cero:
        return QStringLiteral("no puede ser cero");
    }
    return QString();
}

QString MensajeCifra(const RevisionCifra &revision, const CampoCifra &campo, const QString &quien, const QString &texto)
{
    if (revision.falta == FaltaCifra::Ninguna)
        return QString();
    QString sujeto = quien;
    if (!sujeto.isEmpty())
        sujeto[0] = sujeto.at(0).toUpper();
    // One arg call with all three texts keeps a "%1" inside the typed text from being taken as a
    // placeholder.
    return QStringLiteral("%1, \"%2\", %3.").arg(sujeto, texto, MotivoCifra(revision.falta, campo));
}

ValidadorCifra::ValidadorCifra(const CampoCifra &campo, QObject *padre)
    : QValidator(padre)
    , m_campo(campo)
{}

QValidator::State ValidadorCifra::validate(QString &texto, int &) const
{
    // A lone "-" is Acceptable too, so the line edit's own acceptance does not prove a finished
    // value; RevisarCifra does.
    return EsCifraEnCurso(texto, m_campo) ? Acceptable : Invalid;
}

const CampoCifra *CampoDeEditor(const QLineEdit *editor)
{
    // The pointer returned points into the validator and lasts only as long as it does.
    const auto *v = editor ? dynamic_cast<const ValidadorCifra *>(editor->validator()) : nullptr;
    return v ? &v->campo() : nullptr;
}

QString RechazoDePegado(const QLineEdit *editor, const QString &pegado, const QString &quien)
{
    const CampoCifra *campo = CampoDeEditor(editor);
    if (!campo)
        return QString();
    QString resultado = editor->text();
    int desde = editor->cursorPosition();
    if (editor->hasSelectedText()) {
        // The caret may be at either end of the selection, so the insertion point is its start:
        // pasting "300" over the "250" of "1,250" gives "1,300".
        desde = editor->selectionStart();
        resultado.remove(desde, editor->selectedText().size());
    }
    resultado.insert(desde, pegado.trimmed());
    if (EsCifraEnCurso(resultado, *campo))
        return QString();
    // The pasted text is named when it is itself at fault, the whole text
    // when only together they are.
    RevisionCifra r = RevisarCifra(pegado, *campo);
    QString texto = pegado.trimmed();
    // With a maximum of 100, pasting "12" after "34" names "3412", since "12" alone fits.
    if (r.falta == FaltaCifra::Ninguna) {
        texto = resultado.trimmed();
        r = RevisarCifra(resultado, *campo);
    }
    // A text can be refused while typing and still have a valid value, as "5.0" in a whole number
    // field. Without a fault set here the message would be empty, which PegarEnCifra takes as
    // permission to insert.
    if (r.falta == FaltaCifra::Ninguna || r.falta == FaltaCifra::Cero)
        r.falta = FaltaCifra::NoEsNumero;
    return MensajeCifra(r, *campo, quien, texto);
}

bool PegarEnCifra(QLineEdit *editor, const QString &pegado, const QString &quien)
{
    if (!CampoDeEditor(editor))
        return false;
    const QString rechazo = RechazoDePegado(editor, pegado, quien);
    // insert replaces the selection, which gives the same text that RechazoDePegado checked. A
    // refused paste leaves the editor as it was and still returns true, as already handled.
    if (rechazo.isEmpty())
        editor->insert(pegado.trimmed());
    else
        MsgBox(rechazo, Botones::Aceptar, Icono::Exclamacion);
    return true;
}
