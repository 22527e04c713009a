/*
 * Runs the monthly tax report of one month and one invoice scheme: it fills the grid, prints the
 * rows and writes the grid's cells to a text file. A run passes through MostrarReporte, which
 * builds the statement from the date and the scheme, shows its rows and keeps the filter in
 * m_ultimo. Printing takes the statement and the rows which that run left in the members, so it
 * comes after it. CrearInformeArchivo reads the grid itself, so it compares the filter on screen
 * with m_ultimo and runs the report again when they differ.
 */
#include "rptinforme.h"

#include "common/sesion/archivosempresa.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"
#include "printing/marco/inicioreporte.h"
#include "reports/ventas/layoutsventas.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>

RptInforme::RptInforme(QWidget *padre)
    : VentanaReporte(QStringLiteral("rptInforme"), QStringLiteral("Informe SAT"), padre)
{
    QDateEdit *fecha = agregarFechaCorte(QStringLiteral("Fecha (mm/aaaa)"), 0);
    fecha->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    agregarLista(0, QStringLiteral("Esquema de Factura"), kEsquemasInforme);
    nuevaFila();
    agregarTexto(QStringLiteral("Informe:"));
    Archivo = agregarTexto(QStringLiteral("Informe.txt"));
    Archivo->setObjectName(QStringLiteral("Archivo"));
    Archivo->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Nine places: the file's two buttons after "Ejecutar".
    boton(1)->setToolTip(QStringLiteral("Ejecutar informe   F5"));
    QAction *copiar = boton(3);
    auto *abrir = new QAction(QStringLiteral("Abrir"), Toolbar1);
    abrir->setToolTip(QStringLiteral("Abrir informes SAT"));
    connect(abrir, &QAction::triggered, this, &RptInforme::AbrirInformes);
    auto *informe = new QAction(QStringLiteral("Informe SAT"), Toolbar1);
    informe->setToolTip(QStringLiteral("Crear informe archivo .TXT   Ctrl-S"));
    // The window's key, before the main menu's on the same key.
    informe->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    // This context is judged by the widgets that hold the action, so addAction puts it on the
    // window too; held by the toolbar alone, the key would act just with the focus inside the
    // toolbar.
    informe->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(informe);
    connect(informe, &QAction::triggered, this, &RptInforme::CrearInformeArchivo);
    // Each insertion goes directly before `copiar`, so the order of the calls is the order on the
    // bar: abrir, informe, separator, copiar.
    Toolbar1->insertAction(copiar, abrir);
    Toolbar1->insertAction(copiar, informe);
    Toolbar1->insertSeparator(copiar);
    Toolbar1->removeAction(boton(10));
}

FiltroInforme RptInforme::filtroActual() const
{
    return {Fecha(0)->date(), Combo(0)->currentText()};
}

void RptInforme::MostrarReporte(bool Imprimir)
{
    // Done before filtroActual reads the date, so the first statement already works with the
    // adjusted day.
    if (m_primera) {
        // The month shows by its name; the picker holds the month's last day.
        m_primera = false;
        Fecha(0)->setDate(UltimoDiaDelMes(Fecha(0)->date()));
    }
    const FiltroInforme filtro = filtroActual();
    const Entorno &e = entorno();
    m_sentencia = SentenciaInforme(e.base, filtro, CifrasDeclaradasInforme(e.base, filtro, e.carpetas.Xml));
    // The grid alone shows its first screen at once; with the print, which
    // reads the same rows, they are read once.
    m_filas.reset();
    // A run for the grid alone leaves m_filas null, so rows of an earlier print are never paired
    // with the new statement.
    if (Imprimir)
        m_filas = leerYMostrar(m_sentencia.sql, m_sentencia.valores);
    else
        mostrarEnRejilla(m_sentencia.sql, m_sentencia.valores);
    AplicarColumnasVentas(*Fg1, ColumnasInforme());
    m_ultimo = filtro;
    if (Imprimir)
        ImprimirReporte();
    ActualizarNombreInforme();
}

