/*
 * Helpers over a request whose body has already been read: JSON parsing, multipart part lookup,
 * field text that works for either body kind, JSON replies, and a regex router. The router tries
 * routes in the order they were added, so the first route whose method and whole-path pattern
 * match wins, and its capture groups land in ctx.params before its handler runs.
 */
#include "http_context.h"

std::optional<json> Ctx::jsonBody() const
{
    if (multipart)
        return std::nullopt;
    // Parsing with exceptions turned off makes malformed JSON come back as a discarded value
    // instead of a throw.
    json parsed = json::parse(body, nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}

const FormPart *Ctx::part(const std::string &name) const
{
    // Returns the first part with that name, so any later duplicate in the form is never seen.
    for (const auto &p : parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

std::optional<std::string> Ctx::field(const std::string &name) const
{
    if (multipart) {
        const FormPart *p = part(name);
        // File uploads and parts cut at the reader's cap do not count as text fields.
        if (!p || p->filename || p->truncated)
            return std::nullopt;
        return p->data;
    }
    const auto parsed = jsonBody();
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const auto it = parsed->find(name);
    if (it == parsed->end() || !it->is_string())
        return std::nullopt;
    return it->get<std::string>();
}

void sendJson(httplib::Response &res, int status, const json &body)
{
    res.status = status;
    // Replies may echo client bytes that are not valid UTF-8; never fail on them.
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void refuse(httplib::Response &res, int status, const std::string &message)
{
    sendJson(res, status, json{{"message", message}});
}

void Router::add(const std::string &method, const std::string &pattern, Handler handler)
{
    m_routes.push_back({method, std::regex(pattern), std::move(handler)});
}

bool Router::dispatch(Ctx &ctx, httplib::Response &res) const
{
    // HEAD is matched against the GET routes, so every GET handler also answers HEAD.
    const std::string method = ctx.req.method == "HEAD" ? "GET" : ctx.req.method;
    for (const auto &route : m_routes) {
        std::smatch match;
        if (route.method != method || !std::regex_match(ctx.req.path, match, route.pattern))
            continue;
        // Params are cleared on each match so they hold only this route's groups, and group 0, the
        // whole path, is skipped.
        ctx.params.clear();
        for (size_t i = 1; i < match.size(); ++i)
            ctx.params.push_back(match[i].str());
        route.handler(ctx, res);
        return true;
    }
    return false;
}

bool Router::knowsPath(const std::string &path) const
{
    // Matches the path against every pattern whatever the method, so together with a false
    // dispatch it separates a known path with the wrong method from an unknown path.
    for (const auto &route : m_routes)
        if (std::regex_match(path, route.pattern))
            return true;
    return false;
}
