#include "inicioreporte.h"

#include "platform/error.h"
#include "platform/report/erroresreporte.h"
#include "platform/ui/trabajolargo.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

FilasReporte LeerFilasReporte(const BaseDatos &base, const ComandoJerarquico &comando)
{
    return FilasReporte(LeerComandoJerarquico(base, comando));
}

FilasReporte LeerFilasPlanas(const BaseDatos &base, const QString &sql, const QVariantList &valores)
{
    Consulta consulta(base, sql, base.esServidor() ? Lectura::Completa : Lectura::Perezosa);
    consulta.enlazar(valores);
    consulta.ejecutar();
    const int n = consulta.columnas();
    QStringList columnas;
    columnas.reserve(n);
    for (int i = 0; i < n; ++i)
        columnas << consulta.campo(i).nombre;
    // On the file kind a date comes as its text, and the database layer's
    // reading of it makes a local date and time, which looks the time zone
    // up each time: many times the read of the row. A report's dates repeat
    // (a month holds some thirty days), so each distinct text is read once.
    std::vector<bool> fechas(std::size_t(n), false);
    if (!base.esServidor())
        for (int i = 0; i < n; ++i)
            fechas[std::size_t(i)] = consulta.campo(i).tipo == TipoAdo::Fecha;
    QHash<QString, QVariant> leidas;
    // Rows in a date's order, or in a folio's, bring the same date again and
    // again: the last one of each column is at hand before the table.
    std::vector<std::pair<QString, QVariant>> ultimas(static_cast<std::size_t>(n));
    FilasReporte r(columnas);
    TrabajoLargo trabajo;
    while (consulta.siguiente()) {
        TrabajoLargo::avance(r.filas());
        // Each value goes to its place in a row made at its width at once.
        QVariantList fila(n);
        QVariant *valores = fila.data();
        for (int i = 0; i < n; ++i) {
            if (fechas[std::size_t(i)]) {
                const QVariant crudo = consulta.valorCrudo(i);
                if (crudo.typeId() == QMetaType::QString) {
                    QString texto = crudo.toString();
                    std::pair<QString, QVariant> &ultima = ultimas[std::size_t(i)];
                    if (texto != ultima.first || ultima.first.isNull()) {
                        auto it = leidas.constFind(texto);
                        if (it == leidas.constEnd()) {
                            if (leidas.size() >= 4096)
                                leidas.clear();
                            it = leidas.insert(texto, consulta.valor(i));
                        }
                        ultima = {std::move(texto), *it};
                    }
                    valores[i] = ultima.second;
                    continue;
                }
            }
            valores[i] = consulta.valor(i);
        }
        r.agregar(std::move(fila));
    }
    return r;
}

namespace {

// The relate key of a value, as the hierarchical command relates them: its
// text, a decimal by all its digits; a null relates to nothing.
QString claveRelacion(const QVariant &v)
{
    if (v.isNull())
        return QString();
    const bool decimal = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    return (decimal ? QString::number(v.toDouble(), 'g', 17) : v.toString()) + QChar(0x1F);
}

// The relate key of a group's value, as the hierarchical command relates it:
// its text, a decimal by all its digits; a null relates to nothing.
QString claveGrupo(const QVariant &v)
{
    if (v.isNull())
        return QString();
    const bool decimal = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    return decimal ? QString::number(v.toDouble(), 'g', 17) : v.toString();
}

} // namespace

