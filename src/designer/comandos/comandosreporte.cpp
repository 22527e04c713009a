/*
 * Carries out the designer's commands on a report format: checking it, saving it, saving it under
 * another series, and deleting the format or its objects. A save runs ValidarReporte, which may
 * first ask for a series, then copies the geometry from the canvas into the document and hands it
 * to GuardarFormato. A format key is a word, a dash and a series, and the dash is how the code
 * tells that a series was already given. Deleting an object leaves its row in place with "B" in
 * column 1 and takes its entry out of Controles.
 */
#include "comandosreporte.h"

#include "common/sesion/errores.h"
#include "platform/db/lecturausuario.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"
#include "printing/formatos/guardadoformato.h"
#include "printing/formatos/tiposformato.h"

namespace {

const QString kDosSaltos = QStringLiteral("\r\r");

// The second question appears only after Yes to the first; No or Cancel to either one answers
// false.
bool siAmbas(const QString &primera, const QString &segunda, Icono icono)
{
    return MsgBox(primera, Botones::SiNoCancelar, icono) == Respuesta::Si
           && MsgBox(segunda, Botones::SiNoCancelar, icono) == Respuesta::Si;
}

bool siLasTres(const QString &primera, const QString &segunda, const QString &tercera)
{
    return siAmbas(primera, segunda, Icono::Critico)
           && MsgBox(tercera, Botones::SiNoCancelar, Icono::Critico) == Respuesta::Si;
}

// The record column of a kind's bound field (DataField).
int columnaCampo(TipoObjeto tipo)
{
    // Each kind keeps its bound field in a column of its own, so the column comes from the
    // property table under the kind's index.
    for (const PropiedadObjeto &p : PropiedadesObjeto()) {
        if (p.columna == QLatin1String("DataField"))
            return p.columnaPorTipo[std::size_t(IndiceTipo(tipo))];
    }
    return 0;
}

// The first object in use of the kind in the section whose field, in upper
// case, is not one of `columnas`; its field, or nothing.
std::optional<QString> campoFaltante(const DocumentoFormato &d, TipoObjeto tipo, int seccion,
                                     const QStringList &columnas)
{
    const int c = columnaCampo(tipo);
    for (int n = 1; n <= kObjetosPorSeccion; ++n) {
        const FilaFormato &f = d.objeto(tipo, seccion, n);
        if (!f.enUso())
            continue;
        const QString campo = f[c].toUpper();
        // An object without a field counts as missing too, so the answer may hold an empty text:
        // callers must test the optional, not the string. `columnas` has to be in upper case
        // already.
        if (campo.isEmpty() || !columnas.contains(campo))
            return campo;
    }
    return std::nullopt;
}

} // namespace

// Makes the report itself the selection. With the current numbers all at 0, BorrarControl has no
// object to delete.
void SeleccionarReporteEn(DocumentoFormato &documento)
{
    documento.TipoSeleccionado = QStringLiteral("Reporte");
    documento.Actual.fill(0);
}

// Expects a key without a series and appends one: "Facturas" with series "A" becomes "Facturas-A".
// The key changes only when the answer is true; an empty series, or anything but Yes to replacing
// an existing format, leaves it alone.
bool PedirSerie(const BaseDatos &bd, FormatoActual &formato)
{
    const QString tecleada = ui().entrada(QStringLiteral("Veltrano"), QStringLiteral("Guardar este diseño reporte de ")
                                                                          + formato.Clave.toLower() + kDosSaltos
                                                                          + QStringLiteral("con la serie ?"));
    const QString serie = LimpiarSerie(tecleada);
    if (serie.isEmpty())
        return false;
    const QString nueva = formato.Clave + QLatin1Char('-') + serie;
    const bool existe = bd.escalar(QStringLiteral("select count(*) from reporte where reporte = ?"), {nueva}).toInt()
                        > 0;
    if (existe
        && !siAmbas(QStringLiteral("Este diseño reporte ya existe") + kDosSaltos
                        + QStringLiteral("Reemplazar diseño ?"),
                    QStringLiteral("Seguro reemplazar diseño ?") + kDosSaltos + nueva, Icono::Critico))
        return false;
    formato.Clave = nueva;
    return true;
}

