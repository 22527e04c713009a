/*
 * Dresses a report design with a stored format: the section values first, then one stored row at a
 * time. AplicarFormato uses the first letter of a row's control name to find its kind in
 * ClasesAplicables(), builds the name of the matching design object and hands both to that kind's
 * routine. The Copiar functions are the shared steps for such routines, carrying stored columns to
 * control properties with small conversions. An ErrorVeltrano on the way is thrown again with the
 * format and the object named, which ends the whole run.
 */
#include "aplicarformato.h"

#include "cargaformato.h"
#include "controles.h"

#include "platform/buscarentabla.h"
#include "platform/error.h"

#include <cmath>

// In each line the first letter is matched with the row's control name and the second goes into
// the design object's name. The flag limits a kind to sections 4 and 6.
const QList<ClaseAplicable> &ClasesAplicables()
{
    // Each kind's routine lives in a file of its own; a kind joins with its line.
    static const QList<ClaseAplicable> clases{
        {QLatin1Char('E'), QLatin1Char('e'), false, AplicarEtiqueta},
        {QLatin1Char('D'), QLatin1Char('d'), false, AplicarDato},
        {QLatin1Char('I'), QLatin1Char('i'), false, AplicarImagen},
        {QLatin1Char('S'), QLatin1Char('s'), false, AplicarShape},
        {QLatin1Char('L'), QLatin1Char('l'), false, AplicarLinea},
        {QLatin1Char('F'), QLatin1Char('f'), true, AplicarFuncion},
    };
    return clases;
}

