// quorvel-scheme SEED light|dark
// Prints the client's colour scheme for a seed colour as one JSON object of
// role name -> "aarrggbb", in role order, unset roles left out.

#include "core/themes/colorscheme/AppColorScheme.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Exit status for a bad command line, kept apart from the 1 that main returns when writing the
// output fails.
constexpr int kUsageError = 2;

int usage(const char *problem)
{
    std::fprintf(stderr,
                 "quorvel-scheme: %s\n"
                 "usage: quorvel-scheme SEED light|dark\n"
                 "  SEED  eight hexadecimal digits, alpha first (e.g. ff907955)\n",
                 problem);
    return kUsageError;
}

// Takes exactly eight hexadecimal digits in either case, most significant first. For "ff907955",
// each digit shifts the running value left by four bits and ORs the digit in, ending at
// 0xff907955. Any other length or character gives nullopt.
std::optional<uint32_t> parseSeed(std::string_view text)
{
    if (text.size() != 8)
        return std::nullopt;
    uint32_t value = 0;
    for (const char ch : text) {
        int digit = 0;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            return std::nullopt;
        value = (value << 4) | uint32_t(digit);
    }
    return value;
}

// The match is exact and case-sensitive, so "Light" is rejected.
std::optional<Brightness> parseBrightness(std::string_view text)
{
    if (text == "light")
        return Brightness::light;
    if (text == "dark")
        return Brightness::dark;
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return usage("expected two arguments");
    const auto seed = parseSeed(argv[1]);
    if (!seed)
        return usage("SEED must be exactly eight hexadecimal digits");
    const auto brightness = parseBrightness(argv[2]);
    if (!brightness)
        return usage("brightness must be \"light\" or \"dark\"");

    const AppColorScheme scheme = AppColorScheme::fromColor(*seed, *brightness);
    std::string json = "{";
    bool first = true;
    // Roles come out in the order `roles()` gives them, and roles with no value are skipped.
    // `first` decides whether a comma goes before each entry, so the object never ends with a
    // trailing comma.
    for (const auto &[name, value] : scheme.roles()) {
        if (!value)
            continue;
        char hex[9];
        // The value is padded to eight lowercase digits, so 0x00ff00ff prints as "00ff00ff". The
        // buffer holds the eight digits plus the terminator.
        std::snprintf(hex, sizeof hex, "%08x", unsigned(*value));
        json += first ? "\n  \"" : ",\n  \"";
        json += name;
        json += "\": \"";
        json += hex;
        json += '"';
        first = false;
    }
    json += "\n}\n";
    std::fputs(json.c_str(), stdout);
    // A failed flush, such as one on a closed pipe, is reported as exit status 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
