/*
 * Finds the workstation's printers, chooses one by name and sends it jobs. The free functions ask
 * Impresoras(), which gives the service set in fuentesExternas() or else the system's, so their
 * callers do not know which one answers. A text job becomes code page 850 bytes first; a name that
 * starts with "/" is then opened and written here, and any other name goes to the service's
 * enviarCrudo. Failed jobs leave as ErrorVeltrano, while a lookup that finds nothing gives an
 * empty value or -1.
 */
#include "impresoras.h"

#include "platform/error.h"
#include "platform/manejadores/fuentesexternas.h"
#include "platform/permisosarchivo.h"

#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kAnchoCartaImpresora = 12240;
constexpr int kAltoCartaImpresora = 15840;

// A fake printer known only by its name.
class ImpresorasPorNombre : public ServicioImpresoras
{
public:
    // The function must not be empty, because calling an empty std::function throws.
    // FuenteImpresoras checks that before it builds this class. The function runs again on each
    // query, so the list may change between two calls.
    explicit ImpresorasPorNombre(std::function<QStringList()> nombres)
        : m_nombres(std::move(nombres))
    {}
    QStringList nombres() const override { return m_nombres(); }
    QString predeterminada() const override
    {
        const QStringList n = m_nombres();
        return n.isEmpty() ? QString() : n.first();
    }
    QSize papel(const QString &) const override { return {kAnchoCartaImpresora, kAltoCartaImpresora}; }
    void preparar(QPrinter &impresora, const QString &) const override
    {
        // The job is still drawn in full, as a PDF, but its bytes are discarded and no print queue
        // is touched.
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(QStringLiteral("/dev/null"));
    }

private:
    std::function<QStringList()> m_nombres;
};

// Code page 850 from 0x80 to 0xFF, the characters of ticket printers.
constexpr char16_t kPagina850[128] = {
    u'Ç',      u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç', u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä', u'Å',
    u'É',      u'æ', u'Æ', u'ô', u'ö', u'ò', u'û', u'ù', u'ÿ', u'Ö', u'Ü', u'ø', u'£', u'Ø', u'×', u'ƒ',
    u'á',      u'í', u'ó', u'ú', u'ñ', u'Ñ', u'ª', u'º', u'¿', u'®', u'¬', u'½', u'¼', u'¡', u'«', u'»',
    u'░',      u'▒', u'▓', u'│', u'┤', u'Á', u'Â', u'À', u'©', u'╣', u'║', u'╗', u'╝', u'¢', u'¥', u'┐',
    u'└',      u'┴', u'┬', u'├', u'─', u'┼', u'ã', u'Ã', u'╚', u'╔', u'╩', u'╦', u'╠', u'═', u'╬', u'¤',
    u'ð',      u'Ð', u'Ê', u'Ë', u'È', u'ı', u'Í', u'Î', u'Ï', u'┘', u'┌', u'█', u'▄', u'¦', u'Ì', u'▀',
    u'Ó',      u'ß', u'Ô', u'Ò', u'õ', u'Õ', u'µ', u'þ', u'Þ', u'Ú', u'Û', u'Ù', u'ý', u'Ý', u'¯', u'´',
    u'\u00AD', u'±', u'‗', u'¾', u'¶', u'§', u'÷', u'¸', u'°', u'¨', u'·', u'¹', u'³', u'²', u'■', u'\u00A0',
};

