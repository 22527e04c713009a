// The import of a supplier's CFDI 3.2 into the purchase add window's grid as
// the user waits for it, in companies of 10,000 and 1,000,000 purchase lines
// (5,000 products): the file of 4,999 concepts read and checked whole
// (LeerArchivoExterno, ImportarFacturaXml: the parse without DTD, the root,
// every concept's code and decimals, the codes looked up in one bound
// statement), the grid emptied, laid out with its 4,999 rows and filled
// (LlenarPartidasFactura), and the totals computed over it
// (CalcularTotalesPartidas). The reference is libxml2's bare parse of the same
// bytes plus that one select of the codes, read through the driver's own
// calls; reference and import turns alternate.
//
//   QT_QPA_PLATFORM=offscreen VELTRANO_TIPO_PRUEBA=Access build/bin/bench_importacioncompra
//
// VELTRANO_BENCH_TAMANOS=10000,1000000 chooses the sizes; the companies are
// the purchase saves' (bench_guardadocompra), made once and kept (see
// empresaencache.h).
#include "empresaencache.h"
#include "referencias.h"
#include "soporte.h"

#include "common/documentos/partidas.h"
#include "platform/error.h"
#include "platform/grid/rejilla.h"
#include "platform/xml/lecturaexterna.h"
#include "purchasing/compras/partidascompra.h"
#include "purchasing/importacion/facturaproveedor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <libxml/parser.h>

#include <cstdio>
#include <map>
#include <vector>

namespace {

constexpr int kTurnos = 11;

EmpresaDeGuardado preparar(int partidas)
{
    ParametrosGenerador p;
    p.facturas = 100;
    p.compras = partidas / 5;
    p.partidasPorCompra = 5;
    return EmpresaDeGuardado(QStringLiteral("compras"), partidas, p, "de compra", 1000000);
}

// A supplier's CFDI 3.2 of kFilasFacturaXml concepts as the layout writes it
// (unsealed: the import reads no seal): the company's products by their main
// codes, one in fifty a code the company lacks.
QByteArray facturaGrande(const QStringList &codigos, QStringList &buscados)
{
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                   "<cfdi:Comprobante xmlns:cfdi=\"http://www.sat.gob.mx/cfd/3\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" version=\"3.2\" serie=\"A\" "
                   "folio=\"1234\" fecha=\"2024-06-01T12:00:00\" formaDePago=\"PAGO EN UNA SOLA EXHIBICION\" "
                   "subTotal=\"0\" total=\"0\" tipoDeComprobante=\"ingreso\" metodoDePago=\"EFECTIVO\" "
                   "LugarExpedicion=\"GUADALAJARA, JALISCO\">\r\n"
                   "\t<cfdi:Emisor rfc=\"DFO950823AB7\" nombre=\"DISTRIBUIDORA FERRETERA DE OCCIDENTE SA DE CV\">\r\n"
                   "\t\t<cfdi:RegimenFiscal Regimen=\"REGIMEN GENERAL DE LEY PERSONAS MORALES\"/>\r\n"
                   "\t</cfdi:Emisor>\r\n"
                   "\t<cfdi:Receptor rfc=\"AAA010101AAA\" nombre=\"ACCEM SERVICIOS EMPRESARIALES SC\"/>\r\n"
                   "\t<cfdi:Conceptos>\r\n");
    for (int i = 0; i < kFilasFacturaXml; ++i) {
        const QString codigo = i % 50 == 49 ? QStringLiteral("NOEXISTE-%1").arg(i) : codigos.at(i % codigos.size());
        buscados << codigo;
        xml += QStringLiteral("\t\t<cfdi:Concepto cantidad=\"%1\" unidad=\"PIEZA\" noIdentificacion=\"%2\" "
                              "descripcion=\"PRODUCTO %2 DEL PROVEEDOR\" valorUnitario=\"%3.50\" importe=\"%4\"/>\r\n")
                   .arg(1 + i % 7)
                   .arg(codigo)
                   .arg(10 + i % 13)
                   .arg((1 + i % 7) * (10.5 + i % 13))
                   .toUtf8();
    }
    xml += "\t</cfdi:Conceptos>\r\n"
           "\t<cfdi:Impuestos totalImpuestosTrasladados=\"0\"/>\r\n"
           "</cfdi:Comprobante>\r\n";
    return xml;
}

