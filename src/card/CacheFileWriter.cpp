#include "card/CacheFileWriter.h"

CacheFileWriter& CacheFileWriter::instance()
{
    static CacheFileWriter writer;
    return writer;
}

CacheFileWriter::CacheFileWriter()
{
    m_thread.setMaxThreadCount(1);
    m_thread.setThreadPriority(QThread::IdlePriority);
}

CacheFileWriter::~CacheFileWriter()
{
    m_thread.waitForDone();
}

void CacheFileWriter::post(const QString& path, std::function<void()> write)
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_waiting[path];
    }
    m_thread.start([this, path, write = std::move(write)] {
        write();
        const std::lock_guard lock(m_mutex);
        if (--m_waiting[path] == 0)
            m_waiting.remove(path);
        m_written.notify_all();
    });
}

void CacheFileWriter::waitFor(const QString& path)
{
    std::unique_lock lock(m_mutex);
    m_written.wait(lock, [&] { return !m_waiting.contains(path); });
}

void CacheFileWriter::waitForAll()
{
    m_thread.waitForDone();
}
