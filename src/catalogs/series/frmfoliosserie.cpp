/*
 * Builds and runs the window that adds or edits one series of folios, with one panel for each
 * scheme plus two shared ones for the address and the logo. Boxes are found by number: a scheme's
 * base number plus a fixed offset gives the same field in each panel, so loading, checking and
 * saving share one code path. The constructor creates the controls, then either loads the stored
 * series or proposes a new one. Chosen certificate, key and image stay in memory until the save,
 * which checks the rules, writes to the database, updates the session and list, and closes the
 * window.
 */
#include "frmfoliosserie.h"

#include "catalogs/empresa/elegirimagen.h"
#include "catalogs/series/certificadosserie.h"
#include "catalogs/ventanas/enlacesesion.h"
#include "common/documentos/letrasseries.h"
#include "common/documentos/numeracion.h"
#include "common/sesion/archivosempresa.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/texto.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/certificados/certificados.h"
#include "platform/error.h"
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
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

// The first box of each scheme panel: CFD, CFDI, CBB, NOTA.
constexpr int kBasePanel[4] = {10, 20, 30, 40};
// The position is shared by the combo box, kBasePanel and the first four panels, so the order must
// stay the same in all of them. Comparisons are made in upper case, which lets "CFDi" match a
// stored "CFDI".
const QStringList kEsquemas = {QStringLiteral("CFD"), QStringLiteral("CFDi"), QStringLiteral("CBB"),
                               QStringLiteral("NOTA")};

// The series number, and the first and last folio of each scheme panel (base and base + 1).
bool esCajaNumero(int i)
{
    return i == 0 || ((i == 10 || i == 20 || i == 30 || i == 40 || i == 11 || i == 21 || i == 31 || i == 41));
}

// Base + 7 of the CFD and CFDI panels, the two that have a private key.
bool esCajaContrasenaSerie(int i)
{
    return i == 17 || i == 27;
}

// Base + 5 is the certificate and base + 6 the key, again only for CFD and CFDI: 15 and 16, 25 and
// 26.
bool esCajaArchivo(int i)
{
    return i == 15 || i == 16 || i == 25 || i == 26;
}

// A date of the certificate as the window shows it: the date, and the time
// when it is not midnight, in the workstation's time.
QString textoFechaCertificado(const QDateTime &fecha)
{
    if (!fecha.isValid())
        return {};
    const QDateTime local = fecha.toLocalTime();
    QString t = local.date().toString(QStringLiteral("dd/MM/yyyy"));
    // Midnight is judged after the change to local time, so a certificate dated 06:00 UTC shows no
    // time on a workstation six hours behind.
    if (local.time() != QTime(0, 0))
        t += local.time().toString(QStringLiteral(" HH:mm:ss"));
    return t;
}

// A file that cannot be opened throws, which takes the caller out of its ConManejoDeErrores block
// before any of the new bytes are kept.
QByteArray leerArchivoSerie(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorVeltrano(QStringLiteral("No se pudo leer el archivo %1").arg(QDir::toNativeSeparators(ruta)));
    return f.readAll();
}

} // namespace

// Creates a numbered box and enters it in m_datos, through which the rest of the window reaches
// it. A box made in another way would miss the event filter and the recount on leaving. A `largo`
// of 0 sets no length limit.
QLineEdit *FrmFoliosSerie::caja(int indice, int largo, QWidget *padre)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QStringLiteral("Datos%1").arg(indice));
    if (largo > 0)
        c->setMaxLength(largo);
    if (esCajaNumero(indice)) {
        c->setText(QStringLiteral("0"));
        c->setAlignment(Qt::AlignRight);
    }
    if (esCajaContrasenaSerie(indice))
        MarcarContrasena(c);
    if (esCajaArchivo(indice))
        c->setReadOnly(true);
    // The cleaning, the focus colour and the number format ("1": a whole
    // number, never negative) come first; the window's own step follows.
    c->installEventFilter(this);
    // Qt asks the filter installed last first. The window's filter is already on the box, so
    // filters added from here on, here or later in the constructor, see each event before it does.
    if (esCajaNumero(indice))
        FijarTag(c, QStringLiteral("1"));
    ActivarCajaTexto(c, this, EnlaceColorSesion(entorno()));
    m_datos.insert(indice, c);
    return c;
}

