/*
 * Runs a catalog's add or edit dialog from its boxes to the database. Derived windows add pages
 * and boxes, and m_cajas records the column of each; iniciar then proposes a number or loads the
 * row. Every change of a box re-evaluates the Guardar button. Saving goes from GuardarRegistro
 * through PuedeGuardar to escribir, which turns box texts into typed column values and writes
 * them, with the derived window's extra data, in one unit of work. After that the list row is
 * refreshed and the dialog closes.
 */
#include "frmedicioncatalogo.h"

#include "catalogs/ventanas/enlacesesion.h"
#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "common/texto/entradatexto.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "common/ventanas/teclasdialogo.h"
#include "lists/ayudas/ayuda.h"
#include "lists/cajastexto/cajanotas.h"
#include "lists/cajastexto/cajastexto.h"
#include "lists/ventanalista/ventanalista.h"
#include "platform/db/basedatos.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/botonespie.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The value a column takes from a box's text: numbers as ValorNumerico reads
// them, texts cleaned.
QVariant valorDeColumna(const CampoBase &campo, const QString &texto)
{
    // The column's type decides, not the look of the text. Whole-number columns drop a fraction,
    // so 12.9 is stored as 12.
    switch (campo.tipo) {
    case TipoAdo::Entero:
    case TipoAdo::Largo:
    case TipoAdo::Byte:
        return qint64(ValorNumerico(texto));
    case TipoAdo::Doble:
    case TipoAdo::Moneda:
        return ValorNumerico(texto);
    default:
        return LimpiarTexto(texto);
    }
}

// The text a box shows for a stored value.
QString textoDeValor(const QVariant &valor)
{
    if (valor.isNull())
        return QString();
    // Doubles go through TextoDeNumero rather than QVariant's own conversion; other types use
    // toString.
    if (valor.typeId() == QMetaType::Double)
        return TextoDeNumero(valor.toDouble());
    return valor.toString();
}

EnlaceCajas enlaceCatalogo(bool ayudas)
{
    Entorno &e = entorno();
    EnlaceCajas enlace = EnlaceSesion(e);
    // These are pointers into the shared session state, not copies, so whoever uses the link works
    // on the same current customer and supplier as the rest of the program.
    enlace.registros.cliente = &e.clienteActual;
    enlace.registros.proveedor = &e.proveedorActual;
    if (ayudas)
        enlace.ayuda = &AyudaPrograma();
    return enlace;
}

} // namespace

