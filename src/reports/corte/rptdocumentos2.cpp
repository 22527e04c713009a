/*
 * Shows the dialog that asks for the filters of the cash cut and opens the chosen report in the
 * preview. The constructor builds the controls and records them in m_orden, the one list that
 * gives both the Tab order and the steps of enfocar. Ver_Click takes the chosen entry, has
 * leerFiltros read and normalise the boxes, and gathers title, command, rows and layout for that
 * same entry before the preview opens. eventFilter handles the keys and double clicks of the
 * watched controls, including the series look-up, which has its own path through
 * BuscarSerieRemision.
 */
#include "rptdocumentos2.h"

#include "common/sesion/entorno.h"
#include "common/texto/entradatexto.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"
#include "printing/marco/frmvistareporte.h"
#include "reports/corte/layoutscorte.h"
#include "reports/remisiones/sentenciasremisiones.h"
#include "reports/ventana/ventanareporte.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A box's number as the report windows read it: ValorNumerico of its text,
// written back.
qint32 numeroDeCaja(QLineEdit *caja)
{
    // The sign is dropped and the fraction rounded, so 12.6 becomes 13. A value of 2147483647 or
    // more becomes 0 instead of overflowing qint32, and the box then shows the number the run
    // really uses.
    const double v = std::fabs(ValorNumerico(caja->text()));
    const qint32 n = v < 2147483647.0 ? qint32(std::llround(v)) : 0;
    caja->setText(QString::number(n));
    return n;
}

} // namespace

