#include "vistapreviareporte.h"

#include "platform/error.h"
#include "platform/report/paginasreporte.h"
#include "platform/report/pintorreporte.h"
#include "platform/ui/interfazusuario.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

VistaPreviaReporte::VistaPreviaReporte(DocumentoReporte documento, const QString &impresora, const QString &titulo,
                                       QWidget *padre)
    : QWidget(padre)
    , m_documento(std::move(documento))
    , m_impresora(impresora)
    , m_titulo(titulo)
    , m_barra(new QToolBar(this))
    , m_pagina(new QLabel(this))
{
    setWindowTitle(titulo);
    // Only the pages in view are painted, straight from the laid-out model.
    m_vista = new PaginasReporte(m_documento, this);
    connect(m_vista, &PaginasReporte::previewChanged, this, &VistaPreviaReporte::actualizarPagina);

    const auto anadir = [this](const QString &texto, const QList<QKeySequence> &teclas, auto &&hacer) {
        auto *a = new QAction(texto, this);
        a->setShortcuts(teclas);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setToolTip(teclas.isEmpty() ? texto : texto + QStringLiteral("   ") + teclas.first().toString());
        connect(a, &QAction::triggered, this, std::forward<decltype(hacer)>(hacer));
        addAction(a);
        m_barra->addAction(a);
        return a;
    };
    anadir(QStringLiteral("Primera"), {QKeySequence(Qt::Key_Home)}, [this] { irAPagina(1); });
    anadir(QStringLiteral("Anterior"), {QKeySequence(Qt::Key_PageUp)}, [this] { irAPagina(paginaActual() - 1); });
    anadir(QStringLiteral("Siguiente"), {QKeySequence(Qt::Key_PageDown)}, [this] { irAPagina(paginaActual() + 1); });
    anadir(QStringLiteral("Última"), {QKeySequence(Qt::Key_End)}, [this] { irAPagina(paginas()); });
    m_barra->addWidget(m_pagina);
    m_barra->addSeparator();
    anadir(QStringLiteral("Acercar"), {QKeySequence(Qt::Key_Plus), QKeySequence(QKeySequence::ZoomIn)},
           [this] { m_vista->zoomIn(); });
    anadir(QStringLiteral("Alejar"), {QKeySequence(Qt::Key_Minus), QKeySequence(QKeySequence::ZoomOut)},
           [this] { m_vista->zoomOut(); });
    anadir(QStringLiteral("Ancho"), {QKeySequence(Qt::Key_Slash)}, [this] { m_vista->fitToWidth(); });
    anadir(QStringLiteral("Página completa"), {QKeySequence(Qt::Key_Asterisk)}, [this] { m_vista->fitInView(); });
    m_barra->addSeparator();
    anadir(QStringLiteral("Imprimir"), {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { imprimir(); });
    anadir(QStringLiteral("PDF"), {QKeySequence(Qt::CTRL | Qt::Key_S)}, [this] { exportarPdf(); });
    m_barra->addSeparator();
    anadir(QStringLiteral("Cerrar"), {QKeySequence(Qt::Key_Escape)}, [this] { cerrar(); });

    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->setSpacing(0);
    capas->addWidget(m_barra);
    capas->addWidget(m_vista, 1);
    setFocusProxy(m_vista);
    resize(900, 700);
    actualizarPagina();
}

VistaPreviaReporte::~VistaPreviaReporte() = default;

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
        MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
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
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}
