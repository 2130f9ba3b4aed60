// The video host's API (quality links of a video) and the media files it links to.
#include "app.h"
#include "byte_range.h"
#include "crypto.h"

#include <fstream>

namespace {

// This is how long a media request may wait for its file to become ready before the reply is 503.
// It is passed to media.waitFor on every request for a known file.
constexpr auto kMediaWait = std::chrono::seconds(240);

// The host lists a video's files in no particular order, with entries a player
// cannot pick by resolution (an adaptive stream, a file without a rendition label).
json fileEntries(App &app, std::int64_t clip)
{
    // A clip below 1 borrows clip 1's files, so clip 0 or a negative clip still yields playable
    // links. For example, clip 0 gives links to clip 1's 360p, 720p and 240p files.
    const int sourceClip = clip >= 1 ? static_cast<int>(clip) : 1;
    auto file = [&](int height, int width, const char *quality) {
        return json{{"quality", quality},
                    {"rendition", std::to_string(height) + "p"},
                    {"type", "video/mp4"},
                    {"width", width},
                    {"height", height},
                    {"fps", 25},
                    {"size", 0},
                    {"link", app.url("/media/" + Media::clipName(sourceClip, height))}};
    };
    json hls{{"quality", "hls"},
             {"rendition", "adaptive"},
             {"type", "application/x-mpegURL"},
             {"link", app.url("/media/playlist.m3u8")}};
    json unlabelled{{"quality", "source"}, {"type", "video/mp4"}, {"link", app.url("/media/" + Media::clipName(sourceClip, 720))}};
    // The order 360p, hls, 720p, unlabelled, 240p is deliberate. It mixes heights and puts the
    // entries without a height between them, so a client has to pick a rendition by its fields and
    // not by its position.
    json files = json::array({file(360, 640, "sd"), hls, file(720, 1280, "hd"), unlabelled, file(240, 426, "sd")});
    // Clip 0 marks the demo video whose reply is broken: a usable rendition without its link.
    if (clip == 0)
        files[0].erase("link");
    return files;
}

void videoDetails(App &app, Ctx &ctx, httplib::Response &res)
{
    const std::string token = App::bearer(ctx.req);
    // An empty token is refused before the comparison. Every token other than options.videoToken
    // gets the same 401.
    if (token.empty() || !constantTimeEqual(token, app.options.videoToken))
        return sendJson(res, 401, json{{"error", "You must provide a valid authenticated access token."}});
    // ctx.params[0] is the host id captured by the route. The route limits it to 1 to 12 digits,
    // and it is bound as text.
    const auto rows = app.db.query("SELECT title, clip FROM videos WHERE host_id = ?", {ctx.params[0]});
    if (rows.empty())
        return sendJson(res, 404, json{{"error", "The requested video couldn't be found."}});
    const std::int64_t clip = Db::integer(rows.front()[1]);
    // The duration also uses the clamped clip, so it matches the files that fileEntries links to.
    sendJson(res, 200, json{{"uri", "/videos/" + ctx.params[0]},
                            {"name", Db::isNull(rows.front()[0]) ? json("Untitled") : json(Db::text(rows.front()[0]))},
                            {"duration", Media::clipSeconds(clip >= 1 ? static_cast<int>(clip) : 1)},
                            {"files", fileEntries(app, clip)}});
}

std::string mediaType(const std::string &name)
{
    if (name.ends_with(".mp4"))
        return "video/mp4";
    if (name.ends_with(".png"))
        return "image/png";
    return "application/octet-stream";
}

void mediaFile(App &app, Ctx &ctx, httplib::Response &res)
{
    const std::string name = ctx.params[0];
    // Only names that app.media knows reach waitFor, so an unknown name returns 404 at once
    // instead of waiting for up to 240 seconds.
    if (!app.media.isKnown(name))
        return refuse(res, 404, "No such file.");
    const auto path = app.media.waitFor(name, kMediaWait);
    if (!path)
        return refuse(res, 503, "The demo media is not ready yet.");
    // The size is read with an error code instead of an exception, so a file that vanishes or
    // cannot be read after waitFor gives a 503.
    std::error_code ec;
    const auto size = std::filesystem::file_size(*path, ec);
    if (ec)
        return refuse(res, 503, "The demo media is not ready yet.");
    res.set_header("Cache-Control", "public, max-age=3600");
    res.set_header("Accept-Ranges", "bytes");
    // Ranges are answered here (players seek with them); httplib's own handling is
    // switched off for this reply by emptying the ranges it parsed.
    const_cast<httplib::Request &>(ctx.req).ranges.clear();
    const ByteRange range = ByteRange::of(ctx.req.get_header_value("Range"), size);
    if (range.kind == ByteRange::Unsatisfiable) {
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        return refuse(res, 416, "The range asked for lies outside the file.");
    }
    // Without a usable Range header, the whole file is sent from offset 0 with status 200.
    size_t start = 0, length = size;
    // For a part, the reply is 206 and Content-Range states first-last/size. For example, a
    // request for bytes 100-199 of a 1000-byte file gives start 100 and "bytes 100-199/1000".
    if (range.kind == ByteRange::Part) {
        start = range.first;
        length = range.length();
        res.status = 206;
        res.set_header("Content-Range",
                       "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + std::to_string(size));
    }
    // The stream is held by a shared_ptr inside the provider lambda. This keeps it open for every
    // later chunk call, after mediaFile has returned.
    auto file = std::make_shared<std::ifstream>(*path, std::ios::binary);
    // httplib calls the provider repeatedly with an offset into the reply, and the read position
    // in the file is start plus that offset. Each call writes at most 64 KiB. Returning false, on
    // a read of zero bytes or a failed sink write, ends the reply.
    res.set_content_provider(length, mediaType(name), [file, start](size_t offset, size_t length, httplib::DataSink &sink) {
        std::vector<char> buffer(std::min<size_t>(length, 64 * 1024));
        file->seekg(static_cast<std::streamoff>(start + offset));
        file->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = file->gcount();
        return got > 0 && sink.write(buffer.data(), static_cast<size_t>(got));
    });
}

} // namespace

void addVideoHostRoutes(App &app)
{
    app.routes.add("GET", R"(/video-host/videos/(\d{1,12}))", [&app](Ctx &c, httplib::Response &r) { videoDetails(app, c, r); });
    // The name pattern allows only letters, digits and hyphens before .mp4 or .png. Slashes and
    // dots therefore cannot reach media.isKnown.
    app.routes.add("GET", R"(/media/([A-Za-z0-9\-]+\.(?:mp4|png)))", [&app](Ctx &c, httplib::Response &r) { mediaFile(app, c, r); });
}
