#pragma once

#include "common/ventanas/dialogoproceso.h"

class QLabel;

// "Compactar": the upkeep of the file-kind company database in one run
// (CompactarBaseArchivo): the integrity rules, three compacted copies in the
// "bak" folder and the compaction of the database file. It runs as soon as it
// is shown and closes itself; no success message. The session's connection is
// closed while it runs and opened again afterwards. A refusal (a server-kind
// database, a database in use) is shown as a warning and nothing changes; the
// integrity pass's failure is shown in its own box and the run goes on; a
// failed copy or compaction goes to MostrarError.
class MDIInicioCompactar : public DialogoProceso
{
    Q_OBJECT
public:
    explicit MDIInicioCompactar(QWidget *parent = nullptr);

    QLabel *Msg;

protected:
    void ejecutar() override;
};
