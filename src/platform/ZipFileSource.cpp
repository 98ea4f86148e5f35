/*
 * Feeds libzip the bytes of a regular file through a callback source. OpenZipFileSource opens and
 * checks the file, then hands a heap-allocated FileSource to libzip, which drives it by commands
 * until ZIP_SOURCE_FREE deletes it. A read either fills libzip's buffer directly or copies out of
 * one of two cached windows. A failing command stores its reason in m_error, where a later
 * ZIP_SOURCE_ERROR collects it.
 */
#include "platform/ZipFileSource.h"

#include "platform/FileDescriptor.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

// A window read for a small request: a local header and a card's INI entry fit in one. The end
// of the archive is asked for in one larger request, which is kept whole, so a small card is
// read once.
constexpr qint64 ReadAheadBytes = 32 * 1024;
// Larger requests are read straight into libzip's buffer rather than kept.
constexpr qint64 MaxWindowBytes = 256 * 1024;

struct Window {
    qint64 offset = 0;
    QByteArray bytes;

    // An empty window matches nothing. The request must lie wholly inside: a window at 1000 with
    // 500 bytes holds 100 bytes from 1400, but not 101.
    bool holds(qint64 from, qint64 length) const
    {
        return !bytes.isEmpty() && from >= offset && from + length <= offset + bytes.size();
    }
};

class FileSource {
public:
    FileSource(FileDescriptor descriptor, const struct stat& status)
        : m_descriptor(std::move(descriptor))
        , m_size(status.st_size)
        , m_modified(status.st_mtime)
    {
        zip_error_init(&m_error);
    }
    ~FileSource() { zip_error_fini(&m_error); }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    zip_int64_t command(void* data, zip_uint64_t length, zip_source_cmd_t command);

private:
    zip_int64_t read(char* out, zip_uint64_t wanted);
    zip_int64_t stat(void* data, zip_uint64_t length);
    const Window* windowFor(qint64 offset, qint64 length);
    bool readAt(char* out, qint64 offset, qint64 length);
    zip_int64_t failed(int code, int system = 0)
    {
        zip_error_set(&m_error, code, system);
        return -1;
    }

    FileDescriptor m_descriptor;
    // Taken once at opening and used to bound reads and seeks, so bytes appended later are not
    // seen.
    qint64 m_size;
    time_t m_modified;
    qint64 m_position = 0;
    std::array<Window, 2> m_windows;
    size_t m_nextWindow = 0; // the window the next load replaces
    zip_error_t m_error;
};

zip_int64_t FileSource::command(void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Only the position starts over; the windows and the descriptor outlast a close, so a
        // reopened source can still be served from memory.
        m_position = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return read(static_cast<char*>(data), length);
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_SEEK: {
        // The helper takes the offset and its base from data and rejects a target outside the
        // file, so m_position stays within 0 to m_size.
        const zip_int64_t to = zip_source_seek_compute_offset(
            zip_uint64_t(m_position), zip_uint64_t(m_size), data, length, &m_error);
        if (to < 0)
            return -1;
        m_position = to;
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return m_position;
    case ZIP_SOURCE_STAT:
        return stat(data, length);
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&m_error, data, length);
    case ZIP_SOURCE_FREE:
        // The object is gone after this, so no member may be touched on the way out.
        delete this;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The set holds no write commands, so libzip opens the archive read-only.
        return ZIP_SOURCE_SUPPORTS_SEEKABLE;
    default:
        return failed(ZIP_ER_OPNOTSUPP);
    }
}

zip_int64_t FileSource::stat(void* data, zip_uint64_t length)
{
    if (length < sizeof(zip_stat_t))
        return failed(ZIP_ER_INVAL);
    auto* status = static_cast<zip_stat_t*>(data);
    zip_stat_init(status);
    status->size = zip_uint64_t(m_size);
    status->mtime = m_modified;
    status->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    return sizeof(zip_stat_t);
}

zip_int64_t FileSource::read(char* out, zip_uint64_t wanted)
{
    const qint64 left = std::max<qint64>(0, m_size - m_position);
    // The minimum is taken unsigned, before the cast, so a huge request cannot turn negative. With
    // 100 bytes left, a request for 4096 gives 100; at the end it gives 0, which libzip takes as
    // the end of the data.
    const qint64 length = qint64(std::min<zip_uint64_t>(wanted, zip_uint64_t(left)));
    if (length == 0)
        return 0;
    if (length > MaxWindowBytes) {
        if (!readAt(out, m_position, length))
            return -1;
    } else {
        const Window* window = windowFor(m_position, length);
        if (!window)
            return -1;
        std::memcpy(out, window->bytes.constData() + (m_position - window->offset), size_t(length));
    }
    // Moved only once the bytes are delivered, so a failed read leaves the position where it was.
    m_position += length;
    return length;
}

// The result points into m_windows and holds good only until a later miss reloads that slot. A
// miss reads ahead but stops at the end of the file: 30 bytes at 1000 of a 5000-byte file load
// 4000 bytes. The slots are replaced in turn, so a window just loaded survives the next miss.
const Window* FileSource::windowFor(qint64 offset, qint64 length)
{
    for (const Window& window : m_windows)
        if (window.holds(offset, length))
            return &window;
    Window& window = m_windows[m_nextWindow];
    m_nextWindow = (m_nextWindow + 1) % m_windows.size();
    window.offset = offset;
    window.bytes.resize(qsizetype(std::min(std::max(length, ReadAheadBytes), m_size - offset)));
    if (!readAt(window.bytes.data(), offset, window.bytes.size())) {
        // The buffer may be partly filled; once emptied it cannot match a later request.
        window.bytes.clear();
        return nullptr;
    }
    return &window;
}

bool FileSource::readAt(char* out, qint64 offset, qint64 length)
{
    while (length > 0) {
        // pread may deliver fewer bytes than asked, hence the loop, and it ignores the
        // descriptor's own file offset.
        const ssize_t got = ::pread(m_descriptor.get(), out, size_t(length), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // got == 0: the file was cut short since it was opened.
            failed(got < 0 ? ZIP_ER_READ : ZIP_ER_EOF, got < 0 ? errno : 0);
            return false;
        }
        out += got;
        offset += got;
        length -= got;
    }
    return true;
}

zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    return static_cast<FileSource*>(state)->command(data, length, command);
}

} // namespace

zip_source_t* OpenZipFileSource(const QString& file, zip_error_t* error)
{
    FileDescriptor descriptor(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC));
    if (!descriptor.isOpen()) {
        zip_error_set(error, errno == ENOENT ? ZIP_ER_NOENT : ZIP_ER_OPEN, errno);
        return nullptr;
    }
    struct stat status { };
    // Asked of the open descriptor rather than the path, so the answer concerns the very file that
    // will be read. A directory can be opened for reading too and is turned down here.
    const bool read = ::fstat(descriptor.get(), &status) == 0;
    if (!read || !S_ISREG(status.st_mode)) {
        zip_error_set(error, read ? ZIP_ER_NOZIP : ZIP_ER_OPEN, read ? 0 : errno);
        return nullptr;
    }
    auto* state = new FileSource(std::move(descriptor), status);
    zip_source_t* source = zip_source_function_create(Callback, state, error);
    // libzip takes over the state only on success; on failure it sends no ZIP_SOURCE_FREE, so the
    // state is still ours to delete.
    if (!source)
        delete state;
    return source;
}
