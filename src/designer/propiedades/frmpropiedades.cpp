/*
 * Runs the designer's property box, a frame floating over the report window with a chooser of the
 * document's entries and a grid of the selected item's values. A choice in the chooser changes the
 * window's selection, and the installed selection action answers with Sincronizar, which rebuilds
 * the rows and fills them from the record found by registro(). Edits travel the other way: text
 * goes from grid to record, then AplicarPropiedades moves it to the canvas and writes the adjusted
 * values back. m_columnas and m_tipoFilas describe the rows on show, so an edit is stored only
 * while they still match the document's selection.
 */
#include "frmpropiedades.h"

#include "frmreportedatos.h"
#include "frmreporteimpresoras.h"
#include "frmreportesql.h"
#include "frmreportetitulo.h"

#include "designer/accionesdisenador.h"
#include "designer/frmreporte.h"
#include "designer/lienzo/escala.h"
#include "designer/objetos/accionesobjetos.h"
#include "designer/objetos/panelesdiseno.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QStringListModel>

#include <cmath>

namespace {

constexpr int kColumnaValor = 3;

QFont fuenteDe(const char *nombre, double puntos)
{
    QFont f(QString::fromLatin1(nombre));
    f.setPointSizeF(puntos);
    return f;
}

// Colours are kept as the decimal long &HBBGGRR.
QColor colorDeTexto(const QString &texto)
{
    // Under the default rounding mode a half goes to the even neighbour, so 2.5 becomes 2.
    const double v = std::nearbyint(ValorNumerico(texto));
    // 16777215 is &HFFFFFF, the largest three-byte colour. The test comes before the cast because
    // turning a negative or oversized double into quint32 is undefined.
    if (v < 0 || v > 16777215)
        throw ErrorVeltrano(QStringLiteral("Desbordamiento"), 6);
    const auto n = quint32(v);
    // Red sits in the lowest byte: 255 is pure red, 65280 pure green and 16711680 pure blue.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// Inverse of colorDeTexto. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023; any alpha is
// dropped.
QString textoDeColor(const QColor &c)
{
    return QString::number(quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16));
}

} // namespace

FrmPropiedades::FrmPropiedades(FrmReporte &ventana)
    : QFrame(&ventana)
    , Label1(new QLabel(QStringLiteral("Controles"), this))
    , Cerrar(new QLabel(QStringLiteral("X"), this))
    , Controles(new QComboBox(this))
    , fgPropiedades(new Rejilla(this))
    , m_ventana(ventana)
{
    setObjectName(QStringLiteral("fPropiedades"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setFixedSize(Pixeles(kAncho), Pixeles(kAlto));
    // Places are written in twips and turned into pixels here, like the box's own size above.
    const auto colocar = [](QWidget *w, int x, int y, int ancho, int alto) {
        w->setGeometry(Pixeles(x), Pixeles(y), Pixeles(ancho), Pixeles(alto));
    };
    Label1->setFont(fuenteDe("Arial", 8.25));
    Cerrar->setFont(fuenteDe("Courier New", 8.25));
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    // A QLabel has no click signal, so the box watches the label's mouse events in eventFilter.
    Cerrar->installEventFilter(this);
    Controles->setObjectName(QStringLiteral("Controles"));
    // One list model, set whole: a format holds up to 1,850 entries.
    m_modeloEntradas = new QStringListModel(Controles);
    Controles->setModel(m_modeloEntradas);
    fgPropiedades->setObjectName(QStringLiteral("fgPropiedades"));
    colocar(Label1, 195, 60, 690, 210);
    colocar(Cerrar, 3990, 15, 210, 210);
    colocar(Controles, 120, 300, 4080, 315);
    colocar(fgPropiedades, 120, 735, 4080, 6060);
    // An explicit hide keeps the box closed when the parent window is shown; without it Qt would
    // show the child along with its parent.
    hide();

    Rejilla *g = fgPropiedades;
    g->fijarEditable(true);
    g->fijarExtenderUltimaColumna(true);
    connect(Controles, &QComboBox::currentIndexChanged, this, [this] { ConManejoDeErrores([&] { ElegirControl(); }); });
    connect(g, &Rejilla::antesDeEditar, this, [this](int fila, int columna, bool *cancelar) {
        // This has to run first: it sets the cell's list, which listaCelda reads below, and it may
        // refuse the edit.
        PrepararEdicion(fila, columna, *cancelar);
        if (*cancelar)
            return;
        // A double-click on a list cell steps its value instead of opening
        // the list.
        const QString lista = fgPropiedades->listaCelda(fila, columna);
        // Marca is set only while dobleClic calls editarCelda, so an edit begun by key or single
        // click opens the list as usual. If no next value can be set, the double-click opens it
        // too.
        if (!lista.isEmpty() && lista != Rejilla::textoBoton() && !Marca.isEmpty() && SiguienteValor(fila, columna))
            *cancelar = true;
        Marca.clear();
    });
    connect(g, &Rejilla::despuesDeEditar, this,
            [this](int fila, int columna) { ConManejoDeErrores([&] { ConfirmarPropiedad(fila, columna); }); });
    // The leading :: picks the free function; inside the class the member of the same name would
    // hide it.
    connect(g, &Rejilla::botonCelda, this,
            [this](int fila, int columna) { ::PulsarBotonPropiedad(&m_ventana, fila, columna); });
    connect(g, &Rejilla::dobleClic, this, &FrmPropiedades::dobleClic);
    connect(g, &Rejilla::tecla, this, &FrmPropiedades::tecla);
    // Should moving the cell raise this signal again, the second call finds the value column and
    // stops. Nothing moves while drawing is off, which lets AgruparPropiedades place the cursor
    // undisturbed.
    connect(g, &Rejilla::celdaCambiada, this, [this](int fila, int columna) {
        // The cursor stays on the value column.
        if (fgPropiedades->dibujoActivo() && columna != kColumnaValor && fila >= 1)
            fgPropiedades->fijarCelda(fila, kColumnaValor);
    });
    // While the chooser or the grid has the focus, the window's own keys
    // (Esc, Delete, F4, Ctrl+2) are theirs.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) {
        const bool propia = ahora
                            && (ahora == Controles || Controles->isAncestorOf(ahora) || ahora == fgPropiedades
                                || fgPropiedades->isAncestorOf(ahora));
        // When the application loses the focus, ahora is null and the window gets its key preview
        // back.
        m_ventana.VistaPreviaTeclas = !propia;
    });
}