FrmFoliosSerie::FrmFoliosSerie(TipoFolios tipo, bool cambios, VentanaLista *lista, QWidget *padre)
    : QDialog(padre)
    , m_tipo(tipo)
    , m_cambios(cambios)
    , m_lista(lista)
{
    const DatosFolios &f = Folios(tipo);
    setObjectName(cambios ? f.ventanaCambios : f.ventanaAlta);
    setWindowTitle(cambios ? f.captionCambios : f.captionAlta);
    auto *raiz = new QVBoxLayout(this);

    // The top: number, letters, scheme, version and status.
    auto *arriba = new QGridLayout;
    arriba->addWidget(new QLabel(QStringLiteral("Número:"), this), 0, 0);
    QLineEdit *numero = caja(0, 0, this);
    numero->setReadOnly(true);
    arriba->addWidget(numero, 0, 1);
    arriba->addWidget(new QLabel(QStringLiteral("Serie:"), this), 1, 0);
    arriba->addWidget(caja(1, 10, this), 1, 1);
    arriba->addWidget(new QLabel(QStringLiteral("Esquema:"), this), 2, 0);
    // In the edit window the scheme is a read-only box, number 2, and the letters are locked as
    // well; a new series has a combo box instead and no box 2. esquemaActual hides the difference
    // from the rest of the window.
    if (cambios) {
        QLineEdit *esquema = caja(2, 10, this);
        esquema->setReadOnly(true);
        Datos(1)->setReadOnly(true);
        arriba->addWidget(esquema, 2, 1);
        ActivarMayusculas(esquema, entorno().empresa);
    } else {
        m_esquema = new QComboBox(this);
        m_esquema->setObjectName(QStringLiteral("Esquema"));
        m_esquema->addItems(kEsquemas);
        arriba->addWidget(m_esquema, 2, 1);
    }
    ActivarMayusculas(Datos(1), entorno().empresa);
    m_l = new QLabel(this);
    m_v = new QLabel(this);
    m_v->setObjectName(QStringLiteral("v"));
    arriba->addWidget(m_l, 0, 2);
    arriba->addWidget(m_v, 0, 3);
    // This label is also data: serieDeVentana saves its text as the status, and cargar replaces it
    // with the stored one.
    m_status = new QLabel(QStringLiteral("ALTA"), this);
    m_status->setObjectName(QStringLiteral("Status"));
    arriba->addWidget(m_status, 1, 3);
    raiz->addLayout(arriba);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip1"));
    m_tabs->addTab(QStringLiteral("&Folios"));
    m_tabs->addTab(QStringLiteral("&Domicilio"));
    m_tabs->addTab(QStringLiteral("&Alinear"));
    raiz->addWidget(m_tabs);

    // The six panels under the tabs, "Frame1" to "Frame6", in their order;
    // one shows at a time (mostrarPanel).
    const auto nuevoPanel = [this, raiz](int numero) {
        auto *panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("Frame%1").arg(numero));
        m_paneles << panel;
        raiz->addWidget(panel);
        return panel;
    };
    // The four scheme panels.
    for (int p = 0; p < 4; ++p) {
        // The offsets from the base are fixed: 0 and 1 the folios, 2 the tax regime, 3 and 4 the
        // approval, 5 the certificate, 6 the key, 7 the password. For CFDI, base 20, the key is
        // box 26. A panel creates only the boxes its scheme uses, NOTA just 40 and 41, so code
        // that walks the offsets must allow for missing ones.
        QWidget *panel = nuevoPanel(p + 1);
        auto *form = new QFormLayout(panel);
        const int b = kBasePanel[p];
        auto *folios = new QHBoxLayout;
        folios->addWidget(caja(b, 0, panel));
        folios->addWidget(new QLabel(QStringLiteral("Folio Final:"), panel));
        folios->addWidget(caja(b + 1, 0, panel));
        folios->addWidget(new QLabel(QStringLiteral("Cantidad:"), panel));
        auto *cantidad = new QLabel(QStringLiteral("0"), panel);
        cantidad->setObjectName(QStringLiteral("Cantidad%1").arg(b));
        m_cantidad.insert(b, cantidad);
        folios->addWidget(cantidad);
        form->addRow(QStringLiteral("Folio Inicial:"), folios);
        if (p != 3)
            form->addRow(QStringLiteral("Régimen Fiscal:"), caja(b + 2, 100, panel));
        if (p == 0 || p == 2) {
            form->addRow(QStringLiteral("No. de Aprobación:"), caja(b + 3, 50, panel));
            form->addRow(QStringLiteral("Año de Aprobación:"), caja(b + 4, 20, panel));
        }
        if (p <= 1) {
            form->addRow(QStringLiteral("Archivo Certificado (*.cer)"), caja(b + 5, 100, panel));
            const char *titulos[3] = {"Número Serie:", "Válido Desde:", "Válido Hasta:"};
            for (int k = 0; k < 3; ++k) {
                auto *informe = new QLabel(QStringLiteral("?"), panel);
                informe->setObjectName(QStringLiteral("Informe%1").arg(b + k));
                // These labels have a numbering of their own: Informe 10 is the certificate's
                // number, while box 10 is the first folio.
                m_informe.insert(b + k, informe);
                form->addRow(QString::fromUtf8(titulos[k]), informe);
            }
            form->addRow(QStringLiteral("Archivo Llave Privada (*.key):"), caja(b + 6, 100, panel));
            auto *clave = new QHBoxLayout;
            QLineEdit *contrasena = caja(b + 7, 100, panel);
            clave->addWidget(contrasena);
            auto *mostrar = new QCheckBox(QStringLiteral("Mostrar"), panel);
            mostrar->setObjectName(QStringLiteral("Mostrar%1").arg(p));
            // Without this, a click on the check box would take the focus from the password box,
            // and leaving that box tests the password against the key.
            mostrar->setFocusPolicy(Qt::NoFocus);
            connect(mostrar, &QCheckBox::toggled, contrasena,
                    [contrasena](bool ver) { contrasena->setEchoMode(ver ? QLineEdit::Normal : QLineEdit::Password); });
            clave->addWidget(mostrar);
            form->addRow(QStringLiteral("Contraseña Llave Privada:"), clave);
        }
        if (p == 2) {
            m_imagen = CuadroImagen(QStringLiteral("Image1"), QSize(120, 120), panel);
            auto *botones = new QVBoxLayout;
            m_cbbAgregar = new QPushButton(QStringLiteral("Agregar"), panel);
            m_cbbAgregar->setObjectName(QStringLiteral("CBBAgregar"));
            m_cbbQuitar = new QPushButton(QStringLiteral("Quitar"), panel);
            m_cbbQuitar->setObjectName(QStringLiteral("CBBQuitar"));
            m_kb = EtiquetaKb(panel);
            m_kb->setVisible(cambios);
            // The buttons stand at the image's top edge, at their own width;
            // the size of a stored image (edit window) below them.
            botones->addWidget(m_cbbAgregar);
            botones->addWidget(m_cbbQuitar);
            botones->addWidget(m_kb);
            botones->addStretch();
            auto *fila = new QHBoxLayout;
            fila->addWidget(m_imagen);
            fila->addLayout(botones);
            fila->addStretch();
            form->addRow(QStringLiteral("CBB:"), fila);
            connect(m_cbbAgregar, &QPushButton::clicked, this, &FrmFoliosSerie::agregarCbb);
            connect(m_cbbQuitar, &QPushButton::clicked, this, &FrmFoliosSerie::quitarCbb);
            // A click on the picture itself reaches eventFilter, which opens the same file choice
            // as "Agregar".
            m_imagen->installEventFilter(this);
        }
    }

    // The address, legends and promissory note.
    QWidget *domicilio = nuevoPanel(5);
    auto *formDomicilio = new QFormLayout(domicilio);
    m_domicilio = new QPlainTextEdit(domicilio);
    m_domicilio->setObjectName(QStringLiteral("Datos50"));
    m_domicilio->setTabChangesFocus(true);
    formDomicilio->addRow(QStringLiteral("Domicilio:"), m_domicilio);
    for (int i = 51; i <= 53; ++i)
        formDomicilio->addRow(QStringLiteral("Leyenda%1:").arg(i - 50), caja(i, 255, domicilio));
    // Only a type of series with a promissory note gets this box and its label menu. In the other
    // m_pagare is null, so each use of it is tested first.
    if (f.pagare) {
        m_pagare = new QPlainTextEdit(domicilio);
        m_pagare->setObjectName(QStringLiteral("Datos54"));
        m_pagare->setTabChangesFocus(true);
        m_etiquetas = new QPushButton(QStringLiteral("?"), domicilio);
        m_etiquetas->setObjectName(QStringLiteral("Etiquetas"));
        auto *menu = new QMenu(QStringLiteral("Etiquetas"), m_etiquetas);
        const char *nombres[] = {"EmisorNombre",      "EmisorDireccion",
                                 "EmisorMunicipio",   "-",
                                 "ReceptorNombre",    "ReceptorDireccion",
                                 "ReceptorMunicipio", "-",
                                 "FacturaFolio",      "-",
                                 "FacturaFecha",      "FacturaPlazo",
                                 "FacturaVence",      "-",
                                 "FacturaTotal",      "FacturaLetra"};
        for (const char *n : nombres) {
            const QString nombre = QString::fromLatin1(n);
            if (nombre == QLatin1String("-"))
                menu->addSeparator();
            else
                connect(menu->addAction(nombre), &QAction::triggered, this,
                        [this, nombre] { insertarEtiqueta(nombre); });
        }
        m_etiquetas->setMenu(menu);
        auto *fila = new QHBoxLayout;
        fila->addWidget(m_pagare);
        fila->addWidget(m_etiquetas);
        formDomicilio->addRow(QStringLiteral("Pagaré:"), fila);
    }
    formDomicilio->addRow(new QLabel(QStringLiteral("Ctrl-Enter = Insertar una línea"), domicilio));

    // The logo options.
    QWidget *alinear = nuevoPanel(6);
    auto *formAlinear = new QFormLayout(alinear);
    m_ubicarLogotipo = new QComboBox(alinear);
    m_ubicarLogotipo->setObjectName(QStringLiteral("UbicarLogoTipo"));
    m_ubicarLogotipo->addItems({QStringLiteral("Izquierda"), QStringLiteral("Derecha")});
    m_alinearLogotipo = new QComboBox(alinear);
    m_alinearLogotipo->setObjectName(QStringLiteral("AlinearLogotipo"));
    m_alinearLogotipo->addItems(
        {QStringLiteral("Arriba Izquierda"), QStringLiteral("Arriba"), QStringLiteral("Arriba Derecha"),
         QStringLiteral("Derecha"), QStringLiteral("Abajo Derecha"), QStringLiteral("Abajo"),
         QStringLiteral("Abajo Izquierda"), QStringLiteral("Izquieda"), QStringLiteral("Centro")});
    m_alinearEmpresa = new QComboBox(alinear);
    m_alinearEmpresa->setObjectName(QStringLiteral("AlinearEmpresa"));
    m_alinearEmpresa->addItems({QStringLiteral("Izquierda"), QStringLiteral("Derecha"), QStringLiteral("Centro")});
    formAlinear->addRow(QStringLiteral("Ubicar Logotipo:"), m_ubicarLogotipo);
    formAlinear->addRow(QStringLiteral("Alinear Logotipo:"), m_alinearLogotipo);
    formAlinear->addRow(QStringLiteral("Alinear Empresa:"), m_alinearEmpresa);

    m_imprimirLogotipo = new QCheckBox(QStringLiteral("Imprimir Logotipo"), this);
    m_imprimirLogotipo->setObjectName(QStringLiteral("ImprimirLogotipo"));
    m_imprimirLogotipo->setChecked(true);
    raiz->addWidget(m_imprimirLogotipo);
    m_guardar = BotonPie(QStringLiteral("Guardar"), this);
    m_salir = BotonPie(QStringLiteral("Salir"), this);
    raiz->addLayout(FilaBotones({m_guardar, m_salir}, this));
    connect(m_guardar, &QPushButton::clicked, this, [this] { guardar(); });
    connect(m_salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { mostrarPanel(); });

    // Has to wait until the exit button exists, as each box is given it here. The line boxes
    // already carry the window's filter from caja; the loop below adds it to the other controls
    // and skips those this window did not create.
    for (QLineEdit *c : std::as_const(m_datos))
        InstalarTeclasEntrada(c, m_salir);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_domicilio, m_pagare, m_esquema, m_tabs, m_cbbAgregar, m_cbbQuitar})
        if (w)
            w->installEventFilter(this);
    fijarOrdenTabulacion();

    m_ubicarLogotipo->setCurrentIndex(0);
    m_alinearLogotipo->setCurrentIndex(0);
    m_alinearEmpresa->setCurrentIndex(1);
    if (cambios) {
        // The defaults set just above stay in place if the series cannot be read.
        cargar();
        m_salir->setFocus();
    } else {
        // Only a proposal: the save shows the number that GuardarSerieNueva returns, which takes
        // the place of this one.
        ConManejoDeErrores([&] {
            numero->setText(QString::number(SiguienteNumero(entorno().base, QStringLiteral("numero"), f.tabla)));
        });
        // A new series starts as CBB, position 2. The handler is called by hand and connected
        // afterwards, because `activated` fires only on the user's choice and the version and
        // panel must be right from the start.
        m_esquema->setCurrentIndex(2);
        elegirEsquema(2);
        connect(m_esquema, &QComboBox::activated, this, &FrmFoliosSerie::elegirEsquema);
        numero->setFocus();
    }
}

