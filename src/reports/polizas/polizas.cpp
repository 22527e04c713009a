/*
 * Builds the printed voucher of one payment, income or expense, as a report definition.
 * DefinicionPoliza ties the parts together: a command that fetches the payment and its lines, a
 * design with placeholder captions, and an opening step in which ReglasPoliza fills those captions
 * in. The parts meet through names alone: the column aliases in the SQL, the chapter registro and
 * the control names that ReglasPoliza looks up. A name changed in one place has to change in the
 * others.
 */
#include "polizas.h"

#include "common/sesion/carpetas.h"
#include "common/sesion/empresa.h"
#include "common/sesion/entorno.h"
#include "common/texto/importeconletra.h"
#include "printing/documentos/marcodocumento.h"
#include "printing/marco/tablareporte.h"

namespace {

const QColor kGrisPoliza(224, 224, 224);
constexpr int kAncho = 10800;
// The system's long date: "jueves, 17 de diciembre de 2026".
const QString kFechaLarga = QStringLiteral("dddd, d \"de\" mmmm \"de\" yyyy");

// Both statements take the payment's key as their one bound value. The chapter links child to
// parent by the column pago, which is why both selects return it, and its name has to match
// g.capitulo in DisenoPoliza.
ComandoJerarquico comando(const QString &padre, const QString &hijo, const QString &pago)
{
    ComandoJerarquico c(padre, {pago});
    CapituloComando registro;
    registro.nombre = QStringLiteral("registro");
    registro.formaAccess = registro.formaSqlServer = hijo;
    registro.valores = {pago};
    registro.columnasPadre = registro.columnasHijo = {QStringLiteral("pago")};
    c.capitulos = {registro};
    return c;
}

// Works on its own copy of the control, so a call can wrap the one that creates it and pass the
// result straight on.
ControlReporte texto(ControlReporte c, double puntos, bool negrita = false)
{
    c.puntos = puntos;
    c.negrita = negrita;
    return c;
}

// A grey box gets the same grey in colorFondo and in color, so the two do not contrast; any other
// box is white with black.
ControlReporte caja(int izquierda, int arriba, int ancho, int alto, bool gris)
{
    ControlReporte c;
    c.tipo = TipoControlReporte::Caja;
    c.izquierda = izquierda;
    c.arriba = arriba;
    c.ancho = ancho;
    c.alto = alto;
    c.fondoOpaco = gris;
    c.colorFondo = gris ? kGrisPoliza : QColor(Qt::white);
    c.color = gris ? kGrisPoliza : QColor(Qt::black);
    return c;
}

ControlReporte importe(const QString &campo, int izquierda, int arriba, int ancho)
{
    return CampoTabla(campo, izquierda, arriba, ancho, kDer, kFormatoImporte);
}

} // namespace

ComandoJerarquico ComandoPrnCxC0(const QString &pago)
{
    // The bank comes through scalar subqueries, so a payment without a matching bank still yields
    // its row, with nulls there. The lines use an inner join: one whose client is not found drops
    // out. d.abono is returned as cargo, the name the detail band prints.
    return comando(
        QStringLiteral("select c.pago as pago, c.fecha as fecha, c.abono as abono, c.anotacion as anotacion, "
                       "c.status as status, 'METODO DE PAGO: ' || (select m.nombre from metodos m where m.numero = "
                       "c.metodo) as [metodo de pago], (select b.nombre from bancos b where b.numero = c.banco) as "
                       "banco, (select b.cuenta from bancos b where b.numero = c.banco) as cuenta from cxc c "
                       "where c.pago = ?"),
        QStringLiteral("select d.pago as pago, p.cuenta as cuenta, p.nombre || ' ( ' || cast(p.numero as "
                       "varchar(11)) || ' ) ' as nombrecliente, d.abono as cargo, d.factura as factura from "
                       "[cxc detalles] d inner join clientes p on d.cliente = p.numero where d.pago = ? "
                       "order by d.item"),
        pago);
}

ComandoJerarquico ComandoPrnCxP0(const QString &pago)
{
    // The coalesce keeps the caption BENEFICIARIO when the payment has no beneficiary, since
    // joining text with null gives null. The limit 1 in the purchase lookups holds each to a
    // single value when several rows of compras share the number.
    return comando(
        QStringLiteral("select c.pago as pago, c.fecha as fecha, 'BENEFICIARIO: ' || coalesce(c.beneficiario, '') "
                       "as beneficiario, c.abono as abono, c.anotacion as anotacion, (select b.nombre from bancos b "
                       "where b.numero = c.banco) as banco, c.transferencia as transferencia, c.cheque as cheque, "
                       "c.status as status, (select b.cuenta from bancos b where b.numero = c.banco) as cuenta "
                       "from cxp c where c.pago = ?"),
        QStringLiteral("select d.pago as pago, p.cuenta as cuenta, p.nombre || ' ( ' || cast(p.numero as "
                       "varchar(11)) || ' ) ' as nombreproveedor, d.abono as cargo, (select k.remision from compras "
                       "k where k.compra = d.compra limit 1) as remision, (select k.factura from compras k where "
                       "k.compra = d.compra limit 1) as factura from [cxp detalles] d inner join proveedores p on "
                       "d.proveedor = p.numero where d.pago = ? order by d.item"),
        pago);
}

