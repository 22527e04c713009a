// The system's printers through libcups: the one place that speaks to the
// CUPS scheduler.
#include "impresoras.h"

#include "platform/error.h"

#include <cups/cups.h>

QString PuertoDeUri(const QString &uri)
{
    for (const char *esquema : {"parallel:", "serial:", "file:"}) {
        const QLatin1String prefijo(esquema);
        if (!uri.startsWith(prefijo))
            continue;
        QString ruta = uri.mid(prefijo.size());
        if (ruta.startsWith(QLatin1String("//")))
            ruta = ruta.mid(2);
        const qsizetype opciones = ruta.indexOf(QLatin1Char('?'));
        return opciones < 0 ? ruta : ruta.left(opciones);
    }
    return uri;
}

namespace {

// The CUPS queue of a destination name ("COLA/INSTANCIA" prints on COLA).
QByteArray cola(const QString &nombre)
{
    return nombre.section(QLatin1Char('/'), 0, 0).toUtf8();
}

// Reads CUPS's last error, so call it right after the step that failed, before any other CUPS
// call.
[[noreturn]] void fallaCups(const QString &nombre, const QString &paso)
{
    throw ErrorVeltrano(QStringLiteral("No se pudo imprimir en la impresora %1 (%2): %3")
                            .arg(nombre, paso, QString::fromUtf8(cupsLastErrorString())));
}

} // namespace

QList<ImpresoraInstalada> ImpresorasSistema::instaladas() const
{
    // CUPS allocates the array and cupsFreeDests must get it back with the same count. The texts
    // are copied into QStrings before that. With no destinations the list is empty, without an
    // error.
    cups_dest_t *destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    QList<ImpresoraInstalada> r;
    for (int i = 0; i < n; ++i) {
        const cups_dest_t &d = destinos[i];
        ImpresoraInstalada impresora;
        impresora.nombre = QString::fromUtf8(d.name);
        if (d.instance)
            impresora.nombre += QLatin1Char('/') + QString::fromUtf8(d.instance);
        impresora.predeterminada = d.is_default != 0;
        // A queue without the option gives a null pointer, which becomes an empty port.
        impresora.puerto = PuertoDeUri(QString::fromUtf8(cupsGetOption("device-uri", d.num_options, d.options)));
        r << impresora;
    }
    cupsFreeDests(n, destinos);
    return r;
}

void ImpresorasSistema::enviarCrudo(const QString &nombre, const QByteArray &bytes, const QString &titulo) const
{
    // Both byte arrays must outlive the calls below, which take their raw pointers.
    const QByteArray q = cola(nombre);
    const QByteArray t = titulo.toUtf8();
    const int trabajo = cupsCreateJob(CUPS_HTTP_DEFAULT, q.constData(), t.constData(), 0, nullptr);
    if (trabajo == 0)
        fallaCups(nombre, QStringLiteral("al crear el trabajo"));
    // A job left half sent would print half a ticket: it is cancelled.
    const auto cancelar = [&](const QString &paso) {
        // The reason is copied before the cancellation, which is a CUPS request too and would
        // replace it.
        const QString motivo = QString::fromUtf8(cupsLastErrorString());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, q.constData(), trabajo, 0);
        throw ErrorVeltrano(
            QStringLiteral("No se pudo imprimir en la impresora %1 (%2): %3").arg(nombre, paso, motivo));
    };
    // The three steps must run in this order on the same connection. HTTP_STATUS_CONTINUE means
    // that the server waits for more data; the final 1 marks the job's last document. Whether the
    // server took the document is known only from cupsFinishDocument.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, q.constData(), trabajo, t.constData(), CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE)
        cancelar(QStringLiteral("al iniciar el documento"));
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE)
        cancelar(QStringLiteral("al enviar el texto"));
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, q.constData()) != IPP_STATUS_OK)
        cancelar(QStringLiteral("al terminar el documento"));
}