// The number, the letters, the scheme and the tab strip, then the controls
// of the panel shown in the order of their boxes, then the buttons and the
// logo check box that stands below every panel. The edit window starts at
// "Salir". Hidden panels drop out of the order by themselves.
void FrmFoliosSerie::fijarOrdenTabulacion()
{
    QList<QWidget *> orden;
    if (m_cambios)
        orden << m_salir;
    // The cast gives both branches one common type, as the edit window has a text box where the
    // other has a combo box.
    orden << Datos(0) << Datos(1) << (m_cambios ? static_cast<QWidget *>(Datos(2)) : m_esquema) << m_tabs;
    for (int b : kBasePanel) {
        // Asks for ten numbers in each panel and takes those that exist: of 40 to 49 only 40 and
        // 41 are found.
        for (int i = b; i <= b + 9; ++i)
            if (QLineEdit *c = Datos(i))
                orden << c;
        if (b == 30)
            orden << m_cbbAgregar << m_cbbQuitar;
    }
    orden << m_domicilio << Datos(51) << Datos(52) << Datos(53);
    if (m_pagare)
        orden << m_pagare << m_etiquetas;
    orden << m_ubicarLogotipo << m_alinearLogotipo << m_alinearEmpresa << m_guardar;
    if (!m_cambios)
        orden << m_salir;
    orden << m_imprimirLogotipo;
    // setTabOrder links one pair at a time, so the pairs must be chained from first to last: A to
    // B, then B to C.
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden.at(i - 1), orden.at(i));
}

