#include "cartera.h"

#include "common/documentos/detallesdocumento.h"
#include "common/texto/formato.h"
#include "platform/grid/rejilla.h"
#include "platform/redondeo.h"
#include "reports/cartera/cubetas.h"

#include <QStringList>

namespace {

struct CampoTrabajo
{
    const char *nombre;
    const char *tipo;
};

// The work tables' fields in their order. Integers default to 0, texts
// take the empty text; amounts and dates have no default, so a column a row
// does not receive stays empty (Null), shows no 0.00 and no sum counts it.
QList<CampoTrabajo> camposTrabajo(LadoCartera lado, TipoCartera tipo)
{
    QList<CampoTrabajo> r;
    if (lado == LadoCartera::Clientes) {
        r = {{"Factura", "varchar(20) default ''"},
             {"Serie", "varchar(10) default ''"},
             {"Folio", "integer default 0"},
             {"Depto", "varchar(20) default ''"},
             {"Cliente", "integer default 0"},
             {"Nombre", "varchar(150) default ''"},
             {"Credito", "double"},
             {"Agente", "integer default 0"},
             {"Plazo", "smallint default 0"},
             {"Fecha", "datetime"},
             {"Vencimiento", "datetime"}};
        if (tipo == TipoCartera::Vencimiento)
            r.append(CampoTrabajo{"DiasVencidos", "integer default 0"});
    } else {
        r = {{"Compra", "varchar(20) default ''"},
             {"Remision", "varchar(20) default ''"},
             {"Factura", "varchar(20) default ''"},
             {"Movimiento", "varchar(20) default ''"},
             {"Proveedor", "integer default 0"},
             {"Nombre", "varchar(150) default ''"},
             {"Credito", "double"},
             {"Plazo", "smallint default 0"},
             {"Fecha", "datetime"},
             {"Vencimiento", "datetime"}};
        if (tipo == TipoCartera::Proyeccion) {
            // The supplier projection keeps the movement after the dates.
            r.removeAt(3);
            r.append(CampoTrabajo{"Movimiento", "varchar(20) default ''"});
        }
    }
    for (const char *s : {"Saldo0", "Saldo1", "Saldo2", "Saldo3", "Saldo4", "Vence1"})
        r.append(CampoTrabajo{s, "double"});
    if (tipo == TipoCartera::Vencimiento)
        r.append(CampoTrabajo{"Vence2", "double"});
    return r;
}

QString claveCartera(LadoCartera lado)
{
    return lado == LadoCartera::Clientes ? QStringLiteral("Factura") : QStringLiteral("Compra");
}

QString socioCartera(LadoCartera lado)
{
    return lado == LadoCartera::Clientes ? QStringLiteral("Cliente") : QStringLiteral("Proveedor");
}

// The work rows handed to the insert at once.
constexpr int kFilasPorLote = 1000;

QDate diaCartera(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return v.toDateTime().date();
}

} // namespace

QString TablaCartera(TipoCartera tipo)
{
    return tipo == TipoCartera::Vencimiento ? QStringLiteral("Vencidos") : QStringLiteral("Proyeccion");
}

void CrearTablaCartera(const BaseDatos &trabajo, LadoCartera lado, TipoCartera tipo)
{
    QStringList campos;
    for (const CampoTrabajo &c : camposTrabajo(lado, tipo))
        campos << QLatin1String(c.nombre) + QLatin1Char(' ') + QLatin1String(c.tipo);
    // A throw-away file of one run: what a crash would leave is never read
    // again, so it is written without a journal's waits, in a cache that
    // holds it.
    trabajo.ejecutar(QStringLiteral("pragma synchronous = off"));
    trabajo.ejecutar(QStringLiteral("pragma cache_size = -65536"));
    UnidadDeTrabajo t(trabajo);
    trabajo.ejecutar(QStringLiteral("create table ") + TablaCartera(tipo) + QStringLiteral(" (")
                     + campos.join(QStringLiteral(", ")) + QStringLiteral(")"));
    t.confirmar();
}

