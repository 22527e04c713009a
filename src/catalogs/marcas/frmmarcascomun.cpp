/*
 * Holds the margin editor of both brand windows: a box for level 1 and a grid whose rows 1 to 4
 * are levels 2 to 5. An edit is first formatted and then passed through LimitarUtilidades, so the
 * shown texts are the data: utilidades() reads them back for both the check and the save. Each
 * derived constructor ends with iniciarMarca, once its own settings are in place.
 */
#include "frmmarcascomun.h"

#include "catalogs/marcas/utilidadesmarca.h"
#include "common/rejilla/menuscontextuales.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

namespace {

// Level 1 has its own box, so grid row f stands for level f + 1 and column utilidad(f + 1).
constexpr int kFilasUtilidad = 4;

QString textoUtilidad(const QVariant &valor)
{
    return TextoDeNumero(ValorNumerico(valor));
}

} // namespace

FrmMarcasComun::FrmMarcasComun(Modo modo, QWidget *padre)
    : FrmEdicionCatalogo(*CatalogoDeVentana(QStringLiteral("FrmMarcas")), modo, padre)
{
    agregarNumeroYNombre(5, 30);
    agregarCaja(2, QStringLiteral("Utilidad Máxima %"), QStringLiteral("utilidad1"), QStringLiteral("2"), 6)
        ->setAlignment(Qt::AlignCenter);
    Datos(2)->setText(QStringLiteral("30.00"));
    // Comes after the boxes because the grid is placed in the page and layout that hold Datos(2).
    crearRejilla();
}

void FrmMarcasComun::crearRejilla()
{
    QWidget *pagina = Datos(2)->parentWidget();
    auto *rejilla = static_cast<QGridLayout *>(pagina->layout());
    Fg1 = new Rejilla(pagina);
    Fg1->setObjectName(QStringLiteral("Fg1"));
    Fg1->fijarColumnas(2);
    Fg1->fijarFilas(1 + kFilasUtilidad);
    Fg1->fijarFilasFijas(1);
    Fg1->fijarColumnasFijas(1);
    Fg1->fijarAnchoColumna(0, 200);
    Fg1->fijarAnchoColumna(1, 1400);
    Fg1->fijarTexto(0, 1, QStringLiteral("Utilidad %"));
    Fg1->fijarFormatoColumna(1, QStringLiteral("#,###.##"));
    Fg1->fijarAlineacionColumna(1, AlineacionRejilla::Centro);
    // These starting margins already descend from the box's 30.00, so the chain has nothing to
    // lower in them.
    const QStringList diseno = {QStringLiteral("30"), QStringLiteral("25"), QStringLiteral("20"), QStringLiteral("15")};
    for (int f = 1; f <= kFilasUtilidad; ++f)
        Fg1->fijarTexto(f, 1, diseno.at(f - 1));
    Fg1->fijarEditable(true);
    // Exactly its five rows and two columns, with no empty area around them.
    const int marco = 2 * Fg1->frameWidth();
    Fg1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Fg1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Fg1->setFixedSize(Fg1->verticalHeader()->sizeHint().width() + Fg1->horizontalHeader()->length() + marco,
                      Fg1->horizontalHeader()->sizeHint().height() + Fg1->verticalHeader()->length() + marco);
    rejilla->addWidget(Fg1, rejilla->rowCount(), 1);

    // Only column 1 below the heading can be edited. The refusal returns before the focus colour
    // is set, and six characters leave room for "100.00".
    connect(Fg1, &Rejilla::antesDeEditar, this, [this](int f, int c, bool *cancelar) {
        if (c != 1 || f < 1) {
            *cancelar = true;
            return;
        }
        Fg1->fijarLongitudMaximaEdicion(6);
        Fg1->fijarColorFondo(f, c, entorno().sesion.ColorFoco);
    });
    // The text is formatted before the chain runs, so the levels below are limited by the figure
    // shown and not by the one typed.
    connect(Fg1, &Rejilla::despuesDeEditar, this, [this](int f, int c) {
        Fg1->fijarColorFondo(f, c, QColor());
        if (c == 1)
            Fg1->fijarTexto(f, c, textoUtilidad(Fg1->texto(f, c)));
        LimitarUtilidades();
    });
    // Enter goes down the margins and Escape moves the focus to the next control. Both are marked
    // as consumed so that the grid does not act on them as well.
    connect(Fg1, &Rejilla::tecla, this, [this](int clave, Qt::KeyboardModifiers, bool *consumida) {
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter) {
            siguienteFila();
            *consumida = true;
        } else if (clave == Qt::Key_Escape) {
            focusNextChild();
            *consumida = true;
        }
    });
    seguirTrasEditor(Fg1, [this] { siguienteFila(); });
    connect(Fg1, &Rejilla::botonRaton, this, [this](Qt::MouseButton boton, Qt::KeyboardModifiers, const QPoint &p) {
        if (boton == Qt::RightButton)
            menuRejilla(Fg1->viewport()->mapToGlobal(p));
    });
}

