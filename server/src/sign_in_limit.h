#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>

// Refused sign-ins per client address within a sliding window: past the limit the
// address is answered 429 until the oldest refusal leaves the window.
class SignInLimit {
public:
    using Clock = std::chrono::steady_clock;
    SignInLimit(int failures, Clock::duration window);

    // Seconds to wait before the next try, or 0 when the address may try now.
    int waitFor(const std::string &address);
    void failed(const std::string &address);

private:
    void forgetOld(std::deque<Clock::time_point> &times, Clock::time_point now) const;

    const int m_failures;
    const Clock::duration m_window;
    std::mutex m_mutex;
    std::map<std::string, std::deque<Clock::time_point>> m_refused;
};
