#include "cajastexto.h"

#include "common/texto/entradatexto.h"

#include "common/documentos/preciocliente.h"
#include "common/sesion/errores.h"
#include "common/texto/formato.h"
#include "common/texto/limitescifras.h"
#include "common/texto/texto.h"
#include "lists/ayudas/mostrarayuda.h"
#include "platform/db/basedatos.h"
#include "platform/error.h"
#include "platform/redondeo.h"
#include "platform/ui/interfazusuario.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

constexpr char kPropiedadTag[] = "Tag";

struct Catalogo
{
    const char *texto;
    int indiceNombre;
};

// The catalogs a box can name, with the index of their name label.
constexpr Catalogo kCatalogos[] = {
    {"clientes", 0}, {"agentes", 1}, {"proveedores", 2}, {"marcas", 3}, {"lineas", 4}, {"metodos", 5}, {"bancos", 6},
};

// A stored whole number: ValorNumerico rounded, a half to the even integer.
qint32 entero(const QVariant &valor)
{
    const double numero = Round(ValorNumerico(valor), 0);
    if (numero < std::numeric_limits<qint32>::min() || numero > std::numeric_limits<qint32>::max())
        throw ErrorVeltrano(QStringLiteral("Desbordamiento: ") + valor.toString(), 6);
    return qint32(numero);
}

