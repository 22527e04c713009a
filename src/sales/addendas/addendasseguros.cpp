/*
 * Reads, proposes, checks and stores the invoice addenda of two insurers, each in its own table,
 * through one shared core. A list of box and column pairs per insurer drives both directions:
 * leerFila turns a row into texts by box number, and guardarSeguro turns those texts back into
 * columns and values. What the pairs do not cover, such as Quálitas' two lists or the format of
 * Inbursa's deductible, goes through the read's callback and the save's extra columns. The checks
 * look only at the captured values and stop at the first rejection. The saves do not run them, so
 * a caller validates first.
 */
#include "sales/addendas/addendasseguros.h"

#include "lists/cajastexto/cajastexto.h"
#include "sales/addendas/filaaddenda.h"

#include <functional>

namespace {

const QString kCr2 = QStringLiteral("\r\r");

// The first row of `tabla` for `factura`, its columns laid into the boxes by
// `campos` (a column without a value gives an empty text); `resto` reads
// what else the row holds.
std::optional<DatosAddendaSeguro> leerFila(const BaseDatos &bd, const QString &tabla, const QString &factura,
                                           const QList<CampoAddenda> &campos,
                                           const std::function<void(const Consulta &, DatosAddendaSeguro &)> &resto)
{
    // The table's name is the caller's constant; the key is bound.
    Consulta c(bd, QStringLiteral("select * from [%1] where factura = ?").arg(tabla));
    c << factura;
    c.ejecutar();
    // Without a row `resto` is not called, so the callbacks can count on a current row.
    if (!c.siguiente())
        return std::nullopt;
    DatosAddendaSeguro d;
    d.factura = factura;
    // Columns are fetched by name, so the order that "select *" returns them in does not matter.
    for (const CampoAddenda &campo : campos)
        d.datos.insert(campo.caja, c.valor(QLatin1String(campo.columna)).toString());
    // Runs after the boxes are filled, so that it can rewrite one of them, as Inbursa does with
    // box 2.
    resto(c, d);
    return d;
}

// A value outside the list falls back to the first entry, so the next save stores that entry
// instead. The match is by exact case: "publico" gives "PARTICULAR". The list must not be empty,
// since first() needs an element.
QString entradaDeLista(const QStringList &lista, const QString &valor)
{
    return lista.contains(valor) ? valor : lista.first();
}

} // namespace

// ---- Quálitas

const QList<CampoAddenda> &CamposAddendaQualitas()
{
    // The box numbers go by tens with the pages of ValidarAddendaQualitas: 0 to 6 on page 1, 10 to
    // 15 on page 2, 20 to 22 on page 3 and 30 on page 4. CopiarVehiculoOrden counts on 10 to 15
    // staying consecutive and in this order.
    static const QList<CampoAddenda> campos{{0, "codigo"},
                                            {1, "poliza_tipo"},
                                            {2, "poliza_numero"},
                                            {3, "poliza_inc"},
                                            {4, "poliza_tpocliente"},
                                            {5, "poliza_nroreporte"},
                                            {6, "poliza_nrosiniestro"},
                                            {10, "vehiculo_marca"},
                                            {11, "vehiculo_modelo"},
                                            {12, "vehiculo_ano"},
                                            {13, "vehiculo_color"},
                                            {14, "vehiculo_nroserie"},
                                            {15, "vehiculo_placa"},
                                            {20, "contacto_nombre"},
                                            {21, "contacto_email"},
                                            {22, "contacto_telefono"},
                                            {30, "personalizados_oficinaentregafactura"}};
    return campos;
}

const QStringList &TiposVehiculoQualitas()
{
    // The first entry is the default of a new capture and also what an unknown stored value turns
    // into, so reordering the list changes both.
    static const QStringList tipos{QStringLiteral("PARTICULAR"), QStringLiteral("PUBLICO"),
                                   QStringLiteral("PUBLICO FEDERAL (CARGA)")};
    return tipos;
}

const QStringList &TiposContactoQualitas()
{
    static const QStringList tipos{
        QStringLiteral("matriz"),        QStringLiteral("agencia"),      QStringLiteral("sucursal"),
        QStringLiteral("vendedor"),      QStringLiteral("empleado"),     QStringLiteral("departamento"),
        QStringLiteral("transportista"), QStringLiteral("distribuidor"), QStringLiteral("otro")};
    return tipos;
}

// Each box of the pairs gets an empty entry first, then four of them get their defaults. "autos"
// (5 characters), "0001" (4) and "0" already meet the checks of boxes 1, 3 and 4. `factura` stays
// empty: the caller sets it before saving.
DatosAddendaSeguro AddendaQualitasInicial()
{
    DatosAddendaSeguro d;
    for (const CampoAddenda &c : CamposAddendaQualitas())
        d.datos.insert(c.caja, QString());
    d.datos[1] = QStringLiteral("autos");
    d.datos[3] = QStringLiteral("0001");
    d.datos[4] = QStringLiteral("0");
    d.datos[30] = QStringLiteral("000");
    d.vehiculoTipo = TiposVehiculoQualitas().first();
    d.contactoTipo = TiposContactoQualitas().first();
    return d;
}

