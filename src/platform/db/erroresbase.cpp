/*
 * Turns a failed database call, reported by Qt as a QSqlError, into an ErrorVeltrano with a
 * Spanish description, a number and the engine's raw text. ErrorDeBaseDatos first settles the
 * text, the code and the number, then branches on the driver: the server's failures are told apart
 * by code and by words in the text, the file kind's by the low byte of the number. The helpers
 * before it build the sentences that need parts of the engine's text. A failure that no branch
 * recognises leaves the description empty, and the engine's text takes its place.
 */
#include "erroresbase.h"

#include "lecturausuario.h"

#include <QRegularExpression>

namespace {

bool contiene(const QString &texto, const char *parte)
{
    return texto.contains(QLatin1String(parte), Qt::CaseInsensitive);
}

// "Ya existe ..." naming the columns (and values, when the engine gives them)
// of the key that was taken.
QString claveOcupada(const QString &texto)
{
    // The server: 'Key (numero)=(5) already exists.'
    static const QRegularExpression servidor(QStringLiteral("Key \\((.*)\\)=\\((.*)\\) already exists"));
    // The text 'Key (numero, serie)=(5, A) already exists' captures "numero, serie" and "5, A",
    // which pair up as "numero = 5, serie = A".
    const auto m = servidor.match(texto);
    if (m.hasMatch()) {
        const QStringList columnas = m.captured(1).split(QStringLiteral(", "));
        const QStringList valores = m.captured(2).split(QStringLiteral(", "));
        QStringList pares;
        // The column list leads: a column with no value at its place is still named, with nothing
        // after the equals sign.
        for (int i = 0; i < columnas.size(); ++i)
            pares << columnas.at(i) + QStringLiteral(" = ") + (i < valores.size() ? valores.at(i) : QString());
        return QStringLiteral("Ya existe otro registro con %1: ese valor ya está ocupado").arg(pares.join(", "));
    }
    // The file kind: 'UNIQUE constraint failed: clientes.numero, clientes.serie'
    static const QRegularExpression archivo(QStringLiteral("UNIQUE constraint failed: (.*)$"));
    // The pattern captures up to the end of the text, so untrimmed trailing blanks would become
    // part of the last column's name.
    const auto a = archivo.match(texto.trimmed());
    if (a.hasMatch()) {
        QString tabla;
        QStringList columnas;
        // "clientes.numero, clientes.serie" gives the table "clientes" and the columns "numero,
        // serie". The table is set again on each pass and stays the same, since a unique
        // constraint covers one table.
        for (const QString &c : a.captured(1).split(QStringLiteral(", "))) {
            tabla = c.section(QLatin1Char('.'), 0, 0);
            columnas << c.section(QLatin1Char('.'), 1);
        }
        return QStringLiteral("Ya existe en %1 otro registro con el mismo %2: ese valor ya está ocupado")
            .arg(tabla, columnas.join(", "));
    }
    // The server branch comes here on the code alone, so a text in neither form still gets a
    // sentence, without the columns.
    return QStringLiteral("Ya existe otro registro con la misma clave: ese valor ya está ocupado");
}

// The engine's own words as a detail after a description of ours: its first
// line, without the server's "ERROR:" and the code the driver adds.
QString conDetalle(const QString &descripcion, const QString &texto)
{
    QString detalle = texto.section(QLatin1Char('\n'), 0, 0).trimmed();
    static const QRegularExpression prefijo(QStringLiteral("^(ERROR|FATAL):\\s*"));
    static const QRegularExpression codigo(QStringLiteral("\\s*\\([0-9A-Z]{5}\\)$"));
    // "ERROR:  permission denied for table clientes (42501)" becomes "permission denied for table
    // clientes". Both patterns are anchored, so a similar piece in the middle of the line stays.
    detalle.remove(prefijo).remove(codigo);
    return detalle.isEmpty() ? descripcion : descripcion + QStringLiteral(". Detalle: ") + detalle;
}

// What the server refused to the connection's login, in its words
// ('permission denied for function lo_create') turned into ours.
QString permisoNegado(const QString &texto)
{
    static const QRegularExpression negado(
        QStringLiteral("permission denied for (function|procedure|table|relation|view|sequence|schema|large object|"
                       "database) (\\S+)"));
    const QRegularExpressionMatch m = negado.match(texto);
    // que stays empty when the text does not match, and the sentence then reads on without it.
    // Each value starts with a blank because %1 follows "usuario" directly.
    QString que;
    if (m.hasMatch()) {
        const QString clase = m.captured(1);
        const QString nombre = m.captured(2);
        if (clase == QLatin1String("function") || clase == QLatin1String("procedure"))
            que = QStringLiteral(" (usar la función %1)").arg(nombre);
        else if (clase == QLatin1String("sequence"))
            que = QStringLiteral(" (usar la secuencia %1)").arg(nombre);
        else if (clase == QLatin1String("schema"))
            que = QStringLiteral(" (entrar al esquema %1)").arg(nombre);
        else if (clase == QLatin1String("large object"))
            que = QStringLiteral(" (usar el objeto grande %1)").arg(nombre);
        else if (clase == QLatin1String("database"))
            que = QStringLiteral(" (usar la base de datos %1)").arg(nombre);
        else
            que = QStringLiteral(" (leer o cambiar la tabla %1)").arg(nombre);
    }
    return QStringLiteral("La sentencia SQL pide algo que el servidor no permite a su usuario%1 y no se ejecutó")
        .arg(que);
}

// The words in which the server's driver says that a connection it had
// open is gone (the server restarted or ended the session, the network
// dropped).
bool conexionPerdida(const QString &codigo, const QString &texto)
{
    // PostgreSQL sends 57P01 and 57P02 when it shuts down or crashes under a session. A connection
    // that breaks without such a message brings no code, so it is recognised by the words of the
    // client library.
    return codigo == QLatin1String("57P01") || codigo == QLatin1String("57P02")
           || contiene(texto, "no connection to the server") || contiene(texto, "server closed the connection")
           || contiene(texto, "terminating connection") || contiene(texto, "could not send data to server")
           || contiene(texto, "could not receive data from server") || contiene(texto, "connection not open")
           || contiene(texto, "SSL connection has been closed") || contiene(texto, "lost synchronization with server")
           || contiene(texto, "connection pointer is NULL");
}

const QString kNoSeConecta = QStringLiteral(
    "No se pudo conectar con el servidor de la base de datos: revise que esté encendido y que su dirección y puerto "
    "sean correctos");

// A failure of the driver that carries none of the server's words: what
// failed, by the kind the driver gives it.
QString sinTextoDelServidor(QSqlError::ErrorType tipo)
{
    // The default takes the remaining kinds, NoError and UnknownError.
    switch (tipo) {
    case QSqlError::ConnectionError:
        return kNoSeConecta;
    case QSqlError::TransactionError:
        return QStringLiteral("La base de datos no pudo iniciar o terminar la operación");
    case QSqlError::StatementError:
        return QStringLiteral("La base de datos no pudo ejecutar la sentencia");
    default:
        return QStringLiteral("La base de datos falló sin dar la causa");
    }
}

} // namespace

