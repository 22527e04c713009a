#include "panelmovimientos.h"

#include "catalogs/listas/busquedalista.h"
#include "catalogs/productos/formaspequenas.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/sesion/errores.h"
#include "common/sesion/sesion.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/grid/rejilla.h"
#include "platform/grid/twips.h"
#include "platform/manejadores/manejadores.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct ColumnaMovimiento
{
    const char *titulo;
    int ancho; // twips
    int alineacion;
    const char *formato;
};

const ColumnaMovimiento kColumnasMovimientos[] = {
    {"Movimiento", 1200, AlineacionRejilla::Izquierda, ""},
    {"Número", 1500, AlineacionRejilla::Centro, ""},
    {"Fecha", 1500, AlineacionRejilla::Centro, "dd mmm yyyy"},
    {"Abono $", 1500, AlineacionRejilla::Derecha, "#,##0.00"},
    {"Status", 1200, AlineacionRejilla::Centro, ""},
};

// Restores the session's save switch however the reading ends.
class LecturaSinGuardar
{
public:
    explicit LecturaSinGuardar(Sesion &sesion)
        : m_sesion(sesion)
        , m_antes(sesion.PermitirGuardar)
    {
        m_sesion.PermitirGuardar = false;
    }
    ~LecturaSinGuardar() { m_sesion.PermitirGuardar = m_antes; }
    LecturaSinGuardar(const LecturaSinGuardar &) = delete;
    LecturaSinGuardar &operator=(const LecturaSinGuardar &) = delete;

private:
    Sesion &m_sesion;
    bool m_antes;
};

} // namespace

QString SentenciaMovimientosFactura()
{
    return QStringLiteral(
        "select * from ("
        "select 'CxC' as movimiento, c.pago as pago, c.fecha as fecha, d.abono as abono, c.status as status "
        "from [cxc detalles] d inner join cxc c on c.pago = d.pago where d.factura = ? "
        "union all "
        "select distinct 'NC CLIENTE' as movimiento, n.nota as pago, n.fecha as fecha, n.total as abono, "
        "n.status as status "
        "from [notas cliente detalles] d inner join [notas cliente] n on n.nota = d.nota where d.factura = ?"
        ") as t order by fecha, movimiento, pago");
}

ComprobantePago LeerComprobantePago(const BaseDatos &bd, const QString &pago)
{
    ComprobantePago r;
    r.Pago = pago;
    {
        Consulta c(bd, QStringLiteral("select c.pago, c.fecha, c.abono, c.anotacion, c.status, m.nombre, b.nombre, "
                                      "b.cuenta from cxc c left join metodos m on m.numero = c.metodo "
                                      "left join bancos b on b.numero = c.banco where c.pago = ?"));
        c << pago;
        c.ejecutar();
        while (c.siguiente())
            r.padre.append({{QStringLiteral("pago"), c.valor(0)},
                            {QStringLiteral("fecha"), c.valor(1)},
                            {QStringLiteral("abono"), c.valor(2)},
                            {QStringLiteral("anotacion"), c.valor(3)},
                            {QStringLiteral("status"), c.valor(4)},
                            {QStringLiteral("metodo de pago"),
                             QString(QStringLiteral("METODO DE PAGO: ") + c.valor(5).toString())},
                            {QStringLiteral("banco"), c.valor(6)},
                            {QStringLiteral("cuenta"), c.valor(7)}});
    }
    Consulta c(bd, QStringLiteral("select d.pago, k.cuenta, k.nombre, k.numero, d.abono, d.factura "
                                  "from [cxc detalles] d inner join clientes k on k.numero = d.cliente "
                                  "where d.pago = ? order by d.item"));
    c << pago;
    c.ejecutar();
    while (c.siguiente())
        r.registro.append(
            {{QStringLiteral("pago"), c.valor(0)},
             {QStringLiteral("cuenta"), c.valor(1)},
             {QStringLiteral("nombrecliente"), QString(c.valor(2).toString() + QStringLiteral(" ( ")
                                                       + c.valor(3).toString().trimmed() + QStringLiteral(" ) "))},
             {QStringLiteral("cargo"), c.valor(4)},
             {QStringLiteral("factura"), c.valor(5)}});
    return r;
}

