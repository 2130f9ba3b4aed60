#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A worker pool that grows with the open connections (up to a bound) instead of
// queueing them: a crowd of slow clients must not leave a normal request waiting.
class ElasticPool : public httplib::TaskQueue {
public:
    explicit ElasticPool(size_t maxThreads);
    ~ElasticPool() override;
    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

private:
    void work();

    const size_t m_max;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_stopping = false;
};

// Deadlines for the slow part of a request: its head, and then its body. httplib
// keeps its connections to itself, so they are found among our descriptors by the
// service's port; one past its deadline is shut down, which frees its worker at once.
class ConnectionWatch {
public:
    using Clock = std::chrono::steady_clock;
    ConnectionWatch(std::chrono::milliseconds headDeadline, std::chrono::milliseconds bodyDeadline);
    ~ConnectionWatch();

    void start(int port);
    // The peer is the client's address and port as httplib gives them.
    void headRead(const std::string &peer);  // now reading the body
    void bodyRead(const std::string &peer);  // no deadline while the reply is made and written
    void replied(const std::string &peer);   // kept alive: waiting for the next head

private:
    struct Entry {
        int fd = -1;
        Clock::time_point deadline = Clock::time_point::max();
        bool seen = false;
    };
    void arm(const std::string &peer, std::chrono::milliseconds after);
    void scan();
    void run();

    const std::chrono::milliseconds m_head;
    const std::chrono::milliseconds m_body;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<std::string, Entry> m_entries;
    bool m_stopping = false;
    std::thread m_thread;
};
