#include "printing/instalarimpresion.h"

#include "common/sesion/entorno.h"
#include "platform/error.h"
#include "platform/manejadores/manejadores.h"
#include "platform/ui/interfazusuario.h"
#include "printing/destinatarios/mdiiniciodestinatarios.h"
#include "printing/documentos/marcodocumento.h"
#include "printing/facturas/formatos/tallas.h"
#include "printing/facturas/verdocumento.h"
#include "printing/formatos/impresion/imprimirformato.h"
#include "printing/marco/inicioreporte.h"
#include "printing/vistaprevia/mdiinicioreportes2.h"
#include "sales/listafacturas/accionesfacturas.h"

namespace {

EntornoImpresion entornoImpresion()
{
    Entorno &e = entorno();
    EntornoImpresion r;
    r.bd = e.base;
    r.carpetas = &e.carpetas;
    r.empresa = e.empresa.Empresa;
    r.emitio = TextoEmitio(e.sesion.Equipo, e.sesion.Usuario);
    r.nombreEmpresa = e.empresa.Nombre;
    r.realizarPago = e.empresa.RealizarPago;
    r.tallas = e.empresa.Tallas;
    return r;
}

EntornoLayoutDocumento entornoLayoutDocumento()
{
    Entorno &e = entorno();
    return {e.base, e.empresa, &e.carpetas, TextoEmitio(e.sesion.Equipo, e.sesion.Usuario)};
}

} // namespace

void InstalarImpresion()
{
    AccionesFacturas &a = accionesFacturas();
    a.verFactura = [](const QString &clave, int formato, bool pdf, const QString &marcaAgua) {
        EntornoImpresion e = entornoImpresion();
        return VerFactura(e, clave, formato, pdf, marcaAgua);
    };
    // The invoice list's Ver opens a new preview of its invoice per call.
    a.vistaPrevia = [](const QString &documento, const QString &clave) {
        MDIInicioReportes2::Reporte(documento, clave);
    };
    a.verNota = [](const QString &nota, int formato, bool pdf, const QString &marcaAgua) {
        EntornoImpresion e = entornoImpresion();
        return VerNota(e, nota, formato, pdf, marcaAgua);
    };
    // A company that sells by sizes prints its CFDI invoices from a work
    // database the session keeps until the next one is named; its failure
    // shows its description alone.
    creacionBaseTallas() = [](const BaseDatos &bd, const QString &factura) -> std::optional<BaseDatos> {
        try {
            return BaseDatos::abrirArchivoDeTrabajo(CrearBaseTallas(bd, factura, entorno().baseTemporal));
        } catch (const ErrorVeltrano &error) {
            MsgBox(error.descripcion(), Botones::Aceptar, Icono::Critico);
            return std::nullopt;
        }
    };
    // The credit-note window's print button previews its normal layout.
    manejadores().reportes.insert(QStringLiteral("verNota"), [](const QString &nota) {
        EntornoImpresion e = entornoImpresion();
        VerNota(e, nota, 1, false, QString());
    });
    // "Diseño" of every document list, and the invoices and credit notes
    // whose layout is the designed one.
    manejadores().imprimirFormato = [](int tipo, const QString &clave) {
        const Entorno &e = entorno();
        return ImprimirFormato(EntornoFormato{e.base, e.sesion.Equipo, e.carpetas.Imagenes}, tipo, clave);
    };
    // The fixed layouts of the single documents, each under its name.
    RegistrarLayoutsDocumento(manejadores().reportes, entornoLayoutDocumento);
    InstalarDestinatarios();
}
