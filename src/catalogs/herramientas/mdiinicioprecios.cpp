/*
 * Shows the price levels of a product and keeps the picked one in the shared answer. Precios loads
 * the levels into that answer, builds the window from them and runs it modally; Enter and a double
 * click both end in elegir, which stores the price before it closes the window. The dialog's own
 * result is dropped, so Elegido alone tells a choice from an exit without one.
 */
#include "mdiinicioprecios.h"

#include "catalogs/herramientas/preciosnivel.h"
#include "catalogs/herramientas/rejillaniveles.h"
#include "catalogs/productos/preciosproducto.h"
#include "common/sesion/entorno.h"
#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QVBoxLayout>

MDIInicioPrecios::MDIInicioPrecios(const std::array<double, 5> &niveles, QWidget *padre)
    : QDialog(padre)
    , m_fg1(new Rejilla(this))
{
    setObjectName(QStringLiteral("MDIInicioPrecios"));
    setWindowTitle(QStringLiteral("Precios"));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    v->addWidget(m_fg1);
    DisenarRejillaNiveles(*m_fg1, QStringLiteral("Lista"), QStringLiteral("Precios $"));
    for (int i = 0; i < 5; ++i) {
        m_fg1->fijarTexto(i + 1, 1, QStringLiteral("Precio %1").arg(i + 1));
        m_fg1->fijarTexto(i + 1, 2, TextoNumeroPlano(niveles[i]));
    }
    m_fg1->fijarEditable(false);
    m_fg1->fijarCelda(1, 1);
    connect(m_fg1, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers, bool *consumida) {
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
            *consumida = true;
            elegir();
        } else if (clave == Qt::Key_Escape) {
            *consumida = true;
            reject();
        }
    });
    connect(m_fg1, &Rejilla::dobleClic, this, &MDIInicioPrecios::elegir);
    resize(260, 200);
}

void MDIInicioPrecios::elegir()
{
    // A current row below 1, such as the caption row, counts as the first level.
    const int fila = m_fg1->fila() < 1 ? 1 : m_fg1->fila();
    // Venta is read back from the cell's text, not taken from Precio.
    precioElegido().Venta = ValorNumerico(m_fg1->texto(fila, 2));
    precioElegido().Elegido = true;
    accept();
}

void MDIInicioPrecios::Precios(const QString &codigo, bool neto, QWidget *padre)
{
    PrecioElegido &r = precioElegido();
    // Cleared before the load, so that neither a failure nor Esc leaves the previous call's choice
    // standing.
    r.Elegido = false;
    try {
        r.Precio = CargarNivelesPrecio(entorno().base, codigo, neto);
    } catch (const ErrorVeltrano &e) {
        MsgBox(e.descripcion(), Botones::Aceptar, Icono::Critico);
        return;
    }
    MDIInicioPrecios ventana(r.Precio, padre);
    ventana.exec();
}
