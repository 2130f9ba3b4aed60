#pragma once

#include "db.h"

#include <filesystem>
#include <string>
#include <vector>

// Files written for a row that is not committed yet. They stay under temporary
// names until keep(); without it they are removed when this goes.
class PendingFiles {
public:
    explicit PendingFiles(std::filesystem::path dir);
    ~PendingFiles();
    PendingFiles(const PendingFiles &) = delete;
    PendingFiles &operator=(const PendingFiles &) = delete;

    // False when the file could not be written whole (a full disk, say).
    bool write(const std::string &name, const std::string &data);
    // The row is committed: the files take their names.
    void keep();

    static constexpr const char *kSuffix = ".part";

private:
    std::filesystem::path m_dir;
    std::vector<std::string> m_names;
    bool m_kept = false;
};

// At start: a picture whose account was committed but not renamed gets its name;
// every other file in the uploads folder that no account refers to is removed.
// Returns how many files were removed.
int sweepUploads(Db &db, const std::filesystem::path &uploads);
