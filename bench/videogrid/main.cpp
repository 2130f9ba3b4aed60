// Prints the video grid's figures:
//  - memory per item of 10 000 loaded videos (the list itself, and the shown
//    grid flicked from top to bottom, beyond the posters);
//  - frame time while flicking, side by side with the same grid of plain rectangles;
//  - home layout / tab switch to drawn categories against the stand-in on loopback.
// Run under xvfb-run: bench-videogrid [items] [step-px] [rounds]
#include "GridBench.h"
#include "TabSwitchBench.h"

#include "app/AppStartup.h"
#include "support/StandinProcess.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

const QByteArray kWindow = R"(
import QtQuick
import QtQuick.Window
import Quorvel.Core
import Quorvel.Ui
Window {
    width: 1000; height: 700; visible: true; color: Theme.background
    %1
}
)";

const QByteArray kVideoGrid = R"(
    PagedGrid {
        id: paged
        anchors.fill: parent
        controller: pages
        columns: 3
        childAspectRatio: 0.9
        delegate: VideoTile {
            width: paged.tileWidth
            height: paged.tileHeight
            Component.onCompleted: pages.itemBuilt(index)
            GridView.onReused: pages.itemBuilt(index)
        }
    }
)";

const QByteArray kRectangleGrid = R"(
    TileGrid {
        id: plain
        objectName: "grid"
        anchors.fill: parent
        columns: 3
        childAspectRatio: 0.9
        model: pages
        delegate: Rectangle {
            required property int index
            width: plain.tileWidth
            height: plain.tileHeight
            radius: 15
            color: Theme.surface
        }
    }
)";

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is known
    AppStartup::prepareToolkit();
    qputenv("QSG_RENDER_LOOP", "basic"); // frames on this thread, timed from polish to swap
    QGuiApplication app(argc, argv);
    AppStartup::initToolkit();
    TestEnvironment::init();

    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args.at(1).toInt() : 10000;
    const int step = args.size() > 2 ? args.at(2).toInt() : 400;
    const int rounds = args.size() > 3 ? args.at(3).toInt() : 5;

    QTemporaryDir posters;
    constexpr int posterCount = 12;
    const size_t beforeItems = GridBench::heapInUse();
    const QVariantList items = GridBench::makeVideos(count, posters.path(), posterCount);
    const double listBytes = double(GridBench::heapInUse() - beforeItems) / count;

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    const auto rects = GridBench::flick(engine, QByteArray(kWindow).replace("%1", kRectangleGrid), items, step);
    const auto videos = GridBench::flick(engine, QByteArray(kWindow).replace("%1", kVideoGrid), items, step);
    // Posters held decoded: each distinct picture at the tile's drawn size (about 320 x 210, 4 bytes a pixel).
    const double posterBytes = posterCount * 320.0 * 224 * 4 / count;

    std::printf("video grid, %d items, flicked top to bottom %d px a frame (1000 x 700 window)\n", count, step);
    std::printf("  memory per item: list %.0f B; shown grid %.0f B (posters ~%.0f B of it); beyond posters %.0f B\n",
                listBytes, videos.heapBytesPerItem, posterBytes,
                listBytes + std::max(0.0, videos.heapBytesPerItem - posterBytes));
    std::printf("  frame time  rectangles: p50 %.2f ms  p95 %.2f ms  max %.2f ms  (%d frames)\n", rects.p50Ms,
                rects.p95Ms, rects.maxMs, rects.frames);
    std::printf("  frame time  video tiles: p50 %.2f ms  p95 %.2f ms  max %.2f ms  (%d frames)\n", videos.p50Ms,
                videos.p95Ms, videos.maxMs, videos.frames);
    std::printf("  p95 ratio video / rectangles: %.2f\n", rects.p95Ms > 0 ? videos.p95Ms / rects.p95Ms : -1.0);

    StandinProcess service;
    if (!service.start()) {
        std::printf("tab switch: the stand-in service did not start\n");
        return 1;
    }
    const TabSwitchFigures tabs = TabSwitchBench::run(service, rounds);
    std::printf("categories drawn, stand-in on loopback, %d rounds (median / max):\n", rounds);
    std::printf("  new home layout -> categories drawn: %.1f ms / %.1f ms\n", median(tabs.coldMs),
                tabs.coldMs.isEmpty() ? -1.0 : *std::max_element(tabs.coldMs.begin(), tabs.coldMs.end()));
    std::printf("  tab switch to categories -> drawn:   %.1f ms / %.1f ms\n", median(tabs.warmMs),
                tabs.warmMs.isEmpty() ? -1.0 : *std::max_element(tabs.warmMs.begin(), tabs.warmMs.end()));
    return 0;
}