FrmPropiedades::~FrmPropiedades()
{
    // An editor still open commits as it goes: nothing of the box is left
    // to take it.
    disconnect(fgPropiedades, nullptr, this, nullptr);
    // Destroying the children can still move the focus, and the handler would then read Controles
    // and m_ventana of a box already taken apart.
    disconnect(qApp, nullptr, this, nullptr);
}

FrmPropiedades *FrmPropiedades::Existente(FrmReporte &v)
{
    // Searches by type among the window's direct children, so no separate pointer to the box has
    // to be kept. Answers null until De has made one.
    return v.findChild<FrmPropiedades *>(QString(), Qt::FindDirectChildrenOnly);
}

// Makes the box on first need. The window owns it as its Qt parent, and Sincronizar fills it at
// once so that its rows match the current selection.
FrmPropiedades &FrmPropiedades::De(FrmReporte &v)
{
    if (FrmPropiedades *caja = Existente(v))
        return *caja;
    auto *caja = new FrmPropiedades(v);
    caja->Sincronizar();
    return *caja;
}

// ---------------------------------------------------------------- the box

QPoint FrmPropiedades::lugar() const
{
    return QPoint(Twips(x()), Twips(y()));
}

void FrmPropiedades::fijarLugar(const QPoint &t)
{
    move(Pixeles(t.x()), Pixeles(t.y()));
}

void FrmPropiedades::MostrarPropiedades()
{
    // The box goes back to its starting place at each call, wherever it was dragged: its right
    // edge lies 360 twips inside the window's.
    fijarLugar(QPoint(Twips(m_ventana.width()) - kAncho - 360, kArriba));
    // The call is a toggle, which is how F4 in tecla closes the box.
    setVisible(!isVisible());
    raise();
    m_ventana.Canvas->AcomodarSecciones();
}

// Ends a drag. The move handler lets the box hang over the window's right and bottom edges, so its
// final place is corrected here, with all measures in twips.
void FrmPropiedades::soltar()
{
    m_arrastre = false;
    const QSize cliente(Twips(m_ventana.width()), Twips(m_ventana.height()));
    fijarLugar(CorregirLugarCaja(lugar(), QSize(kAncho, kAlto), cliente));
}

void FrmPropiedades::mousePressEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton) {
        m_arrastre = true;
        // The grabbed point is kept relative to the box, so that mouseMoveEvent can hold that same
        // point under the pointer.
        m_agarre = evento->position().toPoint();
    }
    raise();
    evento->accept();
}

void FrmPropiedades::mouseMoveEvent(QMouseEvent *evento)
{
    if (!m_arrastre)
        return;
    // With the box at x 100, grabbed at 10 and the pointer now at 30 inside it, the new x is 100 +
    // 30 - 10 = 120.
    const QPoint p = pos() + evento->position().toPoint() - m_agarre;
    // The pointer is not confined: the box follows it only over the window.
    move(qBound(0, p.x(), qMax(0, m_ventana.width() - 1)), qBound(0, p.y(), qMax(0, m_ventana.height() - 1)));
}

