#include "vistapreviareporte.h"

#include "platform/error.h"
#include "platform/report/erroresreporte.h"
#include "platform/report/paginasreporte.h"
#include "platform/report/pintorreporte.h"
#include "platform/ui/cierreventana.h"
#include "platform/ui/interfazusuario.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The tool bar of a preview: its buttons, their actions (whose keys the
// preview holds) and the page's label. A bar is made once and kept when its
// preview closes, whole, for the next preview: its buttons, measured and
// laid out, and the style's pictures it loads are the same for every
// preview. Its actions act on whichever preview holds it.
class BarraVistaPrevia final : public QToolBar
{
public:
    BarraVistaPrevia()
        : m_pagina(new QLabel(this))
    {
        const auto anadir = [this](const QString &texto, const QList<QKeySequence> &teclas, auto &&hacer) {
            auto *a = new QAction(texto, this);
            a->setShortcuts(teclas);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            a->setToolTip(teclas.isEmpty() ? texto : texto + QStringLiteral("   ") + teclas.first().toString());
            connect(a, &QAction::triggered, this, [this, hacer] {
                if (auto *vista = qobject_cast<VistaPreviaReporte *>(parentWidget()))
                    hacer(*vista);
            });
            addAction(a);
            m_teclas.append(a);
        };
        anadir(QStringLiteral("Primera"), {QKeySequence(Qt::Key_Home)}, [](VistaPreviaReporte &v) { v.irAPagina(1); });
        anadir(QStringLiteral("Anterior"), {QKeySequence(Qt::Key_PageUp)},
               [](VistaPreviaReporte &v) { v.irAPagina(v.paginaActual() - 1); });
        anadir(QStringLiteral("Siguiente"), {QKeySequence(Qt::Key_PageDown)},
               [](VistaPreviaReporte &v) { v.irAPagina(v.paginaActual() + 1); });
        anadir(QStringLiteral("Última"), {QKeySequence(Qt::Key_End)},
               [](VistaPreviaReporte &v) { v.irAPagina(v.paginas()); });
        addWidget(m_pagina);
        addSeparator();
        anadir(QStringLiteral("Acercar"), {QKeySequence(Qt::Key_Plus), QKeySequence(QKeySequence::ZoomIn)},
               [](VistaPreviaReporte &v) { v.vista()->zoomIn(); });
        anadir(QStringLiteral("Alejar"), {QKeySequence(Qt::Key_Minus), QKeySequence(QKeySequence::ZoomOut)},
               [](VistaPreviaReporte &v) { v.vista()->zoomOut(); });
        anadir(QStringLiteral("Ancho"), {QKeySequence(Qt::Key_Slash)},
               [](VistaPreviaReporte &v) { v.vista()->fitToWidth(); });
        anadir(QStringLiteral("Página completa"), {QKeySequence(Qt::Key_Asterisk)},
               [](VistaPreviaReporte &v) { v.vista()->fitInView(); });
        addSeparator();
        anadir(QStringLiteral("Imprimir"), {QKeySequence(Qt::CTRL | Qt::Key_P)},
               [](VistaPreviaReporte &v) { v.imprimir(); });
        anadir(QStringLiteral("PDF"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
               [](VistaPreviaReporte &v) { v.exportarPdf(); });
        addSeparator();
        anadir(QStringLiteral("Cerrar"), {QKeySequence(Qt::Key_Escape)}, [](VistaPreviaReporte &v) { v.cerrar(); });
        m_todas = actions();
    }

    QLabel *pagina() const { return m_pagina; }
    const QList<QAction *> &teclas() const { return m_teclas; }

    // One to take for a new preview: a kept one, else a new one.
    static BarraVistaPrevia *tomar()
    {
        while (!libres().isEmpty()) {
            if (BarraVistaPrevia *b = libres().takeLast().data())
                return b;
        }
        return new BarraVistaPrevia;
    }

    // Kept for the next preview when its preview left it as it was made
    // (one that took buttons away or turned some off goes with its preview).
    void dejar()
    {
        constexpr int kGuardadas = 2;
        const bool entera = actions() == m_todas && std::all_of(m_teclas.cbegin(), m_teclas.cend(), [](QAction *a) {
                                return a->isEnabled() && a->isVisible();
                            });
        if (!entera || libres().size() >= kGuardadas)
            return;
        setParent(nullptr);
        libres().append(this);
    }

private:
    static QList<QPointer<BarraVistaPrevia>> &libres()
    {
        static QList<QPointer<BarraVistaPrevia>> l;
        return l;
    }

    QLabel *m_pagina;
    QList<QAction *> m_teclas;
    QList<QAction *> m_todas;
};

} // namespace

VistaPreviaReporte::VistaPreviaReporte(DocumentoReporte documento, const QString &impresora, const QString &titulo,
                                       QWidget *padre)
    : QWidget(padre)
    , m_documento(std::move(documento))
    , m_impresora(impresora)
    , m_titulo(titulo)
{
    setWindowTitle(titulo);
    auto *barra = BarraVistaPrevia::tomar();
    barra->setParent(this);
    barra->show();
    m_barra = barra;
    m_pagina = barra->pagina();
    // The keys act wherever the focus is in the preview.
    addActions(barra->teclas());
    // Only the pages in view are painted, straight from the laid-out model.
    m_vista = new PaginasReporte(m_documento, this);
    connect(m_vista, &PaginasReporte::previewChanged, this, &VistaPreviaReporte::actualizarPagina);

    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(m_barra);
    capas->addWidget(m_vista, 1);
    setFocusProxy(m_vista);
    resize(900, 700);
    actualizarPagina();
}

VistaPreviaReporte::~VistaPreviaReporte()
{
    static_cast<BarraVistaPrevia *>(m_barra)->dejar();
}

int VistaPreviaReporte::paginaActual() const
{
    return m_vista->currentPage();
}

void VistaPreviaReporte::irAPagina(int pagina)
{
    m_vista->setCurrentPage(std::clamp(pagina, 1, std::max(1, paginas())));
    actualizarPagina();
}

void VistaPreviaReporte::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    // The display centres the page it fits to the width once it has its
    // size; the start of the report is what the user looks for first.
    QTimer::singleShot(0, this, &VistaPreviaReporte::alPrincipio);
}

void VistaPreviaReporte::alPrincipio()
{
    m_vista->verticalScrollBar()->setValue(m_vista->verticalScrollBar()->minimum());
}

void VistaPreviaReporte::actualizarPagina()
{
    m_pagina->setText(QStringLiteral("  Página %1 de %2  ").arg(std::max(1, paginaActual())).arg(paginas()));
}

void VistaPreviaReporte::imprimir()
{
    try {
        ImprimirReporteEn(m_documento, m_impresora, m_titulo, true);
    } catch (const ErrorVeltrano &error) {
        // No printer is no failure: the PDF button is beside this one.
        MsgBox(error.descripcion(), Botones::Aceptar,
               error.numero() == kReporteSinImpresora ? Icono::Exclamacion : Icono::Critico);
    }
}

void VistaPreviaReporte::exportarPdf()
{
    QString ruta = ui().guardarArchivo(QStringLiteral("Exportar a PDF"),
                                       QStringLiteral("Documentos PDF (*.pdf)|*.pdf"));
    if (ruta.isEmpty())
        return;
    if (!ruta.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        ruta += QStringLiteral(".pdf");
    try {
        GuardarReportePdf(m_documento, ruta, m_titulo);
    } catch (const ErrorVeltrano &error) {
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
    }
}

void VistaPreviaReporte::cerrar()
{
    CerrarVentana(*this);
}
