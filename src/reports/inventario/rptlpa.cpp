/*
 * Lists the rows of the LPA statement for a date and leads to the window that creates Lpa.csv in
 * the company's folder. A run fills the grid and refreshes the path on show; creating the file
 * asks first, opens that window and then looks at the file's time to learn whether it was written.
 * The path comes from ruta() for the label, the question and the check, so the three agree.
 * Toolbar and Ctrl+S end in the same method.
 */
#include "ventanasinventario.h"

#include "reports/inventario/rejillainventario.h"

#include "catalogs/herramientas/archivoscsv.h"
#include "common/documentos/numeracion.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/ayudas/ayuda.h"
#include "lists/ayudas/mdiiniciotablas.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"
#include "reports/inventario/layoutsinventario.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

using namespace AlineacionRejilla;

RptLpa::RptLpa(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptLpa"), QStringLiteral("Lpa"), padre)
{
    QDateEdit *f = agregarFechaCorte(QStringLiteral("Fecha (dd/mm/aaaa)"));
    f->setDisplayFormat(QStringLiteral("dd MMMM yyyy"));
    agregarTexto(QStringLiteral("Archivo:"));
    // Starts with the bare file name; PrepararArchivoLpa replaces it with the full path.
    Archivo = agregarTexto(QStringLiteral("Lpa.csv"));
    Archivo->setObjectName(QStringLiteral("Archivo"));
    Archivo->setMinimumWidth(420);
    nuevaFila();
    agregarTexto(QStringLiteral("e = Existencias"));
    agregarTexto(QStringLiteral("p = Pick's"));
    agregarTexto(QStringLiteral("Surtir:  0  = Automático"));
    agregarTexto(QStringLiteral("Surtir:  6  = Bloqueado"));
    fijarEnterEnFecha(true);
    // "Ejecutar", "Abrir", "Archivo LPA", "Copiar", "Cerrar": nothing to print.
    boton(4)->setVisible(false);
    auto *abrir = new QAction(QStringLiteral("Abrir"), Toolbar1);
    abrir->setToolTip(QStringLiteral("Abrir archivo LPA"));
    auto *archivo = new QAction(QStringLiteral("Archivo LPA"), Toolbar1);
    archivo->setToolTip(QStringLiteral("Crear archivo .CSV   Ctrl-S"));
    // The order matters: archivo goes in before button 3 first, because abrir then needs it as its
    // own anchor. The bar reads "Abrir", "Archivo LPA", button 3.
    Toolbar1->insertAction(boton(3), archivo);
    Toolbar1->insertAction(archivo, abrir);
    connect(abrir, &QAction::triggered, this, &RptLpa::AbrirArchivoLpa);
    connect(archivo, &QAction::triggered, this, &RptLpa::CrearArchivoLpa);
}

QString RptLpa::ruta() const
{
    return QDir(entorno().carpetas.Empresa).filePath(QStringLiteral("Lpa.csv"));
}

QDate RptLpa::fecha() const
{
    return DTPicker1->date();
}

void RptLpa::MostrarReporte(bool)
{
    const Entorno &e = entorno();
    QVariantList valores;
    // Built on a line of its own because the call also fills valores. Nested in the arguments of
    // mostrarEnRejilla, the values might be taken before they were filled.
    const QString sql = SentenciaLpa(e.base, fecha(), Ahora().date(), &valores);
    mostrarEnRejilla(sql, valores);
    // A named local, so that it lasts until the method returns and spans the format changes below.
    const Rejilla::CambiosAgrupados cambios(*Fg1);
    for (const QString &campo : {QStringLiteral("Ultima Venta"), QStringLiteral("Ultima Compra")}) {
        // Only an index above 0 gets the format, as column 0 is the grid's fixed one.
        const int c = Fg1->indiceCampo(campo);
        if (c > 0)
            Fg1->fijarFormatoColumna(c, QStringLiteral("yyyy/mm/dd"));
    }
    PrepararArchivoLpa();
}

void RptLpa::PrepararArchivoLpa()
{
    // The previous file stays until a new one is written whole.
    Archivo->setText(QDir::toNativeSeparators(ruta()));
}

void RptLpa::CrearArchivoLpa()
{
    PrepararArchivoLpa();
    const QString r = QDir::toNativeSeparators(ruta());
    if (MsgBox(QStringLiteral("Crear archivo LPA\r\r") + r, Botones::SiNoCancelar, Icono::Informacion)
        == Respuesta::Si) {
        // Notes the file's time before the window opens. With no file yet, escrito stays invalid
        // and differs from the time of a file made meanwhile; if nothing is written, the times
        // match and no message comes.
        const QFileInfo antes(ruta());
        const QDateTime escrito = antes.exists() ? antes.lastModified() : QDateTime();
        AbrirVentanaModal(QStringLiteral("MDIInicioLpa"), this);
        // A second QFileInfo is needed, since the first one caches what it read and could give the
        // old time again.
        const QFileInfo despues(ruta());
        if (despues.exists() && despues.lastModified() != escrito)
            MsgBox(QStringLiteral("El archivo LPA a enviar es\r\r") + r, Botones::Aceptar, Icono::Informacion);
    }
    Fg1->setFocus();
}

void RptLpa::AbrirArchivoLpa()
{
    ConManejoDeErrores([&] {
        ui().abrirArchivo(QStringLiteral("Archivo LPA"), QStringLiteral("Archivos CSV|*.csv"),
                          entorno().carpetas.Empresa);
    });
}

bool RptLpa::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Returning true consumes the key, so neither the focused control nor the frame sees
        // Ctrl+S. Enter on the date only refreshes the path and goes on to the frame's filter.
        if (k->key() == Qt::Key_S && (k->modifiers() & Qt::ControlModifier)) {
            CrearArchivoLpa();
            return true;
        }
        if (objeto == DTPicker1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            PrepararArchivoLpa();
    }
    return VentanaReporte::eventFilter(objeto, evento);
}
