// The payment rules without a database: the payment column, the checks of
// the entry, edit and settle windows in their order, the settle period.
#include "registropruebas.h"

#include "accounts/pagos/reglaspago.h"
#include "common/sesion/sesion.h"

#include <QtTest>

namespace {

// Fills in what the checks ask for on both sides, so a test can spoil one field and know where the
// message came from. The date lies in the same month as the 18 March 2026 that validarCambios
// passes as the current day; moving it to another month would trip the month lock there.
DatosPago completo(LadoPago lado)
{
    DatosPago d;
    d.lado = lado;
    d.Folio = 41;
    d.Socio = 7;
    d.Metodo = 1;
    d.Banco = 3;
    d.Beneficiario = QStringLiteral("ACME");
    d.Anotacion = QStringLiteral("PAGO");
    d.Fecha = QDate(2026, 3, 10);
    return d;
}

} // namespace

// QtTest runs a slot once for each row that the slot of the same name ending in _data adds. The
// values of a row must follow the order and the exact types of its addColumn calls, because QFETCH
// looks a column up by name and stops the test on a type mismatch.
class TstReglasPago : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Balance 300: over, equal, negative, typed with a thousands comma, cents.
    void recalcularAbonos_data()
    {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<double>("abono");
        QTest::addColumn<double>("saldoDespues");
        // An amount above the balance is dropped to zero, not cut down to it: 500 against 300
        // leaves 0 paid and 300 owed.
        QTest::newRow("mayor") << "500" << 0.0 << 300.0;
        QTest::newRow("igual") << "300" << 300.0 << 0.0;
        QTest::newRow("negativo") << "-50" << 0.0 << 300.0;
        QTest::newRow("cero") << "0" << 0.0 << 300.0;
        QTest::newRow("letras") << "abc" << 0.0 << 300.0;
        QTest::newRow("miles") << "1,500.25" << 0.0 << 300.0;
        // Commas are removed wherever they stand, with no check of the grouping: "1,50.25" reads
        // as 150.25, and 300 - 150.25 leaves 149.75. In the row above, the same reading gives
        // 1500.25, which exceeds 300 and becomes 0.
        QTest::newRow("miles-bajo") << "1,50.25" << 150.25 << 149.75;
        QTest::newRow("centavos") << "120.456" << 120.46 << 179.54;
        // 0.125 is exact in binary, so this is a true tie between 0.12 and 0.13, and it goes to
        // the even cent. The row above is no tie: 120.456 goes up to 120.46.
        QTest::newRow("centavo-par") << "0.125" << 0.12 << 299.88;
    }
    void recalcularAbonos()
    {
        QFETCH(QString, tecleado);
        QFETCH(double, abono);
        QFETCH(double, saldoDespues);
        // The second row takes 1500.25 against 2000 in every case. It shows that a refused amount
        // in the first row neither disturbs its neighbour nor enters the total.
        QList<DocumentoPago> filas(2);
        filas[0].Saldo = 300;
        // AbonoTecleado gets only the text and knows no balance, so the limit against Saldo has to
        // come from RecalcularAbonos.
        filas[0].Abono = AbonoTecleado(tecleado);
        filas[1].Saldo = 2000;
        filas[1].Abono = AbonoTecleado(QStringLiteral("1,500.25"));
        // The rows are corrected in place and the sum returned is that of the corrected amounts:
        // for "mayor" it is 0 + 1500.25, not 500 + 1500.25.
        const double total = RecalcularAbonos(filas);
        // QCOMPARE allows doubles a small relative difference, which shrinks to nothing at zero,
        // so the rows that expect 0.0 need an exact zero.
        QCOMPARE(filas.at(0).Abono, abono);
        QCOMPARE(filas.at(0).SaldoDespues, saldoDespues);
        QCOMPARE(filas.at(1).Abono, 1500.25);
        QCOMPARE(total, abono + 1500.25);
    }

    // The entry checks stop at the first fault, in their order, with the box
    // that takes the focus.
    void validarPago_data()
    {
        QTest::addColumn<LadoPago>("lado");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<FocoPago>("foco");
        const LadoPago c = LadoPago::Clientes, p = LadoPago::Proveedores;
        // No box can cure a missing right, so the focus stays where it is.
        QTest::newRow("permiso") << c << "permiso"
                                 << "Este usuario no tiene permisos para el registro de altas" << FocoPago::Queda;
        QTest::newRow("folio") << c << "folio"
                               << "Se requiere un número de pago mayor a cero" << FocoPago::Folio;
        QTest::newRow("cliente") << c << "socio"
                                 << "Se requiere un número de cliente" << FocoPago::Socio;
        QTest::newRow("proveedor") << p << "socio"
                                   << "Se requiere un número de proveedor" << FocoPago::Socio;
        QTest::newRow("metodo") << c << "metodo"
                                << "Se requiere la entrada de un método de pago" << FocoPago::Metodo;
        // The method is required of customers only. With Metodo at 0 and the rest complete, a
        // supplier payment passes, hence the empty message.
        QTest::newRow("sin-metodo-proveedor") << p << "metodo"
                                              << "" << FocoPago::Queda;
        QTest::newRow("banco") << p << "banco"
                               << "Se requiere la entrada de un banco" << FocoPago::Banco;
        // The test puts two spaces in the payee, so a text of blanks alone must count as missing.
        QTest::newRow("beneficiario") << p << "beneficiario"
                                      << "Se requiere la entrada de un beneficiario" << FocoPago::Beneficiario;
        QTest::newRow("anotacion") << c << "anotacion"
                                   << "Se requiere la entrada de una anotación" << FocoPago::Anotacion;
        QTest::newRow("total-cliente") << c << "total"
                                       << "Se requiere la entrada de un abono de cliente" << FocoPago::Rejilla;
        QTest::newRow("total-proveedor") << p << "total"
                                         << "Se requiere la entrada de un abono" << FocoPago::Rejilla;
        QTest::newRow("todo") << c << ""
                              << "" << FocoPago::Queda;
    }
    void validarPago()
    {
        QFETCH(LadoPago, lado);
        QFETCH(QString, campo);
        QFETCH(QString, mensaje);
        QFETCH(FocoPago, foco);
        DatosPago d = completo(lado);
        QString permisos = QStringLiteral("SSS");
        double total = 10;
        // The faults from the named one on, so that only the first counts.
        const QStringList orden{"permiso", "folio", "socio", "metodo", "banco", "beneficiario", "anotacion", "total"};
        for (qsizetype i = orden.indexOf(campo); i >= 0 && i < orden.size(); ++i) {
            const QString &c = orden.at(i);
            // The first letter of the rights governs entry: "NSS" is refused here, while
            // validarCambios accepts "NNS" for an edit. The method below is zeroed only when it is
            // the named fault; in the rows that start earlier it keeps its valid 1.
            if (c == QLatin1String("permiso"))
                permisos = QStringLiteral("NSS");
            else if (c == QLatin1String("folio"))
                d.Folio = 0;
            else if (c == QLatin1String("socio"))
                d.Socio = 0;
            else if (c == QLatin1String("metodo") && i == orden.indexOf(campo))
                d.Metodo = 0;
            else if (c == QLatin1String("banco"))
                d.Banco = 0;
            else if (c == QLatin1String("beneficiario"))
                d.Beneficiario = QStringLiteral("  ");
            else if (c == QLatin1String("anotacion"))
                d.Anotacion.clear();
            else if (c == QLatin1String("total"))
                total = 0;
            // Without this stop the loop would go on to clear the bank, and the supplier row would
            // get the bank's message instead of passing.
            if (campo == QLatin1String("metodo") && lado == LadoPago::Proveedores)
                break; // a supplier payment has no method to refuse
        }
        const auto r = ValidarPago(d, total, permisos);
        // An empty result means that the payment passed. It is mapped to an empty message and
        // Queda so that passing and failing rows share the same two comparisons.
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
        QCOMPARE(r ? r->foco : FocoPago::Queda, foco);
    }

    // The edit checks: the edit right, then the header, the supplier's zero
    // total, the month lock on both dates (lifted for administrators and
    // managers).
    void validarCambios_data()
    {
        QTest::addColumn<LadoPago>("lado");
        QTest::addColumn<QString>("permisos");
        QTest::addColumn<QDate>("cargada");
        QTest::addColumn<QDate>("fecha");
        QTest::addColumn<double>("total");
        QTest::addColumn<bool>("gerente");
        QTest::addColumn<QString>("mensaje");
        // One date inside and one outside the month of the current day used below, 18 March 2026.
        const QDate marzo(2026, 3, 10), febrero(2026, 2, 27);
        const LadoPago c = LadoPago::Clientes, p = LadoPago::Proveedores;
        // Only the third letter counts for an edit: "SSN" is refused, and "NNS" in the next row is
        // accepted.
        QTest::newRow("permiso") << c << "SSN" << marzo << marzo << 10.0 << false
                                 << "Este usuario no tiene permisos para cambios de registros";
        QTest::newRow("bien") << c << "NNS" << marzo << marzo << 10.0 << false << "";
        // A customer payment may be edited down to a total of zero; the same figures for a
        // supplier are refused in the next row.
        QTest::newRow("cliente-total-0") << c << "SSS" << marzo << marzo << 0.0 << false << "";
        QTest::newRow("proveedor-total-0")
            << p << "SSS" << marzo << marzo << 0.0 << false << "Se requiere la entrada de un abono";
        // The stored date is in the open month and the new one is not; "guardada-antes" turns them
        // round. Checking only one of the two dates would let one of these rows through.
        QTest::newRow("fecha-movida") << c << "SSS" << marzo << febrero << 10.0 << false
                                      << "Este movimiento se encuentra fuera de fecha";
        QTest::newRow("guardada-antes") << c << "SSS" << febrero << marzo << 10.0 << false
                                        << "Este movimiento se encuentra fuera de fecha";
        QTest::newRow("gerente") << c << "SSS" << febrero << febrero << 10.0 << true << "";
    }
    void validarCambios()
    {
        QFETCH(LadoPago, lado);
        QFETCH(QString, permisos);
        QFETCH(QDate, cargada);
        QFETCH(QDate, fecha);
        QFETCH(double, total);
        QFETCH(bool, gerente);
        QFETCH(QString, mensaje);
        DatosPago d = completo(lado);
        d.Fecha = fecha;
        Sesion s;
        s.Gerente = gerente;
        // The current day is an argument, so the month lock gives the same result whenever the
        // test runs.
        const auto r = ValidarCambiosPago(d, total, permisos, cargada, QDate(2026, 3, 18), s);
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
    }

    void periodo_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("anio");
        QTest::addColumn<int>("mes");
        QTest::newRow("anio") << "2013" << 2013 << 0;
        // Six digits are the month followed by the year: "052013" gives month 5 of 2013. Four
        // digits are a year alone, with month 0 standing for the whole year.
        QTest::newRow("mes") << "052013" << 2013 << 5;
        QTest::newRow("mes-0") << "002013" << 2013 << 0;
        // The reader does not check the month's range. 13 comes back as typed, and it is the
        // search for documents that finds nothing for it.
        QTest::newRow("mes-13") << "132013" << 2013 << 13;
        QTest::newRow("letras") << "abcd" << 0 << 0;
        // Five digits fit neither form, so the result is year 0 and month 0, the same as for
        // letters or an empty text.
        QTest::newRow("cinco") << "52013" << 0 << 0;
        QTest::newRow("vacio") << "" << 0 << 0;
    }
    void periodo()
    {
        QFETCH(QString, texto);
        QFETCH(int, anio);
        QFETCH(int, mes);
        const PeriodoSaldar p = LeerPeriodoSaldar(texto);
        QCOMPARE(p.anio, anio);
        QCOMPARE(p.mes, mes);
    }

    // The settle checks in order; an emptied grid is refused even with the
    // last load's total.
    void validarSaldar_data()
    {
        QTest::addColumn<LadoPago>("lado");
        QTest::addColumn<QString>("falta");
        QTest::addColumn<QString>("mensaje");
        const LadoPago c = LadoPago::Clientes, p = LadoPago::Proveedores;
        // With method, bank, period, note, total and rows all missing, the first complaint depends
        // on the side: the method for customers, the bank for suppliers.
        QTest::newRow("recien-abierta-clientes") << c << "todo"
                                                 << "Se requiere la entrada de un método de pago";
        QTest::newRow("recien-abierta-proveedores") << p << "todo"
                                                    << "Se requiere la entrada de un banco";
        QTest::newRow("folio") << c << "folio"
                               << "Se requiere un número de pago mayor a cero";
        QTest::newRow("periodo") << c << "periodo"
                                 << "Se requiere la entrada de un periodo";
        QTest::newRow("anotacion") << c << "anotacion"
                                   << "Se requiere la entrada de una anotación";
        QTest::newRow("suma-cero") << c << "total"
                                   << "Se requiere la entrada de un abono";
        // The total is still 1.5 in this row; only the row count is 0. A check of the total alone
        // would accept it.
        QTest::newRow("sin-filas") << c << "filas"
                                   << "Se requiere la entrada de un abono";
        QTest::newRow("bien") << c << ""
                              << "";
    }
    void validarSaldar()
    {
        QFETCH(LadoPago, lado);
        QFETCH(QString, falta);
        QFETCH(QString, mensaje);
        EntradaSaldar e{lado, 5, 1, 3, QStringLiteral("052013"), QStringLiteral("AJUSTE"), 1.5, 2};
        if (falta == QLatin1String("todo"))
            e = EntradaSaldar{lado, 5, 0, 0, QString(), QString(), 0, 0};
        else if (falta == QLatin1String("folio"))
            e.Folio = 0;
        else if (falta == QLatin1String("periodo"))
            e.Periodo = QStringLiteral("52013");
        else if (falta == QLatin1String("anotacion"))
            e.Anotacion.clear();
        else if (falta == QLatin1String("total"))
            e.Total = 0;
        else if (falta == QLatin1String("filas"))
            e.Filas = 0;
        const auto r = ValidarSaldar(e);
        QCOMPARE(r ? r->mensaje : QString(), mensaje);
    }
};

VELTRANO_PRUEBA(TstReglasPago)
#include "tst_reglaspago.moc"
