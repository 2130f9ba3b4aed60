/*
 * Wraps one SQLite connection opened in full-mutex mode, whose schema is created, if absent, on
 * every open. query prepares a statement, binds positional parameters by variant alternative,
 * steps through the rows, converts each value to a Value, and finalizes. A recursive mutex
 * serialises these calls while letting the holder of lock() keep calling query. Transaction drives
 * BEGIN IMMEDIATE, COMMIT and ROLLBACK through exec.
 */
#include "db.h"

#include <sqlite3.h>
#include <stdexcept>

namespace {

const char *kSchema = R"sql(
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS members (
    id INTEGER PRIMARY KEY,
    name TEXT NOT NULL,
    email TEXT NOT NULL UNIQUE COLLATE NOCASE,
    phone TEXT NOT NULL DEFAULT '',
    password_hash TEXT NOT NULL,
    profile TEXT,
    is_admin INTEGER NOT NULL DEFAULT 0,
    identification_card TEXT,
    money_receipt TEXT,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tokens (
    token_hash TEXT PRIMARY KEY,
    member_id INTEGER NOT NULL REFERENCES members(id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS otps (
    email TEXT PRIMARY KEY COLLATE NOCASE,
    salt TEXT NOT NULL,
    code_hash TEXT NOT NULL,
    expires_at INTEGER NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0,
    sent_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS mails (
    id INTEGER PRIMARY KEY,
    email TEXT NOT NULL COLLATE NOCASE,
    file TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS categories (
    id INTEGER PRIMARY KEY,
    parent_id INTEGER REFERENCES categories(id),
    name TEXT NOT NULL,
    position INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS videos (
    id INTEGER PRIMARY KEY,
    category_id INTEGER REFERENCES categories(id),
    title TEXT,
    poster TEXT,
    host_id TEXT NOT NULL UNIQUE,
    host_hash TEXT,
    clip INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS items (
    id INTEGER PRIMARY KEY,
    kind TEXT NOT NULL CHECK (kind IN ('scanner', 'product')),
    name TEXT NOT NULL,
    price TEXT NOT NULL,
    price_is_number INTEGER NOT NULL,
    is_sold INTEGER NOT NULL DEFAULT 0,
    cover TEXT NOT NULL,
    short_description TEXT NOT NULL,
    pictures TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS orders (
    id INTEGER PRIMARY KEY,
    item_id INTEGER NOT NULL REFERENCES items(id),
    member_id INTEGER REFERENCES members(id) ON DELETE SET NULL,
    name TEXT NOT NULL,
    email TEXT NOT NULL,
    phone TEXT NOT NULL,
    created_at INTEGER NOT NULL
);
)sql";

} // namespace

Db::Db(const std::filesystem::path &file)
{
    // On a failed open no tables exist yet, and the constructor throws with the file path in the
    // message.
    if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK)
        throw std::runtime_error("cannot open database " + file.string());
    // Another connection's lock is waited on for up to 5000 ms before a statement fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
    createSchema();
}

Db::~Db()
{
    sqlite3_close(m_db);
}

void Db::createSchema()
{
    char *error = nullptr;
    // A failure to switch to WAL is only freed, not thrown; the database keeps working in its
    // current journal mode.
    if (sqlite3_exec(m_db, "PRAGMA journal_mode = WAL;", nullptr, nullptr, &error) != SQLITE_OK)
        sqlite3_free(error);
    // sqlite3_exec runs each statement in the text in turn and stops at the first error, whose
    // message is reported.
    if (sqlite3_exec(m_db, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw std::runtime_error("schema: " + message);
    }
}

std::vector<Db::Row> Db::query(const std::string &sql, const std::vector<Value> &params)
{
    // The mutex is recursive, so a thread already holding lock() around a Transaction can still
    // call this.
    auto guard = lock();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("prepare: ") + sqlite3_errmsg(m_db));
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers its parameters from 1, so params[0] binds to the first ?.
        const int at = static_cast<int>(i + 1);
        const Value &v = params[i];
        if (std::holds_alternative<std::int64_t>(v))
            sqlite3_bind_int64(stmt, at, std::get<std::int64_t>(v));
        else if (std::holds_alternative<double>(v))
            sqlite3_bind_double(stmt, at, std::get<double>(v));
        else if (std::holds_alternative<std::string>(v)) {
            const auto &s = std::get<std::string>(v);
            // SQLITE_TRANSIENT has SQLite copy the text during the bind, and the explicit size
            // keeps embedded zero bytes.
            sqlite3_bind_text(stmt, at, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        } else
            sqlite3_bind_null(stmt, at);
    }
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        const int n = sqlite3_column_count(stmt);
        for (int c = 0; c < n; ++c) {
            // SQLite types each value, not each column, so one column can give different
            // alternatives in different rows; blobs fall to the default branch and come back as
            // strings.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
            case SQLITE_NULL: row.emplace_back(nullptr); break;
            default:
                row.emplace_back(std::string(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                             static_cast<size_t>(sqlite3_column_bytes(stmt, c))));
            }
        }
        rows.push_back(std::move(row));
    }
    // The message is read before finalize, while it still describes this statement's failure.
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(m_db);
    sqlite3_finalize(stmt);
    // Masking the low byte maps any extended I/O error code to SQLITE_IOERR, so every I/O failure
    // is reported as StorageFull, like a full disk.
    if (rc == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR)
        throw StorageFull("step: " + error);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("step: " + error);
    return rows;
}

std::int64_t Db::lastInsertId()
{
    // The id belongs to the shared connection, so a caller must hold lock() across its insert and
    // this call to be sure of getting its own row's id.
    auto guard = lock();
    return sqlite3_last_insert_rowid(m_db);
}

int Db::changes()
{
    auto guard = lock();
    return sqlite3_changes(m_db);
}

// Null gives an empty string, and doubles come out with six decimals: 2.5 gives "2.500000".
std::string Db::text(const Value &v)
{
    if (std::holds_alternative<std::string>(v))
        return std::get<std::string>(v);
    if (std::holds_alternative<std::int64_t>(v))
        return std::to_string(std::get<std::int64_t>(v));
    if (std::holds_alternative<double>(v))
        return std::to_string(std::get<double>(v));
    return {};
}

// Doubles are truncated toward zero (2.9 gives 2). Strings go through stoll, which reads leading
// digits ("12abc" gives 12) and throws on text with none.
std::int64_t Db::integer(const Value &v)
{
    if (std::holds_alternative<std::int64_t>(v))
        return std::get<std::int64_t>(v);
    if (std::holds_alternative<double>(v))
        return static_cast<std::int64_t>(std::get<double>(v));
    if (std::holds_alternative<std::string>(v))
        return std::stoll(std::get<std::string>(v));
    return 0;
}

Transaction::Transaction(Db &db)
    : m_db(db)
{
    // IMMEDIATE takes the write lock here, so any busy wait happens at construction rather than at
    // the first write inside.
    m_db.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    // After a successful commit nothing is undone; if COMMIT throws, m_open stays true and a
    // rollback is attempted.
    if (!m_open)
        return;
    try {
        // Any error is swallowed because a destructor must not throw while another exception may
        // be unwinding.
        m_db.exec("ROLLBACK");
    } catch (...) {
        // Nothing more to undo: SQLite has already rolled back on its error.
    }
}

void Transaction::commit()
{
    m_db.exec("COMMIT");
    m_open = false;
}
