/*
 * Holds two helpers for the HTTP server. ElasticPool is an httplib task queue that hands each job
 * to an idle worker, or starts a new thread while under its bound. ConnectionWatch runs one thread
 * that, about every 250 ms, lists the process's descriptors and keeps one entry per client socket
 * on the service port, keyed by "address port". Handlers move an entry's deadline through
 * headRead, bodyRead and replied, and the thread shuts down any socket past its deadline. start
 * must come first, since the port it records decides which sockets are watched.
 */
#include "connection_guard.h"

#include <arpa/inet.h>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

ElasticPool::ElasticPool(size_t maxThreads)
    : m_max(maxThreads)
{
}

ElasticPool::~ElasticPool()
{
    shutdown();
}

void ElasticPool::enqueue(std::function<void()> fn)
{
    std::lock_guard guard(m_mutex);
    // Workers are never retired: each loops until shutdown, so m_threads only grows, up to m_max.
    m_jobs.push_back(std::move(fn));
    // A woken worker counts as idle until it takes its job: compare with the jobs waiting.
    if (m_jobs.size() <= m_idle)
        m_ready.notify_one();
    else if (m_threads.size() < m_max)
        m_threads.emplace_back([this] { work(); });
    // At the bound the job waits for the first worker to come free.
}

void ElasticPool::shutdown()
{
    {
        std::lock_guard guard(m_mutex);
        // Makes shutdown idempotent: the destructor calls it again after an explicit call, and
        // threads are not joined twice.
        if (m_stopping)
            return;
        m_stopping = true;
    }
    m_ready.notify_all();
    // Each worker returns only once the queue is empty, so jobs still waiting are run before the
    // join completes.
    for (auto &t : m_threads)
        t.join();
}

void ElasticPool::work()
{
    std::unique_lock guard(m_mutex);
    while (true) {
        // Counted under the lock before waiting; enqueue reads this to choose between waking a
        // worker and starting one.
        ++m_idle;
        m_ready.wait(guard, [this] { return m_stopping || !m_jobs.empty(); });
        --m_idle;
        if (m_jobs.empty())
            return;  // stopping, nothing left
        auto job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Unlocked while the job runs, so enqueue and the other workers are not blocked by a long
        // request.
        guard.unlock();
        job();
        guard.lock();
    }
}

namespace {

std::string peerKey(const sockaddr_storage &addr)
{
    char host[INET6_ADDRSTRLEN] = "";
    int port = 0;
    if (addr.ss_family == AF_INET) {
        const auto &a = reinterpret_cast<const sockaddr_in &>(addr);
        inet_ntop(AF_INET, &a.sin_addr, host, sizeof host);
        port = ntohs(a.sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto &a = reinterpret_cast<const sockaddr_in6 &>(addr);
        inet_ntop(AF_INET6, &a.sin6_addr, host, sizeof host);
        port = ntohs(a.sin6_port);
    } else {
        return {};
    }
    // The key is the textual host, a space, then the port in decimal, so IPv4 and IPv6 peers share
    // one format.
    return std::string(host) + " " + std::to_string(port);
}

int localPort(const sockaddr_storage &addr)
{
    if (addr.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in &>(addr).sin_port);
    if (addr.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(addr).sin6_port);
    // -1 never equals a real port, so sockets of other families are never treated as served
    // connections.
    return -1;
}

// The peer of a connection accepted on `port`, or "" for any other descriptor.
std::string servedPeer(int fd, int port)
{
    sockaddr_storage local{}, peer{};
    socklen_t localLen = sizeof local, peerLen = sizeof peer;
    // The local-port test picks out connections accepted on the service; the listening socket has
    // no peer, so getpeername fails and it is skipped.
    if (getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localLen) != 0 || localPort(local) != port
        || getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerLen) != 0)
        return {};
    return peerKey(peer);
}

} // namespace

ConnectionWatch::ConnectionWatch(std::chrono::milliseconds headDeadline, std::chrono::milliseconds bodyDeadline)
    : m_head(headDeadline)
    , m_body(bodyDeadline)
{
}

ConnectionWatch::~ConnectionWatch()
{
    {
        std::lock_guard guard(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ConnectionWatch::start(int port)
{
    m_port = port;
    m_thread = std::thread([this] { run(); });
}

void ConnectionWatch::arm(const std::string &peer, std::chrono::milliseconds after)
{
    std::lock_guard guard(m_mutex);
    Entry &entry = m_entries[peer];  // a connection not scanned yet gets its entry now
    // A negative duration stands for no deadline at all.
    entry.deadline = after.count() < 0 ? Clock::time_point::max() : Clock::now() + after;
}

void ConnectionWatch::headRead(const std::string &peer)
{
    arm(peer, m_body);
}

void ConnectionWatch::bodyRead(const std::string &peer)
{
    arm(peer, std::chrono::milliseconds(-1));
}

void ConnectionWatch::replied(const std::string &peer)
{
    arm(peer, m_head);
}

void ConnectionWatch::scan()
{
    // Mark and sweep: an entry not found again in this pass belongs to a closed connection and is
    // erased at the end, including one armed by a handler but never seen.
    for (auto &[peer, entry] : m_entries)
        entry.seen = false;
    std::error_code ec;
    for (const auto &file : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const std::string name = file.path().filename().string();
        // At most nine digits keeps stoi inside int range, so it cannot throw out_of_range.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos || name.size() > 9)
            continue;
        const int fd = std::stoi(name);
        const std::string peer = servedPeer(fd, m_port);
        if (peer.empty())
            continue;
        auto [it, fresh] = m_entries.try_emplace(peer);
        // A new connection, or a number now used by another one (an entry armed
        // before its first scan keeps its deadline).
        if (fresh || (it->second.fd >= 0 && it->second.fd != fd))
            it->second.deadline = Clock::now() + m_head;
        // Storing the descriptor lets run check and shut down the exact socket later.
        it->second.fd = fd;
        it->second.seen = true;
    }
    std::erase_if(m_entries, [](const auto &item) { return !item.second.seen; });
}

void ConnectionWatch::run()
{
    std::unique_lock guard(m_mutex);
    while (!m_stopping) {
        // Scanning and the deadline check both run under m_mutex, so a handler's arm call waits at
        // most one pass.
        scan();
        const auto now = Clock::now();
        for (auto &[peer, entry] : m_entries) {
            // Checked again just before: the number may have been given to another connection.
            if (entry.fd >= 0 && entry.deadline <= now && servedPeer(entry.fd, m_port) == peer) {
                ::shutdown(entry.fd, SHUT_RDWR);
                // Pushed to the maximum so a socket already shut down is not shut down again on
                // later passes while its descriptor stays open.
                entry.deadline = Clock::time_point::max();
            }
        }
        // The destructor's notify ends this wait early; otherwise deadlines are enforced to within
        // about 250 ms plus the scan time.
        m_wake.wait_for(guard, std::chrono::milliseconds(250));
    }
}
