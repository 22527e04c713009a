// The kill probe: a second process saves CFDI credit notes or invoices
// through the save routines and places each sealed file as the windows do,
// and is killed (SIGKILL) at a random moment, round after round. After each
// kill the session-load check runs, and then no file written aside may be
// left and every committed sealed document must have its file stating its
// stored seal. Not part of ./test: run it by hand (bench/README.md).
//
//   sonda_matanza [rondas por clase, 200] [semilla] [golpe]
//
// The kill falls at a random moment ("azar", the default) or is injected by
// the child itself at its n-th call, before or after it, of one kind:
// "sync" (fsync, fdatasync: the database's commit), "rename" (a file put in
// place) or "red" (send, recv: the server kind's round trips); n and the side
// are drawn per round. The probe defines those calls itself, so the
// libraries' calls reach it first and it hands them on to the system's.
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

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>

#include <dlfcn.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The call a child kills itself at: its kind, the how-many-th, and whether
// after the call has returned.
enum class Golpe { Azar, Sync, Renombrar, Red };
std::atomic<int> g_golpe{int(Golpe::Azar)};
std::atomic<long> g_objetivo{0};
std::atomic<bool> g_despues{false};
std::atomic<long> g_llamadas{0};

Golpe golpeDe(const QString &nombre)
{
    if (nombre == QLatin1String("sync"))
        return Golpe::Sync;
    if (nombre == QLatin1String("rename"))
        return Golpe::Renombrar;
    if (nombre == QLatin1String("red"))
        return Golpe::Red;
    return Golpe::Azar;
}

// Before the call (antes) and after it: the armed kind's n-th call dies on
// its side.
bool antes(Golpe g)
{
    if (g_golpe.load() != int(g) || g_objetivo.load() <= 0)
        return false;
    const bool es = g_llamadas.fetch_add(1) + 1 == g_objetivo.load();
    if (es && !g_despues.load())
        ::raise(SIGKILL);
    return es;
}
void despues(bool es)
{
    if (es)
        ::raise(SIGKILL);
}

template<typename F>
F real(const char *nombre)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nombre));
}

} // namespace

extern "C" int rename(const char *de, const char *a)
{
    static const auto f = real<int (*)(const char *, const char *)>("rename");
    const bool es = antes(Golpe::Renombrar);
    const int r = f(de, a);
    despues(es);
    return r;
}

extern "C" int fsync(int fd)
{
    static const auto f = real<int (*)(int)>("fsync");
    const bool es = antes(Golpe::Sync);
    const int r = f(fd);
    despues(es);
    return r;
}

extern "C" int fdatasync(int fd)
{
    static const auto f = real<int (*)(int)>("fdatasync");
    const bool es = antes(Golpe::Sync);
    const int r = f(fd);
    despues(es);
    return r;
}

extern "C" ssize_t send(int fd, const void *datos, size_t n, int banderas)
{
    static const auto f = real<ssize_t (*)(int, const void *, size_t, int)>("send");
    const bool es = antes(Golpe::Red);
    const ssize_t r = f(fd, datos, n, banderas);
    despues(es);
    return r;
}

