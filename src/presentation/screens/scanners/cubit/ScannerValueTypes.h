#pragma once

#include "domain/models/ScannerModel.h"

#include <QtQml/qqmlregistration.h>

// The catalogue record as a QML value type, so tiles and pages read its properties.
struct ScannerModelValueType {
    Q_GADGET
    QML_FOREIGN(ScannerModel)
    QML_VALUE_TYPE(scannerModel)
};