std::optional<DatosAddendaSeguro> LeerAddendaQualitas(const BaseDatos &bd, const QString &factura)
{
    // The two lists are no boxes and so have no pair; the callback reads them by column name.
    return leerFila(bd, QStringLiteral("addenda qualitas"), factura, CamposAddendaQualitas(),
                    [](const Consulta &c, DatosAddendaSeguro &d) {
                        d.vehiculoTipo = entradaDeLista(TiposVehiculoQualitas(),
                                                        c.valor(QStringLiteral("vehiculo_tipo")).toString());
                        d.contactoTipo = entradaDeLista(TiposContactoQualitas(),
                                                        c.valor(QStringLiteral("contacto_tipo")).toString());
                    });
}

bool ProponerUltimaAddendaQualitas(const BaseDatos &bd, DatosAddendaSeguro &d)
{
    // Only the first row is read, so the descending date alone decides which capture is proposed.
    // Policy, claim and vehicle are left out of the select, and what `d` holds for them stays.
    Consulta c(bd, QStringLiteral("select codigo, contacto_nombre, contacto_email, contacto_telefono, "
                                  "personalizados_oficinaentregafactura, contacto_tipo "
                                  "from [addenda qualitas] order by fecha desc"));
    c.ejecutar();
    if (!c.siguiente())
        return false;
    // The boxes stand in the order of the select's first five columns: column 1, contacto_nombre,
    // goes to box 20. The sixth, column 5, is the contact type. A change to the select has to be
    // made here too.
    const int cajas[] = {0, 20, 21, 22, 30};
    for (int i = 0; i < 5; ++i)
        d.datos.insert(cajas[i], c.valor(i).toString());
    d.contactoTipo = entradaDeLista(TiposContactoQualitas(), c.valor(5).toString());
    return true;
}

bool CopiarVehiculoOrden(const BaseDatos &bd, const QString &orden, DatosAddendaSeguro &d)
{
    // An empty order number ends here without a query. On either false return `d` is left as it
    // was.
    if (orden.isEmpty())
        return false;
    Consulta c(bd, QStringLiteral("select marca, modelo, [año], color, vin, placas "
                                  "from [ordenes de trabajo] where orden = ?"));
    c << orden;
    c.ejecutar();
    if (!c.siguiente())
        return false;
    // The select's order matches boxes 10 to 15: column 2, the year, goes to box 12 and column 4,
    // vin, to box 14, the serial number.
    for (int i = 0; i < 6; ++i)
        d.datos.insert(10 + i, c.valor(i).toString());
    return true;
}

std::optional<RechazoAddenda> ValidarAddendaQualitas(const DatosAddendaSeguro &d)
{
    // A length of -1 asks for any text, -2 for "0" or "1".
    struct Paso
    {
        int caja;
        int longitud;
        const char *mensaje;
        // The field's name, set below the message; null when the message already names what is
        // wanted.
        const char *segunda;
        int pagina;
    };
    // The order of the steps decides which rejection the user sees first. A positive length is
    // exact, neither a minimum nor a maximum: a policy number of 9 characters fails the step of
    // 10, and so does one of 11.
    static const Paso pasos[] = {
        {0, -1, "Se requiere la entrada de un código", nullptr, 1},
        {1, 5, "Se requiere la entrada de 5 caracteres en", "Tipo de Póliza", 1},
        {2, 10, "Se requiere la entrada de 10 caracteres en", "Número de Póliza", 1},
        {3, 4, "Se requiere la entrada de 4 caracteres en", "INC", 1},
        {4, -2, "Se requiere la entrada de 0 = Asegurado / 1 = Tercero en", "Tipo de Cliente", 1},
        {5, 11, "Se requiere la entrada de 11 caracteres en", "Número de Reporte", 1},
        {6, 11, "Se requiere la entrada de 11 caracteres en", "Número de Siniestro", 1},
        {10, -1, "Se requiere la entrada de una marca", nullptr, 2},
        {11, -1, "Se requiere la entrada de un modelo", nullptr, 2},
        {12, -1, "Se requiere la entrada de un año", nullptr, 2},
        {13, -1, "Se requiere la entrada de un color", nullptr, 2},
        {14, -1, "Se requiere la entrada de una serie", nullptr, 2},
        {15, -1, "Se requiere la entrada de un número de placa", nullptr, 2},
        {20, -1, "Se requiere la entrada de una nombre", nullptr, 3},
        {21, -1, "Se requiere la entrada de un email", nullptr, 3},
        {22, -1, "Se requiere la entrada de un teléfono", nullptr, 3},
        {30, -1, "Se requiere la entrada de una oficina entrega factura", nullptr, 4},
    };
    for (const Paso &p : pasos) {
        // A box missing from the map reads as an empty text, which no step accepts. Nothing is
        // trimmed here, so spaces count as characters.
        const QString texto = d.datos.value(p.caja);
        const bool pasa = p.longitud == -1   ? !texto.isEmpty()
                          : p.longitud == -2 ? texto == QLatin1String("0") || texto == QLatin1String("1")
                                             : texto.size() == p.longitud;
        if (pasa)
            continue;
        QString mensaje = QString::fromUtf8(p.mensaje);
        if (p.segunda)
            mensaje += kCr2 + QString::fromUtf8(p.segunda);
        return RechazoAddenda{mensaje, p.caja, p.pagina};
    }
    return std::nullopt;
}

