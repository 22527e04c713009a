#pragma once

#include <QString>

// The print settings of the series of the document being printed, read from
// its series row just before the layout opens; the layouts only read them.
struct ImpresionFolio
{
    QString Domicilio; // second line of the company block
    QString Leyenda1;  // first line of the company block
    QString Leyenda2;  // legends at the foot of the document
    QString Leyenda3;
    bool ImprimirLogotipo = false;
    qint16 UbicarLogoTipo = 0;  // 1: logo right, company block left
    qint16 AlinearEmpresa = 0;  // 0 left, 1 right, 2 centre
    qint16 AlinearLogotipo = 0; // picture alignment inside the logo frame, 0 to 8
};
