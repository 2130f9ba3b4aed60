/*
 * Makes the demo posters, item pictures and video clips by running ffmpeg once per missing file on
 * a background thread, and lets request threads wait for a given file. jobs() builds the ordered
 * list, and generate() walks it under a folder-wide flock: it skips files already present, tries
 * the overlay arguments and then the plain fallback, and records each outcome in m_done. waitFor()
 * blocks on m_changed until the file exists, its job has failed or generation has finished. stop()
 * sets m_stopping, sends SIGTERM to any running ffmpeg child and joins the worker.
 */
#include "media.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Picked by index modulo 8, so the posters and item pictures cycle through these colours.
const char *kColours[] = {"0x1e4d8c", "0x8c1e4d", "0x2e7d32", "0xb26a00", "0x5e35b1", "0x00796b", "0x6d4c41", "0x37474f"};

std::vector<std::string> pictureArgs(const std::string &colour, const std::string &size, const std::string &label, bool text)
{
    std::vector<std::string> args{"-f", "lavfi", "-i", "color=c=" + colour + ":s=" + size};
    // With text the label is drawn in the centre; without it a translucent white box fills the
    // middle half, which needs no font.
    if (text)
        args.insert(args.end(), {"-vf", "drawtext=font=Sans:text='" + label
                                            + "':fontsize=36:fontcolor=white:x=(w-tw)/2:y=(h-th)/2"});
    else
        args.insert(args.end(), {"-vf", "drawbox=x=iw/4:y=ih/4:w=iw/2:h=ih/2:color=white@0.5:t=fill"});
    args.insert(args.end(), {"-frames:v", "1"});
    return args;
}

std::vector<std::string> clipArgs(int clip, int height, bool text)
{
    // Each clip gets its own tone: clip 1 is 440 Hz, clip 2 is 550 Hz and clip 3 is 660 Hz.
    const int frequency = 330 + 110 * clip;
    const std::string seconds = std::to_string(Media::clipSeconds(clip));
    // The 16:9 width is rounded to an even number for yuv420p: 240 gives 426, (426+1)/2*2 = 426,
    // and 360 gives 640.
    const int width = (height * 16 / 9 + 1) / 2 * 2;
    // Made at the rendition's own size: scaling a 720p source costs more than the encoding.
    // testsrc already draws a frame counter, so the fallback still shows time running.
    std::string video = (text ? "testsrc2" : "testsrc") + std::string("=size=") + std::to_string(width) + "x"
                        + std::to_string(height) + ":rate=25:duration=" + seconds;
    std::string filter = "null";
    // The font scales from 56 at 720p, giving 18 at 240p and 28 at 360p, and the margin height/24
    // gives 10, 15 and 30.
    if (text)
        filter = "drawtext=font=Sans:text='Clip " + std::to_string(clip) + "  %{pts\\:hms}':fontsize="
                 + std::to_string(height * 56 / 720) + ":fontcolor=white:box=1:boxcolor=black@0.6:x=" + std::to_string(height / 24)
                 + ":y=" + std::to_string(height / 24);
    // The sine input has the same duration as the video, and -shortest ends the output at the
    // shorter stream; +faststart moves the index to the front so playback can begin before the
    // whole file arrives.
    return {"-f", "lavfi", "-i", video, "-f", "lavfi", "-i",
            "sine=frequency=" + std::to_string(frequency) + ":duration=" + seconds, "-vf", filter,
            "-c:v", "libx264", "-preset", "ultrafast", "-crf", "28", "-g", "50", "-pix_fmt", "yuv420p",
            "-c:a", "aac", "-b:a", "64k", "-shortest", "-movflags", "+faststart"};
}

} // namespace

const std::vector<int> &Media::renditions()
{
    static const std::vector<int> heights{240, 360, 720};
    return heights;
}

std::string Media::clipName(int clip, int height)
{
    // The length is part of the name, so a cache made with another length is not reused.
    return "clip" + std::to_string(clip) + "-" + std::to_string(height) + "p-" + std::to_string(clipSeconds(clip)) + "s.mp4";
}

std::string Media::posterName(int n)
{
    return "poster" + std::to_string(n) + ".png";
}

std::string Media::itemPictureName(int n)
{
    return "item" + std::to_string(n) + ".png";
}

Media::Media(fs::path dir)
    : m_dir(std::move(dir))
{
    fs::create_directories(m_dir);
}

Media::~Media()
{
    stop();
}

std::vector<Media::Job> Media::jobs() const
{
    std::vector<Job> list;
    // Pictures first: they are quick and every list screen shows them.
    for (int n = 1; n <= kPosterCount; ++n) {
        const std::string label = "Lesson " + std::to_string(n);
        // With (n - 1) % 8, poster 1 takes the first colour; item pictures use (n + 3) % 8, so
        // item 1 starts at the fifth.
        list.push_back({posterName(n), pictureArgs(kColours[(n - 1) % 8], "480x270", label, true),
                        pictureArgs(kColours[(n - 1) % 8], "480x270", label, false)});
    }
    for (int n = 1; n <= kItemPictureCount; ++n) {
        const std::string label = "Item picture " + std::to_string(n);
        list.push_back({itemPictureName(n), pictureArgs(kColours[(n + 3) % 8], "640x480", label, true),
                        pictureArgs(kColours[(n + 3) % 8], "640x480", label, false)});
    }
    // Nine clip files: each of the three clips at each of the three heights.
    for (int clip = 1; clip <= kClipCount; ++clip)
        for (int height : renditions())
            list.push_back({clipName(clip, height), clipArgs(clip, height, true), clipArgs(clip, height, false)});
    return list;
}

