#pragma once

#include "platform/ui/interfazusuario.h"

#include <QByteArray>
#include <QString>

#include <optional>

class BaseDatos;

// The two tables of number series: the invoice series and the credit-note
// series. They are twins; this is everything that sets them apart.
enum class TipoFolios { Facturas, Notas };

struct DatosFolios
{
    QString tabla; // "folios facturas"
    int documento; // `Documento` of its `certificados` and `cbb` rows
    QString lista; // the list window's name and caption
    QString caption;
    QString ventanaAlta, captionAlta;
    QString ventanaCambios, captionCambios;
    QString impresion; // the print-out of the table
    QString filtroCbb; // the image files the bar-code picker offers
    bool pagare;       // the promissory note
};
const DatosFolios &Folios(TipoFolios tipo);

// One series row.
struct SerieFolios
{
    qint32 Numero = 0;
    QString Serie;
    QString Esquema; // "CFD", "CFDI", "CBB" or "NOTA"
    qint32 FolioInicial = 0;
    qint32 FolioFinal = 0;
    QString RegimenFiscal, NoAprobacion, AnoAprobacion;
    QString ArchivoCertificado, ArchivoLlave, NoCertificado, ValidoDesde, ValidoHasta;
    QString AlgoritmoSelloDigital, Version;
    QString Domicilio, Leyenda1, Leyenda2, Leyenda3, Pagare;
    bool ImprimirLogotipo = true;
    int UbicarLogoTipo = 0;
    int AlinearLogotipo = 0;
    int AlinearEmpresa = 1;
    QString Status = QStringLiteral("ALTA");
    QString Predeterminar;
};

// The document version of a scheme: "2.2" for "CFD", "3.2" for "CFDI",
// empty for any other.
QString VersionEsquema(const QString &esquema);
// Whether the scheme is sealed with a certificate ("CFD", "CFDI").
bool EsquemaConCertificado(const QString &esquema);

// The box a refused rule sends the focus to.
enum class CampoSerie {
    Ninguno,
    Serie,
    FolioInicial,
    RegimenFiscal,
    NoAprobacion,
    AnoAprobacion,
    Certificado,
    Llave,
    Contrasena
};

struct FalloSerie
{
    QString mensaje;
    Icono icono = Icono::Exclamacion;
    CampoSerie campo = CampoSerie::Ninguno;
};

// The series letters: each an upper-case letter "A" to "Z"; empty passes.
bool LetrasSerieValidas(const QString &serie);
inline constexpr QStringView kMensajeLetrasSerie{u"Se requiere que la serie sea únicamente texto [A-Z]"};

// The scheme that already holds the series letters in the table, of any
// status, when it differs from `esquema` (compared upper-cased); empty when
// none does. The letters and the scheme are bound values.
QString EsquemaQueOcupaSerie(const BaseDatos &bd, TipoFolios tipo, const QString &serie, const QString &esquema);
inline constexpr QStringView kMensajeSerieOcupada{u"Esta serie ya esta registrada con un esquema "};

// The rules of the scheme, in their order; the first that fails, or nothing.
// `hayContrasena`: a key password was typed or is stored for the series. A
// scheme that is none of the four fails without a message.
std::optional<FalloSerie> ReglasEsquema(const SerieFolios &serie, bool hayContrasena);

// The certificate material of a "CFD" or "CFDI" series as its window holds
// it: the bytes of the certificate and of the key (from the files picked or
// from the stored row) and the key's password (typed, or the stored one).
struct CertificadoSerie
{
    QByteArray certificado;
    QByteArray llave;
    QString contrasena;
};

// What a save hands over for the certificate row: the files picked in the
// window (empty: keep the stored bytes) and the password typed (empty: keep
// the stored one). The stored password is read inside the save, never by
// the window.
struct CertificadoElegido
{
    QByteArray certificado;
    QByteArray llave;
    QString contrasena;
};

// The material a save stores: what was picked, completed with the stored
// bytes and password of series `numero` (0: a new series, nothing stored).
CertificadoSerie CompletarCertificado(const BaseDatos &bd, TipoFolios tipo, qint32 numero,
                                      const CertificadoElegido &elegido);

// The key must open with its password and belong to the certificate.
std::optional<FalloSerie> ReglaLlave(const CertificadoSerie &material);
inline constexpr QStringView kMensajeContrasenaLlave{u"Esta contraseña no corresponde al archivo llave privada"};
inline constexpr QStringView kMensajeLlaveAjena{u"El archivo llave privada no corresponde al certificado"};

// What a save stores beside the series row: the certificate row of a
// certified scheme, the bar-code image of a "CBB" series (empty: none).
struct VinculosSerie
{
    std::optional<CertificadoElegido> certificado;
    QByteArray cbb;
};

// Stores a new series in one unit of work: the next `Numero` of the table,
// the row with its scheme's columns, "ALTA", empty `Predeterminar`, and its
// certificate or image row. Answers the number taken.
qint32 GuardarSerieNueva(const BaseDatos &bd, TipoFolios tipo, SerieFolios serie, const VinculosSerie &vinculos);

// Stores the changes of a series in one unit of work: the columns of its
// scheme and those every scheme has; `Numero`, `Serie`, `Esquema` and
// `Predeterminar` stay. The certificate row is rewritten; a "CBB" series
// without an image loses its image row. False, with nothing written, when
// the row is gone.
bool GuardarCambiosSerie(const BaseDatos &bd, TipoFolios tipo, const SerieFolios &serie, const VinculosSerie &vinculos);

// The series of the number, or nothing.
std::optional<SerieFolios> LeerSerie(const BaseDatos &bd, TipoFolios tipo, qint32 numero);

// Marks the series as the table's default ("+" in `Predeterminar`) and clears
// every other mark, in one unit of work.
void PredeterminarSerie(const BaseDatos &bd, TipoFolios tipo, qint32 numero);