namespace {

// The six letters the rows' kinds begin with.
bool esLetraDeObjeto(QChar letra)
{
    return QStringView(u"EDISLF").contains(letra);
}

const ClaseAplicable *claseAplicableDe(QChar letra)
{
    // The answer may be null, for a letter that has no line in the table, and the caller must
    // check it.
    return BuscarEnTabla(ClasesAplicables(), &ClaseAplicable::letra, letra);
}

QString textoDeFila(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

[[noreturn]] void fallarObjeto(const FormatoActual &f, const QString &objeto, const ErrorVeltrano &error)
{
    // The three texts are filled in by one call, so a percent sign inside the description is not
    // taken for a placeholder. The original error number is kept.
    throw ErrorVeltrano(QStringLiteral("No se puede imprimir el formato %1: el objeto %2 falló.\r\r%3")
                            .arg(f.Clave, objeto, error.descripcion()),
                        error.numero());
}

void aplicarSeccionesFormato(DisenoReporte &d, const FormatoActual &f)
{
    for (int i = 0; i < 7; ++i) {
        const QString nombre = QStringLiteral("s") + QString::number(i);
        // The try covers one section, so the message can name it, such as s3.
        try {
            SeccionReporte &s = d.seccion(nombre);
            const auto k = std::size_t(i);
            s.fijarPropiedad(QStringLiteral("Height"), int(f.SeccionHeight[k]));
            s.fijarPropiedad(QStringLiteral("KeepTogether"), f.SeccionKeepTogether[k] != 0);
            s.fijarPropiedad(QStringLiteral("ForcePageBreak"), int(f.SeccionForcePageBreak[k]));
            s.fijarPropiedad(QStringLiteral("Visible"), f.SeccionVisible[k]);
        } catch (const ErrorVeltrano &error) {
            fallarObjeto(f, nombre, error);
        }
    }
}

} // namespace

// Copies the listed columns in the order given. A value that is null or not a number skips the
// conversion and is passed on as it is.
void CopiarPropiedades(ControlReporte &control, const FilaGuardada &fila,
                       std::initializer_list<PropiedadGuardada> propiedades)
{
    for (const PropiedadGuardada &p : propiedades) {
        QVariant v = fila.valor(QLatin1String(p.columna));
        bool ok = false;
        const double n = v.toDouble(&ok);
        const bool numero = !v.isNull() && ok && !std::isnan(n);
        switch (p.conversion) {
        case ConversionGuardada::Igual:
            break;
        case ConversionGuardada::Logico:
            // Any number but 0 becomes true, so 1 and -1 mean the same.
            if (numero)
                v = n != 0;
            break;
        case ConversionGuardada::Menos15:
            // A stored 300 becomes 285.
            if (numero)
                v = n - 15;
            break;
        case ConversionGuardada::Borde:
            // Whole numbers from 1 to 5 all become 1; 0, 6 or 2.5 pass unchanged.
            if (numero && n >= 1 && n <= 5 && n == std::floor(n))
                v = 1;
            break;
        }
        control.fijarPropiedad(QLatin1String(p.propiedad), v);
    }
}

// The conversion `alto` applies to the height alone; left, top and width go over as stored.
void CopiarCaja(ControlReporte &control, const FilaGuardada &fila, ConversionGuardada alto)
{
    CopiarPropiedades(control, fila,
                      {
                          {"height", "Height", alto},
                          {"left", "Left"},
                          {"top", "Top"},
                          {"width", "Width"},
                      });
}

void CopiarCajaTexto(ControlReporte &control, const FilaGuardada &fila)
{
    CopiarPropiedades(control, fila, {{"alignment", "Alignment"}});
    CopiarCaja(control, fila);
}

// Copies the look but not the place, size or alignment, which CopiarCajaTexto sets.
void CopiarAspectoTexto(ControlReporte &control, const FilaGuardada &fila)
{
    using C = ConversionGuardada;
    CopiarPropiedades(control, fila,
                      {
                          {"fontname", "Font.Name"},
                          {"backcolor", "BackColor"},
                          {"forecolor", "ForeColor"},
                          {"backstyle", "BackStyle"},
                          {"bordercolor", "BorderColor"},
                          {"borderstyle", "BorderStyle", C::Borde},
                          {"fontsize", "Font.Size"},
                          {"cangrow", "CanGrow", C::Logico},
                          {"fontbold", "Font.Bold", C::Logico},
                          {"fontitalic", "Font.Italic", C::Logico},
                          {"visible", "Visible", C::Logico},
                      });
}

// The box with its background and border, for kinds that need no font.
void CopiarCajaYFondo(ControlReporte &control, const FilaGuardada &fila)
{
    CopiarCaja(control, fila);
    CopiarPropiedades(control, fila,
                      {
                          {"backcolor", "BackColor"},
                          {"backstyle", "BackStyle"},
                          {"bordercolor", "BorderColor"},
                          {"borderstyle", "BorderStyle", ConversionGuardada::Borde},
                      });
}

// Takes the design by value, changes it and returns it. `registros` and `imagenes` are not read
// here, only passed to the kinds' routines.
DisenoReporte AplicarFormato(DisenoReporte diseno, const FormatoActual &formato, const QList<FilaGuardada> &objetos,
                             const FilasReporte &registros, const QString &imagenes)
{
    aplicarSeccionesFormato(diseno, formato);
    for (const FilaGuardada &fila : objetos) {
        const QString control = textoDeFila(fila.valor(QStringLiteral("control")));
        const QString seccion = textoDeFila(fila.valor(QStringLiteral("seccion")));
        qint16 numero = 0;
        try {
            // The number is read before the kind is known, so one that Entero16 refuses stops the
            // run even in a row that would be skipped below. The message uses the control and
            // section, as the object's name cannot be built yet.
            numero = Entero16(fila.valor(QStringLiteral("numero")), QStringLiteral("Numero"));
        } catch (const ErrorVeltrano &error) {
            fallarObjeto(formato, QStringLiteral("%1 de la sección %2").arg(control, seccion), error);
        }
        // An empty control name gives a null letter, which is none of the six, so the row is
        // skipped.
        const QChar letra = control.isEmpty() ? QChar() : control.front();
        if (!esLetraDeObjeto(letra))
            continue;
        const ClaseAplicable *clase = claseAplicableDe(letra);
        // The section is compared as text, just as it was read from the row.
        if (!clase || (clase->soloPies && seccion != QLatin1String("4") && seccion != QLatin1String("6")))
            continue;
        const QString nombreSeccion = QStringLiteral("s") + seccion;
        // Section 2, kind E and number 3 give s2e3. The number comes from its own column, not from
        // the digits in the control name.
        const QString nombre = nombreSeccion + clase->letraObjeto + QString::number(numero);
        try {
            SeccionReporte &s = diseno.seccion(nombreSeccion);
            ControlReporte &c = s.control(nombre);
            // The routine also gets the whole design, the format and the report's rows, so it can
            // look beyond its own control.
            clase->aplicar(ObjetoAplicado{c, fila, seccion.toInt(), diseno, formato, registros, imagenes});
        } catch (const ErrorVeltrano &error) {
            fallarObjeto(formato, nombre, error);
        }
    }
    return diseno;
}
