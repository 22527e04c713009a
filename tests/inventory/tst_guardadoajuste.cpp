// The inventory adjustment checks and saves on both database kinds: the
// checks in their order, the rows as stored, the stock per code against the
// full rebuild, the folio taken at the save, the edit save's refusals of a
// row changed elsewhere, a failure at each step leaving nothing, and
// workstations saving at once.
#include "ajusteprueba.h"
#include "sesionprueba.h"

#include "common/documentos/numeracion.h"
#include "inventory/ajustes/guardadoajuste.h"
#include "platform/error.h"

#include "registropruebas.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

const QStringList kCodigos{"P1", "P2", "P3"};

} // namespace

class TstGuardadoAjuste : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }
    QDate hoy() const { return FechaServidor(bd(), false).date(); }

    ContextoGuardadoAjuste contexto(int tienda = 1) const
    {
        ContextoGuardadoAjuste c;
        c.bd = bd();
        c.sesion.Usuario = QStringLiteral("ALMACEN");
        c.sesion.Equipo = QStringLiteral("CAJA1");
        c.sesion.Tienda = tienda;
        return c;
    }

    QString guardado(const DatosAjuste &d, int tienda = 1)
    {
        const ResultadoGuardadoAjuste r = GuardarAjuste(contexto(tienda), d);
        if (!r.guardado)
            qWarning("%s", qPrintable(r.rechazo ? r.rechazo->mensaje : QString()));
        return r.guardado ? r.clave : QString();
    }

    ResultadoGuardadoAjuste cambiar(const QString &clave, const DatosAjuste &d)
    {
        ContextoGuardadoAjuste ctx = contexto(2);
        ctx.sesion.Usuario = QStringLiteral("OTRO");
        ctx.sesion.Equipo = QStringLiteral("CAJA9");
        ctx.clave = clave;
        return GuardarCambiosAjuste(ctx, d);
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        for (const QString &c : kCodigos)
            ProductoAjustePrueba(bd(), c);
    }
    void cleanup() { m_sesion.reset(); }

    // ---- checks

    void revisiones_data()
    {
        QTest::addColumn<bool>("cambio");
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<int>("foco");
        const QString obs = QStringLiteral("Se requiere la entrada de una observación");
        const QString fecha = QStringLiteral("Este movimiento se encuentra fuera de fecha");
        for (bool cambio : {false, true}) {
            const QString a = cambio ? QStringLiteral("cambio-") : QStringLiteral("alta-");
            auto fila = [&](const char *nombre) -> QTestData & {
                return QTest::newRow(qPrintable(a + QString::fromLatin1(nombre)));
            };
            fila("todo-bien") << cambio << ""
                              << "" << 0;
            fila("sin-obs") << cambio << "sin-obs,mes" << obs << int(FocoAjuste::Obs);
            fila("obs-en-blanco") << cambio << "blancos" << obs << int(FocoAjuste::Obs);
            fila("mes-anterior") << cambio << "mes" << (cambio ? fecha : QString())
                                 << (cambio ? int(FocoAjuste::Rejilla) : 0);
            fila("mes-anterior-gerente") << cambio << "mes,gerente"
                                         << "" << 0;
            fila("mes-anterior-administrador") << cambio << "mes,administrador"
                                               << "" << 0;
        }
    }
    void revisiones()
    {
        QFETCH(bool, cambio);
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QFETCH(int, foco);
        const QStringList c = caso.split(QLatin1Char(','), Qt::SkipEmptyParts);
        DatosAjuste d = DatosAjustePrueba(QDate(2026, 5, 20), 1, {PartidaAjustePrueba(1, "P1", 1, 0)});
        if (c.contains(QLatin1String("sin-obs")))
            d.Obs.clear();
        if (c.contains(QLatin1String("blancos")))
            d.Obs = QStringLiteral("   ");
        if (c.contains(QLatin1String("mes")))
            d.Fecha = QDate(2026, 4, 30);
        Sesion s;
        s.Gerente = c.contains(QLatin1String("gerente"));
        s.Administrador = c.contains(QLatin1String("administrador"));
        const std::optional<RechazoAjuste> r = RevisarAjuste(d, s, cambio, QDate(2026, 5, 2));
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        if (r)
            QCOMPARE(int(r->foco), foco);
    }

    // ---- the add save

    void altaColumnas()
    {
        // Opened for "ALMACEN3": P1 on two lines, P2 on one.
        DatosAjuste d = DatosAjustePrueba(QDate(2026, 3, 10), 3,
                                          {PartidaAjustePrueba(1, "P1", 3, 1, 10.5, 4),
                                           PartidaAjustePrueba(2, "P2", 0, 2, 20, 7),
                                           PartidaAjustePrueba(4, "P1", 5, 0, 1)});
        const ResultadoGuardadoAjuste r = GuardarAjuste(contexto(3), d);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("1-A"));
        QCOMPARE(r.folio, 1);
        QCOMPARE(FilasDe(bd(), "select ajuste, serie, folio, fecha, periodo, almacen, obs, status, usuario, equipo, "
                               "tienda, [motivo de baja], total from [ajustes de inventario]"),
                 QStringList{"1-A|A|1|2026-03-10|2026|ALMACEN3|CONTEO FISICO|ALTA|ALMACEN|CAJA1|3||-14"});
        // (3 - 1) x 10.5 + (0 - 2) x 20 + 5 x 1 = 21 - 40 + 5; Real = Existencias + Entradas - Salidas.
        QCOMPARE(FilasDe(bd(), "select ajuste, fecha, item, codigo, descripcion, unidad, existencias, entradas, "
                               "salidas, [real], costo, tienda, almacen from [ajustes de inventario detalles] "
                               "order by item"),
                 QStringList({"1-A|2026-03-10|1|P1|PRODUCTO P1|PZA|4|3|1|6|10.5|3|3",
                              "1-A|2026-03-10|2|P2|PRODUCTO P2|PZA|7|0|2|5|20|3|3",
                              "1-A|2026-03-10|4|P1|PRODUCTO P1|PZA|0|5|0|5|1|3|3"}));
        // Only warehouse 3 moves: P1 by both its lines (2 + 5).
        QCOMPARE(ExistenciasDe(bd(), kCodigos), QStringList({"P1:0,0,7,0,0", "P2:0,0,-2,0,0", "P3:0,0,0,0,0"}));
    }

    void existenciasPorCodigo_data()
    {
        QTest::addColumn<int>("almacen");
        QTest::addColumn<double>("previa");        // entries of an earlier adjustment of P1
        QTest::addColumn<QList<double>>("lineas"); // entradas, salidas per line of P1 ("p1" the second)
        QTest::addColumn<QString>("esperado");
        QTest::newRow("dos-lineas-almacen2") << 2 << 0.0 << QList<double>{5, 0, 3, 0} << "P1:0,8,0,0,0";
        QTest::newRow("solo-almacen5") << 5 << 0.0 << QList<double>{1, 4} << "P1:0,0,0,0,-3";
        QTest::newRow("salida-sin-existencia") << 1 << 5.0 << QList<double>{0, 20} << "P1:-15,0,0,0,0";
        QTest::newRow("entradas-y-salidas") << 3 << 2.5 << QList<double>{1.25, 0.5, 0, 3.25} << "P1:0,0,0,0,0";
    }
    void existenciasPorCodigo()
    {
        QFETCH(int, almacen);
        QFETCH(double, previa);
        QFETCH(QList<double>, lineas);
        if (previa != 0)
            QVERIFY(!guardado(DatosAjustePrueba(hoy(), almacen, {PartidaAjustePrueba(1, "P1", previa, 0)})).isEmpty());
        QList<PartidaAjuste> partidas;
        for (int i = 0; i + 1 < lineas.size(); i += 2)
            partidas << PartidaAjustePrueba(i + 1, i == 2 ? QStringLiteral("p1") : QStringLiteral("P1"), lineas.at(i),
                                            lineas.at(i + 1));
        QVERIFY(!guardado(DatosAjustePrueba(hoy(), almacen, partidas)).isEmpty());
        QTEST(ExistenciasDe(bd(), {"P1"}).constFirst(), "esperado");
        CompararConReconstruccion(bd(), kCodigos);
    }

    // The folio of the box is a preview: the save takes the next one.
    void folioTecleadoReemplazado()
    {
        InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario"),
                           {{"ajuste", "7-A"}, {"serie", "A"}, {"folio", 7}, {"status", "ALTA"}});
        InsertarFilaValida(bd(), QStringLiteral("ajustes de inventario"),
                           {{"ajuste", "20-B"}, {"serie", "B"}, {"folio", 20}, {"status", "ALTA"}});
        DatosAjuste d = DatosAjustePrueba(hoy(), 1, {PartidaAjustePrueba(1, "P1", 1, 0)});
        d.Folio = 99;
        const ResultadoGuardadoAjuste r = GuardarAjuste(contexto(), d);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("8-A"));
        QCOMPARE(FilasDe(bd(), "select folio from [ajustes de inventario] where ajuste = '8-A'"), QStringList{"8"});
    }

    // A line's text longer than its column or a figure that slipped past the
    // window's checks is refused naming the field and the row; nothing is
    // written and no stock moves.
    void partidaFueraDeSuCampo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        const QString maximo = QStringLiteral("pasa del máximo que admite: 999,999.9999.");
        QTest::newRow("unidad") << "unidad"
                                << "PIEZAS"
                                << "El campo Unidad admite hasta 5 caracteres en la fila 2";
        QTest::newRow("entradas-1e16") << "entradas"
                                       << "1e16"
                                       << "La cantidad de la línea 2 " + maximo;
        QTest::newRow("salidas-infinitas") << "salidas"
                                           << "inf"
                                           << "La cantidad de la línea 2 " + maximo;
        QTest::newRow("costo-menos-infinito") << "costo"
                                              << "-inf"
                                              << "El precio de la línea 2 " + maximo;
    }
    void partidaFueraDeSuCampo()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        PartidaAjuste p = PartidaAjustePrueba(2, "P2", 1, 0);
        if (campo == QLatin1String("unidad"))
            p.Unidad = valor;
        else if (campo == QLatin1String("entradas"))
            p.Entradas = valor.toDouble();
        else if (campo == QLatin1String("salidas"))
            p.Salidas = valor.toDouble();
        else
            p.Costo = valor.toDouble();
        const DatosAjuste d = DatosAjustePrueba(hoy(), 1, {PartidaAjustePrueba(1, "P1", 1, 0), p});
        const ResultadoGuardadoAjuste r = GuardarAjuste(contexto(), d);
        QVERIFY(!r.guardado);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        QCOMPARE(FilasDe(bd(), "select count(*) from [ajustes de inventario detalles]"), QStringList{"0"});
        QCOMPARE(ExistenciasDe(bd(), kCodigos), QStringList({"P1:0,0,0,0,0", "P2:0,0,0,0,0", "P3:0,0,0,0,0"}));
        // The edit save refuses the same.
        const QString clave = guardado(DatosAjustePrueba(hoy(), 1, {PartidaAjustePrueba(1, "P1", 1, 0)}));
        QVERIFY(!clave.isEmpty());
        const ResultadoGuardadoAjuste c = cambiar(clave, d);
        QVERIFY(!c.guardado);
        QCOMPARE(c.rechazo->mensaje, mensaje);
        QCOMPARE(ExistenciasDe(bd(), {"P1"}), QStringList{"P1:1,0,0,0,0"});
    }

    void sinAlmacen()
    {
        DatosAjuste d = DatosAjustePrueba(hoy(), 1, {PartidaAjustePrueba(1, "P1", 1, 0)});
        d.Almacen = QStringLiteral("GASTOS");
        const ResultadoGuardadoAjuste r = GuardarAjuste(contexto(), d);
        QVERIFY(!r.guardado);
        QCOMPARE(r.rechazo->mensaje, QStringLiteral("Se requiere conocer el número de almacen"));
        QCOMPARE(FilasDe(bd(), "select count(*) from [ajustes de inventario]"), QStringList{"0"});
    }

    // ---- the edit save

    void cambio_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("esperado");
        // Stored: P1 +5 and +3, P2 -2, in warehouse 2 (P1 8, P2 -2).
        QTest::newRow("sin-cambios") << "igual"
                                     << "P1:0,8,0,0,0|P2:0,-2,0,0,0|P3:0,0,0,0,0";
        QTest::newRow("linea-quitada") << "sin-p2"
                                       << "P1:0,8,0,0,0|P2:0,0,0,0,0|P3:0,0,0,0,0";
        QTest::newRow("otra-cantidad-y-producto") << "otra"
                                                  << "P1:0,1,0,0,0|P2:0,0,0,0,0|P3:0,-4,0,0,0";
        QTest::newRow("mas-de-dos-decimales") << "decimales"
                                              << "P1:0,8.12,0,0,0|P2:0,-2,0,0,0|P3:0,0,0,0,0";
    }
    void cambio()
    {
        QFETCH(QString, caso);
        const QString clave = guardado(
            DatosAjustePrueba(QDate(2026, 1, 15), 2,
                              {PartidaAjustePrueba(1, "P1", 5, 0), PartidaAjustePrueba(2, "P1", 3, 0),
                               PartidaAjustePrueba(3, "P2", 0, 2)}));
        QVERIFY(!clave.isEmpty());
        DatosAjuste d = DatosAjustePrueba(hoy(), 2,
                                          {PartidaAjustePrueba(1, "P1", 5, 0), PartidaAjustePrueba(2, "P1", 3, 0),
                                           PartidaAjustePrueba(5, "P2", 0, 2)});
        d.Obs = QStringLiteral("SEGUNDO CONTEO");
        d.MotivoBaja = QStringLiteral("COMO SE CARGO");
        if (caso == QLatin1String("sin-p2"))
            d.Partidas.removeLast();
        if (caso == QLatin1String("otra"))
            d.Partidas = {PartidaAjustePrueba(1, "P1", 1, 0), PartidaAjustePrueba(2, "P3", 0, 4)};
        if (caso == QLatin1String("decimales")) {
            // A stored 3.125 the window shows as 3.12 is stored rounded: the
            // stock moves by the difference.
            bd().ejecutar(bd().traducir(QStringLiteral("update [ajustes de inventario detalles] set entradas = 3.125 "
                                                       "where item = 2")));
            bd().ejecutar(QStringLiteral("update productos set almacen2 = almacen2 + 0.125 where codigo = 'P1'"));
            d.Partidas[1].Entradas = 3.12;
        }
        const ResultadoGuardadoAjuste r = cambiar(clave, d);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, clave);
        QTEST(ExistenciasDe(bd(), kCodigos).join(QLatin1Char('|')), "esperado");
        // Key, series, folio, warehouse and store as stored; user, machine,
        // date and year as saved now; item by grid row.
        QCOMPARE(FilasDe(bd(), "select ajuste, serie, folio, almacen, tienda, usuario, equipo, fecha, periodo, obs, "
                               "[motivo de baja], status from [ajustes de inventario]"),
                 QStringList{QStringLiteral("1-A|A|1|ALMACEN2|1|OTRO|CAJA9|%1|%2|SEGUNDO CONTEO|COMO SE CARGO|ALTA")
                                 .arg(hoy().toString(Qt::ISODate))
                                 .arg(hoy().year())});
        QStringList items;
        for (const PartidaAjuste &p : std::as_const(d.Partidas))
            items << QString::number(p.Item);
        QCOMPARE(FilasDe(bd(), "select item from [ajustes de inventario detalles] order by item"), items);
        QCOMPARE(FilasDe(bd(), "select distinct tienda from [ajustes de inventario detalles]"), QStringList{"1"});
        CompararConReconstruccion(bd(), kCodigos);
    }

    void cambioSobreFilaVieja_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("borrado") << "borrado"
                                 << "No se encuentra el ajuste 1-A: otro equipo lo eliminó";
        QTest::newRow("baja") << "baja"
                              << "El ajuste 1-A ya no se puede modificar: otro equipo lo dio de baja";
    }
    void cambioSobreFilaVieja()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        const QString clave = guardado(DatosAjustePrueba(hoy(), 1, {PartidaAjustePrueba(1, "P1", 4, 0)}));
        if (caso == QLatin1String("borrado")) {
            bd().ejecutar(bd().traducir(QStringLiteral("delete from [ajustes de inventario detalles]")));
            bd().ejecutar(bd().traducir(QStringLiteral("delete from [ajustes de inventario]")));
        } else {
            bd().ejecutar(bd().traducir(QStringLiteral("update [ajustes de inventario detalles] set entradas = 0, "
                                                       "salidas = 0, [real] = 0")));
            bd().ejecutar(
                bd().traducir(QStringLiteral("update [ajustes de inventario] set status = 'BAJA', total = 0")));
        }
        bd().ejecutar(QStringLiteral("update productos set almacen1 = 0 where codigo = 'P1'"));
        const ResultadoGuardadoAjuste r = cambiar(clave,
                                                  DatosAjustePrueba(hoy(), 1, {PartidaAjustePrueba(1, "P1", 9, 0)}));
        QVERIFY(!r.guardado);
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        QCOMPARE(r.rechazo->icono, Icono::Critico);
        QCOMPARE(ExistenciasDe(bd(), {"P1"}), QStringList{"P1:0,0,0,0,0"});
        QCOMPARE(FilasDe(bd(), "select count(*) from [ajustes de inventario detalles] where entradas <> 0"),
                 QStringList{"0"});
    }

    // ---- a failure at each step leaves nothing

    void fallaSinRastro_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("rotura");
        for (bool alta : {true, false}) {
            const QString a = alta ? QStringLiteral("alta-") : QStringLiteral("cambio-");
            for (const char *r : {"encabezado", "partidas", "total", "existencias"})
                QTest::newRow(qPrintable(a + QLatin1String(r))) << alta << QString::fromLatin1(r);
        }
    }
    void fallaSinRastro()
    {
        QFETCH(bool, alta);
        QFETCH(QString, rotura);
        const QString clave = alta ? QString()
                                   : guardado(DatosAjustePrueba(
                                       hoy(), 1,
                                       {PartidaAjustePrueba(1, "P1", 4, 0, 2), PartidaAjustePrueba(2, "P2", 0, 1, 3)}));
        const QStringList existencias = ExistenciasDe(bd(), kCodigos);
        const QString sqlEncabezados = QStringLiteral("select ajuste, obs, usuario, total, fecha from "
                                                      "[ajustes de inventario] order by ajuste");
        const QString sqlPartidas = QStringLiteral("select ajuste, item, codigo, entradas, salidas, costo from "
                                                   "[ajustes de inventario detalles] order by ajuste, item");
        const QStringList encabezados = FilasDe(bd(), sqlEncabezados);
        const QStringList partidas = FilasDe(bd(), sqlPartidas);
        DatosAjuste d = DatosAjustePrueba(hoy().addDays(alta ? 0 : -1), 1,
                                          {PartidaAjustePrueba(1, "P1", 1, 0, 5), PartidaAjustePrueba(2, "P3", 6, 0)});
        d.Obs = QStringLiteral("OTRO");
        if (rotura == QLatin1String("encabezado")) // longer than the column takes
            d.Obs = QString(256, QLatin1Char('X'));
        else if (rotura == QLatin1String("partidas"))
            d.Partidas[1].Descripcion = QString(256, QLatin1Char('X'));
        std::unique_ptr<TablaRota> rota;
        if (rotura == QLatin1String("total"))
            rota = std::make_unique<TablaRota>(bd(), QStringLiteral("ajustes de inventario"), QStringLiteral("update"));
        else if (rotura == QLatin1String("existencias"))
            rota = std::make_unique<TablaRota>(bd(), QStringLiteral("productos"), QStringLiteral("update"));
        ContextoGuardadoAjuste ctx = contexto();
        ctx.sesion.Usuario = QStringLiteral("OTRO");
        ctx.clave = clave;
        bool fallo = false;
        try {
            const ResultadoGuardadoAjuste r = alta ? GuardarAjuste(ctx, d) : GuardarCambiosAjuste(ctx, d);
            fallo = !r.guardado;
        } catch (const ErrorVeltrano &) {
            fallo = true;
        }
        QVERIFY(fallo);
        QCOMPARE(ExistenciasDe(bd(), kCodigos), existencias);
        QCOMPARE(FilasDe(bd(), sqlEncabezados), encabezados);
        QCOMPARE(FilasDe(bd(), sqlPartidas), partidas);
    }

    // ---- workstations at once

    void foliosConcurrentes()
    {
        const DestinoConexion destino = bd().destino();
        constexpr int kEquipos = 4;
        std::vector<std::thread> hilos;
        std::vector<ResultadoGuardadoAjuste> r(kEquipos);
        std::vector<QString> errores(kEquipos);
        const DatosAjuste d = DatosAjustePrueba(hoy(), 1, {PartidaAjustePrueba(1, "P1", 1, 0)});
        for (int i = 0; i < kEquipos; ++i)
            hilos.emplace_back([&, i] {
                ContextoGuardadoAjuste ctx = contexto();
                ctx.bd = BaseDatos::abrir(destino);
                try {
                    r[i] = GuardarAjuste(ctx, d);
                } catch (const ErrorVeltrano &e) {
                    errores[i] = e.descripcion();
                }
            });
        for (std::thread &h : hilos)
            h.join();
        QStringList claves;
        for (int i = 0; i < kEquipos; ++i) {
            QVERIFY2(r[i].guardado, qPrintable(errores[i]));
            claves << r[i].clave;
        }
        claves.sort();
        QCOMPARE(claves, QStringList({"1-A", "2-A", "3-A", "4-A"}));
        QCOMPARE(ExistenciasDe(bd(), {"P1"}), QStringList({"P1:4,0,0,0,0"}));
        CompararConReconstruccion(bd(), kCodigos);
    }

    // An edit that waits for a cancel under way on another workstation reads
    // the cancelled row once that lands, and is refused.
    void cambioContraBaja()
    {
        const QString clave = guardado(DatosAjustePrueba(hoy(), 1, {PartidaAjustePrueba(1, "P1", 3, 0)}));
        const BaseDatos otra = BaseDatos::abrir(bd().destino());
        auto baja = std::make_unique<UnidadDeTrabajo>(otra);
        otra.ejecutar(otra.traducir(QStringLiteral("update [ajustes de inventario] set status = 'BAJA', total = 0 "
                                                   "where ajuste = ?")),
                      {clave});
        otra.ejecutar(otra.traducir(QStringLiteral("update [ajustes de inventario detalles] set entradas = 0, "
                                                   "salidas = 0, [real] = 0 where ajuste = ?")),
                      {clave});
        otra.ejecutar(QStringLiteral("update productos set almacen1 = almacen1 - 3 where codigo = 'P1'"));
        std::atomic<bool> listo{false};
        ResultadoGuardadoAjuste r;
        QString error;
        const DestinoConexion destino = bd().destino();
        const DatosAjuste d = DatosAjustePrueba(hoy(), 1, {PartidaAjustePrueba(1, "P1", 9, 0)});
        std::thread cambio([&] {
            ContextoGuardadoAjuste ctx = contexto();
            ctx.bd = BaseDatos::abrir(destino);
            ctx.clave = clave;
            try {
                r = GuardarCambiosAjuste(ctx, d);
            } catch (const ErrorVeltrano &e) {
                error = e.descripcion();
            }
            listo = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        QVERIFY(!listo);
        baja->confirmar();
        baja.reset();
        cambio.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!r.guardado);
        QVERIFY(r.rechazo);
        QCOMPARE(r.rechazo->mensaje,
                 QStringLiteral("El ajuste 1-A ya no se puede modificar: otro equipo lo dio de baja"));
        QCOMPARE(ExistenciasDe(bd(), {"P1"}), QStringList({"P1:0,0,0,0,0"}));
        CompararConReconstruccion(bd(), kCodigos);
    }
};

VELTRANO_PRUEBA(TstGuardadoAjuste)
#include "tst_guardadoajuste.moc"