// Upper case, because ValidarReporte looks up the key column and the objects' fields in upper
// case.
QStringList ColumnasDeFormato(const BaseDatos &bd, const QString &sentencia)
{
    QStringList nombres;
    for (const CampoBase &c : CamposDeFormato(bd, sentencia))
        nombres << c.nombre.toUpper();
    return nombres;
}

QList<CampoBase> CamposDeFormato(const BaseDatos &bd, const QString &sentencia)
{
    // The statement runs as the user wrote it, so only where it can do
    // nothing but read, and as far as its first row: a statement that cannot
    // give one within the read-only connection's time limit (rows without
    // end, a function that works for minutes) would stop every print of the
    // format, and is refused here instead, with the limit's message.
    const QString columnas = QStringLiteral("select * from (") + sentencia + QStringLiteral(") as t limit 1");
    bd.comprobarLectura(columnas);
    const UsoDeLectura lectura(bd);
    Consulta c(lectura.bd(), columnas);
    c.ejecutar();
    // The answer is not looked at: the columns are read whether or not there is a row.
    c.siguiente();
    QList<CampoBase> campos;
    for (int i = 0; i < c.columnas(); ++i)
        campos << c.campo(i);
    return campos;
}

// Checks that the format can be printed. A missing series or a missing separator ends the check at
// once; after that each problem gets its own message and the check goes on, so one attempt can
// show several. `formato` keeps the statements and any new key even when the answer is false.
bool ValidarReporte(const BaseDatos &bd, DocumentoFormato &documento, FormatoActual &formato)
{
    if (!formato.Clave.contains(QLatin1Char('-'))) {
        if (!PedirSerie(bd, formato))
            return false;
        FijarTextoPanel(4, formato.Clave);
        // The new key stays even if a later check fails, so the next attempt finds the dash and
        // does not ask for the series again.
        formato.ClaveInicial = formato.Clave;
    }
    const QString sentencia = documento.reporte[ColumnaReporte::Sql];
    // The first bar separates the two statements: "select a|select b" gives "select a" as Grupo
    // and "select b" as Detalles. Later bars stay in Detalles.
    const int barra = sentencia.indexOf(QLatin1Char('|'));
    if (barra < 0) {
        MsgBox(QStringLiteral("No se ha registrado ninguna sentencia SQL válida para este reporte"), Botones::Aceptar,
               Icono::Exclamacion);
        return false;
    }
    formato.Sentencia = sentencia;
    formato.Grupo = sentencia.left(barra);
    formato.Detalles = sentencia.mid(barra + 1);
    const QStringList grupo = ColumnasDeFormato(bd, formato.Grupo);
    const QStringList detalles = ColumnasDeFormato(bd, formato.Detalles);

    bool valido = true;
    // Printing relates the two statements by the kind's key column: a
    // format whose statements do not both return it never prints.
    if (const TipoDocumentoFormato *tipo = TipoPorPalabra(PalabraDeClave(formato.Clave))) {
        // Upper-cased to match the column lists. A key whose word is no known type skips this
        // check.
        const QString clave = tipo->columnaClave.toUpper();
        for (const auto &[nombre, columnas] :
             {std::pair{QStringLiteral("GRUPO"), &grupo}, std::pair{QStringLiteral("DETALLES"), &detalles}}) {
            if (columnas->contains(clave))
                continue;
            MsgBox(QStringLiteral("No existe referencia SQL del campo ") + clave + QStringLiteral(" en la sentencia ")
                       + nombre,
                   Botones::Aceptar, Icono::Critico);
            valido = false;
        }
    }
    // Section 3 takes its data from the detail statement, the other sections from the group
    // statement. Only the first missing field of a section is reported, so a corrected format may
    // show the next one.
    for (int s = 0; s < kSeccionesFormato; ++s) {
        if (const auto campo = campoFaltante(documento, TipoObjeto::Dato, s, s == 3 ? detalles : grupo)) {
            MsgBox(QStringLiteral("No existe referencia SQL del dato ") + *campo + QStringLiteral(" de la sección ")
                       + QString::number(s),
                   Botones::Aceptar, Icono::Critico);
            valido = false;
        }
    }
    // Functions in these two sections are checked against the detail columns: a field that only
    // the group statement returns is reported as missing.
    for (int s : {4, 6}) {
        if (const auto campo = campoFaltante(documento, TipoObjeto::Funcion, s, detalles)) {
            MsgBox(QStringLiteral("No existe referencia SQL de la función ") + *campo
                       + QStringLiteral(" de la sección ") + QString::number(s),
                   Botones::Aceptar, Icono::Critico);
            valido = false;
        }
    }
    return valido;
}

