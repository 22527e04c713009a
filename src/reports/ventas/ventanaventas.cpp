#include "ventanaventas.h"

#include "common/rejilla/combotipos.h"
#include "common/sesion/entorno.h"
#include "common/sesion/errores.h"
#include "platform/grid/rejilla.h"
#include "platform/ui/interfazusuario.h"
#include "printing/marco/inicioreporte.h"
#include "reports/productos/layoutsvendidas.h"
#include "reports/ventas/layoutsventas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QToolBar>

namespace {

const QStringList kDepartamentos{QStringLiteral("TODOS"), QStringLiteral("PRODUCTOS"), QStringLiteral("LIBRE")};
const QStringList kStatus{QStringLiteral("TODOS"), QStringLiteral("POR COBRAR"), QStringLiteral("LIQUIDADO"),
                          QStringLiteral("BAJA")};
const QStringList kDocumentos{QStringLiteral("TODOS"), QStringLiteral("FACTURAS"), QStringLiteral("INTERNOS")};

// The type list's first item, "TODOS", names no type.
QString tipoElegido(const QComboBox *combo)
{
    return combo->currentIndex() > 0 ? combo->currentText() : QString();
}

} // namespace

VentanaVentas::VentanaVentas(const QString &nombre, const QString &caption, QWidget *padre, bool seisBotones)
    : VentanaReporte(nombre, caption, padre)
{
    if (seisBotones)
        Toolbar1->removeAction(boton(7));
}

void VentanaVentas::MostrarReporte(bool Imprimir)
{
    ConsultarReporte(Imprimir);
}

void VentanaVentas::agregarFiltrosFacturas(const QString &departamento, const QStringList &entradas)
{
    agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"), QStringLiteral("Catálogo de clientes"));
    agregarCaja(1, QStringLiteral("Agente:"), QStringLiteral("1,agentes"), QStringLiteral("Catálogo de agentes"));
    agregarCaja(2, QStringLiteral("Serie:"), QString(), QStringLiteral("Series"), QString());
    nuevaFila();
    agregarPeriodo();
    agregarLista(0, departamento, kDepartamentos);
    agregarLista(1, QStringLiteral("Status"), kStatus);
    // A third row keeps the window within 1024 pixels.
    nuevaFila();
    agregarLista(2, QStringLiteral("Documentos"), kDocumentos);
    llenarTipos(agregarLista(3, QStringLiteral("Tipo"), {}));
    agregarLista(9, QStringLiteral("Reporte"), entradas);
}

void VentanaVentas::llenarTipos(QComboBox *combo)
{
    ConManejoDeErrores([&] { LlenarTipos(entorno().base, combo, QStringLiteral("TODOS")); });
}

FiltrosVentas VentanaVentas::leerFiltros(int cajaSerie, bool marcas)
{
    FiltrosVentas f;
    f.desde = Desde();
    f.hasta = Hasta();
    f.cliente = leerNumero(0);
    f.agente = leerNumero(1);
    if (marcas) {
        f.marca = leerNumero(2);
        f.linea = leerNumero(3);
        f.tipo = tipoElegido(Combo(0));
        f.depto = Combo(1)->currentText();
        f.status = Combo(2)->currentText();
        f.documentos = Combo(3)->currentText();
    } else {
        f.depto = Combo(0)->currentText();
        f.status = Combo(1)->currentText();
        f.documentos = Combo(2)->currentText();
        f.tipo = tipoElegido(Combo(3));
    }
    f.serie = leerTexto(cajaSerie);
    m_filtros = f;
    return f;
}

QCheckBox *VentanaVentas::agregarCasillaDerecha(const QString &nombre, const QString &caption, bool marcada)
{
    // The row's room before it pushes the box to the panel's right edge.
    auto *caja = new QWidget;
    auto *fila = new QHBoxLayout(caja);
    fila->setContentsMargins(0, 0, 0, 0);
    fila->addStretch(1);
    auto *casilla = new QCheckBox(caption, caja);
    casilla->setObjectName(nombre);
    casilla->setChecked(marcada);
    fila->addWidget(casilla);
    caja->setFocusProxy(casilla);
    agregarControl(caja);
    return casilla;
}

