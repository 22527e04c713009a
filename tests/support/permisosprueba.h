#pragma once

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// The user's umask of most systems (group and others read what is created),
// for a test that shows a file is made private whatever the umask.
inline void UmaskHabitual()
{
    ::umask(022);
}

// Whether a file is read and written by its owner alone (mode 600).
inline bool SoloDelDueno(const QString &ruta)
{
    const QFile::Permissions p = QFileInfo(ruta).permissions();
    const QFile::Permissions otros = QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                     | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return QFileInfo::exists(ruta) && (p & QFile::ReadOwner) && (p & QFile::WriteOwner) && !(p & otros);
}
