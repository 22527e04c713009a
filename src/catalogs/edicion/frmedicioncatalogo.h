#pragma once

#include "catalogs/edicion/datosfiscales.h"
#include "catalogs/listas/catalogoslista.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>

class BaseDatos;
class CajaNotas;
class Consulta;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class Rejilla;
class VentanaLista;

// The base of every simple catalog's add and edit window ("Clientes  ALTAS",
// "Clientes  CAMBIOS"): the input boxes `Datos` bound to the catalog's
// columns, `Guardar`, `Salir`, the `Status` label, the optional pages, and the
// start, check and save that all of them share. Datos(0) holds the record's
// number, Datos(1) its name.
//
// An add window starts with the next number (IniciarAlta); an edit window
// loads the row of RegistroActual.Numero (CargarRegistro) and keeps Guardar
// disabled when that row is missing. Guardar is enabled while the name box
// holds text. The save checks the module right, the window's own checks and
// the list's operation password (PuedeGuardar), then writes the row in one
// unit of work together with whatever the window adds to it, refreshes the
// list's row and closes; a refused or failed save leaves the window open with
// everything typed.
class FrmEdicionCatalogo : public QDialog
{
    Q_OBJECT
public:
    enum class Modo { Alta, Cambio };
    // What an add window stores as the new row's number: the one shown, or the
    // next number taken again inside the save.
    enum class NumeroNuevo { Mostrado, AlGuardar };

    // `padre` is the catalog's list window when the list opens it.
    FrmEdicionCatalogo(const CatalogoLista &catalogo, Modo modo, QWidget *padre = nullptr);
    ~FrmEdicionCatalogo() override;

    Modo modo() const { return m_modo; }
    const CatalogoLista &catalogo() const { return m_catalogo; }
    QLineEdit *Datos(int indice) const { return m_cajas.value(indice).caja; }
    // A box of several lines (notes); null for a line box.
    CajaNotas *Notas(int indice) const { return m_cajas.value(indice).notas; }
    // The text of box `indice`, whichever its kind.
    QString textoCaja(int indice) const;
    QLabel *Nombre(int indice) const; // the name label of a catalog index, or null
    QPushButton *Guardar;
    QPushButton *Salir;
    QLabel *Status;
    QTabBar *TabStrip1 = nullptr;
    QList<QWidget *> Frame; // the pages, Frame[0] the first tab's

    // The save behind Guardar; answers whether the row was stored.
    bool GuardarRegistro();
    // False when an add window could not read the next number as it started.
    bool numeroLeido() const { return m_numeroLeido; }

protected:
    // ---- building, for the concrete windows' constructors
    // A page (a tab) of the window; without any the boxes go on one page.
    QWidget *agregarPagina(const QString &titulo);
    // The area above the pages, always shown (the number, the name...).
    QWidget *areaFija() const { return m_fija; }
    // A labelled box on a page (null: the first page) at the next row, bound
    // to `columna` (empty: bound to none). `tag` is its format and lookup kind,
    // `longitud` its most characters; an e-mail box is always lower-cased.
    QLineEdit *agregarCaja(int indice, const QString &etiqueta, const QString &columna, const QString &tag = QString(),
                           int longitud = 0, QWidget *pagina = nullptr, bool correo = false);
    // The record's number (Datos(0), "Número:", a whole number of
    // `largoNumero` digits) and its name (Datos(1), `etiqueta`, `largoNombre`
    // characters) at the next rows of `pagina`; answers the name box.
    QLineEdit *agregarNumeroYNombre(int largoNumero, int largoNombre, QWidget *pagina = nullptr,
                                    const QString &etiqueta = QStringLiteral("Nombre:"));
    // The same for the person or company of an agent, customer or supplier:
    // above the pages, 10 digits and 150 characters, the name asked surnames
    // first.
    void agregarNumeroYNombrePersona();
    // `junto` beside box `caja`: in the third column of its row, where a name
    // label goes.
    static void ponerJunto(QLineEdit *caja, QWidget *junto);
    // The boxes of a list, one per row, on a page.
    void agregarCajas(const QList<CajaCatalogo> &cajas, QWidget *pagina);
    // A notes box of several lines on a page, bound to `columna`.
    CajaNotas *agregarNotas(int indice, const QString &etiqueta, const QString &columna, int longitud,
                            QWidget *pagina = nullptr);
    // The name label of a catalog index ("F1" until a number names a row), put
    // beside the last box added.
    QLabel *agregarNombre(int indice);
    // The box whose lock F8 switches (-1: none), and whether F1 and a double
    // click open the boxes' lookups.
    void fijarCajaF8(int indice) { m_cajaF8 = indice; }
    void fijarAyudas(bool ayudas) { m_ayudas = ayudas; }
    void fijarNumeroNuevo(NumeroNuevo n) { m_numeroNuevo = n; }
    // Whether a new row's columns start at 0 and empty before the boxes fill them.
    void fijarInicializar(bool inicializar) { m_inicializar = inicializar; }
    // Runs the start (IniciarAlta or CargarRegistro); the concrete window
    // calls it once its boxes exist.
    void iniciar();

