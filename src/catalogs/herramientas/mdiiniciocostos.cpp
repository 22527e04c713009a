/*
 * Applies a typed or pasted grid to the catalog, either updating costs or net prices or inserting
 * missing products. Text enters through the cell editor or PegarPartidas, which normalise it in
 * different ways, and guardar then picks the run. The update run is preceded by a check of all its
 * rows and groups its saves into batches that are confirmed before the window handles events; the
 * insert run stores and reports row by row. Both go down from row 1 and end at the first row
 * without a code, so that gap marks the end of the list. The flag given at construction decides
 * which of the two prices is handled.
 */
#include "mdiiniciocostos.h"

#include "catalogs/herramientas/actualizacionmasiva.h"
#include "catalogs/herramientas/cesionperiodica.h"
#include "catalogs/productos/preciosproducto.h"
#include "common/documentos/partidas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const QColor kRojoGuardado{255, 0, 0};

// The new cost or net price of a row: a price above zero.
CampoCifra CampoValorCostos(bool netos)
{
    // Starts from the general price rules and tightens them, so that length and decimals stay
    // those of any price while zero and negatives are refused. The name is the one a refusal
    // message shows.
    CampoCifra c = CampoPrecio();
    c.nombre = netos ? QStringLiteral("el precio neto") : QStringLiteral("el costo");
    c.negativos = false;
    c.cero = false;
    return c;
}

// The second line appears only when some row failed: row 12 with 3 failures ends in "12" and then
// "Filas sin actualizar: 3", while 0 failures leave the first line alone.
QString mensajeCierre(const QString &inicio, int fila, int sinActualizar)
{
    QString texto = inicio + QString::number(fila);
    if (sinActualizar > 0)
        texto += QStringLiteral("\nFilas sin actualizar: ") + QString::number(sinActualizar);
    return texto;
}

} // namespace