void FrmPropiedades::mouseReleaseEvent(QMouseEvent *evento)
{
    evento->accept();
    ConManejoDeErrores([&] { soltar(); });
}

bool FrmPropiedades::eventFilter(QObject *objeto, QEvent *evento)
{
    // The release closes the box, whichever button it was, and the label never receives the event.
    if (objeto == Cerrar && evento->type() == QEvent::MouseButtonRelease) {
        hide();
        return true;
    }
    return QFrame::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- selection

void FrmPropiedades::ElegirControl()
{
    const QString t = Controles->currentText();
    DocumentoFormato &d = m_ventana.Documento;
    static const char *const palabras[] = {"Reporte", "Etiqueta", "Dato",    "Imagen",
                                           "Shape",   "Línea",    "Función", "Sección"};
    // The first word contained in the entry decides, so the order of the table counts.
    for (const char *p : palabras) {
        // Some of the words carry accents, so they are read as UTF-8; Latin-1 would garble them
        // and they would match nothing.
        const QString palabra = QString::fromUtf8(p);
        if (!t.contains(palabra))
            continue;
        if (palabra == QLatin1String("Reporte")) {
            m_ventana.SeleccionarReporte();
            return;
        }
        // The section number is looked for in the first nine characters. "Sección 3" is exactly
        // nine long, so its digit is still inside.
        const int s = int(ValorNumerico(t.left(9)));
        if (palabra == QStringLiteral("Sección")) {
            d.SeccionActiva = s;
            m_ventana.SeleccionarSeccion();
            return;
        }
        TipoObjeto tipo{};
        TipoDePalabra(palabra, tipo);
        // The object's number starts at index 11. This layout has to agree with
        // DocumentoFormato::Entrada, whose text Sincronizar looks up among the same entries.
        m_ventana.SeleccionarObjeto(tipo, s, int(ValorNumerico(t.mid(11))));
        return;
    }
}

void FrmPropiedades::Sincronizar()
{
    const DocumentoFormato &d = m_ventana.Documento;
    // Refilling the list or setting its index would otherwise emit currentIndexChanged and run
    // ElegirControl, changing the selection from within its own update.
    const QSignalBlocker bloqueo(Controles);
    // The list is filled again only when the document's entries changed: a
    // format holds up to 1,850 of them.
    if (m_entradas != d.Controles) {
        m_entradas = d.Controles;
        // The map gives an entry's row without walking the list at each selection. If two entries
        // had the same text, the later row would win.
        m_indices.clear();
        for (int i = 0; i < m_entradas.size(); ++i)
            m_indices.insert(m_entradas.at(i), i);
        m_modeloEntradas->setStringList(m_entradas);
    }
    QString entrada;
    TipoObjeto tipo{};
    if (d.TipoSeleccionado == QLatin1String("Reporte"))
        entrada = QStringLiteral("Reporte");
    else if (d.TipoSeleccionado == QStringLiteral("Sección"))
        entrada = QStringLiteral("Sección %1").arg(d.SeccionActiva);
    else if (TipoDePalabra(d.TipoSeleccionado, tipo))
        entrada = DocumentoFormato::Entrada(tipo, d.SeccionActiva, d.Actual[std::size_t(IndiceTipo(tipo))]);
    // An entry that is not in the list gives -1, which leaves the chooser with nothing chosen.
    Controles->setCurrentIndex(m_indices.value(entrada, -1));
    mostrarSeleccion();
}

void FrmPropiedades::mostrarSeleccion()
{
    const QString tipo = m_ventana.Documento.TipoSeleccionado;
    const QList<FilaPropiedad> filas = FilasDeSeleccion(tipo);
    // A selection without rows leaves the old grid in place. m_tipoFilas then keeps the old type,
    // and the methods that compare it with the document's refuse to store into the wrong record.
    if (filas.isEmpty())
        return;
    Rejilla *g = fgPropiedades;
    // The grid is told once of the whole change.
    const Rejilla::CambiosAgrupados juntos(*g);
    PrepararPropiedades();
    // One row more than the properties, since row 0 is the header.
    g->fijarFilas(int(filas.size()) + 1);
    for (int i = 0; i < filas.size(); ++i) {
        g->fijarTexto(i + 1, 1, filas.at(i).categoria);
        g->fijarTexto(i + 1, 2, filas.at(i).titulo);
    }
    // Set after PrepararPropiedades, which resets the map to the header alone. It is indexed by
    // grid row and gives the record column behind each row.
    m_columnas = ColumnasDeFilas(filas);
    m_tipoFilas = tipo;
    // Grouping comes before the values, so the row numbers used by llenarValores are those of the
    // grouped grid.
    AgruparPropiedades();
    TipoObjeto t{};
    if (TipoDePalabra(tipo, t))
        MostrarObjeto(*m_ventana.Canvas, t, m_ventana.Documento.Actual[std::size_t(IndiceTipo(t))]);
    llenarValores();
}

void FrmPropiedades::llenarValores()
{
    const FilaFormato *r = registro();
    if (!r)
        return;
    Rejilla *g = fgPropiedades;
    // Both limits are needed, as the loop indexes the grid and m_columnas by the same row number.
    for (int f = 1; f < g->filas() && f < m_columnas.size(); ++f) {
        // Column 0 marks a row with no field behind it; such a row gets neither text nor an
        // editor.
        const int c = m_columnas.at(f);
        if (c > 0 && c < r->columnas())
            g->fijarTexto(f, kColumnaValor, (*r)[c]);
        // Each value cell shows its list's arrow or its button.
        if (c > 0)
            g->fijarListaCelda(f, kColumnaValor, EditorDePropiedad(m_tipoFilas, f).lista);
    }
}

// Brings back the one figure that a new layout can alter, the report's width or the active
// section's height, without refilling the grid.
void FrmPropiedades::SeccionesAcomodadas()
{
    const DocumentoFormato &d = m_ventana.Documento;
    // Rows of an earlier selection may still be on show, and there row 9 or 4 would be another
    // property.
    if (m_tipoFilas != d.TipoSeleccionado)
        return;
    if (d.TipoSeleccionado == QLatin1String("Reporte") && fgPropiedades->filas() > 9)
        fgPropiedades->fijarTexto(9, kColumnaValor, d.reporte[ColumnaReporte::ReportWidth]);
    else if (d.TipoSeleccionado == QStringLiteral("Sección") && fgPropiedades->filas() > 4 && d.SeccionActiva >= 0
             && d.SeccionActiva < kSeccionesFormato)
        fgPropiedades->fijarTexto(4, kColumnaValor, d.secciones[std::size_t(d.SeccionActiva)][ColumnaSeccion::Height]);
}

FilaFormato *FrmPropiedades::registro() const
{
    // The method is const, yet its callers write through the pointer: m_ventana is a reference,
    // and constness does not reach the document behind it.
    DocumentoFormato &d = m_ventana.Documento;
    const QString &t = d.TipoSeleccionado;
    if (t == QLatin1String("Reporte"))
        return &d.reporte;
    // The report needs no section and was answered above. From here on a section outside the
    // format gives null, which callers must test.
    const int s = d.SeccionActiva;
    if (s < 0 || s >= kSeccionesFormato)
        return nullptr;
    if (t == QStringLiteral("Sección"))
        return &d.secciones[std::size_t(s)];
    TipoObjeto tipo{};
    if (!TipoDePalabra(t, tipo) || !TipoEnSeccion(tipo, s))
        return nullptr;
    // Object numbers count from 1 to kObjetosPorSeccion, so 0 can never name a record.
    const int n = d.Actual[std::size_t(IndiceTipo(tipo))];
    if (n < 1 || n > kObjetosPorSeccion)
        return nullptr;
    return &d.objeto(tipo, s, n);
}

// A row outside the map answers 0, the same as a row with no field, so callers need only test for
// a column above 0.
int FrmPropiedades::columnaDeFila(int fila) const
{
    return fila >= 0 && fila < m_columnas.size() ? m_columnas.at(fila) : 0;
}

// ---------------------------------------------------------------- the grid

void FrmPropiedades::PrepararPropiedades()
{
    Rejilla *g = fgPropiedades;
    g->quitarGrupos();
    g->fijarFilas(1);
    // Takes back the click trigger that PrepararEdicion may have added for a text row of the
    // previous selection.
    g->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Matches the single header row left in the grid until mostrarSeleccion sets the full map.
    m_columnas = {0};
    // The columns stay as the first set-up left them: every selection
    // would set them the same again.
    if (g->columnas() == 4)
        return;
    g->fijarColumnas(4);
    g->fijarFilasFijas(1);
    g->fijarColumnasFijas(0);
    g->fijarTexto(0, 2, QStringLiteral("Propiedad"));
    g->fijarTexto(0, 3, QStringLiteral("Valor"));
    g->fijarAnchoColumna(0, 225);
    // The category column has no width: it is there for agruparFilas(1) to group by, not to be
    // read.
    g->fijarAnchoColumna(1, 0);
    g->fijarAnchoColumna(2, 1700);
    for (int c = 0; c < 4; ++c)
        g->fijarAlineacionColumna(c, AlineacionRejilla::Izquierda);
}

void FrmPropiedades::AgruparPropiedades()
{
    Rejilla *g = fgPropiedades;
    // Besides sparing repaints, this silences the celdaCambiada handler, which acts only while
    // drawing is on.
    g->fijarDibujo(false);
    g->agruparFilas(1);
    g->fijarFilaSuperior(1);
    if (g->filas() > 2)
        g->fijarCelda(2, kColumnaValor);
    g->fijarDibujo(true);
}

void FrmPropiedades::PrepararEdicion(int fila, int columna, bool &rechazar)
{
    Rejilla *g = fgPropiedades;
    if (columna != kColumnaValor || g->filaGrupo(fila)) {
        rechazar = true;
        return;
    }
    // The list and the length limit of the previous edit are cleared first, so that a text row
    // does not inherit a list, nor a list row a limit.
    g->fijarListaCelda(fila, columna, QString());
    g->fijarLongitudMaximaEdicion(0);
    const EditorPropiedad e = EditorDePropiedad(m_ventana.Documento.TipoSeleccionado, fila);
    if (e.clase == ClaseEditor::Lista || e.clase == ClaseEditor::Boton)
        g->fijarListaCelda(fila, columna, e.lista);
    else
        g->fijarLongitudMaximaEdicion(e.limite);
    // Plain text rows also open with a click on the cell already selected. The triggers belong to
    // the whole grid, so they are set again each time an edit is prepared.
    const bool raton = e.clase == ClaseEditor::Texto;
    g->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                       | (raton ? QAbstractItemView::SelectedClicked : QAbstractItemView::NoEditTriggers));
}

