#pragma once

#include "pos/ventatpv/partidastpv.h"
#include "pos/ventatpv/variantetpv.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QWidget>

#include <utility>

class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QToolBar;
class QToolButton;
class Rejilla;

// "Punto de Venta": the counter-sale screen. One class serves the three
// variants FrmTpv1, FrmTpv2 and FrmTpv3; what differs is the variant's
// descriptor. The window holds the sale on screen; the rules of the entry, the
// grid and the totals are routines it calls with what it holds. Checkout,
// opening a saved sale and the ticket print are steps of their own, reached
// by name (manejadorestpv.h).
class FrmTpv : public QWidget
{
    Q_OBJECT
public:
    explicit FrmTpv(int pantalla, QWidget *padre = nullptr);
    ~FrmTpv() override;

    const VarianteTpv &variante() const { return m_variante; }

    // ---- controls, by the names the rest of the point of sale uses
    QLineEdit *Datos(int indice) const { return m_datos.value(indice); } // 0, 1 (customer), 2 (FrmTpv3)
    QLabel *Nombre(int indice) const { return indice == 0 ? m_nombre0 : nullptr; }
    QLabel *Msg1 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Vendedor = nullptr, *Fecha = nullptr,
           *Costo = nullptr, *Label6 = nullptr, *Remision = nullptr, *Serie = nullptr, *Folio = nullptr,
           *Status = nullptr, *Image1 = nullptr;
    QLabel *Importe = nullptr, *Descuento = nullptr, *SubTotal = nullptr, *Iva = nullptr, *Total = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QFrame *Picture1 = nullptr, *Picture2 = nullptr, *Picture3 = nullptr, *Shape2 = nullptr, *Shape3 = nullptr;
    QFrame *Sombra1 = nullptr, *Sombra2 = nullptr, *Sombra3 = nullptr, *Sombra4 = nullptr, *Sombra5 = nullptr,
           *Sombra6 = nullptr;
    Rejilla *Fg1 = nullptr;
    QToolBar *Toolbar1 = nullptr;
    QToolButton *boton(int indice) const; // Toolbar1's button 1 to 8; null for a separator
    QTimer *Timer1 = nullptr, *Timer2 = nullptr;

    // ---- operations of the screen
    void NuevaVenta();
    void SalirDeVenta();
    void ActualizarReloj();
    void AgregarCodigo(double cantidad, const QString &codigo);
    void AyudaVenta(const QString &letra);
    // The store's one agent into the sale; false (the failure shown) when it
    // could not be read, and the sale goes no further.
    bool AgenteDeTienda();
    bool ValidarVenta();
    void MostrarImagen();
    void CalcularTotalesVenta();
    void ElegirPrecioTpv();
    bool AutorizarNegativosTpv();
    // F10 and "Guardar": the checkout, by name.
    void CobrarVenta();

    // The saved sale on screen, as its opening left it for a re-save: its
    // stored date and time (kept by the re-save) and its lines' (code,
    // customer order) in order. A new sale empties it.
    struct VentaAbierta
    {
        QDateTime hora;
        QList<std::pair<QString, QString>> pedidos;
    };
    VentaAbierta ventaAbierta;

    // The agent of the sale, which checkout sets and the save reads.
    qint32 agenteVenta() const { return AgenteVenta; }
    void fijarAgenteVenta(qint32 agente) { AgenteVenta = agente; }
    QColor colorVenta() const { return m_colorVenta; }
    bool ventaModificable() const;
    // The code box's focused look (its colour, selection and shadow lines),
    // as a new sale and the end of a checkout leave it.
    void enfocarCodigo() { lookCodigo(); }
    // What line entry reads, from the session and the customer box.
    EntradaTpv entrada() const;
    DerechosTpv derechos() const;

    // The grid's handlers: a key on the grid or in its editor (answers
    // whether it consumed it), the end of an edit, a right click.
    bool teclaRejilla(int clave, Qt::KeyboardModifiers modificadores);
    bool teclaEditor(int fila, int columna, int clave, Qt::KeyboardModifiers modificadores);
    void despuesDeEditar(int fila, int columna);
    void menuRejilla(const QPoint &posicionGlobal);
    void insertarLinea();
    void suprimirEnLinea();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void construir();
    void construirBarra();
    QLineEdit *nuevaCaja(int indice, int largo, const QString &tag, QFrame *&sombraA, QFrame *&sombraB,
                         QWidget *&contenedor);
    bool teclaVentana(int clave, Qt::KeyboardModifiers modificadores);
    bool teclaCaja(int indice, int clave, Qt::KeyboardModifiers modificadores);
    void mostrarSombras(int indice);
    void lookCodigo();
    void enfocarInicio();
    void cerrar();
    void imprimirPorLookup(const QString &letra, int tipo);
    void ajustarColumnas();
    // The widest text the filled lines show in a column, in pixels.
    int anchoTextosColumna(int columna) const;
    void celdaCambiada(int fila, int columna);

    const VarianteTpv &m_variante;
    qint32 AgenteVenta = 0;
    QColor m_colorVenta;
    QMap<int, QLineEdit *> m_datos;
    QLabel *m_nombre0 = nullptr;
    QMap<int, QToolButton *> m_botones;
    QString m_textoAntesDeEditar;
    bool m_activacionConectada = false;
};
