#pragma once

#include "data/sources/local/Box.h"

#include <QCoro/QCoroTask>
#include <memory>

// Opens the "settings" box once, in the application data folder.
class HiveHelper
{
public:
    static QCoro::Task<> init();
    // Opens the box from another folder (tests).
    static void initAt(const QString &folder);
    static Box &settingBox();
};
