#pragma once

#include "common/ventanas/dialogoproceso.h"

#include <QDate>
#include <QStringList>

#include <functional>

class QProgressBar;

// The frame of the windows that write a file or sweep the catalog row by row
// as soon as they are up: the bar `Pg`, hidden until the rows start and
// coloured as the long operations are, and "&Detener".
class MDIInicioExportacion : public DialogoProceso
{
    Q_OBJECT
public:
    MDIInicioExportacion(const QString &nombre, const QString &titulo, const QString &mensaje, QWidget *padre);

    QProgressBar *Pg() const { return m_pg; }
    // "&Detener" as a click does it; for the tests and the scripted ui.
    void detener() { preguntarDetener(); }

protected:
    // The rows start: the stop flag cleared, the bar shown from 0.
    void empezarFilas();

private:
    QProgressBar *m_pg;
};

// The replenishment grid's part in the export, which the reports install:
// the date of an open grid's run (an invalid date when none is open), and
// the grid opened, or brought forward, once the export is done.
struct EnlaceLpa
{
    std::function<QDate()> fecha;
    std::function<void()> abrir;
};
EnlaceLpa &EnlaceRptLpa();

// "Generar Lpa": the replenishment file "Lpa.csv" in the company folder, for
// the months of an open replenishment grid's date (today's otherwise);
// nothing is written when the statement gives no row. A failure shows its
// description alone.
class MDIInicioLpa : public MDIInicioExportacion
{
    Q_OBJECT
public:
    explicit MDIInicioLpa(QWidget *padre = nullptr);
    QString ruta() const;

protected:
    void ejecutar() override;

private:
    void escribir();
};

// "Generar Obsoletos": the obsolete-stock file named by the company setting,
// in the company folder; then the count of lines written.
class MDIInicioObsoletos : public MDIInicioExportacion
{
    Q_OBJECT
public:
    explicit MDIInicioObsoletos(QWidget *padre = nullptr);

protected:
    void ejecutar() override;
};

// "Barrido de Imágenes": every product's picture mark brought in line with
// the images folder; the product list then closes, to reopen with the marks.
class MDIInicioBarrido : public MDIInicioExportacion
{
    Q_OBJECT
public:
    explicit MDIInicioBarrido(QWidget *padre = nullptr);

protected:
    void ejecutar() override;
};
