#pragma once

#include <QString>
#include <QVariantList>

class QQmlEngine;

// One grid flicked from top to bottom, a frame at a time.
struct FlickFigures {
    int frames = 0;
    double p50Ms = 0;
    double p95Ms = 0;
    double maxMs = 0;
    double heapBytesPerItem = 0; // heap growth of the shown, flicked grid per item
};

namespace GridBench {

// `items` Video records whose posters are the pictures in `posterDir`.
QVariantList makeVideos(int count, const QString &posterDir, int posterCount);
// Heap in use, in bytes.
size_t heapInUse();
// Shows `qml` (a grid bound to the context property "pages") and flicks it to its end.
FlickFigures flick(QQmlEngine &engine, const QByteArray &qml, const QVariantList &items, int stepPx);

} // namespace GridBench
