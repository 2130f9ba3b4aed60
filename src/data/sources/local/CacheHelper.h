#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The preferences store: one entry, "token", kept protected in the credential
// store. A plain value left by an older install in "preferences.ini" (application
// data folder) is accepted once and moved into the credential store. Without a
// credential store the token lives for this run only and nothing is written.
class CacheHelper
{
public:
    static QCoro::Task<> init();
    static QCoro::Task<bool> saveData(QString value);
    static std::optional<QString> loadData();
    static QCoro::Task<bool> removeData();

    static bool isProtectedStoreAvailable();
    // Where an older install left the token in the clear.
    static QString legacyFilePath();
    // For tests: forget what init() read.
    static void resetForTests();
};
