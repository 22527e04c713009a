// The kill probe: a second process saves CFDI credit notes or invoices
// through the save routines and places each sealed file as the windows do,
// and is killed (SIGKILL) at a random moment, round after round. After each
// kill the session-load check runs, and then no file written aside may be
// left and every committed sealed document must have its file stating its
// stored seal. Not part of ./test: run it by hand (bench/README.md).
//
//   sonda_matanza [rondas por clase, 200] [semilla]
//
// VELTRANO_TIPO_PRUEBA (Access or Sql) chooses the database kind, as for the
// tests.
#include "../fiscal/escenariofiscal.h"
#include "facturaconlineas.h"
#include "facturaprueba.h"
#include "notaprueba.h"
#include "sesionprueba.h"

#include "common/documentos/saldos.h"
#include "common/instalarcomun.h"
#include "common/sesion/entorno.h"
#include "fiscal/emision/despachoemision.h"
#include "fiscal/instalarfiscal.h"
#include "fiscal/regeneracion/archivospendientes.h"
#include "platform/settings/configuracioninstalacion.h"
#include "platform/xml/documentoxml.h"
#include "sales/facturas/guardadofactura.h"
#include "sales/notas/guardadonota.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

const QString kFactura = QStringLiteral("20-A");

Sesion sesionDe()
{
    Sesion s;
    s.Usuario = QStringLiteral("CAJERO");
    s.Equipo = QStringLiteral("CAJA1");
    s.Tienda = 1;
    return s;
}

// The process that is killed: saves documents of its class one after the
// other, each placed as the window places it, until it is killed.
int hijo(const QString &clase, const QString &cadena, const QString &raiz, qint64 desde)
{
    ConfiguracionInstalacion::usarCarpetasDePrueba(raiz + QStringLiteral("/sistema"),
                                                   raiz + QStringLiteral("/usuario"));
    InterfazGuion::instalar();
    InstalarFiscal();
    const BaseDatos bd = BaseDatos::abrir(cadena);
    entorno().base = bd;
    const Carpetas carpetas = CarpetasEscenario(raiz);
    Empresa empresaConIva = EmpresaEscenario();
    empresaConIva.Impuesto = 16;
    std::printf("listo\n");
    std::fflush(stdout);
    // Dates inside the test certificate's validity, one second apart, later
    // round after round.
    const QDateTime inicio(QDate(2019, 6, 1), QTime(8, 0, 0));
    for (qint64 n = desde;; ++n) {
        const QDateTime ahora = inicio.addSecs(n);
        std::optional<ResultadoEmision> emision;
        if (clase == QLatin1String("nota")) {
            NotaSinVentana n;
            n.d = DatosNotaPrueba(ahora);
            n.d.Serie = QStringLiteral("A");
            // The folio the window shows: the series' next one.
            n.d.Folio = SiguienteFolioNota(bd, n.d.Serie);
            n.d.Cliente = 1;
            n.d.LugarExpedicion = QStringLiteral("GUADALAJARA, JALISCO");
            n.d.Descripcion = QStringLiteral("DEVOLUCION DE MERCANCIA");
            n.d.Partidas = {PartidaNotaPrueba(1, kFactura, QStringLiteral("P1"), 1, 1, QStringLiteral("1"))};
            ContextoGuardadoNota ctx;
            ctx.bd = bd;
            ctx.sesion = sesionDe();
            ctx.empresa = empresaConIva;
            ctx.carpetas = carpetas;
            const ResultadoGuardadoNota r = GuardarNotaCliente(ctx, n, true);
            if (!r.guardado || !r.emision) {
                std::fprintf(stderr, "nota no guardada: %s\n",
                             r.emision   ? qPrintable(r.emision->mensaje)
                             : r.rechazo ? qPrintable(r.rechazo->mensaje)
                                         : "");
                return 2;
            }
            emision = *r.emision;
        } else {
            FacturaConLineas f;
            f.d = DatosFacturaPrueba(ahora);
            f.d.Cliente = 1;
            f.d.LugarExpedicion = QStringLiteral("GUADALAJARA, JALISCO");
            ContextoGuardadoFactura ctx;
            ctx.bd = bd;
            ctx.sesion = sesionDe();
            ctx.empresa = empresaConIva;
            ctx.carpetas = carpetas;
            const ResultadoGuardadoFactura r = GuardarFactura(ctx, f, true);
            if (!r.guardado || !r.emision) {
                std::fprintf(stderr, "factura no guardada: %s\n",
                             r.emision   ? qPrintable(r.emision->mensaje)
                             : r.rechazo ? qPrintable(r.rechazo->mensaje)
                                         : "");
                return 2;
            }
            emision = *r.emision;
        }
        ColocarXmlGuardado(ContextoRegeneracion{bd, carpetas}, *emision);
    }
}

struct Cuenta
{
    int rondas = 0;
    int documentos = 0;       // committed sealed documents seen after the rounds
    int conArchivoAparte = 0; // rounds whose kill left a file written aside
    int reconstruidos = 0;    // files the check wrote again
    int fallas = 0;           // rounds after whose check something was missing or left
    int sinMatar = 0;         // rounds whose child had ended before the kill
};

