/*
 * Moves the column filter's data in and out of databases: the field list goes into a work table
 * that the lookup pop-up then queries, and a rebuilt filter goes into `tablas`. CrearTablaCampos
 * has to run before the pop-up is shown, since the query set by PrepararAyudaCampos reads the
 * table it makes. Both writing routines end their database work by confirming a unit of work.
 */
#include "camposfiltro.h"

#include "lists/ayudas/ayuda.h"
#include "lists/filtro/expresionesfiltro.h"
#include "platform/db/basedatos.h"

namespace {

constexpr int kLargoCampos = 255;

} // namespace

void CrearTablaCampos(const BaseDatos &trabajo, const QList<CampoFiltro> &campos)
{
    UnidadDeTrabajo t(trabajo);
    trabajo.ejecutar(QStringLiteral("create table campos (Campo varchar(255) default '', Tipo integer default 0, "
                                    "Dato varchar(255) default '', Posicion smallint default 0)"));
    trabajo.ejecutar(QStringLiteral("create index Posicion on campos (Posicion)"));
    Consulta alta(trabajo, QStringLiteral("insert into campos (Campo, Tipo, Dato, Posicion) values (?, ?, ?, ?)"));
    for (const CampoFiltro &c : campos) {
        alta << c.Campo.left(kLargoCampos) << c.Tipo << c.Dato.left(kLargoCampos) << c.Posicion;
        alta.ejecutar();
    }
    t.confirmar();
}

void PrepararAyudaCampos(Ayuda &ayuda, const QString &nombre)
{
    // The order of these four columns fixes the indexes used below for widths, alignments and
    // headings, and those at which MDIInicioFiltrar::ElegirCampo reads the chosen row back. Change
    // them together.
    ayuda.Consulta = QStringLiteral("select campo, tipo, dato, posicion from campos order by posicion");
    ayuda.Valores.clear();
    ayuda.Titulo = QStringLiteral("Campos");
    ayuda.Fuente = QStringLiteral("Arial");
    ayuda.TamanoFuente = QStringLiteral("10");
    // The record may still hold another lookup's layout, so the arrays are blanked whole before
    // the first four entries are set.
    ayuda.Anchos.fill(0);
    ayuda.Alineaciones.fill(0);
    ayuda.Encabezados.fill(QString());
    ayuda.Formatos.fill(QString());
    ayuda.Anchos[0] = 3200;
    ayuda.Anchos[1] = 900;
    ayuda.Anchos[2] = 1600;
    ayuda.Anchos[3] = 1600;
    ayuda.Alineaciones[0] = 1;
    ayuda.Alineaciones[1] = 4;
    ayuda.Alineaciones[2] = 1;
    ayuda.Alineaciones[3] = 4;
    ayuda.Encabezados[0] = QStringLiteral("Buscar por");
    ayuda.Encabezados[1] = QStringLiteral("Tipo");
    ayuda.Encabezados[2] = QStringLiteral("Dato");
    ayuda.Encabezados[3] = QStringLiteral("Posición");
    ayuda.Alto = 4700;
    ayuda.AltoEncabezado = 0;
    ayuda.ColumnaBusqueda = 1;
    ayuda.ColumnaInicial = 1;
    ayuda.Numero = 0;
    ayuda.Texto = nombre;
}

bool GuardarFiltro(const BaseDatos &bd, const QString &tabla, const QString &usuario, const FiltroReconstruido &filtro,
                   int posicion)
{
    // The list runs the statement later as it is stored.
    bd.comprobarLectura(filtro.Busqueda);
    UnidadDeTrabajo t(bd);
    // Zero rows means that this user has no row for the list; the caller then keeps its own copy
    // of the filter unchanged.
    const int filas = bd.ejecutar(
        QStringLiteral("update tablas set cadena = ?, busqueda = ?, posicion = ? where tabla = ? and usuario = ?"),
        {filtro.Cadena, filtro.Busqueda, posicion, tabla, usuario});
    t.confirmar();
    return filas > 0;
}
