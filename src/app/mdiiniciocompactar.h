#pragma once

#include <QDialog>

class QLabel;

// "Compactar": the upkeep of the file-kind company database in one run
// (CompactarBaseArchivo): the integrity rules, three compacted copies in the
// "bak" folder and the compaction of the database file. It runs as soon as it
// is shown and closes itself; no success message. The session's connection is
// closed while it runs and opened again afterwards. A refusal (a server-kind
// database, a database in use) is shown as a warning and nothing changes; the
// integrity pass's failure is shown in its own box and the run goes on; a
// failed copy or compaction goes to MostrarError.
class MDIInicioCompactar : public QDialog
{
    Q_OBJECT
public:
    explicit MDIInicioCompactar(QWidget *parent = nullptr);

    QLabel *msg() const { return m_msg; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void ejecutar();

    QLabel *m_msg;
    bool m_iniciada = false;
    bool m_enCurso = false;
};