// An object for which `enLienzo` gives nothing keeps the geometry the document already holds.
void CopiarGeometria(DocumentoFormato &documento, int seccion, const GeometriaEnLienzo &enLienzo)
{
    documento.paraCadaObjetoEnUso(seccion, [&](const ClaseObjeto &c, int n) {
        if (const std::optional<Geometria> g = enLienzo(c.tipo, seccion, n))
            documento.fijarGeometria(c.tipo, seccion, n, *g);
    });
}

// Compares the report row, the sections and the object rows; the selection and Controles do not
// count. Rows out of use on both sides are equal whatever they still contain.
bool MismoDiseno(const DocumentoFormato &uno, const DocumentoFormato &otro)
{
    if (!(uno.reporte == otro.reporte) || uno.secciones != otro.secciones)
        return false;
    for (const ClaseObjeto &c : ClasesObjeto()) {
        for (int s = 0; s < kSeccionesFormato; ++s) {
            // A kind that the section cannot hold ends this loop before its first row, so its rows
            // are never compared.
            for (int n = 1; TipoEnSeccion(c.tipo, s) && n <= kObjetosPorSeccion; ++n) {
                const FilaFormato &a = uno.objeto(c.tipo, s, n);
                const FilaFormato &b = otro.objeto(c.tipo, s, n);
                if (a.enUso() != b.enUso() || (a.enUso() && !(a == b)))
                    return false;
            }
        }
    }
    return true;
}

QString ClaveSinSerie(const QString &clave)
{
    const QString palabra = PalabraDeClave(clave);
    return TipoPorPalabra(palabra) ? palabra : QStringLiteral("Facturas");
}

// The flag is set last, so true means that GuardarFormato came back without a failure; a refused
// validation and a failure both answer false. Validation must come first, because it may add the
// series that the lines below take from the key.
bool GuardarReporte(const BaseDatos &bd, DocumentoFormato &documento, FormatoActual &formato, const QString &equipo,
                    const GeometriaEnLienzo &enLienzo)
{
    bool guardado = false;
    ConManejoDeErrores([&] {
        if (!ValidarReporte(bd, documento, formato))
            return;
        // Done only after validation, so a refused save leaves the document's geometry as it was.
        for (int s = 0; s < kSeccionesFormato; ++s)
            CopiarGeometria(documento, s, enLienzo);
        // All that follows the first dash: "Facturas-A-2" gives "A-2".
        documento.reporte[ColumnaReporte::Serie] = formato.Clave.mid(formato.Clave.indexOf(QLatin1Char('-')) + 1);
        GuardarFormato(bd, documento, formato.Clave, equipo);
        formato.Tipo = -1;
        guardado = true;
    });
    return guardado;
}

