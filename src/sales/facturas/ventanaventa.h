#pragma once

#include "lists/ventanadocumento/ventanadocumento.h"

#include <QLabel>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>

class QComboBox;
class QDateTime;
class QTimer;
class QVBoxLayout;
struct ClienteActual;
struct DatosPagoVenta;
struct Comprobante;
struct RechazoFactura;
struct ResultadoEmision;

// The write-backs into the boxes of a sales window that issues an
// electronic document (`Ventana`, whose request is `Solicitud`): the folio
// into Datos(0), the exchange rate into Datos(5), the customer into Datos(1)
// and its name into Nombre(0).
template<class Ventana, class Solicitud>
class SolicitudEnCajas : public Solicitud
{
public:
    void escribirFolio(const QString &folio) override { ventana().fijarDatos(0, folio); }
    void escribirTipoCambio(const QString &tipoCambio) override { ventana().fijarDatos(5, tipoCambio); }
    void escribirCliente(const QString &numero, const QString &nombre) override
    {
        ventana().fijarDatos(1, numero);
        ventana().Nombre(0)->setText(nombre);
    }

private:
    Ventana &ventana() { return static_cast<Ventana &>(*this); }
};

// What the sales windows that blink the credit warning share (invoices,
// delivery notes, customer notes) and, for the two that issue an electronic
// document, their column of currency, description and remarks with the
// fiscal folio, and the refusals of their header checks.
class VentanaVenta : public VentanaDocumento
{
    Q_OBJECT
public:
    QLabel *Msg1 = nullptr;           // the blinking warning
    QComboBox *Moneda = nullptr;      // invoices and customer notes only
    QLabel *Label7 = nullptr;         // "Pesos"
    QComboBox *FormaDePago = nullptr; // invoices and customer notes only
    QGroupBox *Frame0 = nullptr;      // the fiscal folio of an edit window
    // Invoices and delivery notes: the customer's figures and the lines'.
    QGroupBox *Frame4 = nullptr;
    QLineEdit *Credito = nullptr, *Saldo = nullptr, *Utilidad = nullptr, *Costo = nullptr, *Comision = nullptr;

    // The blinking label's timer: its interval (0 none) and one tick.
    int intervalo() const { return m_intervalo; }
    void fijarIntervalo(int intervalo);
    void tic();

    // A refused header check: its message, its page and the input that takes
    // the focus.
    void aplicarRechazo(const RechazoFactura &rechazo);
    // The checks before the save of a document that issues an electronic one:
    // page 1 shown and the focus on the grid (which ends a cell being
    // edited), the user's right for the mode among `permisos`, the header's
    // checks (`encabezado`, run only past the right; a failed lookup throws),
    // in the edit window the month lock of the loaded date and the shown one,
    // then the list window's rights.
    // The window hands over the program's state (`e`).
    bool validarEmision(Entorno &e, const QString &permisos,
                        const std::function<std::optional<RechazoFactura>()> &encabezado, const QDateTime &fechaCargada,
                        const QDateTime &fecha);
    // The end of such a save (`seguir` false when it failed, its error shown):
    // a refusal of `resultado` shown; else the answer
    // (mostrarEmision) and, when stored, its key into `claveActual` (the
    // program's current record), its XML put in place, `antesDeCerrar`, its
    // row read again in the list window (`columnaLista` = key) and the window
    // accepted. The window hands over the program's state (`e`).
    template<class Resultado>
    void terminarEmision(Entorno &e, bool seguir, const Resultado &resultado, QString &claveActual,
                         const QString &columnaLista, const std::function<void()> &antesDeCerrar = {})
    {
        if (seguir && emisionGuardada(e, resultado.rechazo, resultado.emision, resultado.guardado))
            cerrarEmision(e, *resultado.emision, resultado.clave, claveActual, columnaLista, antesDeCerrar);
    }
    // The credit of the program's current customer (`cliente`) against its
    // balance and this document's total (less `totalAnterior`, what an
    // edit's stored total already counts): false, with the warning's text in
    // Msg1, when it is exceeded.
    bool VerificarCredito(const ClienteActual &cliente, double totalAnterior = 0);
    // The answer: the session's document when accepted, its notice,
    // the customer's new figures and the warning with its blinking.
    void mostrarEmision(const ResultadoEmision &emision, Comprobante &comprobanteSesion, ClienteActual &cliente);

protected:
    VentanaVenta(Modo modo, const EntornoDocumento &entorno, QWidget *padre);

