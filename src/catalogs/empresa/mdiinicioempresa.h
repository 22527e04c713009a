#pragma once

#include "catalogs/empresa/registroempresa.h"

#include <QDialog>
#include <QImage>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "Datos Empresa": the company record, its fiscal address, place of issue,
// tax rate, options, mail account, stamping-provider account and logo. The
// input boxes are named "Datos" and their index. A stored password never
// comes into the window: its box stays empty with a placeholder, and the
// stored value changes only when the user types a new one or picks the
// installation's account.
class MDIInicioEmpresa : public QDialog
{
    Q_OBJECT
public:
    explicit MDIInicioEmpresa(QWidget *padre = nullptr);

    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }
    QPlainTextEdit *RealizarPago() const { return m_realizarPago; }
    QComboBox *Combo() const { return m_combo; }
    QPushButton *Guardar() const { return m_guardar; }
    QTabWidget *Tabs() const { return m_tabs; }
    QLabel *Kb() const { return m_kb; }
    bool tieneLogotipo() const { return !m_logotipo.isNull(); }

    // The preset list's click, the provider's test account, the logo.
    void elegirPreset(int indice);
    void usuarioPrueba();
    void agregarLogotipo();
    void quitarLogotipo();
    // "Guardar": true when the row was written and the window closed.
    bool guardar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cargar();
    void mostrarLogotipo();
    DatosEmpresa datosDeVentana() const;
    void fijarOrdenTabulacion();

    QMap<int, QLineEdit *> m_datos;
    QPlainTextEdit *m_realizarPago = nullptr;
    QComboBox *m_combo = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_imagen = nullptr;
    QLabel *m_kb = nullptr;
    QPushButton *m_guardar = nullptr;
    QPushButton *m_salir = nullptr;
    QPushButton *m_agregar = nullptr;
    QPushButton *m_quitar = nullptr;
    QPushButton *m_prueba = nullptr;
    QImage m_logotipo;
    bool m_logotipoCambiado = false;
    // What the save does with each password besides what is typed.
    SecretoEmpresa m_correo = SecretoEmpresa::Conservar;
    SecretoEmpresa m_pac = SecretoEmpresa::Conservar;
};
