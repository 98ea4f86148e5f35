#pragma once
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Writes cache files later, one at a time, on a thread that runs only while the processor is
// otherwise idle, so that writing them never slows reading cards. Whoever is about to read one
// of those files writes it first itself, rather than wait for that thread, which a busy machine
// may hold back for long. When the application ends, writes not begun are dropped.
class CacheFileWriter {
public:
    static CacheFileWriter& instance();

    // Runs write, which writes the file at path, on the writing thread.
    void post(const QString& path, std::function<void()> write);
    // Returns once path's writes posted so far are done: those not begun run on this thread.
    void waitFor(const QString& path);
    void waitForAll();

private:
    struct Write {
        QString path;
        std::function<void()> write;
    };

    CacheFileWriter();
    ~CacheFileWriter();
    // Drops the writes not begun and waits for the one under way; later ones are dropped too.
    void end();
    void writeInTurn();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Write> m_waiting;
    QString m_writing; // by the writing thread
    bool m_ending = false;
    std::thread m_thread; // started by the first write
};
