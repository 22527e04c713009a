/*
 * Builds the four-page Quálitas window from tables of boxes, and shows one page at a time as the
 * tab strip moves. The constructor creates the pages, gives them one size, sets the tab order and
 * then loads the data. Loading takes the invoice's stored addenda or, without one, initial values
 * completed from earlier records and the work order. The two lists are not among the base's boxes,
 * so mostrar and completarDatos carry them to and from the data themselves.
 */
#include "sales/addendas/frmaddendaqualitas.h"

#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "platform/manejadores/fuentesexternas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// A page's box: its label, Datos index, typing limit, centred or not, hint.
struct CajaQualitas
{
    const char *etiqueta;
    // Also the key of the value in the data's map. Box 0 stands above the tabs; the pages use 1 to
    // 6, 10 to 15, 20 to 22 and 30, and no index may repeat, or the later box would replace the
    // earlier one in Datos.
    int caja;
    int limite;
    bool centrada;
    const char *ayuda;
};

// Row order is both the order on the page and the tab order, here and in the three tables below.
const CajaQualitas kPoliza[] = {
    {"Tipo de Póliza:", 1, 5, true, "Sector al cual pertenece la póliza (autos)"},
    {"Número de Póliza:", 2, 10, true, "Elemento que indica el número de póliza"},
    {"INC:", 3, 10, true, "Elemento que indica el inciso de la póliza, utilizado para flotillas"},
    {"Tipo de Cliente:", 4, 1, true, "Elemento que indica si la atención se prestó a un asegurado o a un tercero"},
    {"Número de Reporte:", 5, 11, true, "Elemento que indica el número de reporte proporcionado por la Aseguradora"},
    {"Número de Siniestro:", 6, 11, true,
     "Elemento que indica el número de siniestro proporcionado por la Aseguradora"},
};
const CajaQualitas kVehiculo[] = {
    {"Marca:", 10, 30, false, ""}, {"Modelo:", 11, 30, false, ""}, {"Año:", 12, 4, true, ""},
    {"Color:", 13, 25, false, ""}, {"Serie:", 14, 17, false, ""},  {"Placa:", 15, 10, false, ""},
};
const CajaQualitas kContacto[] = {
    {"Nombre:", 20, 60, false, ""},
    {"EMail:", 21, 60, false, ""},
    {"Teléfono:", 22, 22, false, ""},
};
const CajaQualitas kPersonalizados[] = {{"Oficina Entrega Factura:", 30, 3, true, ""}};

} // namespace

