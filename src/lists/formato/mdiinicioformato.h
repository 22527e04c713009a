#pragma once

#include "lists/definiciones/definiciones.h"
#include "lists/formato/disenolista.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolBar;
class QToolButton;
class Rejilla;
class VentanaLista;

// The list designer: an administrator redefines, for one user at a time (or
// several, or the default row), the list window it was opened from: the
// query and its columns, the toolbar operations the user may use, the
// operations that ask for a password, the sort and the grid's look. Its
// caption is the list's.
//
// The user whose definition it edits is the designer's own (Usuario): the
// session's user stays the logged one throughout, and every definition the
// designer reads or writes names the edited user explicitly.
class MDIInicioFormato : public QDialog
{
    Q_OBJECT
public:
    // The entry of Ctrl+F9: nothing at all for a user who is not an
    // administrator; the user "ADMINISTRADOR" goes straight in; any other
    // administrator first proves himself with his own password ("Contraseña
    // para seguridad"). Answers the designer, built over `lista` and not yet
    // shown, or nullptr when it is not to open.
    static MDIInicioFormato *Formato(VentanaLista &lista, const QString &requerido1, const QString &requerido2,
                                     QWidget *padre = nullptr);

    MDIInicioFormato(VentanaLista &lista, const QString &requerido1, const QString &requerido2,
                     QWidget *padre = nullptr);
    ~MDIInicioFormato() override;

    // ---- the controls, by the names the design gives them
    QFrame *Frame2;
    QLabel *Label1;
    QComboBox *Usuario;
    QToolButton *Usuarios;
    QListWidget *Lista;
    QCheckBox *Check0;
    QToolBar *Toolbar1;
    QPlainTextEdit *Sql;
    QPlainTextEdit *ConsultaSql;
    QPushButton *Sintaxis;
    QLabel *SelectTop;
    QLabel *AgregarCampos;
    QToolButton *Down;
    QToolButton *Up;
    QLabel *F8;
    QPushButton *Seguro;
    QPushButton *Ordena;
    Rejilla *Fg1;
    QLineEdit *Altura;
    QCheckBox *Extender;
    QCheckBox *Renglon;
    QCheckBox *AplicarPermisos;
    QCheckBox *AplicarSeguridad;
    QCheckBox *AplicarOrdenar;
    QCheckBox *AplicarSql;
    QToolButton *Copiar;
    QPushButton *Guardar;
    QPushButton *Salir;
    // Security panel.
    QFrame *Frame4;
    Rejilla *Fg2;
    QCheckBox *Mostrar1;
    QCheckBox *Mostrar2;
    QPushButton *Igual1;
    QPushButton *Igual2;
    QPushButton *Cerrar2;
    // Order panel: level n is Orden[n] with Option1[n] descending and
    // Option1[n + 3] ascending.
    QFrame *Frame5;
    std::array<QComboBox *, 3> Orden{};
    std::array<QRadioButton *, 6> Option1{};
    QPushButton *Cerrar3;
    QTimer *Timer1;

    // ---- what other windows and the tests read
    QString Requerido1() const { return m_requerido1; }
    QString Requerido2() const { return m_requerido2; }
    bool SqlModificada() const { return m_sqlModificada; }
    // The user whose definition is shown.
    QString UsuarioElegido() const { return m_usuario; }
    bool SqlBloqueada() const { return m_sqlBloqueada; }
    bool SqlExtendida() const;
    // The marks of the rights toolbar, one per button.
    QList<bool> Marcas() const { return m_marcas; }
    // The security grid's operation rows (row 2 on).
    const QList<OperacionSeguridad> &FilasSeguridad() const { return m_seguridad; }

    // ---- the designer's operations
    // Loads the definition of `usuario` into every panel.
    void MostrarDefinicionUsuario(const QString &usuario);
    // Tests the query for its fields and rebuilds the column grid; false when
    // it is refused, fails or lacks a required column (already shown).
    bool ProbarSentencia();
    QList<ColumnaDiseno> Columnas() const;
    // The two quick builders: "SQL ..." (the whole table of the list) and
    // "?" (the query's fields listed over the list's table).
    void ConstruirSelectTop();
    void ConstruirAgregarCampos();
    void ExtenderSql(bool extender);
    void BloquearSql();
    void MostrarLista();
    void MarcarBoton(int boton); // 1-based, as a click does
    void MostrarSeguridad();
    void MostrarOrden();
    void CopiarColumnas();
    void GuardarDefinicion();
    void SalirDisenador();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void construir();
    void construirToolbar();
    void construirSeguridad();
    void construirOrden();
    void conectar();
    void aplicarInterruptores();
    void todosClic();
    void mostrarColumnas(const QList<ColumnaDiseno> &columnas);
    void mostrarMarcas();
    void mostrarSeguridadFilas();
    void cargarOrden(const QString &ordenar);
    OrdenDiseno ordenElegido() const;
    bool validarGuardado();
    QString sqlTexto() const;
    void fijarSql(const QString &texto);
    void sqlSinOrden();
    void celdaFg1(int fila, int columna);
    void teclaFg1(int clave, Qt::KeyboardModifiers modificadores, bool *consumida);
    void siguienteCeldaFg1();
    void celdaFg2(int fila, int columna);
    void teclaFg2(int clave, Qt::KeyboardModifiers modificadores, bool *consumida);
    void siguienteCeldaFg2();
    void despuesDeEditarFg2(int fila, int columna);
    void mostrarContrasenas(int columna, bool mostrar);
    void igualar(int columna);
    bool verificarRequeridas(const QList<ColumnaDiseno> &columnas);
    void parpadear();

    QPointer<VentanaLista> m_lista;
    QString m_tabla;
    QString m_requerido1;
    QString m_requerido2;
    QString m_usuario;
    bool m_sqlModificada = false;
    bool m_sqlBloqueada = false;
    bool m_cargando = false;
    int m_parpadeo = 0;
    QList<bool> m_marcas;
    QList<QAction *> m_botones;
    QList<OperacionSeguridad> m_seguridad;
    // The hidden copy of the column grid (Fg0): the rows before the last test
    // of the query, whose settings a new test carries over.
    QList<ColumnaDiseno> m_copia;
    // Item 7 of each column row as it was loaded, kept while its check box
    // agrees with it.
    QStringList m_ocultas;
    // The logged user's stored definition when the designer opened: Salir
    // reloads the list when its query changed.
    std::optional<DefinicionLista> m_inicial;
};
