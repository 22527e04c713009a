#pragma once

#include <QList>
#include <QString>

// One of the fourteen document kinds a designed format prints: the code
// printing receives, the kind word that begins the format key and fills
// `reporte.Documento`, the document's key column that both statements must
// return, the statement a new format starts with, and the item of the
// designer's "Nuevo" submenu with its caption.
struct TipoDocumentoFormato
{
    int codigo;
    QString palabra;
    QString columnaClave;
    QString sentencia;
    int elementoMenu;
    QString tituloMenu;
};

// The fourteen kinds, in code order.
const QList<TipoDocumentoFormato> &TiposDocumentoFormato();
// The kind whose word is exactly `palabra` (same letters, same case); null
// when there is none.
const TipoDocumentoFormato *TipoPorPalabra(const QString &palabra);
const TipoDocumentoFormato *TipoPorCodigo(int codigo);

// The statement a new format of the key starts with: the kind's own when the
// key, in lower case, is its kind word in lower case; empty for any other key
// (every saved key, which carries its series).
QString SentenciaPredeterminada(const QString &clave);

// The kind word and the series of a key: the parts before and after its
// first "-", without the blanks around them; the series is empty when the key
// has no "-".
QString PalabraDeClave(const QString &clave);
QString SerieDeClave(const QString &clave);

// What a typed series becomes: trimmed, cut to its first 10 characters, then
// upper-cased keeping only "A" to "Z", "Ñ", "0" and "*". Empty: no series.
QString LimpiarSerie(const QString &tecleada);
