#pragma once

#include "interfazusuario.h"

class QFileDialog;

// The program's interface: Qt's modal dialogs with Spanish button captions,
// over the active window.
class InterfazQt : public InterfazUsuario
{
public:
    Respuesta mensaje(const QString &texto, Botones botones, Icono icono, const QString &titulo) override;
    void mensajeConDetalles(const QString &texto, const QString &detalles, Icono icono, const QString &titulo) override;
    QString entrada(const QString &titulo, const QString &pregunta, const QString &propuesta) override;
    QString entradaOculta(const QString &titulo, const QString &pregunta) override;
    QString abrirArchivo(const QString &titulo, const QString &filtro, const QString &carpetaInicial,
                         const QString &nombre) override;
    QString guardarArchivo(const QString &titulo, const QString &filtro, const QString &carpetaInicial) override;
    bool elegirImpresora(QPrinter &impresora) override;
    QColor elegirColor(const QColor &inicial) override;
    QFont elegirFuente(const QFont &inicial) override;
    void cursorEspera() override;
    void cursorNormal() override;
};

// Qt's own file dialog, its columns of sizes, kinds and dates in the
// program's language whatever the machine's (the open and save boxes use it).
void PrepararDialogoArchivos(QFileDialog &dialogo);
