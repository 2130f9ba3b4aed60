#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

// Demo clips and pictures, made with ffmpeg in the background and cached in one folder
// (which several stand-ins may share: a lock file keeps them from racing).
class Media {
public:
    static constexpr int kClipCount = 3;
    // Lessons differ in length; the first is long enough to switch quality a minute in.
    static int clipSeconds(int clip) { return clip == 1 ? 100 : 30; }
    static constexpr int kPosterCount = 6;
    static constexpr int kItemPictureCount = 8;
    static const std::vector<int> &renditions();  // heights: 240, 360, 720

    static std::string clipName(int clip, int height);
    static std::string posterName(int n);
    static std::string itemPictureName(int n);

    explicit Media(std::filesystem::path dir);
    ~Media();

    void startGeneration();
    void stop();

    // Waits up to `timeout` for a known asset; nothing when unknown, failed or still missing.
    std::optional<std::filesystem::path> waitFor(const std::string &name, std::chrono::milliseconds timeout);
    bool isKnown(const std::string &name) const;

private:
    struct Job {
        std::string name;
        std::vector<std::string> args;          // first choice
        std::vector<std::string> fallbackArgs;  // without the text overlay
    };
    std::vector<Job> jobs() const;
    void generate();
    bool runFfmpeg(const std::vector<std::string> &args, const std::filesystem::path &out);
    void markDone(const std::string &name, bool ok);

    std::filesystem::path m_dir;
    std::thread m_worker;
    std::atomic<bool> m_stopping{false};
    std::atomic<pid_t> m_child{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, bool> m_done;  // name -> made
    bool m_finished = false;
};
