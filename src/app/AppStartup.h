#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>

class QQmlApplicationEngine;

// The start-up sequence: every step awaited before the next, then the frame.
class AppStartup
{
public:
    // Before the application object exists: pick OpenGL for the scene graph.
    static void prepareToolkit();
    // After it exists: process-wide settings that need the application object.
    static void initToolkit();

    // Steps 2 to 7; then the frame is loaded into `engine`.
    static QCoro::Task<bool> run(QQmlApplicationEngine &engine);

    // Joins the layers: the feedback reporter follows the REST client, and the
    // end of a session (sign-out, a refused token) removes the stored token and
    // shows the sign-in route. Done once, before anything is sent.
    static void connectLayers();

    // Opens the frame (settings applied first) into an engine.
    static bool loadFrame(QQmlApplicationEngine &engine);

    // The steps run so far, by name, in order; start-up tests read it.
    static QStringList stepsRun();
};
