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

// One line of the benchmark table (see bench/run.sh); no spreads here.
void figure(const char *id, const char *what, const char *unit, const QString &ours, const QString &baseline,
            const QString &goal)
{
    std::printf("figure\t%s\t%s\t%s\t%s\t-\t%s\t-\t%s\n", id, what, unit, qPrintable(ours), qPrintable(baseline),
                qPrintable(goal));
}

void note(const char *id, const QString &text)
{
    std::printf("note\t%s\t%s\n", id, qPrintable(text));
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
    const QByteArray videoWindow = QByteArray(kWindow).replace("%1", kVideoGrid);
    // What an item costs is what the grid grows by per item: the same grid
    // with a short list, flicked the same way, holds the same posters, the same
    // tiles and the same engine, so the difference is the items' own. A first
    // short run (discarded) compiles the tiles and fills the picture cache.
    const int shortCount = std::min(count, 300);
    const QVariantList shortItems = items.mid(0, shortCount);
    GridBench::flick(engine, videoWindow, shortItems, step);
    const auto videos = GridBench::flick(engine, videoWindow, items, step);
    const auto shortList = GridBench::flick(engine, videoWindow, shortItems, step);
    const double gridBytes = count > shortCount
        ? double(videos.heapGrowth) - double(shortList.heapGrowth) : double(videos.heapGrowth);
    const double perItem = listBytes + gridBytes / std::max(1, count - shortCount);

    figure("P5", "video grid: memory per item beyond the posters", "B", QString::number(perItem, 'f', 0),
           QStringLiteral("-"), QStringLiteral("<=2048"));
    figure("P5", "video grid: p95 frame time flicking, vs plain rectangles", "ms", QString::number(videos.p95Ms, 'f', 2),
           QString::number(rects.p95Ms, 'f', 2), QStringLiteral("ratio<=1.2"));
    note("P5", QStringLiteral("%1 items, 3 columns, 1000 x 700 window, flicked top to bottom %2 px a frame, frames timed "
                              "from setting the position (the rows scrolling in are bound then) to the swap, on one "
                              "thread; posters: 12 distinct local pictures, warm in the picture cache after the first rows")
                   .arg(count).arg(step));
    note("P5", QStringLiteral("memory per item: the list %1 B + the grid's growth %2 B (heap of the flicked grid with %3 "
                              "items minus with %4: %5 MB vs %6 MB, the fixed part being engine, tiles and posters)")
                   .arg(listBytes, 0, 'f', 0).arg(gridBytes / std::max(1, count - shortCount), 0, 'f', 0)
                   .arg(count).arg(shortCount).arg(videos.heapGrowth / 1e6, 0, 'f', 1)
                   .arg(shortList.heapGrowth / 1e6, 0, 'f', 1));
    note("P5", QStringLiteral("frame time p50/p95/max: video tiles %1/%2/%3 ms (%4 frames), rectangles %5/%6/%7 ms (%8 frames)")
                   .arg(videos.p50Ms, 0, 'f', 2).arg(videos.p95Ms, 0, 'f', 2).arg(videos.maxMs, 0, 'f', 2).arg(videos.frames)
                   .arg(rects.p50Ms, 0, 'f', 2).arg(rects.p95Ms, 0, 'f', 2).arg(rects.maxMs, 0, 'f', 2).arg(rects.frames));

    const auto steps = [](const FlickFigures &f) {
        return QStringLiteral("%1/%2/%3/%4/%5").arg(f.layoutMs, 0, 'f', 2).arg(f.polishMs, 0, 'f', 2)
            .arg(f.syncMs, 0, 'f', 2).arg(f.renderMs, 0, 'f', 2).arg(f.swapMs, 0, 'f', 2);
    };
    note("P5", QStringLiteral("mean ms per frame in layout/polish/sync/render/swap: video tiles %1, rectangles %2")
                   .arg(steps(videos), steps(rects)));

    StandinProcess service;
    if (!service.start()) {
        std::fprintf(stderr, "tab switch: the stand-in service did not start\n");
        return 1;
    }
    const TabSwitchFigures tabs = TabSwitchBench::run(service, rounds);
    const auto maxOf = [](const QList<double> &v) { return v.isEmpty() ? -1.0 : *std::max_element(v.begin(), v.end()); };
    figure("tabs", "new home layout -> categories drawn (stand-in)", "ms", QString::number(median(tabs.coldMs), 'f', 1),
           QStringLiteral("-"), QStringLiteral("-"));
    figure("tabs", "tab switch to the categories -> drawn (stand-in)", "ms", QString::number(median(tabs.warmMs), 'f', 1),
           QStringLiteral("-"), QStringLiteral("-"));
    note("tabs", QStringLiteral("median of %1 rounds; max %2 ms (new layout), %3 ms (tab switch)")
                     .arg(rounds).arg(maxOf(tabs.coldMs), 0, 'f', 1).arg(maxOf(tabs.warmMs), 0, 'f', 1));
    return 0;
}
