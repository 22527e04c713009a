/*
 * Runs three long jobs behind one kind of progress window: a restocking file, an obsolete-products
 * file and the picture sweep. Each collects its rows first, so an empty list never starts the bar,
 * then calls empezarFilas and passes a callback that reports progress and can stop the work. At
 * the end the stop state is read, the window is accepted and a message gives the number of rows
 * handled. The restocking job also takes its date and a follow-up action from a shared link.
 */
#include "mdiinicioexportacion.h"

#include "catalogs/herramientas/archivoscsv.h"
#include "catalogs/herramientas/barridoimagenes.h"
#include "catalogs/herramientas/cesionperiodica.h"
#include "catalogs/productos/frmproductos.h"
#include "common/documentos/numeracion.h"
#include "common/sesion/entorno.h"
#include "common/ventanas/barraprogreso.h"
#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QDir>
#include <QProgressBar>

MDIInicioExportacion::MDIInicioExportacion(const QString &nombre, const QString &titulo, const QString &mensaje,
                                           QWidget *padre)
    : DialogoProceso(nombre, titulo, padre)
{
    // The label is created only when there is text for it; two of the three windows pass none.
    if (!mensaje.isEmpty())
        crearMensaje(QStringLiteral("Label1"), mensaje, 12);
    m_pg = crearBarra(QStringLiteral("Pg"));
    m_pg->setRange(0, 100);
    // Hidden until empezarFilas, so a job that ends for lack of rows does not flash an idle bar.
    m_pg->hide();
    crearDetener();
    resize(420, 150);
}

void MDIInicioExportacion::empezarFilas()
{
    // Clears an earlier stop request; otherwise a new run in the same window would start as
    // already stopped. It must therefore come before the first call to seguir.
    limpiarDetener();
    ColorearFondoProgreso(m_pg, entorno().sesion.ColorFoco);
    ColorearBarraProgreso(m_pg, ColorBarraProgreso);
    m_pg->setValue(0);
    m_pg->show();
}

MDIInicioLpa::MDIInicioLpa(QWidget *padre)
    : MDIInicioExportacion(QStringLiteral("MDIInicioLpa"), QStringLiteral("Generar Lpa"),
                           QStringLiteral("Favo de esperar ..."), padre)
{}

QString MDIInicioLpa::ruta() const
{
    return QDir(entorno().carpetas.Empresa).filePath(QStringLiteral("Lpa.csv"));
}

// One link for the whole program, created on first use and returned by reference, so what one
// caller sets the next one finds. Both of its functions may be left unset, and are tested before
// use.
EnlaceLpa &EnlaceRptLpa()
{
    static EnlaceLpa enlace;
    return enlace;
}

void MDIInicioLpa::ejecutar()
{
    escribir();
    // Runs after escribir returns, which includes the cases where it found no rows or has shown a
    // failure.
    if (EnlaceRptLpa().abrir)
        EnlaceRptLpa().abrir();
}

void MDIInicioLpa::escribir()
{
    // A failure shows its description alone, and is not logged.
    try {
        const QDate hoy = Ahora().date();
        const EnlaceLpa &enlace = EnlaceRptLpa();
        // Without a date function, or when it gives an invalid date, the list is made for today.
        QDate fecha = enlace.fecha ? enlace.fecha() : QDate();
        if (!fecha.isValid())
            fecha = hoy;
        const QList<QStringList> lineas = LineasLpa(entorno().base, fecha, hoy);
        if (lineas.isEmpty()) {
            // The window is accepted before the message opens, so the message does not appear over
            // a progress window with nothing to show.
            accept();
            MsgBox(QStringLiteral("No hay productos que reabastecer: no se generó el archivo ")
                       + QDir::toNativeSeparators(ruta()),
                   Botones::Aceptar, Icono::Informacion);
            return;
        }
        empezarFilas();
        const int total = static_cast<int>(lineas.size());
        // The callback gets the rows written so far and its answer decides whether writing
        // continues, so escritas may be less than total after a stop.
        const int escritas = EscribirArchivoCsv(ruta(), lineas,
                                                [this, total](int hechos) { return seguir(hechos, total); });
        Pg()->setValue(100);
        // Taken before accept so that the closing text describes the run as it ended.
        const bool parado = detenido();
        accept();
        MsgBox(QStringLiteral("Se ha generado un archivo ") + QDir::toNativeSeparators(ruta())
                   + QStringLiteral(" con un total de productos por reabastecer = ") + QString::number(escritas)
                   + (parado ? QStringLiteral(" (generación detenida)") : QString()),
               Botones::Aceptar, Icono::Informacion);
    } catch (const ErrorVeltrano &e) {
        MsgBox(e.descripcion(), Botones::Aceptar, Icono::Critico);
    }
}

