/*
 * Runs the service as a child process for tests and talks to it over HTTP. start forks and execs
 * the service with port 0 and a data folder, then reads the first line of its stdout, "ready k=v
 * ...", to learn the URLs, the demo credentials and the video token. The request helpers build a
 * fresh httplib client on that port for each call and decode the reply into Reply. stop sends
 * SIGTERM and reaps the child. The destructor also deletes the data folder, but only when the
 * constructor created it.
 */
#include "standin_process.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string after(const std::string &line, const std::string &prefix)
{
    // rfind with position 0 checks only whether the line starts with the prefix. A line that does
    // not start with it throws, which fails the test.
    if (line.rfind(prefix, 0) != 0)
        throw std::runtime_error("unexpected start-up line: " + line);
    return line.substr(prefix.size());
}

// The value of key=value on the service's start-up line ("ready k=v k=v ...").
std::string field(const std::string &line, const std::string &key)
{
    // Words are split on whitespace, so a value cannot contain spaces. The first word that starts
    // with "key=" wins.
    std::istringstream words(after(line, "ready "));
    for (std::string word; words >> word;)
        if (word.rfind(key + "=", 0) == 0)
            return word.substr(key.size() + 1);
    throw std::runtime_error("start-up line without " + key + ": " + line);
}

StandinProcess::Reply toReply(const httplib::Result &result)
{
    StandinProcess::Reply reply;
    if (!result)
        return reply;
    reply.status = result->status;
    reply.raw = result->body;
    reply.headers = result->headers;
    // Parsing runs with exceptions off, so a body that is not JSON gives a discarded value instead
    // of throwing. An empty body gives null, and a failed request leaves status at 0.
    reply.body = result->body.empty() ? json() : json::parse(result->body, nullptr, false);
    return reply;
}

httplib::Headers authHeaders(const std::string &token)
{
    return {{"Accept", "application/json"}, {"Authorization", "Bearer " + token}};
}

} // namespace

std::string pngBytes()
{
    // Only the signature matters to the service; the rest is filler.
    return std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'x');
}

