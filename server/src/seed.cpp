/*
 * Seeds demo data. The demo member is ensured on every call, then the categories, videos and
 * catalogue are inserted only once, inside one BEGIN/COMMIT, guarded by a 'seeded' row in meta.
 * The content includes irregular cases picked by modular arithmetic on each index: missing titles,
 * posters and pictures, hashed links, a clip 0, fractional prices and an unstated sold state.
 */
#include "seed.h"

#include "account_rules.h"

#include <iostream>

namespace {

// videos is how many lessons seedDemo adds under this category; a parent of nullopt makes it
// top-level.
struct CategorySeed {
    std::int64_t id;
    std::optional<std::int64_t> parent;
    const char *name;
    int videos;
};

// Ids are fixed and inserted explicitly so parent ids can refer to them, and parents come before
// their children. Array order also sets position, from 1 to 9.
const CategorySeed kCategories[] = {
    {1, std::nullopt, "Getting Started", 23},
    {2, std::nullopt, "Scanning Techniques", 0},
    {3, std::nullopt, "Software", 0},
    {4, std::nullopt, "Maintenance", 3},
    {5, 2, "Intra-oral Scanning", 12},
    {6, 2, "Model Scanning", 10},
    {7, 2, "Coming Soon", 0},
    {8, 3, "Design Basics", 4},
    {9, 3, "Exporting Cases", 7},
};

// addVideo indexes this with n % 12, so it must hold 12 topics.
const char *kTopics[] = {"Calibrating the scanner", "Holding the wand", "Capturing the upper jaw", "Bite registration",
                         "Cleaning the tip", "Margin lines", "Sending a case", "Colour capture", "Trimming the model",
                         "Fixing holes in a scan", "Exporting STL files", "Working with the lab"};

// The id grows by 1013 per video and is never reset. One seeding in a fresh process therefore
// gives every video a distinct, repeatable host id.
int g_hostId = 76979871;

void addVideo(App &app, std::optional<std::int64_t> category, int n, const std::string &prefix)
{
    std::optional<std::string> title = prefix + " " + std::to_string(n) + ": " + kTopics[n % 12];
    // Titles are null for n = 4, 13 and 22.
    if (n % 9 == 4)
        title.reset();
    if (category == std::nullopt && n == 5)
        title = "A very long lesson title that goes on and on to see how the grid copes with text that will never "
                "fit on one line, or even two, of a video tile";
    // Posters cycle from 1 to kPosterCount. For n = 3, 10, 17 and 24 the poster is left empty.
    std::optional<std::string> poster = Media::posterName(n % Media::kPosterCount + 1);
    if (n % 7 == 3)
        poster.reset();
    g_hostId += 1013;
    // Unlisted videos carry a hash segment after the id in their page link.
    std::optional<std::string> hash;
    // For n = 2, 7, 12 and so on, the hash is the first 10 hex characters of the SHA-256 of the
    // host id.
    if (n % 5 == 2)
        hash = sha256Hex(std::to_string(g_hostId)).substr(0, 10);
    auto value = [](const std::optional<std::string> &s) { return s ? Db::Value(*s) : Db::Value(nullptr); };
    // One free lesson whose host reply is broken (clip 0), so members see how the client copes.
    const std::int64_t clip = category == std::nullopt && n == 8 ? 0 : n % Media::kClipCount + 1;
    app.db.exec("INSERT INTO videos (category_id, title, poster, host_id, host_hash, clip) VALUES (?, ?, ?, ?, ?, ?)",
                {category ? Db::Value(*category) : Db::Value(nullptr), value(title), value(poster),
                 std::to_string(g_hostId), value(hash), clip});
}

// Inserts count items with ids firstId, firstId+1, and so on. seedDemo gives scanners ids 1–25 and
// products ids 101–131.
void addItems(App &app, const std::string &kind, std::int64_t firstId, int count)
{
    const char *scannerNames[] = {"Aurora", "Borealis", "Cirrus", "Delta", "Ember"};
    const char *productNames[] = {"Scan tips (pack of 10)", "Calibration kit", "Wand cover", "Charging dock", "Carry case",
                                  "Cleaning wipes", "Foot pedal"};
    for (int i = 0; i < count; ++i) {
        const std::int64_t id = firstId + i;
        std::string name = kind == "scanner" ? std::string(scannerNames[i % 5]) + " " + std::to_string(100 + i * 10)
                                             : std::string(productNames[i % 7]) + " #" + std::to_string(i + 1);
        const bool priceIsNumber = i % 4 != 1;
        const int amount = kind == "scanner" ? 15000 + 750 * i : 120 + 35 * i;
        // Example: scanner i = 1 gets amount 15750 and, since 1 % 4 == 1, price "15750.50" with
        // price_is_number 0. Scanner i = 2 is "Cirrus 120" at "16500".
        const std::string price = priceIsNumber ? std::to_string(amount) : std::to_string(amount) + ".50";
        // 1 sold out, 0 in stock, -1 not stated (the reply then has no "is_sold").
        const std::int64_t sold = kind == "product" ? (i == 1 ? -1 : i % 7 == 3) : (i == 4 || i == 17);
        std::string pictures;
        // The first item has five pictures; a few come with none, and the
        // first of those without a "media" key at all ("-").
        const int pictureCount = i == 0 ? 5 : i % 6 == 5 ? 0 : 3;
        for (int p = 0; p < pictureCount; ++p) {
            if (p)
                pictures += ',';
            // Picture names are joined by commas and cycle through kItemPictureCount starting at
            // i.
            pictures += Media::itemPictureName((i + p) % Media::kItemPictureCount + 1);
        }
        if (i == 5)
            pictures = "-";
        const std::string description = "<p><b>" + name + "</b> &ndash; " + (kind == "scanner" ? "an intra-oral scanner" : "an accessory")
                                        + " for everyday practice.</p><ul><li>Ships in 3 days</li><li>Two-year warranty</li></ul>";
        app.db.exec("INSERT INTO items (id, kind, name, price, price_is_number, is_sold, cover, short_description, pictures) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {id, kind, name, price, static_cast<std::int64_t>(priceIsNumber), sold,
                     Media::itemPictureName(i % Media::kItemPictureCount + 1), description, pictures});
    }
}

