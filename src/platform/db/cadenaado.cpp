/*
 * Turns a connection string, or a path that leads to one, into a DestinoConexion, without opening
 * any database. DestinoDeRuta either takes the path as the database file or has the file's first
 * line read and passed to InterpretarCadenaConexion. That function picks the kind first: a Jet
 * string yields only a path, cut out of the raw text, while any other string is split into keys
 * and values. Destinations that lack a path or a server are refused by throwing.
 */
#include "cadenaado.h"

#include "platform/error.h"

#include <QFile>
#include <QFileInfo>

QMap<QString, QString> LeerCadenaAdo(const QString &cadena)
{
    QMap<QString, QString> valores;
    int i = 0;
    const int n = cadena.size();
    while (i < n) {
        const int igual = cadena.indexOf(QLatin1Char('='), i);
        if (igual < 0)
            break;
        QString clave = cadena.mid(i, igual - i).trimmed().toLower();
        int j = igual + 1;
        while (j < n && cadena.at(j) == QLatin1Char(' '))
            ++j;
        QString valor;
        if (j < n && (cadena.at(j) == QLatin1Char('"') || cadena.at(j) == QLatin1Char('\''))) {
            const QChar comilla = cadena.at(j);
            ++j;
            while (j < n) {
                if (cadena.at(j) == comilla) {
                    // A doubled quote stands for one and the value goes on; a single one ends it.
                    // So "a""b;c" gives a"b;c, and the ";" inside does not split the pair.
                    if (j + 1 < n && cadena.at(j + 1) == comilla) {
                        valor += comilla;
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                valor += cadena.at(j++);
            }
            // Whatever stands between the closing quote and the next ";" is dropped.
            const int fin = cadena.indexOf(QLatin1Char(';'), j);
            i = fin < 0 ? n : fin + 1;
        } else {
            const int fin = cadena.indexOf(QLatin1Char(';'), j);
            valor = cadena.mid(j, (fin < 0 ? n : fin) - j).trimmed();
            i = fin < 0 ? n : fin + 1;
        }
        // The first appearance of a key wins; later repeats and pairs with an empty key are
        // ignored.
        if (!clave.isEmpty() && !valores.contains(clave))
            valores.insert(clave, valor);
    }
    return valores;
}

static bool esCadenaJet(const QString &cadena)
{
    return cadena.contains(QLatin1String("Jet.OLEDB"), Qt::CaseInsensitive)
           || cadena.contains(QLatin1String("Jet OLEDB:"), Qt::CaseInsensitive);
}

// The file path of a Jet string runs from "Data Source=" to the first of the keys
// that follow it, so that a path with ";" is not cut.
static QString rutaDeCadenaJet(const QString &cadena)
{
    const QString marca = QStringLiteral("Data Source=");
    const int inicio = cadena.indexOf(marca, 0, Qt::CaseInsensitive);
    if (inicio < 0)
        return {};
    const int desde = inicio + marca.size();
    int fin = -1;
    for (const char *siguiente : {";User ID=", ";Persist Security Info=", ";Jet OLEDB:", ";Mode="}) {
        const int k = cadena.indexOf(QLatin1String(siguiente), desde, Qt::CaseInsensitive);
        // The keys may come in any order in the string, so the nearest one ends the path: in "Data
        // Source=C:\a;b.mdb;Mode=Read;User ID=x" the cut falls at ";Mode=" although ";User ID=" is
        // tried first.
        if (k >= 0 && (fin < 0 || k < fin))
            fin = k;
    }
    // With none of those keys present, the first ";" ends the path, or the end of the string does.
    if (fin < 0)
        fin = cadena.indexOf(QLatin1Char(';'), desde);
    return cadena.mid(desde, (fin < 0 ? cadena.size() : fin) - desde);
}

DestinoConexion InterpretarCadenaConexion(const QString &cadena)
{
    DestinoConexion d;
    if (esCadenaJet(cadena)) {
        d.archivo = true;
        d.rutaArchivo = rutaDeCadenaJet(cadena);
        if (d.rutaArchivo.isEmpty())
            throw ErrorVeltrano(QStringLiteral("La cadena de conexión no indica el archivo de la base de datos"));
        return d;
    }
    const auto valores = LeerCadenaAdo(cadena);
    QString origen = valores.value(QStringLiteral("data source"));
    if (origen.isEmpty())
        origen = valores.value(QStringLiteral("server"));
    if (origen.isEmpty())
        throw ErrorVeltrano(QStringLiteral("La cadena de conexión no indica el servidor (Data Source)"));
    // "srv,6000" gives server "srv" and port 6000; without a comma the port keeps the default of
    // DestinoConexion.
    const int coma = origen.indexOf(QLatin1Char(','));
    if (coma >= 0) {
        bool ok = false;
        const int puerto = origen.mid(coma + 1).trimmed().toInt(&ok);
        if (!ok || puerto <= 0 || puerto > 65535)
            throw ErrorVeltrano(QStringLiteral("El puerto del servidor no es válido: ") + origen.mid(coma + 1));
        d.puerto = puerto;
        origen = origen.left(coma).trimmed();
    }
    d.servidor = origen;
    // The second name counts only when the first key is absent: an "Initial Catalog" present but
    // empty stays empty.
    d.base = valores.value(QStringLiteral("initial catalog"), valores.value(QStringLiteral("database")));
    d.usuario = valores.value(QStringLiteral("user id"), valores.value(QStringLiteral("uid")));
    d.contrasena = valores.value(QStringLiteral("password"), valores.value(QStringLiteral("pwd")));
    return d;
}

QString ValorAdo(const QString &valor)
{
    // Blanks at either end also call for quotes, because LeerCadenaAdo trims unquoted values.
    if (!valor.contains(QLatin1Char(';')) && !valor.contains(QLatin1Char('"')) && !valor.contains(QLatin1Char('\''))
        && valor.trimmed() == valor)
        return valor;
    QString v = valor;
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

DestinoConexion DestinoDeArchivoConexion(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorVeltrano(QStringLiteral("No se puede leer el archivo de conexión: ") + ruta);
    const QString linea = QString::fromUtf8(f.readLine()).trimmed();
    if (linea.isEmpty())
        throw ErrorVeltrano(QStringLiteral("El archivo de conexión está vacío: ") + ruta, 3709);
    return InterpretarCadenaConexion(linea);
}

DestinoConexion DestinoDeRuta(const QString &ruta)
{
    // Only the file name is tested, in any letter case, so a folder with ".txt" in its name does
    // not count.
    if (QFileInfo(ruta).fileName().toLower().contains(QLatin1String(".txt")))
        return DestinoDeArchivoConexion(ruta);
    DestinoConexion d;
    d.archivo = true;
    d.rutaArchivo = ruta;
    return d;
}
