#pragma once

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class Rejilla;

// "Agregar  REFACCIONES": the quick add of a product a document line names
// and the catalog lacks. The code comes in RegistroActual.Codigo and goes back
// there, the one saved; resultadoAltaRapida().ProductoAgregado tells whether
// a row was stored.
class MDIInicioAgregar : public QDialog
{
    Q_OBJECT
public:
    explicit MDIInicioAgregar(QWidget *padre = nullptr);

    QLineEdit *Datos(int i) const { return m_datos.at(i); }
    QLabel *Nombre(int i) const;
    QLineEdit *Utilidad1() const { return m_utilidad1; }
    Rejilla *Fg1() const { return m_fg1; }
    QPushButton *Guardar() const { return m_guardar; }

    // Leaving the brand, cost or sale box: the brand's margins, then the
    // prices again.
    void cargarUtilidades();
    void recalcular();
    // "Guardar": true when the product was stored and the window closed.
    bool guardar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void habilitarGuardar();
    void salirDeCaja(int indice);

    std::array<QLineEdit *, 9> m_datos{};
    QLineEdit *m_utilidad1;
    Rejilla *m_fg1;
    QPushButton *m_guardar;
    QPushButton *m_salir;
};

// What a document's line entry does with a code no product has: the question
// (PreguntaAgregarCodigo, critical, Sí/No/Cancelar) and, on "Sí", the quick
// add over `padre`. Answers the code the quick add stored when it stored a
// product; nothing otherwise.
std::optional<QString> OfrecerAltaRapida(const QString &codigo, QWidget *padre);
