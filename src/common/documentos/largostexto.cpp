/*
 * Checks values against the schema's column sizes before they are written, and words the refusal
 * for the user. RechazoDePartida handles a detail line: it goes through TextoMasLargoEnFila to
 * TextoMasLargoQueSuColumna, then turns to the figures. Each check stops at the first failure, so
 * the order of the columns passed in decides which field is named.
 */
#include "largostexto.h"

#include "common/texto/limitescifras.h"
#include "platform/esquema/esquema.h"

namespace {

// The captions of the boxes the user types these columns in.
QString etiquetaDeColumna(const QString &columna)
{
    // Names are matched exactly, letter case included, and a column without an entry shows under
    // its own name. The captions hold accented letters, hence fromUtf8 for them.
    static const std::pair<const char *, const char *> kEtiquetas[] = {
        {"condicionesdepago", "Condiciones de Pago"},
        {"motivodescuento", "Motivo de Descuento"},
        {"lugarexpedicion", "Lugar de Expedición"},
        {"numctapago", "Cuenta de Pago"},
        {"formadepago", "Forma de Pago"},
        {"referencia", "Referencia"},
        {"obs", "Observaciones"},
        {"descripcion", "Descripción"},
        {"pedido", "Pedido"},
        {"orden de compra", "Orden de compra"},
        {"solicitado por", "Solicitado por"},
        {"enviar a", "Enviar a"},
        {"tipo", "Tipo"},
        {"moneda", "Moneda"},
        {"remision", "Remisión"},
        {"factura", "Factura"},
        {"nota proveedor", "Nota de proveedor"},
        {"compra", "Compra"},
        {"codigo", "Código"},
        {"unidad", "Unidad"},
        {"orden", "Orden de compra"},
        {"posicion", "Posición"},
    };
    for (const auto &[nombre, etiqueta] : kEtiquetas)
        if (columna == QLatin1String(nombre))
            return QString::fromUtf8(etiqueta);
    return columna;
}

} // namespace

std::optional<TextoLargo> TextoMasLargoQueSuColumna(const QString &tabla,
                                                    const QList<std::pair<QString, QVariant>> &columnas)
{
    // A table the schema does not know gives no sizes to compare with, so its texts pass
    // unchecked.
    const TablaEsquema *t = Esquema::delPrograma().tabla(tabla);
    if (!t)
        return std::nullopt;
    for (const auto &[nombre, valor] : columnas) {
        // Only values held as QString are measured; a number or a date is skipped even if its
        // column is text.
        if (valor.typeId() != QMetaType::QString)
            continue;
        const ColumnaEsquema *c = t->columna(nombre);
        // A column unknown to the schema is skipped as well. The limit itself is allowed: with a
        // size of 50, 50 characters pass and 51 are refused.
        if (!c || c->tipo != TipoColumna::Texto || c->tamano <= 0)
            continue;
        // Both kinds count characters, not bytes or UTF-16 units.
        if (valor.toString().toUcs4().size() > c->tamano)
            return TextoLargo{
                // The raw column name goes back for the caller, while the message carries the
                // caption.
                nombre,
                QStringLiteral("El campo %1 admite hasta %2 caracteres").arg(etiquetaDeColumna(nombre)).arg(c->tamano)};
    }
    return std::nullopt;
}

std::optional<TextoLargo> TextoMasLargoEnFila(const QString &tabla, int fila,
                                              const QList<std::pair<QString, QVariant>> &columnas)
{
    std::optional<TextoLargo> largo = TextoMasLargoQueSuColumna(tabla, columnas);
    // Only the message gains the row; `columna` stays as found.
    if (largo)
        largo->mensaje += QStringLiteral(" en la fila ") + QString::number(fila);
    return largo;
}

std::optional<QString> RechazoDePartida(const QString &tabla, int fila,
                                        const QList<std::pair<QString, QVariant>> &textos, double cantidad,
                                        double precio, double dcto)
{
    // Texts come before figures, so a line that fails both reports its text.
    if (const std::optional<TextoLargo> largo = TextoMasLargoEnFila(tabla, fila, textos))
        return largo->mensaje;
    // The figures check answers with an empty text when all is well, turned here into no value.
    if (const QString cifras = RechazoDeCifrasDePartida(fila, cantidad, precio, dcto); !cifras.isEmpty())
        return cifras;
    return std::nullopt;
}
