/*
 * Helpers around the file-open dialog. Only local files yield a path, and a picture is recognised
 * by lowercased suffix plus readable-file checks.
 */
#include "core/utils/MediaService.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMedia, "quorvel.media")

namespace {

const QStringList kExtensions{QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("jpeg"),
                              QStringLiteral("jpg"), QStringLiteral("png")};

} // namespace

QStringList MediaService::nameFilters()
{
    // Qt separates patterns with spaces; a comma-separated list would match no file.
    return {QStringLiteral("Images (*.bmp *.gif *.jpeg *.jpg *.png)")};
}

QString MediaService::localPath(const QUrl &chosen)
{
    const QString path = chosen.isLocalFile() ? chosen.toLocalFile() : QString();
    // Logs only the file name, never the full path; non-local addresses give "".
    qCDebug(lcMedia) << "picked" << (path.isEmpty() ? QStringLiteral("nothing") : QFileInfo(path).fileName());
    return path;
}

bool MediaService::isPicture(const QString &path)
{
    const QFileInfo info(path);
    // suffix() is the part after the last dot, lowercased, so "photo.JPG" matches "jpg"; a missing
    // or unreadable file fails.
    return info.isFile() && info.isReadable() && kExtensions.contains(info.suffix().toLower());
}
