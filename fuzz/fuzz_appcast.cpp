// The update feed's appcast reader: any bytes as the feed. Whatever it offers
// must compare as a version and be found again by the newest-above search.
#include "data/sources/update/AppcastFeed.h"

#include <QGuiApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Release notes in rich text are reduced through Qt's text document.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto result = AppcastFeed::parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (const auto *items = std::get_if<QList<AppcastItem>>(&result)) {
        for (const AppcastItem &item : *items)
            if (AppcastFeed::compareVersions(item.version, item.version) != 0)
                std::abort();
        (void)AppcastFeed::newestAbove(*items, QStringLiteral("0.0.1"));
    }
    return 0;
}