QString FrmFoliosSerie::esquemaActual() const
{
    return (m_cambios ? Datos(2)->text() : m_esquema->currentText()).toUpper();
}

// Turns the scheme's name into the index used for panels and base numbers. A name outside the four
// gives -1, and callers must test for it before indexing.
int FrmFoliosSerie::panelEsquema() const
{
    const QString e = esquemaActual();
    for (int p = 0; p < 4; ++p)
        if (kEsquemas.at(p).toUpper() == e)
            return p;
    return -1;
}

void FrmFoliosSerie::elegirEsquema(int posicion)
{
    m_esquema->setCurrentIndex(posicion);
    const QString version = VersionEsquema(esquemaActual());
    m_l->setText(version.isEmpty() ? QString() : QStringLiteral("Versión: "));
    m_v->setText(version);
    // Only a warning at this point. The panel changes whatever the answer, even when the query
    // fails; validarSerie repeats the check and stops the save.
    ConManejoDeErrores([&] {
        const QString ocupada = EsquemaQueOcupaSerie(entorno().base, m_tipo, Datos(1)->text(), esquemaActual());
        if (!ocupada.isEmpty())
            MsgBox(kMensajeSerieOcupada.toString() + ocupada, Botones::Aceptar, Icono::Critico);
    });
    mostrarPanel();
}

void FrmFoliosSerie::mostrarPanel()
{
    // Panels are disabled as well as hidden, and all of them first, so at most one can take input.
    // Positions 0 to 3 are the schemes, 4 the address and 5 the logo. On the first tab an unknown
    // scheme shows no panel.
    for (QWidget *p : std::as_const(m_paneles)) {
        p->setVisible(false);
        p->setEnabled(false);
    }
    QWidget *visible = nullptr;
    const int tab = m_tabs->currentIndex();
    if (tab == 0 && panelEsquema() >= 0)
        visible = m_paneles.at(panelEsquema());
    else if (tab == 1)
        visible = m_paneles.at(4);
    else if (tab == 2)
        visible = m_paneles.at(5);
    if (visible) {
        visible->setVisible(true);
        visible->setEnabled(true);
    }
}

// Both ends count: folios 1 to 100 give 100, and the zeros of a new series give 1. A last folio
// below the first gives zero or less, for example 10 to 5 gives -4. The subtraction is made in 64
// bits. All four panels are recounted, whichever is showing.
void FrmFoliosSerie::recontar()
{
    for (int b : kBasePanel)
        m_cantidad.value(b)->setText(
            QString::number(qint64(ValorNumerico(Datos(b + 1)->text())) - qint64(ValorNumerico(Datos(b)->text())) + 1));
}

