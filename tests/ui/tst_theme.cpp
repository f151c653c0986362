#include "app/portal_color_scheme.h"
#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/card.h"
#include "kit/card_list_view.h"
#include "kit/dialog.h"
#include "kit/icon_font.h"
#include "kit/state_card.h"
#include "kit/theme.h"
#include "settings_portal_stand_in.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// Paints the widget into a picture and reads one point of it, in the widget's own coordinates. As
// the grab paints anew, the result does not wait for a pending repaint on screen.
QColor pixelAt(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

// Takes a member pointer and looks it up in the variant current at the time of the call:
// role(&PaletteRoles::surface) gives the light surface before a switch and the dark one after it.
QColor role(quint32 PaletteRoles::*member)
{
    return QColor::fromRgba(Palette::current().*member);
}

// The strongest contrast of any pixel of the area against the colour.
double strongestContrast(const QImage& image, const QRect& area, const QColor& against)
{
    // A contrast ratio is 1 for equal colours and never less, so this is also the answer for an
    // area of nothing but the given colour.
    double strongest = 1;
    // bottom() and right() are the last pixels inside a QRect, hence <=: a height of 24 from 0
    // ends at 23.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            strongest = std::max(strongest, Palette::contrast(image.pixelColor(x, y).rgba(), against.rgba()));
        }
    }
    return strongest;
}

// The box of a check box, as it is drawn at its start.
QRect boxOf(const QCheckBox* box)
{
    // Cuts off the label, whose dark or light letters would otherwise supply the contrast the box
    // itself lacks. A check box 30 high gives an area of 24 by 30, one 20 high gives 20 by 20.
    return QRect(0, 0, std::min(box->height(), 24), box->height());
}

} // namespace

// The program's light and dark variants: the desktop's preference through the portal's Settings
// interface (a stand-in on a private session bus), the user's choice over it, and the pieces that follow live.
class TestTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void followsThePortalAtStartAndWhenItChanges();
    void readsAnOlderPortalThroughRead();
    void theUsersChoiceComesFirst_data();
    void theUsersChoiceComesFirst();
    void piecesTakeTheOtherVariantLive();
    void choiceNamesAreRead_data();
    void choiceNamesAreRead();
    void controlStatesStandOut_data();
    void controlStatesStandOut();
};

void TestTheme::initTestCase()
{
    // The style is set once for the whole program; the light scheme checked next is the start that
    // the tests and cleanup rely on.
    AppStyle::apply(*qApp);
    QCOMPARE(Theme::instance()->scheme(), Palette::Scheme::light);
}

void TestTheme::cleanup()
{
    // Both inputs are undone, since either one left over would decide the next test's scheme. With
    // the choice on system and no desktop preference the result must be light.
    Theme::instance()->setChoice(Theme::Choice::system);
    Theme::instance()->setDesktopPreference(std::nullopt);
    QCOMPARE(Theme::instance()->scheme(), Palette::Scheme::light);
}

void TestTheme::followsThePortalAtStartAndWhenItChanges()
{
    // The portal speaks in numbers: 1 asks for dark, 2 for light, 0 states no preference. It is
    // started before the follower so that the first read finds it.
    SettingsPortalStandIn portal(1);
    QVERIFY(portal.start());
    PortalColorScheme follower;
    follower.start();
    // The answer comes over the bus, so the scheme is polled for rather than compared at once.
    QTRY_COMPARE(Theme::instance()->scheme(), Palette::Scheme::dark);
    // The application's palette has to move along with the theme, not just the theme's own record
    // of the scheme.
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor::fromRgba(Palette::dark.pageBackground));

    portal.setColorScheme(2);
    QTRY_COMPARE(Theme::instance()->scheme(), Palette::Scheme::light);
    portal.setColorScheme(1);
    QTRY_COMPARE(Theme::instance()->scheme(), Palette::Scheme::dark);
    // No preference is the light variant.
    portal.setColorScheme(0);
    QTRY_COMPARE(Theme::instance()->scheme(), Palette::Scheme::light);
}

void TestTheme::readsAnOlderPortalThroughRead()
{
    SettingsPortalStandIn portal(1, SettingsPortalStandIn::Version::readOnly);
    QVERIFY(portal.start());
    PortalColorScheme follower;
    follower.start();
    QTRY_COMPARE(Theme::instance()->scheme(), Palette::Scheme::dark);
}

void TestTheme::theUsersChoiceComesFirst_data()
{
    QTest::addColumn<Theme::Choice>("choice");
    QTest::addColumn<uint>("desktop");
    QTest::addColumn<Palette::Scheme>("shown");
    // In the first three rows the desktop alone would lead to the opposite or to the default. The
    // last row leaves the choice to the system and so shows that the portal's answer does arrive
    // within the test's wait.
    QTest::newRow("light over a dark desktop") << Theme::Choice::light << 1u << Palette::Scheme::light;
    QTest::newRow("dark over a light desktop") << Theme::Choice::dark << 2u << Palette::Scheme::dark;
    QTest::newRow("dark over no preference") << Theme::Choice::dark << 0u << Palette::Scheme::dark;
    QTest::newRow("system follows a dark desktop") << Theme::Choice::system << 1u << Palette::Scheme::dark;
}