StandinProcess::StandinProcess(bool testControls, fs::path dataDir, std::vector<std::string> extraArgs)
    : data(std::move(dataDir))
    , m_testControls(testControls)
    , m_extraArgs(std::move(extraArgs))
{
    if (data.empty()) {
        // mkdtemp replaces the XXXXXX in the buffer in place, so pattern then holds the new
        // folder's real name.
        std::string pattern = (fs::temp_directory_path() / "standin-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        data = pattern;
        m_ownData = true;
    }
    start();
}

StandinProcess::~StandinProcess()
{
    stop();
    if (m_ownData) {
        std::error_code ec;
        fs::remove_all(data, ec);
    }
}

void StandinProcess::start()
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    // Port 0 lets the service choose a free port, which it reports on its ready line.
    std::vector<std::string> args{STANDIN_EXECUTABLE, "--port", "0", "--data", data.string(), "--media", STANDIN_MEDIA_CACHE};
    if (m_testControls)
        args.push_back("--test-controls");
    args.insert(args.end(), m_extraArgs.begin(), m_extraArgs.end());
    m_pid = fork();
    if (m_pid == 0) {
        // The limit is set in the child before execv, so it applies only to the service and not to
        // the test process.
        if (fileSizeLimit > 0) {
            const rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // Stdout goes to the pipe for the ready line, while stderr is appended to standin.log in
        // the data folder.
        dup2(out[1], STDOUT_FILENO);
        const int log = ::open((data / "standin.log").c_str(), O_CREAT | O_WRONLY | O_APPEND, 0600);
        dup2(log, STDERR_FILENO);
        close(out[0]);
        std::vector<char *> argv;
        for (auto &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // If execv returns, the exec has failed. _exit ends the child without running the parent's
        // destructors or atexit handlers.
        _exit(127);
    }
    // The parent closes its copy of the write end, so read returns 0 once the child exits or
    // closes stdout, instead of blocking.
    close(out[1]);
    std::string text;
    char buffer[512];
    // The loop reads until a newline arrives. It waits up to 20 seconds per poll and gives up on a
    // timeout or end of file, in which case field throws on the incomplete line.
    while (text.find('\n') == std::string::npos) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0)
            break;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    const std::string line = text.substr(0, text.find('\n'));
    apiBase = field(line, "api");
    videoBase = field(line, "video-api");
    demoEmail = field(line, "demo-email");
    demoPassword = field(line, "demo-password");
    videoToken = field(line, "video-token");
    const std::string prefix = "http://127.0.0.1:";
    port = std::stoi(after(apiBase, prefix));
}

void StandinProcess::stop()
{
    // m_pid is -1 after a stop, so a second stop, or the destructor after restart, does nothing.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    // waitpid blocks until the child has exited, so the port and the data folder are free before
    // start or remove_all runs.
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

void StandinProcess::restart()
{
    stop();
    start();
}

httplib::Client StandinProcess::client(int readTimeoutSeconds) const
{
    httplib::Client cli("127.0.0.1", port);
    cli.set_read_timeout(readTimeoutSeconds, 0);
    cli.set_connection_timeout(5, 0);
    return cli;
}

StandinProcess::Reply StandinProcess::get(const std::string &apiPath, const std::string &token, bool withAuth) const
{
    auto cli = client();
    // With withAuth false, no headers at all are sent, not even Accept.
    return toReply(withAuth ? cli.Get("/api/v1/" + apiPath, authHeaders(token)) : cli.Get("/api/v1/" + apiPath));
}

StandinProcess::Reply StandinProcess::postJson(const std::string &apiPath, const json &body, const std::string &token) const
{
    auto cli = client();
    return toReply(cli.Post("/api/v1/" + apiPath, authHeaders(token), body.dump(), "application/json"));
}

StandinProcess::Reply StandinProcess::putJson(const std::string &apiPath, const json &body, const std::string &token) const
{
    auto cli = client();
    return toReply(cli.Put("/api/v1/" + apiPath, authHeaders(token), body.dump(), "application/json"));
}

StandinProcess::Reply StandinProcess::postEmpty(const std::string &apiPath, const std::string &token) const
{
    auto cli = client();
    return toReply(cli.Post("/api/v1/" + apiPath, authHeaders(token), "", "application/json"));
}

StandinProcess::Reply StandinProcess::postForm(const std::string &apiPath, const httplib::MultipartFormDataItems &items) const
{
    auto cli = client();
    return toReply(cli.Post("/api/v1/" + apiPath, items));
}

std::string StandinProcess::login(const std::string &email, const std::string &password) const
{
    const auto reply = postJson("auth/login", {{"email", email}, {"password", password}, {"mobile_token", nullptr}});
    // Any status other than 200 gives an empty string, and so does a 200 without a token.
    return reply.status == 200 ? reply.body.value("token", "") : "";
}

std::string StandinProcess::mailedCode(const std::string &email) const
{
    auto cli = client();
    // This relies on the test outbox route, so it needs a service started with testControls. Any
    // failure gives an empty code.
    const auto result = cli.Get("/__test/outbox/latest?email=" + httplib::detail::encode_query_param(email));
    if (!result || result->status != 200)
        return {};
    // Here the body is parsed with exceptions on, so a 200 reply that is not JSON throws.
    return json::parse(result->body).value("code", "");
}

StandinProcess::Reply StandinProcess::registerMember(const std::string &email, const std::string &password)
{
    // send-otp must come first so the outbox holds a code for mailedCode to read. If no code was
    // mailed, registration is sent with an empty code.
    postJson("auth/send-otp", {{"email", email}});
    return postForm("auth/register", {{"name", "Test Member", "", ""},
                                      {"email", email, "", ""},
                                      {"password", password, "", ""},
                                      {"password_confirmation", password, "", ""},
                                      {"mobile_token", "", "", ""},
                                      {"phone", "+20100", "", ""},
                                      {"code", mailedCode(email), "", ""},
                                      {"money_receipt", pngBytes(), "receipt.png", "image/png"},
                                      {"identification_card", pngBytes(), "id.png", "image/png"}});
}