// Runs every check instead of stopping at the first, so several messages may follow one another.
// The database checks apply only to a new series, since the letters cannot be changed in the edit
// window.
bool FrmFoliosSerie::validarSerie()
{
    bool valida = true;
    if (!m_cambios) {
        const bool hecho = ConManejoDeErrores([&] {
            const QString ocupada = EsquemaQueOcupaSerie(entorno().base, m_tipo, Datos(1)->text(), esquemaActual());
            if (!ocupada.isEmpty()) {
                MsgBox(kMensajeSerieOcupada.toString() + ocupada, Botones::Aceptar, Icono::Critico);
                valida = false;
            }
            const bool deNotas = m_tipo == TipoFolios::Notas;
            if (const std::optional<qint32> otra = SerieDeOtroDocumento(entorno().base, deNotas, Datos(1)->text())) {
                MsgBox(MensajeLetrasDeOtroDocumento(deNotas, Datos(1)->text(), *otra), Botones::Aceptar,
                       Icono::Critico);
                valida = false;
            }
        });
        // A query that failed counts as not valid: without an answer the letters cannot be taken
        // as free.
        valida = valida && hecho;
    }
    if (!LetrasSerieValidas(Datos(1)->text())) {
        MsgBox(kMensajeLetrasSerie.toString(), Botones::Aceptar, Icono::Exclamacion);
        valida = false;
    }
    return valida;
}

void FrmFoliosSerie::salirDeCaja(QLineEdit *c)
{
    const int i = m_datos.key(c, -1);
    if (i < 0)
        return;
    // Letters of the wrong form are reported without asking the database. Here the result only
    // informs and the focus moves on; the save is what refuses.
    if (i == 1 && !m_cambios) {
        if (LetrasSerieValidas(c->text()))
            validarSerie();
        else
            MsgBox(kMensajeLetrasSerie.toString(), Botones::Aceptar, Icono::Exclamacion);
    } else if (esCajaContrasenaSerie(i)) {
        // An empty password is let through, because in the edit window it means that the stored
        // one stays.
        if (!c->text().isEmpty())
            ValidarContrasenaLlave(i);
    } else {
        recontar();
    }
}

void FrmFoliosSerie::ElegirArchivo(int indice)
{
    if (!esCajaArchivo(indice))
        return;
    // Picks the material of the CFD (0) or CFDI (1) panel; the two panels keep separate files.
    const int p = indice < 20 ? 0 : 1;
    const bool certificado = indice == 15 || indice == 25;
    ConManejoDeErrores([&] {
        const QString carpeta = entorno().carpetas.Cer;
        if (certificado) {
            if (!m_cambios)
                for (int k : {10, 11, 12, 20, 21, 22})
                    Informe(k)->clear();
            const QString ruta = ui().abrirArchivo(QStringLiteral("Abrir certificado"),
                                                   QStringLiteral("Archivos de certificado|*.cer"), carpeta);
            if (ruta.isEmpty() || !QFileInfo::exists(ruta))
                return;
            const QByteArray bytes = leerArchivoSerie(ruta);
            m_material[p].certificado = bytes;
            // Tells guardar that these bytes were chosen now. Bytes that cargar read from the
            // database are kept without the mark.
            m_material[p].certificadoNuevo = true;
            Datos(indice)->setText(QFileInfo(ruta).fileName());
            // Cleared before the certificate is read, so that one which fails to open does not
            // stand beside the data of the previous one. From box 25 the labels are 20, 21 and 22.
            for (int k = 0; k < 3; ++k)
                Informe(indice - 5 + k)->clear();
            const DatosCertificado d = LeerCertificado(bytes);
            Informe(indice - 5)->setText(NumeroCertificado(d.serie));
            Informe(indice - 4)->setText(textoFechaCertificado(d.validoDesde));
            Informe(indice - 3)->setText(textoFechaCertificado(d.validoHasta));
        } else {
            const QString ruta = ui().abrirArchivo(QStringLiteral("Abrir llave"),
                                                   QStringLiteral("Archivos de llave|*.key"), carpeta);
            if (ruta.isEmpty() || !QFileInfo::exists(ruta))
                return;
            m_material[p].llave = leerArchivoSerie(ruta);
            m_material[p].llaveNueva = true;
            Datos(indice)->setText(QFileInfo(ruta).fileName());
        }
        // Reached only when a file was taken; cancelling leaves the focus in the box.
        focusNextChild();
    });
}

// Tests the password by opening the key held in memory, whether just chosen or loaded from the
// row, not the file on disk. A wrong one is cleared before the focus returns, so leaving the
// emptied box does not bring the same message again.
bool FrmFoliosSerie::ValidarContrasenaLlave(int indice)
{
    const int p = indice < 20 ? 0 : 1;
    QLineEdit *c = Datos(indice);
    if (AbrirLlave(m_material[p].llave, c->text()))
        return true;
    MsgBox(kMensajeContrasenaLlave.toString(), Botones::Aceptar, Icono::Exclamacion);
    c->clear();
    c->setFocus();
    return false;
}

void FrmFoliosSerie::agregarCbb()
{
    ConManejoDeErrores([&] {
        // Cancelling gives no image and keeps the current one. The chosen image is held in m_cbb
        // until the save.
        if (std::optional<QImage> imagen = ElegirImagen(QStringLiteral("Abrir código bidimensional"),
                                                        Folios(m_tipo).filtroCbb)) {
            m_cbb = *imagen;
            m_imagen->setPixmap(QPixmap::fromImage(m_cbb));
        }
    });
}

