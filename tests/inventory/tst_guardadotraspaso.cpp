// The transfer checks and saves on both database kinds: the places, the
// checks in their order, the rows as stored with the line arithmetic, the
// stock movement per code against the rebuild from every movement line, the
// stock refused inside the unit, the edit's refusals of a row changed
// elsewhere and its reversal with the stored places, a failure at each step
// leaving nothing, and two workstations saving at once.
#include "sesionprueba.h"
#include "traspasoprueba.h"

#include "common/documentos/numeracion.h"
#include "inventory/traspasos/guardadotraspaso.h"
#include "platform/error.h"

#include "registropruebas.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

int Contar(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    return bd.escalar(bd.traducir(sql), valores).toInt();
}

QString Texto(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("null");
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 12);
    return v.toString();
}

// One stored row, its columns in the order asked.
QStringList Fila(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    Consulta c(bd, bd.traducir(sql));
    c.enlazar(valores).ejecutar();
    QStringList r;
    if (c.siguiente())
        for (int i = 0; i < c.columnas(); ++i)
            r << Texto(c.valor(i));
    return r;
}

} // namespace

class TstGuardadoTraspaso : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m_sesion;
    const BaseDatos &bd() const { return m_sesion->bd(); }

    ContextoGuardadoTraspaso contexto(bool sinExistencias = false) const
    {
        ContextoGuardadoTraspaso c;
        c.bd = bd();
        c.sesion.Usuario = QStringLiteral("ALMACEN");
        c.sesion.Equipo = QStringLiteral("BODEGA1");
        c.sesion.Tienda = 2;
        c.empresa.Guardar_Sin_Existencias = sinExistencias;
        return c;
    }

    ResultadoGuardadoTraspaso guardar(const DatosTraspaso &d, bool alta = true, const QString &clave = QString(),
                                      bool sinExistencias = false)
    {
        ContextoGuardadoTraspaso ctx = contexto(sinExistencias);
        ctx.clave = clave;
        try {
            return GuardarTraspaso(ctx, d, alta);
        } catch (const ErrorVeltrano &e) {
            qWarning("%s | %s", qPrintable(e.descripcion()), qPrintable(e.textoMotor()));
            throw;
        }
    }

    // A product with its stock, seeded as adjustment lines too so that the
    // rebuild agrees with it.
    void producto(const QString &codigo, const QList<double> &almacenes)
    {
        ProductoTraspaso(bd(), codigo, almacenes);
        for (int n = 1; n <= almacenes.size(); ++n)
            if (almacenes.at(n - 1) != 0)
                AjusteInicial(bd(), codigo, n, almacenes.at(n - 1));
    }

