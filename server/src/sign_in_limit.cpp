/*
 * Tracks refused sign-ins per address as a deque of their times. failed appends the current time.
 * waitFor drops entries older than the window and, once the count reaches m_failures, returns the
 * seconds until the oldest entry expires. Both share one mutex.
 */
#include "sign_in_limit.h"

#include <algorithm>

SignInLimit::SignInLimit(int failures, Clock::duration window)
    : m_failures(failures)
    , m_window(window)
{
}

void SignInLimit::forgetOld(std::deque<Clock::time_point> &times, Clock::time_point now) const
{
    // An entry exactly m_window old is dropped, because the comparison is <=.
    while (!times.empty() && times.front() + m_window <= now)
        times.pop_front();
}

int SignInLimit::waitFor(const std::string &address)
{
    std::lock_guard guard(m_mutex);
    const auto it = m_refused.find(address);
    if (it == m_refused.end())
        return 0;
    const auto now = Clock::now();
    forgetOld(it->second, now);
    if (it->second.empty()) {
        // Erasing the emptied deque keeps addresses that stopped failing from piling up in the
        // map.
        m_refused.erase(it);
        return 0;
    }
    if (static_cast<int>(it->second.size()) < m_failures)
        return 0;
    // Example: with a limit of 5 and a 60 s window, if the oldest refusal was 42.3 s ago the wait
    // is ceil(17.7) = 18. The result is never below 1.
    const auto wait = std::chrono::ceil<std::chrono::seconds>(it->second.front() + m_window - now).count();
    return static_cast<int>(std::max<std::int64_t>(1, wait));
}

void SignInLimit::failed(const std::string &address)
{
    std::lock_guard guard(m_mutex);
    auto &times = m_refused[address];
    forgetOld(times, Clock::now());
    times.push_back(Clock::now());
}
