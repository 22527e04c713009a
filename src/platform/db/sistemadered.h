#pragma once

#include <QString>

#include <functional>

// Whether a file lives on a network file system: NFS, SMB/CIFS, a FUSE mount
// (sshfs and the like; FUSE does not say what is behind it, so every FUSE
// mount counts), 9P, Ceph, AFS or Coda. SQLite's write-ahead log needs memory
// shared between the workstations, which these cannot give, so a company
// database there keeps the rollback journal. Asks about the file's folder
// (the file need not exist yet); a folder that cannot be asked counts as
// local.
bool EnSistemaDeRed(const QString &rutaArchivo);

// Replaces the answer of EnSistemaDeRed (tests: a network folder without a
// network mount); an empty function gives back the file system's answer.
// Answers the one it replaced.
using DeteccionSistemaDeRed = std::function<bool(const QString &rutaArchivo)>;
DeteccionSistemaDeRed FijarDeteccionSistemaDeRed(DeteccionSistemaDeRed deteccion);
