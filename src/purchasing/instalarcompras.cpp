#include "instalarcompras.h"

#include "compras/frmcompra.h"
#include "compras/frmcompras.h"
#include "etiquetas/frmcomprase.h"

#include "platform/manejadores/manejadores.h"

void InstalarCompras()
{
    Manejadores &m = manejadores();
    m.ventanas.insert(QStringLiteral("FrmCompras"), [](QWidget *padre) -> QWidget * { return new FrmCompras(padre); });
    m.ventanas.insert(QStringLiteral("FrmComprasA"),
                      [](QWidget *padre) -> QWidget * { return new FrmComprasA(padre); });
    m.ventanas.insert(QStringLiteral("FrmComprasC"),
                      [](QWidget *padre) -> QWidget * { return new FrmComprasC(padre); });
    m.documentosSoloLectura.insert(QStringLiteral("compras"), &VerCompraSoloLectura);
    m.ventanas.insert(QStringLiteral("FrmComprasE"), &AbrirEtiquetasCompra);
}