// A parent that is not a VentanaLista leaves m_lista null. The window still works then, but saving
// skips the security check and the refresh of the list row.
FrmEdicionCatalogo::FrmEdicionCatalogo(const CatalogoLista &catalogo, Modo modo, QWidget *padre)
    : QDialog(padre)
    , m_catalogo(catalogo)
    , m_modo(modo)
    , m_lista(qobject_cast<VentanaLista *>(padre))
{
    setObjectName(catalogo.ventana + (modo == Modo::Alta ? QStringLiteral("A") : QStringLiteral("C")));
    setWindowTitle(catalogo.caption + (modo == Modo::Alta ? QStringLiteral("  ALTAS") : QStringLiteral("  CAMBIOS")));
    auto *principal = new QVBoxLayout(this);
    m_fija = new QWidget(this);
    m_fija->setObjectName(QStringLiteral("areaFija"));
    new QGridLayout(m_fija);
    m_fija->layout()->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(m_fija);
    auto *paginas = new QWidget(this);
    paginas->setObjectName(QStringLiteral("paginas"));
    // The pages share one place, as tall and wide as the largest: changing
    // the tab never moves the buttons below.
    paginas->setLayout(new QGridLayout);
    paginas->layout()->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(paginas, 1);
    Status = new QLabel(QStringLiteral("ALTA"), this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->installEventFilter(this);
    Guardar = BotonPie(QStringLiteral("Guardar"), this);
    Salir = BotonPie(QStringLiteral("Salir"), this);
    auto *pie = FilaBotones({Guardar, Salir}, this);
    // Datos(0) is looked up when the key is pressed, because no box exists yet while this
    // constructor runs.
    EscapeDeBotones({Guardar, Salir}, [this] { return Datos(0); });
    pie->insertWidget(0, Status);
    principal->addLayout(pie);
    connect(Guardar, &QPushButton::clicked, this, [this] { GuardarRegistro(); });
    connect(Salir, &QPushButton::clicked, this, &QDialog::reject);
}

FrmEdicionCatalogo::~FrmEdicionCatalogo()
{
    // The dialog hides after this body, while the window is half gone: a box
    // that loses the focus then is still cleaned and formatted, and nothing
    // of this window may hear of it.
    for (const CajaDatos &d : std::as_const(m_cajas)) {
        d.widget()->removeEventFilter(this);
        d.widget()->blockSignals(true);
    }
}

QLabel *FrmEdicionCatalogo::Nombre(int indice) const
{
    return EtiquetaNombre(const_cast<FrmEdicionCatalogo *>(this), indice);
}

QWidget *FrmEdicionCatalogo::agregarPagina(const QString &titulo)
{
    auto *paginas = findChild<QWidget *>(QStringLiteral("paginas"));
    // The tab bar is created with the first page, so a window without pages shows none. Position 1
    // puts it between the fixed area and the pages.
    if (!TabStrip1) {
        TabStrip1 = new QTabBar(this);
        TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
        static_cast<QVBoxLayout *>(layout())->insertWidget(1, TabStrip1);
        connect(TabStrip1, &QTabBar::currentChanged, this, &FrmEdicionCatalogo::mostrarPagina);
        InstalarTeclasEntrada(TabStrip1, Salir);
        TabStrip1->installEventFilter(this);
    }
    auto *pagina = new QWidget(paginas);
    pagina->setObjectName(QStringLiteral("Frame%1").arg(Frame.size()));
    new QGridLayout(pagina);
    QSizePolicy politica = pagina->sizePolicy();
    // A hidden page keeps its claim on space; without this the shared cell would shrink to the
    // visible page and the buttons would move.
    politica.setRetainSizeWhenHidden(true);
    pagina->setSizePolicy(politica);
    static_cast<QGridLayout *>(paginas->layout())->addWidget(pagina, 0, 0, Qt::AlignTop);
    // The page must be in Frame before addTab, since the first tab added becomes current and the
    // signal runs mostrarPagina over Frame.
    Frame << pagina;
    TabStrip1->addTab(titulo);
    // Adding a second or later tab does not change the current one, so no signal comes and the new
    // page has to be hidden by this call.
    mostrarPagina(TabStrip1->currentIndex());
    return pagina;
}

QGridLayout *FrmEdicionCatalogo::rejillaDe(QWidget *pagina)
{
    return static_cast<QGridLayout *>(pagina->layout());
}

QWidget *FrmEdicionCatalogo::paginaPara(QWidget *pagina)
{
    // The order of choice is the page given, then the first tab page, then a single page without
    // tabs that is built the first time it is needed.
    if (pagina)
        return pagina;
    if (!Frame.isEmpty())
        return Frame.constFirst();
    if (!m_unica) {
        m_unica = new QWidget(findChild<QWidget *>(QStringLiteral("paginas")));
        new QGridLayout(m_unica);
        m_unica->parentWidget()->layout()->addWidget(m_unica);
    }
    return m_unica;
}

void FrmEdicionCatalogo::colocar(QWidget *pagina, const QString &etiqueta, QWidget *caja)
{
    // A label beside a box of several lines stands at its first line.
    const Qt::Alignment alineacion = qobject_cast<QLineEdit *>(caja) ? Qt::AlignLeft | Qt::AlignVCenter
                                                                     : Qt::AlignLeft | Qt::AlignTop;
    QGridLayout *rejilla = rejillaDe(pagina);
    // An empty grid layout still counts one row.
    const int fila = rejilla->count() == 0 ? 0 : rejilla->rowCount();
    rejilla->addWidget(new QLabel(etiqueta, pagina), fila, 0, alineacion);
    rejilla->addWidget(caja, fila, 1);
    rejilla->setColumnStretch(1, 1);
}

QLineEdit *FrmEdicionCatalogo::agregarCaja(int indice, const QString &etiqueta, const QString &columna,
                                           const QString &tag, int longitud, QWidget *pagina, bool correo)
{
    pagina = paginaPara(pagina);
    auto *caja = new QLineEdit(pagina);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    // A length of 0 sets no limit on the text.
    if (longitud > 0)
        caja->setMaxLength(longitud);
    // Wide enough for what the column holds, within reason.
    caja->setMinimumWidth(longitud > 0 ? qBound(60, longitud * 7, 320) : 80);
    FijarTag(caja, tag);
    if (indice == 0) {
        // The number is shown, not typed (F8 unlocks it where a window allows).
        caja->setReadOnly(true);
        caja->setAlignment(Qt::AlignCenter);
        caja->setFocusPolicy(Qt::ClickFocus);
    }
    colocar(pagina, etiqueta, caja);
    m_cajas.insert(indice, {caja, columna});
    // agregarNombre finds its page through this pointer. Notes boxes do not set it.
    m_ultimaCaja = caja;
    // The case rule, then the Guardar rule, on every change.
    if (correo)
        ActivarMinusculas(caja);
    else
        ActivarMayusculas(caja, entorno().empresa);
    connect(caja, &QLineEdit::textChanged, this, &FrmEdicionCatalogo::actualizarGuardar);
    ActivarCajaTexto(caja, this, enlaceCatalogo(m_ayudas));
    InstalarTeclasEntrada(caja, Salir);
    // Qt asks the filter installed last first, so this window sees the box's events ahead of
    // filters installed by the calls above.
    caja->installEventFilter(this);
    return caja;
}

void FrmEdicionCatalogo::agregarCajas(const QList<CajaCatalogo> &cajas, QWidget *pagina)
{
    for (const CajaCatalogo &c : cajas)
        agregarCaja(c.indice, QString::fromUtf16(c.etiqueta), QLatin1String(c.columna), QString(), c.longitud, pagina,
                    c.correo);
}

CajaNotas *FrmEdicionCatalogo::agregarNotas(int indice, const QString &etiqueta, const QString &columna, int longitud,
                                            QWidget *pagina)
{
    pagina = paginaPara(pagina);
    Entorno &e = entorno();
    auto *caja = new CajaNotas(longitud, &e.sesion.ColorFoco, &e.empresa, pagina);
    caja->setObjectName(QStringLiteral("Datos%1").arg(indice));
    caja->setMinimumWidth(320);
    // Four lines shown; the scroll bar reaches the rest.
    caja->setFixedHeight(caja->fontMetrics().lineSpacing() * 4 + 2 * caja->frameWidth() + 8);
    colocar(pagina, etiqueta, caja);
    // The line-edit pointer stays null for notes; widget, fijarTexto and textoCaja test it to
    // choose between the two kinds of box.
    m_cajas.insert(indice, {nullptr, columna, caja});
    connect(caja, &QPlainTextEdit::textChanged, this, &FrmEdicionCatalogo::actualizarGuardar);
    InstalarTeclasEntrada(caja, Salir);
    caja->installEventFilter(this);
    return caja;
}

QWidget *FrmEdicionCatalogo::CajaDatos::widget() const
{
    return caja ? static_cast<QWidget *>(caja) : static_cast<QWidget *>(notas);
}

void FrmEdicionCatalogo::CajaDatos::fijarTexto(const QString &texto) const
{
    if (caja)
        caja->setText(texto);
    else if (notas)
        notas->setText(texto);
}

QString FrmEdicionCatalogo::textoCaja(int indice) const
{
    // An index without a box gives an entry with null pointers, and the result is an empty text
    // rather than a failure.
    const CajaDatos d = m_cajas.value(indice);
    return d.caja ? d.caja->text() : d.notas ? d.notas->text() : QString();
}

bool FrmEdicionCatalogo::advertirRfc(const QString &tabla, const QString &quien, qint32 numero, const QString &rfc)
{
    // Starts as false so that a lookup that fails is not reported as a free RFC; it turns true
    // just when the query ran and found no other row.
    bool libre = false;
    ConManejoDeErrores([&] {
        const std::optional<qint32> otro = NumeroConRfc(entorno().base, tabla, numero, rfc);
        libre = !otro;
        if (otro)
            MsgBox(QStringLiteral("Este RFC se encuentra registrado con el número de %1 %2").arg(quien).arg(*otro),
                   Botones::Aceptar, Icono::Exclamacion);
    });
    return libre;
}

QStringList FrmEdicionCatalogo::textosCajas(int ultima) const
{
    QStringList textos;
    // Gaps in the numbering add an empty text, which keeps each position equal to its box number.
    for (int i = 0; i <= ultima; ++i)
        textos << textoCaja(i);
    return textos;
}

void FrmEdicionCatalogo::marcarCambio(bool &cambiado, QLabel *aviso)
{
    cambiado = true;
    aviso->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0)"));
}

