/*
 * Generates poster pictures and video records, then measures scrolling a QML grid through them one
 * step per frame. makeVideos() writes posterCount coloured PNGs into posterDir and builds count
 * Video records that reuse them in turn, so it must run before flick() needs the files. flick()
 * hands the records to a PagingController exposed as the context property "pages" and creates the
 * window from the given QML. It then moves the view by stepPx each frame until the end and returns
 * frame-time percentiles, the mean time of each window phase and the heap growth. Both heap
 * readings go through heapInUse().
 */
#include "GridBench.h"

#include "presentation/componants/PagingController.h"
#include "domain/models/Video.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>

namespace GridBench {

QVariantList makeVideos(int count, const QString &posterDir, int posterCount)
{
    for (int i = 0; i < posterCount; ++i) {
        QImage image(640, 360, QImage::Format_RGB32);
        // Spreads the hues evenly around the wheel: with 6 posters, poster 2 gets hue 120.
        image.fill(QColor::fromHsv(i * 360 / posterCount, 160, 200));
        QPainter painter(&image);
        painter.setPen(Qt::white);
        painter.drawEllipse(image.rect().adjusted(100, 40, -100, -40));
        painter.end();
        image.save(posterDir + QStringLiteral("/poster%1.png").arg(i));
    }
    QVariantList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        Video video;
        video.id = i + 1;
        video.url = QStringLiteral("https://vimeo.com/%1").arg(76979871 + i);
        video.title = QStringLiteral("Lesson %1: Capturing the upper jaw in one sweep").arg(i + 1);
        // Records reuse the posters in turn: with 8 posters, record index 10 shows poster2.png.
        video.poster = QUrl::fromLocalFile(posterDir + QStringLiteral("/poster%1.png").arg(i % posterCount)).toString();
        items.append(QVariant::fromValue(video));
    }
    return items;
}

size_t heapInUse()
{
    // Gives free memory back to the system before reading uordblks, the bytes held in allocated
    // chunks.
    malloc_trim(0);
    return mallinfo2().uordblks;
}

FlickFigures flick(QQmlEngine &engine, const QByteArray &qml, const QVariantList &items, int stepPx)
{
    FlickFigures figures;
    // Frees objects left from an earlier flick before the baseline reading, so freeing them later
    // cannot shrink this run's growth.
    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const size_t before = heapInUse();
    auto pages = std::make_unique<PagingController>();
    pages->appendLastPage(items);
    engine.rootContext()->setContextProperty(QStringLiteral("pages"), pages.get());

    QQmlComponent component(&engine);
    // The qrc URL gives relative references in the QML a base to resolve against.
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench/Grid.qml")));
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        qWarning() << component.errors();
        return figures;
    }
    QQuickItem *view = window->findChild<QQuickItem *>(QStringLiteral("grid"));
    if (!view)
        view = window->findChild<QQuickItem *>(QStringLiteral("pagedGridView"));
    if (!view) {
        qWarning("no grid in the benchmark window");
        return figures;
    }
    window->show();
    QEventLoop loop;
    QTimer::singleShot(1500, &loop, &QEventLoop::quit); // first frames and posters
    loop.exec();

    // Each frame moves the grid one step, set just before the frame's polish.
    QList<double> times;
    QElapsedTimer clock;
    bool atEnd = false;
    double lastMark = 0;
    // Where each frame's time goes: the moments between the window's steps.
    double *phases[] = {&figures.layoutMs, &figures.polishMs, &figures.syncMs, &figures.renderMs, &figures.swapMs};
    const auto mark = [&](int phase) {
        // Signals before the first afterAnimating come with no started clock, and they are
        // ignored.
        if (!clock.isValid())
            return;
        const double now = clock.nsecsElapsed() / 1e6;
        *phases[phase] += now - lastMark;
        lastMark = now;
    };
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [&] {
        const double y = view->property("contentY").toDouble();
        // For example, contentHeight 5000, height 800, originY 0 and bottomMargin 0 give an end of
        // 4200.
        const double end = view->property("contentHeight").toDouble() - view->height()
                           + view->property("originY").toDouble() + view->property("bottomMargin").toDouble();
        // The view keeps whole pixels: a fractional end is reached within one.
        atEnd = y >= end - 1;
        // The view lays out and binds the rows that scroll in as the position is set: timed too.
        clock.start();
        // min() makes the last step land exactly on the end; atEnd was decided before this move,
        // so one more frame at the end is drawn before the loop quits.
        view->setProperty("contentY", std::min(y + stepPx, end));
        lastMark = 0;
        mark(0);
    });
    // A direct connection runs the mark the moment the signal is emitted, on whatever thread
    // renders, instead of queuing it.
    QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [&] { mark(1); }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::afterSynchronizing, window, [&] { mark(2); }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::afterRendering, window, [&] { mark(3); }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        mark(4);
        // Only frames that started with an afterAnimating step are counted.
        if (clock.isValid())
            times << clock.nsecsElapsed() / 1e6;
        if (atEnd)
            loop.quit();
        else
            window->requestUpdate();
    });
    window->requestUpdate();
    // Upper bound of ten minutes in case the end is never reached.
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    // Removes every connection on the window, because the lambdas refer to locals of this
    // function.
    QObject::disconnect(window, nullptr, nullptr, nullptr);

    engine.collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Measured while the grid is still shown; root is released below.
    figures.heapGrowth = qint64(heapInUse()) - qint64(before);
    std::sort(times.begin(), times.end());
    figures.frames = int(times.size());
    std::fprintf(stderr, "flicked %lld items: %d frames\n", static_cast<long long>(items.size()), figures.frames);
    for (double *phase : phases)
        *phase /= std::max<qsizetype>(1, times.size());
    if (!times.isEmpty()) {
        figures.p50Ms = times.at(times.size() / 2);
        // Over 40 sorted frames, p50 is index 20 and p95 is index 38.
        figures.p95Ms = times.at(std::min<qsizetype>(times.size() - 1, times.size() * 95 / 100));
        figures.maxMs = times.last();
    }
    root.reset();
    // Cleared before the unique_ptr destroys pages on return.
    engine.rootContext()->setContextProperty(QStringLiteral("pages"), nullptr);
    return figures;
}

} // namespace GridBench
