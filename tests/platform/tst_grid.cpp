// The grid of the windows, offscreen: cells, looks, columns, editing, search,
// sort, selection, and the bound mode over a real company database.
#include "baseprueba.h"
#include "capturas.h"
#include "platform/db/comandojerarquico.h"
#include "platform/db/sentenciasql.h"
#include "platform/error.h"
#include "platform/grid/cuentarejilla.h"
#include "platform/grid/rejilla.h"
#include "platform/grid/serviciosrejilla.h"
#include "platform/ui/interfazguion.h"
#include "platform/ui/trabajolargo.h"

#include "registropruebas.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A grid of the detail kind (one fixed row, one fixed column), shown so that
// geometry and mouse work; its cells named after their place ("f,c").
std::unique_ptr<Rejilla> rejilla(int filas, int columnas, bool textos = true)
{
    auto g = std::make_unique<Rejilla>();
    g->fijarColumnas(columnas);
    g->fijarFilas(filas);
    g->fijarFilasFijas(1);
    g->fijarColumnasFijas(1);
    if (textos)
        for (int f = 0; f < filas; ++f)
            for (int c = 0; c < columnas; ++c)
                g->fijarTexto(f, c, QStringLiteral("%1,%2").arg(f).arg(c));
    g->resize(600, 300);
    g->show();
    return g;
}

QModelIndex indice(const Rejilla &g, int fila, int columna)
{
    return g.model()->index(fila - g.filasFijas(), columna - g.columnasFijas());
}

// The x positions of the clearly red pixels of an image.
QPair<int, int> extremosRojos(const QImage &imagen)
{
    int menor = INT_MAX, mayor = -1;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90) {
                menor = qMin(menor, x);
                mayor = qMax(mayor, x);
            }
        }
    return {menor, mayor};
}

// The numbers 1 to the first value; the database refuses the row of the
// second (the absolute value of the smallest integer overflows on both kinds).
const QString kSerieQueFalla = QStringLiteral(
    "with recursive s(n) as (select 1 union all select n + 1 from s where n < ?) select n from s where "
    "abs(case when n = ? then -9223372036854775807 - 1 else n end) > 0");

void crearTablaGrande(const BaseDatos &bd, int filas)
{
    // Statements with values are prepared, which the server refuses for a table's creation.
    QSqlQuery q(bd.qt());
    QVERIFY2(q.exec(QStringLiteral("create table rejilla_prueba (n integer, nombre varchar(20), "
                                   "importe double precision, fecha timestamp)")),
             qPrintable(q.lastError().text()));
    bd.ejecutar(bd.sql(
        QStringLiteral("insert into rejilla_prueba (n, nombre, importe, fecha) "
                       "with recursive s(n) as (select 1 union all select n + 1 from s where n < %1) "
                       "select n, 'FILA ' || n, n * 1.5, case when n <= 10 then '2024-01-02 00:00:00' end from s")
            .arg(filas),
        QStringLiteral("insert into rejilla_prueba (n, nombre, importe, fecha) "
                       "select n, 'FILA ' || n, n * 1.5, case when n <= 10 then timestamp '2024-01-02' end "
                       "from generate_series(1, %1) as s(n)")
            .arg(filas)));
}

// The rows of a statement read whole, as a report's print reads them.
FilasReporte filasDe(const BaseDatos &bd, const QString &sql, const QVariantList &valores)
{
    Consulta c(bd, sql);
    c.enlazar(valores).ejecutar();
    QStringList columnas;
    for (int i = 0; i < c.columnas(); ++i)
        columnas << c.campo(i).nombre;
    FilasReporte r(columnas);
    while (c.siguiente()) {
        QVariantList fila;
        for (int i = 0; i < c.columnas(); ++i)
            fila << c.valor(i);
        r.agregar(fila);
    }
    return r;
}

// The rows a statement gives, each read whole.
QList<QVariantList> valoresDe(const BaseDatos &bd, const QString &sql, const QVariantList &valores = {})
{
    QList<QVariantList> r;
    Consulta c(bd, sql);
    c.enlazar(valores).ejecutar();
    while (c.siguiente()) {
        QVariantList fila;
        for (int i = 0; i < c.columnas(); ++i)
            fila << c.valor(i);
        r << fila;
    }
    return r;
}

// The values of a bound grid's rows read so far (one fixed row and column).
QList<QVariantList> valoresDe(const Rejilla &g)
{
    QList<QVariantList> r;
    for (int f = 1; f < g.filas(); ++f) {
        QVariantList fila;
        for (int c = 1; c < g.columnas(); ++c)
            fila << g.modelo()->valor(f, c);
        r << fila;
    }
    return r;
}

// Whether the rows are the same, value by value; a null is a null, whatever
// type the driver gives it.
bool mismasFilas(const QList<QVariantList> &leidas, const QList<QVariantList> &esperadas, QString &diferencia)
{
    if (leidas.size() != esperadas.size()) {
        diferencia = QStringLiteral("%1 filas, se esperaban %2").arg(leidas.size()).arg(esperadas.size());
        return false;
    }
    for (int f = 0; f < leidas.size(); ++f) {
        const QVariantList &a = leidas.at(f), &b = esperadas.at(f);
        for (int c = 0; c < qMax(a.size(), b.size()); ++c) {
            const QVariant x = a.value(c), y = b.value(c);
            if (y.isNull() ? !x.isNull() : x != y) {
                diferencia =
                    QStringLiteral("fila %1 columna %2: %3 / %4").arg(f).arg(c).arg(x.toString(), y.toString());
                return false;
            }
        }
    }
    return true;
}

#define VERIFICAR_FILAS(leidas, esperadas) \
    do { \
        QString diferencia_; \
        QVERIFY2(mismasFilas((leidas), (esperadas), diferencia_), qPrintable(diferencia_)); \
    } while (false)

} // namespace

class TstGrid : public QObject
{
    Q_OBJECT

