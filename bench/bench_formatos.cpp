// Saving and opening the largest designed format (50 objects of each kind in
// every section, 1,850 object rows, every property set) in the generated
// company of a million invoice lines.
//
// The save (GuardarFormato, replacing the stored format whole) is set beside
// the raw insert of the same rows (the four tables' rows of the format, read
// back after a first save) under another key in one transaction, through the
// driver's own calls, each table's insert prepared once; the opening
// (LeerFormato, with its checks) beside the raw select of its rows, every
// value read as text through the driver's own calls. Turns alternate
// (TurnoAlterno), medians of 15 turns. Goals: the save within 3x, the
// opening within 2x.
//
//   VELTRANO_TIPO_PRUEBA=Access build/bin/bench_formatos
//
// VELTRANO_BENCH_TAMANOS chooses the sizes (1000000 by default); the
// companies are made once and kept (see empresaencache.h).
// VELTRANO_BENCH_TURNOS=N takes N turns instead of 15.
#include "empresaencache.h"
#include "platform/error.h"
#include "printing/formatos/guardadoformato.h"
#include "printing/formatos/lecturaformato.h"
#include "referencias.h"
#include "soporte.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

const int kTurnos = qEnvironmentVariableIsSet("VELTRANO_BENCH_TURNOS")
                        ? qEnvironmentVariableIntValue("VELTRANO_BENCH_TURNOS")
                        : 15;
