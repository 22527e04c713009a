#pragma once

// Documents from outside the program written in the codings an XML file may
// come in, for the tests of the readers of such files.
#include <QByteArray>
#include <QList>
#include <QtTest>

#include <iconv.h>

// A document written in UTF-8 put into another coding by the C library's own
// converter, after the byte-order mark `marca`.
inline QByteArray Codificado(const QByteArray &utf8, const char *codificacion, const QByteArray &marca = {})
{
    if (qstrcmp(codificacion, "UTF-8") == 0)
        return marca + utf8;
    iconv_t c = iconv_open(codificacion, "UTF-8");
    if (c == iconv_t(-1))
        qFatal("sin conversor a %s", codificacion);
    QByteArray salida(utf8.size() * 4 + 16, '\0');
    char *entrada = const_cast<char *>(utf8.constData());
    size_t quedan = size_t(utf8.size());
    char *destino = salida.data();
    size_t libre = size_t(salida.size());
    if (iconv(c, &entrada, &quedan, &destino, &libre) == size_t(-1))
        qFatal("no se puede escribir en %s", codificacion);
    iconv_close(c);
    salida.truncate(destino - salida.data());
    return marca + salida;
}

// The codings a supplier's file may come in (each of the families the
// parser tells apart by the first bytes): the name its declaration
// gives, the converter's name and the byte-order mark.
struct CodificacionPrueba
{
    const char *fila, *declarada, *conversor;
    QByteArray marca;
};

inline const QList<CodificacionPrueba> &CodificacionesDePrueba()
{
    static const QList<CodificacionPrueba> c{
        {"utf-8", "UTF-8", "UTF-8", {}},
        {"utf-8-con-marca", "UTF-8", "UTF-8", QByteArray("\xEF\xBB\xBF")},
        {"utf-16le-con-marca", "UTF-16", "UTF-16LE", QByteArray("\xFF\xFE")},
        {"utf-16be", "UTF-16", "UTF-16BE", {}},
        {"utf-32le", "UTF-32", "UTF-32LE", {}},
        {"utf-32be-con-marca", "UTF-32", "UTF-32BE", QByteArray("\x00\x00\xFE\xFF", 4)},
        {"ibm037", "IBM037", "IBM037", {}},
        {"latin-1", "ISO-8859-1", "ISO-8859-1", {}},
    };
    return c;
}

// `cuerpo` (UTF-8) after an XML declaration that names the coding, written
// in it.
inline QByteArray Declarado(const CodificacionPrueba &c, const QByteArray &cuerpo)
{
    return Codificado("<?xml version=\"1.0\" encoding=\"" + QByteArray(c.declarada) + "\"?>\n" + cuerpo, c.conversor,
                      c.marca);
}

// `molde` `veces` times, each "#" in it the copy's number.
inline QByteArray Repetido(int veces, const QByteArray &molde)
{
    QByteArray r;
    for (int i = 0; i < veces; ++i)
        r += QByteArray(molde).replace("#", QByteArray::number(i));
    return r;
}

// Documents (without their declaration, all on one line) shaped to cost a
// parser far more than their size, one past each bound of the reader of files
// from outside: attributes on one element, namespaces in scope, elements in
// all (`nodos` of them), depth, the length of a text and of a value.
struct CuerposHostiles
{
    QByteArray atributos, espacios, nodos, profundo, texto, valor;
};

inline CuerposHostiles CuerposHostilesDePrueba(qint64 nodos)
{
    CuerposHostiles h;
    h.atributos = "<r" + Repetido(200000, " a#=\"\"") + "/>";
    // Thirty on each of 250 nested elements: 7,500 in scope.
    for (int i = 0; i < 250; ++i)
        h.espacios += "<e" + Repetido(30, " xmlns:p#=\"urn:p" + QByteArray::number(i) + "-#\"") + ">";
    h.espacios += Repetido(250, "</e>");
    h.nodos = "<r>" + QByteArray("<a/>").repeated(nodos) + "</r>";
    h.profundo = Repetido(300, "<a>") + Repetido(300, "</a>");
    h.texto = "<r>" + QByteArray(11 * 1000 * 1000, 'x') + "</r>";
    // Six million signs of two bytes each in UTF-8 (six megabytes in Latin-1
    // or EBCDIC): past the longest value the parser takes.
    h.valor = "<r v=\"" + QByteArray("\xC3\xA9").repeated(6 * 1000 * 1000) + "\"/>";
    return h;
}