// The purchase grid's shape: 17 columns, one fixed row and column.
void rejillaDeCompra(Rejilla &g)
{
    g.fijarColumnas(17);
    g.fijarFilas(50);
    g.fijarFilasFijas(1);
    g.fijarColumnasFijas(1);
    ConfigurarPartidas(g, TipoPartidas::Compras, true);
}

struct Medida
{
    double importacion = 0, referencia = 0, parseo = 0, lectura = 0;
    // The import's parts: file read and checked with its select, grid
    // filled, totals.
    double comprobacion = 0, llenado = 0, totales = 0;
};

Medida medir(const EmpresaDeGuardado &e)
{
    QStringList buscados;
    const QByteArray xml = facturaGrande(e.codigos, buscados);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("A1234.xml"));
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
            throw ErrorVeltrano(QStringLiteral("No se puede escribir ") + ruta);
    }
    // The one select the import runs, with its one bound value.
    const ConsultaCodigos consulta = ConsultaProductosPorCodigo(e.bd(), buscados);
    const QString &select = consulta.sentencia;
    const QVariantList valores{consulta.valor};

    Rejilla rejilla;
    rejillaDeCompra(rejilla);
    std::vector<double> programa, referencia, parseo, lectura, comprobacion, llenado, totales;
    for (int turno = 0; turno < kTurnos; ++turno) {
        rejillaDeCompra(rejilla);
        TurnoAlterno(
            turno,
            [&] {
                QElapsedTimer t;
                t.start();
                const QByteArray bytes = LeerArchivoExterno(ruta);
                const FacturaProveedor f = ImportarFacturaXml(bytes, QStringLiteral("A1234.xml"), e.bd());
                const double c = t.nsecsElapsed() / 1e6;
                LlenarPartidasFactura(rejilla, f);
                const double l = t.nsecsElapsed() / 1e6;
                CalcularTotalesPartidas(rejilla);
                const double todo = t.nsecsElapsed() / 1e6;
                programa.push_back(todo);
                comprobacion.push_back(c);
                llenado.push_back(l - c);
                totales.push_back(todo - l);
                if (f.conceptos.size() != kFilasFacturaXml || rejilla.texto(1, 2).isEmpty())
                    throw ErrorVeltrano(QStringLiteral("La importación no llenó la rejilla"));
            },
            [&] {
                QElapsedTimer t;
                t.start();
                xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
                if (!doc)
                    throw ErrorVeltrano(QStringLiteral("libxml2 no leyó la factura"));
                xmlFreeDoc(doc);
                const double p = t.nsecsElapsed() / 1e6;
                qint64 filas = 0;
                const double l = LecturaCompleta(e.bd(), select, filas, valores) * 1e3;
                parseo.push_back(p);
                lectura.push_back(l);
                referencia.push_back(p + l);
            });
    }
    return {Mediana(programa),     Mediana(referencia), Mediana(parseo), Mediana(lectura),
            Mediana(comprobacion), Mediana(llenado),    Mediana(totales)};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::map<int, Medida> medidas;
    try {
        for (const int partidas : TamanosDeBench()) {
            const EmpresaDeGuardado e = preparar(partidas);
            const Medida m = medir(e);
            medidas[partidas] = m;
            std::printf("%s %9d partidas: importación de %d conceptos %8.2f ms; libxml2 %7.2f ms + select %7.2f ms "
                        "= %7.2f ms; razón %.2f\n",
                        TipoDeBench().c_str(), partidas, kFilasFacturaXml, m.importacion, m.parseo, m.lectura,
                        m.referencia, m.importacion / m.referencia);
            std::printf("%s %9d partidas: lectura y revisión con el select %7.2f ms, rejilla %7.2f ms, totales "
                        "%7.2f ms\n",
                        TipoDeBench().c_str(), partidas, m.comprobacion, m.llenado, m.totales);
            std::fflush(stdout);
        }
    } catch (const ErrorVeltrano &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
