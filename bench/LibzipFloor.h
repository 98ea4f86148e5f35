#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>

// The floor a benchmark compares with: open the card with libzip alone and read one entry whole.
// Returns the bytes read; 0 when the card or the entry is missing.
inline qint64 ReadEntryWithLibzip(const QString& cardPath, const QString& entryName)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(cardPath).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return 0;
    const QByteArray entry = entryName.toUtf8();
    qint64 read = 0;
    zip_stat_t stat;
    if (zip_stat(archive, entry.constData(), 0, &stat) == 0) {
        zip_file_t* file = zip_fopen(archive, entry.constData(), 0);
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        read = zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
    }
    zip_close(archive);
    return read;
}