// The order of the blocks matters: controls join m_orden as they are created, and the loop at the
// end chains them for Tab. Datos and the report options are also told apart by their position, so
// a new one in the middle shifts the numbers used elsewhere.
RteDocumentos2::RteDocumentos2(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("RteDocumentos2"));
    setWindowTitle(QStringLiteral("Relación de remisiones por agentes"));
    auto *principal = new QVBoxLayout(this);
    auto *rejilla = new QGridLayout;
    principal->addLayout(rejilla);

    // The text is a link so that QLabel emits linkActivated when it is clicked; a plain label has
    // no click signal.
    lblFechas = new QLabel(QStringLiteral("<a href=\"#\">Fechas:</a>"), this);
    lblFechas->setObjectName(QStringLiteral("lblFechas"));
    connect(lblFechas, &QLabel::linkActivated, this, [this] { lblFechas_Click(); });
    const QDate hoy = Ahora().date();
    dFecha = new QDateEdit(hoy, this);
    aFecha = new QDateEdit(hoy, this);
    dFecha->setObjectName(QStringLiteral("dFecha"));
    aFecha->setObjectName(QStringLiteral("aFecha"));
    for (QDateEdit *f : {dFecha, aFecha}) {
        f->setDisplayFormat(QStringLiteral("dd/MMM/yyyy"));
        f->setCalendarPopup(true);
    }
    rejilla->addWidget(lblFechas, 0, 0);
    rejilla->addWidget(dFecha, 0, 1);
    rejilla->addWidget(aFecha, 0, 2);

    Tienda = new QComboBox(this);
    Tienda->setObjectName(QStringLiteral("Tienda"));
    Tienda->addItems({QStringLiteral("TODOS"), QStringLiteral("TIENDA 1"), QStringLiteral("TIENDA 2"),
                      QStringLiteral("TIENDA 3"), QStringLiteral("TIENDA 4"), QStringLiteral("TIENDA 5")});
    rejilla->addWidget(new QLabel(QStringLiteral("Tienda"), this), 1, 0);
    rejilla->addWidget(Tienda, 1, 1);
    m_orden << dFecha << aFecha << Tienda;

    EnlaceCajas enlace;
    enlace.colorFoco = &entorno().sesion.ColorFoco;
    enlace.base = &entorno().base;
    enlace.registros.cliente = &entorno().clienteActual;
    const QStringList captions{QStringLiteral("Cliente:"), QStringLiteral("Agente:"), QStringLiteral("Serie:"),
                               QStringLiteral("Marca:")};
    const QStringList tags{QStringLiteral("1,clientes"), QStringLiteral("1,agentes"), QStringLiteral("0,series"),
                           QStringLiteral("1,marcas")};
    for (int i = 0; i < 4; ++i) {
        // Box 2 holds the series, which is text and starts empty; the others hold numbers and
        // start at 0.
        auto *caja = new QLineEdit(i == 2 ? QString() : QStringLiteral("0"), this);
        caja->setObjectName(QStringLiteral("Datos%1").arg(i));
        caja->setMaximumWidth(90);
        FijarTag(caja, tags.at(i));
        EnlaceCajas propio = enlace;
        // The series box gets no help object here, since its F1 and double click go to
        // BuscarSerieRemision from eventFilter.
        if (i != 2) {
            propio.ayuda = &AyudaPrograma();
            propio.entornoAyuda = [] { return EntornoAyudaDe(entorno()); };
        }
        ActivarCajaTexto(caja, this, propio);
        // textEdited comes only from the user's typing and not from setText, so text written by
        // code does not run through here again.
        connect(caja, &QLineEdit::textEdited, caja, [caja] { AplicarMayusculas(caja, entorno().empresa); });
        // Qt asks the filter installed last first, so the dialog sees the keys of a box ahead of
        // any filter put on it earlier.
        caja->installEventFilter(this);
        m_datos << caja;
        m_orden << caja;
        rejilla->addWidget(new QLabel(captions.at(i), this), 2 + i, 0);
        rejilla->addWidget(caja, 2 + i, 1);
    }
    // Nombre(0), Nombre(1) and Nombre(3) show the catalogue's names;
    // Nombre(6) is never written.
    for (int indice : {0, 1, 3, 6}) {
        auto *nombre = new QLabel(QStringLiteral("F1"), this);
        nombre->setObjectName(NombreEtiqueta(indice));
        nombre->setMinimumWidth(200);
        m_nombres << nombre;
        if (indice == 6)
            nombre->hide();
        else
            rejilla->addWidget(nombre, 2 + indice, 2);
    }

    auto *opciones = new QHBoxLayout;
    principal->addLayout(opciones);
    auto *reporte = new QGroupBox(QStringLiteral("Reporte"), this);
    auto *columnaReporte = new QGridLayout(reporte);
    for (int i = 0; i < EntradasCorte().size(); ++i) {
        auto *o = new QRadioButton(EntradasCorte().at(i), reporte);
        o->setObjectName(QStringLiteral("Opcion%1").arg(i));
        o->installEventFilter(this);
        // Fills columns of three from top to bottom: entry 4 goes to row 1, column 1. The position
        // in m_opciones is the entry's number, which entrada() returns.
        columnaReporte->addWidget(o, i % 3, i / 3);
        m_opciones << o;
        m_orden << o;
    }
    m_opciones.first()->setChecked(true);
    opciones->addWidget(reporte);
    // Radio buttons exclude one another within one parent, so a group box of its own keeps the
    // status apart from the report choice.
    auto *status = new QGroupBox(QStringLiteral("Status"), this);
    auto *columnaStatus = new QVBoxLayout(status);
    Option1 = new QRadioButton(QStringLiteral("Todos"), status);
    Option2 = new QRadioButton(QStringLiteral("Facturados"), status);
    Option3 = new QRadioButton(QStringLiteral("Bajas"), status);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option3->setObjectName(QStringLiteral("Option3"));
    Option1->setChecked(true);
    for (QRadioButton *o : {Option1, Option2, Option3}) {
        columnaStatus->addWidget(o);
        o->installEventFilter(this);
        m_orden << o;
    }
    opciones->addWidget(status);
    // A small dialog: a larger window leaves the room below its controls.
    rejilla->setColumnStretch(3, 1);
    principal->addStretch(1);

    Ver = BotonPie(QStringLiteral("Ver"), this);
    Salir = BotonPie(QStringLiteral("Salir"), this);
    principal->addLayout(FilaBotones({Ver, Salir}, this));
    m_orden << Ver << Salir;
    connect(Ver, &QPushButton::clicked, this, [this] { Ver_Click(); });
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
    aFecha->installEventFilter(this);
    dFecha->installEventFilter(this);
    // Links each control to the next, so Tab follows m_orden, whatever the order in which the
    // widgets were created.
    for (int i = 1; i < m_orden.size(); ++i)
        setTabOrder(m_orden.at(i - 1), m_orden.at(i));
}