void VentanaVentas::mostrarEntrada(const LecturaVentas &lectura, const SentenciaVentas &rejilla, bool imprimir,
                                   const QList<ColumnaRejillaVentas> &columnas)
{
    m_leidas.reset();
    if (imprimir && lectura.compartida) {
        auto leidas = std::make_shared<const FilasReporte>(
            LeerFilasPlanas(entorno().base, lectura.sentencia.sql, lectura.sentencia.valores));
        mostrarEnRejilla(leidas, ColumnasRejillaLeidas(*leidas, lectura));
        m_leidas = std::move(leidas);
    } else {
        mostrarEnRejilla(rejilla.sql, rejilla.valores);
    }
    m_lectura = lectura;
    AplicarColumnasVentas(*Fg1, columnas);
    if (imprimir)
        ImprimirReporte();
}

void VentanaVentas::imprimirLayout(const DefinicionReporte &layout, const QString &titulo,
                                   const ComandoJerarquico &comando, const LecturaVentas &lectura)
{
    const BaseDatos &bd = entorno().base;
    DatosReporte datos;
    datos.Titulo = titulo;
    datos.Comando = comando;
    const bool mismaLectura = m_leidas && lectura.sentencia.sql == m_lectura.sentencia.sql
                              && lectura.sentencia.valores == m_lectura.sentencia.valores
                              && lectura.columnasGrupo == m_lectura.columnasGrupo;
    if (mismaLectura && lectura.columnasGrupo == 0)
        datos.Filas = m_leidas;
    else if (mismaLectura)
        datos.Filas = std::make_shared<const FilasReporte>(FilasDeImpresion(bd, *m_leidas, lectura));
    else
        datos.Filas = std::make_shared<const FilasReporte>(LeerFilasImpresion(bd, lectura));
    imprimir(layout, datos);
}

// ---------------------------------------------------------------- by customer

RptVentasClientes::RptVentasClientes(QWidget *padre)
    : VentanaVentas(QStringLiteral("rptVentasClientes"), QStringLiteral("Relación de Ventas Clientes"), padre)
{
    agregarFiltrosFacturas(QStringLiteral("Departamento"), EntradasVentasClientes());
    Resumen = agregarCasillaDerecha(QStringLiteral("Resumen"), QStringLiteral("Resumen"), true);
}

void RptVentasClientes::ConsultarReporte(bool Imprimir)
{
    const int entrada = Combo(9)->currentIndex();
    const FiltrosVentas f = leerFiltros();
    const BaseDatos &bd = entorno().base;
    const bool resumen = Resumen->isChecked();
    const SentenciaVentas s = SentenciaVentasClientes(bd, entrada, resumen, f);
    mostrarEntrada(entrada == VcPagos || !Imprimir ? LecturaVentas{} : LecturaVentasClientes(bd, entrada, resumen, f),
                   s, Imprimir, ColumnasVentasClientes(entrada, resumen));
}

void RptVentasClientes::ImprimirReporte()
{
    const int entrada = Combo(9)->currentIndex();
    const QString layout = LayoutVentasClientes(entrada);
    if (layout.isEmpty()) {
        MsgBox(QStringLiteral("Este reporte no tiene impresión"), Botones::Aceptar, Icono::Informacion);
        return;
    }
    const BaseDatos &bd = entorno().base;
    imprimirLayout(LayoutVentas(layout), TituloVentasClientes(entrada, m_filtros.desde, m_filtros.hasta),
                   ComandoVentasClientes(bd, entrada, m_filtros),
                   LecturaVentasClientes(bd, entrada, Resumen->isChecked(), m_filtros));
}

// ---------------------------------------------------------------- by agent

RptVentasAgentes::RptVentasAgentes(QWidget *padre)
    : VentanaVentas(QStringLiteral("rptVentasAgentes"), QStringLiteral("Relación de Ventas por Agentes"), padre)
{
    agregarFiltrosFacturas(QStringLiteral("Depto"), EntradasVentasAgentes());
}

