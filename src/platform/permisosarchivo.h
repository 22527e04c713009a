#pragma once

#include <QString>

class QFileDevice;

// Files that hold the company's data or its secrets (the database file, its
// backup and compacted copies, the series' certificates and private keys,
// the issued XML files) are created readable by their owner only (0600),
// whatever the user's umask. When the folder they are written in belongs to
// the installation's group ("veltrano", the group of the program's users that
// the README sets up), the group shares them: it reads them (0640), and the
// database file, which every user of the program saves into, it writes too
// (0660). Nobody else reads them.

inline constexpr const char *kGrupoInstalacion = "veltrano";

enum class UsoGrupo {
    Lectura,  // the group reads the file
    Escritura // the group reads and writes it (the database file)
};

// The mode bits for a file written at `ruta`.
unsigned ModoArchivoPrivado(const QString &ruta, UsoGrupo uso = UsoGrupo::Lectura);

// Gives an open file those bits before anything is written into it (for a
// QSaveFile, its temporary file: the rename keeps them). False when the
// system refused.
bool ProtegerArchivoAbierto(QFileDevice &archivo, const QString &ruta, UsoGrupo uso = UsoGrupo::Lectura);

// Creates `ruta` empty with those bits, for a file that another library then
// fills (the database engine). False when it exists or cannot be made.
bool CrearArchivoPrivado(const QString &ruta, UsoGrupo uso = UsoGrupo::Lectura);

// Gives an existing file those bits. False when the system refused.
bool ProtegerArchivo(const QString &ruta, UsoGrupo uso = UsoGrupo::Lectura);