// Searches by object name because the numbers have gaps: Nombre(3) is at position 2 of m_nombres.
// A number without a label, such as 2, gives nullptr.
QLabel *RteDocumentos2::Nombre(int indice) const
{
    for (QLabel *l : m_nombres) {
        if (l->objectName() == NombreEtiqueta(indice))
            return l;
    }
    return nullptr;
}

// The constructor checks the first option, so CoVentas is only the answer for a group with nothing
// checked.
int RteDocumentos2::entrada() const
{
    for (int i = 0; i < m_opciones.size(); ++i) {
        if (m_opciones.at(i)->isChecked())
            return i;
    }
    return CoVentas;
}

// Sets the whole current month, so the last day can lie after today. The date is read once, which
// keeps both ends in the same month even at midnight.
void RteDocumentos2::lblFechas_Click()
{
    const QDate hoy = Ahora().date();
    dFecha->setDate(PrimerDiaDelMes(hoy));
    aFecha->setDate(UltimoDiaDelMes(hoy));
}

// Reading also writes: the boxes are left showing the values as the run takes them.
FiltrosCorte RteDocumentos2::leerFiltros(int entrada)
{
    // For an entry without a brand the box is reset before it is read below, so a brand left from
    // an earlier run cannot reach the filters.
    if (!EntradaConMarca(entrada)) {
        Datos(3)->setText(QStringLiteral("0"));
        Nombre(3)->setText(QStringLiteral("F1"));
    }
    FiltrosCorte f;
    f.desde = dFecha->date();
    f.hasta = aFecha->date();
    f.tienda = Tienda->currentIndex();
    f.cliente = numeroDeCaja(Datos(0));
    f.agente = numeroDeCaja(Datos(1));
    f.serie = LimpiarTexto(Datos(2)->text(), false);
    Datos(2)->setText(f.serie);
    f.marca = numeroDeCaja(Datos(3));
    f.status = Option3->isChecked()   ? StatusCorte::Bajas
               : Option2->isChecked() ? StatusCorte::Facturados
                                      : StatusCorte::Todos;
    return f;
}

// Data and layout are declared outside the try because the preview opens after it. Each catch
// returns, so Mostrar is reached only with layout set.
void RteDocumentos2::Ver_Click()
{
    DatosReporte datos;
    const DefinicionReporte *layout = nullptr;
    try {
        // The entry is read once and passed to every call, which keeps filters, title, rows and
        // layout on the same report.
        const int e = entrada();
        const FiltrosCorte f = leerFiltros(e);
        datos.Titulo = TituloCorte(e, f.desde, f.hasta);
        datos.Comando = ComandoCorte(e, f);
        datos.Filas = std::make_shared<const FilasReporte>(FilasCorte(entorno().base, e, f));
        // PrnDocumentos04 shows its detail band by this flag, so for the other entries it has to
        // be false.
        datos.DetalleCorte = e == CoDetalles;
        // The series as the run read it, handed over with the command to the
        // two layouts that print it.
        if (e == CoResumen || e == CoResumenDetalle)
            datos.Etiquetas.insert(QStringLiteral("Serie"), f.serie.isEmpty() ? QStringLiteral("Serie: TODAS")
                                                                              : QStringLiteral("Serie: ") + f.serie);
        layout = &LayoutCorteDe(LayoutCorte(e));
    } catch (const ErrorVeltrano &error) {
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
        return;
    } catch (const std::exception &error) {
        MsgBox(QString::fromLocal8Bit(error.what()), Botones::Aceptar, Icono::Critico);
        return;
    }
    FrmVistaReporte::Mostrar(*layout, datos);
}