void FrmEdicionCatalogo::siguienteCelda(Rejilla *grid, int primeraEditable)
{
    const int f = grid->fila();
    const int c = grid->columna();
    // With the cursor on a heading row there is no cell to advance from.
    if (f < grid->filasFijas())
        return;
    // From the last column it goes to primeraEditable of the next row. On the last row it stays in
    // that row, so no row is added here.
    if (c >= grid->columnas() - 1)
        grid->fijarCelda(f + 1 < grid->filas() ? f + 1 : f, primeraEditable);
    else
        grid->fijarCelda(f, c + 1);
    grid->mostrarCelda(grid->fila(), grid->columna());
}

void FrmEdicionCatalogo::seguirTrasEditor(Rejilla *grid, const std::function<void()> &siguiente)
{
    connect(grid, &Rejilla::teclaEnEditor, this, [this, siguiente](int, int, int clave, Qt::KeyboardModifiers, bool *) {
        if (clave == Qt::Key_Return || clave == Qt::Key_Enter)
            QTimer::singleShot(0, this, siguiente);
    });
}

void FrmEdicionCatalogo::editarBajoMarca(Rejilla *grid, const std::function<void()> &siguiente)
{
    connect(grid, &Rejilla::celdaCambiada, this,
            [grid](int, int c) { grid->fijarEditable(c >= 0 && grid->colorFondo(0, c) == ColorMarcaEditable); });
    seguirTrasEditor(grid, siguiente);
}