    // ---- hooks
    // The start of an add window: the next number, then the defaults.
    virtual void IniciarAlta();
    virtual void valoresIniciales() {}
    // The load of an edit window; `fila` is the row read, for the window's own
    // boxes and finishing steps.
    virtual void CargarRegistro();
    virtual void alCargar(Consulta &fila) { Q_UNUSED(fila) }
    // The check before a save: first page and defaults, module right, the
    // window's own checks, the list's password.
    virtual bool PuedeGuardar();
    virtual void prepararGuardado() {}
    virtual bool validar() { return true; }
    // A check of validar() that refuses: its message in an exclamation box and
    // the focus to `foco`; answers false, for validar() to return.
    bool rechazar(const QString &mensaje, QWidget *foco);
    // The warning that another row of `tabla` holds the RFC, naming that
    // row's number as the number of a `quien` ("cliente"); answers whether
    // none does (a failed read is shown and answers false). It never stops a
    // save by itself.
    bool advertirRfc(const QString &tabla, const QString &quien, qint32 numero, const QString &rfc);
    // The texts of boxes 0 to `ultima` in order, as the field checks take them.
    QStringList textosCajas(int ultima) const;
    // A side grid edited since the load: its flag set, and its caption in red
    // so that the user sees what the save will store.
    static void marcarCambio(bool &cambiado, QLabel *aviso);
    // A side grid's Enter: the next column, from the last one
    // `primeraEditable` of the next row (the last row stays).
    static void siguienteCelda(Rejilla *grid, int primeraEditable = 1);
    // A grid whose editor, ending itself on Enter, hands the cursor to
    // `siguiente` once it has closed.
    void seguirTrasEditor(Rejilla *grid, const std::function<void()> &siguiente);
    // A grid whose cells are typed into only under a marked header
    // (ColorMarcaEditable), and whose editor hands the cursor on as
    // seguirTrasEditor says.
    void editarBajoMarca(Rejilla *grid, const std::function<void()> &siguiente);
    // A side grid's stored rows: `filas` rows whose texts in columns 1 to 3
    // `textos` gives by row, and 100 free rows after them; without rows the
    // grid stays as it was made.
    static void llenarLado(Rejilla *grid, qsizetype filas, const std::function<std::array<QString, 3>(int)> &textos);
    // A side grid's rows as typed, for its save: each row's key text (column
    // 1), value text (column 3) and row number, in a `Renglon` of those three.
    template<typename Renglon, typename Grid>
    static QList<Renglon> renglonesLado(const Grid *grid)
    {
        QList<Renglon> filas;
        for (int f = grid->filasFijas(); f < grid->filas(); ++f)
            filas << Renglon{grid->texto(f, 1), grid->texto(f, 3), f};
        return filas;
    }
    // Delete on a data row of a side grid: on the key column (1) the row goes,
    // on the value column (3) the value becomes 0. False on any other column.
    static bool suprimirEnLado(Rejilla *grid, int fila, int columna);
    // Guardar's extra condition beside the name (the bank add window's number).
    virtual bool reglaGuardar() const { return true; }
    // The columns the boxes do not hold, and the further writes of the save
    // (inside its unit of work, after the row).
    virtual void completarValores(QVariantMap &valores) { Q_UNUSED(valores) }
    virtual void guardarAdemas(const BaseDatos &bd, qint32 numero)
    {
        Q_UNUSED(bd)
        Q_UNUSED(numero)
    }

    // ---- the record's key: "numero" by default. A catalog keyed by text (the
    // products' code) names its column, the key an edit window loads and the
    // key a new row takes inside the save's unit of work; the further writes
    // then receive that key as it is.
    virtual QString columnaClave() const { return QStringLiteral("numero"); }
    virtual QVariant claveCargada() const;
    virtual QVariant claveNueva(const BaseDatos &bd);
    virtual void guardarAdemasClave(const BaseDatos &bd, const QVariant &clave)
    {
        guardarAdemas(bd, qint32(clave.toLongLong()));
    }
    // Whether a click on the Status label of an edit window sets "ALTA" again
    // (on by default); off, the edit keeps the stored status.
    void fijarStatusReactivable(bool reactivable) { m_statusReactivable = reactivable; }

    // The window's own step when box `indice` is left (after its text was
    // cleaned), before the name of a catalog tag is looked up.
    virtual void alSalirDeCaja(int indice) { Q_UNUSED(indice) }
    // The box whose lock F8 pressed in box `indice` switches; -1: none. By
    // default the one box fijarCajaF8 names, from any box.
    virtual int cajaDeF8(int indice) const
    {
        Q_UNUSED(indice)
        return m_cajaF8;
    }
    // The index of a box of the window, -1 for any other object.
    int indiceDe(const QObject *caja) const;

    bool registroEncontrado() const { return m_encontrado; }
    VentanaLista *lista() const;
    void actualizarGuardar();

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    struct CajaDatos
    {
        QLineEdit *caja = nullptr;
        QString columna;
        CajaNotas *notas = nullptr;
        QWidget *widget() const;
        void fijarTexto(const QString &texto) const;
    };
    QGridLayout *rejillaDe(QWidget *pagina);
    // The page a box goes on: the given one, else the first page, else the
    // one page of a window without tabs.
    QWidget *paginaPara(QWidget *pagina);
    // The label and the box at the next row of the page.
    void colocar(QWidget *pagina, const QString &etiqueta, QWidget *caja);
    void mostrarPagina(int indice);
    // Writes the row inside the unit of work; false when an edited row is gone.
    bool escribir(QVariant &clave);

    const CatalogoLista &m_catalogo;
    Modo m_modo;
    QPointer<VentanaLista> m_lista;
    QMap<int, CajaDatos> m_cajas;
    QWidget *m_unica = nullptr;
    QWidget *m_fija = nullptr;
    QLineEdit *m_ultimaCaja = nullptr;
    int m_cajaF8 = -1;
    bool m_ayudas = false;
    NumeroNuevo m_numeroNuevo = NumeroNuevo::AlGuardar;
    bool m_inicializar = false;
    bool m_encontrado = true;
    bool m_statusReactivable = true;
    bool m_numeroLeido = true;
};

// The text shown when an edited record was removed meanwhile.
inline constexpr QStringView kRegistroInexistente{u"Este registro ya no existe; no se guardaron los cambios"};
