// The database layer on a real company database of the kind the run asks for.
#include "baseprueba.h"
#include "filaprueba.h"
#include "platform/db/archivobase.h"
#include "platform/db/lecturaarchivo.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"
#include "platform/ui/interfazguion.h"

#include "registropruebas.h"
#include <QDateTime>
#include <QScopeGuard>
#include <QSqlDriver>

#include <QTest>
#include <QThread>
#include <atomic>

class TstBaseDatos : public QObject
{
    Q_OBJECT

private:
    static void agregarBanco(const BaseDatos &bd, int numero, const QString &nombre)
    {
        InsertarFilaValida(bd, QStringLiteral("bancos"), {{"numero", numero}, {"nombre", nombre}});
    }

    // The row `leida` is on gives each value as the complete read `completa`
    // gives it, type and all, and each column is described alike.
    static void compararFila(const Consulta &completa, const Consulta &leida)
    {
        QCOMPARE(leida.columnas(), completa.columnas());
        for (int i = 0; i < completa.columnas(); ++i) {
            const QVariant esperado = completa.valor(i);
            const QVariant leido = leida.valor(i);
            const QString donde = completa.campo(i).nombre;
            QVERIFY2(
                leido.metaType() == esperado.metaType(),
                qPrintable(donde + QLatin1Char(' ') + leido.metaType().name() + " / " + esperado.metaType().name()));
            QCOMPARE(leido.isNull(), esperado.isNull());
            QVERIFY2(leido == esperado, qPrintable(donde + ": " + leido.toString() + " / " + esperado.toString()));
            if (esperado.typeId() == QMetaType::QDateTime)
                QCOMPARE(leido.toDateTime().timeSpec(), esperado.toDateTime().timeSpec());
            QCOMPARE(leida.campo(i).nombre, donde);
            QCOMPARE(leida.campo(i).tipo, completa.campo(i).tipo);
            QCOMPARE(leida.campo(i).tamano, completa.campo(i).tamano);
        }
    }

private Q_SLOTS:
    void comparacion_data()
    {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<bool>("iguales");
        QTest::newRow("mayusculas_iguales") << QStringLiteral("ñandú") << QStringLiteral("ÑANDÚ") << true;
        QTest::newRow("acento_distinto") << QStringLiteral("ñandú") << QStringLiteral("nandu") << false;
        QTest::newRow("acento_agudo_distinto") << QStringLiteral("café") << QStringLiteral("CAFE") << false;
        QTest::newRow("acento_mayuscula") << QStringLiteral("José") << QStringLiteral("JOSÉ") << true;
        QTest::newRow("mismo_texto") << QStringLiteral("ÑANDÚ") << QStringLiteral("ÑANDÚ") << true;
        QTest::newRow("prefijo") << QStringLiteral("ÑANDÚ") << QStringLiteral("ÑANDÚS") << false;
        QTest::newRow("vacio") << QString(QLatin1String("")) << QStringLiteral("A") << false;
    }

