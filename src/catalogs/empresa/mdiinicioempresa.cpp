/*
 * Edits the company's single record in a tabbed dialog. The constructor makes one input box per
 * entry of CajasEmpresa, keyed by index in m_datos, lays them out on the pages, connects the
 * signals and then lets cargar fill them. Guardar gathers the texts through datosDeVentana, has
 * them validated and hands them to GuardarRegistroEmpresa together with the two passwords and the
 * logo. The passwords travel as a mode (m_correo, m_pac) beside the box's text, so a stored one
 * never has to be shown. Buttons and presets change only the window; the database is written by
 * the save alone.
 */
#include "mdiinicioempresa.h"

#include "catalogs/empresa/elegirimagen.h"
#include "catalogs/ventanas/enlacesesion.h"
#include "common/sesion/archivosempresa.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajastexto.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"
#include "platform/permisosarchivo.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>

namespace {

// Placeholders of the password boxes: they tell where the password in use comes from while the box
// itself stays empty.
const QString kGuardadaEmpresa = QStringLiteral("(guardada)");
const QString kDeLaInstalacion = QStringLiteral("(la de la instalación)");

// The rows of each tab: a caption and the box index, in order.
struct FilaEmpresa
{
    const char *caption;
    int caja;
};

} // namespace

// The order of the steps matters: the boxes are made before the pages that fetch them by index,
// the signals are connected before cargar sets the texts, and the tab order is fixed once all
// controls exist.
MDIInicioEmpresa::MDIInicioEmpresa(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("MDIInicioEmpresa"));
    setWindowTitle(QStringLiteral("Datos Empresa"));
    auto *raiz = new QVBoxLayout(this);

    // The where-to-pay text takes several lines.
    m_realizarPago = new QPlainTextEdit(this);
    m_realizarPago->setObjectName(QStringLiteral("Datos%1").arg(kCajaRealizarPago));
    m_realizarPago->setTabChangesFocus(true);
    m_realizarPago->setMaximumHeight(80);
    for (const CajaEmpresa &c : CajasEmpresa()) {
        // This text already has its box of several lines above. It stays out of m_datos, so the
        // layout, the tab order, the load and the save each treat it apart.
        if (c.indice == kCajaRealizarPago)
            continue;
        auto *caja = new QLineEdit(this);
        caja->setObjectName(QStringLiteral("Datos%1").arg(c.indice));
        caja->setMaxLength(c.largo);
        // The starting text stands when there is no stored record or it cannot be read; otherwise
        // cargar puts the stored value over it.
        caja->setText(QString::fromUtf8(c.inicio));
        // The two postal codes (13 and 29) and the port (51) are centred.
        if (c.indice == 13 || c.indice == 29 || c.indice == 51)
            caja->setAlignment(Qt::AlignCenter);
        if (c.indice == kCajaImpuesto)
            caja->setAlignment(Qt::AlignRight);
        if (c.indice == kCajaContrasenaCorreo || c.indice == kCajaContrasenaPac)
            MarcarContrasena(caja);
        if (EsBanderaEmpresa(c.indice))
            ActivarMayusculas(caja, entorno().empresa);
        if (c.indice == kCajaImpuesto)
            FijarTag(caja, QStringLiteral("2"));
        ActivarCajaTexto(caja, this, EnlaceColorSesion(entorno()));
        m_datos.insert(c.indice, caja);
    }

    auto *arriba = new QFormLayout;
    arriba->addRow(QStringLiteral("Nombre Comercial:"), Datos(1));
    arriba->addRow(QStringLiteral("* Razón Social:"), Datos(2));
    raiz->addLayout(arriba);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    // Builds a page from its rows and returns the form, so that the caller can go on adding what a
    // caption and an index cannot express, such as the logo's row. An empty list gives a bare page
    // to fill by hand.
    const auto pagina = [this](const QString &titulo, std::initializer_list<FilaEmpresa> filas) {
        auto *p = new QWidget(m_tabs);
        auto *form = new QFormLayout(p);
        for (const FilaEmpresa &f : filas)
            form->addRow(QString::fromUtf8(f.caption),
                         f.caja == kCajaRealizarPago ? static_cast<QWidget *>(m_realizarPago) : Datos(f.caja));
        m_tabs->addTab(p, titulo);
        return form;
    };
    QFormLayout *fiscal = pagina(QStringLiteral("Domicilio Fiscal"), {{"* R.F.C.", 3},
                                                                      {"* Calle:", 4},
                                                                      {"* No. Exterior:", 5},
                                                                      {"No. Interior:", 6},
                                                                      {"* Colonia:", 7},
                                                                      {"* Localidad:", 8},
                                                                      {"Referencia:", 9},
                                                                      {"* Municipio:", 10},
                                                                      {"* Estado:", 11},
                                                                      {"* País:", 12},
                                                                      {"* C.P.", 13},
                                                                      {"Teléfonos:", 14},
                                                                      {"Email:", 15}});
    // The logo's controls share one row at the foot of the fiscal address page.
    m_imagen = CuadroImagen(QStringLiteral("Logotipo"), QSize(120, 80), this);
    m_imagen->setToolTip(QStringLiteral("Logotipo"));
    m_agregar = new QPushButton(QStringLiteral("Agregar"), this);
    m_agregar->setObjectName(QStringLiteral("Agregar"));
    m_agregar->setToolTip(QStringLiteral("Agregar Logotipo"));
    m_quitar = new QPushButton(QStringLiteral("Quitar"), this);
    m_quitar->setObjectName(QStringLiteral("Quitar"));
    m_quitar->setToolTip(QStringLiteral("Quitar Logotipo"));
    m_kb = EtiquetaKb(this);
    auto *logo = new QHBoxLayout;
    logo->addWidget(m_imagen);
    logo->addWidget(m_agregar);
    logo->addWidget(m_quitar);
    logo->addWidget(m_kb);
    logo->addStretch();
    fiscal->addRow(logo);
    pagina(QStringLiteral("Lugar de Expedición"), {{"Calle:", 20},
                                                   {"No. Exterior:", 21},
                                                   {"No. Interior:", 22},
                                                   {"Colonia:", 23},
                                                   {"Localidad:", 24},
                                                   {"Referencia:", 25},
                                                   {"Municipio:", 26},
                                                   {"Estado:", 27},
                                                   {"País:", 28},
                                                   {"Código Postal", 29}});
    QFormLayout *impuestos = pagina(QStringLiteral("Impuestos"), {});
    impuestos->addRow(new QLabel(QStringLiteral("Impuestos"), this));
    auto *iva = new QHBoxLayout;
    iva->addWidget(Datos(kCajaImpuesto));
    iva->addWidget(new QLabel(QStringLiteral("%"), this));
    impuestos->addRow(QStringLiteral("Impuesto al valor agregado  I.V.A.:"), iva);
    impuestos->addRow(new QLabel(QStringLiteral("Retenciones"), this));
    impuestos->addRow(QStringLiteral("Aplicar retenciones:"), Datos(31));
    pagina(QStringLiteral("Configurar"), {{"En Compras Modificar Costos y Precios:", 40},
                                          {"En Compras Modificar Al Ultimo Costo:", 41},
                                          {"En Compras Modificar Al Costo Más Alto:", 42},
                                          {"Aplicar Utilidad Financiera:", 43},
                                          {"Aplicar Utilidad Aritmética:", 44},
                                          {"Imprimir Encabezados:", 45},
                                          {"Utilizar Consecutivo en Código:", 46},
                                          {"Aplicar utilidades de marcas en productos:", 80},
                                          {"Días de Revisión", 47},
                                          {"Días de Pago", 48},
                                          {"Favor de Relizar Pago En", 49}});
    QFormLayout *smtp = pagina(QStringLiteral("SMTP"), {});
    smtp->addRow(new QLabel(QStringLiteral("Información del servidor y correo de usuario (SMTP)"), this));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo"));
    for (const PresetCorreo &p : PresetsCorreo())
        m_combo->addItem(p.nombre);
    // This choice remains only if no record can be loaded; cargar ends by selecting the preset
    // that matches the stored server.
    m_combo->setCurrentIndex(4);
    smtp->addRow(QStringLiteral("Proveedor:"), m_combo);
    smtp->addRow(QStringLiteral("Servidor de correo SMTP:"), Datos(50));
    auto *puerto = new QHBoxLayout;
    puerto->addWidget(Datos(51));
    puerto->addWidget(new QLabel(QStringLiteral("Puerto"), this));
    smtp->addRow(QStringLiteral("Servidor de salida SMTP:"), puerto);
    smtp->addRow(QStringLiteral("E-Mail usuario remitente:"), Datos(52));
    // A password box with its "Mostrar" check box in one row. The name given here is the one
    // fijarOrdenTabulacion looks the check box up by, so both places must change together.
    const auto conMostrar = [this](int caja, const QString &nombre) {
        auto *fila = new QHBoxLayout;
        fila->addWidget(Datos(caja));
        auto *mostrar = new QCheckBox(QStringLiteral("Mostrar"), this);
        mostrar->setObjectName(nombre);
        // It shows what is typed; a stored password is never in the box.
        connect(mostrar, &QCheckBox::toggled, Datos(caja),
                [c = Datos(caja)](bool ver) { c->setEchoMode(ver ? QLineEdit::Normal : QLineEdit::Password); });
        fila->addWidget(mostrar);
        return fila;
    };
    smtp->addRow(QStringLiteral("Contraseña remitente:"),
                 conMostrar(kCajaContrasenaCorreo, QStringLiteral("Mostrar1")));
    auto *autenticacion = new QHBoxLayout;
    autenticacion->addWidget(Datos(54));
    autenticacion->addWidget(new QLabel(QStringLiteral("Conexión Segura SSL"), this));
    smtp->addRow(QStringLiteral("Mi servidor de salida (SMTP) requiere autenticación:"), autenticacion);
    QFormLayout *pac = pagina(QStringLiteral("PAC"), {});
    pac->addRow(new QLabel(QStringLiteral("Timbrar facturas CFDi por medio de Solución Factible (PAC)"), this));
    pac->addRow(QStringLiteral("Usuario a Timbrar:"), Datos(60));
    pac->addRow(QStringLiteral("Contraseña:"), conMostrar(kCajaContrasenaPac, QStringLiteral("Mostrar2")));
    pac->addRow(QStringLiteral("En Producción:"), Datos(62));
    m_prueba = new QPushButton(QStringLiteral("Usuario de &prueba"), this);
    m_prueba->setObjectName(QStringLiteral("Prueba"));
    pac->addRow(m_prueba);
    raiz->addWidget(m_tabs);

    auto *nota = new QLabel(QStringLiteral("* Indispensable para generar el comprobante fiscal digital (CFD)"), this);
    m_guardar = BotonPie(QStringLiteral("Guardar"), this);
    m_salir = BotonPie(QStringLiteral("Salir"), this);
    auto *pie = FilaBotones({m_guardar, m_salir}, this);
    pie->insertWidget(0, nota);
    raiz->addLayout(pie);

    connect(m_guardar, &QPushButton::clicked, this, [this] { guardar(); });
    connect(m_salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_agregar, &QPushButton::clicked, this, &MDIInicioEmpresa::agregarLogotipo);
    connect(m_quitar, &QPushButton::clicked, this, &MDIInicioEmpresa::quitarLogotipo);
    connect(m_prueba, &QPushButton::clicked, this, &MDIInicioEmpresa::usuarioPrueba);
    // activated is sent only when the user chooses an entry. The setCurrentIndex calls in cargar
    // and elegirPreset therefore do not run elegirPreset, which would replace the stored server
    // and clear the password box.
    connect(m_combo, &QComboBox::activated, this, &MDIInicioEmpresa::elegirPreset);
    // These controls are no line boxes, so their keys, and the click on the picture, are handled
    // in eventFilter; the line boxes get theirs from InstalarTeclasEntrada just below.
    for (QWidget *w : std::initializer_list<QWidget *>{m_imagen, m_combo, m_realizarPago, m_tabs->tabBar()})
        w->installEventFilter(this);
    for (QLineEdit *c : std::as_const(m_datos)) {
        InstalarTeclasEntrada(c, m_salir);
        // Guardar needs a commercial name. The test hangs on each box but looks at box 1 only, so
        // a change in another box just repeats the same answer.
        connect(c, &QLineEdit::textChanged, this, [this] { m_guardar->setEnabled(!Datos(1)->text().isEmpty()); });
    }
    // Typing a password replaces the stored one, or the installation's.
    connect(Datos(kCajaContrasenaCorreo), &QLineEdit::textEdited, this, [this] { m_correo = SecretoEmpresa::Nuevo; });
    // textEdited comes from the user's typing and not from setText or clear, so elegirPreset and
    // usuarioPrueba can empty a password box without that counting as a new password.
    connect(Datos(kCajaContrasenaPac), &QLineEdit::textEdited, this, [this] { m_pac = SecretoEmpresa::Nuevo; });

    fijarOrdenTabulacion();
    cargar();
    // Asked once more because textChanged is not sent when the load leaves the texts as they were,
    // for example when there is no record.
    m_guardar->setEnabled(!Datos(1)->text().isEmpty());
    Datos(1)->setFocus();
}