void FrmFoliosSerie::quitarCbb()
{
    if (MsgBox(QStringLiteral("Quitar el código bidimensional"), Botones::SiNoCancelar, Icono::Pregunta)
        != Respuesta::Si)
        return;
    // Takes the image out of the window only; the stored row is not touched here. The save then
    // sends empty image bytes.
    m_cbb = QImage();
    m_imagen->clear();
}

void FrmFoliosSerie::insertarEtiqueta(const QString &etiqueta)
{
    if (!m_pagare)
        return;
    QTextCursor cursor = m_pagare->textCursor();
    const int p = cursor.position();
    const QString texto = m_pagare->toPlainText();
    // Replacing the whole text sends the cursor back to the start, so it is set again behind the
    // label: with "Yo " and the cursor at 3, FacturaTotal (12 letters) gives "Yo <FacturaTotal>"
    // and position 3 + 12 + 2 = 17.
    m_pagare->setPlainText(texto.left(p) + QLatin1Char('<') + etiqueta + QLatin1Char('>') + texto.mid(p));
    cursor = m_pagare->textCursor();
    cursor.setPosition(int(p + etiqueta.size() + 2));
    m_pagare->setTextCursor(cursor);
}

// Reads only the boxes of the scheme in use, so whatever was typed in another scheme's panel is
// not saved. With an unknown scheme the folio and certificate fields keep their initial values.
SerieFolios FrmFoliosSerie::serieDeVentana() const
{
    SerieFolios s;
    s.Numero = qint32(ValorNumerico(Datos(0)->text()));
    s.Serie = Datos(1)->text();
    s.Esquema = esquemaActual();
    const int p = panelEsquema();
    if (p >= 0) {
        const int b = kBasePanel[p];
        // Boxes the panel does not have count as empty text, as 42 to 44 do for NOTA.
        const auto texto = [&](int i) { return Datos(i) ? Datos(i)->text() : QString(); };
        s.FolioInicial = qint32(ValorNumerico(texto(b)));
        s.FolioFinal = qint32(ValorNumerico(texto(b + 1)));
        s.RegimenFiscal = texto(b + 2);
        s.NoAprobacion = texto(b + 3);
        s.AnoAprobacion = texto(b + 4);
        if (p <= 1) {
            s.ArchivoCertificado = texto(b + 5);
            s.ArchivoLlave = texto(b + 6);
            // "?": no certificate read yet.
            const auto informe = [&](int i) {
                const QString t = Informe(i)->text();
                return t == QLatin1String("?") ? QString() : t;
            };
            s.NoCertificado = informe(b);
            s.ValidoDesde = informe(b + 1);
            s.ValidoHasta = informe(b + 2);
        }
    }
    s.Domicilio = m_domicilio->toPlainText();
    s.Leyenda1 = Datos(51)->text();
    s.Leyenda2 = Datos(52)->text();
    s.Leyenda3 = Datos(53)->text();
    if (m_pagare)
        s.Pagare = m_pagare->toPlainText();
    s.ImprimirLogotipo = m_imprimirLogotipo->isChecked();
    s.UbicarLogoTipo = m_ubicarLogotipo->currentIndex();
    s.AlinearLogotipo = m_alinearLogotipo->currentIndex();
    s.AlinearEmpresa = m_alinearEmpresa->currentIndex();
    s.Status = m_status->text();
    return s;
}

void FrmFoliosSerie::enfocar(CampoSerie campo)
{
    const int p = panelEsquema();
    if (p < 0)
        return;
    const int b = kBasePanel[p];
    // The boxes of the scheme's fields from the folio on, counted from the
    // panel's first box (the last folio, next to the first, is checked by
    // no field of its own).
    constexpr int kDesdePanel[] = {0, 2, 3, 4, 5, 6, 7};
    // The table above follows the order of CampoSerie from FolioInicial on, so a field added to
    // one needs its place in the other. For CFDI the fifth field from there, offset 5, leads to
    // box 25. With Ninguno the index stays -1 and no box takes the focus.
    int i = -1;
    if (campo == CampoSerie::Serie)
        i = 1;
    else if (campo != CampoSerie::Ninguno)
        i = b + kDesdePanel[static_cast<int>(campo) - static_cast<int>(CampoSerie::FolioInicial)];
    if (QLineEdit *c = Datos(i))
        c->setFocus();
}

