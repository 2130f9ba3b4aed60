// The stand-in service's readers of what a client sends: JSON bodies and form
// fields with their checks, armed faults, Range and Authorization headers. The
// first byte picks the reader, the rest is the input.
#include "account_rules.h"
#include "byte_range.h"
#include "faults.h"
#include "http_context.h"

#include <cstdlib>

namespace {

void checkFields(Ctx &ctx)
{
    (void)ctx.jsonBody();
    for (const char *name : {"name", "email", "phone", "password", "code"})
        (void)ctx.field(name);
    (void)fieldProblem(ctx, {"name", "email", "phone", "password"});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string input(reinterpret_cast<const char *>(data + 1), size - 1);
    httplib::Request req;
    Ctx ctx{req};
    switch (data[0] % 6) {
    case 0: {
        ctx.body = input;
        checkFields(ctx);
        break;
    }
    case 1: {
        // Form parts: NUL separates them, the first line of each is its name.
        ctx.multipart = true;
        size_t at = 0;
        while (at <= input.size() && ctx.parts.size() < 16) {
            const size_t end = std::min(input.find('\0', at), input.size());
            const std::string part = input.substr(at, end - at);
            const size_t newline = part.find('\n');
            FormPart p;
            p.name = part.substr(0, newline);
            p.data = newline == std::string::npos ? std::string() : part.substr(newline + 1);
            p.size = p.data.size();
            p.truncated = !p.data.empty() && p.data[0] == 'T';
            ctx.parts.push_back(p);
            at = end + 1;
        }
        checkFields(ctx);
        break;
    }
    case 2: {
        Faults faults;
        const json fault = json::parse(input, nullptr, false);
        if (fault.is_discarded() || !faults.add(fault).empty())
            break;
        const auto method = fault.value("method", json("GET"));
        const std::string asked = method.is_string() && method != "any" ? method.get<std::string>() : "GET";
        if (!faults.take(asked, fault["path"].get<std::string>()))
            std::abort();  // an armed fault is found by its own method and path
        break;
    }
    case 3: {
        const std::uint64_t fileSize = input.empty() ? 0 : static_cast<unsigned char>(input[0]) * 977u;
        const ByteRange range = ByteRange::of(input.empty() ? input : input.substr(1), fileSize);
        if (range.kind == ByteRange::Part && (range.first > range.last || range.last >= fileSize))
            std::abort();
        break;
    }
    case 4: {
        req.headers.emplace("Authorization", input);
        const std::string token = App::bearer(req);
        if (!token.empty() && (token.front() == ' ' || token.back() == ' '))
            std::abort();
        break;
    }
    case 5: {
        // Valid UTF-8 is what the JSON reader takes as text, and nothing else.
        const auto length = utf8Length(input);
        const bool parses = !json::parse("\"" + input + "\"", nullptr, false).is_discarded();
        if (parses && !length && input.find_first_of("\"\\") == std::string::npos)
            std::abort();
        break;
    }
    }
    return 0;
}
