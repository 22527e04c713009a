#include "impresoras.h"

#include "platform/manejadores/fuentesexternas.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

constexpr int kAnchoCartaImpresora = 12240;
constexpr int kAltoCartaImpresora = 15840;

// A fake printer known only by its name.
class ImpresorasPorNombre : public ServicioImpresoras
{
public:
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
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(QStringLiteral("/dev/null"));
    }

private:
    std::function<QStringList()> m_nombres;
};

} // namespace

QStringList ImpresorasSistema::nombres() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString ImpresorasSistema::predeterminada() const
{
    return QPrinterInfo::defaultPrinterName();
}

QSize ImpresorasSistema::papel(const QString &nombre) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(nombre);
    if (info.isNull())
        return {};
    const QPageSize tamano = info.defaultPageSize();
    if (!tamano.isValid())
        return {};
    const QSizeF pulgadas = tamano.size(QPageSize::Inch);
    return {int(std::lround(pulgadas.width() * 1440)), int(std::lround(pulgadas.height() * 1440))};
}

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

QString ImpresorasFalsas::predeterminada() const
{
    if (!m_predeterminada.isEmpty() || m_impresoras.isEmpty())
        return m_predeterminada;
    return m_impresoras.first().nombre;
}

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
    const ImpresoraFalsa *i = buscar(nombre.isEmpty() ? predeterminada() : nombre);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(i && !i->rutaPdf.isEmpty() ? i->rutaPdf : QStringLiteral("/dev/null"));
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

FuenteImpresoras &FuenteImpresoras::operator=(std::function<QStringList()> nombres)
{
    if (nombres)
        m_servicio = std::make_shared<ImpresorasPorNombre>(std::move(nombres));
    else
        m_servicio.reset();
    return *this;
}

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
