#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

// An installed printer as the point of sale sees it: its name, whether it is
// the system's default, and its port (the device of a local queue, such as
// /dev/lp0, or the queue's device URI as CUPS gives it).
struct ImpresoraInstalada
{
    QString nombre;
    bool predeterminada = false;
    QString puerto;
};

// A text job for a ticket printer: the lines and the font asked. Raw output
// carries no font; it is kept so that what was asked can be told.
struct TrabajoTexto
{
    QString titulo;
    QString fuente = QStringLiteral("Courier New");
    double puntos = 8;
    bool negrita = false;
    QStringList lineas;
};

// The printers of the workstation: the one place that asks the system about
// them. The program uses the system's (CUPS through Qt); tests install fake
// ones through fuentesExternas().impresoras.
class ServicioImpresoras
{
public:
    virtual ~ServicioImpresoras() = default;
    virtual QStringList nombres() const = 0;
    // The system's default printer; empty when there is none.
    virtual QString predeterminada() const = 0;
    // The paper the printer takes by default, in twips (1440 to the inch,
    // portrait); empty when it is not known.
    virtual QSize papel(const QString &nombre) const = 0;
    // Points the printer at the named one (its output, its name).
    virtual void preparar(QPrinter &impresora, const QString &nombre) const = 0;
    // The installed printers in the system's order, each with its port. By
    // default the names, the default one marked, without ports.
    virtual QList<ImpresoraInstalada> instaladas() const;
    // Sends the bytes as one raw job to the named printer (installed, not a
    // path). Throws ErrorVeltrano when the job cannot be made whole; a job
    // begun is then cancelled.
    virtual void enviarCrudo(const QString &nombre, const QByteArray &bytes, const QString &titulo) const;
    // The local device of the parallel port "LPT1".
    virtual QString dispositivoLpt1() const { return QStringLiteral("/dev/lp0"); }
};

// The system's printers: CUPS's destinations (Qt's QPrinter prints on them by
// the same names); raw jobs go to CUPS as CUPS_FORMAT_RAW.
class ImpresorasSistema : public ServicioImpresoras
{
public:
    QStringList nombres() const override;
    QString predeterminada() const override;
    QSize papel(const QString &nombre) const override;
    void preparar(QPrinter &impresora, const QString &nombre) const override;
    QList<ImpresoraInstalada> instaladas() const override;
    void enviarCrudo(const QString &nombre, const QByteArray &bytes, const QString &titulo) const override;
};

// Printers that exist only in a test: each with its paper width and, where
// it has one, a PDF file that receives its jobs (the last one whole), and its
// port.
struct ImpresoraFalsa
{
    QString nombre;
    QSize papel{12240, 15840}; // letter
    QString rutaPdf;           // empty: the job goes nowhere
    QString puerto;
};

class ImpresorasFalsas : public ServicioImpresoras
{
public:
    explicit ImpresorasFalsas(QList<ImpresoraFalsa> impresoras, QString predeterminada = QString());
    QStringList nombres() const override;
    QString predeterminada() const override;
    QSize papel(const QString &nombre) const override;
    void preparar(QPrinter &impresora, const QString &nombre) const override;
    QList<ImpresoraInstalada> instaladas() const override;
    // A raw job lands whole as the next numbered file of the jobs folder,
    // "001-NAME.txt", "002-NAME.txt", ... (nowhere when no folder is set).
    void enviarCrudo(const QString &nombre, const QByteArray &bytes, const QString &titulo) const override;
    QString dispositivoLpt1() const override { return m_lpt1; }

    void fijarCarpetaTrabajos(const QString &carpeta) { m_carpetaTrabajos = carpeta; }
    // Page jobs (QPrinter) on a printer without its own PDF file land each as
    // the next numbered PDF of this folder, "001-NAME.pdf", ... (/dev/null
    // when no folder is set).
    void fijarCarpetaPdf(const QString &carpeta) { m_carpetaPdf = carpeta; }
    void fijarDispositivoLpt1(const QString &ruta) { m_lpt1 = ruta; }

private:
    const ImpresoraFalsa *buscar(const QString &nombre) const;

    QList<ImpresoraFalsa> m_impresoras;
    QString m_predeterminada;
    QString m_carpetaTrabajos;
    QString m_carpetaPdf;
    QString m_lpt1 = QStringLiteral("/dev/lp0");
    mutable int m_trabajos = 0;
};

// The slot of fuentesExternas() that holds the printers: empty for the
// system's, a service, or only a list of names (fake printers of letter
// paper, the first the default).
class FuenteImpresoras
{
public:
    FuenteImpresoras() = default;
    FuenteImpresoras &operator=(std::nullptr_t);
    FuenteImpresoras &operator=(std::shared_ptr<ServicioImpresoras> servicio);
    FuenteImpresoras &operator=(std::function<QStringList()> nombres);
    explicit operator bool() const { return m_servicio != nullptr; }
    const ServicioImpresoras *servicio() const { return m_servicio.get(); }

private:
    std::shared_ptr<ServicioImpresoras> m_servicio;
};

// The printers in use: the ones installed in fuentesExternas(), else the
// system's.
const ServicioImpresoras &Impresoras();
QString ImpresoraPredeterminada();
QSize PapelImpresora(const QString &nombre);

// The port of a CUPS device URI: the device or file of a local port
// ("parallel:/dev/lp0" gives "/dev/lp0"; "serial:" and "file:" alike, without
// options), any other URI as it is.
QString PuertoDeUri(const QString &uri);

// The installed printers in use, in the system's order.
QList<ImpresoraInstalada> ImpresorasInstaladas();

// The position in `nombres` of the printer a name chooses: one named exactly
// so (in any letter case) first, else the first whose name contains it (both
// upper-cased), so that "ZONA10" never goes to "ZONA100" while "EPSON" still
// finds "EPSON-TM". -1 when none; an empty name chooses none.
int IndiceImpresora(const QStringList &nombres, const QString &nombre);

// Whether a printer name is a device or file sink: an absolute path.
bool EsSalidaDirecta(const QString &nombre);

// The printer a name chooses among the installed ones by IndiceImpresora; a
// path is a sink whose port is the path. Empty when none.
std::optional<ImpresoraInstalada> BuscarImpresora(const QString &nombre);

// The bytes of a text job: each line in code page 850 (a character it lacks
// as "?"), ended by CR LF; no form feed.
QByteArray BytesTextoCrudo(const QStringList &lineas);

// Prints a text job on a printer: a path gets the bytes appended (created
// when missing), any other name one raw job. Throws ErrorVeltrano with the
// system's reason when it fails.
void ImprimirTextoCrudo(const QString &impresora, const TrabajoTexto &trabajo);

// The local device of "LPT1" and whether a port is that device.
QString DispositivoLpt1();
bool EsPuertoLpt1(const QString &puerto);

// Writes the bytes straight to the device (open, write, close; closed also
// after a failed write), past any spooler. Throws ErrorVeltrano when it
// cannot be opened or written whole.
void EscribirEnDispositivo(const QString &dispositivo, const QByteArray &bytes);
