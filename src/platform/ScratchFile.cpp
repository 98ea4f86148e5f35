#include "platform/ScratchFile.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdio>

bool WriteScratchFile(const QString& path, const std::function<bool(QIODevice& device)>& write)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || !write(file) || !file.flush())
        return false;
    file.close();
    if (std::rename(
            QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData())
        != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}
