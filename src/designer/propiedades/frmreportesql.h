#pragma once

#include "platform/db/basedatos.h"

#include "platform/ui/dialogos.h"

#include <array>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Sentencia  SQL": the format's GRUPO and DETALLES statements, each tested
// on the read-only connection before the pair is accepted. Opened on the
// stored pair (GRUPO, "|", DETALLES) and the report's document kind, which
// names the field both statements must return.
class FrmReporteSql : public DialogoSinEscape
{
    Q_OBJECT
public:
    FrmReporteSql(const BaseDatos &base, const QString &sentencia, const QString &documento, const QColor &colorFoco,
                  QWidget *padre = nullptr);

    // Shows it modally; the accepted pair, or none.
    static std::optional<QString> Pedir(const BaseDatos &base, const QString &sentencia, const QString &documento,
                                        const QColor &colorFoco, QWidget *padre = nullptr);

    std::array<QPlainTextEdit *, 2> Datos{};
    QLabel *Relacion;
    QPushButton *Aceptar;
    QPushButton *Cancelar;

    // Both statements run; false after the message of the first refused.
    bool ProbarSentencias();
    const std::optional<QString> &resultado() const { return m_resultado; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void aceptar();
    const BaseDatos &m_base;
    QColor m_colorFoco;
    std::optional<QString> m_resultado;
};