MDIInicioCostos::MDIInicioCostos(bool netos, QWidget *padre)
    : QDialog(padre)
    , m_netos(netos)
    , m_fg1(new Rejilla(this))
    , m_agregar(new QCheckBox(QStringLiteral("A&gregar Productos"), this))
    , m_guardar(new QPushButton(QStringLiteral("Guardar"), this))
    , m_salir(new QPushButton(QStringLiteral("Salir"), this))
{
    setObjectName(netos ? QStringLiteral("MDIInicioNetos") : QStringLiteral("MDIInicioCostos"));
    setWindowTitle(netos ? QStringLiteral("Actualizar Precios Netos") : QStringLiteral("Actualizar Costos"));
    setModal(true);
    m_fg1->setObjectName(QStringLiteral("Fg1"));
    m_agregar->setObjectName(QStringLiteral("Agregar"));
    m_guardar->setObjectName(QStringLiteral("Guardar"));
    m_salir->setObjectName(QStringLiteral("Salir"));

    DisenarPartidas(*m_fg1, TipoPartidas::Actualizar);
    // The shared layout is drawn first and would overwrite this heading if it ran afterwards.
    if (netos)
        m_fg1->fijarTexto(0, 2, QStringLiteral("Precio Neto $"));
    m_fg1->fijarCifraColumna(2, CampoValorCostos(netos));
    // The count includes heading row 0, so data rows run from 1 to kFilas - 1, that is 49999.
    m_fg1->fijarFilas(kFilas);
    ConfigurarPartidas(*m_fg1, TipoPartidas::Actualizar, true);
    m_fg1->fijarEditable(true);
    m_fg1->fijarColorEdicion(entorno().sesion.ColorFoco);
    m_fg1->fijarCelda(1, 1);

    auto *v = new QVBoxLayout(this);
    v->addWidget(m_fg1, 1);
    auto *abajo = new QHBoxLayout;
    // The option box exists only in the cost window. In the net-price window m_actualizar stays
    // null, so code that reads it must first be on the cost path.
    if (!netos) {
        m_actualizar = new QLineEdit(QStringLiteral("N"), this);
        m_actualizar->setObjectName(QStringLiteral("Actualizar"));
        m_actualizar->setMaxLength(1);
        m_actualizar->setFixedWidth(40);
        auto *etiquetas = new QVBoxLayout;
        etiquetas->addWidget(new QLabel(QStringLiteral("ACTUALIZAR EL PRECIO NETO $"), this));
        etiquetas->addWidget(new QLabel(QStringLiteral("PRECIO NETO,"), this));
        auto *nota = new QLabel(QStringLiteral("Al actualizar el   PRECIO NETO     se actualiza también la VENTA, de "
                                               "acuerdo a la utilidad más alta establecida en MARCAS"),
                                this);
        nota->setWordWrap(true);
        etiquetas->addWidget(nota);
        abajo->addWidget(m_actualizar);
        abajo->addLayout(etiquetas, 1);
        // textEdited answers only to the user, so changing the text in here does not call it
        // again. Selecting the letter lets the next key replace it; with a maximum length of 1 it
        // would otherwise be refused.
        connect(m_actualizar, &QLineEdit::textEdited, this, [this] {
            AplicarMayusculas(m_actualizar, entorno().empresa);
            m_actualizar->selectAll();
        });
        // Anything but a capital "S" becomes "N" on leaving, blank included, so the box settles on
        // one of two values.
        connect(m_actualizar, &QLineEdit::editingFinished, this, [this] {
            m_actualizar->setText(m_actualizar->text() == QLatin1String("S") ? QStringLiteral("S")
                                                                             : QStringLiteral("N"));
        });
        InstalarTeclasEntrada(m_actualizar, m_guardar);
    } else {
        abajo->addStretch(1);
    }
    abajo->addWidget(m_agregar);
    abajo->addWidget(m_guardar);
    abajo->addWidget(m_salir);
    v->addLayout(abajo);

    connect(m_guardar, &QPushButton::clicked, this, &MDIInicioCostos::guardar);
    connect(m_salir, &QPushButton::clicked, this, &QDialog::reject);
    // The limit is set before each edit because one editor setting serves columns of different
    // widths: 20 characters for the code, 12 for the value.
    connect(m_fg1, &Rejilla::antesDeEditar, this, [this](int, int c, bool *) {
        m_fg1->fijarLongitudMaximaEdicion(c == 1 ? 20 : c == 2 ? 12 : 0);
    });
    connect(m_fg1, &Rejilla::despuesDeEditar, this, &MDIInicioCostos::despuesDeEditar);
    // Holds the key rules once for both the grid and its cell editor. Setting consumida tells the
    // grid that the key has been dealt with.
    auto teclas = [this](int clave, Qt::KeyboardModifiers mods, bool *consumida) {
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
            *consumida = true;
            siguienteCelda();
        } else if (clave == Qt::Key_Escape) {
            *consumida = true;
            m_salir->setFocus();
        } else if (clave == Qt::Key_C && (mods & Qt::ControlModifier)) {
            *consumida = true;
            CopiarAlPortapapeles(*m_fg1, false);
        } else if (clave == Qt::Key_V && (mods & Qt::ControlModifier)) {
            *consumida = true;
            PegarPartidas(QApplication::clipboard()->text());
        } else if (clave == Qt::Key_Insert || clave == Qt::Key_Delete) {
            // No column of this grid carries the editable marker.
            *consumida = true;
        }
    };
    connect(m_fg1, &Rejilla::tecla, this, teclas);
    connect(m_fg1, &Rejilla::teclaEnEditor, this,
            [teclas](int, int, int clave, Qt::KeyboardModifiers mods, bool *consumida) {
                // While a cell is being edited only Enter is taken over. Esc, copy, paste, Insert
                // and Delete stay with the editor, where they act on the text being typed.
                if (clave == Qt::Key_Return || clave == Qt::Key_Enter)
                    teclas(clave, mods, consumida);
            });
    m_guardar->installEventFilter(this);
    m_salir->installEventFilter(this);
    resize(900, 560);
}