void RptVentasAgentes::ConsultarReporte(bool Imprimir)
{
    const SentenciaVentas s = SentenciaVentasAgentes(leerFiltros());
    mostrarEntrada({}, s, Imprimir, ColumnasVentasAgentes());
}

void RptVentasAgentes::ImprimirReporte()
{
    const int entrada = Combo(9)->currentIndex();
    const BaseDatos &bd = entorno().base;
    imprimirLayout(LayoutVentas(LayoutVentasAgentes(entrada)),
                   TituloVentasAgentes(entrada, m_filtros.desde, m_filtros.hasta),
                   ComandoVentasAgentes(bd, entrada, m_filtros), LecturaVentasAgentes(bd, entrada, m_filtros));
}

// ---------------------------------------------------------------- by brand

RptVentasMarcas::RptVentasMarcas(QWidget *padre)
    : VentanaVentas(QStringLiteral("rptVentasMarcas"), QStringLiteral("Relación de Ventas por Marcas"), padre, false)
{
    agregarCaja(0, QStringLiteral("Cliente:"), QStringLiteral("1,clientes"), QStringLiteral("Catálogo de clientes"));
    agregarCaja(1, QStringLiteral("Agente:"), QStringLiteral("1,agentes"), QStringLiteral("Catálogo de agentes"));
    nuevaFila();
    agregarCaja(2, QStringLiteral("Marca:"), QStringLiteral("1,marcas"), QStringLiteral("Catálogo de marcas"));
    agregarCaja(3, QStringLiteral("Línea:"), QStringLiteral("1,lineas"), QStringLiteral("Catálogo de líneas"));
    agregarCaja(4, QStringLiteral("Serie:"), QString(), QString(), QString());
    nuevaFila();
    agregarPeriodo();
    agregarLista(2, QStringLiteral("Status"), kStatus);
    nuevaFila();
    llenarTipos(agregarLista(0, QStringLiteral("Tipo"), {}));
    agregarLista(1, QStringLiteral("Departamento"), kDepartamentos);
    agregarLista(3, QStringLiteral("Documentos"), kDocumentos);
    agregarLista(9, QStringLiteral("Reporte"), {QStringLiteral("RELACION")});
}

void RptVentasMarcas::ConsultarReporte(bool Imprimir)
{
    const SentenciaVentas s = SentenciaVentasMarcas(leerFiltros(4, true));
    mostrarEntrada(LecturaVentasMarcas(s), s, Imprimir, ColumnasVentasMarcas());
}

void RptVentasMarcas::ImprimirReporte()
{
    const SentenciaVentas s = SentenciaVentasMarcas(m_filtros);
    imprimirLayout(LayoutVentas(QStringLiteral("PrnVentasMarcas1")),
                   TituloVentasMarcas(m_filtros.desde, m_filtros.hasta), ComandoJerarquico(s.sql, s.valores),
                   LecturaVentasMarcas(s));
}

// ---------------------------------------------------------------- most sold

RptProductosVendidos::RptProductosVendidos(QWidget *padre)
    : VentanaVentas(QStringLiteral("rptProductosVendidos"), QStringLiteral("Productos + Vendidos"), padre)
{
    agregarFiltrosFacturas(QStringLiteral("Departamento"), EntradasVendidos());
    Checar = agregarCasillaDerecha(QStringLiteral("Checar"), QStringLiteral("Ordenar Por Total"), false);
}

void RptProductosVendidos::ConsultarReporte(bool Imprimir)
{
    const int entrada = Combo(9)->currentIndex();
    const FiltrosVentas f = leerFiltros();
    mostrarEntrada(LecturaVendidos(entrada, Checar->isChecked(), f), SentenciaVendidos(entrada, Checar->isChecked(), f),
                   Imprimir, ColumnasVendidos(entrada));
}

void RptProductosVendidos::ImprimirReporte()
{
    const int entrada = Combo(9)->currentIndex();
    imprimirLayout(LayoutVendidas(LayoutVendidos(entrada)), TituloVendidos(entrada, m_filtros.desde, m_filtros.hasta),
                   ComandoVendidos(entrada, Checar->isChecked(), m_filtros),
                   LecturaVendidos(entrada, Checar->isChecked(), m_filtros));
}
