#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

// The least work that reads one entry of a card: open, one read of the end of the file (the
// end-of-central-directory record and the directory), one read of the entry's local header and
// data, and zlib's inflate. No checks beyond what keeps the benchmark from crashing: it is only
// run on archives the benchmark made. Returns the inflated bytes, empty on any surprise.
inline QByteArray ReadEntryAtFloor(const QString& cardPath, const QByteArray& entryName)
{
    const int fd = ::open(QFile::encodeName(cardPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray result;
    struct stat status { };
    ::fstat(fd, &status);
    const qint64 size = status.st_size;
    const qint64 tailSize = std::min<qint64>(size, 64 * 1024 + 22);
    QByteArray tail(tailSize, Qt::Uninitialized);
    if (::pread(fd, tail.data(), size_t(tailSize), off_t(size - tailSize)) == tailSize) {
        const auto* t = reinterpret_cast<const uchar*>(tail.constData());
        qint64 end = tailSize - 22;
        while (end >= 0 && qFromLittleEndian<quint32>(t + end) != 0x06054b50)
            --end;
        const qint64 directory
            = end < 0 ? -1 : qint64(qFromLittleEndian<quint32>(t + end + 16)) - (size - tailSize);
        for (qint64 at = directory; at >= 0 && at + 46 <= end;) {
            const quint16 nameLength = qFromLittleEndian<quint16>(t + at + 28);
            const quint16 extra = qFromLittleEndian<quint16>(t + at + 30);
            const quint16 comment = qFromLittleEndian<quint16>(t + at + 32);
            if (QByteArray::fromRawData(tail.constData() + at + 46, nameLength) == entryName) {
                const quint16 method = qFromLittleEndian<quint16>(t + at + 10);
                const qint64 packed = qFromLittleEndian<quint32>(t + at + 20);
                const qint64 unpacked = qFromLittleEndian<quint32>(t + at + 24);
                const qint64 local = qFromLittleEndian<quint32>(t + at + 42);
                // The local extra field is usually the central one; read a little over.
                const qint64 span = 30 + nameLength + extra + packed + 64;
                QByteArray entry(span, Qt::Uninitialized);
                const qint64 got = ::pread(fd, entry.data(), size_t(span), off_t(local));
                const auto* e = reinterpret_cast<const uchar*>(entry.constData());
                const qint64 data = got < 30
                    ? span
                    : 30 + qFromLittleEndian<quint16>(e + 26) + qFromLittleEndian<quint16>(e + 28);
                if (data + packed > got)
                    break;
                if (method == 0) {
                    result = entry.mid(data, packed);
                    break;
                }
                result.resize(unpacked);
                z_stream stream {};
                inflateInit2(&stream, -MAX_WBITS);
                stream.next_in = const_cast<Bytef*>(e + data);
                stream.avail_in = uInt(packed);
                stream.next_out = reinterpret_cast<Bytef*>(result.data());
                stream.avail_out = uInt(unpacked);
                if (inflate(&stream, Z_FINISH) != Z_STREAM_END)
                    result.clear();
                inflateEnd(&stream);
                break;
            }
            at += 46 + nameLength + extra + comment;
        }
    }
    ::close(fd);
    return result;
}
