#pragma once

class QQmlApplicationEngine;

// Start-up timings for the benchmarks. Each mark logs one line
//   timing <step> <monotonic clock in ns> <resident size in kB>
// under the logging category "quorvel.startup.timing", which is off by default:
// with the category off a mark costs one check and nothing else changes.
namespace StartupTrace {

// Marks the end of a start-up step.
void mark(const char *step);

// Marks "first-frame" once, when the first window the engine creates has put
// its first frame on screen.
void watchFirstFrame(QQmlApplicationEngine &engine);

} // namespace StartupTrace
