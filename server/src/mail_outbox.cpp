/*
 * Stands in for sending mail by writing each message as a plain-text file in the outbox folder,
 * with a row in the mails table that links the recipient to the file name. latestTo reads back the
 * newest row for an address and returns the whole file, headers included.
 */
#include "mail_outbox.h"

#include "crypto.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

MailOutbox::MailOutbox(fs::path dir, Db &db)
    : m_dir(std::move(dir))
    , m_db(db)
{
    fs::create_directories(m_dir);
}

std::string MailOutbox::send(const std::string &to, const std::string &subject, const std::string &text)
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    // The UTC stamp leads the file name, so names sort by send time, and the random id keeps apart
    // messages made in the same second.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    char date[64];
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", &utc);

    const std::string id = randomHex(8);
    const std::string file = std::string(stamp) + "-" + id + ".eml";
    std::ostringstream mail;
    mail << "From: Quorvel <no-reply@quorvel.invalid>\r\n"
         << "To: <" << to << ">\r\n"
         << "Subject: " << subject << "\r\n"
         << "Date: " << date << "\r\n"
         << "Message-ID: <" << id << "@quorvel.invalid>\r\n"
         << "MIME-Version: 1.0\r\n"
         << "Content-Type: text/plain; charset=utf-8\r\n"
         << "\r\n";
    // Splitting on newlines and appending CRLF gives the body the line ends that mail headers
    // above already use.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        mail << line << "\r\n";

    // The message is written under a .part name and then renamed, so no reader ever sees a
    // half-written file.
    const fs::path partial = m_dir / (file + ".part");
    {
        std::ofstream out(partial, std::ios::binary);
        out << mail.str();
    }
    fs::rename(partial, m_dir / file);
    m_db.exec("INSERT INTO mails (email, file, created_at) VALUES (?, ?, ?)",
              {to, file, static_cast<std::int64_t>(seconds)});
    return file;
}

std::optional<std::string> MailOutbox::latestTo(const std::string &to)
{
    // The highest id is the row inserted last; if its file is gone, the result is nothing rather
    // than an error.
    const auto rows = m_db.query("SELECT file FROM mails WHERE email = ? ORDER BY id DESC LIMIT 1", {to});
    if (rows.empty())
        return std::nullopt;
    std::ifstream in(m_dir / Db::text(rows.front()[0]), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