extern "C" ssize_t recv(int fd, void *datos, size_t n, int banderas)
{
    static const auto f = real<ssize_t (*)(int, void *, size_t, int)>("recv");
    const bool es = antes(Golpe::Red);
    const ssize_t r = f(fd, datos, n, banderas);
    despues(es);
    return r;
}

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
int hijo(const QString &clase, const QString &cadena, const QString &raiz, qint64 desde, const QString &golpe)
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
    // Armed from here: "sync:12:1" dies right after its twelfth sync.
    const QStringList partes = golpe.split(QLatin1Char(':'));
    if (partes.size() == 3) {
        g_despues = partes.at(2) == QLatin1String("1");
        g_objetivo = partes.at(1).toLong();
        g_golpe = int(golpeDe(partes.at(0)));
    }
    // Dates inside the test certificate's validity, one second apart, later
    // round after round.
    const QDateTime inicio(QDate(2019, 6, 1), QTime(8, 0, 0));
    for (qint64 n = desde;; ++n) {
        const QDateTime ahora = inicio.addSecs(n);
        std::optional<ResultadoEmision> emision;
        if (clase == QLatin1String("nota")) {
            NotaSinVentana n;
            n.d = DatosNotaPrueba(ahora);
            n.d.Serie = QStringLiteral("NC");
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
    int sinGolpe = 0;         // injected rounds whose call never came (killed from outside after a while)
};

// How many calls of the kind a child makes before the drawn one, at most:
// enough to fall inside its first saves.
unsigned llamadasHasta(Golpe g)
{
    switch (g) {
    case Golpe::Sync:
        return 40;
    case Golpe::Renombrar:
        return 12;
    case Golpe::Red:
        return 400;
    default:
        return 0;
    }
}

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

// One class's rounds on a company of its own.
int rondasDe(const QString &clase, int rondas, QRandomGenerator &azar, Golpe golpe, const QString &nombreGolpe)
{
    SesionPrueba sesion;
    EscenarioFiscal esc(sesion.bd());
    esc.seriesSatYCliente();
    // The scenario's two tables share the letters A, which the start-up
    // check reports and leaves alone: each document kind has its own here.
    sesion.bd().ejecutar(QStringLiteral("update [folios notas] set serie = 'NC'"));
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
            const QString armado = golpe == Golpe::Azar ? QString()
                                                        : QStringLiteral("%1:%2:%3")
                                                              .arg(nombreGolpe)
                                                              .arg(azar.bounded(1u, llamadasHasta(golpe) + 1))
                                                              .arg(azar.bounded(2u));
            p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hijo"), clase, cadena, esc.carpeta(),
                                                              QString::number(qint64(ronda) * 1000), armado});
            if (!p.waitForStarted() || !p.waitForReadyRead(30000)) {
                std::fprintf(stderr, "el proceso hijo no empezó\n");
                return 2;
            }
            if (golpe == Golpe::Azar) {
                // A moment of its saves: from none to several.
                QThread::usleep(azar.bounded(0u, 200000u));
                if (p.state() == QProcess::Running)
                    p.kill();
                else
                    ++cuenta.sinMatar;
            } else if (!p.waitForFinished(5000)) {
                ++cuenta.sinGolpe;
                p.kill();
            } else if (p.exitStatus() != QProcess::CrashExit) {
                ++cuenta.sinMatar;
            }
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
        std::printf("%s, golpe %s: %d rondas (%d sin matar, %d sin llegar al golpe), %d documentos sellados, %d "
                    "rondas con archivo aparte, %d archivos reconstruidos, %d rondas con falla, %.1f s\n",
                    qPrintable(clase), qPrintable(nombreGolpe), cuenta.rondas, cuenta.sinMatar, cuenta.sinGolpe,
                    cuenta.documentos, cuenta.conArchivoAparte, cuenta.reconstruidos, cuenta.fallas,
                    reloj.elapsed() / 1000.0);
        std::fflush(stdout);
        return cuenta.fallas;
    }
}

int padre(int rondas, quint64 semilla, const QString &nombreGolpe)
{
    QRandomGenerator azar(semilla);
    std::printf("sonda de matanza: %s, %d rondas por clase, semilla %llu, golpe %s\n",
                BasePrueba::tipoDePrueba() == TipoBase::Sql ? "servidor (Sql)" : "archivo (Access)", rondas,
                static_cast<unsigned long long>(semilla), qPrintable(nombreGolpe));
    int fallas = 0;
    for (const QString &clase : {QStringLiteral("nota"), QStringLiteral("factura")})
        fallas += rondasDe(clase, rondas, azar, golpeDe(nombreGolpe), nombreGolpe);
    return fallas == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstalarComun();
    const QStringList args = app.arguments();
    if (args.size() == 7 && args.at(1) == QLatin1String("--hijo"))
        return hijo(args.at(2), args.at(3), args.at(4), args.at(5).toLongLong(), args.at(6));
    const int rondas = args.size() > 1 ? args.at(1).toInt() : 200;
    const quint64 semilla = args.size() > 2 && args.at(2).toULongLong() > 0 ? args.at(2).toULongLong()
                                                                            : QRandomGenerator::global()->generate64();
    const QString golpe = args.size() > 3 ? args.at(3) : QStringLiteral("azar");
    try {
        return padre(rondas > 0 ? rondas : 200, semilla, golpe);
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s | %s\n", qPrintable(e.descripcion()), qPrintable(e.textoMotor()));
        return 2;
    }
}
