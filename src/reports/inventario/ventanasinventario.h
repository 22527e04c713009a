#pragma once

#include "reports/inventario/rejillainventario.h"
#include "reports/inventario/sentenciasinventario.h"
#include "reports/ventana/ventanareporte.h"

#include <QList>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;

// "Costo del Inventario": the stock at cost per warehouse, the stock list
// with sale prices and the cyclic count sheet of one warehouse.
class RptCostoInventario : public VentanaReporte
{
    Q_OBJECT
public:
    explicit RptCostoInventario(QWidget *padre = nullptr);
    QCheckBox *Igual;
    void MostrarReporte(bool Imprimir) override;
    FiltrosCosto leerFiltros();
    // The location box's look-up ("UBICACIONES").
    void ElegirSerie() override;
};

// "Movimientos al Inventario": the stock movement lines of a period by kind.
class RptMvtosInventario : public VentanaReporte
{
    Q_OBJECT
public:
    explicit RptMvtosInventario(QWidget *padre = nullptr);
    QLabel *Producto;
    QCheckBox *Check(int indice) const { return m_checks.value(indice); }
    void MostrarReporte(bool Imprimir) override;
    // The code box left: a main or alternate code becomes the product's main
    // code with its name beside it; any other code is dropped.
    void BuscarProducto();
    // The code box's look-up ("PRODUCTOS").
    void ElegirSerie() override;

private:
    QList<QCheckBox *> m_checks;
};

// The two obsolete stock windows' run: F5 shows the grid's first screen at
// once; Ctrl+1 reads the rows once for the grid (every column but the
// brand's last two) and the print.
class VentanaReporteObsoletos : public VentanaReporte
{
    Q_OBJECT
public:
    using VentanaReporte::VentanaReporte;

protected:
    // `sentencia(true)` is the print's statement, the brand's two columns
    // last; `sentencia(false)` the grid's. Answers the rows read, none when
    // not printing.
    std::shared_ptr<const FilasReporte> mostrarObsoletos(const BaseDatos &bd, bool imprimir,
                                                         const std::function<SentenciaInventario(bool)> &sentencia);
    // The grid's columns, its header `altoEncabezado` high: the product's
    // eight (the line's name captioned `nombreLinea`), the window's own
    // dates and days, then warehouse 1's stock at cost.
    void aplicarColumnasObsoletos(const QString &nombreLinea, const QList<ColumnaGrid> &propias, int altoEncabezado);
};

// "Obsoletos Productos": stock of warehouse 1 last bought within an age
// category, or a year ago or earlier.
class RptObsoletosProductos : public VentanaReporteObsoletos
{
    Q_OBJECT
public:
    explicit RptObsoletosProductos(QWidget *padre = nullptr);
    QCheckBox *Desde;
    void MostrarReporte(bool Imprimir) override;
    // The category box's look-up ("CATEGORIAS").
    void ElegirSerie() override;
    QString titulo() const { return m_titulo; }

private:
    QString m_titulo;
};

// "Obsoletos por tipo de compras": stock bought under one purchase type and
// neither sold nor bought for longer than the days given.
class RptObsoletosLpa : public VentanaReporteObsoletos
{
    Q_OBJECT
public:
    explicit RptObsoletosLpa(QWidget *padre = nullptr);
    void MostrarReporte(bool Imprimir) override;
    FiltrosObsoletosLpa leerFiltros();

private:
    // The grid's row count may come after its first screen, so it cannot
    // tell the opening run from a later one.
    bool m_abierta = false;
};

// "Lpa": the replenishment grid of the 13 months ending with the chosen
// month, and the replenishment file written from it.
class RptLpa : public VentanaReporte
{
    Q_OBJECT
public:
    explicit RptLpa(QWidget *padre = nullptr);
    QLabel *Archivo;
    // Ctrl+1 only runs the query: there is nothing to print.
    void MostrarReporte(bool Imprimir) override;
    void PrepararArchivoLpa();
    void CrearArchivoLpa();
    void AbrirArchivoLpa();
    QString ruta() const;
    // The date of the last run's months.
    QDate fecha() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