// Sections and lists take copies of the controls, so heights and flags have to be set before a
// control is listed, and the group g has to be complete before it goes into d.grupos. Captions
// such as ALTA, Cero pesos and 0 are placeholders that ReglasPoliza overwrites.
DisenoReporte DisenoPoliza(TipoPoliza tipo)
{
    const bool ingreso = tipo == TipoPoliza::Ingreso;
    DisenoReporte d;
    d.nombre = ingreso ? QStringLiteral("PrnCxC0") : QStringLiteral("PrnCxP0");
    d.ancho = kAncho;
    d.margenIzquierdo = d.margenDerecho = d.margenSuperior = d.margenInferior = 720;

    // The logo takes the first 1050 of the width; the company name starts at 1200 and runs to 1200
    // + 9600 = 10800. The logo stays hidden until ReglasPoliza finds that the company prints its
    // headings.
    ControlReporte logo;
    logo.tipo = TipoControlReporte::Imagen;
    logo.nombre = QStringLiteral("Image1");
    logo.ancho = 1050;
    logo.alto = 1035;
    logo.visible = false;
    logo.modoImagen = ModoImagen::Ajustar;
    ControlReporte empresa = texto(
        EtiquetaTabla(QStringLiteral("EMPRESA"), 1200, 195, 9600, kCen, QStringLiteral("EMPRESA")), 11.25, true);
    ControlReporte poliza = texto(
        EtiquetaTabla(ingreso ? QStringLiteral("POLIZA DE INGRESO No.") : QStringLiteral("POLIZA DE EGRESO No."), 1200,
                      735, 6000, kIzq, QStringLiteral("Poliza")),
        11.25);
    ControlReporte status = texto(
        EtiquetaTabla(QStringLiteral("ALTA"), 9195, 735, 1590, kDer, QStringLiteral("Status")), 11.25, true);
    empresa.alto = poliza.alto = status.alto = 300;
    d.encabezadoReporte.nombre = QStringLiteral("Sección8");
    d.encabezadoReporte.alto = 1140;
    d.encabezadoReporte.controles = {logo, empresa, poliza, status, ReglaTabla(0, 1125, kAncho)};
    d.encabezadoPagina.nombre = QStringLiteral("Sección2");
    d.encabezadoPagina.alto = 90;

    // The payment: its date, its amount in figures and in words, its
    // method or beneficiary and note, and the column headings.
    GrupoReporte g;
    g.capitulo = QStringLiteral("registro");
    g.encabezado.nombre = QStringLiteral("Sección4");
    ControlReporte abono = texto(importe(QStringLiteral("abono"), 8835, 420, 1920), 11.25, true);
    abono.alto = 285;
    ControlReporte letra = EtiquetaTabla(QStringLiteral("Cero pesos"), 60, 885, 10680, kIzq, QStringLiteral("Letra"));
    ControlReporte anotacion = CampoTabla(QStringLiteral("Anotacion"), 0, 1590, 6195);
    // The note may grow downwards. Its right edge at 6195 keeps it clear of the signature box,
    // which begins at 6570 on the expense voucher.
    anotacion.crecer = true;
    QList<ControlReporte> &e = g.encabezado.controles;
    // Each grey box stands in the list just before the amount it backs. The first spans 8790 to
    // 10800 across and 390 to 735 down, and abono lies inside it, from 8835 to 10755 and from 420
    // to 705.
    e = {CampoTabla(QStringLiteral("Fecha"), 7395, 45, 3405, kDer, kFechaLarga),
         caja(8790, 390, 2010, 345, true),
         abono,
         caja(0, 855, kAncho, 255, true),
         letra,
         CampoTabla(ingreso ? QStringLiteral("Metodo de Pago") : QStringLiteral("Beneficiario"), 0, 1245, 10725),
         anotacion};
    // The expense headings sit 645 lower because the signature box reaches down to 1575 + 1155 =
    // 2730. The rule and the income voucher's bank line are placed from this value, but the header
    // heights below, 3000 and 3360, are fixed numbers and have to be changed along with it.
    const int arribaTitulos = ingreso ? 2400 : 3045;
    e << EtiquetaTabla(QStringLiteral("CUENTA"), 0, arribaTitulos, 1290)
      << EtiquetaTabla(QStringLiteral("CONCEPTO"), 1320, arribaTitulos, 2460);
    if (ingreso) {
        e << EtiquetaTabla(QStringLiteral("FACTURA"), 6600, arribaTitulos, 1300, kDer);
    } else {
        ControlReporte firma = caja(6570, 1575, 4230, 1155, false);
        e << firma << EtiquetaTabla(QStringLiteral("FIRMA DEL CHEQUE RECIBIDO"), 6570, 1620, 4230, kCen)
          << EtiquetaTabla(QStringLiteral("REMISION"), 6045, arribaTitulos, 1035, kCen)
          << EtiquetaTabla(QStringLiteral("FACTURA"), 7125, arribaTitulos, 1035, kCen);
    }
    e << EtiquetaTabla(QStringLiteral("CARGO"), 8205, arribaTitulos, 1275, kDer)
      << EtiquetaTabla(QStringLiteral("ABONO"), 9525, arribaTitulos, 1275, kDer)
      << ReglaTabla(0, arribaTitulos + 285, kAncho);
    // The bank's entry: charged on the income voucher under its heading,
    // credited on the expense voucher in the footer.
    QList<ControlReporte> banco{CampoTabla(QStringLiteral("Cuenta"), 0, 0, 1290),
                                CampoTabla(QStringLiteral("Banco"), 1320, 0, 4650)};
    // A payment of 1,000 made up of lines of 600 and 400 prints, on income, 1,000 under CARGO in
    // the group header and then 600 and 400 under ABONO. On expense the lines come first, under
    // CARGO, and the bank's 1,000 follows under ABONO in the group footer.
    if (ingreso) {
        for (ControlReporte c : banco) {
            c.arriba = arribaTitulos + 330;
            e << c;
        }
        e << importe(QStringLiteral("abono"), 8205, arribaTitulos + 330, 1275);
        g.encabezado.alto = 3000;
        g.pie.alto = 5;
    } else {
        g.encabezado.alto = 3360;
        g.pie.controles = banco;
        // Taken by reference, to move the footer's own copies of the controls.
        for (ControlReporte &c : g.pie.controles)
            c.arriba = 60;
        g.pie.controles << importe(QStringLiteral("abono"), 9525, 60, 1275);
        g.pie.alto = 480;
    }
    g.pie.nombre = QStringLiteral("Sección5");
    d.grupos = {g};

    // One line per payment line: the party's account and name, the invoice
    // (and on the expense voucher the delivery note), the amount.
    d.detalle.nombre = QStringLiteral("Sección1");
    d.detalle.alto = 250;
    // The field Cargo prints under ABONO (9525) on income and under CARGO (8205) on expense, the
    // side opposite the bank's. The left edges repeat those of the headings above, so a column has
    // to be moved in both places.
    if (ingreso)
        d.detalle.controles = {CampoTabla(QStringLiteral("Cuenta"), 0, 0, 1290),
                               CampoTabla(QStringLiteral("NombreCliente"), 1320, 0, 4650),
                               CampoTabla(QStringLiteral("Factura"), 6600, 0, 1300, kDer),
                               importe(QStringLiteral("Cargo"), 9525, 0, 1275)};
    else
        d.detalle.controles = {CampoTabla(QStringLiteral("Cuenta"), 0, 0, 1290),
                               CampoTabla(QStringLiteral("NombreProveedor"), 1320, 0, 4650),
                               CampoTabla(QStringLiteral("Remision"), 6045, 0, 1035, kCen),
                               CampoTabla(QStringLiteral("Factura"), 7125, 0, 1035, kCen),
                               importe(QStringLiteral("Cargo"), 8205, 0, 1275)};

    // The signatures and the payment's number at the foot of every page.
    d.piePagina.nombre = QStringLiteral("Sección3");
    d.piePagina.alto = 1520;
    QList<ControlReporte> &p = d.piePagina.controles;
    // The signatures fill the first 9060, three thirds of 3020, and the number's box runs from
    // 9105 to 10800. The lower boxes end at 1515, just inside the band's 1520.
    p = {caja(0, 315, 9060, 270, false), caja(0, 585, 9060, 930, false), caja(9105, 315, 1695, 1200, false)};
    const QStringList firmas{QStringLiteral("Hecho por:"), QStringLiteral("Revisado por:"),
                             QStringLiteral("Autorizado por:")};
    for (int i = 0; i < 3; ++i) {
        p << EtiquetaTabla(firmas.at(i), i * 3020, 330, 3020, kCen)
          << EtiquetaTabla(QStringLiteral("Nombre y Firma"), i * 3020, 1275, 3020, kCen);
    }
    ControlReporte etiqueta = texto(
        EtiquetaTabla(QStringLiteral("Número de Pago"), 9150, 375, 1605, kCen, QStringLiteral("Etiqueta")), 9, true);
    // Lets the caption run onto more lines, as ReglasPoliza may put in the longer "Número de
    // Transferencia"; the number itself starts further down, at 1050.
    etiqueta.crecer = true;
    ControlReporte cheque = texto(EtiquetaTabla(QStringLiteral("0"), 9150, 1050, 1620, kCen, QStringLiteral("cheque")),
                                  9.75, true);
    p << etiqueta << cheque;
    d.pieReporte.nombre = QStringLiteral("Sección9");
    return d;
}