SentenciaCartera FuenteCartera(const BaseDatos &empresa, LadoCartera lado, TipoCartera tipo, const FiltrosCartera &f)
{
    SentenciaCartera s;
    // Whole days on both kinds: a document dated on the cut-off day at any
    // hour is before the next day.
    s.valores << f.corte.addDays(1);
    if (lado == LadoCartera::Clientes) {
        s.sql = QStringLiteral("select f.factura, f.serie, f.folio, f.depto, f.cliente, c.nombre, c.credito, "
                               "f.agente, f.plazo, f.fecha, f.saldo from facturas f inner join clientes c "
                               "on f.cliente = c.numero where f.plazo > 0 and f.status = 'POR COBRAR' "
                               "and f.fecha < ?");
        if (f.socio > 0) {
            s.sql += QStringLiteral(" and f.cliente = ?");
            s.valores << f.socio;
        }
        if (f.agente > 0) {
            s.sql += QStringLiteral(" and f.agente = ?");
            s.valores << f.agente;
        }
        if (!f.serie.isEmpty()) {
            s.sql += QStringLiteral(" and f.serie = ?");
            s.valores << f.serie;
        }
        if (!f.depto.isEmpty()) {
            s.sql += QStringLiteral(" and f.depto = ?");
            s.valores << f.depto;
        }
        if (tipo == TipoCartera::Vencimiento) {
            if (f.status == StatusClientes::Vigentes)
                s.sql += QStringLiteral(" and (c.juridico is null or c.juridico <> 'S')");
            else if (f.status == StatusClientes::Suspendidos)
                s.sql += QStringLiteral(" and c.juridico = 'S'");
        }
    } else {
        const bool contraRecibo = tipo == TipoCartera::Proyeccion && f.porContraRecibo;
        s.sql = QStringLiteral("select f.compra, f.remision, f.factura, f.movimiento, f.proveedor, c.nombre, "
                               "c.credito, f.plazo, f.fecha, f.saldo");
        s.sql += contraRecibo ? QStringLiteral(", d.fechaapagar") : QString();
        s.sql += QStringLiteral(" from compras f inner join proveedores c on f.proveedor = c.numero");
        // A counter-receipt line names the purchase while the counter-receipt
        // stands; one cancelled no longer does.
        s.sql += contraRecibo ? QStringLiteral(" inner join [contrarecibos detalles] d on d.compra = f.compra")
                              : QString();
        s.sql += QStringLiteral(" where f.plazo > 0 and f.status = 'POR PAGAR' and f.fecha < ?");
        if (f.socio > 0) {
            s.sql += QStringLiteral(" and f.proveedor = ?");
            s.valores << f.socio;
        }
    }
    s.sql += QStringLiteral(" order by c.numero");
    s.sql = empresa.traducir(s.sql);
    return s;
}

