/*
 * Spreads the pairs of a line over a range of sizes and adds them up. The constructor takes the
 * code, the range and the two lists from tallasElegidas(), so these have to be set before the
 * window is built. It makes the rows first and then pours the lists into them. Later edits of a
 * cell lead to recontar, and edits of the range to construirFilas. The accept button writes range,
 * lists and total back and sets Aceptado; the cancel button clears Aceptado and leaves the other
 * fields as they came.
 */
#include "mdiiniciopuntos.h"

#include "catalogs/herramientas/tallas.h"
#include "catalogs/ventanas/enlacesesion.h"
#include "catalogs/ventanas/piezasventana.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"
#include "platform/ui/botonespie.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString textoDeNumero(const QString &texto)
{
    return TextoDeNumero(ValorNumerico(texto));
}

int cajaEntera(const QLineEdit *caja)
{
    return int(ValorNumerico(caja->text()));
}

} // namespace

MDIInicioPuntos::MDIInicioPuntos(QWidget *padre)
    : QDialog(padre)
    , m_inicial(new QLineEdit(QStringLiteral("0"), this))
    , m_final(new QLineEdit(QStringLiteral("0"), this))
    , m_fg1(new Rejilla(this))
    , m_cantidad(new QLabel(QStringLiteral("0"), this))
    , m_aceptar(BotonPie(QStringLiteral("&Aceptar"), this))
    , m_cancelar(BotonPie(QStringLiteral("&Cancelar"), this))
{
    setObjectName(QStringLiteral("MDIInicioPuntos"));
    setWindowTitle(QStringLiteral("Tallas"));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    auto *cajas = new QGridLayout;
    v->addLayout(cajas);
    Entorno &e = entorno();
    const EnlaceCajas enlace = EnlaceSesion(e);
    int i = 0;
    for (QLineEdit *caja : {m_inicial, m_final}) {
        caja->setObjectName(QStringLiteral("Datos%1").arg(i));
        caja->setMaxLength(2);
        caja->setAlignment(Qt::AlignCenter);
        FijarTag(caja, QStringLiteral("1"));
        ActivarCajaTexto(caja, this, enlace);
        InstalarTeclasEntrada(caja, m_cancelar);
        // The rows wait for the end of the edit: if they followed each key, typing 35 would pass
        // through 3, and a rebuild empties the cells already filled.
        connect(caja, &QLineEdit::editingFinished, this, &MDIInicioPuntos::construirFilas);
        cajas->addWidget(new QLabel(i == 0 ? QStringLiteral("Talla Inicial:") : QStringLiteral("Talla Final:"), this),
                         i, 0);
        cajas->addWidget(caja, i, 1);
        ++i;
    }
    m_fg1->setObjectName(QStringLiteral("Fg1"));
    m_fg1->fijarColumnas(2);
    m_fg1->fijarFilas(1);
    m_fg1->fijarFilasFijas(1);
    m_fg1->fijarColumnasFijas(1);
    m_fg1->fijarAnchoColumna(0, 900);
    m_fg1->fijarAnchoColumna(1, 1200);
    m_fg1->fijarAlineacionColumna(0, AlineacionRejilla::Centro);
    m_fg1->fijarFormatoColumna(1, QStringLiteral("#,###"));
    m_fg1->fijarTexto(0, 0, QStringLiteral("Talla"));
    m_fg1->fijarTexto(0, 1, QStringLiteral("Pares"));
    m_fg1->fijarEditable(true);
    m_fg1->fijarExtenderUltimaColumna(true);
    m_fg1->fijarColorEdicion(e.sesion.ColorFoco);
    m_fg1->setMinimumHeight(220);
    v->addWidget(m_fg1, 1);
    auto *total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Cantidad:"), this));
    m_cantidad->setObjectName(QStringLiteral("Cantidad"));
    total->addWidget(m_cantidad, 1);
    v->addLayout(total);
    v->addLayout(FilaBotones({m_aceptar, m_cancelar}));
    EscapeDeBotones({m_aceptar, m_cancelar}, [this] { return m_inicial; });

    connect(m_aceptar, &QPushButton::clicked, this, &MDIInicioPuntos::aceptar);
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        tallasElegidas().Aceptado = false;
        reject();
    });
    // The size labels in column 0 can't be edited. Two characters are the most a cell takes, so 99
    // is the largest count that can be typed.
    connect(m_fg1, &Rejilla::antesDeEditar, this, [this](int, int c, bool *cancelar) {
        if (c != 1)
            *cancelar = true;
        m_fg1->fijarLongitudMaximaEdicion(2);
    });
    // The typed text is turned into a number and back before the count, and recontar then blanks
    // it if it comes to 0.
    connect(m_fg1, &Rejilla::despuesDeEditar, this, [this](int f, int c) {
        if (c == 1)
            m_fg1->fijarTexto(f, 1, textoDeNumero(m_fg1->texto(f, 1)));
        recontar();
    });
    connect(m_fg1, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers, bool *consumida) {
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
            *consumida = true;
            siguienteCelda();
        } else if (clave == Qt::Key_Delete) {
            *consumida = true;
            if (m_fg1->fila() >= 1) {
                m_fg1->fijarTexto(m_fg1->fila(), 1, QString());
                recontar();
            }
        } else if (clave == Qt::Key_Escape) {
            *consumida = true;
            m_aceptar->setFocus();
        }
    });
    // Enter in an open cell editor takes the same step down as Enter in the grid, so a whole
    // column can be typed without leaving the keyboard.
    TomarEnterDelEditor(m_fg1, [this] { siguienteCelda(); });
    connect(m_fg1, &Rejilla::botonRaton, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &p) {
        if (boton != Qt::RightButton)
            return;
        UbicarCeldaDelMouse(*m_fg1);
        Dialogo &dialogo = entorno().dialogo;
        LimpiarOpcionesMenu(dialogo);
        MostrarMenuMovimientos(dialogo, m_fg1->viewport()->mapToGlobal(p), {2, 4, 5, 7});
        if (dialogo.MenuMovimientos[0])
            CopiarAlPortapapeles(*m_fg1, false);
    });

    // The line's range, or the latest invoiced range of the product.
    TallasElegidas &t = tallasElegidas();
    int ti = t.Ti, tf = t.Tf;
    // The stored range is looked up only when the line brings nothing of its own: both ends 0 and
    // both lists empty. If the lookup finds no line, the range stays 0 to 0, which gives the two
    // rows of size 0.
    if (ti == 0 && tf == 0 && t.Ent.isEmpty() && t.Med.isEmpty()) {
        ConManejoDeErrores([&] {
            if (const auto rango = UltimoRangoTallas(e.base, t.Codigo)) {
                ti = rango->first;
                tf = rango->second;
            }
        });
    }
    m_inicial->setText(QString::number(ti));
    m_final->setText(QString::number(tf));
    // Called by hand because setting a box's text from code does not emit editingFinished. It has
    // to come before the lists are poured in, since it empties the cells of the rows it builds.
    construirFilas();
    const QStringList ent = t.Ent.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList med = t.Med.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // k counts sizes while f counts rows: the first entries of Ent and Med go to rows 1 and 2, the
    // second ones to rows 3 and 4. Where a list is shorter than the range the remaining cells stay
    // empty, and entries beyond the last row are ignored.
    for (int f = 1, k = 0; f + 1 < m_fg1->filas(); f += 2, ++k) {
        if (k < ent.size())
            m_fg1->fijarTexto(f, 1, textoDeNumero(ent.at(k)));
        if (k < med.size())
            m_fg1->fijarTexto(f + 1, 1, textoDeNumero(med.at(k)));
    }
    setWindowTitle(QStringLiteral("Tallas Código: ") + t.Codigo);
    recontar();
}

