#pragma once
#include <QThreadPool>

#include <atomic>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

// A work handed to a thread of the program's shared pool, whose threads are kept for the next
// work: a thread made for each of the many short works of a start-up costs more than the work.
template <typename Result> class Apart {
public:
    // The work's result, or its exception. A work no pool thread has begun yet (all busy, or
    // none to be had) is done here instead, so that waiting for it never hangs.
    Result get()
    {
        claimAndRun(*m_state);
        return m_done.get();
    }

    struct State {
        explicit State(std::packaged_task<Result()> work)
            : task(std::move(work))
        {
        }
        std::atomic<bool> claimed { false };
        std::packaged_task<Result()> task;
    };
    // Runs the work unless either side has.
    static void claimAndRun(State& state)
    {
        if (!state.claimed.exchange(true))
            state.task();
    }

    Apart(std::shared_ptr<State> state, std::future<Result> done)
        : m_state(std::move(state))
        , m_done(std::move(done))
    {
    }
    // Dropped before get(), as when the caller fails meanwhile, it still waits for the work,
    // which may use the caller's data.
    ~Apart()
    {
        if (!m_done.valid())
            return;
        claimAndRun(*m_state);
        m_done.wait();
    }
    Apart(Apart&&) noexcept = default;
    Apart& operator=(Apart&&) = delete;

private:
    std::shared_ptr<State> m_state;
    std::future<Result> m_done;
};

// Starts work on the shared pool.
template <typename Work> auto RunApart(Work work) -> Apart<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    using State = typename Apart<Result>::State;
    auto state = std::make_shared<State>(std::packaged_task<Result()>(std::move(work)));
    std::future<Result> done = state->task.get_future();
    QThreadPool::globalInstance()->start([state] { Apart<Result>::claimAndRun(*state); });
    return Apart<Result>(std::move(state), std::move(done));
}
