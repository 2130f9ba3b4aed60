#pragma once

#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QSize>
#include <QString>

class PagingController;
class QQuickItem;
class QQuickWindow;
class QTemporaryDir;

// Small helpers that several test programs share: pictures to pick or serve,
// and the member's clicks and keys on a real window.
namespace Fixtures {

// A plain picture of `size` filled with `fill`, as PNG bytes.
QByteArray png(QSize size = QSize(8, 8), QColor fill = Qt::green);
// The same picture written into `dir` under `name`; its path.
QString picture(const QTemporaryDir &dir, const QString &name, QSize size = QSize(32, 32),
                QColor fill = Qt::darkCyan);

// A left click at `local` in the item (its centre when not given).
void click(QQuickWindow *window, QQuickItem *target, QPointF local = QPointF(-1, -1));
// The delegate a grid or list view has built for `index`, or null.
QQuickItem *tileAt(QQuickItem *view, int index);
// Types `text` key by key into whatever has the keyboard focus.
void typeText(QQuickWindow *window, const QString &text);

// Drives a grid's controller as the grid does: the first page, then the last
// item built after each page, until the list ends or fails.
void loadAllPages(PagingController *pages);

} // namespace Fixtures
