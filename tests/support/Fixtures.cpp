/*
 * Test helpers that build solid-colour pictures, find and click view delegates, type text through
 * key events and drive a PagingController through every page.
 */
#include "support/Fixtures.h"

#include "presentation/componants/PagingController.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

namespace Fixtures {

QByteArray png(QSize size, QColor fill)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString picture(const QTemporaryDir &dir, const QString &name, QSize size, QColor fill)
{
    const QString path = dir.filePath(name);
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    image.save(path);
    return path;
}

QQuickItem *tileAt(QQuickItem *view, int index)
{
    QQuickItem *item = nullptr;
    // itemAtIndex is called through the meta-object, so a view without that method leaves item
    // null.
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, index));
    return item;
}

void click(QQuickWindow *window, QQuickItem *target, QPointF local)
{
    // Any negative x, such as the default (-1,-1), means the target's centre.
    if (local.x() < 0)
        local = QPointF(target->width() / 2, target->height() / 2);
    QTest::mouseClick(window, Qt::LeftButton, {}, target->mapToScene(local).toPoint());
}

void typeText(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

void loadAllPages(PagingController *pages)
{
    pages->requestFirstPage();
    for (int guard = 0; guard < 20; ++guard) {
        QTRY_VERIFY_WITH_TIMEOUT(!pages->requestPending(), 10000);
        if (pages->status() != PagingController::Ongoing)
            return;
        // Reporting the last item as built is what prompts the next page request; the guard caps
        // the run at 20 pages.
        pages->itemBuilt(pages->itemCount() - 1);
    }
}

} // namespace Fixtures