void FrmEdicionCatalogo::llenarLado(Rejilla *grid, qsizetype filas,
                                    const std::function<std::array<QString, 3>(int)> &textos)
{
    // With nothing to show the grid keeps the rows it already has.
    if (filas == 0)
        return;
    // The extra 100 rows leave room below the data. Three records ask for 103 rows and fill rows 1
    // to 3, as row 0 and column 0 are skipped.
    grid->fijarFilas(int(filas) + 100);
    for (int i = 0; i < filas; ++i) {
        const std::array<QString, 3> t = textos(i);
        for (int c = 0; c < 3; ++c)
            grid->fijarTexto(i + 1, c + 1, t[size_t(c)]);
    }
}

bool FrmEdicionCatalogo::suprimirEnLado(Rejilla *grid, int fila, int columna)
{
    // Column 1 removes the whole row and column 3 resets its value to 0. For other columns false
    // tells the caller that nothing was done.
    if (columna == 1)
        grid->quitarFila(fila);
    else if (columna == 3)
        grid->fijarTexto(fila, 3, QStringLiteral("0"));
    else
        return false;
    return true;
}

bool FrmEdicionCatalogo::rechazar(const QString &mensaje, QWidget *foco)
{
    MsgBox(mensaje, Botones::Aceptar, Icono::Exclamacion);
    foco->setFocus();
    // The fixed false lets a check show its message and refuse the save in a single return
    // statement.
    return false;
}

QLineEdit *FrmEdicionCatalogo::agregarNumeroYNombre(int largoNumero, int largoNombre, QWidget *pagina,
                                                    const QString &etiqueta)
{
    agregarCaja(0, QStringLiteral("Número:"), QStringLiteral("numero"), QStringLiteral("1"), largoNumero, pagina);
    return agregarCaja(1, etiqueta, QStringLiteral("nombre"), QString(), largoNombre, pagina);
}

void FrmEdicionCatalogo::agregarNumeroYNombrePersona()
{
    agregarNumeroYNombre(10, 150, areaFija())
        ->setPlaceholderText(QStringLiteral("1er Apellido, 2do Apellido, Nombre(s)"));
}