ErrorVeltrano ErrorUnidadCortada(const ErrorVeltrano &causa)
{
    // A cause with an empty description gets the generic failure number instead of its own. The
    // cause's description is replaced, so its engine text and statement are copied below to keep
    // what really failed for the log.
    ErrorVeltrano e(QStringLiteral("Se perdió la conexión con el servidor de la base de datos y no se guardó nada de "
                                   "la operación: vuelva a intentarla"),
                    causa.descripcion().isEmpty() ? -2147467259 : causa.numero());
    e.fijarTextoMotor(causa.textoMotor());
    e.fijarSentencia(causa.sentencia());
    return e;
}

ErrorVeltrano ErrorDeBaseDatos(const QSqlError &e, const QString &archivo)
{
    QString texto = e.databaseText().trimmed();
    // Recorded before texto falls back to Qt's combined text; after that the two cases could not
    // be told apart, and the choice of sinTextoDelServidor depends on it.
    const bool sinServidor = texto.isEmpty();
    if (sinServidor)
        texto = e.text().trimmed();
    const QString codigo = e.nativeErrorCode();
    bool ok = false;
    // Only a code made of digits converts: "23505" becomes 23505, while "42P04" or an empty code
    // fails and takes the generic number. For the file kind, ok also tells whether primario means
    // anything.
    qint32 numero = codigo.toInt(&ok);
    if (!ok)
        numero = -2147467259; // the generic provider failure number
    // Every error of the server's driver carries its prefix; the file kind's do not.
    const bool servidor = e.driverText().startsWith(QLatin1String("QPSQL"));
    // SQLite's extended code for a unique constraint, 2067, is 8 * 256 + 19, so the mask leaves
    // 19, the constraint case below.
    const int primario = numero & 0xff; // the file kind's extended codes keep the primary one low

    QString descripcion;
    if (servidor) {
        // The words of a connection being opened name the server first.
        const bool alAbrir = contiene(texto, "connection to server at") || contiene(texto, "connection refused")
                             || contiene(texto, "could not connect");
        // The order of this chain matters. The loss test precedes sinServidor because Qt's own
        // text may hold the words of a lost connection. Authentication precedes the general
        // connection test, so a rejected password is not reported as an unreachable server. The
        // prefix 08 covers PostgreSQL's whole class of connection exceptions. 55P03, 40P01 and
        // 40001 (lock not available, deadlock, serialization failure) share one message because
        // each may succeed on a retry.
        if (!alAbrir && conexionPerdida(codigo, texto))
            descripcion = QStringLiteral("Se perdió la conexión con el servidor de la base de datos: revise que esté "
                                         "encendido y vuelva a intentarlo");
        else if (sinServidor)
            descripcion = sinTextoDelServidor(e.type());
        else if (codigo == QLatin1String("23505"))
            descripcion = claveOcupada(texto);
        else if (codigo == QLatin1String("28P01") || codigo == QLatin1String("28000")
                 || contiene(texto, "authentication failed") || contiene(texto, "password"))
            descripcion = QStringLiteral("El servidor rechazó el usuario o la contraseña de la conexión");
        else if (codigo.startsWith(QLatin1String("08")) || contiene(texto, "connection refused")
                 || contiene(texto, "could not connect") || contiene(texto, "could not translate host name")
                 || contiene(texto, "timeout expired") || codigo == QLatin1String("57P03")
                 || contiene(texto, "the database system is"))
            descripcion = kNoSeConecta;
        else if (codigo == QLatin1String("42P04"))
            descripcion = QStringLiteral("Ya existe en el servidor una base de datos con ese nombre");
        else if (codigo == QLatin1String("3D000"))
            descripcion = QStringLiteral("La base de datos indicada no existe en el servidor");
        else if (codigo == QLatin1String("53100"))
            descripcion = QStringLiteral("El disco del servidor está lleno: no se pudo guardar");
        else if (codigo == QLatin1String("25006"))
            descripcion = QStringLiteral("La base de datos es de solo lectura: no se pudo guardar");
        else if (codigo == QLatin1String("42501"))
            descripcion = conDetalle(permisoNegado(texto), texto);
        else if (codigo == QLatin1String("53200") || codigo == QLatin1String("53400")
                 || codigo == QLatin1String("54000"))
            descripcion = conDetalle(QStringLiteral("La sentencia SQL necesita más memoria o espacio de trabajo del "
                                                    "que el servidor le permite y no se ejecutó"),
                                     texto);
        else if (codigo == QLatin1String("57014"))
            descripcion = conDetalle(
                QStringLiteral("La sentencia SQL tardó más de lo permitido y el servidor la canceló"), texto);
        else if (codigo == QLatin1String("55P03") || codigo == QLatin1String("40P01")
                 || codigo == QLatin1String("40001"))
            descripcion = QStringLiteral("La base de datos está ocupada por otra estación de trabajo: intente de "
                                         "nuevo en un momento");
    } else if (ok) {
        switch (primario) {
        case 26: // not a database
            descripcion = archivo.isEmpty()
                              ? QStringLiteral("El archivo no es una base de datos de empresa de Veltrano")
                              : QStringLiteral("El archivo %1 no es una base de datos de empresa de Veltrano: "
                                               "elija otro")
                                    .arg(archivo);
            break;
        case 11: // damaged
            descripcion = QStringLiteral("La base de datos está dañada");
            break;
        case 5: // busy
        case 6: // locked
            descripcion = QStringLiteral("La base de datos está ocupada por otra estación de trabajo: intente de "
                                         "nuevo en un momento");
            break;
        case 19: // constraint
            // Other constraints, such as NOT NULL or a foreign key, get no description and so keep
            // the engine's text.
            if (contiene(texto, "UNIQUE constraint failed"))
                descripcion = claveOcupada(texto);
            break;
        case 1: // a function the authorizer refused comes as a generic error
            // A text such as "not authorized to use function: x" goes on into case 23; other
            // generic errors, such as "no such table", leave here and keep the engine's text.
            if (!texto.startsWith(QLatin1String("not authorized")))
                break;
            [[fallthrough]];
        case 23: // refused by the read-only connection's authorizer
            descripcion = conDetalle(QStringLiteral("La sentencia SQL pide algo más que leer las tablas de la "
                                                    "empresa y no se ejecutó"),
                                     texto);
            break;
        case 18: // a value past the connection's length limit
            // funcionReplace raises this same code, through sqlite3_result_error_toobig, when its
            // result outgrows the limit.
            descripcion = conDetalle(QStringLiteral("La sentencia SQL da un texto o un dato binario más grande de lo "
                                                    "permitido y no se ejecutó"),
                                     texto);
            break;
        case 9: // interrupted: only the read-only connection's bounds do
            // One code stands for both bounds, so UltimoCorteLecturaPorMemoria is asked which one
            // cut the statement. The figures shown come from the limit constants, so the messages
            // follow when those change.
            descripcion = conDetalle(
                UltimoCorteLecturaPorMemoria()
                    ? QStringLiteral("La sentencia SQL necesita más de %1 MB de memoria y se canceló")
                          .arg(kBytesResultadoLecturaUsuario / (1024 * 1024))
                    : QStringLiteral("La sentencia SQL tardó más de %1 segundos y se canceló")
                          .arg(kSegundosLecturaUsuario),
                texto);
            break;
        case 7: // out of memory
            descripcion = conDetalle(
                QStringLiteral("La sentencia SQL necesita más memoria de la que hay y no se ejecutó"), texto);
            break;
        case 13: // full
            descripcion = QStringLiteral("El disco está lleno: no se pudo guardar");
            break;
        case 8: // read only
            descripcion = QStringLiteral("La base de datos es de solo lectura: no se pudo guardar");
            break;
        case 14: // cannot open
            descripcion = QStringLiteral("No se puede abrir el archivo de la base de datos ") + archivo;
            break;
        default:
            break;
        }
    }
    ErrorVeltrano error(descripcion.isEmpty() ? texto : descripcion, numero);
    // The code goes after the text, as in "UNIQUE constraint failed: clientes.numero (2067)";
    // without a code no empty parentheses are added.
    error.fijarTextoMotor(codigo.isEmpty() ? texto : QString(texto + QStringLiteral(" (") + codigo + QLatin1Char(')')));
    return error;
}

ErrorVeltrano ErrorDeSentencia(const QSqlError &error, const QString &sentencia)
{
    // No archivo is passed, so a "not a database" failure gets the sentence that names no file.
    ErrorVeltrano e = ErrorDeBaseDatos(error);
    e.fijarSentencia(sentencia);
    return e;
}