// The documents of the class not verified yet: each must have its file
// stating its stored seal. Answers how many failed.
int verificar(const BaseDatos &bd, const QString &carpeta, const QString &clase, QSet<QString> &vistos, int *nuevos)
{
    const QString sql = clase == QLatin1String("nota")
                            ? QStringLiteral("select nota, sello from [notas cliente] where sello <> ''")
                            : QStringLiteral("select factura, sello from facturas where sello <> ''");
    Consulta c(bd, bd.traducir(sql));
    c.ejecutar();
    int fallas = 0;
    while (c.siguiente()) {
        const QString clave = c.valor(0).toString();
        if (vistos.contains(clave))
            continue;
        ++*nuevos;
        QFile f(carpeta + QLatin1Char('/') + clave + QStringLiteral(".xml"));
        bool bien = false;
        if (f.open(QIODevice::ReadOnly)) {
            try {
                bien = DocumentoXml::leer(f.readAll()).raiz().atributo(QStringLiteral("sello"))
                       == c.valor(1).toString();
            } catch (const ErrorVeltrano &) {
            }
        }
        if (bien)
            vistos.insert(clave);
        else {
            ++fallas;
            std::fprintf(stderr, "  %s sin su archivo sellado\n", qPrintable(clave));
        }
    }
    return fallas;
}

// One class's rounds on a company of its own: the scenario's invoice and
// credit-note series share their letters, so their files would share names.
int rondasDe(const QString &clase, int rondas, QRandomGenerator &azar)
{
    SesionPrueba sesion;
    EscenarioFiscal esc(sesion.bd());
    esc.seriesSatYCliente();
    // Folios for every round's saves.
    for (const char *tabla : {"[folios facturas]", "[folios notas]"})
        sesion.bd().ejecutar(QStringLiteral("update %1 set foliofinal = 100000000").arg(QLatin1String(tabla)));
    OlvidarEmisiones();
    InstalarFiscal();
    const BaseDatos &bd = sesion.bd();
    for (const char *p : {"P1", "P2"})
        ProductoPrueba(bd, QString::fromLatin1(p), {{"almacen1", 1e9}});
    // The invoice the credit notes return goods of: enough of both for every
    // round.
    FacturaGuardadaPrueba(bd, 20, {{"cliente", 1}, {"total", 1e9}}, false);
    InsertarFilaValida(bd, QStringLiteral("facturas detalles"),
                       {{"factura", kFactura},
                        {"item", 1},
                        {"codigo", QStringLiteral("P1")},
                        {"descripcion", QStringLiteral("LINEA 1")},
                        {"unidad", QStringLiteral("PZA")},
                        {"cantidad", 1e7},
                        {"precio", 100},
                        {"dcto", 0},
                        {"impuesto", 16},
                        {"costo", 50}});
    RecalcularSaldosFacturas(bd, QStringLiteral("'20-A'"));
    const QString cadena = sesion.base().conexion().CadenaConexion;
    const QString carpeta = esc.c.Xml;
    {
        Cuenta cuenta;
        QSet<QString> vistos;
        QElapsedTimer reloj;
        reloj.start();
        for (int ronda = 0; ronda < rondas; ++ronda) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--hijo"), clase, cadena, esc.carpeta(), QString::number(qint64(ronda) * 1000)});
            if (!p.waitForStarted() || !p.waitForReadyRead(30000)) {
                std::fprintf(stderr, "el proceso hijo no empezó\n");
                return 2;
            }
            // A moment of its saves: from none to several.
            QThread::usleep(azar.bounded(0u, 200000u));
            if (p.state() == QProcess::Running)
                p.kill();
            else
                ++cuenta.sinMatar;
            p.waitForFinished(30000);
            ++cuenta.rondas;
            int fallas = 0;
            const RevisionArchivosXml r = RevisarArchivosXml(ContextoRegeneracion{bd, esc.c});
            if (r.fallido)
                ++fallas;
            if (r.temporales > 0)
                ++cuenta.conArchivoAparte;
            cuenta.reconstruidos += r.reconstruidos;
            for (const QString &n : QDir(carpeta).entryList(QDir::Files | QDir::Hidden))
                if (EsArchivoAparte(n)) {
                    ++fallas;
                    std::fprintf(stderr, "  archivo aparte que quedó: %s\n", qPrintable(n));
                }
            fallas += verificar(bd, carpeta, clase, vistos, &cuenta.documentos);
            if (fallas > 0) {
                ++cuenta.fallas;
                std::fprintf(stderr, "ronda %d de %s: %d fallas\n", ronda + 1, qPrintable(clase), fallas);
            }
        }
        std::printf("%s: %d rondas (%d sin matar), %d documentos sellados, %d rondas con archivo aparte, "
                    "%d archivos reconstruidos, %d rondas con falla, %.1f s\n",
                    qPrintable(clase), cuenta.rondas, cuenta.sinMatar, cuenta.documentos, cuenta.conArchivoAparte,
                    cuenta.reconstruidos, cuenta.fallas, reloj.elapsed() / 1000.0);
        std::fflush(stdout);
        return cuenta.fallas;
    }
}

int padre(int rondas, quint64 semilla)
{
    QRandomGenerator azar(semilla);
    std::printf("sonda de matanza: %s, %d rondas por clase, semilla %llu\n",
                BasePrueba::tipoDePrueba() == TipoBase::Sql ? "servidor (Sql)" : "archivo (Access)", rondas,
                static_cast<unsigned long long>(semilla));
    int fallas = 0;
    for (const QString &clase : {QStringLiteral("nota"), QStringLiteral("factura")})
        fallas += rondasDe(clase, rondas, azar);
    return fallas == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstalarComun();
    const QStringList args = app.arguments();
    if (args.size() == 6 && args.at(1) == QLatin1String("--hijo"))
        return hijo(args.at(2), args.at(3), args.at(4), args.at(5).toLongLong());
    const int rondas = args.size() > 1 ? args.at(1).toInt() : 200;
    const quint64 semilla = args.size() > 2 ? args.at(2).toULongLong() : QRandomGenerator::global()->generate64();
    try {
        return padre(rondas > 0 ? rondas : 200, semilla);
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s | %s\n", qPrintable(e.descripcion()), qPrintable(e.textoMotor()));
        return 2;
    }
}