    void comparacion()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, buscado);
        QFETCH(bool, iguales);
        BasePrueba p;
        agregarBanco(p.bd(), 1, guardado);
        const int n = p.bd().escalar(QStringLiteral("select count(*) from bancos where nombre = ?"), {buscado}).toInt();
        QCOMPARE(n == 1, iguales);
    }

    void ordenEspanol()
    {
        BasePrueba p;
        const QStringList nombres = {"oso", "Ñu", "nube", "ÑANDÚ", "Nada", "OCA", "ñu", "Ñu"};
        for (int i = 0; i < nombres.size(); ++i)
            agregarBanco(p.bd(), i + 1, nombres.at(i));
        Consulta c(p.bd(), QStringLiteral("select nombre from bancos order by nombre"));
        c.ejecutar();
        QStringList orden;
        while (c.siguiente())
            orden << c.valor(0).toString();
        orden.replaceInStrings(QStringLiteral("ñu"), QStringLiteral("Ñu"));
        QCOMPARE(orden, (QStringList{"Nada", "nube", "ÑANDÚ", "Ñu", "Ñu", "Ñu", "OCA", "oso"}));
    }

    void like_data()
    {
        QTest::addColumn<QString>("patron");
        QTest::addColumn<int>("encontrados");
        QTest::newRow("enie_minuscula") << QStringLiteral("ñan%") << 1;
        QTest::newRow("sin_enie") << QStringLiteral("nan%") << 1;
        QTest::newRow("contiene") << QStringLiteral("%DÚ") << 1;
        QTest::newRow("un_caracter") << QStringLiteral("_ANDU") << 1;
        QTest::newRow("todos") << QStringLiteral("%") << 2;
    }

    void like()
    {
        QFETCH(QString, patron);
        QFETCH(int, encontrados);
        BasePrueba p;
        agregarBanco(p.bd(), 1, QStringLiteral("ÑANDÚ"));
        agregarBanco(p.bd(), 2, QStringLiteral("nandu"));
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos where nombre like ?"), {patron}).toInt(),
                 encontrados);
    }

    void indicesUnicos_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QVariantMap>("fila");
        QTest::addColumn<bool>("rechazada");
        QTest::newRow("factura") << "facturas" << QVariantMap{{"factura", "1-A"}} << true;
        QTest::newRow("factura_otra_caja") << "facturas" << QVariantMap{{"factura", "1-a"}} << true;
        QTest::newRow("cliente") << "clientes" << QVariantMap{{"numero", 7}} << true;
        QTest::newRow("lista_por_usuario")
            << "tablas" << QVariantMap{{"tabla", "CLIENTES"}, {"usuario", "ANA"}} << true;
        QTest::newRow("orden_de_compra") << "ordenes de compra" << QVariantMap{{"orden", "5-B"}} << true;
        QTest::newRow("pedido") << "pedidos" << QVariantMap{{"pedido", "5-B"}} << true;
        QTest::newRow("agente") << "agentes" << QVariantMap{{"numero", 3}} << true;
        QTest::newRow("serie_repetida") << "series" << QVariantMap{{"documento", "PRUEBA"}, {"serie", "Z"}} << false;
        QTest::newRow("remision_cliente") << "remisiones" << QVariantMap{{"remision", "1-A"}, {"cliente", 4}} << true;
        QTest::newRow("detalle_repetido") << "facturas detalles" << QVariantMap{{"factura", "1-A"}} << false;
    }

    void indicesUnicos()
    {
        QFETCH(QString, tabla);
        QFETCH(QVariantMap, fila);
        QFETCH(bool, rechazada);
        BasePrueba p;
        InsertarFilaValida(p.bd(), tabla, fila);
        QVariantMap segunda = fila;
        if (tabla == QLatin1String("remisiones"))
            segunda.insert(QStringLiteral("cliente"), 9); // same key, another customer
        bool fallo = false;
        try {
            InsertarFilaValida(p.bd(), tabla, segunda);
        } catch (const ErrorVeltrano &e) {
            fallo = true;
            QVERIFY(!e.descripcion().isEmpty());
        }
        QCOMPARE(fallo, rechazada);
    }

    void indicesNoUnicosAceptanRepetidos()
    {
        BasePrueba p;
        for (int i = 1; i <= 2; ++i)
            InsertarFilaValida(p.bd(), QStringLiteral("compras"),
                               {{"compra", QStringLiteral("%1-A").arg(i)}, {"proveedor", 3}});
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from compras where proveedor = 3")).toInt(), 2);
    }

    void guardadoFallidoNoDejaNada()
    {
        BasePrueba p;
        try {
            UnidadDeTrabajo t(p.bd());
            agregarBanco(p.bd(), 1, QStringLiteral("UNO"));
            {
                UnidadDeTrabajo interna(p.bd());
                agregarBanco(p.bd(), 2, QStringLiteral("DOS"));
                interna.confirmar();
            }
            agregarBanco(p.bd(), 1, QStringLiteral("REPETIDO"));
            t.confirmar();
            QFAIL("el número repetido debió rechazarse");
        } catch (const ErrorVeltrano &) {
        }
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 0);

        // The connection is usable again and a confirmed unit lands whole.
        UnidadDeTrabajo t(p.bd());
        agregarBanco(p.bd(), 1, QStringLiteral("UNO"));
        agregarBanco(p.bd(), 2, QStringLiteral("DOS"));
        t.confirmar();
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 2);
    }

    void unidadInternaFallidaDeshaceTodo()
    {
        BasePrueba p;
        UnidadDeTrabajo t(p.bd());
        agregarBanco(p.bd(), 1, QStringLiteral("UNO"));
        try {
            UnidadDeTrabajo interna(p.bd());
            throw ErrorVeltrano(QStringLiteral("falla de un paso"));
        } catch (const ErrorVeltrano &) {
        }
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, t.confirmar());
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 0);
    }

    void cuadroSoloSinUnidadAbierta_data()
    {
        QTest::addColumn<bool>("otraConexion");
        QTest::addColumn<bool>("confirmar");
        QTest::addColumn<bool>("internaFallida");
        QTest::newRow("confirmada") << false << true << false;
        QTest::newRow("deshecha") << false << false << false;
        QTest::newRow("unidad interna fallida") << false << true << true;
        QTest::newRow("en otra conexion") << true << true << false;
    }

    // No box while a unit of work is open on any connection: the box comes
    // after the commit or the rollback.
    void cuadroSoloSinUnidadAbierta()
    {
        QFETCH(bool, otraConexion);
        QFETCH(bool, confirmar);
        QFETCH(bool, internaFallida);
        BasePrueba p;
        InterfazGuion &guion = InterfazGuion::instalar();
        const auto quitar = qScopeGuard([] { instalarUi(nullptr); });
        const BaseDatos bd = otraConexion ? p.bd().otraConexion() : p.bd();
        try {
            UnidadDeTrabajo t(bd);
            agregarBanco(bd, 1, QStringLiteral("UNO"));
            QVERIFY(!CuadroPermitido());
            QVERIFY_THROWS_EXCEPTION(CuadroConBloqueo, MsgBox(QStringLiteral("dentro")));
            QVERIFY_THROWS_EXCEPTION(CuadroConBloqueo, ui().entrada(QStringLiteral("T"), QStringLiteral("dentro")));
            if (internaFallida) {
                try {
                    UnidadDeTrabajo interna(bd);
                    throw ErrorVeltrano(QStringLiteral("falla de un paso"));
                } catch (const ErrorVeltrano &) {
                }
                QVERIFY(!CuadroPermitido());
            }
            if (confirmar)
                t.confirmar();
        } catch (const ErrorVeltrano &) {
            QVERIFY(internaFallida);
        }
        QVERIFY(CuadroPermitido());
        MsgBox(QStringLiteral("fuera"));
        QCOMPARE(guion.mostrados().size(), 1);
        QCOMPARE(guion.ultimo().texto, QStringLiteral("fuera"));
    }

    void tiposDeCampo_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("tamano");
        QTest::newRow("largo") << "bancos"
                               << "numero" << 3 << 4;
        QTest::newRow("texto") << "bancos"
                               << "nombre" << 202 << 30;
        QTest::newRow("entero") << "usuarios"
                                << "tienda" << 2 << 2;
        QTest::newRow("doble") << "marcas"
                               << "utilidad1" << 5 << 8;
        QTest::newRow("fecha") << "facturas"
                               << "fecha" << 7 << 8;
        QTest::newRow("memo") << "tablas"
                              << "sentencia" << 203 << 536870910;
        QTest::newRow("clave") << "facturas"
                               << "factura" << 202 << 21;
    }

    void tiposDeCampo()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(int, tipo);
        QFETCH(int, tamano);
        BasePrueba p;
        bool visto = false;
        for (const CampoBase &c : p.bd().camposDeTabla(tabla))
            if (c.nombre == columna) {
                QCOMPARE(c.tipo, tipo);
                QCOMPARE(c.tamano, tamano);
                visto = true;
            }
        QVERIFY(visto);

        // The same type reaches a query's result column, also in an empty result.
        Consulta c(p.bd(), QStringLiteral("select [%1] from [%2]").arg(columna, tabla));
        c.ejecutar();
        QCOMPARE(c.campo(0).tipo, tipo);
        QCOMPARE(c.campo(0).tamano, tamano);
    }

    void textoMasLargoQueSuColumnaSeRechaza()
    {
        BasePrueba p;
        agregarBanco(p.bd(), 1, QString(30, QChar(u'Ñ')));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, agregarBanco(p.bd(), 2, QString(31, QLatin1Char('A'))));
    }

    void valoresPorDefectoDelServidor()
    {
        BasePrueba p;
        if (p.tipo() != TipoBase::Sql)
            QSKIP("solo el servidor da valores por defecto a fechas y números sin reglas");
        p.bd().ejecutar(QStringLiteral("insert into [facturas detalles] (factura) values (?)"),
                        {QStringLiteral("1-A")});
        Consulta c(p.bd(), QStringLiteral("select fecha, cantidad, descripcion from [facturas detalles]"));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toDateTime(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        QCOMPARE(c.valor(1).toDouble(), 0.0);
        QCOMPARE(c.valor(2).toString(), QString());
    }

    void fechasIdaYVuelta()
    {
        BasePrueba p;
        const QDateTime momento(QDate(2026, 12, 16), QTime(21, 5, 7));
        InsertarFilaValida(p.bd(), QStringLiteral("facturas"), {{"factura", "1-A"}, {"fecha", momento}});
        QCOMPARE(p.bd().escalar(QStringLiteral("select fecha from facturas")).toDateTime(), momento);
        QCOMPARE(p.bd()
                     .escalar(QStringLiteral("select count(*) from facturas where fecha >= ? and fecha < ?"),
                              {QDate(2026, 12, 16), QDate(2026, 12, 17)})
                     .toInt(),
                 1);
    }

    void inicializarRegistro()
    {
        BasePrueba p;
        Registro r(p.bd(), QStringLiteral("facturas"));
        InicializarRegistro(r);
        QCOMPARE(r.valor(QStringLiteral("factura")), QVariant(QString(QLatin1String(""))));
        QCOMPARE(r.valor(QStringLiteral("folio")), QVariant(0));
        QVERIFY(r.valor(QStringLiteral("fecha")).isNull());
        QVERIFY(r.valor(QStringLiteral("total")).isNull());
    }

    // A row made for many at once stores what a Registro of the same columns
    // stores: the first values of the others, the set ones as given.
    void filasRegistroComoRegistro()
    {
        BasePrueba p;
        const QString tabla = QStringLiteral("remisiones detalles");
        const QList<std::pair<QString, QVariant>> fijadas{
            {"remision", "1-A"},    {"Codigo", "A1"},  {"cantidad", 2.5},
            {"cliente", 1},         {"unidad", "PZA"}, {"fecha", QDate(2026, 12, 19)},
            {"descripcion", "UNO"},
        };
        Registro r(p.bd(), tabla);
        InicializarRegistro(r);
        QStringList nombres;
        QVariantList valores;
        for (const auto &[columna, valor] : fijadas) {
            r.fijar(columna, valor);
            nombres << columna;
            valores << valor;
        }
        r.insertar();
        const FilasRegistro filas(p.bd(), tabla, nombres);
        valores[0] = QStringLiteral("2-A");
        const QVariantList fila = filas.fila(valores);
        QCOMPARE(fila.size(), filas.nombres().size());
        p.bd().ejecutar(QStringLiteral("insert into [%1] (%2) values (%3)")
                            .arg(tabla, filas.nombres().join(QLatin1String(", ")),
                                 QStringList(fila.size(), QStringLiteral("?")).join(QLatin1String(", "))),
                        fila);
        Consulta c(p.bd(), QStringLiteral("select * from [remisiones detalles] order by remision"));
        c.ejecutar();
        QVERIFY(c.siguiente());
        QVariantList primera;
        for (int i = 0; i < c.columnas(); ++i)
            primera << c.valor(i);
        QVERIFY(c.siguiente());
        for (int i = 0; i < c.columnas(); ++i) {
            const QString columna = c.campo(i).nombre;
            if (columna.compare(QLatin1String("remision"), Qt::CaseInsensitive) == 0)
                continue;
            QVERIFY2(c.valor(i) == primera.at(i) && c.valor(i).isNull() == primera.at(i).isNull(),
                     qPrintable(columna + ": " + c.valor(i).toString() + " / " + primera.at(i).toString()));
        }
        QVERIFY(!c.siguiente());
    }

    void filasRegistroRechazaCampoAjeno()
    {
        BasePrueba p;
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, FilasRegistro(p.bd(), QStringLiteral("remisiones detalles"),
                                                              {QStringLiteral("remision"), QStringLiteral("nada")}));
    }

    void consultasAnidadas()
    {
        // A routine walks one result while it writes: both must work on one connection.
        BasePrueba p;
        for (int i = 1; i <= 3; ++i)
            agregarBanco(p.bd(), i, QStringLiteral("B%1").arg(i));
        Consulta c(p.bd(), QStringLiteral("select numero from bancos order by numero"));
        c.ejecutar();
        int vistos = 0;
        while (c.siguiente()) {
            p.bd().ejecutar(QStringLiteral("update bancos set cuenta = ? where numero = ?"),
                            {QStringLiteral("C%1").arg(c.valor(0).toInt()), c.valor(0)});
            ++vistos;
        }
        QCOMPARE(vistos, 3);
        QCOMPARE(p.bd().escalar(QStringLiteral("select cuenta from bancos where numero = 3")).toString(),
                 QStringLiteral("C3"));
    }

    void lecturaPerezosa()
    {
        // A lazy read on a connection of its own: values are bound (an apostrophe
        // stays text), rows come as they are asked for, and leaving early is fine.
        BasePrueba p;
        for (int i = 1; i <= 50; ++i)
            agregarBanco(p.bd(), i, i % 2 ? QStringLiteral("O'HARA") : QStringLiteral("B%1").arg(i));
        const BaseDatos lectora = p.bd().otraConexion();
        {
            Consulta c(lectora,
                       QStringLiteral("select numero, nombre from bancos where nombre = ? and numero > ? "
                                      "order by numero"),
                       Lectura::Perezosa);
            c << QStringLiteral("o'hara") << 10;
            c.ejecutar();
            QVERIFY(c.siguiente());
            QCOMPARE(c.valor(0).toInt(), 11);
            QCOMPARE(c.campo(1).tipo, 202);
        }
        // The connection is free again once the read is left.
        QCOMPARE(
            lectora.escalar(QStringLiteral("select count(*) from bancos where nombre = ?"), {QStringLiteral("O'HARA")})
                .toInt(),
            25);
        // The same statement runs again with new values.
        Consulta c(lectora, QStringLiteral("select count(*) from bancos where numero <= ?"), Lectura::Perezosa);
        for (int tope : {5, 20}) {
            c << tope;
            c.ejecutar();
            QVERIFY(c.siguiente());
            QCOMPARE(c.valor(0).toInt(), tope);
        }
    }

    // A lazy read sends its values apart from the statement: quotes, backslashes
    // and a "?" inside a literal of the statement are taken as they are.
    void lecturaPerezosaConValores_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::newRow("apostrofo") << QStringLiteral("O'HARA");
        QTest::newRow("barra_invertida") << QStringLiteral("C:\\RUTA\\");
        QTest::newRow("barra_y_apostrofo") << QStringLiteral("\\'; delete from bancos; --");
        QTest::newRow("interrogacion") << QStringLiteral("¿QUÉ?");
        QTest::newRow("comparacion_siempre_cierta") << QStringLiteral("x' or '1' = '1");
    }

    void lecturaPerezosaConValores()
    {
        QFETCH(QString, nombre);
        BasePrueba p;
        agregarBanco(p.bd(), 1, QStringLiteral("OTRO"));
        agregarBanco(p.bd(), 2, nombre);
        const BaseDatos lectora = p.bd().otraConexion();
        Consulta c(lectora,
                   QStringLiteral("select numero, nombre, '?' as marca from bancos where nombre = ? and numero > ? "
                                  "and '?' <> ? order by numero"),
                   Lectura::Perezosa);
        c << nombre << 0 << QStringLiteral("'");
        c.ejecutar();
        QVERIFY(c.siguiente());
        QCOMPARE(c.valor(0).toInt(), 2);
        QCOMPARE(c.valor(QStringLiteral("NOMBRE")).toString(), nombre);
        QCOMPARE(c.valor(QStringLiteral("marca")).toString(), QStringLiteral("?"));
        QVERIFY(!c.siguiente());
        QVERIFY(!c.siguiente());
        // A value with a NUL is refused before it is sent.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, c << QString(nombre + QChar(0)));
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 2);
    }

    // A lazy read runs one statement only.
    void lecturaPerezosaUnaSentencia()
    {
        BasePrueba p;
        agregarBanco(p.bd(), 1, QStringLiteral("UNO"));
        const BaseDatos lectora = p.bd().otraConexion();
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, {
            Consulta c(lectora, QStringLiteral("select numero from bancos where numero = ?; delete from bancos"),
                       Lectura::Perezosa);
            c << 1;
            c.ejecutar();
            while (c.siguiente()) {
            }
        });
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 1);
    }

    // A lazy read gives each value as a complete read of the same row does,
    // type and all.
    void lecturaPerezosaComoCompleta()
    {
        BasePrueba p;
        const bool servidor = p.tipo() == TipoBase::Sql;
        InsertarFilaValida(p.bd(), QStringLiteral("facturas detalles"),
                           {{"factura", "1-A"},
                            {"fecha", QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12))},
                            {"cantidad", 2.5},
                            {"precio", 1234.5678},
                            {"descripcion", QStringLiteral("ÑANDÚ")}});
        QString sql = QStringLiteral("select d.*, count(*) over () as filas, null as nada");
        if (servidor)
            sql += QStringLiteral(", date '2024-01-02' as dia, timestamptz '2024-01-02 03:04:05+02' as zona, "
                                  "numeric '12.3400' as decimal, true as si, cast(7 as smallint) as corto, "
                                  "decode('00ff', 'hex') as bytes, time '10:11:12' as hora, cast(null as integer) "
                                  "as entero_nulo");
        sql += QStringLiteral(" from [facturas detalles] d");
        Consulta completa(p.bd(), sql);
        completa.ejecutar();
        QVERIFY(completa.siguiente());
        const BaseDatos lectora = p.bd().otraConexion();
        Consulta perezosa(lectora, sql, Lectura::Perezosa);
        perezosa.ejecutar();
        QVERIFY(perezosa.siguiente());
        compararFila(completa, perezosa);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!perezosa.siguiente());
    }

    // Statements read to their end, or run, leave nothing running behind on
    // their connection, even while their objects live (what the connection
    // keeps compiled is reset, and let go when it closes): an idle connection
    // is then closed for the file to be taken whole, and used again afterwards.
    void lecturaTerminadaNoRetieneElArchivo()
    {
        BasePrueba p;
        if (p.tipo() != TipoBase::Access)
            QSKIP("tomar el archivo entero es de la base de archivo");
        InsertarFilaValida(p.bd(), QStringLiteral("clientes"), {{"numero", 7}});
        const BaseDatos otra = p.bd().otraConexion();
        Consulta leida(otra, QStringLiteral("select numero from clientes"), Lectura::Perezosa);
        leida.ejecutar();
        QVERIFY(leida.siguiente());
        QVERIFY(!leida.siguiente());
        Consulta escrita(otra, QStringLiteral("update clientes set nombre = ? where numero = ?"), Lectura::Perezosa);
        escrita << QStringLiteral("ANA") << 7;
        escrita.ejecutar();
        QCOMPARE(escrita.filasAfectadas(), 1);
        const QString ruta = p.conexion().RutaBase;
        {
            BaseTomada tomada(ruta, 0);
            QCOMPARE(tomada.bd().escalar(QStringLiteral("select count(*) from clientes")).toInt(), 1);
        }
        // Run again, the statements compile anew on the connection reopened.
        escrita << QStringLiteral("LUIS") << 7;
        escrita.ejecutar();
        leida.ejecutar();
        QVERIFY(leida.siguiente());
        QCOMPARE(leida.valor(0).toInt(), 7);
        QCOMPARE(leida.campo(0).nombre, QStringLiteral("numero"));
        QCOMPARE(otra.escalar(QStringLiteral("select nombre from clientes")).toString(), QStringLiteral("LUIS"));
    }

    // The file kind keeps the short statements it ran for the next run of the
    // same text: each run sees the rows as they are then, a table changed in
    // between gives its new columns, and a run that failed leaves a statement
    // that runs again.
    void sentenciaGuardadaSeReusa()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        const QString cuenta = QStringLiteral("select count(*) from clientes where numero > ?");
        QCOMPARE(bd.escalar(cuenta, {0}).toInt(), 0);
        InsertarFilaValida(bd, QStringLiteral("clientes"), {{"numero", 7}});
        QCOMPARE(bd.escalar(cuenta, {0}).toInt(), 1);
        QCOMPARE(bd.escalar(cuenta, {7}).toInt(), 0);
        const QString todo = QStringLiteral("select * from [folios notas] where numero = ?");
        const auto columnas = [&] {
            Consulta c(bd, todo, Lectura::Perezosa);
            c << 1;
            c.ejecutar();
            return c.columnas();
        };
        const int antes = columnas();
        bd.ejecutar(QStringLiteral("alter table [folios notas] add column extra integer"));
        QCOMPARE(columnas(), antes + 1);
        InsertarFilaValida(bd, QStringLiteral("clientes"), {{"numero", 8}});
        const QString cambio = QStringLiteral("update clientes set numero = ? where numero = ?");
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, bd.ejecutar(cambio, {7, 8}));
        QCOMPARE(bd.ejecutar(cambio, {9, 8}), 1);
        QCOMPARE(bd.escalar(cuenta, {8}).toInt(), 1);
    }

    // What the connection keeps has a limit; once it is reached, a statement
    // that has just run is still kept (the least recently kept goes), so a
    // statement run for each row of a save is compiled once, however many
    // other texts the session ran before it.
    void sentenciaRecienteSeGuardaConTodoLleno()
    {
        BasePrueba p;
        if (p.tipo() != TipoBase::Access)
            QSKIP("el servidor no guarda sentencias por su texto");
        const BaseDatos &bd = p.bd();
        for (int i = 0; i < 300; ++i)
            QCOMPARE(bd.escalar(QStringLiteral("select ? + %1").arg(i), {1}).toInt(), i + 1);
        const QString reciente = QStringLiteral("select count(*) from clientes where numero > ?");
        QCOMPARE(bd.escalar(reciente, {0}).toInt(), 0);
        sqlite3 *conexion = *static_cast<sqlite3 *const *>(bd.qt().driver()->handle().constData());
        sqlite3_stmt *guardada = TomarSentenciaArchivo(bd, conexion, bd.traducir(reciente));
        QVERIFY(guardada);
        GuardarSentenciaArchivo(bd, bd.traducir(reciente), guardada);
        // The first texts went to make room; they still run, compiled anew.
        QVERIFY(!TomarSentenciaArchivo(bd, conexion, bd.traducir(QStringLiteral("select ? + 0"))));
        QCOMPARE(bd.escalar(QStringLiteral("select ? + 0"), {5}).toInt(), 5);
    }

    // A statement that fails reports the same error whichever way it ran: a
    // repeated key through a complete statement and through the short path
    // of ejecutar().
    void errorIgualPorAmbosCaminos()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        InsertarFilaValida(bd, QStringLiteral("clientes"), {{"numero", 7}});
        const QString sql = QStringLiteral("update clientes set numero = ? where numero = ?");
        InsertarFilaValida(bd, QStringLiteral("clientes"), {{"numero", 8}});
        auto error = [&](auto &&correr) {
            try {
                correr();
            } catch (const ErrorVeltrano &e) {
                return std::make_pair(e.descripcion(), e.numero());
            }
            return std::make_pair(QString(), 0);
        };
        const auto completa = error([&] {
            Consulta c(bd, sql);
            c << 7 << 8;
            c.ejecutar();
        });
        const auto corta = error([&] { bd.ejecutar(sql, {7, 8}); });
        QVERIFY(!completa.first.isEmpty());
        QCOMPARE(corta, completa);
    }

    // A statement kept by the connection gives each value as a complete read
    // of the same row does, type and all: dates, yes/no, Null, bytes, numbers
    // and the columns' descriptions.
    void porConexionComoCompleta_data()
    {
        QTest::addColumn<int>("clave");
        QTest::newRow("con_valores") << 1;
        QTest::newRow("nulos") << 2;
    }

    void porConexionComoCompleta()
    {
        QFETCH(int, clave);
        BasePrueba p;
        p.bd().ejecutar(p.bd().sql(
            QStringLiteral(
                "create table valores_prueba (clave INTEGER, entero SMALLINT, real DOUBLE, importe CURRENCY, "
                "fecha DATETIME, si BIT NOT NULL DEFAULT 0, texto VARCHAR(20), memo LONGTEXT, bytes BLOB)"),
            QStringLiteral(
                "create table valores_prueba (clave integer, entero smallint, real double precision, importe moneda, "
                "fecha timestamp(0), si boolean not null default false, texto texto_20, memo memo, "
                "bytes bytea)")));
        const QByteArray bytes("\x00\xff\x01", 3);
        const QDateTime fecha(QDate(2024, 3, 5), QTime(10, 11, 12));
        p.bd().ejecutar(QStringLiteral("insert into valores_prueba values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {1, 3, 2.5, 1234.5678, fecha, true, QStringLiteral("ÑANDÚ"), QStringLiteral("largo"), bytes});
        p.bd().ejecutar(QStringLiteral("insert into valores_prueba (clave) values (?)"), {2});
        // Opened again, the server knows the new table's column types.
        p.reabrir();
        const QString sql = QStringLiteral(
            "select t.*, clave * 2 as doble, null as nada from valores_prueba t where clave = ?");
        Consulta completa(p.bd(), sql);
        completa << clave;
        completa.ejecutar();
        QVERIFY(completa.siguiente());
        Consulta guardada(p.bd(), sql, Preparacion::PorConexion);
        guardada << clave;
        guardada.ejecutar();
        QVERIFY(guardada.siguiente());
        compararFila(completa, guardada);
        if (QTest::currentTestFailed())
            return;
        for (int i = 0; i < completa.columnas(); ++i)
            QCOMPARE(guardada.valorCrudo(i).metaType(), completa.valorCrudo(i).metaType());
        QCOMPARE(guardada.campo(4).tipo, TipoAdo::Fecha);
        QCOMPARE(guardada.campo(5).tipo, TipoAdo::SiNo);
        QCOMPARE(guardada.campo(6).tamano, 20);
        QCOMPARE(guardada.campo(8).tipo, TipoAdo::Binario);
        if (clave == 1) {
            QCOMPARE(guardada.valor(QStringLiteral("FECHA")).toDateTime(), fecha);
            QCOMPARE(guardada.valor(5), QVariant(true));
            QCOMPARE(guardada.valor(8).toByteArray(), bytes);
            QCOMPARE(guardada.valor(6).toString(), QStringLiteral("ÑANDÚ"));
        } else {
            QVERIFY(guardada.valor(4).isNull());
            QCOMPARE(guardada.valor(5), QVariant(false));
            QVERIFY(guardada.valor(8).isNull());
        }
        QVERIFY(guardada.valor(10).isNull());
        QVERIFY(!guardada.siguiente());
        QVERIFY(!guardada.siguiente());
    }

    // A statement kept by the connection runs again with new values, even when
    // its last run was left early, and a read of the same text nested in its
    // rows is compiled apart: neither disturbs the other.
    void porConexionAnidadaYRepetida()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        for (int i = 1; i <= 3; ++i)
            agregarBanco(bd, i, QStringLiteral("B%1").arg(i));
        const QString sql = QStringLiteral("select numero, nombre from bancos where numero >= ? order by numero");
        Consulta fuera(bd, sql, Preparacion::PorConexion);
        fuera << 1;
        fuera.ejecutar();
        int vistas = 0;
        while (fuera.siguiente()) {
            const int numero = fuera.valor(0).toInt();
            QCOMPARE(numero, ++vistas);
            Consulta dentro(bd, sql, Preparacion::PorConexion);
            dentro << numero + 1;
            dentro.ejecutar();
            int filas = 0;
            while (dentro.siguiente())
                QCOMPARE(dentro.valor(0).toInt(), numero + ++filas);
            QCOMPARE(filas, 3 - numero);
            QVERIFY(!dentro.siguiente());
            QCOMPARE(fuera.valor(QStringLiteral("nombre")).toString(), QStringLiteral("B%1").arg(numero));
        }
        QCOMPARE(vistas, 3);
        QVERIFY(!fuera.siguiente());

        fuera << 2;
        fuera.ejecutar();
        QVERIFY(fuera.siguiente());
        QCOMPARE(fuera.valor(0).toInt(), 2);
        fuera << 3;
        fuera.ejecutar();
        QVERIFY(fuera.siguiente());
        QCOMPARE(fuera.valor(QStringLiteral("NOMBRE")).toString(), QStringLiteral("B3"));
        QCOMPARE(fuera.columnas(), 2);
        QCOMPARE(fuera.campo(1).tamano, 30);
        QVERIFY(!fuera.siguiente());

        Consulta cambio(bd, QStringLiteral("update bancos set cuenta = ? where numero <= ?"), Preparacion::PorConexion);
        for (int tope : {1, 3}) {
            cambio << QStringLiteral("C%1").arg(tope) << tope;
            cambio.ejecutar();
            QCOMPARE(cambio.filasAfectadas(), tope);
        }
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from bancos where cuenta = 'C3'")).toInt(), 3);
    }

    // A statement kept by the connection that fails inside a unit of work
    // fails the unit, with the statement in its error; it runs again, sound.
    void porConexionFallidaFallaLaUnidad()
    {
        BasePrueba p;
        const BaseDatos &bd = p.bd();
        agregarBanco(bd, 1, QStringLiteral("B1"));
        agregarBanco(bd, 2, QStringLiteral("B2"));
        const QString cambio = QStringLiteral("update bancos set numero = ? where numero = ?");
        {
            UnidadDeTrabajo t(bd);
            bd.ejecutar(QStringLiteral("update bancos set nombre = ? where numero = ?"), {QStringLiteral("OTRO"), 1});
            bool fallo = false;
            try {
                Consulta c(bd, cambio, Preparacion::PorConexion);
                c << 1 << 2;
                c.ejecutar();
            } catch (const ErrorVeltrano &e) {
                fallo = true;
                QCOMPARE(e.sentencia(), bd.traducir(cambio));
            }
            QVERIFY(fallo);
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, t.confirmar());
        }
        QCOMPARE(bd.escalar(QStringLiteral("select nombre from bancos where numero = 1")).toString(),
                 QStringLiteral("B1"));
        Consulta c(bd, cambio, Preparacion::PorConexion);
        c << 3 << 2;
        c.ejecutar();
        QCOMPARE(c.filasAfectadas(), 1);
    }

    // Statements kept by an idle connection, run or only made, never keep it
    // from closing for the file to be taken whole; afterwards they run on the
    // connection opened anew.
    void porConexionTrasCerrarInactiva()
    {
        BasePrueba p;
        if (p.tipo() != TipoBase::Access)
            QSKIP("tomar el archivo entero es de la base de archivo");
        InsertarFilaValida(p.bd(), QStringLiteral("clientes"), {{"numero", 7}});
        const BaseDatos otra = p.bd().otraConexion();
        const QString lectura = QStringLiteral("select numero from clientes where numero = ?");
        Consulta leida(otra, lectura, Preparacion::PorConexion);
        leida << 7;
        leida.ejecutar();
        QVERIFY(leida.siguiente());
        QVERIFY(!leida.siguiente());
        Consulta pendiente(otra, QStringLiteral("update clientes set nombre = ? where numero = ?"),
                           Preparacion::PorConexion);
        {
            BaseTomada tomada(p.conexion().RutaBase, 0);
            QCOMPARE(tomada.bd().escalar(QStringLiteral("select count(*) from clientes")).toInt(), 1);
        }
        pendiente << QStringLiteral("ANA") << 7;
        pendiente.ejecutar();
        QCOMPARE(pendiente.filasAfectadas(), 1);
        leida << 7;
        leida.ejecutar();
        QVERIFY(leida.siguiente());
        QCOMPARE(leida.campo(0).nombre, QStringLiteral("numero"));
        Consulta otraVez(otra, lectura, Preparacion::PorConexion);
        otraVez << 7;
        otraVez.ejecutar();
        QVERIFY(otraVez.siguiente());
        QCOMPARE(otra.escalar(QStringLiteral("select nombre from clientes")).toString(), QStringLiteral("ANA"));
    }

    // A translation kept for the process answers what translating the text
    // does, for each kind apart; a text refused is refused at every call.
    void traduccionGuardada_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("servidor");
        QTest::newRow("corchetes") << "select [Detalles].[Factura] from [Facturas Detalles] [Detalles]"
                                   << "select [Detalles].[Factura] from [Facturas Detalles] [Detalles]"
                                   << "select \"detalles\".\"factura\" from \"facturas detalles\" \"detalles\"";
        QTest::newRow("corchete_doble") << "select [a]]B] from t"
                                        << "select \"a]B\" from t"
                                        << "select \"a]b\" from t";
        QTest::newRow("literal_y_comentario") << "select '[X]' -- [Y]\nfrom [T]"
                                              << "select '[X]' -- [Y]\nfrom [T]"
                                              << "select '[X]' -- [Y]\nfrom \"t\"";
        QTest::newRow("dos_sentencias") << "select 1; select [a] from t" << QString() << QString();
    }

    void traduccionGuardada()
    {
        QFETCH(QString, sql);
        QFETCH(QString, archivo);
        QFETCH(QString, servidor);
        // Each kind first once, then the other, then both again from what is kept.
        for (const TipoBase primero : {TipoBase::Access, TipoBase::Sql}) {
            const TipoBase segundo = primero == TipoBase::Access ? TipoBase::Sql : TipoBase::Access;
            // A text of its own per order, so that the first call translates.
            const QString texto = sql + QStringLiteral(" ").repeated(primero == TipoBase::Access ? 1 : 2);
            for (int vez = 0; vez < 2; ++vez)
                for (const TipoBase tipo : {primero, segundo}) {
                    const QString esperado = tipo == TipoBase::Access ? archivo : servidor;
                    if (esperado.isNull()) {
                        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, TraducirSentencia(texto, tipo));
                        continue;
                    }
                    QCOMPARE(TraducirSentencia(texto, tipo), esperado + texto.mid(sql.size()));
                }
        }
    }

    // What is kept stays within its bounds, in texts and in characters, and
    // a text dropped from it translates the same again.
    void traduccionesAcotadas_data()
    {
        QTest::addColumn<int>("textos");
        QTest::addColumn<int>("largo");
        QTest::newRow("muchas_cortas") << kSentenciasTraducidas + 100 << 40;
        QTest::newRow("pocas_largas") << 1000 << 10000;
    }

    void traduccionesAcotadas()
    {
        QFETCH(int, textos);
        QFETCH(int, largo);
        const qsizetype tope = qMin(qsizetype(kSentenciasTraducidas), kCaracteresTraducidos / (2 * largo));
        const QString primera = QStringLiteral("select [Uno] from [T] where x = 0");
        QCOMPARE(TraducirSentencia(primera, TipoBase::Sql), QStringLiteral("select \"uno\" from \"t\" where x = 0"));
        for (int i = 0; i < textos; ++i) {
            QString sql = QStringLiteral("select [C%1] from [T] where x = ").arg(i);
            sql += QString(largo - sql.size(), QLatin1Char('1'));
            QCOMPARE(TraducirSentencia(sql, TipoBase::Sql).size(), sql.size());
            QVERIFY(SentenciasTraducidasGuardadas() <= kSentenciasTraducidas);
        }
        // Filled past its bounds at least once, it holds only these texts now.
        QVERIFY(SentenciasTraducidasGuardadas() > 0);
        QVERIFY(SentenciasTraducidasGuardadas() <= tope);
        QCOMPARE(TraducirSentencia(primera, TipoBase::Sql), QStringLiteral("select \"uno\" from \"t\" where x = 0"));
    }

    // Connections on several threads translate and describe columns at once:
    // each gets its own text's answer.
    void traduccionEnVariosHilos()
    {
        std::atomic<int> errores = 0;
        QList<QThread *> hilos;
        for (int h = 0; h < 4; ++h)
            hilos << QThread::create([h, &errores] {
                for (int i = 0; i < 3000; ++i) {
                    const int n = (i * 7 + h) % 500;
                    if (TraducirSentencia(QStringLiteral("select [C%1] from [T]").arg(n), TipoBase::Sql)
                        != QStringLiteral("select \"c%1\" from \"t\"").arg(n))
                        ++errores;
                    const CampoBase c = CampoDeTipoDeclarado(QStringLiteral("c"), QStringLiteral("VARCHAR(%1)").arg(n));
                    if (c.tipo != TipoAdo::Texto || c.tamano != n)
                        ++errores;
                }
            });
        for (QThread *hilo : hilos)
            hilo->start();
        for (QThread *hilo : hilos) {
            QVERIFY(hilo->wait(60000));
            delete hilo;
        }
        QCOMPARE(errores.load(), 0);
    }

    // A second connection given back after a long read left in the middle
    // serves the next one, sound; one still held elsewhere or inside a unit of
    // work is not kept.
    void conexionDevuelta()
    {
        BasePrueba p;
        for (int i = 1; i <= 300; ++i)
            p.bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (?, 'B')"), {i});
        const auto leerUnaParte = [&](const BaseDatos &lectora) {
            Consulta c(lectora, QStringLiteral("select numero from bancos order by numero"), Lectura::Perezosa);
            c.ejecutar();
            QVERIFY(c.siguiente());
        };
        BaseDatos otra = p.bd().otraConexion();
        leerUnaParte(otra);
        const auto *estado = otra.estado().get();
        p.bd().devolverConexion(std::move(otra));
        BaseDatos deNuevo = p.bd().otraConexion();
        QCOMPARE(deNuevo.estado().get(), estado);
        QCOMPARE(deNuevo.escalar(QStringLiteral("select count(*) from bancos")).toInt(), 300);

        const BaseDatos copia = deNuevo;
        p.bd().devolverConexion(deNuevo);
        QVERIFY(p.bd().otraConexion().estado() != copia.estado());
        {
            UnidadDeTrabajo t(copia);
            p.bd().devolverConexion(copia);
        }
        QVERIFY(p.bd().otraConexion().estado() != copia.estado());
    }

    // A read-only connection given back starts its next use as it was opened:
    // a statement it kept compiled is compiled again for that use.
    void porConexionEnLecturaDevuelta()
    {
        BasePrueba p;
        for (int i = 1; i <= 3; ++i)
            p.bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (?, 'B')"), {i});
        const BaseDatos lectura = p.bd().conexionDeLectura();
        const auto contar = [](const BaseDatos &bd, int desde) {
            Consulta c(bd, QStringLiteral("select count(*) from bancos where numero >= ?"), Preparacion::PorConexion);
            c << desde;
            c.ejecutar();
            return c.siguiente() ? c.valor(0).toInt() : -1;
        };
        BaseDatos otra = lectura.otraConexion();
        QCOMPARE(contar(otra, 2), 2);
        const auto *estado = otra.estado().get();
        lectura.devolverConexion(std::move(otra));
        const BaseDatos deNuevo = lectura.otraConexion();
        QCOMPARE(deNuevo.estado().get(), estado);
        QCOMPARE(contar(deNuevo, 1), 3);
    }

    // On the server a connection serves another thread once handed to it:
    // one kept idle, handed to no thread, is taken by a worker, reads there
    // and comes back; one the worker opens comes to this thread the same way.
    // Both are kept idle afterwards. Without an idle one there is none.
    void conexionEnOtroHilo()
    {
        BasePrueba p;
        if (!p.bd().esServidor())
            QSKIP("la conexión de archivo se abre en el hilo que la usa");
        for (int i = 1; i <= 3; ++i)
            p.bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (?, 'B')"), {i});
        QVERIFY(!p.bd().conexionInactiva().abierta());
        p.bd().devolverConexion(p.bd().otraConexion());
        BaseDatos prestada = p.bd().conexionInactiva();
        QVERIFY(prestada.abierta());
        QVERIFY(!p.bd().conexionInactiva().abierta());

        QThread *ventana = QThread::currentThread();
        const DestinoConexion destino = p.bd().destino();
        BaseDatos abierta;
        int leidas = 0, leidasEnLaAbierta = 0;
        prestada.pasarAHilo(nullptr);
        QThread *hilo = QThread::create([&] {
            prestada.tomarEnEsteHilo();
            leidas = prestada.escalar(QStringLiteral("select count(*) from bancos")).toInt();
            prestada.pasarAHilo(ventana);
            abierta = BaseDatos::abrir(destino);
            leidasEnLaAbierta = abierta.escalar(QStringLiteral("select count(*) from bancos")).toInt();
            abierta.pasarAHilo(ventana);
        });
        hilo->start();
        QVERIFY(hilo->wait(30000));
        delete hilo;
        QCOMPARE(leidas, 3);
        QCOMPARE(leidasEnLaAbierta, 3);
        QCOMPARE(prestada.escalar(QStringLiteral("select max(numero) from bancos")).toInt(), 3);
        QCOMPARE(abierta.escalar(QStringLiteral("select min(numero) from bancos")).toInt(), 1);
        const auto *estadoPrestada = prestada.estado().get();
        const auto *estadoAbierta = abierta.estado().get();
        p.bd().devolverConexion(std::move(prestada));
        p.bd().devolverConexion(std::move(abierta));
        const BaseDatos primera = p.bd().conexionInactiva();
        const BaseDatos segunda = p.bd().conexionInactiva();
        QCOMPARE(primera.estado().get(), estadoAbierta);
        QCOMPARE(segunda.estado().get(), estadoPrestada);
        QCOMPARE(segunda.escalar(QStringLiteral("select count(*) from bancos")).toInt(), 3);
    }

    // A read by cursor gives every row of its statement, once and in order,
    // across the batches it fetches; its values are bound. Left early, it
    // leaves its connection idle, so it is kept for the next read.
    void lecturaPorCursor_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("leidas"); // -1: all of them
        QTest::newRow("ninguna") << 0 << -1;
        QTest::newRow("un_lote_justo") << 100 << -1;
        QTest::newRow("varios_lotes") << 1000 << -1;
        QTest::newRow("dejada_a_medias") << 1000 << 150;
    }

    void lecturaPorCursor()
    {
        QFETCH(int, filas);
        QFETCH(int, leidas);
        BasePrueba p;
        {
            UnidadDeTrabajo t(p.bd());
            for (int i = 1; i <= filas; ++i)
                p.bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (?, ?)"),
                                {i, i % 2 ? QStringLiteral("O'HARA") : QStringLiteral("PAR")});
            t.confirmar();
        }
        BaseDatos lectora = p.bd().otraConexion();
        const auto *estado = lectora.estado().get();
        QList<int> numeros;
        {
            Consulta c(lectora,
                       QStringLiteral("select numero, nombre from bancos where nombre = ? or numero > ? "
                                      "order by numero"),
                       Lectura::PorCursor);
            c << QStringLiteral("o'hara") << 0;
            c.ejecutar();
            QCOMPARE(c.columnas(), 2);
            QCOMPARE(c.campo(1).tipo, 202);
            while ((leidas < 0 || numeros.size() < leidas) && c.siguiente()) {
                numeros << c.valor(0).toInt();
                QCOMPARE(c.valor(1).toString(), numeros.size() % 2 ? QStringLiteral("O'HARA") : QStringLiteral("PAR"));
            }
            if (leidas < 0) {
                QVERIFY(!c.siguiente());
                QVERIFY(!c.siguiente());
            }
        }
        const int esperadas = leidas < 0 ? filas : leidas;
        QCOMPARE(numeros.size(), esperadas);
        for (int i = 0; i < esperadas; ++i)
            QCOMPARE(numeros.at(i), i + 1);
        // Nothing is left open on the connection: a save on it lands, and it is
        // kept for the next long read.
        {
            UnidadDeTrabajo t(lectora);
            lectora.ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (?, 'NUEVO')"), {filas + 1});
            t.confirmar();
        }
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), filas + 1);
        p.bd().devolverConexion(std::move(lectora));
        QCOMPARE(p.bd().otraConexion().estado().get(), estado);
    }

    // A statement whose final order sorts by an aggregate cannot give its
    // first row before every row is grouped; an order elsewhere (a subquery,
    // a literal, a comment) or by a plain column does not count.
    void ordenPorAgregado_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("agregado");
        QTest::newRow("por_suma") << "select nombre, sum(x) from t group by nombre order by sum(x) desc" << true;
        QTest::newRow("cuenta_con_blanco") << "select a, count(*) from t group by a order by a, COUNT (*)" << true;
        QTest::newRow("con_limite") << "select a, max(b) from t group by a order by max(b) limit 10" << true;
        QTest::newRow("por_columna") << "select nombre, sum(x) as s from t group by nombre order by nombre" << false;
        QTest::newRow("sin_orden") << "select nombre, sum(x) from t group by nombre" << false;
        QTest::newRow("orden_interior") << "select * from (select a, sum(b) as s from t group by a order by sum(b)) q "
                                           "order by a"
                                        << false;
        QTest::newRow("en_literal") << "select a from t where b = ') order by sum(x)' order by a" << false;
        QTest::newRow("en_comentario") << "select a from t order by a -- sum(x)" << false;
        QTest::newRow("nombre_parecido") << "select a from t order by summa(a), \"max\"" << false;
        QTest::newRow("nombre_entre_corchetes") << "select a from t order by [sum] (a)" << false;
    }

    void ordenPorAgregado()
    {
        QFETCH(QString, sql);
        QFETCH(bool, agregado);
        QCOMPARE(OrdenPorAgregado(sql), agregado);
    }

    // A read by cursor of a statement ordered by an aggregate gives the rows
    // a complete read gives, value for value, in the same order.
    void lecturaAgrupadaComoCompleta()
    {
        BasePrueba p;
        {
            UnidadDeTrabajo t(p.bd());
            for (int i = 1; i <= 600; ++i)
                p.bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (?, ?)"),
                                {i, QStringLiteral("B%1").arg(i % 170)});
            t.confirmar();
        }
        const QString sql = QStringLiteral("select nombre, count(*) as cuantos, sum(numero) as suma, min(numero) "
                                           "as primero from bancos where numero > ? group by nombre "
                                           "order by sum(numero) desc, nombre");
        BaseDatos lectora = p.bd().otraConexion();
        Consulta completa(p.bd(), sql);
        completa << 5;
        completa.ejecutar();
        Consulta leida(lectora, sql, Lectura::PorCursor);
        leida << 5;
        leida.ejecutar();
        int filas = 0;
        while (completa.siguiente()) {
            QVERIFY(leida.siguiente());
            compararFila(completa, leida);
            ++filas;
        }
        QVERIFY(!leida.siguiente());
        QCOMPARE(filas, 170);
    }

    // On the server a read by cursor of a statement ordered by an aggregate
    // streams (the server may run it in parallel), and a plain one goes
    // through a cursor (planned for its first rows): the reader's connection
    // last ran the statement itself, or the cursor's first batch.
    void modoDeLecturaPorCursor_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("cursor");
        QTest::newRow("agrupada") << "select nombre, sum(numero) from bancos group by nombre order by sum(numero) desc"
                                  << false;
        QTest::newRow("agrupada_por_nombre")
            << "select nombre, sum(numero) from bancos group by nombre order by nombre" << true;
        QTest::newRow("llana") << "select numero, nombre from bancos order by numero" << true;
    }

    void modoDeLecturaPorCursor()
    {
        QFETCH(QString, sql);
        QFETCH(bool, cursor);
        BasePrueba p;
        if (!p.bd().esServidor())
            QSKIP("el modo de una lectura por cursor se elige en el servidor");
        // More rows than a cursor's first batch, which would end the read.
        p.bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) select g, 'B' || g "
                                       "from generate_series(1, 150) g"));
        BaseDatos lectora = p.bd().otraConexion();
        const int proceso = lectora.escalar(QStringLiteral("select pg_backend_pid()")).toInt();
        const auto ultima = [&] {
            return p.bd()
                .escalar(QStringLiteral("select query from pg_stat_activity where pid = ?"), {proceso})
                .toString();
        };
        {
            Consulta c(lectora, sql, Lectura::PorCursor);
            c.ejecutar();
            QVERIFY(c.siguiente());
            QCOMPARE(ultima().startsWith(QLatin1String("fetch ")), cursor);
            QVERIFY(ultima().contains(QLatin1String("bancos")) != cursor);
            while (c.siguiente()) {
            }
        }
        // Read to its end, it leaves nothing open on the connection.
        QCOMPARE(
            p.bd().escalar(QStringLiteral("select state from pg_stat_activity where pid = ?"), {proceso}).toString(),
            QStringLiteral("idle"));
    }

    // A streamed read ordered by an aggregate, left after its first rows while
    // the server still works on the rest (each row past the first thousands
    // sleeps an hour), is cancelled on the server: the drop returns, and its
    // connection is idle and takes a save at once.
    void lecturaAgrupadaDejada()
    {
        BasePrueba p;
        if (!p.bd().esServidor())
            QSKIP("la cancelación de una lectura en curso se prueba en el servidor");
        p.bd().ejecutar(QStringLiteral("insert into bancos (numero, nombre) select g, 'B' || g "
                                       "from generate_series(1, 3010) g"));
        BaseDatos lectora = p.bd().otraConexion();
        const int proceso = lectora.escalar(QStringLiteral("select pg_backend_pid()")).toInt();
        {
            Consulta c(lectora,
                       QStringLiteral("select nombre, sum(numero) as suma, pg_sleep(case when sum(numero) > 3000 "
                                      "then 3600 else 0 end) from bancos group by nombre order by sum(numero)"),
                       Lectura::PorCursor);
            c.ejecutar();
            for (int i = 1; i <= 10; ++i) {
                QVERIFY(c.siguiente());
                QCOMPARE(c.valor(1).toInt(), i);
            }
        }
        QCOMPARE(
            p.bd().escalar(QStringLiteral("select state from pg_stat_activity where pid = ?"), {proceso}).toString(),
            QStringLiteral("idle"));
        {
            UnidadDeTrabajo t(lectora);
            lectora.ejecutar(QStringLiteral("insert into bancos (numero, nombre) values (4000, 'NUEVO')"));
            t.confirmar();
        }
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 3011);
    }

    // A read the database fails in the middle of its rows throws: it never ends
    // as if the rows were all there were.
    void lecturaFallidaEnMedio_data()
    {
        QTest::addColumn<Lectura>("lectura");
        QTest::newRow("completa") << Lectura::Completa;
        QTest::newRow("perezosa") << Lectura::Perezosa;
        QTest::newRow("por_cursor") << Lectura::PorCursor;
    }

    void lecturaFallidaEnMedio()
    {
        QFETCH(Lectura, lectura);
        const bool perezosa = lectura != Lectura::Completa;
        BasePrueba p;
        for (int i = 1; i <= 5; ++i)
            agregarBanco(p.bd(), i, QStringLiteral("B%1").arg(i));
        const BaseDatos bd = perezosa ? p.bd().otraConexion() : p.bd();
        // The third row fails: an integer overflow on the file kind, a division
        // by zero on the server.
        const QString sql = bd.sql(
            QStringLiteral("select case when numero = 3 then abs(-9223372036854775805 - numero) else numero end "
                           "from bancos order by numero"),
            QStringLiteral("select case when numero = 3 then 1 / (numero - 3) else numero end "
                           "from bancos order by numero"));
        int leidas = 0;
        bool fallo = false;
        try {
            Consulta c(bd, sql, lectura);
            c.ejecutar();
            while (c.siguiente())
                ++leidas;
        } catch (const ErrorVeltrano &e) {
            fallo = true;
            QCOMPARE(e.sentencia(), bd.traducir(sql));
        }
        QVERIFY2(fallo, qPrintable(QStringLiteral("%1 filas sin error").arg(leidas)));
        QVERIFY(leidas < 3);
        QCOMPARE(bd.escalar(QStringLiteral("select count(*) from bancos")).toInt(), 5);
    }

    // A lazy read left early inside a unit of work does not spoil the unit.
    void lecturaPerezosaDejadaEnUnidad_data()
    {
        QTest::addColumn<Lectura>("lectura");
        QTest::newRow("perezosa") << Lectura::Perezosa;
        QTest::newRow("por_cursor") << Lectura::PorCursor;
    }

    void lecturaPerezosaDejadaEnUnidad()
    {
        QFETCH(Lectura, lectura);
        BasePrueba p;
        for (int i = 1; i <= 300; ++i)
            agregarBanco(p.bd(), i, QStringLiteral("B%1").arg(i));
        const BaseDatos bd = p.bd().otraConexion();
        {
            UnidadDeTrabajo t(bd);
            {
                Consulta c(bd, QStringLiteral("select numero from bancos order by numero"), lectura);
                c.ejecutar();
                QVERIFY(c.siguiente());
                QCOMPARE(c.valor(0).toInt(), 1);
            }
            bd.ejecutar(QStringLiteral("update bancos set nombre = ? where numero = ?"), {QStringLiteral("DEJADA"), 1});
            t.confirmar();
        }
        QCOMPARE(p.bd().escalar(QStringLiteral("select nombre from bancos where numero = 1")).toString(),
                 QStringLiteral("DEJADA"));
    }

    // The failing statement travels in the error, beside the engine's text.
    void errorLlevaLaSentencia_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("forma");
        QTest::newRow("consulta") << "select numero from no_existe where numero = ?" << 0;
        QTest::newRow("sin_valores") << "delete from no_existe" << 1;
        QTest::newRow("perezosa") << "select numero from no_existe where numero = ?" << 2;
        QTest::newRow("por_conexion") << "select numero from no_existe where numero = ?" << 3;
    }

    void errorLlevaLaSentencia()
    {
        QFETCH(QString, sql);
        QFETCH(int, forma);
        BasePrueba p;
        const BaseDatos bd = forma == 2 ? p.bd().otraConexion() : p.bd();
        try {
            if (forma == 1) {
                bd.ejecutar(sql);
            } else if (forma == 3) {
                Consulta c(bd, sql, Preparacion::PorConexion);
                c << 1;
                c.ejecutar();
            } else {
                Consulta c(bd, sql, forma == 2 ? Lectura::Perezosa : Lectura::Completa);
                c << 1;
                c.ejecutar();
            }
            QFAIL("la sentencia debió rechazarse");
        } catch (const ErrorVeltrano &e) {
            QCOMPARE(e.sentencia(), bd.traducir(sql));
            QVERIFY(!e.textoMotor().isEmpty());
        }
    }

    // The row lock, written once for both kinds, keeps another workstation off
    // the rows read until the unit of work ends.
    void bloqueoDeFilasEnUnidad()
    {
        BasePrueba p;
        agregarBanco(p.bd(), 1, QStringLiteral("UNO"));
        agregarBanco(p.bd(), 2, QStringLiteral("DOS"));
        const BaseDatos otra = p.bd().otraConexion();
        // The other workstation gives up at once instead of waiting.
        otra.ejecutar(otra.sql(QStringLiteral("pragma busy_timeout = 100"), QStringLiteral("set lock_timeout = 100")));
        const QString cambio = QStringLiteral("update bancos set nombre = ? where numero = ?");
        {
            UnidadDeTrabajo t(p.bd());
            Consulta c(p.bd(),
                       QStringLiteral("select nombre from bancos where numero = ? %1").arg(p.bd().bloqueoDeFilas()));
            c << 1;
            c.ejecutar();
            QVERIFY(c.siguiente());
            QCOMPARE(c.valor(0).toString(), QStringLiteral("UNO"));
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, otra.ejecutar(cambio, {QStringLiteral("OTRA"), 1}));
            p.bd().ejecutar(cambio, {QStringLiteral("PROPIA"), 1});
            t.confirmar();
        }
        otra.ejecutar(cambio, {QStringLiteral("OTRA"), 2});
        QCOMPARE(p.bd().escalar(QStringLiteral("select nombre from bancos where numero = 1")).toString(),
                 QStringLiteral("PROPIA"));
        QCOMPARE(p.bd().escalar(QStringLiteral("select nombre from bancos where numero = 2")).toString(),
                 QStringLiteral("OTRA"));
    }

    // The row identity, written once for both kinds, names one row of a table
    // without a key of its own.
    void idFila()
    {
        BasePrueba p;
        const QString tabla = QStringLiteral("[facturas detalles]");
        for (const char *d : {"UNA", "OTRA", "UNA"})
            InsertarFilaValida(p.bd(), QStringLiteral("facturas detalles"),
                               {{"factura", "1-A"}, {"descripcion", QString::fromLatin1(d)}});
        const QString id = p.bd().idFila();
        Consulta c(p.bd(), QStringLiteral("select %1 from %2 where descripcion = ? order by %1").arg(id, tabla));
        c << QStringLiteral("UNA");
        c.ejecutar();
        QVERIFY(c.siguiente());
        const QVariant primera = c.valor(0);
        QCOMPARE(p.bd().ejecutar(QStringLiteral("update %1 set descripcion = ? where %2 = ?").arg(tabla, id),
                                 {QStringLiteral("CAMBIADA"), primera}),
                 1);
        QCOMPARE(p.bd()
                     .escalar(QStringLiteral("select count(*) from %1 where descripcion = ?").arg(tabla),
                              {QStringLiteral("UNA")})
                     .toInt(),
                 1);
    }

    void nombresEntreCorchetes()
    {
        BasePrueba p;
        InsertarFilaValida(p.bd(), QStringLiteral("facturas detalles"), {{"factura", "1-A"}});
        QCOMPARE(p.bd()
                     .escalar(QStringLiteral("select count(*) from [Facturas Detalles] where [Factura] = '1-A' "
                                             "and '[no es nombre]' = '[no es nombre]'"))
                     .toInt(),
                 1);
        QVERIFY(p.bd().existeTabla(QStringLiteral("FACTURAS DETALLES")));
        QVERIFY(!p.bd().existeTabla(QStringLiteral("facturasx")));
    }

    // One call runs one statement on either kind: text after a ";" is refused,
    // however literals, quoted names or comments try to hide it.
    void unaSentenciaPorLlamada_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("conValores");
        QTest::addColumn<bool>("rechazada");
        QTest::newRow("dos_sentencias") << "select count(*) from bancos; drop table bancos" << false << true;
        QTest::newRow("dos_sentencias_con_valores")
            << "delete from bancos where numero = ?; drop table bancos" << true << true;
        QTest::newRow("nombre_que_cierra_el_corchete")
            << "select count(*) from [bancos]; drop table [bancos]; --]" << false << true;
        QTest::newRow("literal_con_barra") << "select E'a\\''; drop table bancos; --'" << false << true;
        QTest::newRow("literal_entre_dolares") << "select $$'$$; drop table bancos; --'" << false << true;
        QTest::newRow("tras_un_comentario") << "select 1 /* ; */ ; drop table bancos" << false << true;
        QTest::newRow("punto_y_coma_final") << "select count(*) from bancos ; " << false << false;
        QTest::newRow("punto_y_coma_en_literal")
            << "select count(*) from bancos where nombre <> '; drop table bancos'" << true << false;
        QTest::newRow("punto_y_coma_en_nombre") << "select count(*) as \"a;b\" from bancos" << false << false;
    }

    void unaSentenciaPorLlamada()
    {
        QFETCH(QString, sql);
        QFETCH(bool, conValores);
        QFETCH(bool, rechazada);
        BasePrueba p;
        agregarBanco(p.bd(), 1, QStringLiteral("UNO"));
        bool fallo = false;
        try {
            if (conValores && sql.contains(QLatin1Char('?')))
                p.bd().ejecutar(sql, {1});
            else if (conValores)
                p.bd().escalar(sql, {});
            else
                p.bd().ejecutar(sql);
        } catch (const ErrorVeltrano &) {
            fallo = true;
        }
        QCOMPARE(fallo, rechazada);
        QVERIFY(p.bd().existeTabla(QStringLiteral("bancos")));
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 1);
    }

    // A statement a user wrote is accepted only as one statement that reads;
    // whatever it asks for, nothing is changed by the check.
    void comprobarLectura_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rechazo"); // "": accepted; "escribe", "varias", or "otro" (the database's own)

        QTest::newRow("consulta") << "select numero, nombre from bancos where nombre <> ';'"
                                  << "";
        QTest::newRow("consulta_con_corchetes") << "select [numero] from [bancos] order by 1"
                                                << "";
        QTest::newRow("punto_y_coma_final") << "select numero from bancos ; "
                                            << "";
        QTest::newRow("borrar") << "delete from bancos"
                                << "escribe";
        QTest::newRow("cambiar") << "update bancos set nombre = 'X'"
                                 << "escribe";
        QTest::newRow("agregar_devolviendo") << "insert into bancos (numero, nombre) values (9, 'N') returning numero"
                                             << "escribe";
        QTest::newRow("quitar_tabla") << "drop table bancos"
                                      << "escribe";
        QTest::newRow("encadenada") << "select numero from bancos; delete from bancos"
                                    << "varias";
        QTest::newRow("cierra_el_parentesis_del_envoltorio")
            << "select 1) as t; delete from bancos; select * from (select 1"
            << "varias";
        QTest::newRow("tabla_inexistente") << "select * from no_existe"
                                           << "otro";
    }

    void comprobarLectura()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rechazo);
        BasePrueba p;
        agregarBanco(p.bd(), 1, QStringLiteral("UNO"));
        QString mensaje;
        try {
            p.bd().comprobarLectura(sql);
        } catch (const ErrorVeltrano &e) {
            mensaje = e.descripcion();
        }
        if (rechazo.isEmpty())
            QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        else
            QVERIFY(!mensaje.isEmpty());
        if (rechazo == QLatin1String("escribe"))
            QVERIFY2(mensaje.contains(QStringLiteral("solo se aceptan consultas que leen")), qPrintable(mensaje));
        if (rechazo == QLatin1String("varias"))
            QVERIFY2(mensaje.contains(QStringLiteral("más de una instrucción")), qPrintable(mensaje));
        if (rechazo == QLatin1String("otro"))
            QVERIFY2(!mensaje.contains(QStringLiteral("solo se aceptan")), qPrintable(mensaje));
        QVERIFY(p.bd().existeTabla(QStringLiteral("bancos")));
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 1);
        QCOMPARE(p.bd().escalar(QStringLiteral("select nombre from bancos")).toString(), QStringLiteral("UNO"));
        // The session's connection is as it was: no transaction left open.
        QVERIFY(!p.bd().enTransaccion());
        p.bd().ejecutar(QStringLiteral("update bancos set nombre = ?"), {QStringLiteral("DOS")});
    }

    // On the server a query may call a function that writes: its first row is
    // read in a read-only transaction, which refuses the write.
    void comprobarLecturaFuncionQueEscribe()
    {
        BasePrueba p;
        if (!p.bd().esServidor())
            QSKIP("solo el servidor tiene funciones escritas en SQL");
        agregarBanco(p.bd(), 1, QStringLiteral("UNO"));
        p.bd().ejecutar(QStringLiteral("create function vaciar_bancos() returns bigint language sql as "
                                       "'delete from bancos returning numero'"));
        QString mensaje;
        try {
            p.bd().comprobarLectura(QStringLiteral("select vaciar_bancos() as n"));
        } catch (const ErrorVeltrano &e) {
            mensaje = e.descripcion();
        }
        QVERIFY2(mensaje.contains(QStringLiteral("solo se aceptan consultas que leen")), qPrintable(mensaje));
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 1);
    }

    // A name holding "]" is written with the bracket doubled and stays one name.
    void corcheteDentroDeUnNombre()
    {
        BasePrueba p;
        p.bd().ejecutar(QStringLiteral("create table [caja]]uno] ([valor]]a] integer)"));
        p.bd().ejecutar(QStringLiteral("insert into [caja]]uno] ([valor]]a]) values (?)"), {7});
        QCOMPARE(p.bd().escalar(QStringLiteral("select [valor]]a] from [caja]]uno]")).toInt(), 7);
        p.bd().ejecutar(QStringLiteral("drop table [caja]]uno]"));
    }

    // A NUL character in a value never reaches a statement: the two kinds would
    // store different texts (or none).
    void valorConCaracterNuloRechazado()
    {
        BasePrueba p;
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, agregarBanco(p.bd(), 1, QStringLiteral("UNO") + QChar(0) + "DOS"));
        Consulta c(p.bd(), QStringLiteral("select count(*) from bancos where nombre = ?"));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, c << QString(QStringLiteral("A") + QChar(0)));
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos")).toInt(), 0);
    }

    // A statement kept as text to run later is accepted only when it is one
    // query that reads; nothing is run by the check. Statements that the
    // database understands as something else are refused by number; others
    // (a table definition, forms one kind does not know) by the database's
    // own error.
    void soloLectura_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("aceptada");
        QTest::addColumn<bool>("porNumero");
        QTest::newRow("consulta") << "select numero, nombre from bancos" << true << false;
        QTest::newRow("consulta_ordenada") << "select * from [bancos] order by nombre" << true << false;
        QTest::newRow("comentario_final") << "select * from bancos -- nota" << true << false;
        QTest::newRow("derivada") << "select * from (select numero from bancos) as t where t.numero > 0" << true
                                  << false;
        QTest::newRow("dos_sentencias") << "select count(*) from bancos; delete from bancos" << false << true;
        QTest::newRow("borrado") << "delete from bancos" << false << true;
        QTest::newRow("alta") << "insert into bancos (numero, nombre) values (9, 'X')" << false << true;
        QTest::newRow("cambio") << "update bancos set nombre = 'X'" << false << true;
        QTest::newRow("tabla_nueva") << "create table otra (a integer)" << false << false;
        QTest::newRow("tabla_borrada") << "drop table bancos" << false << false;
        QTest::newRow("with_que_borra") << "with b as (delete from bancos returning *) select * from b" << false
                                        << false;
        QTest::newRow("select_into") << "select * into copia from bancos" << false << false;
        QTest::newRow("bloqueo_de_filas") << "select * from bancos for update" << false << false;
    }

    void soloLectura()
    {
        QFETCH(QString, sql);
        QFETCH(bool, aceptada);
        QFETCH(bool, porNumero);
        BasePrueba p;
        agregarBanco(p.bd(), 1, QStringLiteral("UNO"));
        bool rechazada = false;
        try {
            p.bd().comprobarLectura(sql);
        } catch (const ErrorVeltrano &e) {
            rechazada = true;
            if (porNumero)
                QCOMPARE(e.numero(), kErrorNoEsLectura);
        }
        QCOMPARE(!rechazada, aceptada);
        QVERIFY(p.bd().existeTabla(QStringLiteral("bancos")));
        QVERIFY(!p.bd().existeTabla(QStringLiteral("otra")));
        QVERIFY(!p.bd().existeTabla(QStringLiteral("copia")));
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from bancos where nombre = 'UNO'")).toInt(), 1);
    }
};

VELTRANO_PRUEBA(TstBaseDatos)
#include "tst_basedatos.moc"
