/*
 * Keeps generated companies between runs and gives each run a private copy, then builds on that
 * copy the delivery notes that the save benchmarks store. The kept company is found by a name that
 * carries a fingerprint of schema and parameters; when absent, it is generated under a provisional
 * name and renamed once complete. The private copy is a temporary file or a server database that
 * the destructor drops. The save company adds stock and a list of product codes, from which the
 * note builder draws its lines.
 */
#include "empresaencache.h"

#include "baseprueba.h"

#include "platform/error.h"
#include "platform/esquema/esquema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

// The schema, the generator's parameters and the name, in a few characters.
QString huella(const QString &nombre, const ParametrosGenerador &p, TipoBase tipo)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString &s : Esquema::delPrograma().sentencias(tipo))
        h.addData(s.toUtf8());
    // The bars keep neighbouring numbers apart: without them 1 and 23 would hash like 12 and 3.
    h.addData(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                  .arg(p.clientes)
                  .arg(p.productos)
                  .arg(p.facturas)
                  .arg(p.partidasPorFactura)
                  .arg(p.remisiones)
                  .arg(p.compras)
                  .arg(p.tiendas)
                  .arg(p.semilla)
                  .arg(p.fraccionPagada)
                  .toUtf8());
    h.addData(nombre.toUtf8());
    return QString::fromLatin1(h.result().toHex().left(10));
}

// Lower-case letters, digits and underscores, because the name goes unquoted into the rename
// statement and is compared exactly with the server's catalog: "guardado-1000000" gives
// "cache_guardado_1000000_" and the fingerprint.
QString nombreServidor(const QString &nombre, const QString &h)
{
    QString n = nombre.toLower();
    for (QChar &c : n)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return QStringLiteral("cache_%1_%2").arg(n, h);
}

void generar(const BaseDatos &bd, const ParametrosGenerador &p)
{
    // Leaves no unit of work open, which the server's vacuum needs: PostgreSQL refuses it inside a
    // transaction.
    GenerarEmpresa(bd, p);
    // A database in use has its statistics; a freshly filled one not yet.
    bd.ejecutar(bd.esServidor() ? QStringLiteral("vacuum analyze") : QStringLiteral("analyze"));
}

} // namespace

EmpresaEnCache::EmpresaEnCache(const QString &nombre, const ParametrosGenerador &p)
    : m_servidor(BasePrueba::tipoDePrueba() == TipoBase::Sql)
{
    const QString h = huella(nombre, p, m_servidor ? TipoBase::Sql : TipoBase::Access);
    if (!m_servidor) {
        const QString carpeta = QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-datos");
        QDir().mkpath(carpeta);
        const QString guardada = QStringLiteral("%1/%2-%3.mdb").arg(carpeta, nombre, h);
        if (!QFile::exists(guardada)) {
            // Filled under another name, so that a run cut short leaves no half-made company where
            // later runs look for a finished one.
            const QString nueva = guardada + QStringLiteral(".nueva");
            QFile::remove(nueva);
            {
                const BaseDatos bd = CrearBaseArchivo(nueva);
                generar(bd, p);
            }
            if (!QFile::rename(nueva, guardada))
                throw ErrorVeltrano(QStringLiteral("No se pudo guardar la empresa generada: ") + guardada);
            m_generada = true;
        }
        const QString copia = m_dir.filePath(QStringLiteral("empresa.mdb"));
        if (!QFile::copy(guardada, copia))
            throw ErrorVeltrano(QStringLiteral("No se pudo copiar la empresa generada: ") + guardada);
        m_bd = BaseDatos::abrirArchivo(copia);
        return;
    }
    const DestinoConexion servidor = BasePrueba::servidorDePrueba();
    DestinoConexion admin = servidor;
    // The rename runs from a separate database, since PostgreSQL can't rename the one a session is
    // connected to.
    admin.base = QStringLiteral("postgres");
    const QString plantilla = nombreServidor(nombre, h);
    {
        const BaseDatos a = BaseDatos::abrir(admin);
        if (a.escalar(QStringLiteral("select count(*) from pg_database where datname = ?"), {plantilla}).toInt() == 0) {
            DestinoConexion d = servidor;
            d.base = plantilla + QStringLiteral("_nueva");
            BorrarBaseServidor(d);
            {
                // Scoped so that the handle is gone before the rename, which PostgreSQL refuses
                // while another session uses the database.
                const BaseDatos bd = CrearBaseServidor(d);
                generar(bd, p);
            }
            a.ejecutar(QStringLiteral("alter database %1 rename to %2").arg(d.base, plantilla));
            m_generada = true;
        }
    }
    m_destino = servidor;
    // The process id keeps apart the copies of runs going at the same time.
    m_destino.base = QStringLiteral("bench_%1_%2").arg(QCoreApplication::applicationPid()).arg(plantilla);
    m_bd = CrearBaseServidor(m_destino, Esquema::delPrograma(), plantilla);
}

EmpresaEnCache::~EmpresaEnCache()
{
    // Lets go of the handle first: a server database can't be dropped while a session is in it.
    m_bd = BaseDatos();
    if (m_servidor) {
        try {
            BorrarBaseServidor(m_destino);
        } catch (const ErrorVeltrano &e) {
            // Only a warning, because an exception leaving a destructor would end the program.
            qWarning("%s", qPrintable(e.descripcion()));
        }
    }
}