void FrmEdicionCatalogo::ponerJunto(QLineEdit *caja, QWidget *junto)
{
    auto *rejilla = static_cast<QGridLayout *>(caja->parentWidget()->layout());
    int fila = 0, columna = 0, filas = 0, columnas = 0;
    // The grid is asked for the row of the box, so the companion widget can be added even after
    // further rows exist.
    rejilla->getItemPosition(rejilla->indexOf(caja), &fila, &columna, &filas, &columnas);
    rejilla->addWidget(junto, fila, 2);
}

QLabel *FrmEdicionCatalogo::agregarNombre(int indice)
{
    QWidget *pagina = m_ultimaCaja ? m_ultimaCaja->parentWidget() : this;
    auto *etiqueta = new QLabel(QStringLiteral("F1"), pagina);
    etiqueta->setObjectName(NombreEtiqueta(indice));
    // A long name is cut at the label's edge rather than widening the window.
    etiqueta->setMinimumWidth(220);
    etiqueta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QGridLayout *rejilla = rejillaDe(pagina);
    // Uses the last row of the page, so the label belongs to the box just placed there; adding
    // another box in between would put it beside the wrong one.
    rejilla->addWidget(etiqueta, rejilla->rowCount() - 1, 2);
    return etiqueta;
}

void FrmEdicionCatalogo::mostrarPagina(int indice)
{
    for (int i = 0; i < Frame.size(); ++i) {
        // Disabling the other pages as well as hiding them keeps their boxes out of the focus
        // order.
        Frame[i]->setEnabled(i == indice);
        Frame[i]->setVisible(i == indice);
    }
}

void FrmEdicionCatalogo::iniciar()
{
    // Call this after the derived constructor has finished: loading fills the boxes registered so
    // far and calls the virtual alCargar, which a base constructor could not reach in the derived
    // class.
    if (m_modo == Modo::Alta)
        IniciarAlta();
    else
        CargarRegistro();
    actualizarGuardar();
}

void FrmEdicionCatalogo::IniciarAlta()
{
    // m_numeroLeido records whether the next number could be read. The number is a proposal, as
    // claveNueva may take another one when saving.
    m_numeroLeido = ConManejoDeErrores([&] {
        Datos(0)->setText(QString::number(SiguienteNumero(entorno().base, QStringLiteral("numero"), m_catalogo.tabla)));
    });
    valoresIniciales();
}

void FrmEdicionCatalogo::CargarRegistro()
{
    const BaseDatos &bd = entorno().base;
    ConManejoDeErrores([&] {
        Consulta c(bd, QStringLiteral("select * from ") + NombreSql(m_catalogo.tabla) + QStringLiteral(" where ")
                           + NombreSql(columnaClave()) + QStringLiteral(" = ?"));
        m_encontrado = c.primeraFila({claveCargada()});
        // A missing row leaves the boxes untouched, and m_encontrado as false keeps Guardar
        // disabled.
        if (!m_encontrado)
            return;
        for (const CajaDatos &d : std::as_const(m_cajas)) {
            // Boxes without a column are not part of the row; the derived window has to fill them
            // itself.
            if (!d.columna.isEmpty())
                d.fijarTexto(textoDeValor(c.valor(d.columna)));
        }
        Status->setText(LimpiarTexto(c.valor(QStringLiteral("status"))) == QLatin1String("BAJA")
                            ? QStringLiteral("BAJA")
                            : QStringLiteral("ALTA"));
        // Runs while the row is still open, so the derived window can read further columns from
        // the same query.
        alCargar(c);
    });
    DesenfocarTexto(Datos(0), this, enlaceCatalogo(false));
    actualizarGuardar();
}

void FrmEdicionCatalogo::actualizarGuardar()
{
    const QLineEdit *nombre = Datos(1);
    // Needs a record that was found, a name that is not empty and the window's own reglaGuardar.
    // GuardarRegistro tests the button again, so this also guards saves that do not come from a
    // click.
    Guardar->setEnabled(m_encontrado && nombre && !nombre->text().isEmpty() && reglaGuardar());
}