// Steps a list cell to its next value and applies it. True tells the caller to cancel the editor;
// false, when there is no next value, record or field, lets the list open.
bool FrmPropiedades::SiguienteValor(int fila, int columna)
{
    bool hecho = false;
    ConManejoDeErrores([&] {
        Rejilla *g = fgPropiedades;
        // The list read here is the one PrepararEdicion has just set for this cell.
        const std::optional<QString> siguiente = SiguienteEntrada(g->listaCelda(fila, columna),
                                                                  g->texto(fila, columna));
        FilaFormato *r = registro();
        const int c = columnaDeFila(fila);
        if (!siguiente || !r || c <= 0)
            return;
        // Grid and record both take the value before AplicarPropiedades, which reads report,
        // section and geometry values from the grid but objects' other fields from the record.
        g->fijarTexto(fila, columna, *siguiente);
        (*r)[c] = *siguiente;
        AplicarPropiedades();
        hecho = true;
    });
    return hecho;
}

void FrmPropiedades::dobleClic()
{
    Rejilla *g = fgPropiedades;
    const int f = g->filaRaton();
    if (f < 1)
        return;
    // A group row has no value to edit, so the double-click folds or unfolds it.
    if (g->filaGrupo(f)) {
        g->plegarGrupo(f, !g->grupoPlegado(f));
        return;
    }
    // The mark lives just for the editarCelda call, where the antesDeEditar handler reads it. It
    // is cleared again afterwards because a refused edit leaves that handler before its own clear.
    Marca = QStringLiteral("*");
    g->fijarCelda(f, kColumnaValor);
    g->editarCelda();
    Marca.clear();
}

