#pragma once

#include <QList>
#include <QString>
#include <functional>

// One scenario timed side by side: the floor and the program, each a run that returns the
// milliseconds of the part it measures (set-up work between runs stays out of the figure).
struct Comparison {
    QString scenario;
    QString size;
    QString target;
    double floorMs = 0; // the median round of each
    double programMs = 0;
    double ratio = 0; // the median of each round's program over its own floor
    int rounds = 0;
};

using TimedRun = std::function<double()>;

// How many rounds a comparison takes: at least `runs`, and for a short scenario as many more
// as fill `floorMs` of the floor's time, up to `mostRuns`, so that a few milliseconds of a
// neighbour's noise do not decide a scenario of a few milliseconds.
struct Rounds {
    int runs = 5;
    double floorMs = 0;
    int mostRuns = 200;
};

// One untimed round first (caches, prepared statements), then rounds of the floor followed by
// the program. The ratio pairs each program run with the floor run just before it: the two
// ran a moment apart, under the same load, where medians taken apart would set a floor from
// a quiet second against a program from a busy one.
Comparison compare(const QString &scenario, const QString &size, const QString &target,
                   const Rounds &rounds, const TimedRun &floor, const TimedRun &program);

// Milliseconds `action` took.
double millisecondsOf(const std::function<void()> &action);

// The rows as a Markdown table; a smoke run's targets are shown as not applying.
void printTable(const QList<Comparison> &rows, bool smoke = false);
