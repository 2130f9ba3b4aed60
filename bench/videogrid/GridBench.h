#pragma once

#include <QString>
#include <QtGlobal>
#include <QVariantList>

class QQmlEngine;

// One grid flicked from top to bottom, a frame at a time.
struct FlickFigures {
    int frames = 0;
    double p50Ms = 0;
    double p95Ms = 0;
    double maxMs = 0;
    qint64 heapGrowth = 0; // heap in use while the flicked grid is shown, beyond what was in use before
    // Mean time per frame in each step: rows laid out and bound as the
    // position is set, the rest of the polish, scene synchronised, drawn, and
    // the buffers swapped (with a software OpenGL, the drawing happens there).
    double layoutMs = 0;
    double polishMs = 0;
    double syncMs = 0;
    double renderMs = 0;
    double swapMs = 0;
};

namespace GridBench {

// `items` Video records whose posters are the pictures in `posterDir`.
QVariantList makeVideos(int count, const QString &posterDir, int posterCount);
// Heap in use, in bytes.
size_t heapInUse();
// Shows `qml` (a grid bound to the context property "pages") and flicks it to its end.
FlickFigures flick(QQmlEngine &engine, const QByteArray &qml, const QVariantList &items, int stepPx);

} // namespace GridBench
