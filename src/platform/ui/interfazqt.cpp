#include "interfazqt.h"

#include <QColorDialog>
#include <QFontDialog>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

// A debug build stops where a box would wait for the user under a lock.
void exigirSinBloqueo()
{
    Q_ASSERT_X(CuadroPermitido(), "InterfazQt", "un cuadro con un bloqueo de la base de datos retenido");
}

QMessageBox::Icon iconoQt(Icono icono)
{
    switch (icono) {
    case Icono::Critico:
        return QMessageBox::Critical;
    case Icono::Pregunta:
        return QMessageBox::Question;
    case Icono::Exclamacion:
        return QMessageBox::Warning;
    case Icono::Informacion:
        return QMessageBox::Information;
    case Icono::Ninguno:
        break;
    }
    return QMessageBox::NoIcon;
}

// The buttons of a set, left to right; the first is the default button,
// unless the set names another.
std::vector<Respuesta> respuestasDe(Botones botones)
{
    switch (botones) {
    case Botones::Aceptar:
        return {Respuesta::Aceptar};
    case Botones::AceptarCancelar:
        return {Respuesta::Aceptar, Respuesta::Cancelar};
    case Botones::SiNo:
    case Botones::SiNoPorOmisionNo:
        return {Respuesta::Si, Respuesta::No};
    case Botones::SiNoCancelar:
        return {Respuesta::Si, Respuesta::No, Respuesta::Cancelar};
    case Botones::ReintentarCancelar:
        return {Respuesta::Reintentar, Respuesta::Cancelar};
    }
    return {Respuesta::Aceptar};
}

std::pair<QString, QMessageBox::ButtonRole> boton(Respuesta r)
{
    switch (r) {
    case Respuesta::Aceptar:
        return {QStringLiteral("Aceptar"), QMessageBox::AcceptRole};
    case Respuesta::Cancelar:
        return {QStringLiteral("Cancelar"), QMessageBox::RejectRole};
    case Respuesta::Si:
        return {QStringLiteral("Sí"), QMessageBox::YesRole};
    case Respuesta::No:
        return {QStringLiteral("No"), QMessageBox::NoRole};
    case Respuesta::Reintentar:
        return {QStringLiteral("Reintentar"), QMessageBox::AcceptRole};
    }
    return {QStringLiteral("Aceptar"), QMessageBox::AcceptRole};
}

QWidget *padre()
{
    return QApplication::activeWindow();
}

// A box is a dialog: a title and a close button, neither minimise nor
// maximise, whatever the window manager would add to a plain window.
void prepararCaja(QMessageBox &caja)
{
    caja.setTextFormat(Qt::PlainText);
    caja.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

} // namespace

Respuesta InterfazQt::mensaje(const QString &texto, Botones botones, Icono icono, const QString &titulo)
{
    exigirSinBloqueo();
    QMessageBox caja(iconoQt(icono), titulo, texto, QMessageBox::NoButton, padre());
    prepararCaja(caja);

    const std::vector<Respuesta> respuestas = respuestasDe(botones);
    std::vector<std::pair<QAbstractButton *, Respuesta>> mapa;
    QAbstractButton *escape = nullptr;
    for (Respuesta r : respuestas) {
        const auto [leyenda, papel] = boton(r);
        QPushButton *b = caja.addButton(leyenda, papel);
        mapa.emplace_back(b, r);
        if (mapa.size() == 1 || (botones == Botones::SiNoPorOmisionNo && r == Respuesta::No))
            caja.setDefaultButton(b);
        // Esc (or closing the box) gives the most cautious answer of the set.
        if (r == Respuesta::Cancelar || (r == Respuesta::No && !escape))
            escape = b;
    }
    if (!escape)
        escape = mapa.back().first;
    caja.setEscapeButton(escape);

    caja.exec();

    QAbstractButton *pulsado = caja.clickedButton();
    if (!pulsado)
        pulsado = escape;
    for (const auto &[b, r] : mapa) {
        if (b == pulsado)
            return r;
    }
    return respuestas.size() == 1 ? respuestas.front() : Respuesta::Cancelar;
}

void InterfazQt::mensajeConDetalles(const QString &texto, const QString &detalles, Icono icono, const QString &titulo)
{
    exigirSinBloqueo();
    QMessageBox caja(iconoQt(icono), titulo, texto, QMessageBox::NoButton, padre());
    prepararCaja(caja);
    caja.setDefaultButton(caja.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole));
    caja.setEscapeButton(caja.defaultButton());
    // Qt's own button ("Mostrar detalles...") opens the whole text.
    caja.setDetailedText(detalles);
    caja.exec();
}