// GuardarReporte writes under formato.Clave, so the new key is put in place before the call and
// taken back if it fails. Since that key has a dash, validation does not ask for a series again.
bool GuardarReporteComo(const BaseDatos &bd, DocumentoFormato &documento, FormatoActual &formato, const QString &equipo,
                        const GeometriaEnLienzo &enLienzo)
{
    // A format never saved gets its first series through Guardar.
    const int guion = formato.Clave.indexOf(QLatin1Char('-'));
    if (guion < 0)
        return false;
    const QString serie = LimpiarSerie(ui().entrada(
        QStringLiteral("Veltrano"), QStringLiteral("Guardar este diseño reporte con una serie diferente a ?")));
    if (serie.isEmpty())
        return false;
    // The cut keeps the dash: "Facturas-A" with "B" gives "Facturas-B".
    const QString nueva = formato.Clave.left(guion + 1) + serie;
    if (!siAmbas(QStringLiteral("Guardar como ?") + kDosSaltos + nueva,
                 QStringLiteral("Seguro guardar como ?") + kDosSaltos + nueva, Icono::Exclamacion))
        return false;
    const QString anterior = formato.Clave;
    // GuardarReporte changes this column before it writes the format, so a failed save has to
    // restore it along with the key.
    const QString serieAnterior = documento.reporte[ColumnaReporte::Serie];
    formato.Clave = nueva;
    if (!GuardarReporte(bd, documento, formato, equipo, enLienzo)) {
        // The old key at once: a save from elsewhere (the property box's
        // Ctrl+S) must not write to the new series without its questions.
        formato.Clave = anterior;
        documento.reporte[ColumnaReporte::Serie] = serieAnterior;
        MsgBox(QStringLiteral("Este diseño reporte no se pudo guardar"), Botones::Aceptar, Icono::Critico);
        return false;
    }
    // The panel and the initial key follow only after a successful save.
    FijarTextoPanel(4, formato.Clave);
    formato.ClaveInicial = formato.Clave;
    return true;
}

// Deletes the stored format only; the open document and `formato` are not changed. False stands
// both for a question not answered Yes and for a failed deletion.
bool BorrarReporte(const BaseDatos &bd, const FormatoActual &formato)
{
    const QString clave = formato.Clave;
    if (!siLasTres(QStringLiteral("Borrar el reporte ?") + kDosSaltos + clave,
                   QStringLiteral("Seguro borrar este reporte ?") + kDosSaltos + clave,
                   QStringLiteral("Por borrar este reporte ?") + kDosSaltos + clave))
        return false;
    return ConManejoDeErrores([&] { BorrarFormato(bd, clave); });
}

bool BorrarControlesSeccion(DocumentoFormato &documento, int seccion)
{
    const QString s = QString::number(seccion);
    if (!siLasTres(QStringLiteral("Borrar controles sección ") + s + QStringLiteral(" ?"),
                   QStringLiteral("Seguro borrar controles sección ") + s + QStringLiteral(" ?"),
                   QStringLiteral("Por borrar controles sección ") + s + QStringLiteral(" ?")))
        return false;
    // Marked, not removed, so the other objects keep their numbers.
    documento.paraCadaObjetoEnUso(
        seccion, [&](const ClaseObjeto &c, int n) { documento.objeto(c.tipo, seccion, n)[1] = QStringLiteral("B"); });
    // The closing dash ends the number: "Sección 1 - " does not match an entry with "Sección 10 -
    // ".
    const QString prefijo = QStringLiteral("Sección ") + s + QStringLiteral(" - ");
    // Backwards, since removing an entry shifts the ones after it. The loop stops at 1, so entry 0
    // stays whatever its text.
    for (qsizetype i = documento.Controles.size() - 1; i >= 1; --i) {
        if (documento.Controles.at(i).contains(prefijo))
            documento.Controles.removeAt(i);
    }
    return true;
}

// Finds the selected object by its kind's word, that kind's current number and the active section,
// and deletes it without asking. Answers nothing when the selection is not an object, the section
// cannot hold the kind or the number is out of range. Actual keeps the deleted object's number.
std::optional<ObjetoBorrado> BorrarControl(DocumentoFormato &documento)
{
    const int seccion = documento.SeccionActiva;
    for (const ClaseObjeto &c : ClasesObjeto()) {
        if (c.palabra != documento.TipoSeleccionado)
            continue;
        const int numero = documento.Actual[std::size_t(IndiceTipo(c.tipo))];
        if (!TipoEnSeccion(c.tipo, seccion) || numero < 1 || numero > kObjetosPorSeccion)
            return std::nullopt;
        FilaFormato &f = documento.objeto(c.tipo, seccion, numero);
        if (f.columnas() > 1)
            f[1] = QStringLiteral("B");
        // Compares whole entries, so only the text that Entrada builds for this object goes.
        documento.Controles.removeAll(DocumentoFormato::Entrada(c.tipo, seccion, numero));
        return ObjetoBorrado{c.tipo, seccion, numero};
    }
    return std::nullopt;
}