// Changes the design in place through the references that control returns. The payment's values
// come from row 0, so the voucher number printed is the one the command read back.
void ReglasPoliza(DisenoReporte &d, const FilasReporte &filas, TipoPoliza tipo, const Empresa &empresa,
                  const BaseDatos &bd, Carpetas &carpetas)
{
    const bool ingreso = tipo == TipoPoliza::Ingreso;
    ControlReporte &nombre = d.control(QStringLiteral("EMPRESA"));
    ControlReporte &poliza = d.control(QStringLiteral("Poliza"));
    if (empresa.ImprimirEncabezados) {
        d.control(QStringLiteral("Image1")).visible = true;
        CargarLogotipoDocumento(d, bd, carpetas);
    } else {
        // Without the logo the name is centred over the whole width.
        nombre.izquierda = poliza.izquierda = 0;
        nombre.ancho = kAncho;
    }
    nombre.texto = empresa.Nombre;
    const QString pago = filas.valor(0, QStringLiteral("pago")).toString();
    poliza.texto = (ingreso ? QStringLiteral("POLIZA DE INGRESO No. ") : QStringLiteral("POLIZA DE EGRESO No. "))
                   + pago;
    d.control(QStringLiteral("Status")).texto = filas.valor(0, QStringLiteral("status")).toString();
    d.control(QStringLiteral("Letra")).texto = ImporteConLetra(filas.valor(0, QStringLiteral("abono")).toDouble(),
                                                               QStringLiteral("MXN"));
    ControlReporte &numero = d.control(QStringLiteral("cheque"));
    if (ingreso) {
        numero.texto = pago;
        // Income ends here: ComandoPrnCxC0 returns neither cheque nor transferencia, which the
        // rest reads.
        return;
    }
    const QVariant cheque = filas.valor(0, QStringLiteral("cheque"));
    // A null, empty or non-numeric cheque converts to 0 and so counts as a transfer. Cheque 1520
    // prints as "Número de Cheque" with 1520; cheque 0 with transferencia 88 prints as "Número de
    // Transferencia" with 88.
    const bool porCheque = cheque.toLongLong() > 0;
    d.control(QStringLiteral("Etiqueta")).texto = porCheque ? QStringLiteral("Número de Cheque")
                                                            : QStringLiteral("Número de Transferencia");
    numero.texto = porCheque ? cheque.toString() : filas.valor(0, QStringLiteral("transferencia")).toString();
}

