#include "partidasfactura.h"

#include "common/documentos/numeracion.h"
#include "common/documentos/partidas.h"
#include "common/documentos/preciocliente.h"
#include "common/rejilla/operacionesgrid.h"
#include "common/texto/formato.h"
#include "common/texto/texto.h"
#include "platform/grid/rejilla.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

void AsignarProducto(const BaseDatos &bd, Rejilla &grid, const QString &codigo, int fila, double cantidad,
                     ClienteActual &cliente, double impuestoEmpresa)
{
    const SentenciaSql s = SentenciaProducto(codigo);
    Consulta c(bd, s.texto);
    c.enlazar(s.valores).ejecutar();
    if (!c.siguiente()) {
        if (codigo.trimmed().isEmpty()) {
            LimpiarFila(grid, fila);
            return;
        }
        grid.fijarTexto(fila, 1, codigo);
        if (grid.texto(fila, 3).isEmpty())
            grid.fijarTexto(fila, 3, QStringLiteral("PIEZA"));
        grid.fijarTexto(fila, 10, TextoDeValor(impuestoEmpresa));
        return;
    }
    QSqlRecord producto;
    for (int i = 0; i < c.columnas(); ++i) {
        QSqlField campo(c.campo(i).nombre);
        campo.setValue(c.valor(i));
        producto.append(campo);
    }
    PrecioCliente precio = LeerPrecioEspecial(bd, cliente.Numero, codigo);
    if (!precio.especial)
        precio = CalcularPrecioCliente(bd, cliente.Numero, producto);
    cliente.Precio = precio.Precio;
    cliente.Descuento = precio.Descuento;
    const Rejilla::CambiosAgrupados cambios(grid);
    grid.fijarTexto(fila, 1, TextoDeValor(c.valor(QStringLiteral("codigo"))));
    grid.fijarTexto(fila, 2, TextoDeValor(c.valor(QStringLiteral("producto"))));
    grid.fijarTexto(fila, 3, TextoDeValor(c.valor(QStringLiteral("unidad"))));
    grid.fijarTexto(fila, 4, TextoDeValor(cantidad));
    grid.fijarTexto(fila, 5, TextoDeValor(precio.Precio));
    grid.fijarTexto(fila, 7, TextoDeValor(precio.Descuento));
    grid.fijarTexto(fila, 10, TextoDeValor(ValorNumerico(c.valor(QStringLiteral("impuesto")))));
    grid.fijarTexto(fila, 13, TextoDeValor(ValorNumerico(c.valor(QStringLiteral("costo")))));
    grid.fijarTexto(fila, 15, TextoDeValor(ValorNumerico(c.valor(QStringLiteral("comision")))));
}

QString CodigoDeCelda(const QString &texto)
{
    return LimpiarTexto(texto).trimmed().toUpper();
}

bool EsEncabezadoPegado(const QString &codigo)
{
    return codigo.contains(QStringLiteral("CÓDIGO")) || codigo.contains(QStringLiteral("CODIGO"))
           || codigo.contains(QStringLiteral("<F1>"));
}

QString TextoTrasEditar(int columna, const QString &texto, bool sinCodigo, bool libre)
{
    if (sinCodigo)
        return QString();
    if (columna == 2 || columna == 3)
        return LimpiarTexto(texto).toUpper();
    if (!libre)
        return texto;
    return TextoDeValor(ValorNumerico(texto));
}

int PegarTexto(Rejilla &grid, const QString &texto)
{
    const int f0 = qMax(grid.filasFijas(), grid.fila());
    const int c0 = qMax(1, grid.columna());
    QStringList lineas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lineas.isEmpty() && lineas.constLast().isEmpty())
        lineas.removeLast();
    const Rejilla::CambiosAgrupados cambios(grid);
    int escritas = 0;
    for (int i = 0; i < lineas.size() && f0 + i < grid.filas(); ++i, ++escritas) {
        const QStringList celdas = lineas.at(i).split(QLatin1Char('\t'));
        for (int j = 0; j < celdas.size() && c0 + j < grid.columnas(); ++j)
            grid.fijarTexto(f0 + i, c0 + j, celdas.at(j));
    }
    return escritas;
}

void TratarPegado(const BaseDatos &bd, Rejilla &grid, int lineas, ClienteActual &cliente, double impuestoEmpresa)
{
    const int primera = qMax(grid.filasFijas(), grid.fila());
    if (lineas > 0 && EsEncabezadoPegado(CodigoDeCelda(grid.texto(primera, 1)))) {
        EliminarPartida(grid, TipoPartidas::Facturas);
        --lineas;
    }
    for (int f = primera; f < primera + lineas && f < grid.filas(); ++f) {
        const QString codigo = CodigoDeCelda(grid.texto(f, 1));
        if (!codigo.isEmpty() && codigo.size() <= 20 && !EsEncabezadoPegado(codigo))
            AsignarProducto(bd, grid, codigo, f, ValorNumerico(grid.texto(f, 4)), cliente, impuestoEmpresa);
        else
            LimpiarFila(grid, f);
    }
}
