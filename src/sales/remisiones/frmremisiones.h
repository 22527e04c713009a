#pragma once

#include "lists/ventanalista/ventanalista.h"

class MarcaFilas;

// The delivery-note list window ("Remisiones"). Its nine toolbar positions
// are part of every stored list definition (rights letter n and password line
// n belong to position n): 1 "Altas", 2 "Bajas" with "Borrar", 3 "Cambios",
// 4 a separator, 5 "Copiar", 6 "Ver" with "Diseño", 7 "Código" with
// "Descripción", 8 a separator, 9 "Cerrar".
//
// Every operation applies its own guard whatever starts it (button, entry,
// key or context menu): its button enabled, a data row where it works on the
// current note, and the list's password line where it asks for one. The notes
// still to be invoiced are painted by age after each load, search and sort.
class FrmRemisiones : public VentanaLista
{
    Q_OBJECT
public:
    explicit FrmRemisiones(QWidget *padre = nullptr);
    ~FrmRemisiones() override;

    // The current note in the built-in layout (PrnVerRemisiones1), and with
    // the user's designed format of delivery notes.
    void VerRemision();
    void VerDiseno();
    void BuscarFolio();
    void BuscarCliente();
    void BuscarAgente();
    void BuscarCodigo();
    void BuscarDescripcion();
    void MarcarRemisiones();

    void Buscar() override { BuscarAgente(); }

    MarcaFilas *marca() const { return m_marca; }

private:
    void buscarNumero(const QString &campo);
    void buscarProducto(bool porCodigo);

    MarcaFilas *m_marca = nullptr;
};

// Opens the stored note `clave` read-only in the edit window, for the windows
// that show a document for reference (the stock history).
void VerRemisionSoloLectura(const QString &clave);