// Characters below 0x80 keep their value; the others are searched in the table, where position i
// stands for byte 0x80 + i. "é" is at position 2 and gives 0x82. The input is one UTF-16 unit, so
// a character made of two units gives two "?".
char byte850(char16_t c)
{
    if (c < 0x80)
        return char(c);
    for (int i = 0; i < 128; ++i) {
        if (kPagina850[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

// Built on nombres() and predeterminada(), so a subclass that derives those two from instaladas()
// must override this one, or the calls would go round without end.
QList<ImpresoraInstalada> ServicioImpresoras::instaladas() const
{
    const QString omision = predeterminada();
    QList<ImpresoraInstalada> r;
    for (const QString &n : nombres())
        r << ImpresoraInstalada{n, n == omision, QString()};
    return r;
}

// A service that does not override this refuses the job aloud, so a ticket is not lost in silence.
void ServicioImpresoras::enviarCrudo(const QString &nombre, const QByteArray &, const QString &) const
{
    throw ErrorVeltrano(QStringLiteral("La impresora %1 no recibe trabajos de texto").arg(nombre));
}

// This and predeterminada() ask CUPS again through instaladas() on each call; nothing is cached,
// so a queue added meanwhile appears in the next answer.
QStringList ImpresorasSistema::nombres() const
{
    QStringList r;
    for (const ImpresoraInstalada &i : instaladas())
        r << i.nombre;
    return r;
}

QString ImpresorasSistema::predeterminada() const
{
    for (const ImpresoraInstalada &i : instaladas()) {
        if (i.predeterminada)
            return i.nombre;
    }
    return QString();
}

QSize ImpresorasSistema::papel(const QString &nombre) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(nombre);
    if (info.isNull())
        return {};
    const QPageSize tamano = info.defaultPageSize();
    if (!tamano.isValid())
        return {};
    // Inches times 1440 give twips: 8.5 by 11 gives 12240 by 15840. Rounding matters for other
    // papers: 8.27 inches are 11908.8 twips, kept as 11909 where a plain cast would give 11908.
    const QSizeF pulgadas = tamano.size(QPageSize::Inch);
    return {int(std::lround(pulgadas.width() * 1440)), int(std::lround(pulgadas.height() * 1440))};
}

// With an empty name the QPrinter keeps the printer it already had.
void ImpresorasSistema::preparar(QPrinter &impresora, const QString &nombre) const
{
    impresora.setOutputFormat(QPrinter::NativeFormat);
    if (!nombre.isEmpty())
        impresora.setPrinterName(nombre);
}

ImpresorasFalsas::ImpresorasFalsas(QList<ImpresoraFalsa> impresoras, QString predeterminada)
    : m_impresoras(std::move(impresoras))
    , m_predeterminada(std::move(predeterminada))
{}

QStringList ImpresorasFalsas::nombres() const
{
    QStringList r;
    for (const ImpresoraFalsa &i : m_impresoras)
        r << i.nombre;
    return r;
}

// A default given to the constructor wins, even when it is not in the list. Otherwise the first
// printer serves, and with no printers the answer is empty.
QString ImpresorasFalsas::predeterminada() const
{
    if (!m_predeterminada.isEmpty() || m_impresoras.isEmpty())
        return m_predeterminada;
    return m_impresoras.first().nombre;
}

// The pointer leads into m_impresoras and is not owned by the caller; null means that no printer
// has that name.
const ImpresoraFalsa *ImpresorasFalsas::buscar(const QString &nombre) const
{
    for (const ImpresoraFalsa &i : m_impresoras) {
        if (i.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &i;
    }
    return nullptr;
}

QSize ImpresorasFalsas::papel(const QString &nombre) const
{
    const ImpresoraFalsa *i = buscar(nombre);
    return i ? i->papel : QSize();
}

void ImpresorasFalsas::preparar(QPrinter &impresora, const QString &nombre) const
{
    // An empty name means the default printer. The printer's own PDF file goes before the shared
    // folder, and an unknown printer ends in /dev/null without an error.
    const ImpresoraFalsa *i = buscar(nombre.isEmpty() ? predeterminada() : nombre);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    if (i && !i->rutaPdf.isEmpty()) {
        impresora.setOutputFileName(i->rutaPdf);
    } else if (i && !m_carpetaPdf.isEmpty()) {
        // The counter is shared with enviarCrudo, so numbers follow the order of all the numbered
        // jobs: a page job and then a raw one give 001 as .pdf and 002 as .txt. It is mutable
        // because both methods are const.
        ++m_trabajos;
        impresora.setOutputFileName(
            QDir(m_carpetaPdf)
                .filePath(QStringLiteral("%1-%2.pdf").arg(m_trabajos, 3, 10, QLatin1Char('0')).arg(i->nombre)));
    } else {
        impresora.setOutputFileName(QStringLiteral("/dev/null"));
    }
}

QList<ImpresoraInstalada> ImpresorasFalsas::instaladas() const
{
    const QString omision = predeterminada();
    QList<ImpresoraInstalada> r;
    for (const ImpresoraFalsa &i : m_impresoras)
        r << ImpresoraInstalada{i.nombre, i.nombre == omision, i.puerto};
    return r;
}

void ImpresorasFalsas::enviarCrudo(const QString &nombre, const QByteArray &bytes, const QString &) const
{
    // The name is checked before the folder, so an unknown printer fails even when the jobs are
    // being dropped.
    if (!buscar(nombre))
        throw ErrorVeltrano(QStringLiteral("No se encuentra la impresora ") + nombre);
    if (m_carpetaTrabajos.isEmpty())
        return;
    ++m_trabajos;
    QSaveFile f(QDir(m_carpetaTrabajos)
                    .filePath(QStringLiteral("%1-%2.txt").arg(m_trabajos, 3, 10, QLatin1Char('0')).arg(nombre)));
    // QSaveFile puts the file under its final name only at commit(), so whoever watches the folder
    // does not see half a job.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErrorVeltrano(QStringLiteral("No se pudo imprimir en la impresora ") + nombre);
}

FuenteImpresoras &FuenteImpresoras::operator=(std::nullptr_t)
{
    m_servicio.reset();
    return *this;
}

FuenteImpresoras &FuenteImpresoras::operator=(std::shared_ptr<ServicioImpresoras> servicio)
{
    m_servicio = std::move(servicio);
    return *this;
}

// An empty function counts as no service and brings back the system's printers, as nullptr does.
FuenteImpresoras &FuenteImpresoras::operator=(std::function<QStringList()> nombres)
{
    if (nombres)
        m_servicio = std::make_shared<ImpresorasPorNombre>(std::move(nombres));
    else
        m_servicio.reset();
    return *this;
}

// The slot is read on each call, so a replacement takes effect at once. The reference to an
// installed service lives only while the slot or another owner holds it: do not keep it across an
// assignment.
const ServicioImpresoras &Impresoras()
{
    static const ImpresorasSistema sistema;
    const ServicioImpresoras *instalado = fuentesExternas().impresoras.servicio();
    return instalado ? *instalado : sistema;
}

QString ImpresoraPredeterminada()
{
    return Impresoras().predeterminada();
}

QSize PapelImpresora(const QString &nombre)
{
    return Impresoras().papel(nombre);
}

QList<ImpresoraInstalada> ImpresorasInstaladas()
{
    return Impresoras().instaladas();
}

int IndiceImpresora(const QStringList &nombres, const QString &nombre)
{
    // Each name contains the empty text, so without this test the second pass would choose the
    // first printer.
    if (nombre.isEmpty())
        return -1;
    // This pass must end before the looser one begins: with ZONA100 at 0 and ZONA10 at 1, "zona10"
    // gives 1, where a single mixed loop would stop at 0.
    for (int i = 0; i < nombres.size(); ++i) {
        if (nombres.at(i).compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    }
    const QString buscado = nombre.toUpper();
    for (int i = 0; i < nombres.size(); ++i) {
        if (nombres.at(i).toUpper().contains(buscado))
            return i;
    }
    return -1;
}

bool EsSalidaDirecta(const QString &nombre)
{
    return nombre.startsWith(QLatin1Char('/'));
}

// A path is accepted without looking whether it exists; opening it tells later. For other names
// the index is valid in both lists because they come from the same snapshot, in the same order.
std::optional<ImpresoraInstalada> BuscarImpresora(const QString &nombre)
{
    if (EsSalidaDirecta(nombre))
        return ImpresoraInstalada{nombre, false, nombre};
    const QList<ImpresoraInstalada> todas = ImpresorasInstaladas();
    QStringList nombres;
    for (const ImpresoraInstalada &i : todas)
        nombres << i.nombre;
    const int i = IndiceImpresora(nombres, nombre);
    if (i < 0)
        return std::nullopt;
    return todas.at(i);
}

QByteArray BytesTextoCrudo(const QStringList &lineas)
{
    QByteArray r;
    for (const QString &linea : lineas) {
        for (const QChar c : linea)
            r += byte850(c.unicode());
        r += "\r\n";
    }
    return r;
}

namespace {

// The flags decide whether a missing path is created; the 0666 counts only with O_CREAT. Either
// all the bytes are handed over or ErrorVeltrano is thrown, but bytes written before a failure
// stay written.
void escribirCompleto(const QString &ruta, const QByteArray &bytes, int banderas)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    const int fd = ::open(nombre.constData(), banderas, 0666);
    if (fd < 0) {
        // errno is copied at once, since the calls that build the message may change it.
        const int e = errno;
        QString texto = QStringLiteral("No se puede abrir %1: %2").arg(ruta, QString::fromLocal8Bit(std::strerror(e)));
        if (e == EACCES)
            texto += QStringLiteral(" (el usuario debe pertenecer al grupo lp)");
        throw ErrorVeltrano(texto);
    }
    // A ticket written to a file holds the sale: a file of the company's
    // data, its owner's (and the installation group's) alone. A device keeps
    // its own rights.
    struct stat datos
    {};
    // The bits are set before the first byte goes in. A file of another user is left as it is,
    // because fchmod by anyone but the owner or root is refused.
    if (::fstat(fd, &datos) == 0 && S_ISREG(datos.st_mode) && datos.st_uid == ::geteuid()
        && ::fchmod(fd, ModoArchivoPrivado(ruta)) != 0) {
        const int e = errno;
        ::close(fd);
        throw ErrorVeltrano(
            QStringLiteral("No se pudo proteger %1: %2").arg(ruta, QString::fromLocal8Bit(std::strerror(e))));
    }
    qsizetype escritos = 0;
    int e = 0;
    // write() may take fewer bytes than asked, so the loop goes on from the count reached. A
    // signal that interrupts it is no failure.
    while (escritos < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + escritos, size_t(bytes.size() - escritos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno; it is reported as EIO so that the loop ends.
            e = n < 0 ? errno : EIO;
            break;
        }
        escritos += n;
    }
    // The device is released also after a failed write.
    if (::close(fd) != 0 && e == 0)
        e = errno;
    if (e != 0)
        throw ErrorVeltrano(
            QStringLiteral("No se pudo escribir en %1: %2").arg(ruta, QString::fromLocal8Bit(std::strerror(e))));
}

} // namespace

// Only the lines and, for a queue, the title are used. The name goes on as given, without the
// partial matching of IndiceImpresora. On a path, O_APPEND puts each ticket after the earlier
// ones.
void ImprimirTextoCrudo(const QString &impresora, const TrabajoTexto &trabajo)
{
    const QByteArray bytes = BytesTextoCrudo(trabajo.lineas);
    if (EsSalidaDirecta(impresora))
        escribirCompleto(impresora, bytes, O_WRONLY | O_APPEND | O_CREAT);
    else
        Impresoras().enviarCrudo(impresora, bytes, trabajo.titulo);
}

QString DispositivoLpt1()
{
    return Impresoras().dispositivoLpt1();
}

bool EsPuertoLpt1(const QString &puerto)
{
    // A printer without a known port is not taken for LPT1, even if the service gives an empty
    // device.
    return !puerto.isEmpty() && puerto == DispositivoLpt1();
}

void EscribirEnDispositivo(const QString &dispositivo, const QByteArray &bytes)
{
    // No O_CREAT: a missing device must fail, not become a file.
    escribirCompleto(dispositivo, bytes, O_WRONLY | O_APPEND);
}