bool Media::isKnown(const std::string &name) const
{
    // Rebuilds the whole job list, arguments included, on every call.
    for (const auto &job : jobs())
        if (job.name == name)
            return true;
    return false;
}

void Media::startGeneration()
{
    m_worker = std::thread([this] { generate(); });
}

void Media::stop()
{
    m_stopping = true;
    // Killing the running child makes runFfmpeg's waitpid return, so the worker sees m_stopping
    // and ends before the join.
    if (pid_t child = m_child.load(); child > 0)
        kill(child, SIGTERM);
    if (m_worker.joinable())
        m_worker.join();
    // Set here too because the worker may never have started, and waiters would otherwise block
    // until their timeout.
    std::lock_guard guard(m_mutex);
    m_finished = true;
    m_changed.notify_all();
}

void Media::markDone(const std::string &name, bool ok)
{
    std::lock_guard guard(m_mutex);
    m_done[name] = ok;
    m_changed.notify_all();
}

void Media::generate()
{
    // Another stand-in sharing the folder may be making the same files: wait for it.
    const int lockFd = ::open((m_dir / ".lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    // If the lock file cannot be opened, generation goes ahead without the lock.
    if (lockFd >= 0)
        flock(lockFd, LOCK_EX);
    int made = 0;
    for (const auto &job : jobs()) {
        if (m_stopping)
            break;
        const fs::path target = m_dir / job.name;
        // A file left by an earlier run or by another process counts as made, and ffmpeg is not
        // run for it.
        if (fs::exists(target)) {
            markDone(job.name, true);
            continue;
        }
        // Once a stop has been requested, a failed first run does not lead to the fallback.
        bool ok = runFfmpeg(job.args, target) || (!m_stopping && runFfmpeg(job.fallbackArgs, target));
        if (!ok && !m_stopping)
            std::cerr << "media: could not make " << job.name << " (is ffmpeg installed?)" << std::endl;
        made += ok ? 1 : 0;
        markDone(job.name, ok);
    }
    if (made > 0)
        std::cerr << "media: made " << made << " demo files in the media folder" << std::endl;
    if (lockFd >= 0)
        ::close(lockFd);
    // Setting m_finished releases any waiter whose file was never attempted, for example after an
    // early stop.
    std::lock_guard guard(m_mutex);
    m_finished = true;
    m_changed.notify_all();
}

bool Media::runFfmpeg(const std::vector<std::string> &args, const fs::path &out)
{
    const fs::path partial = out.parent_path() / (out.stem().string() + ".part" + std::to_string(getpid()) + out.extension().string());
    std::vector<std::string> all{"ffmpeg", "-hide_banner", "-loglevel", "error", "-nostdin", "-y"};
    all.insert(all.end(), args.begin(), args.end());
    all.push_back(partial.string());
    // argv points into the strings held in all, which must outlive execvp.
    std::vector<char *> argv;
    for (auto &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // The child inherits the blocked signal mask set in main; unblocking it lets the SIGTERM
        // from stop() end ffmpeg.
        sigset_t all_signals;
        sigfillset(&all_signals);
        sigprocmask(SIG_UNBLOCK, &all_signals, nullptr);
        // All output goes to /dev/null, so the result is judged from the exit status alone.
        const int devnull = ::open("/dev/null", O_RDWR);
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        execvp("ffmpeg", argv.data());
        // Reached only when exec fails; _exit keeps the child from running the parent's exit
        // handlers and flushing its buffers.
        _exit(127);
    }
    m_child = pid;
    int status = 0;
    // Waiting is retried only when a signal interrupts it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_child = 0;
    // Success needs both a zero exit and an output file; otherwise the partial output is deleted.
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(partial);
    std::error_code ec;
    if (ok)
        fs::rename(partial, out, ec);
    else
        fs::remove(partial, ec);
    return ok && !ec;
}

std::optional<fs::path> Media::waitFor(const std::string &name, std::chrono::milliseconds timeout)
{
    // Unknown names return at once, so a request for any other file never waits.
    if (!isKnown(name))
        return std::nullopt;
    const fs::path path = m_dir / name;
    std::unique_lock guard(m_mutex);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Another stand-in may have made the file while this one waits on the lock.
        if (fs::exists(path))
            return path;
        // A recorded failure or a finished run ends the wait, while a name not yet in m_done keeps
        // waiting.
        const auto it = m_done.find(name);
        if ((it != m_done.end() && !it->second) || m_finished)
            return std::nullopt;
        // Wakes at least every 500 ms to check the file again, since another process may create it
        // without any notify; only a timeout at or past the deadline leaves the loop, after one
        // last check for the file.
        if (m_changed.wait_until(guard, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(500)))
                == std::cv_status::timeout
            && std::chrono::steady_clock::now() >= deadline)
            return fs::exists(path) ? std::optional(path) : std::nullopt;
    }
}
