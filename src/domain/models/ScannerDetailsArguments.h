#pragma once

#include <QString>
#include <QVariantMap>

// The arguments of the two catalogue details routes: the item's identifier
// (0 without one) and its name ("" without one), the details page's title.
struct ScannerDetailsArguments {
    int id = 0;
    QString name;

    QVariantMap toMap() const { return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}}; }
};
