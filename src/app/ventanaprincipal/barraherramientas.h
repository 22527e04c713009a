#pragma once

#include <QToolBar>

#include <array>

class QMenu;

// The main window's toolbar (Toolbar1): fifteen positions addressed by index.
//   1 "Pv" (F9) with the drop-down item "Configurar"   2 separator
//   3 "Buscar" (F4)   4 "Filtrar" (Ctrl-B)   5 "Permisos" (Ctrl-F9)
//   6 separator   7 "Alinear", drop-down "Izquierda", "Centrar", "Derecha"
//   8 separator   9 "Terminar" (Alt-F4)   10 separator
//   11, 12 buttons without caption or action (kept hidden)   13 separator
//   14 "&Cerrar" (Ctrl-F4)   15 separator
// Positions 5 to 7 start hidden; the rights load shows them to administrators.
// The bar only reports clicks; the main window acts on them.
class BarraHerramientas : public QToolBar
{
    Q_OBJECT
public:
    explicit BarraHerramientas(QWidget *padre = nullptr);

    QAction *boton(int indice) const;     // 1 to 15; separators too
    QMenu *desplegable(int indice) const; // of buttons 1 and 7, else null
    QAction *itemDesplegable(int boton, int item) const;

Q_SIGNALS:
    void botonPulsado(int indice);
    void itemPulsado(int boton, int item);

private:
    std::array<QAction *, 15> m_botones{};
    QMenu *m_desplegable1;
    QMenu *m_desplegable7;
};
