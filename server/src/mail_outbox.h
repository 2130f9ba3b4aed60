#pragma once

#include "db.h"

#include <filesystem>
#include <optional>
#include <string>

// Outgoing mail, written as one .eml file per message instead of being sent.
class MailOutbox {
public:
    MailOutbox(std::filesystem::path dir, Db &db);

    // Returns the file name of the message inside the outbox folder.
    std::string send(const std::string &to, const std::string &subject, const std::string &text);
    // The whole text of the latest message to `to`, if any.
    std::optional<std::string> latestTo(const std::string &to);

private:
    std::filesystem::path m_dir;
    Db &m_db;
};
