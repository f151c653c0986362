/*
 * Feeds scripted window states to the integrity monitor and collects the absences it reports, in
 * whole seconds. Each row of steps runs on its own monitor and a manual clock, so no real time
 * passes. A step first decides whether the monitor is watching, then places the clock, then
 * notifies the state, and the result of that last call depends on the first two.
 */
#include "academy/quiz_integrity_monitor.h"
#include "clock.h"
#include "manual_clock.h"

#include <QTest>

namespace {

QuizIntegrityMonitor::WindowState stateNamed(const QString& name)
{
    using enum QuizIntegrityMonitor::WindowState;
    const QHash<QString, QuizIntegrityMonitor::WindowState> states{{QStringLiteral("inactive"), inactive},
                                                                   {QStringLiteral("hidden"), hidden},
                                                                   {QStringLiteral("paused"), paused},
                                                                   {QStringLiteral("detached"), detached},
                                                                   {QStringLiteral("resumed"), resumed}};
    // A misspelt state name in a row would quietly count as "resumed".
    return states.value(name, resumed);
}

} // namespace

// The integrity monitor on the clock, without any window: which returns are violations, and of how long.
class TestQuizIntegrityMonitor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void returns_data();
    void returns();
};

void TestQuizIntegrityMonitor::returns_data()
{
    // Steps: "<state> <milliseconds on the clock>"; "handling" after it while a violation's dialog is open.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<qint64>>("violations");
    QTest::newRow("1.999 s") << QStringList{"inactive 0", "resumed 1999"} << QList<qint64>{};
    // The limit is inclusive: 2000 ms is reported as 2, while 1999 ms is no violation.
    QTest::newRow("exactly 2 s") << QStringList{"inactive 0", "resumed 2000"} << QList<qint64>{2};
    // The absence counts from the first leave: 3500 - 0 gives 3 after the fraction is dropped.
    // Counted from "hidden" it would be 2500, thus 2.
    QTest::newRow("inactive, hidden, resumed: from the inactive")
        << QStringList{"inactive 0", "hidden 1000", "resumed 3500"} << QList<qint64>{3};
    QTest::newRow("resumed without a leave") << QStringList{"resumed 9000"} << QList<qint64>{};
    // Only the first absence, 4000 - 0, is reported. The leave at 5000 comes while watching is off
    // and must not be remembered, or the return at 30000 would report 25.
    QTest::newRow("a second leave while the dialog is open")
        << QStringList{"paused 0", "resumed 4000", "inactive 5000 handling", "resumed 20000 handling", "resumed 30000"}
        << QList<qint64>{4};
    // "detached" does not begin an absence, so even eight seconds later nothing is reported.
    QTest::newRow("detached") << QStringList{"detached 0", "resumed 8000"} << QList<qint64>{};
}

void TestQuizIntegrityMonitor::returns()
{
    QFETCH(QStringList, steps);
    ManualClock clock;
    QuizIntegrityMonitor monitor(&clock);
    QList<qint64> violations;
    for (const QString& step : steps) {
        const QStringList parts = step.split(u' ');
        // A third word in the step turns watching off for that step only, since this is set anew
        // each time.
        monitor.setWatching(parts.size() < 3);
        // The number is an absolute position on the clock, not an amount added to the previous
        // step.
        clock.setOffset(parts[1].toLongLong());
        if (const std::optional<qint64> away = monitor.notify(stateNamed(parts[0]))) {
            violations.append(*away);
        }
    }
    QTEST(violations, "violations");
}

QTEST_GUILESS_MAIN(TestQuizIntegrityMonitor)
#include "tst_quiz_integrity_monitor.moc"