void FrmPropiedades::tecla(int clave, Qt::KeyboardModifiers m, bool *consumida)
{
    // Other bits, such as the keypad's, are masked off so that the exact comparisons below still
    // hold. Ctrl+S also passes with Shift or Alt held, while F4, Ctrl+1 and Ctrl+2 must match
    // exactly; Ctrl+1 is consumed and does nothing.
    const Qt::KeyboardModifiers mods = m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (clave == Qt::Key_Escape) {
        *consumida = true;
        hide();
        m_ventana.SeleccionarReporte();
    } else if (clave == Qt::Key_F4 && mods == Qt::NoModifier) {
        *consumida = true;
        MostrarPropiedades();
    } else if (clave == Qt::Key_S && (mods & Qt::ControlModifier)) {
        *consumida = true;
        m_ventana.GuardarReporte();
    } else if (clave == Qt::Key_1 && mods == Qt::ControlModifier) {
        *consumida = true;
    } else if (clave == Qt::Key_2 && mods == Qt::ControlModifier) {
        *consumida = true;
        m_ventana.AbrirReporte();
    }
}

// ---------------------------------------------------------------- commit and apply

void FrmPropiedades::ConfirmarPropiedad(int fila, int columna)
{
    const QString tipo = m_ventana.Documento.TipoSeleccionado;
    FilaFormato *r = registro();
    // If the selection changed type while the editor was open, its text belongs to rows no longer
    // valid and is dropped.
    if (!r || m_tipoFilas != tipo)
        return;
    Rejilla *g = fgPropiedades;
    const int c = columnaDeFila(fila);
    const EditorPropiedad e = EditorDePropiedad(tipo, fila);
    if (c > 0 && e.confirmacion == ClaseConfirmacion::Guardada) {
        QString t = g->texto(fila, columna);
        // "Tol": a data field's amount printed in words.
        if (tipo == QLatin1String("Dato") && c == 25 && t.toLower() == QLatin1String("tol")) {
            t = QStringLiteral("Tol");
            // "TOL" or "tol" is stored as "Tol", and the cell is rewritten to show the spelling
            // that was stored.
            g->fijarTexto(fila, columna, t);
        }
        (*r)[c] = t;
    } else if (c > 0
               && (e.confirmacion == ClaseConfirmacion::Restaurada || e.confirmacion == ClaseConfirmacion::Boton)) {
        // A button row's value is its button's: typed text is put back.
        g->fijarTexto(fila, kColumnaValor, (*r)[c]);
    }
    // Runs even when nothing was stored.
    AplicarPropiedades();
}