void RptInforme::ImprimirReporte()
{
    DatosReporte datos;
    datos.Titulo = TituloInforme(Fecha(0)->date());
    datos.Comando = ComandoJerarquico(m_sentencia.sql, m_sentencia.valores);
    datos.Filas = m_filas;
    datos.Etiquetas = EtiquetasInforme(entorno().empresa);
    imprimir(LayoutVentas(QStringLiteral("PrnInforme1")), datos);
}

void RptInforme::ActualizarNombreInforme()
{
    const Entorno &e = entorno();
    Archivo->setText(RutaInforme(e.carpetas.Bak, e.empresa.Rfc, Fecha(0)->date()));
}

void RptInforme::CrearInformeArchivo()
{
    ConManejoDeErrores([&] {
        ActualizarNombreInforme();
        // The path is read once, after the refresh, so the questions, the written file and the
        // closing message name the same file.
        const QString ruta = Archivo->text();
        for (const QString &pregunta : {QStringLiteral("Crear informe archivo mensual para enviar al SAT"),
                                        QStringLiteral("Seguro crear informe archivo mensual para enviar al SAT")}) {
            if (MsgBox(pregunta + QStringLiteral("\r\r") + ruta, Botones::SiNoCancelar, Icono::Informacion)
                != Respuesta::Si) {
                Fg1->setFocus();
                return;
            }
        }
        const FiltroInforme filtro = filtroActual();
        // Only year and month count, not the day: 1 March and 31 March 2024 are the same report.
        // An empty m_ultimo, before any run, also leads to one.
        if (!m_ultimo || m_ultimo->mes.year() != filtro.mes.year() || m_ultimo->mes.month() != filtro.mes.month()
            || m_ultimo->esquema != filtro.esquema) {
            if (!ejecutar(false))
                return;
        }
        // The rows past the first screen must be in the grid before the loop, whose bound is the
        // grid's row count.
        Fg1->leerTodo();
        QList<QStringList> filas;
        for (int f = Fg1->filasFijas(); f < Fg1->filas(); ++f) {
            QStringList fila;
            // Column 0 is skipped, so fila[0] is grid column 1 and a row carries nine texts.
            for (int c = 1; c <= 9; ++c)
                fila << Fg1->texto(f, c);
            filas << fila;
        }
        EscribirInformeSat(ruta, LineasInformeSat(filas));
        MsgBox(QStringLiteral("El informe archivo a enviar al SAT es") + QStringLiteral("\r\r") + ruta,
               Botones::Aceptar, Icono::Informacion);
        Fg1->setFocus();
    });
}

void RptInforme::AbrirInformes()
{
    ConManejoDeErrores([&] {
        const QString archivo = ui().abrirArchivo(QStringLiteral("Informes mensuales SAT"),
                                                  QStringLiteral("Archivos TXT|*.txt"), entorno().carpetas.Bak);
        if (!archivo.isEmpty())
            AbrirArchivo(archivo);
    });
}

bool RptInforme::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return VentanaReporte::eventFilter(objeto, evento);
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w || !(w == this || isAncestorOf(w)))
        return VentanaReporte::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const int k = tecla->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    // Where the shortcut did not take the key (the window not yet active),
    // its press still makes the file.
    if (k == Qt::Key_S && tecla->modifiers().testFlag(Qt::ControlModifier)) {
        CrearInformeArchivo();
        return true;
    }
    QDateEdit *fecha = Fecha(0);
    // The focus may be in the date picker's inner editor, so its descendants count as the picker.
    // Escape ends here, while Enter refreshes the file name and still goes on to the base class.
    if (w == fecha || fecha->isAncestorOf(w)) {
        if (k == Qt::Key_Escape) {
            Fg1->setFocus();
            return true;
        }
        if (enter)
            ActualizarNombreInforme();
    } else if (w == Combo(0) && (enter || k == Qt::Key_Escape)) {
        Fg1->setFocus();
        return true;
    }
    return VentanaReporte::eventFilter(objeto, evento);
}
