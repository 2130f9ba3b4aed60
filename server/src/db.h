#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

// The disk (or the file size allowed) is full: answered 507, not 500.
struct StorageFull : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One SQLite connection shared by all request threads; every call is serialised.
class Db {
public:
    using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
    using Row = std::vector<Value>;

    explicit Db(const std::filesystem::path &file);
    ~Db();
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;

    // Runs one statement; returns its rows (none for statements without a result).
    std::vector<Row> query(const std::string &sql, const std::vector<Value> &params = {});
    void exec(const std::string &sql, const std::vector<Value> &params = {}) { query(sql, params); }
    std::int64_t lastInsertId();
    int changes();

    // Holding this keeps other threads out, e.g. around a transaction.
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(m_mutex); }

    static std::string text(const Value &v);
    static std::int64_t integer(const Value &v);
    static bool isNull(const Value &v) { return std::holds_alternative<std::nullptr_t>(v); }

private:
    void createSchema();

    sqlite3 *m_db = nullptr;
    std::recursive_mutex m_mutex;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when left without commit(). Hold the
// Db's lock() around it.
class Transaction {
public:
    explicit Transaction(Db &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Db &m_db;
    bool m_open = true;
};