EmpresaDeGuardado::EmpresaDeGuardado(const QString &nombre, int partidas, const ParametrosGenerador &parametros,
                                     const char *deQue, int existencias)
    : partidas(partidas)
{
    QElapsedTimer t;
    t.start();
    cache = std::make_unique<EmpresaEnCache>(QStringLiteral("%1-%2").arg(nombre).arg(partidas), parametros);
    std::printf("Empresa de %d partidas %s %s en %.1f s\n", partidas, deQue, cache->generada() ? "generada" : "copiada",
                t.nsecsElapsed() / 1e9);
    // Done on the copy at each run, so the kept company stays as generated.
    bd().ejecutar(QStringLiteral("update productos set almacen1 = ?"), {existencias});
    // A fixed order makes the same index pick the same product in each run.
    Consulta c(bd(), QStringLiteral("select codigo from productos order by codigo"));
    c.ejecutar();
    while (c.siguiente())
        codigos << c.valor(0).toString();
}

ParametrosGenerador ParametrosDeRemisiones(int partidas)
{
    // Whole division: 1,000,000 lines give 200,000 notes, and 1,003 give 200 notes with 1,000
    // lines.
    ParametrosGenerador p;
    p.facturas = 100;
    p.remisiones = partidas / 5;
    p.partidasPorRemision = 5;
    return p;
}

DatosRemision NuevaRemisionBench(EmpresaDeGuardado &e, int lineas, int pedidos)
{
    const BaseDatos &bd = e.bd();
    DatosRemision d;
    d.Serie = QStringLiteral("BENCH");
    d.Folio = 1; // the folio the window shows; the save takes the next one
    d.Cliente = 1;
    d.Agente = 1;
    d.Plazo = 30;
    d.Obs = QStringLiteral("ENTREGA");
    d.Metodo = 1;
    d.MetodoDePago = QStringLiteral("EFECTIVO");
    d.CondicionesDePago = QStringLiteral("CREDITO");
    d.Fecha = kFechaRemisionBench;
    d.Status = QStringLiteral("POR FACTURAR");
    d.Tipo = QStringLiteral("DIRECTA");
    d.ImpuestoRemision = 16;
    UnidadDeTrabajo t(bd);
    QStringList claves;
    for (int n = 0; n < pedidos; ++n) {
        const int folio = ++e.siguientePedido;
        const QString pedido = QStringLiteral("%1-PBENCH").arg(folio);
        bd.ejecutar(QStringLiteral("insert into pedidos (pedido, serie, folio, cliente, status, fecha, tipo, tienda, "
                                   "periodo, usuario, equipo) values (?, 'PBENCH', ?, 1, 'POR SURTIR', ?, 'DIRECTA', "
                                   "1, ?, 'JUAN', 'CAJA1')"),
                    {pedido, folio, kFechaRemisionBench, kFechaRemisionBench.year()});
        claves << pedido;
    }
    for (int l = 1; l <= lineas; ++l) {
        PartidaRemision p;
        p.Item = l;
        p.Codigo = e.codigos.at((e.siguientePedido * 13 + l) % e.codigos.size());
        p.Descripcion = QStringLiteral("PRODUCTO ") + p.Codigo;
        p.Unidad = QStringLiteral("PZA");
        p.Cantidad = l % 7 + 1;
        p.Precio = 10.5 * (l % 11 + 1);
        p.Impuesto = 16;
        p.Costo = 5;
        p.Com = 2;
        if (pedidos) {
            // Whole division puts the lines in consecutive blocks: 10 lines over 3 orders go 4, 3
            // and 3.
            p.Pedido = claves.at((l - 1) * pedidos / lineas);
            // The order asks for one unit more than the note delivers, and its items keep the
            // note's line numbers instead of starting at 1 in each order.
            bd.ejecutar(
                bd.traducir(QStringLiteral("insert into [pedidos detalles] (pedido, cliente, fecha, item, "
                                           "codigo, descripcion, unidad, cantidad, surtir, precio, dcto, "
                                           "impuesto, costo, com, tienda) values "
                                           "(?, 1, ?, ?, ?, ?, 'PZA', ?, ?, ?, 0, 16, 5, 2, 1)")),
                {p.Pedido, kFechaRemisionBench, l, p.Codigo, p.Descripcion, p.Cantidad + 1, p.Cantidad + 1, p.Precio});
        }
        d.Partidas << p;
    }
    t.confirmar();
    return d;
}

ContextoGuardadoRemision ContextoRemisionBench(const BaseDatos &bd)
{
    ContextoGuardadoRemision ctx;
    ctx.bd = bd;
    ctx.sesion.Usuario = QStringLiteral("JUAN");
    ctx.sesion.Equipo = QStringLiteral("CAJA1");
    ctx.sesion.Tienda = 1;
    return ctx;
}

QString GuardarRemisionBench(const BaseDatos &bd, const DatosRemision &d)
{
    const ResultadoGuardadoRemision r = GuardarRemision(ContextoRemisionBench(bd), d, true);
    // A refusal comes back in the result; it is thrown here so that a refused save can't pass for
    // a timed one.
    if (!r.guardado)
        throw ErrorVeltrano(QStringLiteral("La remisión no se guardó: ")
                            + (r.rechazo ? r.rechazo->mensaje : QString()));
    return r.clave;
}