PanelMovimientos::PanelMovimientos(std::function<EntornoMovimientos()> entorno, QWidget *padre)
    : QFrame(padre)
    , Fg2(new Rejilla(this))
    , Image1(new QToolButton(this))
    , Image2(new QToolButton(this))
    , Cerrar(new QToolButton(this))
    , m_entorno(std::move(entorno))
{
    setObjectName(QStringLiteral("Frame2"));
    Fg2->setObjectName(QStringLiteral("Fg2"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setAcceptDrops(true);
    resize(TwipsAPixeles(7500), TwipsAPixeles(3600));

    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Image1->setToolTip(QStringLiteral("Copiar"));
    Image2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image2->setToolTip(QStringLiteral("Imprimir"));
    Cerrar->setText(QStringLiteral("&X"));
    Cerrar->setToolTip(QStringLiteral("Cerrar"));

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(Image1);
    arriba->addWidget(Image2);
    arriba->addStretch(1);
    arriba->addWidget(Cerrar);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(4, 4, 4, 4);
    todo->addLayout(arriba);
    todo->addWidget(Fg2, 1);

    Fg2->fijarFilasFijas(1);
    Fg2->fijarColumnasFijas(1);
    Fg2->fijarModoSeleccion(Rejilla::ModoSeleccion::Filas);
    prepararColumnas();

    connect(Image1, &QToolButton::clicked, this, &PanelMovimientos::Copiar);
    connect(Image2, &QToolButton::clicked, this, &PanelMovimientos::ImprimirMovimiento);
    connect(Cerrar, &QToolButton::clicked, this, &PanelMovimientos::CerrarPanel);
    connect(Fg2, &Rejilla::dobleClic, this, &PanelMovimientos::AbrirMovimiento);
    hide();
}

void PanelMovimientos::prepararColumnas()
{
    Fg2->fijarColumnas(qMax(Fg2->columnas(), 6));
    Fg2->fijarAnchoColumna(0, 150);
    for (int c = 1; c <= 5; ++c) {
        const ColumnaMovimiento &col = kColumnasMovimientos[c - 1];
        Fg2->fijarTexto(0, c, QString::fromUtf8(col.titulo));
        Fg2->fijarAnchoColumna(c, col.ancho);
        Fg2->fijarAlineacionColumna(c, col.alineacion);
        if (*col.formato)
            Fg2->fijarFormatoColumna(c, QString::fromLatin1(col.formato));
    }
}

void PanelMovimientos::MostrarMovimientos(const QString &clave)
{
    ConManejoDeErrores([&] {
        const EntornoMovimientos e = m_entorno();
        Fg2->enlazar(*e.base, SentenciaMovimientosFactura(), {clave, clave});
        Fg2->leerTodo();
        prepararColumnas();
        if (Fg2->filas() > 1) {
            Fg2->fijarCelda(1, 1);
            Fg2->mostrarCelda(1, 1);
        }
    });
}

void PanelMovimientos::AbrirMovimiento()
{
    const int fila = Fg2->fila();
    if (fila < Fg2->filasFijas() || fila >= Fg2->filas())
        return;
    const QString movimiento = Fg2->texto(fila, 1);
    const QString numero = Fg2->texto(fila, 2);
    const EntornoMovimientos e = m_entorno();
    QString ventana;
    if (movimiento == QLatin1String("CxC")) {
        e.registro->Pago = numero;
        ventana = QStringLiteral("FrmCxCc");
    } else if (movimiento == QLatin1String("NC CLIENTE")) {
        e.registro->Nota = numero;
        ventana = QStringLiteral("FrmNotasClienteC");
    } else {
        return;
    }
    const LecturaSinGuardar lectura(*e.sesion);
    AbrirVentanaModal(ventana, window());
}

void PanelMovimientos::ImprimirMovimiento()
{
    const int fila = Fg2->fila();
    if (Fg2->filas() <= Fg2->filasFijas() || fila < Fg2->filasFijas() || fila >= Fg2->filas())
        return;
    const QString numero = Fg2->texto(fila, 2);
    if (Fg2->texto(fila, 1) == QLatin1String("CxC")) {
        ComprobantePago comprobante;
        if (!ConManejoDeErrores([&] { comprobante = LeerComprobantePago(*m_entorno().base, numero); }))
            return;
        const auto &imprimir = accionesFacturas().comprobantePago;
        if (!imprimir) {
            AvisarNoDisponible();
            return;
        }
        ConManejoDeErrores([&] { imprimir(comprobante); });
        return;
    }
    const auto &verNota = accionesFacturas().verNota;
    if (!verNota) {
        AvisarNoDisponible();
        return;
    }
    ConManejoDeErrores([&] { verNota(numero, 1, false, QString()); });
}

void PanelMovimientos::Copiar()
{
    ConManejoDeErrores([this] { Fg2->copiarSeleccion(); });
}

void PanelMovimientos::CerrarPanel()
{
    hide();
    Fg2->desenlazar();
    Fg2->fijarFilas(1);
}

void PanelMovimientos::mousePressEvent(QMouseEvent *evento)
{
    const int boton = evento->button() == Qt::LeftButton ? 1 : evento->button() == Qt::RightButton ? 2 : 4;
    const QPointF p = evento->position();
    ArrastrarPanel(this, m_arrastre, boton, PixelesATwips(qRound(p.x())), PixelesATwips(qRound(p.y())), [this] {
        // Dropped anywhere but the list grid or the panel itself, it stays
        // hidden until Mvtos shows it again.
        ArrastrarContornoPanel(this, m_arrastre);
    });
}

void PanelMovimientos::mouseReleaseEvent(QMouseEvent *evento)
{
    SoltarPanel(this, evento->button() == Qt::LeftButton ? 1 : 2);
}

void PanelMovimientos::dragEnterEvent(QDragEnterEvent *evento)
{
    if (evento->mimeData()->hasFormat(QString::fromLatin1(kTipoPanelArrastrado)))
        evento->acceptProposedAction();
}

void PanelMovimientos::dropEvent(QDropEvent *evento)
{
    TerminarArrastrePanel(this);
    evento->acceptProposedAction();
}
