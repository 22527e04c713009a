/*
 * Edits the two halves of a format's statement pair in separate boxes and gives back a joined pair
 * only after both have passed their tests. The constructor splits the stored text, and aceptar
 * calls ProbarSentencias before joining it again, so a refused statement keeps the dialog open
 * with its text intact. The event filter on the boxes cleans and colours them as the focus moves,
 * and takes over Esc.
 */
#include "frmreportesql.h"

#include "reglaspropiedades.h"

#include "designer/comandos/comandosreporte.h"

#include "common/texto/texto.h"
#include "platform/error.h"
#include "platform/ui/interfazusuario.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kDosSaltos = QStringLiteral("\r\r");

QFont courier(double puntos, bool negrita = false)
{
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    return f;
}

// Writes back only when something changed, because setPlainText resets the cursor and the undo
// history.
void recortar(QPlainTextEdit *caja)
{
    const QString limpio = QuitarBlancos(caja->toPlainText());
    if (limpio != caja->toPlainText())
        caja->setPlainText(limpio);
}

} // namespace

// The connection is kept by reference for the tests, so it must outlive the dialog.
FrmReporteSql::FrmReporteSql(const BaseDatos &base, const QString &sentencia, const QString &documento,
                             const QColor &colorFoco, QWidget *padre)
    : DialogoSinEscape(padre)
    , Relacion(new QLabel(QStringLiteral("?"), this))
    , Aceptar(new QPushButton(QStringLiteral("&Aceptar"), this))
    , Cancelar(new QPushButton(QStringLiteral("&Cancelar"), this))
    , m_base(base)
    , m_colorFoco(colorFoco)
{
    setObjectName(QStringLiteral("FrmReporteSql"));
    setWindowTitle(QStringLiteral("Sentencia  SQL"));
    auto *capa = new QGridLayout(this);
    const char *const titulos[2] = {"Sql GRUPO", "Sql DETALLES"};
    // Each statement takes two grid rows, title at 2 * i and box at 2 * i + 1, which fills rows 0
    // to 3 and leaves row 4 onwards for the hint and the buttons.
    for (int i = 0; i < 2; ++i) {
        auto *titulo = new QLabel(QString::fromLatin1(titulos[i]), this);
        titulo->setFont(courier(8.25, true));
        Datos[std::size_t(i)] = new QPlainTextEdit(this);
        Datos[std::size_t(i)]->setFont(courier(9.75));
        // Twips to pixels at 15 to one: 667 by 167.
        Datos[std::size_t(i)]->setMinimumSize(10005 / 15, 2505 / 15);
        Datos[std::size_t(i)]->installEventFilter(this);
        capa->addWidget(titulo, 2 * i, 0, 1, 3);
        capa->addWidget(Datos[std::size_t(i)], 2 * i + 1, 0, 1, 3);
    }
    QFont negrita(QStringLiteral("Arial"));
    negrita.setBold(true);
    Relacion->setFont(negrita);
    capa->addWidget(
        new QLabel(QStringLiteral("Al escribir instrucciones SQL, se requiere mencionar el campo de"), this), 4, 0);
    capa->addWidget(Relacion, 4, 1);
    capa->addWidget(
        new QLabel(QStringLiteral("tanto en GRUPO como en DETALLES, para generar su relación correspondiente"), this),
        5, 0, 1, 3);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    capa->addLayout(botones, 6, 0, 1, 3);
    PrepararBotones({Aceptar, Cancelar}, this);
    // Tab runs from Cancelar, which has the opening focus, to Aceptar, GRUPO and DETALLES.
    setTabOrder(Cancelar, Aceptar);
    setTabOrder(Aceptar, Datos[0]);
    setTabOrder(Datos[0], Datos[1]);

    // The pair splits at its first "|"; without one both boxes stay empty.
    const qsizetype p = sentencia.indexOf(QLatin1Char('|'));
    // "A|B|C" opens as "A" and "B|C".
    if (p >= 0) {
        Datos[0]->setPlainText(sentencia.left(p));
        Datos[1]->setPlainText(sentencia.mid(p + 1));
    }
    Relacion->setText(CampoRelacion(documento));

    connect(Aceptar, &QPushButton::clicked, this, &FrmReporteSql::aceptar);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    Cancelar->setFocus();
}

std::optional<QString> FrmReporteSql::Pedir(const BaseDatos &base, const QString &sentencia, const QString &documento,
                                            const QColor &colorFoco, QWidget *padre)
{
    FrmReporteSql d(base, sentencia, documento, colorFoco, padre);
    d.exec();
    return d.resultado();
}

bool FrmReporteSql::ProbarSentencias()
{
    // Cleaned before anything is checked, so the tests see the same text that aceptar joins
    // afterwards.
    for (QPlainTextEdit *caja : Datos)
        recortar(caja);
    const QString grupo = Datos[0]->toPlainText();
    // The stored pair splits at its first "|": one inside GRUPO would come
    // back cut in two.
    if (grupo.contains(QLatin1Char('|'))) {
        MsgBox(QStringLiteral("La sentencia GRUPO no puede llevar el carácter |"), Botones::Aceptar,
               Icono::Exclamacion);
        Datos[0]->setFocus();
        return false;
    }
    const char *const nombres[2] = {"Sql GRUPO", "Sql DETALLES"};
    // GRUPO is tested first and the first failure ends the loop, so one message appears at a time.
    // Length and emptiness are checked ahead of the database, which therefore never receives an
    // oversized or empty statement.
    for (int i = 0; i < 2; ++i) {
        const QString texto = Datos[std::size_t(i)]->toPlainText();
        QString falla;
        if (texto.size() > kCaracteresSentencia)
            falla = QStringLiteral("La sentencia pasa de %1 caracteres").arg(kCaracteresSentencia);
        else if (texto.isEmpty())
            falla = QStringLiteral("La sentencia está vacía");
        else {
            try {
                // The column list is discarded; what matters here is whether the call throws.
                CamposDeFormato(m_base, texto);
            } catch (const ErrorVeltrano &e) {
                falla = e.descripcion();
            }
        }
        if (!falla.isEmpty()) {
            MsgBox(QString::fromLatin1(nombres[i]) + kDosSaltos + falla, Botones::Aceptar, Icono::Critico);
            return false;
        }
    }
    return true;
}

void FrmReporteSql::aceptar()
{
    if (!ProbarSentencias())
        return;
    // DETALLES may contain a "|" of its own, since the first one in the joined text is still the
    // separator: "A" and "B|C" reopen unchanged.
    m_resultado = Datos[0]->toPlainText() + QLatin1Char('|') + Datos[1]->toPlainText();
    accept();
}

bool FrmReporteSql::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caja = qobject_cast<QPlainTextEdit *>(objeto);
    if (caja && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        // Runs on entering and on leaving a box. The event then continues to the base class, so
        // the box still handles its focus change.
        recortar(caja);
        PintarFoco(*caja, evento->type() == QEvent::FocusIn, m_colorFoco, palette().color(QPalette::Base));
    } else if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        // Esc moves between the boxes and the buttons; it closes nothing.
        (caja ? static_cast<QWidget *>(Cancelar) : static_cast<QWidget *>(Datos[0]))->setFocus();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