DefinicionReporte DefinicionPoliza(TipoPoliza tipo, const QString &pago)
{
    DefinicionReporte r;
    const bool ingreso = tipo == TipoPoliza::Ingreso;
    r.nombre = ingreso ? QStringLiteral("PrnCxC0") : QStringLiteral("PrnCxP0");
    r.caption = ingreso ? QStringLiteral("CxC") : QStringLiteral("CxP");
    // The lambdas outlive this call, so they hold tipo and pago by value. With the key already in
    // the closure, the command has no need of the DatosReporte it is given.
    r.comando = [tipo, pago](const BaseDatos &, const DatosReporte &) {
        return tipo == TipoPoliza::Ingreso ? ComandoPrnCxC0(pago) : ComandoPrnCxP0(pago);
    };
    r.diseno = [tipo] { return DisenoPoliza(tipo); };
    r.empresa = NombreEmpresaReporte::Legal;
    r.apertura = AperturaReporte::RenovarPorNombre;
    // The environment is read when this step runs, not when the definition is made, so the voucher
    // shows the company set at that moment.
    r.alAbrir = [tipo](DisenoReporte &d, const FilasReporte &filas, const DatosReporte &) {
        Entorno &e = entorno();
        ReglasPoliza(d, filas, tipo, e.empresa, e.base, e.carpetas);
    };
    return r;
}
