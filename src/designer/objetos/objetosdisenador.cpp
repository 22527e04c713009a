/*
 * Adds design objects to the active section, shows the selected one, and describes the property
 * rows of each kind. An add picks a free number, stores it in `Actual`, writes the record and list
 * entry, makes the pane and then selects the object by that stored number. A show goes the other
 * way, from the pane's geometry back into the record, before anything is drawn from it. The
 * document's `SeccionActiva` and `Actual` tie these steps together, so they must be set before a
 * selection.
 */
#include "objetosdisenador.h"

#include "bordes.h"
#include "panelesdiseno.h"

#include "designer/frmreporte.h"
#include "designer/lienzo/lienzo.h"

#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

namespace {

QString mensajeLleno(TipoObjeto tipo)
{
    // Looked up by IndiceTipo, so the words must stand in that order. The 50 in the message is
    // plain text and does not follow kObjetosPorSeccion.
    static const char *const controles[kTiposObjeto] = {"etiquetas", "datos",  "Imagenes",
                                                        "shapes",    "Lineas", "Funciones"};
    return QStringLiteral("Se han agregado un total máximo de 50 controles de %1 en esta sección")
        .arg(QLatin1String(controles[IndiceTipo(tipo)]));
}

// The name under which the canvas looks for free numbers: the kind's letter in lower case, an "s"
// and the section, so a kind of letter X in section 4 gives "xs4".
QString nombreArreglo(TipoObjeto tipo, int seccion)
{
    return QString(LetraTipo(tipo).toLower()) + QLatin1Char('s') + QString::number(seccion);
}

} // namespace

Geometria GeometriaInicial(TipoObjeto tipo)
{
    switch (tipo) {
    case TipoObjeto::Imagen:
    case TipoObjeto::Shape:
        return {600, 0, 0, 600};
    case TipoObjeto::Linea:
        return {0, 0, 120, 1200};
    // The three text kinds, Etiqueta, Dato and Funcion, start alike.
    default:
        return {210, 0, 0, 1200};
    }
}