// Runs before the seeded check and outside the big transaction, so a deleted demo member is
// re-created on the next start.
void ensureDemoMember(App &app)
{
    if (!app.db.query("SELECT 1 FROM members WHERE email = ?", {app.options.demoEmail}).empty())
        return;
    app.db.exec("INSERT INTO members (name, email, phone, password_hash, created_at) VALUES (?, ?, ?, ?, ?)",
                {std::string("Demo Member"), app.options.demoEmail, std::string("+201000000000"),
                 hashPassword(app.options.demoPassword), unixNow()});
}

} // namespace

void seedDemo(App &app)
{
    ensureDemoMember(app);
    if (!app.db.query("SELECT 1 FROM meta WHERE key = 'seeded'").empty())
        return;
    auto guard = app.db.lock();
    app.db.exec("BEGIN");
    int position = 0;
    for (const auto &c : kCategories)
        app.db.exec("INSERT INTO categories (id, parent_id, name, position) VALUES (?, ?, ?, ?)",
                    {c.id, c.parent ? Db::Value(*c.parent) : Db::Value(nullptr), std::string(c.name),
                     static_cast<std::int64_t>(++position)});
    // First 27 free lessons with no category, then each category's own count of lessons.
    for (int n = 1; n <= 27; ++n)
        addVideo(app, std::nullopt, n, "Free lesson");
    for (const auto &c : kCategories)
        for (int n = 1; n <= c.videos; ++n)
            addVideo(app, c.id, n, "Lesson");
    addItems(app, "scanner", 1, 25);
    addItems(app, "product", 101, 31);
    // The marker row is in the same transaction as the data, so either all of it is committed or
    // none.
    app.db.exec("INSERT INTO meta (key, value) VALUES ('seeded', '1')");
    app.db.exec("COMMIT");
}
