/*
 * Writes uploads under temporary names (the name plus kSuffix). keep() renames them to their final
 * names; otherwise the destructor removes them. sweepUploads brings the uploads directory in line
 * with the members table. It finishes renames for pending files a member row refers to and deletes
 * every file no row refers to.
 */
#include "stored_files.h"

#include <fstream>
#include <set>

namespace fs = std::filesystem;

PendingFiles::PendingFiles(fs::path dir)
    : m_dir(std::move(dir))
{
}

PendingFiles::~PendingFiles()
{
    if (m_kept)
        return;
    std::error_code ec;
    for (const auto &name : m_names)
        fs::remove(m_dir / (name + kSuffix), ec);
}

bool PendingFiles::write(const std::string &name, const std::string &data)
{
    // The name is recorded before writing, so even a failed or partial file is removed by the
    // destructor.
    m_names.push_back(name);
    std::ofstream out(m_dir / (name + kSuffix), std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    // close() flushes the data, so fail() here also covers write errors during the flush, not just
    // a failed open.
    return !out.fail();
}

void PendingFiles::keep()
{
    m_kept = true;
    std::error_code ec;
    // Rename errors are caught in ec and ignored. A file left under its temporary name can later
    // be renamed by sweepUploads.
    for (const auto &name : m_names)
        fs::rename(m_dir / (name + kSuffix), m_dir / name, ec);
}

int sweepUploads(Db &db, const fs::path &uploads)
{
    std::set<std::string> referenced;
    for (const auto &row : db.query("SELECT identification_card, money_receipt FROM members"))
        for (const auto &value : row)
            if (!Db::isNull(value))
                referenced.insert(Db::text(value));
    int removed = 0;
    std::error_code ec;
    std::vector<fs::path> files;
    // The listing is taken in full first, so the renames and removals below do not disturb the
    // iteration.
    for (const auto &entry : fs::directory_iterator(uploads, ec))
        files.push_back(entry.path());
    for (const auto &path : files) {
        std::string name = path.filename().string();
        if (name.ends_with(PendingFiles::kSuffix)) {
            const std::string final = name.substr(0, name.size() - std::string(PendingFiles::kSuffix).size());
            // Example: a pending "x.png" file whose row refers to "x.png" is renamed if "x.png" is
            // absent. If "x.png" already exists, the pending copy falls through and is removed.
            if (referenced.count(final) && !fs::exists(uploads / final)) {
                fs::rename(path, uploads / final, ec);
                continue;
            }
        } else if (referenced.count(name)) {
            continue;
        }
        // Only successful removals are counted; renamed files are not.
        if (fs::remove(path, ec))
            ++removed;
    }
    return removed;
}