void TestTheme::theUsersChoiceComesFirst()
{
    QFETCH(Theme::Choice, choice);
    QFETCH(uint, desktop);
    QFETCH(Palette::Scheme, shown);
    // Set before the follower starts, so the portal's answer meets a choice already in force.
    Theme::instance()->setChoice(choice);
    SettingsPortalStandIn portal(desktop);
    QVERIFY(portal.start());
    PortalColorScheme follower;
    follower.start();
    // The portal's answer has come when a second, known change arrives.
    portal.setColorScheme(desktop);
    // A fixed wait on purpose: the expected scheme already holds before the portal answers in the
    // rows with a choice, so polling would pass too early to notice the answer overriding it.
    QTest::qWait(200);
    QCOMPARE(Theme::instance()->scheme(), shown);
}

// Builds the pieces in the light variant, keeps pictures of them, switches to dark and compares
// the very same objects. Nothing is rebuilt in between, so a colour fixed at construction would
// show.
void TestTheme::piecesTakeTheOtherVariantLive()
{
    QWidget window;
    window.resize(480, 640);
    auto* layout = new QVBoxLayout(&window);
    auto* card = new Card;
    card->setMinimumHeight(60);
    layout->addWidget(card);
    auto* list = new CardListView;
    QStandardItemModel model;
    list->setModel(&model);
    list->setMinimumHeight(120);
    layout->addWidget(list);
    StateCard* failure = StateCard::error(QStringLiteral("Gagal memuat."));
    layout->addWidget(failure);
    auto* badge = new Badge(QStringLiteral("Hadir"), Tone::success);
    layout->addWidget(badge);
    auto* button = new QPushButton(QStringLiteral("Kirim"));
    button->setIcon(IconFont::icon(Icon::send, Tone::info, 16));
    layout->addWidget(button);
    const auto iconColour = [button] {
        // Brought to one pixel format, so that two icon pictures differ by their pixels and not by
        // how they are stored.
        return button->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage lightIcon = iconColour();
    auto* failureText = failure->findChild<QLabel*>();
    QVERIFY(failureText);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage lightBadge = badge->grab().toImage();
    const QPoint inCard(card->width() / 2, card->height() / 2);
    QCOMPARE(pixelAt(card, inCard), role(&PaletteRoles::surface));
    // The model is empty, so no card covers this point and the list's own background shows.
    QCOMPARE(pixelAt(list->viewport(), QPoint(10, 10)), role(&PaletteRoles::pageBackground));
    QCOMPARE(failureText->palette().color(QPalette::WindowText), role(&PaletteRoles::redText));

    QSignalSpy changed(Theme::instance(), &Theme::changed);
    Theme::instance()->setChoice(Theme::Choice::dark);
    // One switch must announce itself once; a second signal would make every listener restyle
    // twice.
    QCOMPARE(changed.count(), 1);
    // From here on the dark palette is named outright instead of through role(), so the check
    // would also fail if the current palette had not changed.
    QCOMPARE(pixelAt(card, inCard), QColor::fromRgba(Palette::dark.surface));
    QCOMPARE(pixelAt(list->viewport(), QPoint(10, 10)), QColor::fromRgba(Palette::dark.pageBackground));
    QCOMPARE(pixelAt(&window, QPoint(2, 2)), QColor::fromRgba(Palette::dark.pageBackground));
    QCOMPARE(failureText->palette().color(QPalette::WindowText), QColor::fromRgba(Palette::dark.redText));
    // A badge and an icon a screen made before the switch take the new variant's colour too.
    QCOMPARE(badge->color(), QColor::fromRgba(Palette::dark.green));
    // The light picture was taken before the switch, so equality would mean the badge was drawn in
    // its old colours.
    QVERIFY(badge->grab().toImage() != lightBadge);
    QVERIFY(iconColour() != lightIcon);

    // A dialog opened now is drawn dark; switching back while it shows redraws it light.
    auto* dialog = new Dialog(&window, QStringLiteral("Buang Perubahan?"), QStringLiteral("Isian belum dikirim."));
    dialog->addButton(QStringLiteral("Lanjut Mengisi"), QVariant());
    dialog->open();
    // Lets the opened dialog be laid out, as the point below is worked out from its panel's width.
    QCoreApplication::processEvents();
    // Halfway across and 6 pixels down: inside the panel's edge, above its text.
    const QPoint inPanel(dialog->panel()->width() / 2, 6);
    QCOMPARE(pixelAt(dialog->panel(), inPanel), QColor::fromRgba(Palette::dark.surface));
    Theme::instance()->setChoice(Theme::Choice::light);
    QCOMPARE(pixelAt(dialog->panel(), inPanel), QColor::fromRgba(Palette::light.surface));
    QCOMPARE(pixelAt(card, inCard), QColor::fromRgba(Palette::light.surface));
    // Ended here because its parent, the window, lives on this function's stack.
    dialog->finish();
}

void TestTheme::choiceNamesAreRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<Theme::Choice>>("choice");
    QTest::newRow("light") << QStringLiteral("light") << std::optional(Theme::Choice::light);
    // Capitals and surrounding spaces do not matter: "DARK" and " system " give the same choices
    // as their plain forms.
    QTest::newRow("dark in capitals") << QStringLiteral("DARK") << std::optional(Theme::Choice::dark);
    QTest::newRow("system with spaces") << QStringLiteral(" system ") << std::optional(Theme::Choice::system);
    // An unknown or empty name gives no value rather than system, so a caller can tell a bad name
    // from a real choice.
    QTest::newRow("an unknown word") << QStringLiteral("blue") << std::optional<Theme::Choice>();
    QTest::newRow("nothing") << QString() << std::optional<Theme::Choice>();
}