// The two names, the tab strip, the controls of the page shown from top to
// bottom, then "Guardar" and "Salir". Hidden pages drop out by themselves.
void MDIInicioEmpresa::fijarOrdenTabulacion()
{
    // The strip takes the focus itself: a tab widget that hands its focus on
    // would stand in the order a second time, between "Salir" and box 1.
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setFocusProxy(nullptr);
    m_tabs->tabBar()->setFocusPolicy(Qt::TabFocus);
    QList<QWidget *> orden{Datos(1), Datos(2), m_tabs->tabBar()};
    // Turns box indices into widgets, with the where-to-pay box put in for its index. A box added
    // to a page has to be added to these lists too, or its place in the order is left to Qt.
    const auto cajas = [&](std::initializer_list<int> indices) {
        for (int i : indices)
            orden << (i == kCajaRealizarPago ? static_cast<QWidget *>(m_realizarPago) : Datos(i));
    };
    cajas({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    orden << m_agregar << m_quitar;
    cajas({20, 21, 22, 23, 24, 25, 26, 27, 28, 29, kCajaImpuesto,    31,
           40, 41, 42, 43, 44, 45, 46, 80, 47, 48, kCajaRealizarPago});
    orden << m_combo;
    cajas({50, 51, 52, kCajaContrasenaCorreo});
    orden << findChild<QCheckBox *>(QStringLiteral("Mostrar1"));
    cajas({54, 60, kCajaContrasenaPac});
    orden << findChild<QCheckBox *>(QStringLiteral("Mostrar2"));
    cajas({62});
    orden << m_prueba << m_guardar << m_salir;
    // setTabOrder links one pair at a time, so the chain is built from the front: box 1 to box 2,
    // box 2 to the tab strip, and so on to "Salir".
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));
}