FrmAddendaQualitas::FrmAddendaQualitas(QWidget *padre)
    : FrmAddendaSeguro(padre)
{
    auto *capa = columnaDeVentana(QStringLiteral("FrmAddendaQualitas"), QStringLiteral("Datos Addenda Quálitas"));

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Código Emisor:"), this));
    QLineEdit *codigo = nuevaCaja(this, 0, 5, Qt::AlignCenter);
    codigo->setFixedWidth(90);
    arriba->addWidget(codigo);
    Label1 = new QLabel(QStringLiteral("Clave proveedor asignado por Quálitas"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont chica = Label1->font();
    chica.setPointSizeF(chica.pointSizeF() * 0.85);
    Label1->setFont(chica);
    arriba->addWidget(Label1);
    arriba->addStretch(1);
    // The insurer's name stands where its logo goes.
    Image1 = new QLabel(QStringLiteral("Quálitas"), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameShape(QFrame::StyledPanel);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(120, 40);
    QFont grande = Image1->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    Image1->setFont(grande);
    arriba->addWidget(Image1);
    capa->addLayout(arriba);

    // The first tab added becomes current and so calls mostrarPagina(1) at once. Frame is still
    // empty then, and the call does nothing.
    for (const char *t : {"Póliza", "Vehículo", "Contacto", "Personalizados"})
        TabStrip1->addTab(QString::fromUtf8(t));
    capa->addWidget(TabStrip1);
    // Fills position 0 so that a page's number is its position in Frame; loops over the pages
    // therefore start at 1.
    Frame << nullptr;
    // Builds one page from its table and appends it to Frame. The calls below must come in page
    // order, 1 to 4, because the position comes from the append and not from numero.
    auto pagina = [&](int numero, const CajaQualitas *cajas, int n, QComboBox *lista) {
        auto *marco = new QFrame(this);
        marco->setObjectName(QStringLiteral("Frame%1").arg(numero));
        marco->setFrameShape(QFrame::StyledPanel);
        auto *formulario = new QFormLayout(marco);
        // Only the vehicle and contact pages pass a list, which becomes their first row.
        if (lista)
            formulario->addRow(QStringLiteral("Tipo:"), lista);
        for (int i = 0; i < n; ++i) {
            const CajaQualitas &c = cajas[i];
            // The policy type and the e-mail are always lower case.
            const bool minusculas = c.caja == 1 || c.caja == 21;
            QLineEdit *caja = nuevaCaja(marco, c.caja, c.limite, c.centrada ? Qt::AlignCenter : Qt::AlignLeft,
                                        QString::fromUtf8(c.ayuda), minusculas,
                                        c.caja == 4 ? QStringLiteral("1") : QString());
            // Wide boxes start at a limit of 25 characters: Color (25) gets 360 pixels, Teléfono
            // (22) gets 140.
            caja->setMinimumWidth(c.limite >= 25 ? 360 : 140);
            formulario->addRow(QString::fromUtf8(c.etiqueta), caja);
        }
        capa->addWidget(marco);
        Frame << marco;
    };
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems(TiposVehiculoQualitas());
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->addItems(TiposContactoQualitas());
    pagina(1, kPoliza, int(std::size(kPoliza)), nullptr);
    pagina(2, kVehiculo, int(std::size(kVehiculo)), Combo1);
    pagina(3, kContacto, int(std::size(kContacto)), Combo2);
    pagina(4, kPersonalizados, int(std::size(kPersonalizados)), nullptr);
    // The pages share one size, so the window keeps its size from page to page.
    QSize tamano;
    // Takes the largest width and the largest height separately, so the common size can be that of
    // no single page: 400x100 and 300x200 give 400x200.
    for (int i = 1; i < Frame.size(); ++i)
        tamano = tamano.expandedTo(Frame.at(i)->sizeHint());
    for (int i = 1; i < Frame.size(); ++i)
        Frame.at(i)->setMinimumSize(tamano);
    InstalarTeclasEntrada(TabStrip1, Salir);
    capa->addWidget(botones(this));

    // The tab order crosses the pages in turn, with each list ahead of its page's boxes, as it is
    // displayed. It needs all the boxes created, since Datos would put a null in the list
    // otherwise.
    QList<QWidget *> orden{Datos(0), TabStrip1};
    for (const CajaQualitas &c : kPoliza)
        orden << Datos(c.caja);
    orden << Combo1;
    for (const CajaQualitas &c : kVehiculo)
        orden << Datos(c.caja);
    orden << Combo2;
    for (const CajaQualitas &c : kContacto)
        orden << Datos(c.caja);
    orden << Datos(30) << Guardar << Salir;
    for (int i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));

    CargarAddendaQualitas();
    TabStrip1->setCurrentIndex(0);
    // Called directly because tab 0 is already the current one, so the line above emits no change
    // and the four pages would all stay visible.
    mostrarPagina(1);
    Datos(0)->setFocus();
}

void FrmAddendaQualitas::mostrarPagina(int pagina)
{
    // Hides all the pages before showing one, so two never share the column, even for a moment.
    // Disabling them as well keeps their boxes from taking the focus.
    for (int i = 1; i < Frame.size(); ++i) {
        Frame.at(i)->setVisible(false);
        Frame.at(i)->setEnabled(false);
    }
    // A number outside 1 to 4 leaves every page hidden; 0 would otherwise reach the null entry.
    if (pagina >= 1 && pagina < Frame.size()) {
        Frame.at(pagina)->setEnabled(true);
        Frame.at(pagina)->setVisible(true);
    }
}

void FrmAddendaQualitas::mostrar(const DatosAddendaSeguro &d)
{
    mostrarCajas(d);
    // findText gives -1 for a text that is not in the list; qMax turns that into 0, so the first
    // entry is selected instead of none.
    Combo1->setCurrentIndex(qMax(0, Combo1->findText(d.vehiculoTipo)));
    Combo2->setCurrentIndex(qMax(0, Combo2->findText(d.contactoTipo)));
}

void FrmAddendaQualitas::CargarAddendaQualitas()
{
    const Entorno &e = entorno();
    DatosAddendaSeguro d = AddendaQualitasInicial();
    // Shown before any reading, so the window has its initial values even if the database fails.
    mostrar(d);
    bool guardada = false;
    ConManejoDeErrores([&] {
        if (const std::optional<DatosAddendaSeguro> g = LeerAddendaQualitas(e.base, e.registroActual.Factura)) {
            mostrar(*g);
            guardada = true;
        }
    });
    if (guardada)
        return;
    // A first capture: the supplier's data of the latest one, then the
    // vehicle of the work order.
    ConManejoDeErrores([&] {
        // Both calls work on the same d, which still holds the initial values. If the second one
        // fails, what the first one put in d is still shown below.
        ProponerUltimaAddendaQualitas(e.base, d);
        CopiarVehiculoOrden(e.base, e.registroActual.Orden, d);
    });
    mostrar(d);
}

std::optional<RechazoAddenda> FrmAddendaQualitas::validar(const DatosAddendaSeguro &d) const
{
    return ValidarAddendaQualitas(d);
}

void FrmAddendaQualitas::guardar(const DatosAddendaSeguro &d) const
{
    // The current date goes along with the data, as the window has no box for it.
    GuardarAddendaQualitas(entorno().base, d, Ahora().date());
}

void FrmAddendaQualitas::completarDatos(DatosAddendaSeguro &d) const
{
    // LeerCajas calls this after reading the boxes, so validar and guardar receive the two lists'
    // texts too.
    d.vehiculoTipo = Combo1->currentText();
    d.contactoTipo = Combo2->currentText();
}
