#pragma once

#include <QList>

class StandinProcess;

// From showing the home layout (or switching back to its middle tab) to the
// first frame with the category tiles drawn, against the stand-in on loopback.
struct TabSwitchFigures {
    QList<double> coldMs; // a new home layout: request, build and draw
    QList<double> warmMs; // profile tab, then back to the categories
};

namespace TabSwitchBench {
TabSwitchFigures run(StandinProcess &service, int rounds);
}