qint64 LlenarCartera(const BaseDatos &empresa, const BaseDatos &trabajo, LadoCartera lado, TipoCartera tipo,
                     const FiltrosCartera &f)
{
    const QList<CampoTrabajo> campos = camposTrabajo(lado, tipo);
    QStringList columnas;
    for (const CampoTrabajo &c : campos)
        columnas << QLatin1String(c.nombre);
    const int n = int(columnas.size());
    const QString tabla = TablaCartera(tipo);
    const bool clientes = lado == LadoCartera::Clientes;
    const bool vencimiento = tipo == TipoCartera::Vencimiento;
    const bool contraRecibo = !clientes && !vencimiento && f.porContraRecibo;

    const SentenciaCartera fuente = FuenteCartera(empresa, lado, tipo, f);
    Consulta lectura(empresa, fuente.sql, Lectura::Perezosa);
    lectura.enlazar(fuente.valores).ejecutar();

    UnidadDeTrabajo unidad(trabajo);
    QList<QVariantList> lote;
    lote.reserve(kFilasPorLote);
    QVariantList valores;
    qint64 escritas = 0;
    // Where the six (seven) amounts start in a row.
    const int primeraCubeta = n - (vencimiento ? 7 : 6);
    while (lectura.siguiente()) {
        const QVariant saldo = lectura.valor(clientes ? 10 : 9);
        if (saldo.isNull() || !(Round(saldo.toDouble(), 2) > 0))
            continue;
        const QVariant fecha = lectura.valor(clientes ? 9 : 8);
        const int plazo = lectura.valor(clientes ? 8 : 7).toInt();
        QDate vence;
        if (contraRecibo)
            vence = diaCartera(lectura.valor(10));
        else if (!fecha.isNull())
            vence = diaCartera(fecha).addDays(plazo);
        valores.clear();
        valores.reserve(n);
        if (clientes) {
            for (int i = 0; i <= 8; ++i)
                valores << lectura.valor(i);
            valores << fecha << (vence.isValid() ? QVariant(vence) : QVariant(QMetaType(QMetaType::QDate)));
            if (vencimiento)
                valores << DiasVencidos(vence, f.corte);
        } else {
            if (vencimiento) {
                for (int i = 0; i <= 7; ++i)
                    valores << lectura.valor(i);
            } else {
                for (int i : {0, 1, 2, 4, 5, 6, 7})
                    valores << lectura.valor(i);
            }
            valores << fecha << (vence.isValid() ? QVariant(vence) : QVariant(QMetaType(QMetaType::QDate)));
            if (!vencimiento)
                valores << lectura.valor(3);
        }
        Q_ASSERT(valores.size() == primeraCubeta);
        const CubetasSaldo c = vencimiento ? CubetasVencido(vence, f.corte, f.dias1, f.dias2, f.dias3)
                                           : CubetasProyeccion(vence, f.corte, f.dias1, f.dias2, f.dias3);
        const QVariant nulo(QMetaType(QMetaType::Double));
        for (int i = 0; i < 5; ++i)
            valores << (c.Saldo[i] ? saldo : nulo);
        valores << (c.Vence1 ? saldo : nulo);
        if (vencimiento)
            valores << (c.Vence2 ? saldo : nulo);
        ++escritas;
        lote.append(valores);
        if (lote.size() == kFilasPorLote) {
            InsertarFilas(trabajo, tabla, columnas, lote);
            lote.clear();
        }
    }
    if (!lote.isEmpty())
        InsertarFilas(trabajo, tabla, columnas, lote);
    // The index made over the rows written, at once.
    trabajo.ejecutar(QStringLiteral("create index ") + claveCartera(lado) + QStringLiteral(" on ") + tabla
                     + QStringLiteral(" (") + claveCartera(lado) + QStringLiteral(")"));
    unidad.confirmar();
    return escritas;
}

QString RejillaCartera(LadoCartera lado, TipoCartera tipo, bool detalles)
{
    const QString tabla = TablaCartera(tipo);
    const bool vencimiento = tipo == TipoCartera::Vencimiento;
    const QString s = socioCartera(lado);
    if (!detalles) {
        // Overdue: the ranges before the whole overdue balance; projection:
        // the balance already due first.
        const QStringList sumas = vencimiento ? QStringList{"Saldo1", "Saldo2", "Saldo3", "Saldo4",
                                                            "Saldo0", "Vence1", "Vence2"}
                                              : QStringList{"Saldo0", "Saldo1", "Saldo2", "Saldo3", "Saldo4", "Vence1"};
        QStringList partes{s, QStringLiteral("Nombre"), QStringLiteral("Credito")};
        for (const QString &c : sumas)
            partes << QStringLiteral("sum(%1) as %1_").arg(c);
        return QStringLiteral("select ") + partes.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabla
               + QStringLiteral(" group by ") + s + QStringLiteral(", Nombre, Credito order by ") + s;
    }
    QString campos;
    if (lado == LadoCartera::Clientes) {
        campos = vencimiento ? QStringLiteral("Factura, Serie, Folio, Depto, Cliente, Nombre, Credito, Agente, Plazo, "
                                              "Fecha, Vencimiento, DiasVencidos, Saldo1, Saldo2, Saldo3, Saldo4, "
                                              "Saldo0, Vence1, Vence2")
                             : QStringLiteral("Factura, Serie, Folio, Depto, Cliente, Nombre, Credito, Agente, Plazo, "
                                              "Fecha, Vencimiento, Saldo0, Saldo1, Saldo2, Saldo3, Saldo4, Vence1");
    } else {
        campos = vencimiento ? QStringLiteral("Compra, Remision, Factura, Movimiento, Proveedor, Nombre, Credito, "
                                              "Plazo, Fecha, Vencimiento, Saldo1, Saldo2, Saldo3, Saldo4, Saldo0, "
                                              "Vence1, Vence2")
                             : QStringLiteral("Compra, Remision, Factura, Movimiento, Proveedor, Nombre, Credito, "
                                              "Plazo, Fecha, Vencimiento, Saldo0, Saldo1, Saldo2, Saldo3, Saldo4, "
                                              "Vence1");
    }
    return QStringLiteral("select ") + campos + QStringLiteral(" from ") + tabla + QStringLiteral(" order by Fecha, ")
           + claveCartera(lado);
}