bool MDIInicioCostos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Esc reaches "Salir" from the grid; on "Salir" it closes the window as
    // the button does, on "Guardar" it goes back to the grid.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape
        && (objeto == m_guardar || objeto == m_salir)) {
        if (objeto == m_salir)
            m_salir->click();
        else
            m_fg1->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Enter moves right through columns 1 to 7 and then to column 1 of the next row. On the last row
// it returns to column 1 of that same row, so the position never leaves the grid.
void MDIInicioCostos::siguienteCelda()
{
    int f = m_fg1->fila(), c = m_fg1->columna();
    if (c < 7) {
        ++c;
    } else if (f < kFilas - 1) {
        ++f;
        c = 1;
    } else {
        c = 1;
    }
    m_fg1->fijarCelda(f, c);
    m_fg1->mostrarCelda(f, c);
}

// Normalises a cell once its edit ends. The code is cleaned and put in capitals; a value typed in
// a row without a code is wiped, so the code has to be entered first.
void MDIInicioCostos::despuesDeEditar(int fila, int columna)
{
    if (columna == 1) {
        m_fg1->fijarTexto(fila, 1, LimpiarTexto(m_fg1->texto(fila, 1)).toUpper());
    } else if (columna == 2) {
        m_fg1->fijarTexto(fila, 2,
                          m_fg1->texto(fila, 1).isEmpty() ? QString()
                                                          : TextoNumeroPlano(ValorNumerico(m_fg1->texto(fila, 2))));
    }
}

void MDIInicioCostos::PegarPartidas(const QString &texto)
{
    ConManejoDeErrores([&] {
        // Row 0 and column 0 are headings, so a paste that starts there is moved to the first data
        // cell.
        const int f0 = qMax(1, m_fg1->fila()), c0 = qMax(1, m_fg1->columna());
        // A value the row cannot hold exactly is refused whole, before a row
        // changes, as typing refuses it.
        if (const QString rechazo = m_fg1->rechazoDePegado(texto, f0, c0); !rechazo.isEmpty()) {
            MsgBox(rechazo, Botones::Aceptar, Icono::Exclamacion);
            return;
        }
        // "\r\n" is tried first so that it counts as one break. "A\t5\r\nB\t6\r\n" splits into
        // three pieces; the last, empty one comes from the closing break and is dropped, leaving
        // two rows.
        QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        if (!lineas.isEmpty() && lineas.constLast().isEmpty())
            lineas.removeLast();
        // Lives until the end of the guarded block, so the pasted cells and the cleaning that
        // follows belong to the same group of changes.
        Rejilla::CambiosAgrupados cambios(*m_fg1);
        // What falls beyond the last row or column is left out.
        for (int i = 0; i < lineas.size() && f0 + i < kFilas; ++i) {
            // A line with fewer cells than the grid has columns leaves the remaining cells of its
            // row as they were.
            const QStringList celdas = lineas.at(i).split(QLatin1Char('\t'));
            for (int j = 0; j < celdas.size() && c0 + j < m_fg1->columnas(); ++j)
                m_fg1->fijarTexto(f0 + i, c0 + j, celdas.at(j));
        }
        // Goes on to the end of the grid, not just to the last pasted row, so rejected codes
        // already lying below are cleared as well.
        for (int f = f0; f < kFilas; ++f) {
            if (!CodigoPegadoRechazado(m_fg1->texto(f, 1)))
                continue;
            // Stops at the first cell with text. A row with nothing in its seven columns needs no
            // clearing, which matters when the loop may cover nearly 50000 rows.
            bool vacia = true;
            for (int c = 1; c <= 7 && vacia; ++c)
                vacia = m_fg1->texto(f, c).isEmpty();
            if (!vacia)
                LimpiarFila(*m_fg1, f);
        }
    });
}

// The checkbox is looked at first and sends the whole grid to the insert run. Otherwise the
// permission and the values are settled before the first row is stored.
void MDIInicioCostos::guardar()
{
    if (m_agregar->isChecked()) {
        correrAlta();
        return;
    }
    const Entorno &e = entorno();
    // This permission concerns costs, so it is asked only in the cost window; an administrator
    // passes without it.
    if (!m_netos && !(e.sesion.Administrador || e.permisosUsuario.ModificarCosto == QLatin1String("S"))) {
        MsgBox(QStringLiteral("Este usuario no tiene permisos para modificar costos"), Botones::Aceptar,
               Icono::Exclamacion);
        return;
    }
    if (const QString rechazo = rechazoDeValores(); !rechazo.isEmpty()) {
        MsgBox(rechazo, Botones::Aceptar, Icono::Exclamacion);
        return;
    }
    correrActualizacion();
}

QString MDIInicioCostos::rechazoDeValores() const
{
    // Every row of the run, before any is stored: a value that is none, or
    // zero, is named rather than skipped.
    const CampoCifra campo = m_fg1->cifraColumna(2);
    // Ends at the first empty code exactly as the update run does. If the two conditions differed,
    // rows could be stored unchecked, or the run refused for a row it would not reach.
    for (int fila = 1; fila < kFilas && !m_fg1->texto(fila, 1).isEmpty(); ++fila) {
        const QString texto = m_fg1->texto(fila, 2).trimmed();
        // Judged by the same rules the column uses for typing and pasting, so a value is not
        // accepted in one place and refused in another.
        const RevisionCifra r = RevisarCifra(texto, campo);
        if (r.falta != FaltaCifra::Ninguna)
            return MensajeCifra(r, campo, m_fg1->nombreCeldaCifra(fila, 2), texto);
    }
    return QString();
}

// Stores the rows in order and paints each success. A row that finds no product is counted and
// passed over; a failed confirmation ends the run without the closing message.
void MDIInicioCostos::correrActualizacion()
{
    const Entorno &e = entorno();
    const MetodoUtilidad metodo = MetodoDeEmpresa(e.empresa);
    ui().cursorEspera();
    m_fg1->setFocus();
    int fila = 1, sinActualizar = 0;
    CesionPeriodica cesion;
    // The products saved between two yields share a unit of work, confirmed
    // before the window answers again (see TandaProductos).
    TandaProductos tanda(e.base);
    // Restores the cursor before showing the error, and answers false so that the caller can leave
    // the run. It is used at every yield and once more after the loop.
    const auto confirmar = [&] {
        try {
            tanda.confirmar();
            return true;
        } catch (const std::exception &error) {
            ui().cursorNormal();
            MostrarError(error);
            return false;
        }
    };
    for (; fila < kFilas; ++fila) {
        if (m_fg1->texto(fila, 1).isEmpty())
            break;
        // True on the first row, when the batch is still empty, and afterwards at most once per
        // interval. Confirming comes before processEvents so that no handler runs with a batch
        // open.
        if (cesion.toca()) {
            if (!confirmar())
                return;
            QCoreApplication::processEvents();
        }
        const QString codigo = LimpiarTexto(m_fg1->texto(fila, 1));
        const double valor = ValorNumerico(m_fg1->texto(fila, 2));
        // A value of zero or less is neither stored nor counted as a failure.
        if (valor > 0) {
            bool guardado = false;
            if (m_netos) {
                try {
                    // The function handed over has its own copies of the code and the value, so it
                    // does not depend on variables that end with this turn of the loop.
                    guardado = tanda.guardar([&e, codigo, valor] {
                        return ActualizarPrecioNeto(e.base, codigo, valor) ? ResultadoActualizacion::Guardado
                                                                           : ResultadoActualizacion::SinProducto;
                    }) == ResultadoActualizacion::Guardado;
                } catch (const std::exception &error) {
                    // A failure while saving a net price ends the whole run here, with the cursor
                    // restored first.
                    ui().cursorNormal();
                    MostrarError(error);
                    return;
                }
            } else {
                const bool neto = m_actualizar->text() == QLatin1String("S");
                // A failure on a cost is reported for its row alone: guardado stays false, the row
                // is added to sinActualizar and the loop goes on.
                ConManejoDeErrores([&] {
                    guardado = tanda.guardar([&e, metodo, codigo, valor, neto] {
                        return ActualizarCosto(e.base, metodo, codigo, valor, neto);
                    }) == ResultadoActualizacion::Guardado;
                });
            }
            if (guardado)
                m_fg1->fijarColorTexto(fila, 1, fila, 2, kRojoGuardado);
            else
                ++sinActualizar;
        }
        // Moves the current cell along with the run, so the grid shows how far it has come at the
        // next yield.
        m_fg1->fijarCelda(fila, 1);
    }
    // The rows saved since the last yield are still waiting in the batch. They must be confirmed
    // before the message declares them updated.
    if (!confirmar())
        return;
    ui().cursorNormal();
    // The loop leaves fila on the first row not processed. With codes in rows 1 to 3 it stops at 4
    // and the message says 3; an empty grid says 0.
    MsgBox(mensajeCierre(m_netos ? QStringLiteral("Los precios se han actualizado hasta la fila ")
                                 : QStringLiteral("Los costos se han actualizado hasta la fila "),
                         fila - 1, sinActualizar),
           Botones::Aceptar, Icono::Informacion);
}

// Takes each row by itself, handling window events before it. An exception shows its message and
// ends the run; rows inserted earlier keep the text written back to them.
void MDIInicioCostos::correrAlta()
{
    const Entorno &e = entorno();
    ui().cursorEspera();
    m_fg1->setFocus();
    int fila = 1;
    for (; fila < kFilas; ++fila) {
        if (m_fg1->texto(fila, 1).isEmpty())
            break;
        QCoreApplication::processEvents();
        try {
            // Reads the seven columns in grid order. It sits inside the try, so a cell that cannot
            // be read ends the run in the same way as a failed insert.
            const FilaPegada leida = LeerFilaPegada(m_fg1->texto(fila, 1), m_fg1->texto(fila, 2), m_fg1->texto(fila, 3),
                                                    m_fg1->texto(fila, 4), m_fg1->texto(fila, 5), m_fg1->texto(fila, 6),
                                                    m_fg1->texto(fila, 7), fila);
            // A row lacking its code or its product name is passed over without a message, and the
            // run continues below it.
            if (!leida.codigo.isEmpty() && !leida.producto.isEmpty()) {
                // Without a result nothing was inserted, and the row keeps the text the user gave.
                if (const std::optional<FilaPegada> guardada = InsertarProductoFaltante(e.base, leida, m_netos)) {
                    // Shows the values as they were stored, which may differ from those pasted.
                    // The order must follow the columns, since item c is written to column c + 1.
                    const QStringList textos{guardada->codigo,
                                             TextoNumeroPlano(guardada->valor),
                                             guardada->producto,
                                             guardada->unidad,
                                             QString::number(guardada->marca),
                                             QString::number(guardada->linea),
                                             TextoNumeroPlano(guardada->impuesto)};
                    for (int c = 0; c < textos.size(); ++c)
                        m_fg1->fijarTexto(fila, c + 1, textos.at(c));
                }
            }
        } catch (const std::exception &error) {
            ui().cursorNormal();
            MostrarError(error);
            return;
        }
        m_fg1->fijarCelda(fila, 1);
    }
    ui().cursorNormal();
    // As in the update run, fila is one past the last row handled. The number is a position in the
    // grid, not a count of products inserted.
    MsgBox(QStringLiteral("Los productos se han agregado hasta la fila ") + QString::number(fila - 1), Botones::Aceptar,
           Icono::Informacion);
}
