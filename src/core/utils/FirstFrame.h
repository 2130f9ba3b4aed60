#pragma once

#include <QObject>
#include <QQuickWindow>
#include <functional>
#include <memory>

// Runs `action` once, on the GUI thread, after the window's next frame is on
// screen (right away when there is no window).
inline void afterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> action)
{
    if (!window) {
        action();
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        window, &QQuickWindow::frameSwapped, context,
        [connection, action = std::move(action)] {
            if (!*connection)
                return;
            QObject::disconnect(*connection);
            *connection = {};
            action();
        },
        Qt::QueuedConnection);
    window->update();
}
