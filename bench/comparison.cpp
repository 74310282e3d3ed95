/*
 * Times a scenario's floor and its program side by side and reports medians. compare runs each
 * once untimed, then alternates floor and program rounds until the round count and, for short
 * scenarios, the floor's time budget or round cap are met. median reduces each series, compare
 * logs each result to standard error, and printTable writes the rows to standard output.
 */
#include "comparison.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Takes the vector by value, so sorting leaves the caller's series in place; an even count
// averages the two middle values, e.g. {1,3,4,8} gives (3+4)/2 = 3.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

double millisecondsOf(const std::function<void()> &action) {
    QElapsedTimer timer;
    timer.start();
    action();
    // nsecsElapsed over 1e6 keeps fractions of a millisecond.
    return double(timer.nsecsElapsed()) / 1e6;
}

Comparison compare(const QString &scenario, const QString &size, const QString &target,
                   const Rounds &rounds, const TimedRun &floor, const TimedRun &program) {
    // The program goes first once: some floors replay what it ran.
    program();
    floor();
    std::vector<double> floorTimes;
    std::vector<double> programTimes;
    std::vector<double> ratios;
    double floorTotal = 0;
    // Stops after rounds.runs rounds once the floor's total reaches floorMs, or at mostRuns: with
    // runs 5 and floorMs 2000, a 50 ms floor stops after 40 rounds and a 1 ms floor at the cap of
    // 200.
    while (int(ratios.size()) < rounds.runs ||
           (floorTotal < rounds.floorMs && int(ratios.size()) < rounds.mostRuns)) {
        floorTimes.push_back(floor());
        programTimes.push_back(program());
        floorTotal += floorTimes.back();
        ratios.push_back(programTimes.back() / floorTimes.back());
    }
    Comparison result{
        scenario,          size, target, median(floorTimes), median(programTimes), median(ratios),
        int(ratios.size())};
    std::fprintf(stderr, "  %s: floor %.1f ms, program %.1f ms, %.2f× over %d rounds\n",
                 qPrintable(scenario), result.floorMs, result.programMs, result.ratio,
                 result.rounds);
    return result;
}

void printTable(const QList<Comparison> &rows, bool smoke) {
    if (smoke)
        std::printf("Smoke run at the small sizes of --quick: the ratios are not measured "
                    "against the targets.\n\n");
    std::printf("| scenario | size | floor | program | ratio | target |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (const Comparison &row : rows)
        std::printf("| %s | %s | %.1f ms | %.1f ms | %.2f× | %s |\n", qPrintable(row.scenario),
                    qPrintable(row.size), row.floorMs, row.programMs, row.ratio,
                    smoke ? "(smoke run)" : qPrintable(row.target));
}