    // Msg1, the blinking warning, bold in `color`: hidden, its place kept.
    QLabel *nuevoAviso(const QString &color);
    // The customer's credit and balance and the lines' cost, profit and
    // commission in their frame (Frame4).
    QGroupBox *marcoDeCliente();
    // A new document's customer terms from the customer just chosen: agent
    // and term (Datos 2 and 3), payment method and account (30 and 31); the
    // boxes of `formatear` then take the format of a box left (`enlace`).
    void copiarCondicionesCliente(const ClienteActual &c, std::initializer_list<int> formatear,
                                  const EnlaceCajas &enlace);
    // The currency with the exchange rate (Datos 5), the description (6) and
    // the remarks (7), and in an edit window the reason of a cancellation (8)
    // and the fiscal folio (Datos 9 in Frame0), hidden until the load shows
    // them.
    void construirMoneda(QGridLayout *derecha, int altoDescripcion, int altoNotas);
    // The top of a sales form that scrolls (raizDesplazable): on the left
    // the widget `paginas` builds the pages in, on the right (3 to 2) the
    // grid of the column, returned in `derecha`. The root is returned.
    QVBoxLayout *raizDeVenta(const std::function<void(QWidget *)> &paginas, QGridLayout *&derecha);
    // The pages of such a form in `arriba`, without margins: `primera` (the
    // document's own), "&Orden" and "&Método"; the first page is returned.
    QWidget *paginasDeVenta(QWidget *arriba, const QString &primera);
    // The customer's rows of the first page: customer, agent, term in days
    // and customer order (Datos 1 to 4) in rows 1 to 4 of `pagina`; the
    // folio (Datos 0) read only, the four first boxes centred and narrow.
    void colocarCliente(QWidget *pagina);
    // A header box left (`indice`): false where the window has no such box;
    // else its text takes the format of a box left, with the customer's
    // links. The window hands over the program's state (`e`).
    bool desenfocarDatos(Entorno &e, int indice);
    // The purchase order, requester, reference and delivery address
    // (Datos 20 to 22, Notas 23).
    void construirPaginaOrden(QWidget *pagina);
    // The first rows of the payment page: the method (Datos 30 and its name),
    // the account digits (31) and the conditions (32).
    void colocarMetodoDePago(QWidget *pagina, int anchoNombre = 220);
    // The payment form's list (FormaDePago) for a page of the two that issue
    // an electronic document.
    QComboBox *nuevaFormaDePago(QWidget *pagina);
    // Their payment page and currency as the saves take them.
    void leerPago(DatosPagoVenta &d) const;
    // A stored document's boxes from its row: the agent, term and customer
    // order (Datos 2 to 4); the order page (20 to 23); the payment page (30
    // to 32, and 33 and 34 where the window has them).
    void mostrarCondicionesCliente(const FilaGuardada &c);
    void mostrarPaginaOrden(const FilaGuardada &c);
    void mostrarPago(const FilaGuardada &c);
    // The description box (Datos 6) of a stored document, as stored: the
    // whole text its summary row keeps (`resumen`, by the key column), or the
    // header's column `encabezado` when it has none. The header keeps only
    // the first 255 characters, so loading it would cut the text at the next
    // save.
    void cargarDescripcion(const BaseDatos &bd, const QString &resumen, const QString &columnaClave,
                           const QString &clave, const QVariant &encabezado);

private:
    bool emisionGuardada(Entorno &e, const std::optional<RechazoFactura> &rechazo,
                         const std::optional<ResultadoEmision> &emision, bool guardado);
    void cerrarEmision(Entorno &e, const ResultadoEmision &emision, const QString &clave, QString &claveActual,
                       const QString &columnaLista, const std::function<void()> &antesDeCerrar);

    QTimer *m_timer = nullptr;
    int m_intervalo = 0;
};
