/*
 * Holds one process-wide settings box; settingBox() opens it in the application data folder on
 * first use when neither init() nor initAt() has, and initAt() replaces any box already open.
 */
#include "data/sources/local/HiveHelper.h"

#include <QStandardPaths>

namespace {

std::unique_ptr<Box> &box()
{
    static std::unique_ptr<Box> settings;
    return settings;
}

} // namespace

QCoro::Task<> HiveHelper::init()
{
    initAt(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    co_return;
}

void HiveHelper::initAt(const QString &folder)
{
    box() = std::make_unique<Box>(folder + QStringLiteral("/settings.json"));
}

Box &HiveHelper::settingBox()
{
    if (!box())
        initAt(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return *box();
}