// Goes from the cheapest refusal to the write: letters, permission, scheme rules, key, database.
// Each refusal returns false and leaves the window open with what was typed; only after the write
// are the session and the list updated.
bool FrmFoliosSerie::guardar()
{
    if (!m_cambios && !validarSerie()) {
        Datos(1)->setFocus();
        return false;
    }
    // The fields that a failed rule sends the focus to are on the first tab, and a box in a hidden
    // panel could not take it.
    m_tabs->setCurrentIndex(0);
    mostrarPanel();
    const PermisosUsuario &permisos = entorno().permisosUsuario;
    const QString &derechos = m_tipo == TipoFolios::Facturas ? permisos.FoliosFacturas : permisos.FoliosNotas;
    if (!ValidarPermiso(derechos, m_cambios ? QStringLiteral("C") : QStringLiteral("A")))
        return false;
    const SerieFolios serie = serieDeVentana();
    const int p = panelEsquema();
    VinculosSerie vinculos;
    if (p == 0 || p == 1) {
        const QString contrasena = Datos(kBasePanel[p] + 7)->text();
        // A stored password counts only while its key stays. Once another key is chosen the
        // password must be typed, since the stored one belongs to the old key.
        const bool hayContrasena = !contrasena.isEmpty()
                                   || (m_cambios && m_contrasenaGuardada && !m_material[p].llaveNueva);
        if (std::optional<FalloSerie> f = ReglasEsquema(serie, hayContrasena)) {
            MsgBox(f->mensaje, Botones::Aceptar, f->icono);
            enfocar(f->campo);
            return false;
        }
        CertificadoElegido elegido;
        // In the edit window only newly chosen pieces are passed on; an empty one means it was not
        // chosen again. CompletarCertificado gets the series' number for that case, and 0 for a
        // new series, which has no row yet.
        if (m_material[p].certificadoNuevo || !m_cambios)
            elegido.certificado = m_material[p].certificado;
        if (m_material[p].llaveNueva || !m_cambios)
            elegido.llave = m_material[p].llave;
        elegido.contrasena = contrasena;
        std::optional<FalloSerie> fallo;
        // A failure while reading or opening the key ends the save here, apart from the broken
        // rules that `fallo` reports.
        if (!ConManejoDeErrores([&] {
                fallo = ReglaLlave(CompletarCertificado(entorno().base, m_tipo, m_cambios ? serie.Numero : 0, elegido));
            }))
            return false;
        if (fallo) {
            MsgBox(fallo->mensaje, Botones::Aceptar, fallo->icono);
            enfocar(fallo->campo);
            return false;
        }
        vinculos.certificado = elegido;
    } else if (std::optional<FalloSerie> f = ReglasEsquema(serie, false)) {
        // A rule may fail without a text; then only the focus shows where.
        if (!f->mensaje.isEmpty())
            MsgBox(f->mensaje, Botones::Aceptar, f->icono);
        enfocar(f->campo);
        return false;
    }
    if (p == 2 && !m_cbb.isNull()) {
        // The buffer writes straight into `vinculos.cbb`. With no image the bytes stay empty, and
        // the other schemes skip this step.
        QBuffer buffer(&vinculos.cbb);
        buffer.open(QIODevice::WriteOnly);
        m_cbb.save(&buffer, "BMP");
    }

    qint32 numero = serie.Numero;
    bool existia = true;
    // The row and what hangs from it go in one call, so the window does not write them separately.
    // An edit reports whether the series was still there; a new series reports its number.
    if (!ConManejoDeErrores([&] {
            if (m_cambios)
                existia = GuardarCambiosSerie(entorno().base, m_tipo, serie, vinculos);
            else
                numero = GuardarSerieNueva(entorno().base, m_tipo, serie, vinculos);
        }))
        return false;
    // The window stays open and neither the session nor the list is changed.
    if (!existia) {
        MsgBox(QStringLiteral("Esta serie ya no existe: otra estación la eliminó"), Botones::Aceptar,
               Icono::Exclamacion);
        return false;
    }
    Datos(0)->setText(QString::number(numero));
    SeriesPredeterminadas &s = entorno().seriesPredeterminadas;
    qint32 &predeterminada = m_tipo == TipoFolios::Facturas ? s.FoliosFacturas : s.FoliosNotas;
    // 0 means that this type has no default yet, so the first series saved takes the place. An
    // existing default is left alone.
    if (predeterminada == 0)
        predeterminada = numero;
    if (m_cambios) {
        // The print-outs rewrite their work files from the database when
        // they are missing, so they take the changed series.
        VaciarCarpetaTemporal(entorno().carpetas);
    }
    // The last argument is true for a new series, which the grid does not show yet. A window
    // opened without a list skips this.
    if (m_lista)
        ActualizarFila(*m_lista, CondicionLista{QStringLiteral("numero"), QStringLiteral("="), numero}, !m_cambios);
    accept();
    return true;
}