bool FrmEdicionCatalogo::PuedeGuardar()
{
    // Returns to the first tab before the checks, since a refusal may put the focus in one of its
    // boxes and a hidden page cannot take it.
    if (TabStrip1)
        TabStrip1->setCurrentIndex(0);
    prepararGuardado();
    // The catalog holds a pointer to member that selects its own permission text within
    // permisosUsuario. The letter A or C is then looked for according to the mode.
    const QString &permisos = entorno().permisosUsuario.*(m_catalogo.permisos);
    if (!ValidarPermiso(permisos, m_modo == Modo::Alta ? QStringLiteral("A") : QStringLiteral("C")))
        return false;
    if (!validar())
        return false;
    // Comes last, so the list's security check is reached just for data that is already valid.
    // Without a list it is skipped.
    return !m_lista || VerificarSeguridad(*m_lista, m_modo == Modo::Alta ? 1 : 3);
}

QVariant FrmEdicionCatalogo::claveCargada() const
{
    return entorno().registroActual.Numero;
}

QVariant FrmEdicionCatalogo::claveNueva(const BaseDatos &bd)
{
    // With AlGuardar the number is read again inside the unit of work of escribir, so it can
    // differ from the one proposed on opening. Otherwise the number in the box is used.
    const qint32 numero = m_numeroNuevo == NumeroNuevo::AlGuardar
                              ? SiguienteNumero(bd, QStringLiteral("numero"), m_catalogo.tabla)
                              : qint32(ValorNumerico(Datos(0)->text()));
    // A number that could not be read is never stored as 0.
    if (numero <= 0)
        throw ErrorVeltrano(QStringLiteral("No se pudo obtener el número del registro; no se guardó"));
    // The box is brought into line with the number that is about to be stored.
    Datos(0)->setText(QString::number(numero));
    return numero;
}

bool FrmEdicionCatalogo::escribir(QVariant &clave)
{
    const BaseDatos &bd = entorno().base;
    // Leaving before confirmar, by a return or by an exception, leaves the unit unconfirmed. All
    // the writes of a save therefore belong between these two points.
    UnidadDeTrabajo unidad(bd);
    Registro registro(bd, m_catalogo.tabla);
    const QString columna = columnaClave();
    if (m_modo == Modo::Alta) {
        clave = claveNueva(bd);
    } else {
        clave = claveCargada();
        // An update that matches no row is not an error in SQL, so a record deleted meanwhile has
        // to be detected beforehand. The false result is told apart from a failure, which throws.
        const QVariant existe = bd.escalar(QStringLiteral("select count(*) from ") + NombreSql(m_catalogo.tabla)
                                               + QStringLiteral(" where ") + NombreSql(columna)
                                               + QStringLiteral(" = ?"),
                                           {clave});
        if (existe.toInt() == 0)
            return false;
    }
    QVariantMap valores;
    // Starts from the columns the table really has, so a box whose column is absent there is left
    // out of the statement. Names are compared without regard to case.
    for (const CampoBase &campo : registro.campos()) {
        for (auto it = m_cajas.cbegin(); it != m_cajas.cend(); ++it) {
            if (it->columna.compare(campo.nombre, Qt::CaseInsensitive) == 0)
                valores.insert(campo.nombre, valorDeColumna(campo, textoCaja(it.key())));
        }
    }
    // The key is written as it was loaded or taken, never as a box shows it.
    for (auto it = valores.begin(); it != valores.end();) {
        if (it.key().compare(columna, Qt::CaseInsensitive) == 0)
            it = valores.erase(it);
        else
            ++it;
    }
    valores.insert(columna, clave);
    valores.insert(QStringLiteral("status"), m_modo == Modo::Alta || Status->text() != QLatin1String("BAJA")
                                                 ? QStringLiteral("ALTA")
                                                 : QStringLiteral("BAJA"));
    // Comes after the box values and the status, so the derived window can add columns or replace
    // what was collected.
    completarValores(valores);
    if (m_modo == Modo::Alta) {
        // The initial values go in first; in the opposite order they would overwrite what the user
        // typed.
        if (m_inicializar)
            InicializarRegistro(registro);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            registro.fijar(it.key(), it.value());
        registro.insertar();
    } else {
        QStringList asignaciones;
        QVariantList parametros;
        // Names and values are appended in the same pass, so each ? meets its own value. With
        // plazo and rfc the text is "plazo = ?, rfc = ?", and the key added last fills the where.
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
            if (it.key().compare(columna, Qt::CaseInsensitive) == 0)
                continue;
            asignaciones << NombreSql(it.key()) + QStringLiteral(" = ?");
            parametros << it.value();
        }
        parametros << clave;
        bd.ejecutar(QStringLiteral("update ") + NombreSql(m_catalogo.tabla) + QStringLiteral(" set ")
                        + asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" where ") + NombreSql(columna)
                        + QStringLiteral(" = ?"),
                    parametros);
    }
    // The extra data is written before confirmar, so a failure here also stops the main row from
    // being confirmed.
    guardarAdemasClave(bd, clave);
    unidad.confirmar();
    return true;
}

