#pragma once

#include "sales/facturas/campofecha.h"

// The delivery note's date box: the date alone ("dd/mmm/yyyy", the program's
// Spanish month names), since a note keeps its date and stamps its time when
// it is saved.
class CampoFechaRemision : public CampoFecha
{
    Q_OBJECT
public:
    explicit CampoFechaRemision(QWidget *padre = nullptr);

protected:
    QString textFromDateTime(const QDateTime &momento) const override;
    QDateTime dateTimeFromText(const QString &texto) const override;
    QValidator::State validate(QString &texto, int &posicion) const override;
};