const QString kClave = QStringLiteral("Facturas-A");
const QStringList kFuentes{QStringLiteral("Arial"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman")};
const char *const kTablas[] = {"reporte", "reporte secciones", "reporte controles", "impresoras"};

// Every object a format can hold, each property away from a new object's
// value.
DocumentoFormato formatoMayor()
{
    DocumentoFormato d(QStringLiteral("Facturas"));
    d.reporte[ColumnaReporte::ReportWidth] = QStringLiteral("10800");
    d.reporte[ColumnaReporte::Impresora] = QStringLiteral("HP LaserJet 4250");
    int vuelta = 0;
    for (const ClaseObjeto &c : ClasesObjeto()) {
        for (int s = 0; s < kSeccionesFormato; ++s) {
            int n;
            while ((n = d.agregarObjeto(c.tipo, s)) > 0) {
                ++vuelta;
                FilaFormato &f = d.objeto(c.tipo, s, n);
                d.fijarGeometria(c.tipo, s, n, {200 + n, 100 * n, 20 * n, 900});
                for (const PropiedadObjeto &p : PropiedadesObjeto()) {
                    const int col = p.columnaPorTipo[std::size_t(IndiceTipo(c.tipo))];
                    switch (col ? p.forma : FormaPropiedad::Posicion) {
                    case FormaPropiedad::Color:
                        f[col] = QString::number(vuelta * 97);
                        break;
                    case FormaPropiedad::TamanoFuente:
                        f[col] = QStringLiteral("9.5");
                        break;
                    case FormaPropiedad::Lista:
                        f[col] = p.lista(c.tipo).at(vuelta % p.lista(c.tipo).size());
                        break;
                    case FormaPropiedad::SiNo:
                        f[col] = vuelta % 2 ? QStringLiteral("Si") : QStringLiteral("No");
                        break;
                    case FormaPropiedad::Texto:
                        f[col] = QStringLiteral("Texto del objeto %1").arg(vuelta);
                        break;
                    case FormaPropiedad::Fuente:
                        f[col] = kFuentes.at(vuelta % kFuentes.size());
                        break;
                    case FormaPropiedad::Imagen:
                        f[col] = QStringLiteral("logotipo%1.png").arg(n);
                        break;
                    case FormaPropiedad::Posicion:
                        break;
                    }
                }
            }
        }
    }
    return d;
}

// The format's stored rows inserted again under another key, in one
// transaction, each table's insert prepared once.
class InsercionFormato
{
public:
    explicit InsercionFormato(const BaseDatos &bd)
        : m_sentencias(bd)
    {
        for (const char *tabla : kTablas) {
            Tabla t;
            t.filas = LeerFilasModelo(bd, QLatin1String(tabla), QStringLiteral("reporte"), kClave);
            t.columnaClave = t.filas.constFirst().columnas.indexOf(QStringLiteral("reporte"));
            t.sentencia = m_sentencias.preparar(
                m_sentencias.insercion(QLatin1String(tabla), t.filas.constFirst().columnas));
            m_tablas.push_back(t);
        }
    }

    void insertar(const QString &clave)
    {
        m_sentencias.ejecutar("begin");
        for (const Tabla &t : m_tablas) {
            for (const FilaModelo &f : t.filas) {
                QVariantList valores = f.valores;
                valores[t.columnaClave] = clave;
                m_sentencias.correr(t.sentencia, valores);
            }
        }
        m_sentencias.ejecutar("commit");
    }

    int filas() const
    {
        int n = 0;
        for (const Tabla &t : m_tablas)
            n += int(t.filas.size());
        return n;
    }

private:
    struct Tabla
    {
        QList<FilaModelo> filas;
        qsizetype columnaClave = 0;
        int sentencia = 0;
    };
    SentenciasDirectas m_sentencias;
    std::vector<Tabla> m_tablas;
};

double milisegundos(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

void medir(int partidas)
{
    ParametrosGenerador p;
    p.facturas = qMax(1, partidas / p.partidasPorFactura);
    QElapsedTimer t;
    t.start();
    EmpresaEnCache empresa(QStringLiteral("formatos-%1").arg(partidas), p);
    std::printf("Empresa de %d partidas de factura %s en %.1f s\n", partidas,
                empresa.generada() ? "generada" : "copiada", t.nsecsElapsed() / 1e9);
    const BaseDatos &bd = empresa.bd();
    const DocumentoFormato formato = formatoMayor();
    GuardarFormato(bd, formato, kClave, QStringLiteral("EQUIPO1"));
    InsercionFormato insercion(bd);

    std::vector<double> guardado, insertado, lectura, seleccion;
    for (int i = 0; i < kTurnos; ++i) {
        TurnoAlterno(
            i,
            [&] {
                guardado.push_back(
                    milisegundos([&] { GuardarFormato(bd, formato, kClave, QStringLiteral("EQUIPO1")); }));
            },
            [&] {
                insertado.push_back(milisegundos([&] { insercion.insertar(QStringLiteral("Facturas-R%1").arg(i)); }));
            });
    }
    int objetos = 0;
    for (int i = 0; i < kTurnos; ++i) {
        TurnoAlterno(
            i,
            [&] {
                lectura.push_back(milisegundos([&] {
                    const LecturaFormato r = LeerFormato(bd, kClave, QStringLiteral("EQUIPO1"), kFuentes);
                    if (!r.rechazos.isEmpty())
                        throw ErrorVeltrano(r.rechazos.join(QLatin1Char('\n')));
                    objetos = int(r.documento.Controles.size()) - 8;
                }));
            },
            [&] {
                double s = 0;
                for (const char *tabla : kTablas) {
                    qint64 filas = 0;
                    s += LecturaCompleta(
                        bd, QStringLiteral("select * from [%1] where reporte = ?").arg(QLatin1String(tabla)), filas,
                        {kClave});
                }
                seleccion.push_back(s * 1000);
            });
    }
    const double g = Mediana(guardado), r = Mediana(insertado), l = Mediana(lectura), s = Mediana(seleccion);
    std::printf("%s %9d partidas, %d filas: guardado %8.2f ms, inserción directa %8.2f ms, razón %.2f (meta 3)\n",
                TipoDeBench().c_str(), partidas, insercion.filas(), g, r, g / r);
    std::printf("%s %9d partidas, %d objetos: lectura %8.2f ms, selección directa %8.2f ms, razón %.2f (meta 2)\n",
                TipoDeBench().c_str(), partidas, objetos, l, s, l / s);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        for (const int partidas : TamanosDeBench("1000000"))
            medir(partidas);
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