bool FrmEdicionCatalogo::GuardarRegistro()
{
    if (!Guardar->isEnabled() || !PuedeGuardar())
        return false;
    QVariant clave;
    bool escrito = false;
    // The false result here means an error that was already handled, whereas escrito stays false
    // when the record no longer exists and needs its own message. In both cases the window remains
    // open with the data typed.
    if (!ConManejoDeErrores([&] { escrito = escribir(clave); }))
        return false;
    if (!escrito) {
        MsgBox(kRegistroInexistente.toString(), Botones::Aceptar, Icono::Exclamacion);
        return false;
    }
    // The list is refreshed after the write was confirmed, using the key that escribir returned,
    // which for a new record may not be the proposed one.
    if (m_lista)
        ActualizarFila(*m_lista, CondicionLista{columnaClave(), QStringLiteral("="), clave}, m_modo == Modo::Alta);
    accept();
    return true;
}

VentanaLista *FrmEdicionCatalogo::lista() const
{
    return m_lista;
}

int FrmEdicionCatalogo::indiceDe(const QObject *caja) const
{
    for (auto it = m_cajas.cbegin(); it != m_cajas.cend(); ++it) {
        if (it->widget() == caja)
            return it.key();
    }
    return -1;
}

bool FrmEdicionCatalogo::eventFilter(QObject *objeto, QEvent *evento)
{
    // A popup, such as the context menu, takes the focus for a moment; that does not count as
    // leaving the box.
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason) {
        const int indice = indiceDe(objeto);
        if (indice >= 0) {
            // The text is cleaned before alSalirDeCaja, so the derived window's step starts from
            // the cleaned text. Notes boxes skip the cleaning but still get that call.
            if (QLineEdit *caja = Datos(indice))
                caja->setText(LimpiarTexto(caja->text().trimmed()));
            alSalirDeCaja(indice);
        }
        // Returning false lets the box process its own loss of focus.
        return false;
    }
    if (objeto == Status && evento->type() == QEvent::MouseButtonPress) {
        // A click reactivates; only the list's cancel sets "BAJA".
        if (m_modo == Modo::Cambio && m_statusReactivable)
            Status->setText(QStringLiteral("ALTA"));
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->key() == Qt::Key_F8 && qobject_cast<QLineEdit *>(objeto)) {
            // cajaDeF8 translates the box that has the focus into the one to unlock. A negative
            // answer leaves F8 to the normal handling below.
            const int caja = cajaDeF8(indiceDe(objeto));
            if (caja >= 0 && Datos(caja)) {
                Datos(caja)->setReadOnly(!Datos(caja)->isReadOnly());
                return true;
            }
        }
    }
    if (evento->type() == QEvent::MouseButtonDblClick && m_ayudas && qobject_cast<QLineEdit *>(objeto)) {
        // A double click asks for the lookup as F1 does.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // sendEvent delivers before it returns, so an event on the stack is enough here; a posted
        // one would have to be allocated.
        QApplication::sendEvent(objeto, &f1);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmEdicionCatalogo::keyPressEvent(QKeyEvent *evento)
{
    // QDialog closes on Escape and presses the default button on Enter, so a key that
    // RetenerTeclaDeCierre holds back must not reach it.
    if (!RetenerTeclaDeCierre(*evento))
        QDialog::keyPressEvent(evento);
}