// The help object is the one the other boxes use for F1, so it is prepared for the series right
// before it is shown. Without a choice the box and the focus stay as they were.
void RteDocumentos2::BuscarSerieRemision()
{
    try {
        Ayuda &ayuda = AyudaPrograma();
        ArgumentosAyuda a;
        a.Numero = 0;
        a.Texto = Datos(2)->text();
        const EntornoAyuda contexto = EntornoAyudaDe(entorno());
        PrepararAyuda(ayuda, TipoAyuda::SeriesRegistradasRemisiones, a, contexto);
        MDIInicioTablas::Mostrar(ayuda, entorno().base, contexto, this);
        if (ayuda.Elegido) {
            Datos(2)->setText(ayuda.Resultado[0].toString());
            enfocar(Datos(2), 1);
        }
    } catch (const ErrorVeltrano &error) {
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
    }
}

// Moves the focus along m_orden, forwards with 1 and backwards with -1, passing over disabled and
// hidden controls and wrapping round at both ends.
void RteDocumentos2::enfocar(QWidget *desde, int paso)
{
    const int i = int(m_orden.indexOf(desde));
    for (int k = 1; k <= m_orden.size(); ++k) {
        // The added multiple of the size keeps the dividend from going negative, as % would then
        // give a negative index. With 20 controls, one step back from the first is (0 - 1 + 20) %
        // 20 = 19, the last.
        QWidget *w = m_orden.at((i + paso * k + m_orden.size() * k) % m_orden.size());
        if (w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(paso > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// Returning true ends the event here; returning false or the base's answer lets it go on to the
// control.
bool RteDocumentos2::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *w = qobject_cast<QWidget *>(objeto);
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    if (caja && evento->type() == QEvent::MouseButtonDblClick) {
        // A double click asks for the look-up, as F1.
        if (caja == Datos(2)) {
            BuscarSerieRemision();
        } else {
            // The key press passes through this filter too, which lets F1 go on for these boxes,
            // so their own help answers. sendEvent delivers it before returning, so a local event
            // is enough.
            QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
            QCoreApplication::sendEvent(caja, &f1);
        }
        return true;
    }
    // Accepting the override makes Qt deliver F1 as a key press to the box instead of giving it to
    // a shortcut. The look-up itself opens on that key press, further down.
    if (evento->type() == QEvent::ShortcutOverride && caja == Datos(2)) {
        auto *t = static_cast<QKeyEvent *>(evento);
        if (t->key() == Qt::Key_F1)
            t->accept();
        return false;
    }
    if (evento->type() != QEvent::KeyPress || !w)
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const int k = tecla->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // Enter and the arrows move between boxes and Escape goes to the Salir button; all are
    // consumed, so QDialog does not act on them. Other keys, apart from F1 in the series box, go
    // on to the box.
    if (caja) {
        if (k == Qt::Key_Escape) {
            Salir->setFocus();
            return true;
        }
        if (enter || k == Qt::Key_Down) {
            enfocar(caja, 1);
            return true;
        }
        if (k == Qt::Key_Up) {
            enfocar(caja, -1);
            return true;
        }
        if (k == Qt::Key_F1 && caja == Datos(2)) {
            BuscarSerieRemision();
            return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (w == Ver || w == Salir) {
        if (k == Qt::Key_Escape) {
            Datos(0)->setFocus();
            return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    const bool esFecha = w == aFecha || w == dFecha || w->parentWidget() == aFecha || w->parentWidget() == dFecha;
    // Only the report options count here. Option1 to Option3 are not in m_opciones, so Escape on
    // them falls to the check at the end.
    const bool esOpcion = m_opciones.contains(qobject_cast<QRadioButton *>(w));
    // Of the two dates only aFecha moves on with Enter; on dFecha both keys stop at the next check
    // without moving the focus.
    if (esOpcion || w == aFecha) {
        if (k == Qt::Key_Escape) {
            Salir->setFocus();
            return true;
        }
        if (enter) {
            enfocar(w, 1);
            return true;
        }
    }
    if (esFecha && (k == Qt::Key_Escape || enter))
        return true; // the dialog neither closes nor accepts on them
    // Left to QDialog, Escape would reject and close the window.
    if (k == Qt::Key_Escape)
        return true;
    return QDialog::eventFilter(objeto, evento);
}
