#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPrinter;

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
};

// The system's printers, through Qt's printer list.
class ImpresorasSistema : public ServicioImpresoras
{
public:
    QStringList nombres() const override;
    QString predeterminada() const override;
    QSize papel(const QString &nombre) const override;
    void preparar(QPrinter &impresora, const QString &nombre) const override;
};

// Printers that exist only in a test: each with its paper width and, where
// it has one, a PDF file that receives its jobs (the last one whole).
struct ImpresoraFalsa
{
    QString nombre;
    QSize papel{12240, 15840}; // letter
    QString rutaPdf;           // empty: the job goes nowhere
};

class ImpresorasFalsas : public ServicioImpresoras
{
public:
    explicit ImpresorasFalsas(QList<ImpresoraFalsa> impresoras, QString predeterminada = QString());
    QStringList nombres() const override;
    QString predeterminada() const override;
    QSize papel(const QString &nombre) const override;
    void preparar(QPrinter &impresora, const QString &nombre) const override;

private:
    const ImpresoraFalsa *buscar(const QString &nombre) const;

    QList<ImpresoraFalsa> m_impresoras;
    QString m_predeterminada;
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