// Carries the grid's values to the canvas and writes back what was really taken. The grid must
// hold the new values beforehand, since margins, sizes and positions are read from it and not from
// the record.
void FrmPropiedades::AplicarPropiedades()
{
    DocumentoFormato &d = m_ventana.Documento;
    Lienzo &l = *m_ventana.Canvas;
    Rejilla *g = fgPropiedades;
    const QString &tipo = d.TipoSeleccionado;
    const auto valor = [&](int fila) { return fila < g->filas() ? g->texto(fila, kColumnaValor) : QString(); };
    TipoObjeto t{};
    // With rows of another type, or no record, the cells cannot be trusted to mean what their
    // numbers say, so only the layout is redone.
    if (m_tipoFilas != tipo || !registro()) {
        l.AcomodarSecciones();
    } else if (tipo == QLatin1String("Reporte")) {
        using namespace ColumnaReporte;
        // For the report the column constants serve as grid row numbers too, so rows and record
        // columns must keep the same order.
        const ValoresReporte v = AjustarReporte(valor(BottomMargin), valor(LeftMargin), valor(RightMargin),
                                                valor(TopMargin), valor(ReportWidth), valor(Serie), valor(Renglones));
        // The adjusted values, not the typed ones, go to both record and grid, so a corrected
        // figure shows at once.
        const std::pair<int, QString> escritos[] = {
            {BottomMargin, QString::number(v.inferior)}, {LeftMargin, QString::number(v.izquierdo)},
            {RightMargin, QString::number(v.derecho)},   {TopMargin, QString::number(v.superior)},
            {ReportWidth, QString::number(v.ancho)},     {Serie, v.serie},
            {Renglones, QString::number(v.renglones)}};
        for (const auto &[c, texto] : escritos)
            d.reporte[c] = texto;
        for (const auto &[c, texto] : escritos)
            g->fijarTexto(c, kColumnaValor, texto);
        // The bar's place follows the new width and has to be set before the sections are laid
        // out.
        l.bandas.izquierdaBarra = v.ancho + Bandas::kMargenIzquierdo;
        l.AcomodarSecciones();
    } else if (tipo == QStringLiteral("Sección")) {
        const int s = d.SeccionActiva;
        // registro() answered a record above, so s is known to be a valid section here.
        l.bandas.alto[std::size_t(s)] = PosicionDeTexto(valor(ColumnaSeccion::Height));
        l.AcomodarSecciones();
        // The height is read again after the layout, which may have changed it, and that figure is
        // what grid and record keep.
        const QString alto = QString::number(l.bandas.alto[std::size_t(s)]);
        g->fijarTexto(ColumnaSeccion::Height, kColumnaValor, alto);
        d.secciones[std::size_t(s)][ColumnaSeccion::Height] = alto;
    } else if (TipoDePalabra(tipo, t)) {
        aplicarObjeto(t);
    }
}

void FrmPropiedades::aplicarObjeto(TipoObjeto tipo)
{
    DocumentoFormato &d = m_ventana.Documento;
    Lienzo &l = *m_ventana.Canvas;
    const int s = d.SeccionActiva;
    const int n = d.Actual[std::size_t(IndiceTipo(tipo))];
    // The cast gives null for a missing object as well as for one of another class, and both end
    // in the error below.
    auto *o = qobject_cast<PanelDiseno *>(l.objeto(tipo, s, n));
    if (!o)
        throw ErrorVeltrano(QStringLiteral("No existe el control %1").arg(Clase(tipo).palabra + QString::number(n)));
    Rejilla *g = fgPropiedades;
    // Height, left, top and width lie in four columns in a row from here, and again the column
    // numbers serve as grid rows.
    const int c = Clase(tipo).columnaAlto;
    const Geometria pedida{PosicionDeTexto(g->texto(c, kColumnaValor)), PosicionDeTexto(g->texto(c + 1, kColumnaValor)),
                           PosicionDeTexto(g->texto(c + 2, kColumnaValor)),
                           PosicionDeTexto(g->texto(c + 3, kColumnaValor))};
    const Geometria nueva = GeometriaAplicada(pedida, o->geometria(), l.bandas.anchoReporte());
    FilaFormato &r = d.objeto(tipo, s, n);
    // The record gets the geometry before aplicar is handed that record. The pane may settle on
    // other figures, so its real geometry is read back and stored after it.
    d.fijarGeometria(tipo, s, n, nueva);
    o->aplicar(r);
    const Geometria tomada = o->geometria();
    d.fijarGeometria(tipo, s, n, tomada);
    // A label asked for 0 keeps 0 whatever its pane keeps.
    if (tipo == TipoObjeto::Etiqueta) {
        // Listed in the order of the four columns, so k = 3 is the width: a label asked for width
        // 0 ends with "0" in r[c + 3] even if its pane stays wider.
        const int ceros[4] = {nueva.alto, nueva.izquierda, nueva.arriba, nueva.ancho};
        for (int k = 0; k < 4; ++k)
            if (ceros[k] == 0)
                r[c + k] = QStringLiteral("0");
    }
    for (int k = 0; k < 4; ++k)
        g->fijarTexto(c + k, kColumnaValor, r[c + k]);
    l.UbicarBordes(*o);
    // Images and shapes go behind their sibling objects, so they do not cover labels or data.
    if (tipo == TipoObjeto::Imagen || tipo == TipoObjeto::Shape)
        o->lower();
    l.AcomodarSecciones();
}

