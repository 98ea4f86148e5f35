#include "card/CacheFileWriter.h"

#include <QCoreApplication>

#include <pthread.h>
#include <sched.h>

#include <algorithm>

CacheFileWriter& CacheFileWriter::instance()
{
    static CacheFileWriter writer;
    return writer;
}

CacheFileWriter::CacheFileWriter()
{
    // Ended with the application, while what a write uses of Qt still stands.
    qAddPostRoutine([] { instance().end(); });
}

CacheFileWriter::~CacheFileWriter()
{
    end();
}

void CacheFileWriter::end()
{
    {
        // Writes not begun are dropped rather than hold the ending process on a busy machine:
        // a cache file not written only makes the next listing slower.
        const std::lock_guard lock(m_mutex);
        m_ending = true;
        m_waiting.clear();
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CacheFileWriter::post(const QString& path, std::function<void()> write)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_ending)
            return; // the process is ending
        m_waiting.push_back({ path, std::move(write) });
        if (!m_thread.joinable())
            m_thread = std::thread([this] { writeInTurn(); });
    }
    m_changed.notify_all();
}

void CacheFileWriter::writeInTurn()
{
    // Failing that, the writes run at the usual priority, only sooner.
    const sched_param policy {};
    const bool idle = pthread_setschedparam(pthread_self(), SCHED_IDLE, &policy) == 0;
    Q_UNUSED(idle);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_ending || !m_waiting.empty(); });
        if (m_ending)
            return;
        Write next = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_writing = next.path;
        lock.unlock();
        next.write();
        next = {}; // what it holds is freed here too
        lock.lock();
        m_writing.clear();
        m_changed.notify_all();
    }
}

void CacheFileWriter::waitFor(const QString& path)
{
    std::unique_lock lock(m_mutex);
    // The one being written goes first, so the writes of a file land in the order posted.
    m_changed.wait(lock, [&] { return m_writing != path; });
    std::deque<Write> mine;
    const auto others = std::stable_partition(
        m_waiting.begin(), m_waiting.end(), [&](const Write& write) { return write.path != path; });
    std::move(others, m_waiting.end(), std::back_inserter(mine));
    m_waiting.erase(others, m_waiting.end());
    lock.unlock();
    for (Write& write : mine)
        write.write();
}

void CacheFileWriter::waitForAll()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_waiting.empty() && m_writing.isEmpty(); });
}
