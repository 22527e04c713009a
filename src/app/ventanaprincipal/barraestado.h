#pragma once

#include <QFrame>
#include <QStatusBar>

#include <array>

class QLabel;

// What the main window's status bar shows, as the session load leaves it.
struct BarraEstado
{
    QString Panel1;       // database path
    QString Panel2;       // "Tienda " and the store number
    QString Panel5;       // working year: filters every document list
    QString Panel6;       // user
    int ImagenPanel1 = 0; // image of ImageList0: 1 file kind, 2 server kind, 0 none
    int ImagenPanel6 = 0; // image of ImageList1: 9 administrator, 10 any other user
};

// The status bar's record of the session; only windows and the session load
// read or write it.
BarraEstado &barraEstado();

// The widths of the six status-bar panels, in twips, for the main window's
// inner width in twips: with W that width minus 60, 0.58 W, 0.06 W, 0.09 W,
// 0.10 W, 0.05 W and 0.12 W (together W). A window narrower than 60 twips
// gives panels of no width.
std::array<int, 6> AnchosPaneles(int anchoTwips);

// One panel: a picture and a text, in a sunken frame; a double-click on it is
// reported by the bar.
class PanelEstado : public QFrame
{
    Q_OBJECT
public:
    explicit PanelEstado(int indice, QWidget *padre = nullptr);

    int indice() const { return m_indice; }
    QString texto() const;
    void fijarTexto(const QString &texto);
    // The picture by its number in the program's picture lists (0: none).
    int imagen() const { return m_imagen; }
    void fijarImagen(int imagen);
    // The width that shows the whole text and the picture.
    int anchoNecesario() const;

Q_SIGNALS:
    void dobleClic(int indice);

protected:
    void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
    int m_indice;
    int m_imagen = 0;
    QLabel *m_dibujo;
    QLabel *m_texto;
};

// The main window's status bar (StatusBar1): six panels side by side, which
// Qt's own status bar does not have.
//   1 "Abrir base de datos": the database path, with the picture of its kind
//   2 "Tienda " and the store number
//   3 the active list's row count, 4 the sum of its selection
//   5 "Cambiar de Año   <F8>": the working year that filters document lists
//   6 "Abrir usuarios": the user, with the administrator's or a user's picture
class BarraEstadoPrincipal : public QStatusBar
{
    Q_OBJECT
public:
    // Picture numbers: of the database kind (1 file, 2 server) and of the
    // user (9 administrator, 10 any other), as the session load gives them.
    static constexpr int kImagenArchivo = 1, kImagenServidor = 2;
    static constexpr int kImagenAdministrador = 9, kImagenUsuario = 10;

    explicit BarraEstadoPrincipal(QWidget *padre = nullptr);

    PanelEstado *panel(int indice) const; // 1 to 6
    QString texto(int panel) const;
    void fijarTexto(int panel, const QString &texto);

    // Panels 1, 2, 5 and 6 with their pictures, as the session load left them.
    void mostrar(const BarraEstado &valores);

    // Divides the bar for the main window's inner width in pixels.
    void repartir(int anchoPixeles);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void dobleClicPanel(int panel);

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    void colocar();

    std::array<PanelEstado *, 6> m_paneles{};
    std::array<int, 6> m_anchos{}; // pixels
};

// The pictures of the status bar and the toolbar, drawn by the program.
QPixmap ImagenPrograma(int imagen);
