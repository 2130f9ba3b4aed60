// The video library: categories in two levels and paged video lists.
#include "app.h"
#include "paging.h"

namespace {

json categoryJson(const Db::Row &r)
{
    // Column 2 is the child count from kCategorySelect's subquery, and hasChildren is true when
    // that count is above zero.
    return json{{"id", Db::integer(r[0])}, {"name", Db::text(r[1])}, {"hasChildren", Db::integer(r[2]) > 0}};
}

// The trailing space lets callers append a WHERE clause directly. Each row is id, name and the
// number of categories whose parent is this one.
const char *kCategorySelect =
    "SELECT c.id, c.name, (SELECT COUNT(*) FROM categories k WHERE k.parent_id = c.id) FROM categories c ";

json videoJson(App &app, const Db::Row &r)
{
    // r[2] is host_id. When host_hash is present it becomes a second path segment, giving
    // ".../<host_id>/<host_hash>".
    std::string url = "https://vimeo.com/" + Db::text(r[2]);
    if (!Db::isNull(r[3])) {
        url += '/';
        url += Db::text(r[3]);
    }
    return json{{"id", Db::integer(r[0])},
                {"url", url},
                {"title", Db::isNull(r[1]) ? json(nullptr) : json(Db::text(r[1]))},
                {"poster", Db::isNull(r[4]) ? json(nullptr) : json(app.url("/media/" + Db::text(r[4])))}};
}

void videoPage(App &app, Ctx &ctx, httplib::Response &res, std::optional<std::int64_t> category)
{
    const auto page = pageOf(ctx.req);
    if (!page)
        return refuse(res, 422, "The page must be a whole number of at least 1.");
    // category_id = ? cannot match NULL in SQL, so the free list, which is the videos with no
    // category, needs its own IS NULL clause.
    const std::string where = category ? "category_id = ?" : "category_id IS NULL";
    std::vector<Db::Value> params;
    if (category)
        params.push_back(*category);
    // The count runs before the limit and offset are pushed, so its query gets only the category
    // parameter, or none at all.
    const std::int64_t total = Db::integer(app.db.query("SELECT COUNT(*) FROM videos WHERE " + where, params).front()[0]);
    params.push_back(kPageSize);
    // The offset is (page - 1) times kPageSize. For example, with a page size of 10, page 3 skips
    // 20 rows. A page past the end returns an empty data array and still has a total.
    params.push_back((*page - 1) * kPageSize);
    json data = json::array();
    for (const auto &r : app.db.query("SELECT id, title, host_id, host_hash, poster FROM videos WHERE " + where
                                          + " ORDER BY id LIMIT ? OFFSET ?",
                                      params))
        data.push_back(videoJson(app, r));
    // pageMeta builds the paging block from the page number and the full count, not from the rows
    // returned.
    sendJson(res, 200, json{{"data", data}, {"meta", pageMeta(*page, total)}});
}

} // namespace

void addVideoRoutes(App &app)
{
    app.routes.add("GET", "/api/v1/video-categories", [&app](Ctx &ctx, httplib::Response &res) {
        if (!app.requireMember(ctx, res))
            return;
        json list = json::array();
        for (const auto &r : app.db.query(std::string(kCategorySelect) + "WHERE c.parent_id IS NULL ORDER BY c.position"))
            list.push_back(categoryJson(r));
        sendJson(res, 200, list);  // a bare array, unlike the other lists
    });
    app.routes.add("GET", R"(/api/v1/video-categories/(\d{1,9})/children)", [&app](Ctx &ctx, httplib::Response &res) {
        if (!app.requireMember(ctx, res))
            return;
        // The route allows at most 9 digits, so stoll cannot overflow here.
        const std::int64_t id = std::stoll(ctx.params[0]);
        // An unknown parent gives 404, while a known category without children gives an empty data
        // list.
        if (app.db.query("SELECT 1 FROM categories WHERE id = ?", {id}).empty())
            return refuse(res, 404, "No such category.");
        json list = json::array();
        for (const auto &r : app.db.query(std::string(kCategorySelect) + "WHERE c.parent_id = ? ORDER BY c.position", {id}))
            list.push_back(categoryJson(r));
        sendJson(res, 200, json{{"data", list}});
    });
    app.routes.add("GET", "/api/v1/videos", [&app](Ctx &ctx, httplib::Response &res) {
        if (!app.requireMember(ctx, res))
            return;
        const std::string category = ctx.req.get_param_value("category");
        // The text is checked as 1 to 9 digits before stoll, so stoll never throws here. A
        // missing, empty, signed or non-numeric category all get the same 422.
        if (category.empty() || category.size() > 9 || category.find_first_not_of("0123456789") != std::string::npos)
            return refuse(res, 422, "The category field is required.");
        videoPage(app, ctx, res, std::stoll(category));
    });
    // Free videos are open to visitors who have not signed in.
    app.routes.add("GET", "/api/v1/free-videos",
                   [&app](Ctx &ctx, httplib::Response &res) { videoPage(app, ctx, res, std::nullopt); });
}