// Gives the watched controls the window's keyboard handling. Answering true consumes the event, so
// neither the control nor the dialog sees it; whatever is not handled goes on to QDialog.
bool MDIInicioEmpresa::eventFilter(QObject *objeto, QEvent *evento)
{
    // A QLabel has no clicked signal, so a press on the picture is caught here and acts as
    // "Agregar".
    if (objeto == m_imagen && evento->type() == QEvent::MouseButtonPress) {
        agregarLogotipo();
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const int k = tecla->key();
        if (k == Qt::Key_Escape) {
            // On "Salir" Esc closes the window as the button does; from
            // "Guardar" it goes back to the first box; from the preset list,
            // the tab strip and the where-to-pay box to "Salir".
            if (objeto == m_salir)
                m_salir->click();
            else if (objeto == m_guardar)
                Datos(1)->setFocus();
            else
                m_salir->setFocus();
            // Consumed in all three cases: left alone, Esc could reach QDialog, which would reject
            // the dialog at once from any of these controls.
            return true;
        }
        const bool entrar = k == Qt::Key_Return || k == Qt::Key_Enter;
        // Ctrl+Enter adds a line to the where-to-pay text. It has to be tested before the plain
        // Enter below, which does not look at the modifiers and would move the focus instead.
        if (objeto == m_realizarPago && entrar && (tecla->modifiers() & Qt::ControlModifier)) {
            m_realizarPago->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        // Enter moves on like Tab. Taking it here also keeps it from adding a line to the
        // where-to-pay text and from reaching the dialog's default button.
        if ((objeto == m_combo || objeto == m_realizarPago || objeto == m_tabs->tabBar()) && entrar) {
            focusNextChild();
            return true;
        }
        // The tab strip and the where-to-pay box move between controls with
        // the arrows, as every input box does; the preset list keeps them.
        if (objeto == m_realizarPago || objeto == m_tabs->tabBar()) {
            // As a result the arrows do not move the cursor between the lines of the where-to-pay
            // text.
            if (k == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (k == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Fills the window from the stored record. The logo comes under its own error handling, so that a
// picture that cannot be written or shown does not stop the rest of the load.
void MDIInicioEmpresa::cargar()
{
    std::optional<EmpresaGuardada> g;
    // A failed read and a missing record end alike: the boxes keep their starting texts, and only
    // the tax box is formatted.
    if (!ConManejoDeErrores([&] { g = LeerRegistroEmpresa(entorno().base); }) || !g) {
        FormatearNumero(Datos(kCajaImpuesto), false);
        return;
    }
    // The record may hold an index without a line box, as the where-to-pay text is; the null test
    // skips it and the line after the loop fills that one.
    for (auto it = g->datos.cbegin(); it != g->datos.cend(); ++it)
        if (QLineEdit *c = Datos(it.key()))
            c->setText(it.value());
    m_realizarPago->setPlainText(g->datos.value(kCajaRealizarPago));
    // A placeholder is not part of text(), so the save cannot take "(guardada)" for a typed
    // password.
    if (g->contrasenaCorreo)
        Datos(kCajaContrasenaCorreo)->setPlaceholderText(kGuardadaEmpresa);
    if (g->contrasenaPac)
        Datos(kCajaContrasenaPac)->setPlaceholderText(kGuardadaEmpresa);
    if (!g->logotipo.isEmpty()) {
        ConManejoDeErrores([&] {
            // The print-outs read the logo from the company's work folder.
            Carpetas &carpetas = entorno().carpetas;
            carpetas.Logotipo = QDir(carpetas.Tmp).filePath(QStringLiteral("logo.tmp"));
            QSaveFile f(carpetas.Logotipo);
            // The steps run in this order and stop at the first that fails; ProtegerArchivoAbierto
            // comes before any byte of the logo is written. QSaveFile puts the new content under
            // the final name only at commit, so a failed write leaves an earlier logo.tmp as it
            // was.
            if (!f.open(QIODevice::WriteOnly) || !ProtegerArchivoAbierto(f, carpetas.Logotipo)
                || f.write(g->logotipo) != g->logotipo.size() || !f.commit())
                throw ErrorVeltrano(
                    QStringLiteral("No se pudo escribir %1").arg(QDir::toNativeSeparators(carpetas.Logotipo)));
            m_logotipo = QImage::fromData(g->logotipo);
            // A stored logo that is no picture stays stored: the window shows
            // none and its save leaves the column as it is.
            if (m_logotipo.isNull())
                throw ErrorVeltrano(QStringLiteral("El logotipo guardado no es una imagen que se pueda mostrar"));
            mostrarLogotipo();
            // The size of the stored bytes, not of the decoded picture in memory.
            m_kb->setText(TextoKb(g->logotipo.size()));
        });
    }
    // Done last because it reads the server box, which holds the stored server only after the loop
    // above.
    m_combo->setCurrentIndex(PresetDeServidor(Datos(50)->text()));
}

void MDIInicioEmpresa::mostrarLogotipo()
{
    if (m_logotipo.isNull())
        m_imagen->clear();
    else
        m_imagen->setPixmap(QPixmap::fromImage(m_logotipo));
}

void MDIInicioEmpresa::elegirPreset(int indice)
{
    const QList<PresetCorreo> presets = PresetsCorreo();
    // A preset without a port has no settings to apply, so choosing it leaves the server, the
    // sender and the password as they are.
    if (indice < 0 || indice >= presets.size() || presets.at(indice).puerto.isEmpty())
        return;
    const PresetCorreo &p = presets.at(indice);
    m_combo->setCurrentIndex(indice);
    Datos(50)->setText(p.servidor);
    Datos(51)->setText(p.puerto);
    Datos(kCajaContrasenaCorreo)->clear();
    // The installation's own account brings its sender address, but its password is not copied
    // into the window: the mode tells the save to use it. Any other preset starts with a blank
    // sender and the mode Nuevo, so the password kept for the former account is no longer referred
    // to.
    if (p.cuentaInstalacion) {
        Datos(52)->setText(ConfiguracionInstalacion::valor(kCorreoRemitente));
        Datos(kCajaContrasenaCorreo)->setPlaceholderText(kDeLaInstalacion);
        m_correo = SecretoEmpresa::Instalacion;
    } else {
        Datos(52)->clear();
        Datos(kCajaContrasenaCorreo)->setPlaceholderText(QString());
        m_correo = SecretoEmpresa::Nuevo;
    }
}

// Switches the PAC page to the installation's test account: its user name is shown, its password
// is only referred to by the mode, and "En Producción" becomes "N". Nothing is stored until
// Guardar.
void MDIInicioEmpresa::usuarioPrueba()
{
    Datos(60)->setText(ConfiguracionInstalacion::valor(kPacUsuarioPrueba));
    Datos(kCajaContrasenaPac)->clear();
    Datos(kCajaContrasenaPac)->setPlaceholderText(kDeLaInstalacion);
    Datos(62)->setText(QStringLiteral("N"));
    m_pac = SecretoEmpresa::Instalacion;
}

// The picture and its flag change only after ElegirImagen has returned an image. A cancelled
// dialog changes nothing, and a file that is no picture raises an error that is shown here, with
// the former logo kept.
void MDIInicioEmpresa::agregarLogotipo()
{
    ConManejoDeErrores([&] {
        if (std::optional<QImage> imagen = ElegirImagen(QStringLiteral("Abrir logotipo"),
                                                        QStringLiteral("Archivos de imagen|*.jpg;*.bmp"))) {
            m_logotipo = *imagen;
            m_logotipoCambiado = true;
            mostrarLogotipo();
        }
    });
}

void MDIInicioEmpresa::quitarLogotipo()
{
    if (MsgBox(QStringLiteral("Quitar el logotipo de la empresa"), Botones::SiNoCancelar, Icono::Pregunta)
        != Respuesta::Si)
        return;
    // A null picture together with the changed flag is what guardar reads as a removal. The flag
    // is needed because a null picture alone also means that there was no logo, or none that could
    // be shown.
    m_logotipo = QImage();
    m_logotipoCambiado = true;
    mostrarLogotipo();
}

DatosEmpresa MDIInicioEmpresa::datosDeVentana() const
{
    DatosEmpresa d;
    // Passwords are taken exactly as typed, since any character may belong to them; the other
    // texts go through LimpiarTexto.
    for (auto it = m_datos.cbegin(); it != m_datos.cend(); ++it)
        d.insert(it.key(), EsCajaContrasena(it.value()) ? it.value()->text() : LimpiarTexto(it.value()));
    d.insert(kCajaRealizarPago, LimpiarTexto(QVariant(m_realizarPago->toPlainText())));
    return d;
}

// Validates and stores the record, and answers whether it was stored. A refused or failed save
// returns before accept, so the window stays open with what was typed.
bool MDIInicioEmpresa::guardar()
{
    // Taking the focus away from the box being edited makes it go through its leave step before
    // the texts are read below.
    Datos(1)->setFocus();
    FormatearNumero(Datos(kCajaImpuesto), false);
    const DatosEmpresa datos = datosDeVentana();
    const QStringList mensajes = ValidarRegistroEmpresa(datos);
    if (!mensajes.isEmpty()) {
        // Each message gets its own box, one after another. The icon depends on how the message
        // ends, so rewording that ending in ValidarRegistroEmpresa changes the icon here.
        for (const QString &m : mensajes)
            MsgBox(m, Botones::Aceptar,
                   m.endsWith(QLatin1String("no corresponde al RFC")) ? Icono::Critico : Icono::Exclamacion);
        Datos(1)->setFocus();
        return false;
    }
    // The mode goes with the text because an empty box is ambiguous: it may stand for a stored
    // password, the installation's or none.
    const ContrasenaEmpresa correo{m_correo, Datos(kCajaContrasenaCorreo)->text()};
    const ContrasenaEmpresa pac{m_pac, Datos(kCajaContrasenaPac)->text()};
    LogotipoEmpresa logotipo;
    // Three cases: a changed, null picture is a removal; any picture present is sent as a new
    // bitmap, even one that was loaded and not touched; no picture and no change leaves modo at
    // its default, which is how an unreadable stored logo is kept.
    if (m_logotipoCambiado && m_logotipo.isNull()) {
        logotipo.modo = LogotipoEmpresa::Modo::Quitar;
    } else if (!m_logotipo.isNull()) {
        // The stored form is a bitmap; when the picture cannot be turned into
        // one, that is shown and the stored logo stays as it was.
        ConManejoDeErrores([&] {
            QBuffer buffer(&logotipo.bmp);
            buffer.open(QIODevice::WriteOnly);
            if (!m_logotipo.save(&buffer, "BMP") || logotipo.bmp.isEmpty())
                throw ErrorVeltrano(QStringLiteral("No se pudo guardar el logotipo como mapa de bits"));
            // Set last, after the encoding has succeeded, so that a failure leaves the default
            // mode and the rest of the record is still saved.
            logotipo.modo = LogotipoEmpresa::Modo::Nuevo;
        });
    }
    if (!ConManejoDeErrores([&] { GuardarRegistroEmpresa(entorno().base, datos, correo, pac, logotipo); }))
        return false;
    // cargar sets this path only when the record already had a logo, so a first logo needs it set
    // here.
    if (logotipo.modo == LogotipoEmpresa::Modo::Nuevo)
        entorno().carpetas.Logotipo = QDir(entorno().carpetas.Tmp).filePath(QStringLiteral("logo.tmp"));
    // The print-outs rewrite their work files from the database when they
    // are missing, so they take the saved logo.
    VaciarCarpetaTemporal(entorno().carpetas);
    // The dialog is closed before the session is reloaded, and the reload is reached only after a
    // successful save. The handler may be unset, hence the test.
    accept();
    if (manejadores().recargarSesion)
        manejadores().recargarSesion();
    return true;
}