FilasReporte AgruparFilasReporte(const FilasReporte &lineas, int primeraDeGrupo, bool nulosAlFinal,
                                 const QString &capitulo)
{
    const QStringList &columnas = lineas.columnas();
    if (primeraDeGrupo < 0 || primeraDeGrupo >= columnas.size())
        throw ErrorVeltrano(QStringLiteral("Las filas no tienen columnas de grupo desde la %1").arg(primeraDeGrupo));
    struct Grupo
    {
        QVariantList fila;
        FilasReporte lineas;
    };
    std::vector<Grupo> grupos;
    QHash<QString, int> porClave;
    std::optional<QVariantList> grupoNulo;
    const int deGrupo = int(columnas.size()) - primeraDeGrupo;
    // The lines name their own columns only; their rows are the read ones,
    // shared, the group's values after them unnamed.
    const QStringList deLinea = columnas.mid(0, primeraDeGrupo);
    for (int f = 0; f < lineas.filas(); ++f) {
        const QVariantList &linea = lineas.fila(f);
        const QString clave = claveGrupo(linea.at(primeraDeGrupo));
        if (clave.isNull()) {
            if (!grupoNulo)
                grupoNulo = linea.mid(primeraDeGrupo, deGrupo);
            continue;
        }
        auto it = porClave.constFind(clave);
        if (it == porClave.constEnd()) {
            it = porClave.insert(clave, int(grupos.size()));
            grupos.push_back({linea.mid(primeraDeGrupo, deGrupo), FilasReporte(deLinea)});
        }
        grupos[std::size_t(*it)].lineas.agregar(linea);
    }
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo &a, const Grupo &b) {
        return CompararValoresReporte(a.fila.first(), b.fila.first()) < 0;
    });
    if (grupoNulo)
        grupos.insert(nulosAlFinal ? grupos.end() : grupos.begin(), Grupo{*grupoNulo, FilasReporte(deLinea)});
    FilasReporte r(columnas.mid(primeraDeGrupo));
    std::vector<FilasReporte> hijos;
    hijos.reserve(grupos.size());
    for (Grupo &g : grupos) {
        r.agregar(std::move(g.fila));
        hijos.push_back(std::move(g.lineas));
    }
    r.fijarCapitulo(capitulo, std::move(hijos));
    return r;
}

void FijarEtiquetasReporte(DisenoReporte &diseno, const QString &empresa, const QString &emitio, bool conTitulo,
                           const QString &titulo)
{
    diseno.fijarTexto(QStringLiteral("EMPRESA"), empresa);
    diseno.fijarTexto(QStringLiteral("Emitio"), emitio);
    if (conTitulo)
        diseno.fijarTexto(QStringLiteral("Titulo1"), titulo);
}

QString TextoEmitio(const QString &equipo, const QString &usuario)
{
    return equipo + QLatin1Char('\\') + usuario;
}

QString AvisoErrorReporte(qint32 numero, const QString &impresora)
{
    if (numero == kReporteSinFilas)
        return QStringLiteral("No existen registros en la base de datos");
    if (numero == kReporteSinImpresora)
        return TextoReporteSinImpresora();
    if (numero == kReporteMasAnchoQuePapel) {
        const QStringList lineas{QStringLiteral("Para este modelo de impresora: ") + impresora,
                                 QString(),
                                 QStringLiteral("Se debe hacer lo siguiente:"),
                                 QString(),
                                 QStringLiteral("Ir a panel de control"),
                                 QStringLiteral("Impresoras y faxes"),
                                 QStringLiteral("Preferencias de impresión..."),
                                 QStringLiteral("Opciones avanzadas..."),
                                 QString(),
                                 QStringLiteral("Tamaño del papel: CARTA")};
        return lineas.join(QStringLiteral("\r\n"));
    }
    return QString();
}

FilasReporte RelacionarFilas(FilasReporte padre, const FilasReporte &hijos, const QString &columnaPadre,
                             const QString &columnaHijo)
{
    const int cp = padre.columna(columnaPadre), ch = hijos.columna(columnaHijo);
    if (cp < 0 || ch < 0)
        throw ErrorVeltrano(
            QStringLiteral("El capítulo registro no tiene la columna %1").arg(cp < 0 ? columnaPadre : columnaHijo));
    std::vector<FilasReporte> grupos(std::size_t(padre.filas()), FilasReporte(hijos.columnas()));
    QHash<QString, QList<int>> porClave;
    for (int p = 0; p < padre.filas(); ++p) {
        const QString k = claveRelacion(padre.fila(p).at(cp));
        if (!k.isNull())
            porClave[k] << p;
    }
    for (int h = 0; h < hijos.filas(); ++h) {
        const auto encontrados = porClave.constFind(claveRelacion(hijos.fila(h).at(ch)));
        if (encontrados == porClave.constEnd())
            continue;
        for (int p : *encontrados)
            grupos[std::size_t(p)].agregar(hijos.fila(h));
    }
    padre.fijarHijos(std::move(grupos));
    return padre;
}
