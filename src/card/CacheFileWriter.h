#pragma once
#include <QHash>
#include <QString>
#include <QThreadPool>

#include <condition_variable>
#include <functional>
#include <mutex>

// Writes cache files later, one at a time, on a thread that runs only while the processor is
// otherwise idle, so that writing them never slows reading cards. Whoever reads one of those
// files waits for its write first; the process waits for the last write at exit.
class CacheFileWriter {
public:
    static CacheFileWriter& instance();

    // Runs write, which writes the file at path, on the writing thread.
    void post(const QString& path, std::function<void()> write);
    // Returns once no write of path is waiting or running.
    void waitFor(const QString& path);
    void waitForAll();

private:
    CacheFileWriter();
    ~CacheFileWriter(); // after the last write, which needs the members below

    QThreadPool m_thread;
    std::mutex m_mutex;
    std::condition_variable m_written;
    QHash<QString, int> m_waiting; // writes posted and not done, by path
};