private Q_SLOTS:
    void init()
    {
        m_sesion = std::make_unique<SesionPrueba>();
        producto(QStringLiteral("P1"), {10, 10, 10, 10, 10});
        producto(QStringLiteral("P2"), {10, 10, 10, 10, 10});
    }
    void cleanup() { m_sesion.reset(); }

    // ---- places and checks

    void lugares_data()
    {
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<int>("numero");
        QTest::newRow("almacen1") << "ALMACEN1" << 1;
        QTest::newRow("almacen5") << "ALMACEN5" << 5;
        QTest::newRow("foraneo") << "FORANEO" << 0;
        QTest::newRow("almacen6") << "ALMACEN6" << -1;
        QTest::newRow("minusculas") << "almacen1" << -1;
        QTest::newRow("vacio") << "" << -1;
    }
    void lugares()
    {
        QFETCH(QString, lugar);
        QTEST(NumeroLugar(lugar), "numero");
        QCOMPARE(LugaresTraspaso(),
                 (QStringList{"ALMACEN1", "ALMACEN2", "ALMACEN3", "ALMACEN4", "ALMACEN5", "FORANEO"}));
    }

    void revisiones_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("obs");
        QTest::addColumn<int>("meses"); // the date's months before today
        QTest::addColumn<bool>("administrador");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("iguales-antes-que-obs") << true << "ALMACEN1"
                                               << "ALMACEN1"
                                               << "" << 0 << false << "El traspaso debe ser de diferente tipo";
        QTest::newRow("foraneo-ambos") << false << "FORANEO"
                                       << "FORANEO"
                                       << "X" << 0 << false << "El traspaso debe ser de diferente tipo";
        QTest::newRow("sin-obs-alta") << true << "ALMACEN1"
                                      << "ALMACEN2"
                                      << "  " << 0 << false << "Se requiere la entrada de una observación";
        QTest::newRow("sin-obs-cambio-antes-que-mes")
            << false << "ALMACEN1"
            << "ALMACEN2"
            << "" << 1 << false << "Se requiera la entrada de una observación";
        QTest::newRow("mes-anterior") << false << "ALMACEN1"
                                      << "ALMACEN2"
                                      << "X" << 1 << false << "Este movimiento se encuentra fuera de fecha";
        QTest::newRow("mismo-mes-otro-anio") << false << "ALMACEN1"
                                             << "ALMACEN2"
                                             << "X" << 12 << false << "Este movimiento se encuentra fuera de fecha";
        QTest::newRow("mes-anterior-administrador") << false << "ALMACEN1"
                                                    << "ALMACEN2"
                                                    << "X" << 1 << true << "";
        QTest::newRow("mes-anterior-alta") << true << "ALMACEN1"
                                           << "ALMACEN2"
                                           << "X" << 1 << false << "";
        QTest::newRow("bien") << false << "FORANEO"
                              << "ALMACEN2"
                              << "X" << 0 << false << "";
    }
    void revisiones()
    {
        QFETCH(bool, alta);
        QFETCH(QString, de);
        QFETCH(QString, a);
        QFETCH(QString, obs);
        QFETCH(int, meses);
        QFETCH(bool, administrador);
        QFETCH(QString, mensaje);
        const QDate hoy(2026, 3, 10);
        DatosTraspaso d = DatosTraspasoPrueba(de, a, {}, hoy.addMonths(-meses));
        d.Obs = obs;
        Sesion s;
        s.Administrador = administrador;
        const std::optional<RechazoTraspaso> r = RevisarTraspaso(d, alta, s, hoy);
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        if (mensaje.startsWith(QLatin1String("Se requier")))
            QCOMPARE(r->foco, FocoTraspaso::Observaciones);
    }

    // ---- the rows as stored

    void altaColumnas()
    {
        // The example line of the transfer document.
        PartidaTraspaso p = PartidaTraspasoPrueba(1, QStringLiteral("P1"), 3);
        p.Precio = 12.5;
        p.Dcto = 10;
        p.Impuesto = 16;
        p.Costo = 8;
        p.Com = 5;
        p.Obs = QStringLiteral("FRAGIL");
        PartidaTraspaso q = PartidaTraspasoPrueba(3, QStringLiteral("P2"), 2);
        DatosTraspaso d = DatosTraspasoPrueba(QStringLiteral("FORANEO"), QStringLiteral("ALMACEN3"), {p, q},
                                              QDate(2026, 3, 10));
        d.Folio = 99; // typed after F8: the series' next folio is stored
        d.Referencia.clear();
        const ResultadoGuardadoTraspaso r = guardar(d);
        QVERIFY(r.guardado);
        QCOMPARE(r.clave, QStringLiteral("1-A"));
        QCOMPARE(r.folio, 1);
        QCOMPARE(Fila(bd(), QStringLiteral("select traspaso, serie, folio, referencia, obs, fecha, status, usuario, "
                                           "equipo, tienda, impuesto, de, a, periodo, importe, descuento, subtotal, "
                                           "iva, total, costo, comision, utilidad, [motivo de baja] from traspasos")),
                 (QStringList{"1-A",        "A",        "1",        "",        "TRASPASO DE PRUEBA",
                              "2026-03-10", "APLICADO", "ALMACEN",  "BODEGA1", "2",
                              "16",         "FORANEO",  "ALMACEN3", "2026",    "57.5",
                              "3.75",       "53.75",    "8.6",      "62.35",   "34",
                              "1.69",       "18.06",    ""}));
        QCOMPARE(Fila(bd(), QStringLiteral("select traspaso, fecha, item, codigo, descripcion, unidad, cantidad, "
                                           "precio, dcto, impuesto, costo, com, obs, tienda, de, a, importe, "
                                           "descuento, subtotal, iva, total, costototal, comision, utilidad "
                                           "from [traspasos detalles] where item = 1")),
                 (QStringList{"1-A",  "2026-03-10", "1",     "P1",  "PRODUCTO P1", "PZA", "3",    "12.5",
                              "10",   "16",         "8",     "5",   "FRAGIL",      "2",   "0",    "3",
                              "37.5", "3.75",       "33.75", "5.4", "39.15",       "24",  "1.69", "8.06"}));
        // The gap in the line numbers stays.
        QCOMPARE(Fila(bd(), QStringLiteral("select item, obs from [traspasos detalles] where codigo = 'P2'")),
                 (QStringList{"3", ""}));
        QCOMPARE(ExistenciasTraspaso(bd(), {"P1", "P2"}), (QStringList{"P1:10,10,13,10,10", "P2:10,10,12,10,10"}));
        CompararConReconstruccionTraspaso(bd(), {"P1", "P2"});
    }

    // ---- the stock movement

    // A line's text longer than its column or a figure that slipped past the
    // window's checks is refused naming the field and the row; nothing is
    // written and no stock moves.
    void partidaFueraDeSuCampo_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("unidad") << "unidad"
                                << "PIEZAS"
                                << "El campo Unidad admite hasta 5 caracteres en la fila 2";
        QTest::newRow("cantidad-1e16") << "cantidad"
                                       << "1e16"
                                       << "La cantidad de la línea 2 pasa del máximo que admite: 999,999.9999.";
        QTest::newRow("cantidad-nan") << "cantidad"
                                      << "nan"
                                      << "La cantidad de la línea 2 pasa del máximo que admite: 999,999.9999.";
    }
    void partidaFueraDeSuCampo()
    {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QString, mensaje);
        PartidaTraspaso p = PartidaTraspasoPrueba(2, QStringLiteral("P2"), 1);
        if (campo == QLatin1String("unidad"))
            p.Unidad = valor;
        else
            p.Cantidad = valor.toDouble();
        const QStringList antes = Fila(bd(),
                                       QStringLiteral("select almacen1, almacen2 from productos where codigo = 'P2'"));
        const ResultadoGuardadoTraspaso r = guardar(
            DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                                {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 1), p}));
        QVERIFY(!r.guardado);
        QCOMPARE(r.rechazo->mensaje, mensaje);
        QCOMPARE(Fila(bd(), QStringLiteral("select count(*) from traspasos")), QStringList{"0"});
        QCOMPARE(Fila(bd(), QStringLiteral("select almacen1, almacen2 from productos where codigo = 'P2'")), antes);
    }

    void mover_data()
    {
        QTest::addColumn<int>("de");
        QTest::addColumn<int>("a");
        QTest::addColumn<QStringList>("aplicado");
        QTest::newRow("foraneo-a-almacen3") << 0 << 3 << QStringList{"P1:10,10,20,10,10", "P2:10,10,10,10,10"};
        QTest::newRow("almacen2-a-almacen5") << 2 << 5 << QStringList{"P1:10,0,10,10,20", "P2:10,10,10,10,10"};
        QTest::newRow("almacen1-a-foraneo") << 1 << 0 << QStringList{"P1:0,10,10,10,10", "P2:10,10,10,10,10"};
    }
    void mover()
    {
        QFETCH(int, de);
        QFETCH(int, a);
        // Two lines of one code, 4 and 6, move it by 10; a line of a code no
        // product has and one of quantity 0 move nothing.
        for (const auto &[item, codigo, cantidad] : {std::tuple{1, "P1", 4.0}, std::tuple{2, "P1", 6.0},
                                                     std::tuple{3, "NOESTA", 5.0}, std::tuple{4, "P2", 0.0}})
            InsertarFilaValida(bd(), QStringLiteral("traspasos detalles"),
                               {{"traspaso", "9-A"}, {"item", item}, {"codigo", codigo}, {"cantidad", cantidad}});
        const QStringList antes = ExistenciasTraspaso(bd(), {"P1", "P2"});
        MoverExistenciasTraspaso(bd(), QStringLiteral("9-A"), de, a, QLatin1Char('+'));
        QTEST(ExistenciasTraspaso(bd(), {"P1", "P2"}), "aplicado");
        MoverExistenciasTraspaso(bd(), QStringLiteral("9-A"), de, a, QLatin1Char('-'));
        QCOMPARE(ExistenciasTraspaso(bd(), {"P1", "P2"}), antes);
    }

    void moverLugaresInvalidos()
    {
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano,
                                 MoverExistenciasTraspaso(bd(), QStringLiteral("9-A"), 2, 2, QLatin1Char('+')));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano,
                                 MoverExistenciasTraspaso(bd(), QStringLiteral("9-A"), 0, 6, QLatin1Char('+')));
    }

    // Add and edit saves, each compared with the rebuild: what the stock of
    // each code becomes.
    void existencias_data()
    {
        QTest::addColumn<QString>("deAlta");
        QTest::addColumn<QString>("aAlta");
        QTest::addColumn<QList<double>>("alta"); // P1, P2 quantities; 0 none
        QTest::addColumn<QString>("deCambio");   // "" no edit
        QTest::addColumn<QString>("aCambio");
        QTest::addColumn<QList<double>>("cambio");
        QTest::addColumn<QStringList>("existencias");
        const QList<double> sinCambio;
        QTest::newRow("dos-lineas") << "ALMACEN1"
                                    << "ALMACEN2" << QList<double>{3, 4, 2} << ""
                                    << "" << sinCambio << QStringList{"P1:5,15,10,10,10", "P2:6,14,10,10,10"};
        QTest::newRow("almacen5-solo") << "FORANEO"
                                       << "ALMACEN5" << QList<double>{3} << ""
                                       << "" << sinCambio << QStringList{"P1:10,10,10,10,13", "P2:10,10,10,10,10"};
        QTest::newRow("foraneo-destino") << "ALMACEN4"
                                         << "FORANEO" << QList<double>{3} << ""
                                         << "" << sinCambio << QStringList{"P1:10,10,10,7,10", "P2:10,10,10,10,10"};
        QTest::newRow("de-cambiado") << "ALMACEN1"
                                     << "ALMACEN3" << QList<double>{5} << "ALMACEN2"
                                     << "ALMACEN3" << QList<double>{5}
                                     << QStringList{"P1:10,5,15,10,10", "P2:10,10,10,10,10"};
        QTest::newRow("foraneo-en-cambio")
            << "FORANEO"
            << "ALMACEN2" << QList<double>{5} << "FORANEO"
            << "ALMACEN2" << QList<double>{7} << QStringList{"P1:10,17,10,10,10", "P2:10,10,10,10,10"};
        QTest::newRow("linea-quitada") << "ALMACEN1"
                                       << "ALMACEN2" << QList<double>{3, 4} << "ALMACEN1"
                                       << "ALMACEN2" << QList<double>{3}
                                       << QStringList{"P1:7,13,10,10,10", "P2:10,10,10,10,10"};
        QTest::newRow("sin-cambios") << "ALMACEN1"
                                     << "ALMACEN2" << QList<double>{3, 4, 2} << "ALMACEN1"
                                     << "ALMACEN2" << QList<double>{3, 4, 2}
                                     << QStringList{"P1:5,15,10,10,10", "P2:6,14,10,10,10"};
    }
    void existencias()
    {
        QFETCH(QString, deAlta);
        QFETCH(QString, aAlta);
        QFETCH(QList<double>, alta);
        QFETCH(QString, deCambio);
        QFETCH(QString, aCambio);
        QFETCH(QList<double>, cambio);
        // The first and third quantities are P1's, the second P2's.
        auto partidas = [](const QList<double> &cantidades) {
            QList<PartidaTraspaso> r;
            for (int i = 0; i < cantidades.size(); ++i)
                r << PartidaTraspasoPrueba(i + 1, i == 1 ? QStringLiteral("P2") : QStringLiteral("P1"),
                                           cantidades.at(i));
            return r;
        };
        const ResultadoGuardadoTraspaso r = guardar(DatosTraspasoPrueba(deAlta, aAlta, partidas(alta)));
        QVERIFY(r.guardado);
        CompararConReconstruccionTraspaso(bd(), {"P1", "P2"});
        if (!deCambio.isEmpty()) {
            const ResultadoGuardadoTraspaso c = guardar(DatosTraspasoPrueba(deCambio, aCambio, partidas(cambio)), false,
                                                        r.clave);
            QVERIFY(c.guardado);
            QCOMPARE(c.clave, r.clave);
            QCOMPARE(Fila(bd(), QStringLiteral("select de, a, tienda from traspasos")),
                     (QStringList{deCambio, aCambio, "2"}));
            QCOMPARE(Contar(bd(), QStringLiteral("select count(*) from [traspasos detalles]")), cambio.size());
            CompararConReconstruccionTraspaso(bd(), {"P1", "P2"});
        }
        QTEST(ExistenciasTraspaso(bd(), {"P1", "P2"}), "existencias");
    }

    // The line check passes two lines of 6 on a stock of 10: the unit looks
    // at the stock once moved.
    void existenciasFinales_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<bool>("sinExistencias");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("p1");
        QTest::newRow("almacen1") << "ALMACEN1" << false
                                  << "Existencias Insuficientes en almacén 1 !!!\r\rFila: 2\tCódigo: P1"
                                  << "P1:10,10,10,10,10";
        QTest::newRow("almacen2") << "ALMACEN2" << false << "Existencias Insuficientes en almacén 2 !!!"
                                  << "P1:10,10,10,10,10";
        QTest::newRow("sin-existencias") << "ALMACEN1" << true << ""
                                         << "P1:-2,10,10,22,10";
    }
    void existenciasFinales()
    {
        QFETCH(QString, de);
        QFETCH(bool, sinExistencias);
        QFETCH(QString, mensaje);
        const DatosTraspaso d = DatosTraspasoPrueba(de, QStringLiteral("ALMACEN4"),
                                                    {PartidaTraspasoPrueba(1, QStringLiteral("P2"), 1),
                                                     PartidaTraspasoPrueba(2, QStringLiteral("P1"), 6),
                                                     PartidaTraspasoPrueba(3, QStringLiteral("P1"), 6)});
        const ResultadoGuardadoTraspaso r = guardar(d, true, QString(), sinExistencias);
        QCOMPARE(r.guardado, mensaje.isEmpty());
        QCOMPARE(r.rechazo ? r.rechazo->mensaje : QString(), mensaje);
        if (r.rechazo) {
            QCOMPARE(r.rechazo->icono, Icono::Critico);
            QCOMPARE(Contar(bd(), QStringLiteral("select count(*) from traspasos")), 0);
        }
        QFETCH(QString, p1);
        QCOMPARE(ExistenciasTraspaso(bd(), {"P1"}).constFirst(), p1);
    }

    // A stock already below zero that the save does not lower passes; one it
    // lowers further is refused; "FORANEO" as the source is never refused.
    void existenciasYaNegativas_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("a");
        QTest::addColumn<bool>("guardado");
        QTest::newRow("sube") << "ALMACEN2"
                              << "ALMACEN1" << true;
        QTest::newRow("baja") << "ALMACEN1"
                              << "ALMACEN2" << false;
        QTest::newRow("desde-foraneo") << "FORANEO"
                                       << "ALMACEN2" << true;
    }
    void existenciasYaNegativas()
    {
        QFETCH(QString, de);
        QFETCH(QString, a);
        ProductoTraspaso(bd(), QStringLiteral("P3"), {-5, 10});
        const ResultadoGuardadoTraspaso r = guardar(
            DatosTraspasoPrueba(de, a, {PartidaTraspasoPrueba(1, QStringLiteral("P3"), 1)}));
        QTEST(r.guardado, "guardado");
    }

    // An edit that sends back what an earlier transfer took into a warehouse
    // since emptied: the stored lines' reversal lowers it, and is refused.
    void cambioQueVacia()
    {
        const ResultadoGuardadoTraspaso r = guardar(
            DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                                {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 5)}));
        QVERIFY(r.guardado);
        // Another transfer empties warehouse 2.
        QVERIFY(guardar(DatosTraspasoPrueba(QStringLiteral("ALMACEN2"), QStringLiteral("ALMACEN3"),
                                            {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 15)}))
                    .guardado);
        // Now the first is changed to leave from warehouse 2 with another
        // product: warehouse 2 would give back 5 units of P1 it no longer has.
        const ResultadoGuardadoTraspaso c = guardar(
            DatosTraspasoPrueba(QStringLiteral("ALMACEN2"), QStringLiteral("ALMACEN3"),
                                {PartidaTraspasoPrueba(1, QStringLiteral("P2"), 1)}),
            false, r.clave);
        QVERIFY(!c.guardado);
        QCOMPARE(c.rechazo->mensaje, QStringLiteral("Existencias Insuficientes en almacén 2 !!!"));
        QCOMPARE(ExistenciasTraspaso(bd(), {"P1", "P2"}), (QStringList{"P1:5,0,25,10,10", "P2:10,10,10,10,10"}));
    }

    // ---- the edit's stored row

    void cambioSobreFilaVieja_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("borrado") << "borrado"
                                 << "No se encuentra el traspaso 1-A: otro equipo lo eliminó";
        QTest::newRow("baja") << "baja"
                              << "El traspaso 1-A ya no se puede modificar: otro equipo lo cambió a BAJA";
    }
    void cambioSobreFilaVieja()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        const ResultadoGuardadoTraspaso r = guardar(
            DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                                {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 5)}));
        if (caso == QLatin1String("borrado")) {
            bd().ejecutar(bd().traducir(QStringLiteral("delete from [traspasos detalles]")));
            bd().ejecutar(QStringLiteral("delete from traspasos"));
        } else {
            bd().ejecutar(bd().traducir(QStringLiteral("update [traspasos detalles] set cantidad = 0")));
            bd().ejecutar(QStringLiteral("update traspasos set status = 'BAJA'"));
        }
        const QStringList antes = ExistenciasTraspaso(bd(), {"P1"});
        const ResultadoGuardadoTraspaso c = guardar(
            DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                                {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 9)}),
            false, r.clave);
        QVERIFY(!c.guardado);
        QCOMPARE(c.rechazo->mensaje, mensaje);
        QCOMPARE(ExistenciasTraspaso(bd(), {"P1"}), antes);
        QCOMPARE(Contar(bd(), QStringLiteral("select count(*) from [traspasos detalles] where cantidad = 9")), 0);
    }

    // Another workstation changed the places meanwhile: the reversal takes
    // the places stored at that moment, not those the window loaded.
    void cambioConLugaresGuardados()
    {
        const ResultadoGuardadoTraspaso r = guardar(
            DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                                {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 5)}));
        QVERIFY(guardar(DatosTraspasoPrueba(QStringLiteral("ALMACEN3"), QStringLiteral("ALMACEN4"),
                                            {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 5)}),
                        false, r.clave)
                    .guardado);
        // This window still shows ALMACEN1 to ALMACEN2 and saves that.
        QVERIFY(guardar(DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                                            {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 2)}),
                        false, r.clave)
                    .guardado);
        QCOMPARE(ExistenciasTraspaso(bd(), {"P1"}), QStringList{"P1:8,12,10,10,10"});
        CompararConReconstruccionTraspaso(bd(), {"P1"});
    }

    // ---- a failure at each step leaves nothing

    void fallaSinRastro_data()
    {
        QTest::addColumn<bool>("alta");
        QTest::addColumn<QString>("rotura");
        for (bool alta : {true, false}) {
            const QString a = alta ? QStringLiteral("alta-") : QStringLiteral("cambio-");
            for (const char *r : {"encabezado", "partidas", "totales", "existencias", "negativas"})
                QTest::newRow(qPrintable(a + QLatin1String(r))) << alta << QString::fromLatin1(r);
        }
    }
    void fallaSinRastro()
    {
        QFETCH(bool, alta);
        QFETCH(QString, rotura);
        const QString clave = alta ? QString()
                                   : guardar(DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                                                                 {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 2)}))
                                         .clave;
        auto leer = [&] {
            QStringList r = ExistenciasTraspaso(bd(), {"P1", "P2"});
            r << Fila(bd(), QStringLiteral("select count(*), sum(total), max(obs), max(de) from traspasos"));
            return r;
        };
        auto lineas = [&](const QString &tabla) {
            return Fila(bd(), QStringLiteral("select count(*), sum(cantidad) from ") + tabla);
        };
        const QStringList antes = leer();
        const QStringList lineasAntes = lineas(QStringLiteral("[traspasos detalles]"));
        QString tablaLineas = QStringLiteral("[traspasos detalles]");
        if (rotura == QLatin1String("encabezado")) {
            if (alta) // another row already holds the key the series gives next
                InsertarFilaValida(bd(), QStringLiteral("traspasos"),
                                   {{"traspaso", "1-A"}, {"serie", "B"}, {"folio", 1}, {"status", "APLICADO"}});
            else
                bd().ejecutar(bd().traducir(QStringLiteral("alter table traspasos rename column obs to obs2")));
        } else if (rotura == QLatin1String("partidas")) {
            bd().ejecutar(bd().traducir(QStringLiteral("alter table [traspasos detalles] rename to tdx")));
            tablaLineas = QStringLiteral("tdx");
        } else if (rotura == QLatin1String("totales")) {
            bd().ejecutar(bd().traducir(QStringLiteral("alter table traspasos rename column utilidad to u2")));
        } else if (rotura == QLatin1String("existencias")) {
            bd().ejecutar(bd().traducir(QStringLiteral("alter table productos rename column almacen3 to a3")));
        }
        const QStringList despuesRotura = rotura == QLatin1String("encabezado") && alta ? leer() : antes;
        DatosTraspaso d = DatosTraspasoPrueba(
            QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN3"),
            {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 4), PartidaTraspasoPrueba(2, QStringLiteral("P2"), 1)});
        d.Obs = QStringLiteral("OTRA");
        if (rotura == QLatin1String("negativas"))
            d.Partidas[1].Cantidad = 11;
        ContextoGuardadoTraspaso ctx = contexto();
        ctx.clave = clave;
        bool fallo = false;
        try {
            const ResultadoGuardadoTraspaso r = GuardarTraspaso(ctx, d, alta);
            fallo = !r.guardado;
            if (rotura == QLatin1String("negativas"))
                QCOMPARE(r.rechazo->mensaje, QStringLiteral("Existencias Insuficientes en almacén 1 !!!\r\rFila: 2\t"
                                                            "Código: P2"));
        } catch (const ErrorVeltrano &) {
            fallo = true;
        }
        QVERIFY(fallo);
        if (rotura == QLatin1String("existencias"))
            bd().ejecutar(bd().traducir(QStringLiteral("alter table productos rename column a3 to almacen3")));
        if (rotura == QLatin1String("encabezado") && !alta)
            bd().ejecutar(bd().traducir(QStringLiteral("alter table traspasos rename column obs2 to obs")));
        if (rotura == QLatin1String("totales"))
            bd().ejecutar(bd().traducir(QStringLiteral("alter table traspasos rename column u2 to utilidad")));
        QCOMPARE(leer(), despuesRotura);
        QCOMPARE(lineas(tablaLineas), lineasAntes);
    }

    // ---- two workstations at once

    void foliosConcurrentes()
    {
        const DestinoConexion destino = bd().destino();
        constexpr int kEquipos = 4;
        std::vector<std::thread> hilos;
        std::vector<ResultadoGuardadoTraspaso> r(kEquipos);
        std::vector<QString> errores(kEquipos);
        const DatosTraspaso d = DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                                                    {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 1)});
        for (int i = 0; i < kEquipos; ++i)
            hilos.emplace_back([&, i] {
                ContextoGuardadoTraspaso ctx = contexto();
                ctx.bd = BaseDatos::abrir(destino);
                try {
                    r[i] = GuardarTraspaso(ctx, d, true);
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
        QCOMPARE(ExistenciasTraspaso(bd(), {"P1"}), QStringList({"P1:6,14,10,10,10"}));
        CompararConReconstruccionTraspaso(bd(), {"P1"});
    }

    // Two transfers of a product's last units: each line passes its check
    // against the stock it saw, the unit refuses the second.
    void ultimasUnidades()
    {
        const DestinoConexion destino = bd().destino();
        const DatosTraspaso d = DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                                                    {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 10)});
        ResultadoGuardadoTraspaso r1, r2;
        QString e1, e2;
        auto guardarEn = [&](ResultadoGuardadoTraspaso *r, QString *e) {
            ContextoGuardadoTraspaso ctx = contexto();
            ctx.bd = BaseDatos::abrir(destino);
            try {
                *r = GuardarTraspaso(ctx, d, true);
            } catch (const ErrorVeltrano &error) {
                *e = error.descripcion();
            }
        };
        std::thread a(guardarEn, &r1, &e1);
        std::thread b(guardarEn, &r2, &e2);
        a.join();
        b.join();
        QVERIFY2(e1.isEmpty() && e2.isEmpty(), qPrintable(e1 + e2));
        QCOMPARE(int(r1.guardado) + int(r2.guardado), 1);
        const ResultadoGuardadoTraspaso &rehusada = r1.guardado ? r2 : r1;
        QCOMPARE(rehusada.rechazo->mensaje,
                 QStringLiteral("Existencias Insuficientes en almacén 1 !!!\r\rFila: 1\tCódigo: P1"));
        QCOMPARE(ExistenciasTraspaso(bd(), {"P1"}), QStringList({"P1:0,20,10,10,10"}));
        CompararConReconstruccionTraspaso(bd(), {"P1"});
    }

    // An edit that waits for a cancel under way on another workstation reads
    // the cancelled row once that lands, and is refused.
    void cambioContraBaja()
    {
        const ResultadoGuardadoTraspaso g = guardar(
            DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                                {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 3)}));
        const BaseDatos otra = BaseDatos::abrir(bd().destino());
        auto baja = std::make_unique<UnidadDeTrabajo>(otra);
        otra.ejecutar(QStringLiteral("update traspasos set status = 'BAJA' where traspaso = ?"), {g.clave});
        std::atomic<bool> listo{false};
        ResultadoGuardadoTraspaso r;
        QString error;
        const DestinoConexion destino = bd().destino();
        std::thread cambio([&] {
            ContextoGuardadoTraspaso ctx = contexto();
            ctx.bd = BaseDatos::abrir(destino);
            ctx.clave = g.clave;
            try {
                r = GuardarTraspaso(ctx,
                                    DatosTraspasoPrueba(QStringLiteral("ALMACEN1"), QStringLiteral("ALMACEN2"),
                                                        {PartidaTraspasoPrueba(1, QStringLiteral("P1"), 9)}),
                                    false);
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
        QCOMPARE(r.rechazo->mensaje,
                 QStringLiteral("El traspaso 1-A ya no se puede modificar: otro equipo lo cambió a BAJA"));
        QCOMPARE(ExistenciasTraspaso(bd(), {"P1"}), QStringList({"P1:7,13,10,10,10"}));
    }
};

VELTRANO_PRUEBA(TstGuardadoTraspaso)
#include "tst_guardadotraspaso.moc"