void AgregarObjeto(FrmReporte &v, TipoObjeto tipo)
{
    Lienzo &l = *v.Canvas;
    DocumentoFormato &d = v.Documento;
    // Must come before SeccionActiva is read, as it settles which section that is.
    l.UbicarSeccionActiva();
    const int s = d.SeccionActiva;
    // Tested before the general range, so a Funcion with no section active gets this message and
    // not the next one.
    if (tipo == TipoObjeto::Funcion && s != 4 && s != 6) {
        MsgBox(QStringLiteral("Se requiere que la sección 4 o 6 esté activa para agregar el control"), Botones::Aceptar,
               Icono::Exclamacion);
        return;
    }
    if (s < 0 || s >= kSeccionesFormato) {
        MsgBox(QStringLiteral("Se requiere que una sección esté activa para agregar el control"), Botones::Aceptar,
               Icono::Exclamacion);
        return;
    }
    const int n = l.IndiceLibre(nombreArreglo(tipo, s));
    // A free number past the limit means that the numbers up to it are taken; nothing has been
    // changed in the document yet.
    if (n > kObjetosPorSeccion) {
        MsgBox(mensajeLleno(tipo), Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    d.Actual[std::size_t(IndiceTipo(tipo))] = n;
    // The record comes before the pane, because a pane reads its own record from the document.
    IniciarObjeto(d, tipo, s, n);
    PanelObjeto *o = l.agregarObjeto(tipo, s, n);
    if (!o)
        throw ErrorVeltrano(QStringLiteral("No se pudo agregar el control %1").arg(Clase(tipo).palabra));
    o->fijarGeometria(GeometriaInicial(tipo));
    SeleccionarObjetoActual(v, tipo);
    l.AcomodarSecciones();
}

void AgregarEtiqueta(FrmReporte &v)
{
    AgregarObjeto(v, TipoObjeto::Etiqueta);
}

void AgregarDato(FrmReporte &v)
{
    AgregarObjeto(v, TipoObjeto::Dato);
}

void AgregarImagen(FrmReporte &v)
{
    AgregarObjeto(v, TipoObjeto::Imagen);
}

void AgregarShape(FrmReporte &v)
{
    AgregarObjeto(v, TipoObjeto::Shape);
}

void AgregarLinea(FrmReporte &v)
{
    AgregarObjeto(v, TipoObjeto::Linea);
}

void AgregarFuncion(FrmReporte &v)
{
    AgregarObjeto(v, TipoObjeto::Funcion);
}

// Overwrites whatever the slot held and appends an entry without looking for an earlier one, so
// the number must be free.
void IniciarObjeto(DocumentoFormato &d, TipoObjeto tipo, int seccion, int numero)
{
    d.objeto(tipo, seccion, numero) = DocumentoFormato::NuevoObjeto(tipo, numero);
    d.Controles << DocumentoFormato::Entrada(tipo, seccion, numero);
}

// Takes the number from `Actual`, which the caller must have set for this kind.
void SeleccionarObjetoActual(FrmReporte &v, TipoObjeto tipo)
{
    v.SeleccionarObjeto(tipo, v.Documento.SeccionActiva, v.Documento.Actual[std::size_t(IndiceTipo(tipo))]);
}

void MostrarObjeto(Lienzo &l, TipoObjeto tipo, int indice)
{
    DocumentoFormato &d = l.documento();
    const int s = d.SeccionActiva;
    // The cast gives null both for a missing object and for a pane that is no PanelDiseno; either
    // one ends in the error below.
    auto *o = qobject_cast<PanelDiseno *>(l.objeto(tipo, s, indice));
    if (!o)
        throw ErrorVeltrano(QStringLiteral("No existe el control %1 en la sección %2")
                                .arg(Clase(tipo).palabra + QString::number(indice))
                                .arg(s));
    // MostrarContorno compares the record with the one last drawn, so a move or resize has to be
    // in the record by then.
    d.fijarGeometria(tipo, s, indice, o->geometria());
    // The handles hide only where hiding one acts: it ends a resize in
    // progress.
    if (BordesObjeto::De(l).Redimensionando)
        l.VerBordes(false);
    o->MostrarContorno();
    l.UbicarBordes(*o);
    l.VerBordes(true);
    // An image pane reads its file again here and may open a message about it; the outline and
    // handles are already in place.
    o->ColocarControl();
}

// The word must match exactly. On false `tipo` is left as it was, so callers must test the result
// first.
bool TipoDePalabra(const QString &palabra, TipoObjeto &tipo)
{
    for (const ClaseObjeto &c : ClasesObjeto()) {
        if (c.palabra == palabra) {
            tipo = c.tipo;
            return true;
        }
    }
    return false;
}

const QList<FilaPropiedad> &FilasPropiedades(TipoObjeto tipo)
{
    const QString nombre = QStringLiteral("Nombre"), posicion = QStringLiteral("Posición"),
                  apariencia = QStringLiteral("Apariencia"), fuente = QStringLiteral("Fuente"),
                  datos = QStringLiteral("Datos");
    // The place and size rows, from column `desde`.
    const auto geometria = [&](int desde) {
        return QList<FilaPropiedad>{{posicion, QStringLiteral("Height"), desde},
                                    {posicion, QStringLiteral("Lef"), desde + 1},
                                    {posicion, QStringLiteral("Top"), desde + 2},
                                    {posicion, QStringLiteral("Width"), desde + 3}};
    };
    const FilaPropiedad nombreFila{nombre, QStringLiteral("(Nombre)"), 2};
    const FilaPropiedad alineacion{nombre, QStringLiteral("Alignment"), 3};
    const FilaPropiedad multilinea{QStringLiteral("Comportamiento"), QStringLiteral("Multilínea"), 10};
    const auto apariencias = [&](std::initializer_list<std::pair<const char *, int>> filas) {
        QList<FilaPropiedad> r;
        // The captions are read as UTF-8 because some, such as "Título" and "ModoTamaño", hold
        // accented letters.
        for (const auto &[titulo, columna] : filas)
            r << FilaPropiedad{apariencia, QString::fromUtf8(titulo), columna};
        return r;
    };
    // The back colour and style and the border colour and style, from
    // column `desde`.
    const auto fondo = [&](int desde) {
        return apariencias(
            {{"BackColor", desde}, {"BackStyle", desde + 1}, {"BorderColor", desde + 2}, {"BorderStyle", desde + 3}});
    };
    // The rows a label and a data field begin with, and those a picture, a
    // shape and a line begin with.
    const QList<FilaPropiedad> inicioTexto = QList<FilaPropiedad>{nombreFila, alineacion} + geometria(5)
                                             + QList<FilaPropiedad>{multilinea} + fondo(12);
    const QList<FilaPropiedad> inicioCaja = QList<FilaPropiedad>{nombreFila} + geometria(4);
    // Filled by the first call only, and returned by reference from then on. The column numbers a
    // kind skips are the rows of its category headings: a label skips 4, 9, 11 and 19, where
    // Posición, Comportamiento, Apariencia and Fuente stand. The panes' filaDobleClic answers with
    // these row numbers, so a row added or moved here must be matched there.
    static const std::array<QList<FilaPropiedad>, kTiposObjeto> filas = [&] {
        std::array<QList<FilaPropiedad>, kTiposObjeto> r;
        r[IndiceTipo(TipoObjeto::Etiqueta)] = inicioTexto
                                              + apariencias({{"Título", 16}, {"ForeColor", 17}, {"Visible", 18}})
                                              + QList<FilaPropiedad>{{fuente, QStringLiteral("Font"), 20}};
        // Font shows column 19, the first of four font columns (19 to 22), which is why Dato shows
        // column 24 although it stands on row 21.
        r[IndiceTipo(TipoObjeto::Dato)] = inicioTexto + apariencias({{"ForeColor", 16}, {"Visible", 17}})
                                          + QList<FilaPropiedad>{{fuente, QStringLiteral("Font"), 19},
                                                                 {datos, QStringLiteral("Dato"), 24},
                                                                 {datos, QStringLiteral("Formato"), 25}};
        // Copies the Dato rows, so those must be filled before this line.
        r[IndiceTipo(TipoObjeto::Funcion)] = r[IndiceTipo(TipoObjeto::Dato)]
                                             + QList<FilaPropiedad>{{datos, QStringLiteral("Función"), 26}};
        r[IndiceTipo(TipoObjeto::Imagen)] = inicioCaja + fondo(9)
                                            + apariencias({{"Imagen", 13},
                                                           {"AlinearImagen", 14},
                                                           {"ModoTamaño", 15},
                                                           {"Visible", 16}});
        r[IndiceTipo(TipoObjeto::Shape)] = inicioCaja + fondo(9) + apariencias({{"Shape", 13}, {"Visible", 14}});
        r[IndiceTipo(TipoObjeto::Linea)] =
            inicioCaja + apariencias({{"BorderColor", 9}, {"BorderStyle", 10}, {"LineSlant", 11}, {"Visible", 12}});
        return r;
    }();
    return filas[std::size_t(IndiceTipo(tipo))];
}