namespace {

// The factura column, the boxes by `campos` and `mas` at the end, written
// as one row of the invoice under its lock.
void guardarSeguro(const BaseDatos &bd, const QString &tabla, const DatosAddendaSeguro &d,
                   const QList<CampoAddenda> &campos, QStringList columnas, QVariantList valores,
                   const QStringList &columnasFinales = {}, const QVariantList &valoresFinales = {})
{
    // Names and values are appended in pairs, because EscribirFilaAddenda matches them by
    // position. Both lists are the function's own copies, already holding the columns that go
    // before the boxes.
    for (const CampoAddenda &c : campos) {
        columnas << QLatin1String(c.columna);
        valores << d.datos.value(c.caja);
    }
    columnas << columnasFinales;
    valores << valoresFinales;
    // The unit of work opens before the lock, so that the lock covers both the update and the
    // insert that may follow it, up to confirmar.
    UnidadDeTrabajo t(bd);
    BloquearFacturaAddenda(bd, d.factura);
    EscribirFilaAddenda(bd, tabla, d.factura, columnas, valores);
    t.confirmar();
}

} // namespace

// The date, version and id go before the boxes and the two lists after them. `fecha` is the column
// ProponerUltimaAddendaQualitas sorts by, so a save with the latest date becomes the next
// proposal.
void GuardarAddendaQualitas(const BaseDatos &bd, const DatosAddendaSeguro &d, const QDate &fecha)
{
    guardarSeguro(bd, QStringLiteral("addenda qualitas"), d, CamposAddendaQualitas(),
                  {QStringLiteral("fecha"), QStringLiteral("version"), QStringLiteral("id")},
                  {fecha, QStringLiteral("1.0"), QStringLiteral("ID6")},
                  {QStringLiteral("vehiculo_tipo"), QStringLiteral("contacto_tipo")}, {d.vehiculoTipo, d.contactoTipo});
}

// ---- Inbursa

const QList<CampoAddenda> &CamposAddendaInbursa()
{
    static const QList<CampoAddenda> campos{
        {0, "siniestro_emisor"}, {1, "siniestro_numero"}, {2, "deducible_importe"}, {3, "siniestro_afectado"}};
    return campos;
}

DatosAddendaSeguro AddendaInbursaInicial()
{
    DatosAddendaSeguro d;
    // The defaults of boxes 2 and 3 leave only the issuer and the claim number to be typed before
    // the checks pass.
    d.datos = {{0, QString()}, {1, QString()}, {2, QStringLiteral("0.00")}, {3, QStringLiteral("A")}};
    return d;
}

std::optional<DatosAddendaSeguro> LeerAddendaInbursa(const BaseDatos &bd, const QString &factura)
{
    // The deductible shown as leaving its box shows it.
    return leerFila(bd, QStringLiteral("addenda inbursa"), factura, CamposAddendaInbursa(),
                    [](const Consulta &, DatosAddendaSeguro &d) {
                        // Works on the text that leerFila has just laid into box 2, so it needs no
                        // column of its own.
                        d.datos[2] = TextoConFormato(d.datos.value(2), QStringLiteral("2"));
                    });
}

std::optional<RechazoAddenda> ValidarAddendaInbursa(const DatosAddendaSeguro &d)
{
    if (d.datos.value(0).isEmpty())
        return RechazoAddenda{QStringLiteral("Se requiere la entrada de un número de emisor"), 0, 0};
    if (d.datos.value(1).isEmpty())
        return RechazoAddenda{QStringLiteral("Se requiere la entrada de un número de siniestro"), 1, 0};
    // Only a capital "A" or "T" passes; a small "a" is rejected. The deductible in box 2 has no
    // check here.
    const QString afectado = d.datos.value(3);
    if (afectado != QLatin1String("A") && afectado != QLatin1String("T"))
        return RechazoAddenda{QStringLiteral("Se requiere la entrada de Asegurado o Tercero"), 3, 0};
    return std::nullopt;
}

void GuardarAddendaInbursa(const BaseDatos &bd, const DatosAddendaSeguro &d)
{
    // No extra columns: besides the invoice, only the four boxes are written. Unlike Quálitas'
    // save, this one records no date.
    guardarSeguro(bd, QStringLiteral("addenda inbursa"), d, CamposAddendaInbursa(), {}, {});
}