void TestTheme::choiceNamesAreRead()
{
    QFETCH(QString, name);
    QFETCH(std::optional<Theme::Choice>, choice);
    QCOMPARE(Theme::choiceFromName(name), choice);
}

void TestTheme::controlStatesStandOut_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("light") << int(Theme::Choice::light);
    QTest::newRow("dark") << int(Theme::Choice::dark);
}

void TestTheme::controlStatesStandOut()
{
    QFETCH(int, choice);
    // Comes before the controls are made and before the colours below are read, so both belong to
    // the row's variant.
    Theme::instance()->setChoice(Theme::Choice(choice));
    Card card;
    QVBoxLayout* column = card.column();
    auto* input = new QLineEdit;
    column->addWidget(input);
    auto* focused = new QLineEdit;
    column->addWidget(focused);
    auto* unchecked = new QCheckBox(QStringLiteral("Jalankan saat masuk ke komputer"));
    auto* checked = new QCheckBox(QStringLiteral("Tetap berjalan saat jendela ditutup"));
    checked->setChecked(true);
    auto* disabled = new QCheckBox(QStringLiteral("Tetap berjalan saat jendela ditutup"));
    disabled->setEnabled(false);
    for (QCheckBox* box : {unchecked, checked, disabled}) {
        column->addWidget(box);
    }
    card.show();
    // Keyboard focus needs an active window, so being merely exposed would not do for the focused
    // states.
    QVERIFY(QTest::qWaitForWindowActive(&card));
    focused->setFocus();
    // The card's fill, which surrounds the controls and is what their outlines have to stand out
    // from.
    const QColor surface = role(&PaletteRoles::surface);
    const QColor blue = role(&PaletteRoles::blue);
    const auto grab = [](QWidget* widget) { return widget->grab().toImage(); };
    // Each state of a control shows in a colour at least 3 : 1 from what lies beside it (WCAG 1.4.11).
    QVERIFY2(strongestContrast(grab(input), input->rect(), surface) >= 3.0, "an input's outline");
    QVERIFY2(strongestContrast(grab(focused), focused->rect(), surface) >= 3.0, "a focused input's outline");
    QVERIFY2(strongestContrast(grab(unchecked), boxOf(unchecked), surface) >= 3.0, "a check box unchecked");
    const QImage box = grab(checked);
    QVERIFY2(strongestContrast(box, boxOf(checked), surface) >= 3.0, "a check box checked");
    QVERIFY2(strongestContrast(box, boxOf(checked), blue) >= 3.0, "a check box's mark");
    // Takes the focus away from the second input, so the box is now judged in its focused state;
    // its unfocused picture was checked above.
    unchecked->setFocus(Qt::TabFocusReason);
    QVERIFY2(strongestContrast(grab(unchecked), boxOf(unchecked), surface) >= 3.0, "a check box focused");
    // A disabled option is dimmed: its words stand out clearly less than an enabled one's.
    const QRect words = unchecked->rect().adjusted(28, 0, 0, 0);
    // The area starts 28 pixels in, beyond the 24 at most that boxOf covers, so the box does not
    // count towards the words.
    const double enabledWords = strongestContrast(grab(unchecked), words, surface);
    const double disabledWords = strongestContrast(grab(disabled), words, surface);
    // If the enabled words reach 15 : 1, the disabled ones must stay below 9 : 1.
    QVERIFY2(disabledWords < enabledWords * 0.6,
             qPrintable(QStringLiteral("%1 against %2").arg(disabledWords).arg(enabledWords)));
}

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
