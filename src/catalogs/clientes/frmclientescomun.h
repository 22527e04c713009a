#pragma once

#include "catalogs/edicion/frmedicioncatalogo.h"

// What the customer add and edit windows share: the boxes Datos(0) to
// Datos(29) with their columns, tags and lengths, the RFC box (cleaned when
// left, its coded date in `Fecha`, Ctrl+1 and Ctrl+2 for the generic RFCs,
// the duplicate-RFC warning on every change), the account digits, and the
// ordered checks before a save.
class FrmClientesComun : public FrmEdicionCatalogo
{
    Q_OBJECT
public:
    FrmClientesComun(Modo modo, QWidget *padre = nullptr);

    QLabel *Fecha;

    // Warns when another customer has the RFC; answers whether none has.
    bool AdvertirRfcRepetido(qint32 numero, const QString &rfc);

protected:
    void prepararGuardado() override;
    bool validar() override;
    void alSalirDeCaja(int indice) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The RFC box's leaving step: cleaned, then its date or the refusal.
    void salirDeRfc();
};
