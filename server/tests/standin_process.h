#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

using json = nlohmann::json;

// A quorvel-standin child process on a free loopback port with its own data folder.
class StandinProcess {
public:
    explicit StandinProcess(bool testControls = true, std::filesystem::path data = {}, std::vector<std::string> extraArgs = {});
    ~StandinProcess();
    StandinProcess(const StandinProcess &) = delete;
    StandinProcess &operator=(const StandinProcess &) = delete;

    void start();
    void stop();
    pid_t pid() const { return m_pid; }
    void restart();

    int port = 0;
    std::string apiBase;    // http://127.0.0.1:PORT/api/v1/
    std::string videoBase;  // http://127.0.0.1:PORT/video-host/
    std::string demoEmail;
    std::string demoPassword;
    std::string videoToken;
    std::filesystem::path data;
    // Largest file the service may write (RLIMIT_FSIZE), for a full disk; 0: no limit.
    // Takes effect at the next start().
    long fileSizeLimit = 0;

    httplib::Client client(int readTimeoutSeconds = 60) const;

    // Replies of the service, decoded; an empty body decodes to null.
    struct Reply {
        int status = 0;
        json body;
        std::string raw;
        httplib::Headers headers;
    };
    Reply get(const std::string &apiPath, const std::string &token = {}, bool withAuth = true) const;
    Reply postJson(const std::string &apiPath, const json &body, const std::string &token = {}) const;
    Reply putJson(const std::string &apiPath, const json &body, const std::string &token) const;
    Reply postEmpty(const std::string &apiPath, const std::string &token) const;
    Reply postForm(const std::string &apiPath, const httplib::MultipartFormDataItems &items) const;

    std::string login(const std::string &email, const std::string &password) const;  // token or ""
    std::string mailedCode(const std::string &email) const;
    // Registers a member through the mailed code, as a client would; returns the reply.
    Reply registerMember(const std::string &email, const std::string &password);

private:
    bool m_testControls;
    std::vector<std::string> m_extraArgs;
    bool m_ownData = false;
    pid_t m_pid = -1;
};

std::string pngBytes();

// A test suite sharing one running service; with SignedIn, `token` is the demo member's.
template<bool SignedIn = false>
class ServiceSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s = new StandinProcess();
        if constexpr (SignedIn)
            token = s->login(s->demoEmail, s->demoPassword);
    }
    static void TearDownTestSuite()
    {
        delete s;
        s = nullptr;
    }
    static inline StandinProcess *s = nullptr;
    static inline std::string token;
};