ComandoJerarquico ComandoCartera(LadoCartera lado, TipoCartera tipo, bool detalles)
{
    if (!detalles)
        return ComandoJerarquico(RejillaCartera(lado, tipo, false));
    const QString tabla = TablaCartera(tipo);
    const QString s = socioCartera(lado);
    // The overdue names the partner with one blank before the parenthesis,
    // the projection with two.
    const QString blancos = tipo == TipoCartera::Vencimiento ? QStringLiteral(" (") : QStringLiteral("  (");
    ComandoJerarquico c(QStringLiteral("select distinct %1, Nombre || '%2' || %1 || ')' as Nombre%1 from %3 "
                                       "order by %1")
                            .arg(s, blancos, tabla));
    CapituloComando registro;
    registro.nombre = QStringLiteral("registro");
    registro.formaAccess = registro.formaSqlServer = QStringLiteral("select * from ") + tabla
                                                     + QStringLiteral(" order by Fecha, ") + claveCartera(lado);
    registro.columnasPadre = {s};
    registro.columnasHijo = {s};
    c.capitulos = {registro};
    return c;
}

QString TituloCartera(LadoCartera lado, TipoCartera tipo, const FiltrosCartera &f)
{
    QString t;
    if (lado == LadoCartera::Clientes) {
        t = tipo == TipoCartera::Vencimiento ? QStringLiteral("VENCIMIENTOS DE CARTERA DE CLIENTES A LA FECHA DEL ")
                                             : QStringLiteral("PROYECCION DE COBRANZA DE CLIENTES A LA FECHA DEL ");
    } else if (tipo == TipoCartera::Vencimiento) {
        t = QStringLiteral("VENCIMIENTOS DE CARTERA DE PROVEEDORES A LA FECHA DEL ");
    } else {
        t = f.porContraRecibo ? QStringLiteral("PROYECCION DE PAGOS Y SALDOS VENCIDOS A PROVEEDORES (POR FECHA DE "
                                               "CONTRARECIBO) A LA FECHA DEL ")
                              : QStringLiteral("PROYECCION DE PAGOS Y SALDOS VENCIDOS A PROVEEDORES (POR FECHA DE "
                                               "COMPRA) A LA FECHA DEL ");
    }
    return t + FormatoFecha(f.corte.startOfDay(), QStringLiteral("dddd, d mmmm yyyy")).toUpper();
}

