#pragma once

#include "http_context.h"

#include <deque>
#include <mutex>
#include <string>

// What clients sent, kept for the test controls to read back; bounded to the latest requests.
class RequestLog {
public:
    void record(const Ctx &ctx);
    json find(const std::string &path) const;
    void clear();

private:
    static constexpr size_t kLimit = 2000;
    mutable std::mutex m_mutex;
    std::deque<std::pair<std::string, json>> m_entries;  // path, record
};

// One line on stderr per request; carries no header, query or body, so no secret can leak.
void logRequest(const std::string &method, const std::string &path, int status, long long ms, const std::string &note = {});
