// quorvel-standin: a local stand-in for the organisation's service, the video host and the update feed.
#include "app.h"
#include "appcast.h"
#include "crypto.h"
#include "seed.h"
#include "server.h"
#include "stored_files.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <regex>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

void usage()
{
    std::cerr << "usage: quorvel-standin --port P --data DIR [--host 127.0.0.1] [--media DIR] [--video-token HEX32]\n"
                 "                       [--demo-email E] [--demo-password P] [--token-lifetime SECONDS]\n"
                 "                       [--sign-in-failures N] [--test-controls]\n";
}

std::optional<Options> parse(int argc, char **argv)
{
    Options o;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> value;
        if (arg == "--test-controls") {
            o.testControls = true;
            continue;
        }
        if (!(value = next())) {
            std::cerr << "missing value for " << arg << "\n";
            return std::nullopt;
        }
        if (arg == "--port") {
            try {
                o.port = std::stoi(*value);
            } catch (...) {
                return std::nullopt;
            }
            havePort = o.port >= 0 && o.port <= 65535;
        } else if (arg == "--data")
            o.data = *value;
        else if (arg == "--host")
            o.host = *value;
        else if (arg == "--media")
            o.media = *value;
        else if (arg == "--video-token")
            o.videoToken = *value;
        else if (arg == "--demo-email")
            o.demoEmail = *value;
        else if (arg == "--demo-password")
            o.demoPassword = *value;
        else if (arg == "--token-lifetime" || arg == "--sign-in-failures") {
            long long number = 0;
            try {
                number = std::stoll(*value);
            } catch (...) {
            }
            if (number < 1 || number > 100LL * 365 * 24 * 3600) {
                std::cerr << arg << " must be a positive whole number\n";
                return std::nullopt;
            }
            if (arg == "--token-lifetime")
                o.tokenLifetime = number;
            else
                o.signInFailures = static_cast<int>(std::min(number, 1000000LL));
        }
        else {
            std::cerr << "unknown option " << arg << "\n";
            return std::nullopt;
        }
    }
    if (!havePort || o.data.empty())
        return std::nullopt;
    // The start-up line separates its values with spaces.
    for (const std::string *text : {&o.demoEmail, &o.demoPassword, &o.host})
        if (text->empty() || text->find_first_of(" \t\r\n") != std::string::npos) {
            std::cerr << "--demo-email, --demo-password and --host take text without spaces\n";
            return std::nullopt;
        }
    if (!o.videoToken.empty() && !std::regex_match(o.videoToken, std::regex("[0-9a-f]{32}"))) {
        std::cerr << "--video-token must be 32 lowercase hexadecimal digits\n";
        return std::nullopt;
    }
    return o;
}

// A generated token is kept in the data folder so that it survives restarts.
std::string storedVideoToken(const fs::path &data)
{
    const fs::path file = data / "video-token";
    std::string token;
    if (std::ifstream in(file); in >> token && std::regex_match(token, std::regex("[0-9a-f]{32}")))
        return token;
    token = randomHex(16);
    std::ofstream(file) << token << "\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    return token;
}

} // namespace

int main(int argc, char **argv)
{
    auto options = parse(argc, argv);
    if (!options) {
        usage();
        return 2;
    }
    if (!cryptoInit()) {
        std::cerr << "libsodium could not start\n";
        return 1;
    }
    // Signals are taken by one thread; every other thread (and ffmpeg's parent) inherits the block.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // A write past the allowed file size fails with EFBIG (answered 507) instead of killing us.
    std::signal(SIGXFSZ, SIG_IGN);
    // The data folder holds personal data, codes and pictures: for our user alone.
    umask(077);

    try {
        fs::create_directories(options->data);
        fs::permissions(options->data, fs::perms::owner_all, fs::perm_options::replace);
        if (options->videoToken.empty())
            options->videoToken = storedVideoToken(options->data);
        App app(*options);
        seedDemo(app);
        // Pictures left by a registration that died half-way (kill -9, a full disk).
        if (const int removed = sweepUploads(app.db, app.options.data / "uploads"); removed > 0)
            std::cerr << "uploads: removed " << removed << " pictures of no account\n";
        addAccountRoutes(app);
        addRegistrationRoutes(app);
        addVideoRoutes(app);
        addCatalogueRoutes(app);
        addVideoHostRoutes(app);
        Appcast appcast(app, options->data, "1.1.0");
        appcast.addRoutes();
        if (app.options.testControls)
            addTestControlRoutes(app);

        Server server(app);
        const int port = server.bind();
        if (port <= 0) {
            std::cerr << "cannot listen on " << app.options.host << ":" << app.options.port << "\n";
            return 1;
        }
        const std::string host = app.options.host.find(':') != std::string::npos ? "[" + app.options.host + "]" : app.options.host;
        app.origin = "http://" + host + ":" + std::to_string(port);
        // One line that scripts and test harnesses read: space-separated
        // key=value pairs, values without spaces.
        std::cout << "ready"
                  << " api=" << app.origin << "/api/v1/"
                  << " video-api=" << app.origin << "/video-host/"
                  << " demo-email=" << app.options.demoEmail
                  << " demo-password=" << app.options.demoPassword
                  << " video-token=" << app.options.videoToken
                  << " update-key=" << appcast.publicKey() << "\n"
                  << std::flush;

        app.media.startGeneration();
        std::atomic<bool> finished = false;
        std::thread waiter([&server, &finished, signals] {
            int received = 0;
            sigwait(&signals, &received);
            // A stop that comes before the listener runs is lost: repeat it until run() returns.
            while (!finished) {
                server.stop();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        server.run();
        finished = true;
        // run() also ends when the listener fails; wake the waiter so it can be joined.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        app.media.stop();
        std::cerr << "stopped\n";
    } catch (const std::exception &e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