QList<ColumnaCartera> ColumnasCartera(LadoCartera lado, TipoCartera tipo, bool detalles, const QString &d1,
                                      const QString &d2, const QString &d3)
{
    namespace A = AlineacionRejilla;
    const QString importe = QStringLiteral("#,##0.00");
    const QString fecha = QStringLiteral("dd mmm yyyy");
    const bool clientes = lado == LadoCartera::Clientes;
    const bool vencimiento = tipo == TipoCartera::Vencimiento;
    // The ranges: "Vencido" overdue, "Cobranza" or "Pagar" ahead.
    const QString palabra = vencimiento ? QStringLiteral("Vencido")
                            : clientes  ? QStringLiteral("Cobranza")
                                        : QStringLiteral("Pagar");
    const QString cr(QChar(13));
    const QList<ColumnaCartera> rangos = {
        {palabra + cr + QStringLiteral("a ") + d1 + QStringLiteral(" Días"), -1, 1500, importe},
        {palabra + cr + QStringLiteral("a ") + d2 + QStringLiteral(" Días"), -1, 1500, importe},
        {palabra + cr + QStringLiteral("a ") + d3 + QStringLiteral(" Días"), -1, 1500, importe},
        {palabra + cr + QStringLiteral("+ ") + d3 + QStringLiteral(" Días"), -1, 1500, importe}};
    const ColumnaCartera vencida{QStringLiteral("Cartera Vencida"), -1, 1500, importe};
    const ColumnaCartera porVencer{QStringLiteral("Por Vencer"), -1, 1500, importe};
    const ColumnaCartera total{QStringLiteral("Saldo Total $"), -1, 1500, importe};
    const ColumnaCartera credito{QStringLiteral("Crédito Máximo"), -1, 1500, importe};
    const ColumnaCartera nombre{QStringLiteral("Nombre"), -1, 5600, {}};

    QList<ColumnaCartera> r;
    if (!detalles) {
        r << ColumnaCartera{socioCartera(lado), A::Centro, 1200, {}} << nombre << credito;
        if (vencimiento) {
            r << rangos << vencida << porVencer << total;
        } else {
            const ColumnaCartera vencidos = clientes
                                                ? vencida
                                                : ColumnaCartera{QStringLiteral("Pagos Vencidos"), -1, 1500, importe};
            r << vencidos << rangos << total;
        }
        return r;
    }
    if (clientes) {
        r << ColumnaCartera{QStringLiteral("Factura"), A::Centro, 1200, {}}
          << ColumnaCartera{QStringLiteral("Serie"), A::Centro, 900, {}}
          << ColumnaCartera{QStringLiteral("Folio"), A::Centro, 900, {}}
          << ColumnaCartera{QStringLiteral("Depto"), A::Centro, vencimiento ? 2000 : 1500, {}}
          << ColumnaCartera{QStringLiteral("Cliente"), A::Centro, 900, {}} << nombre << credito
          << ColumnaCartera{QStringLiteral("Agente"), A::Centro, 900, {}}
          << ColumnaCartera{QStringLiteral("Plazo"), A::Centro, 900, {}}
          << ColumnaCartera{QStringLiteral("Fecha"), A::Centro, 1500, fecha}
          << ColumnaCartera{QStringLiteral("Vencimiento"), A::Centro, 1500, fecha};
        if (vencimiento)
            r << ColumnaCartera{QStringLiteral("Dias Vencidos"), A::Centro, 1500, {}} << rangos << vencida << porVencer
              << total;
        else
            r << vencida << rangos << total;
        return r;
    }
    r << ColumnaCartera{QStringLiteral("Compra"), A::Centro, 1200, {}}
      << ColumnaCartera{QStringLiteral("Remisión"), A::Centro, 1500, {}}
      << ColumnaCartera{QStringLiteral("Factura"), A::Centro, 1500, {}}
      << ColumnaCartera{QStringLiteral("Movimiento"), A::Centro, vencimiento ? 1500 : 2000, {}}
      << ColumnaCartera{QStringLiteral("Proveedor"), A::Centro, 1200, {}} << nombre << credito
      << ColumnaCartera{QStringLiteral("Plazo"), A::Centro, 900, {}}
      << ColumnaCartera{QStringLiteral("Fecha"), A::Centro, 1500, fecha}
      << ColumnaCartera{QStringLiteral("Vencimiento"), A::Centro, 1500, fecha};
    if (vencimiento)
        r << rangos << vencida << porVencer << total;
    else
        r << vencida << rangos << total;
    return r;
}

QString NombreLayoutCartera(LadoCartera lado, TipoCartera tipo, bool detalles)
{
    const int n = (lado == LadoCartera::Clientes ? 1 : 3) + (detalles ? 1 : 0);
    return (tipo == TipoCartera::Vencimiento ? QStringLiteral("PrnVencimiento") : QStringLiteral("PrnProyeccion"))
           + QString::number(n);
}