void FrmMarcasComun::siguienteFila()
{
    const int f = Fg1->fila();
    // From row 2 of the five it goes to row 3; from row 4, the last, it stays. With no current row
    // (-1) or on the heading, qMax brings it to row 1.
    Fg1->fijarCelda(f + 1 < Fg1->filas() ? qMax(f + 1, 1) : f, 1);
}

void FrmMarcasComun::menuRejilla(const QPoint &posicion)
{
    Dialogo &dialogo = entorno().dialogo;
    // The dialog state is shared by the session, so it is cleared before the menu is shown;
    // otherwise an entry chosen earlier could be read below as this menu's answer.
    LimpiarOpcionesMenu(dialogo);
    Fg1->setFocus();
    UbicarCeldaDelMouse(*Fg1);
    MostrarMenuMovimientos(dialogo, posicion);
    // Of the menu's entries only "Copiar" acts on this grid.
    if (dialogo.MenuMovimientos[0])
        ConManejoDeErrores([&] { CopiarAlPortapapeles(*Fg1, false); });
}

// The chain only lowers positive margins and keeps no memory of them: with 10 in the box, rows of
// 25, 20 and 15 all become 10, and putting 30 back does not restore them.
void FrmMarcasComun::LimitarUtilidades()
{
    QStringList filas;
    for (int f = 1; f <= kFilasUtilidad; ++f)
        filas << Fg1->texto(f, 1);
    const QStringList ajustadas = AjustarUtilidadesMarca(Datos(2)->text(), filas);
    for (int f = 1; f <= kFilasUtilidad; ++f) {
        // Cells that already hold the adjusted text are not written again.
        if (Fg1->texto(f, 1) != ajustadas.at(f - 1))
            Fg1->fijarTexto(f, 1, ajustadas.at(f - 1));
    }
}

std::array<double, 5> FrmMarcasComun::utilidades() const
{
    std::array<double, 5> u{};
    u[0] = ValorNumerico(Datos(2)->text());
    for (int f = 1; f <= kFilasUtilidad; ++f)
        u[f] = ValorNumerico(Fg1->texto(f, 1));
    return u;
}

void FrmMarcasComun::iniciarMarca()
{
    // The chain must run after the start, so that it works on the values the window ends up
    // showing.
    iniciar();
    LimitarUtilidades();
}

void FrmMarcasComun::alCargar(Consulta &fila)
{
    // Row 1 reads utilidad2 and row 4 utilidad5. The column utilidad1 was given to Datos(2) when
    // that box was created.
    for (int f = 1; f <= kFilasUtilidad; ++f)
        Fg1->fijarTexto(f, 1, textoUtilidad(fila.valor(QStringLiteral("utilidad%1").arg(f + 1))));
    DesenfocarTexto(Datos(2), this, {&entorno().sesion.ColorFoco, &entorno().base, {}, nullptr, {}, nullptr, {}});
}

void FrmMarcasComun::alSalirDeCaja(int indice)
{
    if (indice != 2)
        return;
    // Formatted first, so that level 2 takes the shown text.
    DesenfocarTexto(Datos(2), this, {&entorno().sesion.ColorFoco, &entorno().base, {}, nullptr, {}, nullptr, {}});
    // A negative top margin would leave no valid value for the levels below. Taken as 0, it brings
    // every positive level down to 0 as well.
    if (ValorNumerico(Datos(2)->text()) < 0)
        Datos(2)->setText(QStringLiteral("0"));
    LimitarUtilidades();
}

bool FrmMarcasComun::validar()
{
    // The financial price divides by 100 minus the margin, which is zero at 100 and negative above
    // it. As the chain never rises, level 1 is the highest, so the focus belongs in its box.
    const QString rechazo = RechazoUtilidades(utilidades(), MetodoDeEmpresa(entorno().empresa));
    if (!rechazo.isEmpty())
        return rechazar(rechazo, Datos(2));
    return true;
}

void FrmMarcasComun::completarValores(QVariantMap &valores)
{
    const std::array<double, 5> u = utilidades();
    // The array counts from 0 and the columns from 1. insert replaces an entry of the same name,
    // so the numbers read here are the ones that stay.
    for (int n = 1; n <= 5; ++n)
        valores.insert(QStringLiteral("utilidad%1").arg(n), u[n - 1]);
}