void MDIInicioPuntos::construirFilas()
{
    const int primera = qAbs(cajaEntera(m_inicial)) % 100, ultima = qAbs(cajaEntera(m_final)) % 100;
    // Two rows per size, both ends included: 3 to 5 gives 2 * (5 - 3 + 1) = 6 rows. A last size
    // below the first gives no rows.
    const int filas = ultima >= primera ? 2 * (ultima - primera + 1) : 0;
    if (m_fg1->filas() - 1 != filas) {
        Rejilla::CambiosAgrupados cambios(*m_fg1);
        m_fg1->fijarFilas(1 + filas);
        for (int t = primera, f = 1; f < 1 + filas; ++t, f += 2) {
            m_fg1->fijarTexto(f, 0, QString::number(t));
            m_fg1->fijarTexto(f + 1, 0, QStringLiteral("-"));
            m_fg1->fijarTexto(f, 1, QString());
            m_fg1->fijarTexto(f + 1, 1, QString());
        }
        recontar();
    }
    // With the caption row alone there is no cell to go to.
    if (m_fg1->filas() > 1) {
        m_fg1->fijarCelda(1, 1);
        m_fg1->mostrarCelda(1, 1);
    }
}

// Adds whole and half rows alike, each rounded to a whole number. A cell that has text but rounds
// to 0 is blanked on the way, so "5", "" and "0" total 5 and leave the third cell empty.
int MDIInicioPuntos::recontar()
{
    int total = 0;
    for (int f = 1; f < m_fg1->filas(); ++f) {
        const int pares = int(Round(ValorNumerico(m_fg1->texto(f, 1)), 0));
        if (pares == 0 && !m_fg1->texto(f, 1).isEmpty())
            m_fg1->fijarTexto(f, 1, QString());
        total += pares;
    }
    m_cantidad->setText(QString::number(total));
    return total;
}

void MDIInicioPuntos::aceptar()
{
    TallasElegidas &t = tallasElegidas();
    const int total = recontar();
    t.Ti = qint16(cajaEntera(m_inicial));
    t.Tf = qint16(cajaEntera(m_final));
    t.Ent.clear();
    t.Med.clear();
    // With the range at 0 to 0 and no pairs both lists stay empty, the same state that makes the
    // constructor look up the last range. With a range of 3 to 5 and no pairs, Ent and Med each
    // become "0,0,0".
    if (t.Ti != 0 || t.Tf != 0 || total != 0) {
        QStringList ent, med;
        for (int f = 1; f + 1 < m_fg1->filas(); f += 2) {
            ent << m_fg1->texto(f, 1);
            med << m_fg1->texto(f + 1, 1);
        }
        t.Ent = ListaTallas(ent);
        t.Med = ListaTallas(med);
    }
    t.Cantidad = qint16(total);
    t.Aceptado = true;
    accept();
}

void MDIInicioPuntos::siguienteCelda()
{
    // One column to type into: the next cell is the next row's.
    const int f = qMin(m_fg1->fila() + 1, m_fg1->filas() - 1);
    if (f < 1)
        return;
    m_fg1->fijarCelda(f, 1);
    m_fg1->mostrarCelda(f, 1);
}