// Fills the edit window from the series the list left in the session's current record. A read
// error leaves the window as it was built, while a series that is not found clears the status and
// still recounts and shows the panel.
void FrmFoliosSerie::cargar()
{
    std::optional<SerieFolios> leida;
    if (!ConManejoDeErrores([&] { leida = LeerSerie(entorno().base, m_tipo, entorno().registroActual.Numero); }))
        return;
    if (leida) {
        const SerieFolios &s = *leida;
        Datos(0)->setText(QString::number(s.Numero));
        Datos(1)->setText(s.Serie);
        // Must come before panelEsquema, which reads the scheme back from this box.
        Datos(2)->setText(s.Esquema);
        const int p = panelEsquema();
        if (p >= 0) {
            const int b = kBasePanel[p];
            // Writes only to boxes that exist, so the same calls serve every scheme; for NOTA just
            // the two folios arrive.
            const auto poner = [&](int i, const QString &t) {
                if (Datos(i))
                    Datos(i)->setText(t);
            };
            poner(b, QString::number(s.FolioInicial));
            poner(b + 1, QString::number(s.FolioFinal));
            poner(b + 2, s.RegimenFiscal);
            poner(b + 3, s.NoAprobacion);
            poner(b + 4, s.AnoAprobacion);
            if (p <= 1) {
                poner(b + 5, s.ArchivoCertificado);
                poner(b + 6, s.ArchivoLlave);
                // Until a certificate is read its fields say "?", as in a new series.
                const auto informe = [](const QString &t) { return t.isEmpty() ? QStringLiteral("?") : t; };
                Informe(b)->setText(informe(s.NoCertificado));
                Informe(b + 1)->setText(informe(s.ValidoDesde));
                Informe(b + 2)->setText(informe(s.ValidoHasta));
                // Opening the window also writes the stored files back to the certificate folder.
                // The step handles its own errors, so a failure there does not keep the address,
                // legends and logo options from loading.
                ConManejoDeErrores([&] {
                    const ArchivosRestaurados r = RestaurarArchivos(entorno().base, Folios(m_tipo).documento, s.Numero,
                                                                    entorno().carpetas.Cer, s.ArchivoCertificado,
                                                                    s.ArchivoLlave);
                    if (!r.mensaje.isEmpty())
                        MsgBox(r.mensaje, Botones::Aceptar, Icono::Critico);
                    // Kept for checking a typed password. The marks for new files stay unset, so
                    // an untouched certificate or key is not sent again by the save.
                    m_material[p].certificado = r.certificado;
                    m_material[p].llave = r.llave;
                    // A row that lacks its certificate or key does not count as having a password.
                    // When it does count, the box stays empty and only its placeholder says so;
                    // the password itself is not brought here.
                    m_contrasenaGuardada = r.mensaje.isEmpty() && r.hayContrasena;
                    if (m_contrasenaGuardada)
                        Datos(b + 7)->setPlaceholderText(QStringLiteral("(guardada)"));
                });
            }
            if (p == 2)
                ConManejoDeErrores([&] {
                    if (std::optional<QByteArray> imagen = LeerCbb(entorno().base, Folios(m_tipo).documento,
                                                                   s.Numero)) {
                        m_cbb = QImage::fromData(*imagen);
                        m_imagen->setPixmap(QPixmap::fromImage(m_cbb));
                        // The size is that of the stored bytes, not of the picture once decoded.
                        m_kb->setText(TextoKb(imagen->size()));
                    }
                });
        }
        m_domicilio->setPlainText(s.Domicilio);
        Datos(51)->setText(s.Leyenda1);
        Datos(52)->setText(s.Leyenda2);
        Datos(53)->setText(s.Leyenda3);
        if (m_pagare)
            m_pagare->setPlainText(s.Pagare);
        m_imprimirLogotipo->setChecked(s.ImprimirLogotipo);
        m_ubicarLogotipo->setCurrentIndex(s.UbicarLogoTipo);
        m_alinearLogotipo->setCurrentIndex(s.AlinearLogotipo);
        m_alinearEmpresa->setCurrentIndex(s.AlinearEmpresa);
        m_status->setText(s.Status);
    } else {
        m_status->clear();
    }
    // Setting text from code does not trigger the recount made on leaving a box, so it is called
    // here.
    recontar();
    // Same labels as in elegirEsquema, without its check for occupied letters, which is of use
    // only to a new series.
    const QString version = VersionEsquema(esquemaActual());
    m_l->setText(version.isEmpty() ? QString() : QStringLiteral("Versión: "));
    m_v->setText(version);
    mostrarPanel();
}

// Handles three groups in turn: clicks on the image, keys of the controls that are not line boxes,
// and the numbered boxes. Returning true consumes the event; whatever is not consumed goes on to
// QDialog.
bool FrmFoliosSerie::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_imagen && evento->type() == QEvent::MouseButtonPress) {
        agregarCbb();
        return true;
    }
    // Line boxes are left out because InstalarTeclasEntrada already gave them their movement keys.
    if (evento->type() == QEvent::KeyPress && !qobject_cast<QLineEdit *>(objeto)) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const int k = tecla->key();
        const bool control = tecla->modifiers() & Qt::ControlModifier;
        const bool entrar = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (k == Qt::Key_Escape) {
            // From "Guardar" and "Salir" Esc goes back to the number;
            // elsewhere, the image buttons included, to "Salir".
            if (objeto == m_guardar || objeto == m_salir)
                Datos(0)->setFocus();
            else
                m_salir->setFocus();
            return true;
        }
        // The image buttons take Esc only; their other keys are a button's.
        if (objeto == m_cbbAgregar || objeto == m_cbbQuitar)
            return QDialog::eventFilter(objeto, evento);
        auto *texto = qobject_cast<QPlainTextEdit *>(objeto);
        // Must come before the movement keys, where Enter alone leaves the box.
        if (texto && entrar && control) {
            texto->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        // The address box keeps Up and Down for its lines; so does the
        // promissory note in the edit window.
        const bool flechasDentro = texto && (texto == m_domicilio || m_cambios);
        // Enter moves on except on a button, where it keeps its own meaning. The scheme's combo
        // box keeps Up and Down to change the choice, but Enter leaves it too.
        if ((entrar && !qobject_cast<QPushButton *>(objeto))
            || (k == Qt::Key_Down && !flechasDentro && objeto != m_esquema)) {
            focusNextChild();
            return true;
        }
        if (k == Qt::Key_Up && !flechasDentro && objeto != m_esquema) {
            focusPreviousChild();
            return true;
        }
    }
    auto *c = qobject_cast<QLineEdit *>(objeto);
    if (c && m_datos.key(c, -1) >= 0) {
        const int i = m_datos.key(c);
        switch (evento->type()) {
        case QEvent::FocusOut:
            // Not consumed: the box itself still has to receive the loss of focus.
            salirDeCaja(c);
            break;
        case QEvent::MouseButtonDblClick:
            // ElegirArchivo returns at once for a box that holds no file name, so it can be called
            // for any number. The event is consumed either way, and F1 below works the same.
            ElegirArchivo(i);
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F1) {
                ElegirArchivo(i);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