// ---------------------------------------------------------------- cell buttons

void FrmPropiedades::PulsarBotonPropiedad(int fila, int)
{
    DocumentoFormato &d = m_ventana.Documento;
    const QString tipo = d.TipoSeleccionado;
    FilaFormato *r = registro();
    // A stale grid or a row whose editor is not a button is ignored, so the row number can be
    // relied on below.
    if (!r || m_tipoFilas != tipo || EditorDePropiedad(tipo, fila).clase != ClaseEditor::Boton)
        return;
    const int c = columnaDeFila(fila);
    // The row's title, not its number, picks the dialog, since the same property can sit in
    // different rows for different types.
    const QString titulo = fgPropiedades->texto(fila, 2);
    Entorno &e = entorno();
    if (tipo == QLatin1String("Reporte")) {
        if (titulo == QLatin1String("Sentencia")) {
            // A cancelled dialog answers an empty optional, and the stored sentence stays as it
            // was.
            if (const auto s = FrmReporteSql::Pedir(e.base, d.reporte[ColumnaReporte::Sql],
                                                    fgPropiedades->texto(ColumnaReporte::Documento, kColumnaValor),
                                                    e.sesion.ColorFoco, &m_ventana))
                d.reporte[ColumnaReporte::Sql] = *s;
        } else {
            // Any button row of the report other than "Sentencia" ends here, and the chosen name
            // is cut to kMaximoImpresora characters.
            if (const auto i = FrmReporteImpresoras::Pedir(NombresImpresoras(), d.reporte[ColumnaReporte::Impresora],
                                                           FrmReporte::Formato().ImpresoraPredeterminada, &m_ventana))
                d.reporte[ColumnaReporte::Impresora] = i->left(kMaximoImpresora);
        }
    } else if (titulo.endsWith(QLatin1String("Color"))) {
        botonColor(*r, c);
    } else if (titulo == QLatin1String("Font")) {
        botonFuente(*r, c, fila);
    } else if (titulo == QStringLiteral("Título")) {
        const auto t = FrmReporteTitulo::Pedir((*r)[c], e.sesion.ColorFoco, &m_ventana);
        if (!t)
            return;
        (*r)[c] = *t;
    } else if (titulo == QLatin1String("Dato")) {
        const int s = d.SeccionActiva;
        const auto dato = FrmReporteDatos::Pedir(e.base, d.reporte[ColumnaReporte::Sql], s,
                                                 tipo == QStringLiteral("Función"), (*r)[c],
                                                 m_ventana.Canvas->e[std::size_t(s)]->text(), &m_ventana);
        // A name over the limit is refused with a message rather than cut, and the old one stays
        // in the record.
        if (dato && dato->size() > kMaximoDato)
            MsgBox(QStringLiteral("El nombre del dato pasa de %1 caracteres").arg(kMaximoDato), Botones::Aceptar,
                   Icono::Exclamacion);
        else if (dato)
            (*r)[c] = *dato;
    } else if (titulo == QLatin1String("Imagen")) {
        // It refreshes and applies by itself, and only when an image was taken, hence the return.
        botonImagen(*r);
        return;
    }
    // The record changed but the grid did not. Refreshing first matters because AplicarPropiedades
    // reads the grid and would otherwise apply the old figures.
    refrescar();
    AplicarPropiedades();
}

void FrmPropiedades::refrescar()
{
    TipoObjeto t{};
    if (TipoDePalabra(m_ventana.Documento.TipoSeleccionado, t))
        MostrarObjeto(*m_ventana.Canvas, t, m_ventana.Documento.Actual[std::size_t(IndiceTipo(t))]);
    llenarValores();
}