// The one-line input box, its typed characters masked or shown.
static QString pedirTextoQt(const QString &titulo, const QString &pregunta, const QString &propuesta,
                            QLineEdit::EchoMode eco)
{
    exigirSinBloqueo();
    QInputDialog dialogo(padre());
    dialogo.setInputMode(QInputDialog::TextInput);
    dialogo.setTextEchoMode(eco);
    dialogo.setWindowTitle(titulo);
    // The questions break their lines with carriage returns, which the box's
    // label would draw as blanks.
    QString lineas = pregunta;
    lineas.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    dialogo.setLabelText(lineas);
    dialogo.setTextValue(propuesta);
    dialogo.setOkButtonText(QStringLiteral("Aceptar"));
    dialogo.setCancelButtonText(QStringLiteral("Cancelar"));
    if (dialogo.exec() != QDialog::Accepted)
        return QString();
    return dialogo.textValue();
}

QString InterfazQt::entrada(const QString &titulo, const QString &pregunta, const QString &propuesta)
{
    return pedirTextoQt(titulo, pregunta, propuesta, QLineEdit::Normal);
}

QString InterfazQt::entradaOculta(const QString &titulo, const QString &pregunta)
{
    return pedirTextoQt(titulo, pregunta, QString(), QLineEdit::Password);
}

namespace {

// Qt's list of files writes its sizes and dates in the machine's language
// and names a folder in English, whatever the program's: these columns are
// written here in the program's own.
class ArchivosEnEspanol : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &indice, int rol) const override
    {
        const auto *archivos = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (rol != Qt::DisplayRole || !archivos || indice.column() < 1 || indice.column() > 3)
            return QIdentityProxyModel::data(indice, rol);
        const QFileInfo info = archivos->fileInfo(mapToSource(indice));
        const QLocale idioma;
        switch (indice.column()) {
        case 1:
            return info.isDir() ? QString() : idioma.formattedDataSize(info.size());
        case 2:
            if (info.isRoot())
                return QStringLiteral("Unidad");
            if (info.isDir())
                return QStringLiteral("Carpeta");
            return info.suffix().isEmpty() ? QStringLiteral("Archivo") : QStringLiteral("Archivo ") + info.suffix();
        default:
            return idioma.toString(info.lastModified(), QLocale::ShortFormat);
        }
    }
};

// Qt's own dialog, which the program's language reaches (a desktop's native
// one follows the machine's).
QString elegirArchivo(QFileDialog::AcceptMode modo, const QString &titulo, const QString &inicio, const QString &filtro)
{
    QFileDialog dialogo(padre(), titulo, inicio, filtroQt(filtro));
    PrepararDialogoArchivos(dialogo);
    dialogo.setAcceptMode(modo);
    dialogo.setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return QString();
    return dialogo.selectedFiles().constFirst();
}

} // namespace

void PrepararDialogoArchivos(QFileDialog &dialogo)
{
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setProxyModel(new ArchivosEnEspanol(&dialogo));
}

QString InterfazQt::abrirArchivo(const QString &titulo, const QString &filtro, const QString &carpetaInicial,
                                 const QString &nombre)
{
    exigirSinBloqueo();
    // A name in the starting path is proposed in the name box; a wildcard
    // there narrows the files listed to those it matches.
    const QString inicio = nombre.isEmpty() ? carpetaInicial : QDir(carpetaInicial).filePath(nombre);
    return elegirArchivo(QFileDialog::AcceptOpen, titulo, inicio, filtro);
}

QString InterfazQt::guardarArchivo(const QString &titulo, const QString &filtro, const QString &carpetaInicial)
{
    exigirSinBloqueo();
    return elegirArchivo(QFileDialog::AcceptSave, titulo, carpetaInicial, filtro);
}

bool InterfazQt::elegirImpresora(QPrinter &impresora)
{
    exigirSinBloqueo();
    QPrintDialog dialogo(&impresora, padre());
    return dialogo.exec() == QDialog::Accepted;
}

QColor InterfazQt::elegirColor(const QColor &inicial)
{
    exigirSinBloqueo();
    const QColor c = QColorDialog::getColor(inicial, padre());
    return c.isValid() ? c : inicial;
}

QFont InterfazQt::elegirFuente(const QFont &inicial)
{
    exigirSinBloqueo();
    bool aceptado = false;
    const QFont f = QFontDialog::getFont(&aceptado, inicial, padre(), QString(), QFontDialog::ScalableFonts);
    return aceptado ? f : inicial;
}

void InterfazQt::cursorEspera()
{
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void InterfazQt::cursorNormal()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}
