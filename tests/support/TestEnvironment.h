#pragma once

#include <QString>
#include <QVariant>

class QQmlApplicationEngine;
class QQuickWindow;
class QQuickItem;
class StandinProcess;

// Shared set-up for test programs: private application folders, the client
// configured against a stand-in service, and the real frame loaded on a route.
namespace TestEnvironment {

// Application data and configuration go to test folders, emptied first.
void init();

// Points the client's configuration at the service (as the run command does).
void useService(const StandinProcess &service);

// Registers the QML modules and loads the frame starting on `route`.
bool loadFrame(QQmlApplicationEngine &engine, const QString &route = QStringLiteral("/"),
               const QVariant &arguments = {});

QQuickWindow *window(QQmlApplicationEngine &engine);
// The first item with this objectName in the frame, or nullptr.
QQuickItem *findItem(QQmlApplicationEngine &engine, const QString &objectName);
// The page on top of the root StackView.
QQuickItem *currentPage(QQmlApplicationEngine &engine);

} // namespace TestEnvironment

// A test program with the client's toolkit set-up (OpenGL scene graph, Material
// style, bundled fonts), as the client itself starts.
#define QUORVEL_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char **argv)                                                                    \
    {                                                                                                  \
        AppStartup::prepareToolkit();                                                                  \
        QGuiApplication app(argc, argv);                                                               \
        AppStartup::initToolkit();                                                                     \
        TestClass test;                                                                                \
        return QTest::qExec(&test, argc, argv);                                                        \
    }