bool esCatalogo(const QString &tabla)
{
    for (const Catalogo &c : kCatalogos)
        if (tabla.compare(QLatin1String(c.texto), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool esNombreColumna(const QString &campo)
{
    if (campo.isEmpty())
        return false;
    for (QChar c : campo)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            return false;
    return true;
}

void colorDeFondo(QLineEdit *caja, const QColor &color)
{
    QPalette paleta = caja->palette();
    paleta.setColor(QPalette::Base, color);
    caja->setPalette(paleta);
}

bool esTeclaAyuda(QEvent *evento)
{
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    return tecla->key() == Qt::Key_F1 && (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// The caption a box's window gives it: the label whose buddy it is, or the
// label just left of it in a grid of boxes; none when it has neither.
const QLabel *etiquetaDeCaja(const QLineEdit *caja)
{
    const QWidget *ventana = caja->window();
    if (!ventana)
        return nullptr;
    for (const QLabel *etiqueta : ventana->findChildren<QLabel *>())
        if (etiqueta->buddy() == caja)
            return etiqueta;
    const QWidget *padre = caja->parentWidget();
    if (!padre)
        return nullptr;
    for (const QGridLayout *g : padre->findChildren<QGridLayout *>()) {
        const int i = g->indexOf(caja);
        if (i < 0)
            continue;
        int fila = 0, columna = 0, filas = 0, columnas = 0;
        g->getItemPosition(i, &fila, &columna, &filas, &columnas);
        const QLayoutItem *antes = columna > 0 ? g->itemAtPosition(fila, columna - 1) : nullptr;
        return antes ? qobject_cast<const QLabel *>(antes->widget()) : nullptr;
    }
    return nullptr;
}

// The box's name in a refusal: its caption without accelerator and colon,
// or its field's name.
QString nombreDeCaja(const QLineEdit *caja, const CampoCifra &campo)
{
    if (const QLabel *etiqueta = etiquetaDeCaja(caja)) {
        QString texto = etiqueta->text().remove(QLatin1Char('&')).trimmed();
        while (texto.endsWith(QLatin1Char(':')))
            texto.chop(1);
        if (!texto.trimmed().isEmpty())
            return QStringLiteral("la casilla \"%1\"").arg(texto.trimmed());
    }
    return campo.nombre;
}

// A paste into a number box: refused with a message naming the box when it
// is no value of its field. True when the box's field took it in hand.
bool pegadoAtendido(QLineEdit *caja, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || !static_cast<QKeyEvent *>(evento)->matches(QKeySequence::Paste))
        return false;
    const CampoCifra *campo = CampoDeEditor(caja);
    return campo && PegarEnCifra(caja, QApplication::clipboard()->text(), nombreDeCaja(caja, *campo));
}

// The validator a box's tag gives it, kept in step with the tag.
constexpr char kPropiedadCifraDeTag[] = "CifraDeTag";

void cifraDeTag(QLineEdit *caja)
{
    const QValidator *actual = caja->validator();
    if (actual && !actual->property(kPropiedadCifraDeTag).toBool())
        return; // the window gave the box its own field
    const std::optional<CampoCifra> campo = CampoDeTag(TagDe(caja));
    if (!campo) {
        if (actual)
            caja->setValidator(nullptr);
        return;
    }
    if (const CampoCifra *ya = CampoDeEditor(caja);
        ya && ya->maximo == campo->maximo && ya->decimales == campo->decimales)
        return;
    auto *v = new ValidadorCifra(*campo, caja);
    v->setProperty(kPropiedadCifraDeTag, true);
    caja->setValidator(v);
}

// The paste check of a box given its field by ActivarCajaCifra.
class FiltroCifra : public QObject
{
public:
    explicit FiltroCifra(QLineEdit *caja)
        : QObject(caja)
    {}

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *caja = qobject_cast<QLineEdit *>(objeto);
        return caja && pegadoAtendido(caja, evento);
    }
};

// The window's database; without one, a closed connection that fails as such.
const BaseDatos &baseDeEnlace(const EnlaceCajas &enlace)
{
    static const BaseDatos sinBase;
    return enlace.base ? *enlace.base : sinBase;
}

class FiltroCaja : public QObject
{
public:
    FiltroCaja(QLineEdit *caja, QWidget *forma, const EnlaceCajas &enlace)
        : QObject(caja)
        , m_forma(forma)
        , m_enlace(enlace)
    {}

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *caja = qobject_cast<QLineEdit *>(objeto);
        if (!caja)
            return false;
        if (pegadoAtendido(caja, evento))
            return true;
        if (evento->type() == QEvent::FocusIn) {
            cifraDeTag(caja);
            EnfocarTexto(caja, m_enlace.colorFoco ? *m_enlace.colorFoco : QColor());
            // A mouse click places the cursor after the focus arrives; select
            // again once it has.
            QPointer<QLineEdit> p(caja);
            QTimer::singleShot(0, caja, [p] {
                if (p && p->hasFocus())
                    p->selectAll();
            });
        } else if (evento->type() == QEvent::ShortcutOverride && esTeclaAyuda(evento) && m_enlace.ayuda) {
            // F1 belongs to the box, not to a shortcut of the window.
            evento->accept();
        } else if (evento->type() == QEvent::KeyPress && esTeclaAyuda(evento) && m_enlace.ayuda) {
            const EntornoAyuda contexto = m_enlace.entornoAyuda ? m_enlace.entornoAyuda() : EntornoAyuda{};
            MostrarAyuda(caja, m_enlace.etiquetaSerie, m_enlace.tabla, *m_enlace.ayuda, baseDeEnlace(m_enlace),
                         contexto);
            return true;
        } else if (evento->type() == QEvent::FocusOut) {
            const auto razon = static_cast<QFocusEvent *>(evento)->reason();
            // A pop-up (context menu, completer) is not leaving the box.
            if (razon != Qt::PopupFocusReason)
                DesenfocarTexto(caja, m_forma, m_enlace);
        }
        return false;
    }

private:
    QPointer<QWidget> m_forma;
    EnlaceCajas m_enlace;
};

} // namespace

QString TextoConFormato(const QString &texto, const QString &tag)
{
    if (tag.isEmpty())
        return texto;
    const double numero = ValorNumerico(texto);
    switch (tag.at(0).unicode()) {
    case u'1':
        return FormatoNumero(std::fabs(numero), QStringLiteral("0"));
    case u'2':
        return FormatoNumero(numero, QStringLiteral("#,##0.00"));
    case u'3':
        return FormatoNumero(numero, QStringLiteral("#,##0.000"));
    case u'4':
        return FormatoNumero(numero, QStringLiteral("#,##0.0000"));
    default:
        return texto;
    }
}

std::optional<CatalogoNumero> CatalogoDeTag(const QString &tag)
{
    const QString texto = tag.mid(2).toLower();
    for (const Catalogo &c : kCatalogos)
        if (texto == QLatin1String(c.texto))
            return CatalogoNumero{QString::fromLatin1(c.texto), c.indiceNombre};
    return std::nullopt;
}

QStringList ColumnasClienteLeido()
{
    return {QStringLiteral("numero"),     QStringLiteral("agente"),       QStringLiteral("plazo"),
            QStringLiteral("saldo"),      QStringLiteral("credito"),      QStringLiteral("rfc"),
            QStringLiteral("nombre"),     QStringLiteral("codigopostal"), QStringLiteral("metodo"),
            QStringLiteral("numctapago"), QStringLiteral("addenda")};
}

ClienteActual ClienteDeValores(const QList<QVariant> &valores)
{
    if (valores.size() != ColumnasClienteLeido().size())
        throw ErrorVeltrano(QStringLiteral("Faltan columnas del cliente"), 5);
    ClienteActual k;
    k.Numero = entero(valores.at(0));
    k.Agente = entero(valores.at(1));
    k.Plazo = entero(valores.at(2));
    k.Saldo = ValorNumerico(valores.at(3));
    k.Credito = ValorNumerico(valores.at(4));
    k.Rfc = LimpiarTexto(valores.at(5));
    k.Nombre = LimpiarTexto(valores.at(6));
    k.CodigoPostal = LimpiarTexto(valores.at(7));
    k.Metodo = entero(valores.at(8));
    k.NumCtaPago = LimpiarTexto(valores.at(9));
    k.Addenda = LimpiarTexto(valores.at(10));
    return k;
}

// What a lookup found, or that it found nothing, put into the window's
// customer record; the name the label shows. A missing record turns `numero`
// into "0".
static QString nombreDeRegistro(const RegistroLeido &leido, bool clientes, QString &numero,
                                const RegistrosCatalogo &registros)
{
    if (!leido.existe) {
        numero = QStringLiteral("0");
        if (clientes && registros.cliente) {
            // The postal code and addenda kind go too: nothing of the last
            // customer may travel into a document for no customer.
            ClienteActual &k = *registros.cliente;
            k.Numero = 0;
            k.Agente = 0;
            k.Plazo = 5;
            k.Saldo = 0;
            k.Credito = 0;
            k.Rfc.clear();
            k.Nombre.clear();
            k.CodigoPostal.clear();
            k.Metodo = 0;
            k.NumCtaPago.clear();
            k.Addenda.clear();
            k.Descuento = 0;
        }
        return QStringLiteral("F1");
    }
    if (clientes) {
        ClienteActual copia;
        ClienteActual &k = registros.cliente ? *registros.cliente : copia;
        // The window's discount and price are its own, not the record's.
        const double descuento = k.Descuento;
        const double precio = k.Precio;
        k = leido.cliente;
        k.Descuento = descuento;
        k.Precio = precio;
        if (registros.clienteEncontrado)
            registros.clienteEncontrado(k);
    }
    return leido.nombre.isNull() ? QStringLiteral("F1") : leido.nombre.toString();
}

QString NombrePorNumero(const BaseDatos &bd, const QString &tabla, QString &numero, const RegistrosCatalogo &registros,
                        const QString &campo)
{
    // Table and column are the program's own words, never typed text.
    if (!esCatalogo(tabla) || !esNombreColumna(campo))
        throw ErrorVeltrano(QStringLiteral("Catálogo no válido: ") + tabla + QLatin1Char('.') + campo, 5);

    const bool clientes = tabla.compare(QLatin1String("clientes"), Qt::CaseInsensitive) == 0;
    const bool proveedores = tabla.compare(QLatin1String("proveedores"), Qt::CaseInsensitive) == 0;

    // Keys are 32-bit whole numbers: any other number names no record.
    const double buscado = ValorNumerico(numero);
    bool hayFila = false;
    QString nombre = QStringLiteral("F1");
    if (buscado == std::floor(buscado) && buscado >= std::numeric_limits<qint32>::min()
        && buscado <= std::numeric_limits<qint32>::max()) {
        // Compiled once per connection: every box that names a record reads
        // through it, and a stored document's window reads two or three.
        Consulta c(bd,
                   QStringLiteral("select * from ") + tabla.toLower() + QStringLiteral(" where ") + campo
                       + QStringLiteral(" = ?"),
                   Preparacion::PorConexion);
        hayFila = c.primeraFila({qint32(buscado)});
        if (hayFila) {
            // By the result's columns, read once: a name handed to the server
            // kind's driver is looked up in a fresh copy of every column.
            const auto columna = [&c](const char *nombre) {
                for (int k = 0; k < c.columnas(); ++k)
                    if (c.campo(k).nombre.compare(QLatin1StringView(nombre), Qt::CaseInsensitive) == 0)
                        return c.valor(k);
                throw ErrorVeltrano(QStringLiteral("No existe la columna en el resultado: ")
                                    + QLatin1StringView(nombre));
            };
            RegistroLeido leido;
            leido.existe = true;
            leido.nombre = columna("Nombre");
            if (clientes) {
                QList<QVariant> valores;
                for (const QString &col : ColumnasClienteLeido())
                    valores << columna(col.toLatin1().constData());
                leido.cliente = ClienteDeValores(valores);
            } else if (proveedores && registros.proveedor) {
                registros.proveedor->Plazo = entero(columna("Plazo"));
            }
            nombre = nombreDeRegistro(leido, clientes, numero, registros);
        }
    }
    if (!hayFila) {
        nombre = nombreDeRegistro(RegistroLeido{}, clientes, numero, registros);
        if (proveedores && registros.proveedor)
            registros.proveedor->Plazo = 5;
    }
    return nombre;
}

QString NombrePorNumero(const BaseDatos &bd, const QString &tabla, QLineEdit *caja, const RegistrosCatalogo &registros,
                        const QString &campo)
{
    QString numero = caja->text();
    const QString nombre = NombrePorNumero(bd, tabla, numero, registros, campo);
    if (numero != caja->text())
        caja->setText(numero);
    return nombre;
}

QString TagDe(const QLineEdit *caja)
{
    return caja->property(kPropiedadTag).toString();
}

void FijarTag(QLineEdit *caja, const QString &tag)
{
    caja->setProperty(kPropiedadTag, tag);
}

QString NombreEtiqueta(int indice)
{
    return QStringLiteral("Nombre") + QString::number(indice);
}

QLabel *EtiquetaNombre(QWidget *forma, int indice)
{
    return forma ? forma->findChild<QLabel *>(NombreEtiqueta(indice)) : nullptr;
}

QLabel *EtiquetaNegrita(const QString &texto, QWidget *padre, const QString &nombre)
{
    auto *etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(nombre);
    QFont letra = etiqueta->font();
    letra.setBold(true);
    etiqueta->setFont(letra);
    return etiqueta;
}

// A password is exactly what was typed: never trimmed or cleaned.
static QString TextoLimpio(const QLineEdit *caja)
{
    return EsCajaContrasena(caja) ? caja->text() : LimpiarTexto(caja->text().trimmed());
}

void EnfocarTexto(QLineEdit *caja, const QColor &colorFoco)
{
    caja->setText(TextoLimpio(caja));
    colorDeFondo(caja, colorFoco);
    caja->setSelection(0, int(caja->text().size()));
}

// DesenfocarTexto, with the record of the box's catalog and number taken
// from `leido` when the window read it already.
static void desenfocar(QLineEdit *caja, QWidget *forma, const EnlaceCajas &enlace, const RegistroLeido *leido)
{
    ConManejoDeErrores([&] {
        caja->setText(TextoLimpio(caja));
        colorDeFondo(caja, QApplication::palette(caja).color(QPalette::Base));
        const QString tag = TagDe(caja);
        if (tag.isEmpty())
            return;
        caja->setText(TextoConFormato(caja->text(), tag));
        const std::optional<CatalogoNumero> catalogo = CatalogoDeTag(tag);
        if (!catalogo)
            return;
        QLabel *etiqueta = EtiquetaNombre(forma, catalogo->indiceNombre);
        if (!etiqueta)
            throw ErrorVeltrano(QStringLiteral("No existe la etiqueta ") + NombreEtiqueta(catalogo->indiceNombre), 340);
        // A record read with the document stands for the lookup only when it
        // is the one the box now names: the format may have changed the
        // number (a stored negative one shows unsigned).
        const bool clientes = catalogo->tabla == QLatin1String("clientes");
        if (leido && (clientes || catalogo->tabla == QLatin1String("agentes")) && leido->tabla == catalogo->tabla
            && caja->text() == QString::number(leido->numero)) {
            QString numero = caja->text();
            etiqueta->setText(nombreDeRegistro(*leido, clientes, numero, enlace.registros));
            if (numero != caja->text())
                caja->setText(numero);
            return;
        }
        etiqueta->setText(NombrePorNumero(baseDeEnlace(enlace), catalogo->tabla, caja, enlace.registros));
    });
}

void DesenfocarTexto(QLineEdit *caja, QWidget *forma, const EnlaceCajas &enlace)
{
    desenfocar(caja, forma, enlace, nullptr);
}

void DesenfocarTextoLeido(QLineEdit *caja, QWidget *forma, const EnlaceCajas &enlace, const RegistroLeido &leido)
{
    desenfocar(caja, forma, enlace, &leido);
}

void ActivarCajaTexto(QLineEdit *caja, QWidget *forma, const EnlaceCajas &enlace)
{
    cifraDeTag(caja);
    caja->installEventFilter(new FiltroCaja(caja, forma, enlace));
}

void ActivarCajaCifra(QLineEdit *caja, const CampoCifra &campo)
{
    caja->setValidator(new ValidadorCifra(campo, caja));
    caja->installEventFilter(new FiltroCifra(caja));
}