MDIInicioObsoletos::MDIInicioObsoletos(QWidget *padre)
    : MDIInicioExportacion(QStringLiteral("MDIInicioObsoletos"), QStringLiteral("Generar Obsoletos"), QString(), padre)
{}

void MDIInicioObsoletos::ejecutar()
{
    const Entorno &e = entorno();
    const QString ruta = RutaObsoletos(e.carpetas.Empresa, e.empresa.Obsoletos);
    // Without a file name in the company's data there is nowhere to write, so the job ends before
    // it queries any products.
    if (ruta.isEmpty()) {
        MsgBox(QStringLiteral("Se requiere el nombre del archivo de obsoletos en la empresa"), Botones::Aceptar,
               Icono::Exclamacion);
        return;
    }
    // The cut-off day comes from the database server rather than from this computer's clock.
    const QList<QStringList> lineas = LineasObsoletos(e.base, FechaServidor(e.base, false).date());
    int escritas = 0;
    if (!lineas.isEmpty()) {
        empezarFilas();
        const int total = static_cast<int>(lineas.size());
        escritas = EscribirArchivoCsv(ruta, lineas, [this, total](int hechos) { return seguir(hechos, total); });
        Pg()->hide();
    }
    const bool parado = detenido();
    accept();
    MsgBox(QStringLiteral("Se ha generado un archivo ") + QDir::toNativeSeparators(ruta)
               + QStringLiteral(" con un total de productos obsoletos = ") + QString::number(escritas)
               + (parado ? QStringLiteral(" (generación detenida)") : QString()),
           Botones::Aceptar, Icono::Informacion);
}

MDIInicioBarrido::MDIInicioBarrido(QWidget *padre)
    : MDIInicioExportacion(QStringLiteral("MDIInicioBarrido"), QStringLiteral("Barrido de Imágenes"), QString(), padre)
{}

void MDIInicioBarrido::ejecutar()
{
    const Entorno &e = entorno();
    const QStringList codigos = CodigosProductos(e.base);
    if (codigos.isEmpty()) {
        accept();
        MsgBox(QStringLiteral("No hay productos: no hay imágenes que revisar"), Botones::Aceptar, Icono::Informacion);
        return;
    }
    empezarFilas();
    CesionPeriodica cesion;
    const int barridos = BarrerImagenes(e.base, e.carpetas.Imagenes, codigos, [this, &cesion](int hechos, int total) {
        // Between yields the answer is true without calling seguir, so the bar and the stop button
        // are attended only when toca allows it. A stop pressed meanwhile takes effect at the next
        // yield, and the products up to then are still marked.
        return !cesion.toca() || seguir(hechos, total);
    });
    Pg()->hide();
    // The product list reopens with the new marks.
    const QList<QWidget *> ventanas = QApplication::allWidgets();
    for (QWidget *w : ventanas) {
        // allWidgets returns every widget of the application; the cast gives null for those that
        // are not product lists, and they are left alone.
        if (auto *lista = qobject_cast<FrmProductos *>(w))
            lista->CerrarLista();
    }
    const bool parado = detenido();
    accept();
    // After a stop the two numbers differ, for example 120 of 300; a full run shows the same
    // number twice.
    MsgBox(QStringLiteral("Barrido de imágenes terminado: se revisó la imagen de %1 de %2 productos")
                   .arg(barridos)
                   .arg(codigos.size())
               + (parado ? QStringLiteral(" (barrido detenido)") : QString()),
           Botones::Aceptar, Icono::Informacion);
}
