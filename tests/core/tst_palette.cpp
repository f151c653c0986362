/*
 * Checks the colours of the palette by measuring them. Known ratios first pin down the contrast
 * function itself, because the two readability tests then rely on it to judge the pairs of the
 * light and the dark scheme. Those tests take their rows from one shared template, so a pair added
 * to the lists in the palette is measured in both schemes without a change here. The last test
 * switches the current scheme, which is shared state, and sets it back to light at its end.
 */
#include "palette.h"

#include <QTest>

// Both variants of the palette keep every pairing of text and background readable (WCAG AA, 4.5:1).
class TestPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contrastIsTheWcagRatio_data();
    void contrastIsTheWcagRatio();
    void textIsReadableOnItsBackground_data();
    void textIsReadableOnItsBackground();
    void controlsStandOutFromTheirBackground_data();
    void controlsStandOutFromTheirBackground();
    void currentFollowsTheChosenScheme();
};

void TestPalette::contrastIsTheWcagRatio_data()
{
    QTest::addColumn<quint32>("first");
    QTest::addColumn<quint32>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << 0xFF000000u << 0xFFFFFFFFu << 21.0;
    QTest::newRow("white on black") << 0xFFFFFFFFu << 0xFF000000u << 21.0;
    QTest::newRow("the same colour") << 0xFF2563EBu << 0xFF2563EBu << 1.0;
    // With the grey's linear luminance near 0.184, the ratio is 1.05 / 0.234, about 4.48: just
    // under the 4.5 asked of text below.
    QTest::newRow("mid grey on white") << 0xFF777777u << 0xFFFFFFFFu << 4.48;
}

void TestPalette::contrastIsTheWcagRatio()
{
    QFETCH(quint32, first);
    QFETCH(quint32, second);
    QFETCH(double, ratio);
    // The expected ratios are rounded to two decimals, so an exact comparison would fail for the
    // grey.
    QVERIFY2(qAbs(Palette::contrast(first, second) - ratio) < 0.01,
             qPrintable(QString::number(Palette::contrast(first, second))));
}

namespace {

// One row for each pair of each variant, named after both; the pair's two colours come from read.
template<typename Pair, typename Read>
void addRowsOfBothVariants(QList<Pair> (*pairs)(const PaletteRoles&), Read read)
{
    for (const auto& [scheme, name] :
         {std::pair{Palette::Scheme::light, "light"}, std::pair{Palette::Scheme::dark, "dark"}}) {
        for (const Pair& pair : pairs(Palette::roles(scheme))) {
            const auto [first, second] = read(pair);
            // The scheme's name keeps the rows of a pair apart, since the same pair occurs in
            // both. The values go in by column order, so read must return them in the order in
            // which the caller added its columns.
            QTest::addRow("%s: %s", name, qPrintable(pair.name)) << first << second;
        }
    }
}

} // namespace

void TestPalette::textIsReadableOnItsBackground_data()
{
    QTest::addColumn<quint32>("text");
    QTest::addColumn<quint32>("background");
    // Pair is deduced from the function pointer; the lambda alone could not tell the template
    // which type it reads.
    addRowsOfBothVariants(&Palette::textPairs, [](const Palette::TextPair& pair) {
        return std::pair{pair.text, pair.background};
    });
}

void TestPalette::textIsReadableOnItsBackground()
{
    QFETCH(quint32, text);
    QFETCH(quint32, background);
    const double ratio = Palette::contrast(text, background);
    // The unrounded ratio is compared: 4.497 fails, even though the message would print it as
    // 4.50.
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 : 1").arg(ratio, 0, 'f', 2)));
}

void TestPalette::controlsStandOutFromTheirBackground_data()
{
    QTest::addColumn<quint32>("mark");
    QTest::addColumn<quint32>("background");
    addRowsOfBothVariants(&Palette::controlPairs, [](const Palette::ControlPair& pair) {
        return std::pair{pair.mark, pair.background};
    });
}

void TestPalette::controlsStandOutFromTheirBackground()
{
    QFETCH(quint32, mark);
    QFETCH(quint32, background);
    const double ratio = Palette::contrast(mark, background);
    // Marks need 3:1, the lower limit WCAG sets for parts of controls, and not the 4.5:1 of text.
    QVERIFY2(ratio >= 3.0, qPrintable(QStringLiteral("%1 : 1").arg(ratio, 0, 'f', 2)));
}

void TestPalette::currentFollowsTheChosenScheme()
{
    // Needs light as the scheme at the start, so a test that runs earlier must not leave dark
    // behind.
    QCOMPARE(Palette::currentScheme(), Palette::Scheme::light);
    QCOMPARE(Palette::current().surface, Palette::light.surface);
    Palette::setCurrent(Palette::Scheme::dark);
    QCOMPARE(Palette::current().surface, Palette::dark.surface);
    // Were the two surfaces equal, the comparisons above would pass even if setCurrent changed
    // nothing.
    QVERIFY(Palette::dark.surface != Palette::light.surface);
    Palette::setCurrent(Palette::Scheme::light);
    QCOMPARE(Palette::current().text, Palette::light.text);
}

QTEST_APPLESS_MAIN(TestPalette)
#include "tst_palette.moc"
