#pragma once

#include "catalogs/series/seriesfolios.h"
#include "lists/ventanalista/ventanalista.h"

// The list of the invoice series ("Folios Facturas") or of the credit-note
// series ("Folios Notas"): the list-window base with the series' own
// operations on top, the default mark and the searches by number (F2) and by
// scheme (F4).
class FrmFolios : public VentanaLista
{
    Q_OBJECT
public:
    FrmFolios(TipoFolios tipo, QWidget *padre = nullptr);

    TipoFolios tipo() const { return m_tipo; }

    // The operations of the toolbar and the keys.
    void Altas();
    void Cambios();
    void Predeterminar();
    void BuscarNumero();
    void Buscar() override; // by scheme

protected:
    // The series' own keys first, then the list keys of the base.
    bool teclaLista(int clave, Qt::KeyboardModifiers modificadores) override;

private:
    // The guard of operation n: its button enabled, rows and columns in the
    // grid, and the operation's password rule.
    bool guarda(int operacion);
    bool hayDatos() const;
    bool tecla(int clave, Qt::KeyboardModifiers modificadores);
    void buscarEn(const QString &columna, const QString &pregunta, bool numero);
    void marcarFila(int anterior, int nueva);
    // The grid's right button: the program's list context menu.
    void menuContextual(const QPoint &posicion);
    void cerrarLista();

    TipoFolios m_tipo;
};
