/*
 * Keeps an in-memory, bounded record of what clients sent: method, path, query, headers, and the
 * body or form parts. Entries can be read back by path or cleared. record, find and clear share
 * one mutex over the deque of entries. logRequest is separate and writes a one-line summary per
 * request to stderr.
 */
#include "request_log.h"

#include <iostream>

void RequestLog::record(const Ctx &ctx)
{
    json query = json::object();
    for (const auto &[key, value] : ctx.req.params)
        query[key] = value;
    json headers = json::object();
    for (const auto &[key, value] : ctx.req.headers) {
        // httplib adds these itself; they were not sent by the client.
        if (key == "REMOTE_ADDR" || key == "REMOTE_PORT" || key == "LOCAL_ADDR" || key == "LOCAL_PORT")
            continue;
        headers[key] = value;
    }
    json entry{{"method", ctx.req.method}, {"path", ctx.req.path}, {"query", query}, {"headers", headers}};
    // For multipart requests, only text parts keep their value. File parts record their name,
    // filename, type and size but not their bytes. body is set to null so a reader can tell such
    // entries apart.
    if (ctx.multipart) {
        json parts = json::array();
        for (const auto &p : ctx.parts) {
            json part{{"name", p.name},
                      {"filename", p.filename ? json(*p.filename) : json(nullptr)},
                      {"content_type", p.contentType.empty() ? json(nullptr) : json(p.contentType)},
                      {"size", p.size}};
            if (!p.filename)
                part["value"] = p.data;
            parts.push_back(std::move(part));
        }
        entry["parts"] = std::move(parts);
        entry["body"] = nullptr;
    } else {
        entry["body"] = ctx.body;
    }
    std::lock_guard guard(m_mutex);
    m_entries.emplace_back(ctx.req.path, std::move(entry));
    // The oldest entries are dropped first, so the log holds at most the latest 2000 requests.
    while (m_entries.size() > kLimit)
        m_entries.pop_front();
}

json RequestLog::find(const std::string &path) const
{
    std::lock_guard guard(m_mutex);
    json list = json::array();
    // An empty path returns every entry; otherwise only exact path matches are returned. Either
    // way they come in arrival order.
    for (const auto &[p, entry] : m_entries)
        if (path.empty() || p == path)
            list.push_back(entry);
    return list;
}

void RequestLog::clear()
{
    std::lock_guard guard(m_mutex);
    m_entries.clear();
}

void logRequest(const std::string &method, const std::string &path, int status, long long ms, const std::string &note)
{
    std::string line = method + " " + path + " " + std::to_string(status) + " " + std::to_string(ms) + "ms";
    if (!note.empty())
        line += " (" + note + ")";
    std::cerr << line + "\n" << std::flush;
}