// Text outside the colour range throws in colorDeTexto before the dialog opens, so the field keeps
// its value.
void FrmPropiedades::botonColor(FilaFormato &r, int c)
{
    // A cancelled dialog answers the colour it opened with, written back.
    r[c] = textoDeColor(ui().elegirColor(colorDeTexto(r[c])));
}

// The font takes four columns in a row from c: family, bold, italic and size. The two flags are
// "Si" or "No", and any text but "Si" counts as no.
void FrmPropiedades::botonFuente(FilaFormato &r, int c, int fila)
{
    QFont inicial(r[c]);
    inicial.setBold(r[c + 1] == QLatin1String("Si"));
    inicial.setItalic(r[c + 2] == QLatin1String("Si"));
    bool ok = false;
    // Empty or non-numeric text leaves ok false, and a size of 0 or less is refused too, because
    // setPointSizeF needs a positive size.
    const double puntos = r[c + 3].toDouble(&ok);
    if (!ok || puntos <= 0)
        throw ErrorVeltrano(QStringLiteral("No coinciden los tipos"), 13);
    inicial.setPointSizeF(puntos);
    const QFont elegida = ui().elegirFuente(inicial);
    fgPropiedades->fijarTexto(fila, kColumnaValor, elegida.family());
    r[c] = elegida.family();
    r[c + 1] = elegida.bold() ? QStringLiteral("Si") : QStringLiteral("No");
    r[c + 2] = elegida.italic() ? QStringLiteral("Si") : QStringLiteral("No");
    // Written with up to six significant digits: 8.25 gives "8.25" and 12 gives "12".
    r[c + 3] = QString::number(float(elegida.pointSizeF()));
}

void FrmPropiedades::botonImagen(FilaFormato &r)
{
    const QString carpeta = entorno().carpetas.Imagenes;
    // mkpath also succeeds when the folder is already there, so the message appears only for an
    // unset folder or one that cannot be made.
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta)) {
        MsgBox(QStringLiteral("Se requiere una carpeta de imagenes dentro de la siguiente ubicación\r\r") + carpeta,
               Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    const int c = 13;
    // "(Ninguna)" stands for no image and must not reach the dialog as a file name.
    const QString presente = r[c] == QLatin1String("(Ninguna)") ? QString() : r[c];
    const QString ruta = ui().abrirArchivo(QStringLiteral("Cargar imagen"),
                                           QStringLiteral("Archivos de imagen|*.gif;*.jpg;*.bmp;*.jpeg"), carpeta,
                                           presente);
    if (ruta.isEmpty())
        return;
    // The callback decides whether an image of the same name is replaced, with No as the default
    // button. Without a resulting name the record is left untouched.
    const std::optional<QString> nombre = CopiarImagen(ruta, carpeta, [](const QString &n) {
        return MsgBox(QStringLiteral("Ya existe otra imagen %1 en la carpeta de imágenes.\r\rReemplazarla ?").arg(n),
                      Botones::SiNoPorOmisionNo, Icono::Pregunta)
               == Respuesta::Si;
    });
    if (!nombre)
        return;
    // The record keeps the name that CopiarImagen answers, not the path chosen in the dialog.
    r[c] = *nombre;
    refrescar();
    AplicarPropiedades();
}

// ---------------------------------------------------------------- installation

void InstalarPropiedades()
{
    // Fills the designer's table of actions, through which the window reaches the box without
    // knowing its class. It has to run before any of these actions is used.
    AccionesDisenador &a = accionesDisenador();
    a.mostrarPropiedades = [](FrmReporte &v) { FrmPropiedades::De(v).MostrarPropiedades(); };
    // The box is hidden until asked for and set to the selection when made
    // (made at the opening, its grid took a twentieth of it): until then a
    // selected object is shown on the canvas alone, as the box shows it.
    a.seleccionCambiada = [](FrmReporte &v) {
        if (FrmPropiedades *p = FrmPropiedades::Existente(v)) {
            p->Sincronizar();
            return;
        }
        TipoObjeto tipo{};
        if (TipoDePalabra(v.Documento.TipoSeleccionado, tipo))
            MostrarObjeto(*v.Canvas, tipo, v.Documento.Actual[std::size_t(IndiceTipo(tipo))]);
    };
    // A layout alone does not create the box: with none made there is no cell to bring up to date.
    a.seccionesAcomodadas = [](FrmReporte &v) {
        if (FrmPropiedades *p = FrmPropiedades::Existente(v))
            p->SeccionesAcomodadas();
    };
    // De makes and fills the box if there is none, so the row number is checked against the
    // current selection.
    AccionPulsarBotonPropiedad() = [](FrmReporte *v, int fila, int columna) {
        if (v)
            FrmPropiedades::De(*v).PulsarBotonPropiedad(fila, columna);
    };
}
