#pragma once

#include "http_context.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Misbehaviour armed by tests: the next matching requests get a broken or slow answer.
struct Fault {
    std::string path;
    std::string method;  // empty: any
    std::string action;  // reply, stall, stall-body, trickle, drop, delay
    int count = 1;
    int status = 500;
    std::optional<std::string> body;  // "body", or the bytes of "body_base64"
    std::string contentType = "application/json";
    int delayMs = -1;  // -1: the action's default
    std::vector<std::pair<std::string, std::string>> headers;  // added to a "reply"
};

class Faults {
public:
    // Returns an error text for a malformed fault, "" when armed.
    std::string add(const json &fault);
    void clear();
    std::optional<Fault> take(const std::string &method, const std::string &path);

private:
    std::mutex m_mutex;
    std::vector<Fault> m_faults;
};

// Plays the fault. `handle` runs the normal handling into `res`. Returns a note for the log.
std::string applyFault(const Fault &fault, const httplib::Request &req, httplib::Response &res,
                       const std::function<void()> &handle, const std::atomic<bool> &stopping);
