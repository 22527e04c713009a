#pragma once

#include "catalogs/series/seriesfolios.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class VentanaLista;

// The add window ("Folios Facturas  ALTAS", "Folios Notas  ALTAS") and the
// edit window ("... CAMBIOS") of a number series: one panel per scheme on
// the first tab, the printed address and legends on the second, the logo
// options on the third. The input boxes are named "Datos" and their index;
// the certificate number and validity labels "Informe" and theirs.
class FrmFoliosSerie : public QDialog
{
    Q_OBJECT
public:
    // `cambios` opens the edit window on the session's current series number.
    FrmFoliosSerie(TipoFolios tipo, bool cambios, VentanaLista *lista, QWidget *padre = nullptr);

    QLineEdit *Datos(int indice) const { return m_datos.value(indice); }
    QLabel *Informe(int indice) const { return m_informe.value(indice); }
    QLabel *Cantidad(int indice) const { return m_cantidad.value(indice); }
    QPlainTextEdit *Domicilio() const { return m_domicilio; }
    QPlainTextEdit *Pagare() const { return m_pagare; }
    QComboBox *Esquema() const { return m_esquema; }
    QTabBar *TabStrip1() const { return m_tabs; }
    bool tieneCbb() const { return !m_cbb.isNull(); }

    // The scheme list's choice (add window) and the tab shown.
    void elegirEsquema(int posicion);
    void mostrarPanel();
    // The certificate (15, 25) or key (16, 26) picker.
    void ElegirArchivo(int indice);
    // The key-password check of box 17 or 27; false when it refused.
    bool ValidarContrasenaLlave(int indice);
    void agregarCbb();
    void quitarCbb();
    void insertarEtiqueta(const QString &etiqueta);
    // "Guardar": true when the series was stored and the window closed.
    bool guardar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString esquemaActual() const;
    int panelEsquema() const; // 0 CFD, 1 CFDI, 2 CBB, 3 NOTA, -1 none
    void cargar();
    void recontar();
    void salirDeCaja(QLineEdit *caja);
    bool validarSerie();
    SerieFolios serieDeVentana() const;
    void enfocar(CampoSerie campo);
    QLineEdit *caja(int indice, int largo, QWidget *padre);
    void fijarOrdenTabulacion();

    TipoFolios m_tipo;
    bool m_cambios;
    VentanaLista *m_lista;
    QMap<int, QLineEdit *> m_datos;
    QMap<int, QLabel *> m_informe;
    QMap<int, QLabel *> m_cantidad;
    QList<QWidget *> m_paneles; // Frame(1) to Frame(6)
    QComboBox *m_esquema = nullptr;
    QLabel *m_l = nullptr;
    QLabel *m_v = nullptr;
    QLabel *m_status = nullptr;
    QTabBar *m_tabs = nullptr;
    QPlainTextEdit *m_domicilio = nullptr;
    QPlainTextEdit *m_pagare = nullptr;
    QCheckBox *m_imprimirLogotipo = nullptr;
    QComboBox *m_ubicarLogotipo = nullptr;
    QComboBox *m_alinearLogotipo = nullptr;
    QComboBox *m_alinearEmpresa = nullptr;
    QLabel *m_imagen = nullptr;
    QLabel *m_kb = nullptr;
    QPushButton *m_guardar = nullptr;
    QPushButton *m_salir = nullptr;
    QPushButton *m_cbbAgregar = nullptr;
    QPushButton *m_cbbQuitar = nullptr;
    QPushButton *m_etiquetas = nullptr;
    QImage m_cbb;
    // Per certified panel (0 CFD, 1 CFDI): the files picked in it, and in
    // the edit window the stored bytes the password is checked against.
    struct MaterialPanel
    {
        QByteArray certificado, llave;
        bool certificadoNuevo = false, llaveNueva = false;
    };
    MaterialPanel m_material[2];
    bool m_contrasenaGuardada = false;
};