    // One fixed row and one fixed column, as the windows' bound grids have.
    static void conEncabezados(Rejilla &g)
    {
        g.fijarColumnas(1);
        g.fijarFilas(1);
        g.fijarFilasFijas(1);
        g.fijarColumnasFijas(1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A formatter that shows what it was given, so the tests see the seam.
        manejadores().formatearRejilla = [](const QVariant &valor, const QString &formato) {
            QString plano = valor.toString();
            if (valor.typeId() == QMetaType::Double)
                plano = QString::number(valor.toDouble(), 'g', 15);
            else if (valor.typeId() == QMetaType::QDateTime)
                plano = valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
            return formato.isEmpty() ? plano : QStringLiteral("[%1|%2]").arg(plano, formato);
        };
    }

    void textosYForma()
    {
        auto g = rejilla(4, 3);
        QCOMPARE(g->filas(), 4);
        QCOMPARE(g->columnas(), 3);
        QCOMPARE(g->model()->rowCount(), 3);
        QCOMPARE(g->model()->columnCount(), 2);
        QCOMPARE(g->texto(2, 1), QStringLiteral("2,1"));
        const int f = g->agregarFila(QStringLiteral("A\tB\tC"), 2);
        QCOMPARE(f, 2);
        QCOMPARE(g->texto(2, 2), QStringLiteral("C"));
        QCOMPARE(g->texto(3, 1), QStringLiteral("2,1"));
        g->quitarFila(2);
        QCOMPARE(g->texto(2, 1), QStringLiteral("2,1"));
        g->fijarFilas(2);
        QCOMPARE(g->filas(), 2);
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, g->texto(2, 0));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, g->fijarTexto(0, 3, QString()));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, g->quitarFila(0)); // a fixed row stays
    }

    // The count drops only a final order that changes nothing but the order;
    // the text before it stays as it stands (a line comment keeps its end).
    void sinOrdenFinal_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("contada");
        const QString base = QStringLiteral("select a, b from t where c = ?");
        QTest::newRow("orden final") << base + QStringLiteral(" order by a, b desc") << base + QLatin1Char(' ');
        QTest::newRow("mayusculas y saltos") << base + QStringLiteral("\nORDER\n  BY a") << base + QLatin1Char('\n');
        QTest::newRow("sin orden") << base << base;
        const QString dentro = QStringLiteral("select * from (select a from t order by a) x");
        QTest::newRow("orden en subconsulta") << dentro << dentro;
        const QString ventana = QStringLiteral("select a, row_number() over (order by a) from t");
        QTest::newRow("orden de ventana") << ventana << ventana;
        QTest::newRow("ventana y orden final") << ventana + QStringLiteral(" order by a") << ventana + QLatin1Char(' ');
        const QString citado = QStringLiteral("select 'x order by y' as [order by], \"order by\" from t");
        QTest::newRow("citados") << citado << citado;
        QTest::newRow("citados y orden") << citado + QStringLiteral(" order by 1") << citado + QLatin1Char(' ');
        const QString limite = QStringLiteral("select a from t order by a limit 10");
        QTest::newRow("limite") << limite << limite;
        const QString top = QStringLiteral("select top 5 a from t order by a");
        QTest::newRow("top") << top << top;
        const QString valor = QStringLiteral("select a from t order by case when a = ? then 0 else 1 end");
        QTest::newRow("orden con valor") << valor << valor;
        const QString union_ = QStringLiteral("select a from t union all select a from u");
        QTest::newRow("union") << union_ + QStringLiteral(" order by 1") << union_ + QLatin1Char(' ');
        const QString comentario = QStringLiteral("select a from t -- sin order by\n");
        QTest::newRow("comentario") << comentario << comentario;
        QTest::newRow("comentario y orden")
            << QStringLiteral("select a from t -- fin\norder by a") << QStringLiteral("select a from t -- fin\n");
        const QString bloque = QStringLiteral("select a /* order by b */ from t");
        QTest::newRow("comentario de bloque") << bloque << bloque;
        const QString corchetes = QStringLiteral("select [a]]order by] from t");
        QTest::newRow("corchete doble") << corchetes << corchetes;
        const QString abierta = QStringLiteral("select 'sin cerrar order by a");
        QTest::newRow("comilla abierta") << abierta << abierta;
    }

    void sinOrdenFinal()
    {
        QFETCH(QString, sql);
        QFETCH(QString, contada);
        QCOMPARE(SentenciaSinOrdenFinal(sql), contada);
    }

    void textoRango_data()
    {
        QTest::addColumn<int>("f1");
        QTest::addColumn<int>("c1");
        QTest::addColumn<int>("f2");
        QTest::addColumn<int>("c2");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("una_celda") << 1 << 1 << 1 << 1 << QStringLiteral("1,1");
        QTest::newRow("fila") << 1 << 0 << 1 << 2 << QStringLiteral("1,0\t1,1\t1,2");
        QTest::newRow("bloque") << 1 << 1 << 2 << 2 << QStringLiteral("1,1\t1,2\r2,1\t2,2");
        QTest::newRow("esquinas_invertidas") << 2 << 2 << 1 << 1 << QStringLiteral("1,1\t1,2\r2,1\t2,2");
    }

    void textoRango()
    {
        QFETCH(int, f1);
        QFETCH(int, c1);
        QFETCH(int, f2);
        QFETCH(int, c2);
        QFETCH(QString, esperado);
        auto g = rejilla(4, 3);
        QCOMPARE(g->textoRango(f1, c1, f2, c2), esperado);
    }

    void colores()
    {
        auto g = rejilla(4, 3);
        const QColor fijo = g->colorFondo(0, 1);
        QCOMPARE(g->colorFondo(1, 1), QColor(Qt::white));
        QCOMPARE(g->colorFondo(1, 0), fijo); // the fixed column looks like the fixed row
        g->fijarColorFondo(1, 1, 2, 2, QColor(240, 249, 255));
        g->fijarColorTexto(0, 2, QColor(255, 0, 0));
        QCOMPARE(g->colorFondo(2, 2), QColor(240, 249, 255));
        QCOMPARE(g->colorFondo(3, 2), QColor(Qt::white));
        QCOMPARE(g->colorTexto(0, 2), QColor(255, 0, 0));
        QCOMPARE(g->model()->data(indice(*g, 1, 2), Qt::BackgroundRole).value<QColor>(), QColor(240, 249, 255));
        g->fijarColorFondoAlterno(QColor(231, 240, 250));
        QCOMPARE(g->colorFondo(2, 1), QColor(240, 249, 255)); // a cell's own colour wins
        QCOMPARE(g->colorFondo(3, 1), QColor(Qt::white));
        QCOMPARE(g->colorFondo(2, 0), fijo);
        g->fijarFilas(5);
        QCOMPARE(g->colorFondo(4, 1), QColor(231, 240, 250)); // every second scrollable row
        g->limpiar(false, true);
        QCOMPARE(g->colorFondo(1, 1), QColor(Qt::white));
        QCOMPARE(g->colorTexto(0, 2), g->colorTexto(0, 1));
        QCOMPARE(g->texto(1, 1), QStringLiteral("1,1"));
    }

    // cambiarColorTexto colours only the cells whose shown colour differs: a
    // cell already showing it keeps following the grid's colour, and a range
    // with nothing to change tells the view nothing.
    void colorTextoSoloDondeDifiere()
    {
        auto g = rejilla(3, 4);
        g->fijarColorTexto(1, 2, QColor(255, 0, 0));
        QSignalSpy datos(g->model(), &QAbstractItemModel::dataChanged);
        g->cambiarColorTexto(1, 1, 1, 3, QColor(Qt::black));
        QCOMPARE(datos.count(), 1);
        QCOMPARE(datos.at(0).at(0).toModelIndex(), indice(*g, 1, 1));
        QCOMPARE(datos.at(0).at(1).toModelIndex(), indice(*g, 1, 3));
        QCOMPARE(g->colorTexto(1, 2), QColor(Qt::black));
        g->cambiarColorTexto(1, 3, 1, 1, QColor(Qt::black));
        QCOMPARE(datos.count(), 1);
        g->fijarColorTextoGeneral(QColor(0, 128, 0));
        QCOMPARE(g->colorTexto(1, 1), QColor(0, 128, 0)); // never coloured: the grid's
        QCOMPARE(g->colorTexto(1, 2), QColor(Qt::black)); // its own
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, g->cambiarColorTexto(1, 1, 3, 1, QColor(Qt::red)));
        QCOMPARE(g->colorTexto(1, 1), QColor(0, 128, 0)); // nothing done before the refusal
    }

    // A row coloured once keeps being recoloured wherever it goes (sorted,
    // moved down by an inserted row), a row never coloured is left as the
    // grid's, and a fixed cell's colour is the fixed rows' one.
    void colorTextoDeFilasMovidas()
    {
        auto g = rejilla(5, 3, false);
        for (int f = 1; f <= 4; ++f)
            g->fijarTexto(f, 1, QStringLiteral("dabc").mid(f - 1, 1));
        g->cambiarColorTexto(1, 1, 1, 2, QColor(255, 0, 0));
        g->ordenar(1, false);
        QCOMPARE(g->texto(4, 1), QStringLiteral("d"));
        QCOMPARE(g->colorTexto(4, 1), QColor(255, 0, 0));
        g->agregarFila(QString(), 1);
        QCOMPARE(g->colorTexto(5, 2), QColor(255, 0, 0));
        QSignalSpy datos(g->model(), &QAbstractItemModel::dataChanged);
        g->cambiarColorTexto(1, 1, 4, 2, QColor(Qt::black)); // rows never coloured
        QCOMPARE(datos.count(), 0);
        g->cambiarColorTexto(1, 1, 5, 2, QColor(Qt::black));
        QCOMPARE(datos.count(), 1);
        QCOMPARE(g->colorTexto(5, 1), QColor(Qt::black));
        QCOMPARE(g->colorTexto(5, 2), QColor(Qt::black));
        g->fijarColorTextoFijo(QColor(0, 0, 255));
        g->cambiarColorTexto(1, 0, 2, 0, QColor(Qt::black)); // the fixed column shows blue
        QCOMPARE(g->colorTexto(1, 0), QColor(Qt::black));
        QCOMPARE(g->colorTexto(4, 0), QColor(0, 0, 255));
    }

    void fuentesImagenesBordes()
    {
        auto g = rejilla(4, 4);
        g->fijarFuente(0, 0, 0, 3, QStringLiteral("Small Fonts"), 7, true);
        QCOMPARE(g->fuente(0, 2).family(), QStringLiteral("Small Fonts"));
        QCOMPARE(g->fuente(0, 2).pointSizeF(), 7.0);
        QVERIFY(g->fuente(0, 2).bold());
        QVERIFY(!g->fuente(1, 2).bold());
        QPixmap imagen(8, 8);
        imagen.fill(Qt::green);
        g->fijarImagen(2, 2, imagen);
        QVERIFY(!g->model()->data(indice(*g, 2, 2), Qt::DecorationRole).value<QPixmap>().isNull());
        // Outer edges 1, lines between cells 2, between rows 1.
        g->fijarBorde(1, 1, 2, 3, QColor(0, 0, 125), 1, 1, 1, 1, 2, 1);
        QCOMPARE(g->borde(1, 1).izquierda, quint8(1));
        QCOMPARE(g->borde(1, 1).derecha + g->borde(1, 2).izquierda, 2);
        QCOMPARE(g->borde(1, 3).derecha, quint8(1));
        QCOMPARE(g->borde(1, 2).arriba, quint8(1));
        QCOMPARE(g->borde(1, 2).abajo + g->borde(2, 2).arriba, 1);
        QCOMPARE(g->borde(2, 2).abajo, quint8(1));
        QCOMPARE(g->borde(2, 2).color, QColor(0, 0, 125));
        QVERIFY(g->borde(3, 2).vacio());
        QVERIFY(g->grab().save(CarpetaCapturas() + QStringLiteral("/rejilla.png"))); // paints them all
    }

    void encabezadoCombinado_data()
    {
        QTest::addColumn<bool>("combinada");
        QTest::newRow("combinada") << true;
        QTest::newRow("sin_combinar") << false;
    }

    void encabezadoCombinado()
    {
        QFETCH(bool, combinada);
        auto g = rejilla(3, 4, false);
        g->fijarFilasFijas(2);
        for (int c = 1; c <= 3; ++c) {
            g->fijarAnchoColumna(c, 1500);
            g->fijarAlineacionFija(c, AlineacionRejilla::Centro);
        }
        g->fijarTexto(0, 1, 0, 3, QStringLiteral("XXXX"));
        g->fijarColorTexto(0, 1, 0, 3, QColor(255, 0, 0));
        g->combinarFila(0, combinada);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        const auto [menor, mayor] = extremosRojos(g->horizontalHeader()->grab().toImage());
        QVERIFY(mayor >= 0);
        if (combinada) {
            // One text in the middle of the three columns.
            QVERIFY2(menor > 100 && mayor < 200, qPrintable(QStringLiteral("%1..%2").arg(menor).arg(mayor)));
        } else {
            QVERIFY(menor < 100);
            QVERIFY(mayor > 200);
        }
        QCOMPARE(g->filaCombinada(0), combinada);
    }

    void anchosEnTwipsYOcultas()
    {
        auto g = rejilla(3, 4);
        g->fijarAnchoColumna(2, 1500);
        g->fijarAnchoColumna(0, 300);
        QCOMPARE(g->anchoColumna(2), 1500);
        QCOMPARE(g->columnWidth(1), 100);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        QCOMPARE(g->verticalHeader()->width(), 20);
        QSignalSpy arrastres(g.get(), &Rejilla::columnaRedimensionada);
        g->horizontalHeader()->resizeSection(2, 80); // as the user drags it
        QCOMPARE(g->anchoColumna(3), 1200);
        QCOMPARE(arrastres.count(), 1);
        QCOMPARE(arrastres.at(0).at(0).toInt(), 3);
        // The last column stretched to the grid's width is no user's width.
        g->fijarExtenderUltimaColumna(true);
        g->resize(900, 300);
        QCoreApplication::processEvents();
        QCOMPARE(arrastres.count(), 1);
        QCOMPARE(g->anchoColumna(3), 1200);
        g->fijarExtenderUltimaColumna(false);
        g->ocultarColumna(3);
        QVERIFY(g->columnaOculta(3));
        QVERIFY(g->isColumnHidden(2));
        QCOMPARE(g->textoRango(1, 1, 1, 3), QStringLiteral("1,1\t1,2\t1,3")); // data stay
        g->ocultarColumna(0);
        QVERIFY(g->verticalHeader()->isHidden());
        // A new layout of the columns (a bound grid read again) keeps them.
        g->fijarColumnas(5);
        QVERIFY(g->isColumnHidden(2));
        QCOMPARE(g->columnWidth(1), 100);
    }

    // A layout between iniciarCambios and terminarCambios reaches the view
    // once, at the outermost end, with everything it set.
    void cambiosAgrupados()
    {
        auto g = rejilla(4, 4);
        QSignalSpy datos(g->model(), &QAbstractItemModel::dataChanged);
        QSignalSpy encabezados(g->model(), &QAbstractItemModel::headerDataChanged);
        g->iniciarCambios();
        g->iniciarCambios();
        g->fijarAnchoColumna(2, 1500);
        g->ocultarColumna(3);
        g->fijarColorFondo(1, 1, 1, 2, Qt::red);
        g->fijarColorTexto(3, 3, Qt::blue);
        g->fijarTexto(0, 2, QStringLiteral("Título"));
        g->terminarCambios();
        QCOMPARE(g->columnWidth(1), 64);
        QVERIFY(!g->isColumnHidden(2));
        QCOMPARE(datos.count(), 0);
        QCOMPARE(encabezados.count(), 0);
        g->terminarCambios();
        QCOMPARE(g->columnWidth(1), 100);
        QVERIFY(g->isColumnHidden(2));
        QCOMPARE(datos.count(), 1);
        QCOMPARE(datos.at(0).at(0).toModelIndex(), indice(*g, 1, 1));
        QCOMPARE(datos.at(0).at(1).toModelIndex(), indice(*g, 3, 3));
        QCOMPARE(encabezados.count(), 1);
        QCOMPARE(g->colorFondo(1, 2), QColor(Qt::red));
        QCOMPARE(g->texto(0, 2), QStringLiteral("Título"));
        // Unheld again: every change goes at once.
        g->fijarAnchoColumna(1, 1500);
        QCOMPARE(g->columnWidth(0), 100);
        g->fijarColorFondo(2, 2, Qt::green);
        QCOMPARE(datos.count(), 2);
    }

    // A cell written again with the text it holds tells the view nothing;
    // another text, or the null text over an empty one, is written and told.
    void mismoTextoSinAviso()
    {
        auto g = rejilla(3, 3);
        g->fijarTexto(1, 1, QStringLiteral("12.5"));
        g->fijarTexto(1, 2, QString(QLatin1String("")));
        QSignalSpy datos(g->model(), &QAbstractItemModel::dataChanged);
        g->fijarTexto(1, 1, QStringLiteral("12.5"));
        g->fijarTexto(1, 2, QString(QLatin1String("")));
        QCOMPARE(datos.count(), 0);
        g->fijarTexto(1, 1, QStringLiteral("12.50"));
        QCOMPARE(g->texto(1, 1), QStringLiteral("12.50"));
        g->fijarTexto(1, 2, QString());
        QVERIFY(g->texto(1, 2).isNull());
        QCOMPARE(datos.count(), 2);
    }

    void alineacion_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("esperada");
        QTest::newRow("izquierda") << 1 << QStringLiteral("12") << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("centro") << 4 << QStringLiteral("abc") << int(Qt::AlignHCenter | Qt::AlignVCenter);
        QTest::newRow("derecha") << 7 << QStringLiteral("abc") << int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("centro_abajo") << 5 << QStringLiteral("abc") << int(Qt::AlignHCenter | Qt::AlignBottom);
        QTest::newRow("general_numero") << 9 << QStringLiteral("-12.5") << int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("general_texto") << 9 << QStringLiteral("12 piezas") << int(Qt::AlignLeft | Qt::AlignVCenter);
    }

    void alineacion()
    {
        QFETCH(int, codigo);
        QFETCH(QString, texto);
        QFETCH(int, esperada);
        auto g = rejilla(3, 3);
        g->fijarAlineacionColumna(1, codigo);
        g->fijarTexto(1, 1, texto);
        QCOMPARE(g->model()->data(indice(*g, 1, 1), Qt::TextAlignmentRole).toInt(), esperada);
        // A cell's own alignment wins over its column's.
        g->fijarAlineacion(1, 1, 1, 1, AlineacionRejilla::Derecha);
        QCOMPARE(g->alineacion(1, 1), int(AlineacionRejilla::Derecha));
    }

    void formatoDeColumna()
    {
        auto g = rejilla(3, 3);
        g->fijarFormatoColumna(2, QStringLiteral("#,###.##"));
        g->fijarTexto(1, 2, QStringLiteral("1234.5"));
        QCOMPARE(g->texto(1, 2), QStringLiteral("1234.5"));
        QCOMPARE(g->textoMostrado(1, 2), QStringLiteral("[1234.5|#,###.##]"));
        QCOMPARE(g->model()->data(indice(*g, 1, 2)).toString(), QStringLiteral("[1234.5|#,###.##]"));
        QCOMPARE(g->textoMostrado(0, 2), QStringLiteral("0,2")); // captions are not formatted
        QCOMPARE(g->textoMostrado(1, 1), QStringLiteral("1,1"));
    }

    void edicion_data()
    {
        QTest::addColumn<int>("longitud");
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("libre") << 0 << QString() << QStringLiteral("12.5") << QStringLiteral("12.5");
        QTest::newRow("longitud_3") << 3 << QString() << QStringLiteral("ABCDE") << QStringLiteral("ABC");
        QTest::newRow("mascara_letras") << 0 << QStringLiteral(">LLL") << QStringLiteral("p1zx")
                                        << QStringLiteral("PZX");
        QTest::newRow("mascara_digitos") << 0 << QStringLiteral("000") << QStringLiteral("4a56")
                                         << QStringLiteral("456");
    }

    void edicion()
    {
        QFETCH(int, longitud);
        QFETCH(QString, mascara);
        QFETCH(QString, tecleado);
        QFETCH(QString, esperado);
        auto g = rejilla(3, 3, false);
        g->fijarEditable(true);
        g->fijarLongitudMaximaEdicion(longitud);
        g->fijarMascaraColumna(1, mascara);
        g->fijarCelda(1, 1);
        QSignalSpy antes(g.get(), &Rejilla::antesDeEditar);
        QSignalSpy despues(g.get(), &Rejilla::despuesDeEditar);
        g->editarCelda();
        QVERIFY(g->editando());
        auto *editor = g->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, tecleado);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits Enter once the key is handled
        QVERIFY(!g->editando());
        QCOMPARE(g->texto(1, 1), esperado);
        QCOMPARE(antes.count(), 1);
        QCOMPARE(despues.count(), 1);
        QCOMPARE(despues.at(0).at(0).toInt(), 1);
        QCOMPARE(despues.at(0).at(1).toInt(), 1);
    }

    void edicionNegada_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("cancelar");
        QTest::newRow("no_editable") << false << false;
        QTest::newRow("cancelada_antes") << true << true;
    }

    void edicionNegada()
    {
        QFETCH(bool, editable);
        QFETCH(bool, cancelar);
        auto g = rejilla(3, 3);
        g->fijarEditable(editable);
        connect(g.get(), &Rejilla::antesDeEditar, g.get(), [&](int, int, bool *c) { *c = cancelar; });
        g->fijarCelda(1, 1);
        g->setFocus();
        QTest::keyClicks(g.get(), QStringLiteral("x"));
        QVERIFY(!g->editando());
        QCOMPARE(g->texto(1, 1), QStringLiteral("1,1"));
    }

    void teclasDeLaVentana()
    {
        auto g = rejilla(3, 3, false);
        g->fijarEditable(true);
        g->fijarCelda(1, 1);
        // The window takes Enter inside the editor; the edit stays open.
        QList<int> enEditor;
        connect(g.get(), &Rejilla::teclaEnEditor, g.get(), [&](int, int, int clave, Qt::KeyboardModifiers, bool *c) {
            enEditor << clave;
            *c = clave == Qt::Key_Return;
        });
        g->editarCelda();
        auto *editor = g->findChild<QLineEdit *>();
        QTest::keyClicks(editor, QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(g->editando());
        QVERIFY(enEditor.contains(Qt::Key_Return));
        QTest::keyClick(editor, Qt::Key_Down); // ends the edit and moves down
        QCOMPARE(g->texto(1, 1), QStringLiteral("7"));
        QCOMPARE(g->fila(), 2);
        // On the grid, a key the window takes is not handled by the grid.
        connect(g.get(), &Rejilla::tecla, g.get(),
                [](int clave, Qt::KeyboardModifiers, bool *c) { *c = clave == Qt::Key_Down; });
        QTest::keyClick(g.get(), Qt::Key_Down);
        QCOMPARE(g->fila(), 2);
        QTest::keyClick(g.get(), Qt::Key_Up);
        QCOMPARE(g->fila(), 1);
    }

    void casillas_data()
    {
        QTest::addColumn<int>("inicial");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("final");
        QTest::newRow("marca") << int(MarcaCelda::Desmarcada) << true << int(MarcaCelda::Marcada);
        QTest::newRow("desmarca") << int(MarcaCelda::Marcada) << true << int(MarcaCelda::Desmarcada);
        QTest::newRow("indeterminada_marca") << int(MarcaCelda::Indeterminada) << true << int(MarcaCelda::Marcada);
        QTest::newRow("no_editable") << int(MarcaCelda::Desmarcada) << false << int(MarcaCelda::Desmarcada);
    }

    void casillas()
    {
        QFETCH(int, inicial);
        QFETCH(bool, editable);
        QFETCH(int, final);
        auto g = rejilla(3, 3);
        g->fijarMarca(1, 2, MarcaCelda(inicial));
        g->fijarEditable(editable);
        g->fijarCelda(1, 2);
        QSignalSpy despues(g.get(), &Rejilla::despuesDeEditar);
        QTest::keyClick(g.get(), Qt::Key_Space);
        QCOMPARE(int(g->marca(1, 2)), final);
        QCOMPARE(despues.count(), editable ? 1 : 0);
        const QVariant estado = g->model()->data(indice(*g, 1, 2), Qt::CheckStateRole);
        QCOMPARE(estado.toInt(), final == int(MarcaCelda::Marcada) ? int(Qt::Checked) : int(Qt::Unchecked));
        QVERIFY(!g->model()->data(indice(*g, 1, 1), Qt::CheckStateRole).isValid());
    }

    void buscarFila_data()
    {
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<int>("desde");
        QTest::addColumn<bool>("mayusculas");
        QTest::addColumn<bool>("completo");
        QTest::addColumn<int>("esperada");
        QTest::newRow("primera") << QStringLiteral("ABC") << 1 << true << true << 2;
        QTest::newRow("siguiente") << QStringLiteral("ABC") << 3 << true << true << 4;
        QTest::newRow("texto_entero") << QStringLiteral("AB") << 1 << true << true << -1;
        QTest::newRow("principio") << QStringLiteral("AB") << 1 << true << false << 2;
        QTest::newRow("sin_mayusculas") << QStringLiteral("abc") << 1 << false << true << 2;
        QTest::newRow("con_mayusculas") << QStringLiteral("abc") << 1 << true << true << 3;
        QTest::newRow("ninguna") << QStringLiteral("XYZ") << 1 << true << true << -1;
    }

    void buscarFila()
    {
        QFETCH(QString, buscado);
        QFETCH(int, desde);
        QFETCH(bool, mayusculas);
        QFETCH(bool, completo);
        QFETCH(int, esperada);
        auto g = rejilla(5, 3);
        const QStringList codigos = {"", "X", "ABC", "abc", "ABC"};
        for (int f = 1; f < 5; ++f)
            g->fijarTexto(f, 1, codigos.at(f));
        QCOMPARE(g->buscarFila(buscado, desde, 1, mayusculas, completo), esperada);
    }

    void ordenar_data()
    {
        QTest::addColumn<bool>("descendente");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("ascendente") << false << QStringList{"9", "10", "A", "b"};
        QTest::newRow("descendente") << true << QStringList{"b", "A", "10", "9"};
    }

    void ordenar()
    {
        QFETCH(bool, descendente);
        QFETCH(QStringList, esperado);
        auto g = rejilla(5, 3);
        const QStringList textos = {"10", "b", "9", "A"};
        for (int f = 1; f < 5; ++f) {
            g->fijarTexto(f, 1, textos.at(f - 1));
            g->fijarColorFondo(f, 2, QColor(f, 0, 0));
        }
        g->ordenar(1, descendente);
        QStringList orden;
        for (int f = 1; f < 5; ++f)
            orden << g->texto(f, 1);
        QCOMPARE(orden, esperado);
        // A row moves whole, its looks with it.
        const int fila10 = orden.indexOf("10") + 1;
        QCOMPARE(g->colorFondo(fila10, 2), QColor(1, 0, 0));
        QCOMPARE(g->texto(0, 1), QStringLiteral("0,1"));
    }

    void seleccion_data()
    {
        QTest::addColumn<bool>("porFilas");
        QTest::newRow("libre") << false;
        QTest::newRow("filas") << true;
    }

    void seleccion()
    {
        QFETCH(bool, porFilas);
        auto g = rejilla(5, 4);
        g->fijarModoSeleccion(porFilas ? Rejilla::ModoSeleccion::Filas : Rejilla::ModoSeleccion::Libre);
        g->seleccionar(3, 2, 1, 1);
        QCOMPARE(g->fila(), 3);
        QCOMPARE(g->columna(), 2);
        QCOMPARE(g->filaSel(), 1);
        const SeleccionRejilla s = g->seleccion();
        QCOMPARE(s.fila1, 1);
        QCOMPARE(s.fila2, 3);
        QCOMPARE(s.columna1, porFilas ? 1 : 1);
        QCOMPARE(s.columna2, porFilas ? 3 : 2);
        g->fijarCelda(4, 3);
        QCOMPARE(g->seleccion().fila1, 4);
        QCOMPARE(g->seleccion().fila2, 4);
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, g->fijarCelda(0, 1)); // fixed cells are never current
        g->seleccionar(1, 1, 2, 2);
        g->copiarSeleccion();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 porFilas ? QStringLiteral("1,1\t1,2\t1,3\r2,1\t2,2\t2,3") : QStringLiteral("1,1\t1,2\r2,1\t2,2"));
    }

    void celdaDelRaton()
    {
        auto g = rejilla(6, 4);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->seleccionar(1, 1, 2, 2);
        QSignalSpy botones(g.get(), &Rejilla::botonRaton);
        const QRect celda = g->visualRect(indice(*g, 4, 3));
        QTest::mouseClick(g->viewport(), Qt::RightButton, Qt::NoModifier, celda.center());
        QCOMPARE(g->filaRaton(), 4);
        QCOMPARE(g->columnaRaton(), 3);
        QCOMPARE(botones.count(), 1);
        QCOMPARE(botones.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
        // A right click alone leaves the cursor and the selection.
        QCOMPARE(g->fila(), 1);
        QCOMPARE(g->seleccion().fila2, 2);
        const int x = g->horizontalHeader()->sectionViewportPosition(1) + 5;
        QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(x, 3));
        QCOMPARE(g->filaRaton(), 0);
        QCOMPARE(g->columnaRaton(), 2);
        QTest::mouseClick(g->verticalHeader()->viewport(), Qt::RightButton, Qt::NoModifier,
                          QPoint(3, g->visualRect(indice(*g, 3, 1)).center().y()));
        QCOMPARE(g->filaRaton(), 3);
        QCOMPARE(g->columnaRaton(), 0);
        // The left button moves the cursor there.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, celda.center());
        QCOMPARE(g->fila(), 4);
        QCOMPARE(g->columna(), 3);
    }

    void altosDeFila()
    {
        auto g = rejilla(4, 3);
        g->fijarAltoFila(2, 450);
        QCOMPARE(g->altoFila(2), 450);
        QCOMPARE(g->rowHeight(1), 30);
        g->fijarAltoFilas(600);
        QCOMPARE(g->rowHeight(0), 40);
        QCOMPARE(g->rowHeight(1), 40);
        g->fijarFilas(6);
        QCOMPARE(g->rowHeight(4), 40);
        g->ocultarFila(3);
        QVERIFY(g->isRowHidden(2));
    }

    // ---------------------------------------------------------------- bound mode

    void almacenDevuelveLoGuardado_data()
    {
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("nulo") << QVariant();
        QTest::newRow("verdadero") << QVariant(true);
        QTest::newRow("entero_negativo") << QVariant(-32768);
        QTest::newRow("entero_largo") << QVariant(qlonglong(9007199254740993LL));
        QTest::newRow("decimal_de_dinero") << QVariant(1234.5678);
        QTest::newRow("un_decimo") << QVariant(0.1);
        QTest::newRow("tercio") << QVariant(1.0 / 3.0);
        QTest::newRow("enorme") << QVariant(1e300);
        QTest::newRow("negativo_chico") << QVariant(-0.0005);
        QTest::newRow("texto") << QVariant(QStringLiteral("ÑANDÚ café"));
        QTest::newRow("texto_vacio") << QVariant(QString(QLatin1String("")));
        QTest::newRow("fecha") << QVariant(QDate(2024, 2, 29));
        QTest::newRow("momento") << QVariant(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58, 7)));
        QTest::newRow("momento_utc") << QVariant(QDateTime(QDate(1999, 1, 2), QTime(3, 4, 5), Qt::UTC));
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\x01"
                                                      "ab",
                                                      4));
    }

    void almacenDevuelveLoGuardado()
    {
        QFETCH(QVariant, valor);
        AlmacenFilas a(3);
        a.agregar({QStringLiteral("antes"), valor, 7});
        a.agregar({valor, QVariant(), valor});
        QCOMPARE(a.valor(0, 1), valor);
        QCOMPARE(a.valor(0, 1).typeId(), valor.typeId());
        QCOMPARE(a.valor(0, 2), QVariant(7));
        QCOMPARE(a.valor(1, 0), valor);
        QCOMPARE(a.valor(1, 2), valor);
        QCOMPARE(a.valor(0, 0), QVariant(QStringLiteral("antes")));
        QCOMPARE(a.esNumero(0, 1), valor.typeId() == QMetaType::Int || valor.typeId() == QMetaType::LongLong
                                       || valor.typeId() == QMetaType::Double);
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, a.valor(2, 0));
    }

    // Rows fill block after block, the blocks growing, and a row larger than
    // any block gets one of its own: every row comes back as it went in.
    void almacenEnVariosBloques()
    {
        AlmacenFilas a(2);
        const QString grande(5 << 20, QLatin1Char('x'));
        const int filas = 300000;
        for (int i = 0; i < filas; ++i)
            a.agregar({i, i == 1000 ? grande : QStringLiteral("fila %1").arg(i)});
        QCOMPARE(a.filas(), filas);
        for (int i : {0, 999, 1000, 1001, 150000, filas - 1}) {
            QCOMPARE(a.valor(i, 0), QVariant(i));
            QCOMPARE(a.valor(i, 1).toString(), i == 1000 ? grande : QStringLiteral("fila %1").arg(i));
        }
    }

    // The grid reads each value as the database layer gives it.
    void mismosValoresQueLaBase()
    {
        BasePrueba p;
        p.bd().ejecutar(
            QStringLiteral("create table valores_prueba (n integer, texto varchar(20), importe double precision, "
                           "fecha timestamp, si boolean, grande bigint)"));
        const QStringList filas = {
            QStringLiteral("1, 'ÑANDÚ', 1234.5678, '2024-03-05 10:11:12', true, 9007199254740993"),
            QStringLiteral("2, '', 0.1, '2024-03-05', false, -1"),
            QStringLiteral("3, null, null, '2023-12-31 23:59:59.5', null, null"),
            QStringLiteral("4, 'x', -0.0005, null, true, 0"),
        };
        for (const QString &f : filas)
            p.bd().ejecutar(QStringLiteral("insert into valores_prueba values (") + f + QLatin1Char(')'));
        const QString sql = QStringLiteral("select * from valores_prueba order by n");
        Rejilla g;
        g.fijarFilas(1);
        g.fijarFilasFijas(1);
        g.enlazar(p.bd(), sql);
        Consulta c(p.bd(), sql);
        c.ejecutar();
        int f = 1;
        while (c.siguiente()) {
            for (int i = 0; i < c.columnas(); ++i) {
                const QVariant esperado = c.valor(i);
                const QVariant leido = g.modelo()->valor(f, i);
                // A null is a null, whatever type the driver gives it.
                QVERIFY2(esperado.isNull() ? leido.isNull() : leido == esperado,
                         qPrintable(QStringLiteral("fila %1 columna %2: %3 / %4")
                                        .arg(f)
                                        .arg(i)
                                        .arg(leido.toString(), esperado.toString())));
            }
            ++f;
        }
        QCOMPARE(f, 5);
    }

    // A read to the end that runs past its threshold (lowered here, a second
    // in use) shows the wait cursor and a window with its count of rows;
    // under the threshold, neither. A hierarchical read does the same.
    void lecturaLargaMuestraSuCuenta_data()
    {
        QTest::addColumn<int>("umbral");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("larga") << 0 << QStringLiteral("Leyendo renglones: 300");
        QTest::newRow("corta") << 3600000 << QString();
    }
    void lecturaLargaMuestraSuCuenta()
    {
        QFETCH(int, umbral);
        QFETCH(QString, aviso);
        BasePrueba p;
        crearTablaGrande(p.bd(), 300);
        InterfazGuion &guion = InterfazGuion::instalar();
        TrabajoLargo::fijarUmbral(umbral);
        const QString antes = TrabajoLargo::ultimoAviso();
        Rejilla g;
        g.fijarLoteLectura(20);
        g.enlazar(p.bd(), QStringLiteral("select n, nombre from rejilla_prueba order by n"));
        g.leerTodo();
        QCOMPARE(g.filas() - g.filasFijas(), 300);
        QCOMPARE(TrabajoLargo::ultimoAviso(), aviso.isEmpty() ? antes : aviso);
        if (aviso.isEmpty())
            QVERIFY(guion.cursores().isEmpty());
        else
            QCOMPARE(guion.cursores(),
                     (QList<InterfazGuion::Cursor>{InterfazGuion::Cursor::Espera, InterfazGuion::Cursor::Normal}));
        // The window went with the work.
        QVERIFY(!QApplication::activeModalWidget());
        if (!aviso.isEmpty()) {
            // Its window shows from the first row (then at most ten times a
            // second).
            const ConjuntoJerarquico j = LeerComandoJerarquico(
                p.bd(), ComandoJerarquico(QStringLiteral("select n from rejilla_prueba where n > 290")));
            QCOMPARE(j.filas.size(), std::size_t(10));
            QCOMPARE(TrabajoLargo::ultimoAviso(), QStringLiteral("Leyendo renglones: 1"));
        }
        TrabajoLargo::fijarUmbral(1000);
        instalarUi(nullptr);
    }

    // A bound grid's values go apart from its statement: quotes, a backslash
    // and a "?" in a literal are taken as they are, and a value with a NUL is
    // refused rather than cut short.
    void enlazadaConValores()
    {
        BasePrueba p;
        crearTablaGrande(p.bd(), 20);
        const QString raro = QStringLiteral("O'HARA \\ ?");
        p.bd().ejecutar(QStringLiteral("update rejilla_prueba set nombre = ? where n = ?"), {raro, 7});
        p.bd().ejecutar(QStringLiteral("update rejilla_prueba set nombre = ? where n = ?"),
                        {QStringLiteral("O'HARA"), 8});
        Rejilla g;
        g.fijarFilas(1);
        g.fijarFilasFijas(1);
        g.enlazar(p.bd(), QStringLiteral("select n, nombre from rejilla_prueba where nombre = ? and '?' = '?'"),
                  {raro});
        QCOMPARE(g.filas(), 2);
        QCOMPARE(g.texto(1, 0), QStringLiteral("7"));
        QCOMPARE(g.texto(1, 1), raro);
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano,
                                 g.enlazar(p.bd(), QStringLiteral("select n from rejilla_prueba where nombre = ?"),
                                           {QString(QStringLiteral("O'HARA") + QChar(0) + QStringLiteral("X"))}));
        QCOMPARE(g.texto(1, 1), raro);
    }

    void enlazadaLeePocas()
    {
        BasePrueba p;
        crearTablaGrande(p.bd(), 200001);
        Rejilla g;
        conEncabezados(g);
        g.fijarLoteLectura(500);
        g.resize(600, 400);
        g.show();
        g.enlazar(p.bd(), QStringLiteral("select n, nombre, importe, fecha from rejilla_prueba"));
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCoreApplication::processEvents();
        QCOMPARE(g.columnas(), 5);
        QCOMPARE(g.campos(), (QStringList{"n", "nombre", "importe", "fecha"}));
        QCOMPARE(g.texto(0, 2), QStringLiteral("nombre")); // the captions are the field names
        QCOMPARE(g.indiceCampo(QStringLiteral("IMPORTE")), 3);
        QCOMPARE(g.texto(1, 1), QStringLiteral("1"));
        QCOMPARE(g.texto(2, 2), QStringLiteral("FILA 2"));
        QCOMPARE(g.texto(3, 3), QStringLiteral("4.5"));
        QCOMPARE(g.texto(1, 4), QStringLiteral("02/01/2024"));
        g.fijarFormatoColumna(3, QStringLiteral("#,##0.00"));
        QCOMPARE(g.textoMostrado(3, 3), QStringLiteral("[4.5|#,##0.00]"));
        // The first screen, not the rest.
        QVERIFY2(g.filas() - 1 <= 1000, qPrintable(QString::number(g.filas())));
        QVERIFY(!g.lecturaCompleta());
        QCOMPARE(g.modelo()->lectura()->filas(), g.filas() - 1);
        QCOMPARE(g.filasContadas(), qint64(200001));
        // Scrolling to the bottom reads on.
        const int antes = g.filas();
        g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        QVERIFY(g.filas() > antes);
        QVERIFY(g.filas() - 1 < 200001);
        // A search reads on until it finds.
        QCOMPARE(g.buscarFila(QStringLiteral("FILA 150000"), 1, 2), 150000);
        QVERIFY(!g.lecturaCompleta());
        // Texts written over read cells stay on them; removed rows leave the view only.
        g.fijarTexto(1, 2, QStringLiteral("PROPIA"));
        QCOMPARE(g.texto(1, 2), QStringLiteral("PROPIA"));
        g.quitarFila(2);
        QCOMPARE(g.texto(2, 2), QStringLiteral("FILA 3"));
        g.leerTodo();
        QVERIFY(g.lecturaCompleta());
        QCOMPARE(g.filas() - 1, 200000);
        QCOMPARE(g.texto(g.filas() - 1, 1), QStringLiteral("200001"));
    }

    void enlazadaOrdenaYBusca()
    {
        BasePrueba p;
        crearTablaGrande(p.bd(), 3000);
        Rejilla g;
        conEncabezados(g);
        g.fijarLoteLectura(100);
        g.enlazar(p.bd(), QStringLiteral("select n, nombre from rejilla_prueba where n <= ?"), {2500});
        g.fijarAnchoColumna(2, 2000);
        QCOMPARE(g.filasContadas(), qint64(2500));
        g.ordenar(1, true);
        QCOMPARE(g.texto(1, 1), QStringLiteral("2500"));
        QCOMPARE(g.texto(0, 2), QStringLiteral("nombre"));
        QCOMPARE(g.anchoColumna(2), 2000); // the layout stays
        QCOMPARE(g.filasContadas(), qint64(2500));
        g.ordenar(2, false);
        QCOMPARE(g.texto(1, 2), QStringLiteral("FILA 1"));
        QCOMPARE(g.texto(2, 2), QStringLiteral("FILA 10"));
        // A statement the database refuses leaves the grid as it was.
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, g.enlazar(p.bd(), QStringLiteral("select * from no_existe")));
        QCOMPARE(g.texto(1, 2), QStringLiteral("FILA 1"));
        QVERIFY(g.enlazada());
        g.desenlazar();
        QCOMPARE(g.filas(), 1);
        QVERIFY(!g.enlazada());
    }

    // The grid's scroll bars, painted in bands, look dot for dot as the
    // application's style paints them.
    void barrasComoLasDelEstilo()
    {
        BasePrueba p;
        crearTablaGrande(p.bd(), 3000);
        Rejilla g;
        conEncabezados(g);
        g.resize(500, 700);
        g.show();
        g.enlazar(p.bd(), QStringLiteral("select n, nombre, importe, fecha, nombre as otro, nombre as mas, importe as "
                                         "otra from rejilla_prueba"));
        for (int c = 1; c < g.columnas(); ++c)
            g.fijarAnchoColumna(c, 2400);
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCoreApplication::processEvents();
        for (QScrollBar *barra : {g.verticalScrollBar(), g.horizontalScrollBar()}) {
            QVERIFY(barra->isVisible());
            barra->setValue((barra->minimum() + barra->maximum()) / 2);
            const QImage pintada = barra->grab().toImage();
            QStyle *bandas = barra->style();
            barra->setStyle(QApplication::style());
            const QImage esperada = barra->grab().toImage();
            barra->setStyle(bandas);
            QCOMPARE(pintada.size(), esperada.size());
            QVERIFY(pintada == esperada);
        }
        QVERIFY(g.verticalScrollBar()->height() >= 200);
    }

    // The count of a bound grid comes after its first screen: a read that
    // reached its last row knows it without a statement; a longer one is
    // counted apart when asked and told (cuentaTerminada), and a count the
    // database refuses says so and counts nothing. The statement gives the
    // numbers 1 to `filas`; the database refuses the row `falla` (an integer
    // overflow), beyond the first screen.
    // A work database keeps its own journal: the grid reads it in pages on
    // its connection, and counts there, after the waiting events.
    void cuentaTrasLaPrimeraPantalla_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("falla");
        QTest::addColumn<bool>("deTrabajo");
        QTest::newRow("leida en la primera pantalla") << 20 << 0 << false;
        QTest::newRow("mas que la primera pantalla") << 3000 << 0 << false;
        QTest::newRow("la cuenta falla") << 3000 << 2500 << false;
        QTest::newRow("base de trabajo") << 3000 << 0 << true;
        QTest::newRow("base de trabajo, la cuenta falla") << 3000 << 2500 << true;
    }
    void cuentaTrasLaPrimeraPantalla()
    {
        QFETCH(int, filas);
        QFETCH(int, falla);
        QFETCH(bool, deTrabajo);
        BasePrueba p;
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("trabajo.mdb"));
        QFile(ruta).open(QIODevice::WriteOnly);
        const BaseDatos bd = deTrabajo ? BaseDatos::abrirArchivoDeTrabajo(ruta) : p.bd();
        QCOMPARE(CuentaRejilla::aparte(bd), !deTrabajo && (bd.esServidor() || bd.registroAnticipado()));
        Rejilla g;
        conEncabezados(g);
        g.fijarLoteLectura(100);
        QSignalSpy terminada(&g, &Rejilla::cuentaTerminada);
        g.enlazar(bd, kSerieQueFalla, {filas, falla});
        QCOMPARE(g.texto(1, 1), QStringLiteral("1"));
        if (filas < 100) {
            QVERIFY(g.cuentaConocida());
            QCOMPARE(g.filasContadas(), qint64(filas));
            g.pedirCuenta();
            QCoreApplication::processEvents();
            QCOMPARE(terminada.count(), 0);
            return;
        }
        QVERIFY(!g.cuentaConocida());
        QVERIFY(!g.lecturaCompleta());
        g.pedirCuenta();
        QVERIFY(terminada.wait(60000));
        QCOMPARE(terminada.count(), 1);
        QVERIFY(g.filas() - 1 <= 100);
        if (falla) {
            QVERIFY(!g.cuentaConocida());
            QVERIFY(g.errorCuenta().has_value());
            QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, g.filasContadas());
        } else {
            QVERIFY(g.cuentaConocida());
            QVERIFY(!g.errorCuenta().has_value());
            QCOMPARE(g.filasContadas(), qint64(filas));
        }
    }

    // A count under way is waited for by filasContadas(); a grid bound anew
    // drops it, and only the new binding's count is told.
    void cuentaEnCursoAlEnlazarDeNuevo()
    {
        BasePrueba p;
        Rejilla g;
        conEncabezados(g);
        g.fijarLoteLectura(100);
        QSignalSpy terminada(&g, &Rejilla::cuentaTerminada);
        g.enlazar(p.bd(), kSerieQueFalla, {3000, 0});
        g.pedirCuenta();
        QCOMPARE(g.filasContadas(), qint64(3000));
        g.enlazar(p.bd(), kSerieQueFalla, {5000, 0});
        g.pedirCuenta();
        g.enlazar(p.bd(), kSerieQueFalla, {4000, 0});
        QVERIFY(!g.cuentaConocida());
        g.pedirCuenta();
        QVERIFY(terminada.wait(60000));
        QCOMPARE(g.filasContadas(), qint64(4000));
        QCoreApplication::processEvents();
        QCOMPARE(terminada.count(), 1);
    }

    // A grid shown from rows already read (a report's print rows) looks and
    // behaves as one bound to the statement that read them: cells, formats,
    // field names, row count, sort by a column, copy; no statement of its own.
    void filasLeidasComoSentencia_data()
    {
        QTest::addColumn<int>("columna");
        QTest::addColumn<bool>("descendente");
        QTest::newRow("sin ordenar") << -1 << false;
        QTest::newRow("n descendente") << 1 << true;
        QTest::newRow("nombre ascendente") << 2 << false;
        QTest::newRow("nombre descendente") << 2 << true;
        QTest::newRow("importe descendente") << 3 << true;
    }
    void filasLeidasComoSentencia()
    {
        QFETCH(int, columna);
        QFETCH(bool, descendente);
        BasePrueba p;
        crearTablaGrande(p.bd(), 300);
        const QString sql = QStringLiteral("select n, nombre, importe, fecha from rejilla_prueba where n <= ?");
        const QVariantList valores{250};
        Rejilla sentencia, leidas;
        for (Rejilla *g : {&sentencia, &leidas}) {
            g->fijarColumnas(1);
            g->fijarFilas(1);
            g->fijarFilasFijas(1);
            g->fijarColumnasFijas(1);
            g->fijarLoteLectura(40);
        }
        sentencia.enlazar(p.bd(), sql, valores);
        leidas.enlazar(std::make_shared<const FilasReporte>(filasDe(p.bd(), sql, valores)));
        QVERIFY(leidas.modelo()->lectura()->enMemoria());
        for (Rejilla *g : {&sentencia, &leidas}) {
            g->fijarFormatoColumna(3, QStringLiteral("#,##0.00"));
            g->fijarAnchoColumna(2, 2000);
            if (columna >= 0)
                g->ordenar(columna, descendente);
        }
        QCOMPARE(leidas.campos(), sentencia.campos());
        QCOMPARE(leidas.columnas(), 5);
        QCOMPARE(leidas.anchoColumna(2), 2000); // the layout stays through a sort
        QCOMPARE(leidas.filasContadas(), qint64(250));
        QCOMPARE(leidas.filasContadas(), sentencia.filasContadas());
        // The view takes the rows a screen at a time, as from a statement.
        QVERIFY(leidas.filas() - 1 < 250);
        QVERIFY(!leidas.lecturaCompleta());
        sentencia.leerTodo();
        leidas.leerTodo();
        QVERIFY(leidas.lecturaCompleta());
        QCOMPARE(leidas.filas(), sentencia.filas());
        for (int f = 0; f < sentencia.filas(); ++f)
            for (int c = 1; c < sentencia.columnas(); ++c) {
                QCOMPARE(leidas.textoMostrado(f, c), sentencia.textoMostrado(f, c));
                QCOMPARE(leidas.modelo()->esNumero(f, c), sentencia.modelo()->esNumero(f, c));
            }
        QCOMPARE(leidas.textoMostrado(1, 3), sentencia.textoMostrado(1, 3));
        QVERIFY(leidas.textoMostrado(1, 3).endsWith(QStringLiteral("|#,##0.00]")));
        if (columna == 1)
            QCOMPARE(leidas.texto(1, 1), QStringLiteral("250"));
        // The copy of a selection.
        for (Rejilla *g : {&sentencia, &leidas})
            g->seleccionar(3, 1, 40, 4);
        QCOMPARE(leidas.textoRango(3, 1, 40, 4), sentencia.textoRango(3, 1, 40, 4));
        leidas.copiarSeleccion();
        const QString copiado = QGuiApplication::clipboard()->text();
        sentencia.copiarSeleccion();
        QCOMPARE(copiado, QGuiApplication::clipboard()->text());
        QVERIFY(copiado.contains(QStringLiteral("FILA")));
    }

    // Rows read in memory sort without a statement: a null first, numbers
    // by value, dates by moment, texts without regard to case; equal values
    // keep their order. Fields are chosen by name; a name the rows lack is
    // refused and the grid stays as it was.
    void filasLeidasOrdenYCampos()
    {
        auto filas = std::make_shared<FilasReporte>(QStringList{"Clave", "Nombre", "Importe", "Fecha"});
        const QDateTime d1(QDate(2024, 1, 2), QTime(10, 0)), d2(QDate(2023, 12, 31), QTime(23, 0));
        filas->agregar({1, QStringLiteral("beta"), 10.5, d1});
        filas->agregar({2, QStringLiteral("Alfa"), 9.0, QVariant()});
        filas->agregar({3, QStringLiteral("GAMMA"), QVariant(), d2});
        filas->agregar({4, QStringLiteral("alfa"), 100.0, d1});
        Rejilla g;
        conEncabezados(g);
        g.enlazar(filas, {QStringLiteral("fecha"), QStringLiteral("CLAVE"), QStringLiteral("nombre"),
                          QStringLiteral("importe")});
        QCOMPARE(g.campos(), (QStringList{"Fecha", "Clave", "Nombre", "Importe"}));
        QCOMPARE(g.texto(0, 2), QStringLiteral("Clave"));
        QCOMPARE(g.filasContadas(), qint64(4));
        const auto claves = [&] {
            QStringList r;
            for (int f = 1; f < g.filas(); ++f)
                r << g.texto(f, 2);
            return r;
        };
        const QList<std::tuple<int, bool, QStringList>> casos{
            {3, false, {"2", "4", "1", "3"}}, // texts without regard to case, ties in order
            {3, true, {"3", "1", "2", "4"}},  {4, false, {"3", "2", "1", "4"}}, // a null first
            {4, true, {"4", "1", "2", "3"}},  {1, false, {"2", "3", "1", "4"}}, // dates by moment
            {2, true, {"4", "3", "2", "1"}},
        };
        for (const auto &[columna, descendente, esperado] : casos) {
            g.ordenar(columna, descendente);
            QVERIFY2(claves() == esperado, qPrintable(QStringLiteral("columna %1 %2: %3")
                                                          .arg(columna)
                                                          .arg(descendente)
                                                          .arg(claves().join(QLatin1Char(',')))));
            QCOMPARE(g.filasContadas(), qint64(4));
        }
        QCOMPARE(g.texto(1, 4), QStringLiteral("100"));
        QVERIFY(g.modelo()->esNumero(1, 4));
        QVERIFY(!g.modelo()->esNumero(1, 3));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, g.enlazar(filas, {QStringLiteral("clave"), QStringLiteral("otra")}));
        QCOMPARE(g.campos(), (QStringList{"Fecha", "Clave", "Nombre", "Importe"}));
        QCOMPARE(g.texto(1, 2), QStringLiteral("4"));
        // No rows at all: the captions stay, nothing to count.
        g.enlazar(std::make_shared<const FilasReporte>(QStringList{"Clave"}));
        QCOMPARE(g.filas(), 1);
        QCOMPARE(g.filasContadas(), qint64(0));
        QVERIFY(g.lecturaCompleta());
    }

    // A bound grid's first screen, then the rest as it is asked for, are the
    // rows one read of the whole statement gives, in its order: a final
    // order, one that picks rows, none; as many rows as the first screen,
    // none at all.
    void primeraPantallaYElResto_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("filas"); // -1: as many as the first screen shows
        QTest::newRow("orden final") << QStringLiteral(
            "select n, nombre, importe, fecha from rejilla_prueba order by importe desc, n;")
                                     << 3000;
        QTest::newRow("tantas como la primera pantalla")
            << QStringLiteral("select n, nombre from rejilla_prueba where n <= ? order by n desc -- al final") << -1;
        QTest::newRow("ninguna") << QStringLiteral("select n, nombre from rejilla_prueba where n <= ? order by n") << 0;
        QTest::newRow("una") << QStringLiteral("select n, nombre from rejilla_prueba where n <= ? order by n") << 1;
        QTest::newRow("orden que ya limita")
            << QStringLiteral("select n, fecha from rejilla_prueba order by n desc limit 700") << 700;
        QTest::newRow("sin orden final") << QStringLiteral("select n, nombre from rejilla_prueba") << 3000;
        QTest::newRow("orden dentro") << QStringLiteral(
            "select n, nombre from (select n, nombre from rejilla_prueba order by n desc) as t")
                                      << 3000;
    }
    void primeraPantallaYElResto()
    {
        QFETCH(QString, sql);
        QFETCH(int, filas);
        BasePrueba p;
        crearTablaGrande(p.bd(), 3000);
        Rejilla g;
        conEncabezados(g);
        g.fijarLoteLectura(100);
        g.enlazar(p.bd(), QStringLiteral("select n from rejilla_prueba order by n"));
        const int pantalla = g.filas() - 1;
        QVERIFY(pantalla > 0 && pantalla < 3000);
        if (filas < 0)
            filas = pantalla;
        const QVariantList valores = sql.contains(QLatin1Char('?')) ? QVariantList{filas} : QVariantList{};
        const QList<QVariantList> todas = valoresDe(p.bd(), sql, valores);
        QCOMPARE(todas.size(), filas);
        g.enlazar(p.bd(), sql, valores);
        QCOMPARE(g.campos().size(), g.columnas() - 1);
        VERIFICAR_FILAS(valoresDe(g), todas.mid(0, qMin(filas, pantalla)));
        QCOMPARE(g.lecturaCompleta(), filas < pantalla);
        g.leerTodo();
        QVERIFY(g.lecturaCompleta());
        VERIFICAR_FILAS(valoresDe(g), todas);
        QCOMPARE(g.filasContadas(), qint64(filas));
    }

    // Equal values in the order: every row once, in the order asked for,
    // however the first screen and the rest placed the equal ones. When the
    // whole read gives other values than the first screen showed (here a
    // value made anew at each read), the rows shown take them, and the
    // views are told.
    void primeraPantallaConEmpates_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("empates") << QStringLiteral("select n, n % 7 as k from rejilla_prueba order by n % 7");
        QTest::newRow("empates descendentes")
            << QStringLiteral("select n, n % 3 as k from rejilla_prueba order by k desc");
        QTest::newRow("valor de cada lectura")
            << QStringLiteral("select n, n % 2 as k, random() as r from rejilla_prueba order by k");
    }
    void primeraPantallaConEmpates()
    {
        QFETCH(QString, sql);
        BasePrueba p;
        crearTablaGrande(p.bd(), 3000);
        Rejilla g;
        conEncabezados(g);
        g.fijarLoteLectura(100);
        g.enlazar(p.bd(), sql);
        const int pantalla = g.filas() - 1;
        QVERIFY(pantalla > 0 && !g.lecturaCompleta());
        QSignalSpy cambios(g.modelo(), &QAbstractItemModel::dataChanged);
        const QList<QVariantList> antes = valoresDe(g);
        g.leerTodo();
        const QList<QVariantList> leidas = valoresDe(g);
        QCOMPARE(leidas.size(), 3000);
        QList<int> numeros;
        for (int f = 0; f < leidas.size(); ++f) {
            numeros << leidas.at(f).at(0).toInt();
            if (f > 0) {
                const int k0 = leidas.at(f - 1).at(1).toInt(), k1 = leidas.at(f).at(1).toInt();
                QVERIFY2(sql.contains(QLatin1String("desc")) ? k0 >= k1 : k0 <= k1, qPrintable(QString::number(f)));
            }
        }
        std::sort(numeros.begin(), numeros.end());
        for (int i = 0; i < numeros.size(); ++i)
            QCOMPARE(numeros.at(i), i + 1);
        if (leidas.mid(0, pantalla) != antes)
            QVERIFY(!cambios.isEmpty());
        if (sql.contains(QLatin1String("random")) && !p.bd().esServidor())
            QVERIFY(leidas.mid(0, pantalla) != antes);
    }

    // Rows another connection saves or deletes between the first screen and
    // the rest do not show: the grid's rows are those of one read of the
    // statement made before, none twice, none missing, wherever the rows
    // saved would go.
    void costuraConOtroGuardado()
    {
        BasePrueba p;
        crearTablaGrande(p.bd(), 3000);
        const QString sql = QStringLiteral("select n, nombre, importe from rejilla_prueba order by n");
        const QList<QVariantList> todas = valoresDe(p.bd(), sql);
        Rejilla g;
        conEncabezados(g);
        g.fijarLoteLectura(100);
        g.enlazar(p.bd(), sql);
        const int pantalla = g.filas() - 1;
        QVERIFY(pantalla > 3 && !g.lecturaCompleta());
        {
            UnidadDeTrabajo t(p.bd());
            for (int n : {0, 2, 999999})
                p.bd().ejecutar(QStringLiteral("insert into rejilla_prueba (n, nombre) values (?, ?)"),
                                {n, QStringLiteral("NUEVA")});
            p.bd().ejecutar(QStringLiteral("delete from rejilla_prueba where n in (3, 2999)"));
            p.bd().ejecutar(QStringLiteral("update rejilla_prueba set nombre = ? where n = 1"),
                            {QStringLiteral("OTRA")});
            t.confirmar();
        }
        QCOMPARE(valoresDe(p.bd(), sql).size(), 3001);
        g.leerTodo();
        VERIFICAR_FILAS(valoresDe(g), todas);
        QCOMPARE(g.filasContadas(), qint64(3000));
    }

    // A statement the database refuses on a row beyond the first screen
    // (an integer overflow): the first screen shows; reading on reports the
    // database's failure, and the rows shown stay.
    void fallaTrasLaPrimeraPantalla()
    {
        BasePrueba p;
        Rejilla g;
        conEncabezados(g);
        g.fijarLoteLectura(100);
        const QString sql = QStringLiteral(
            "with recursive s(n) as (select 1 union all select n + 1 from s where n < 3000) "
            "select n, abs(case when n = 2500 then -9223372036854775807 - 1 else n end) as a from s order by n");
        if (p.bd().esServidor()) {
            // The server makes every row's values before it sorts them: the
            // failure may come with the first screen already.
            bool fallo = false;
            try {
                g.enlazar(p.bd(), sql);
                g.leerTodo();
            } catch (const ErrorVeltrano &) {
                fallo = true;
            }
            QVERIFY(fallo);
            return;
        }
        g.enlazar(p.bd(), sql);
        const int pantalla = g.filas() - 1;
        QVERIFY(pantalla > 0 && pantalla < 2500);
        QCOMPARE(g.texto(1, 1), QStringLiteral("1"));
        QCOMPARE(g.texto(pantalla, 2), QString::number(pantalla));
        QVERIFY_THROWS_EXCEPTION(ErrorVeltrano, g.leerTodo());
        QVERIFY(g.filas() - 1 >= pantalla);
        QCOMPARE(g.texto(pantalla, 2), QString::number(pantalla));
        QVERIFY(g.lecturaCompleta());
    }

    void enlazadaNoDetieneGuardados()
    {
        // A list left half read must not keep the session from saving, nor
        // from closing the list quickly on the server.
        BasePrueba p;
        crearTablaGrande(p.bd(), 20000);
        auto g = std::make_unique<Rejilla>();
        g->fijarFilas(1);
        g->fijarColumnas(1);
        g->fijarFilasFijas(1);
        g->fijarLoteLectura(100);
        g->enlazar(p.bd(), QStringLiteral("select n from rejilla_prueba"));
        QVERIFY(!g->lecturaCompleta());
        {
            UnidadDeTrabajo t(p.bd());
            p.bd().ejecutar(QStringLiteral("insert into rejilla_prueba (n, nombre) values (?, ?)"),
                            {0, QStringLiteral("GUARDADA")});
            t.confirmar();
        }
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from rejilla_prueba where n = 0")).toInt(), 1);
        QCOMPARE(g->texto(20, 0), QStringLiteral("20"));
        g.reset();
        QCOMPARE(p.bd().escalar(QStringLiteral("select count(*) from rejilla_prueba")).toInt(), 20001);
    }
};

VELTRANO_PRUEBA(TstGrid)
#include "tst_grid.moc"
