/*
 * Builds small windows of the kit's widgets, shows them and compares grabbed pixels, palette roles
 * and font sizes with what Palette and TypeScale give. initTestCase applies the style once to the
 * shared application object, and the test functions rely on that. A function ending in _data fills
 * the table whose rows drive its namesake. Windows are shown and waited for before being read:
 * exposed is enough for pixels, while tests that move the focus wait for an active window.
 */
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/chip.h"
#include "kit/dialog.h"
#include "kit/drop_down.h"
#include "kit/notice_box.h"
#include "kit/pull_to_refresh_page.h"
#include "kit/qt_texts.h"
#include "kit/text_label.h"
#include "kit/type_scale.h"
#include "palette.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// The grab renders the widget with its children, and the point counts from the widget's own top
// left corner, not its parent's. It addresses image pixels, which equal widget coordinates at a
// device pixel ratio of 1.
QColor pixelAt(QWidget* widget, QPoint at)
{
    return widget->grab().toImage().pixelColor(at);
}

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrast(const QColor& one, const QColor& other)
{
    // Relative luminance: the weights add up to 1, so white gives 1 and black 0.
    const auto luminance = [](const QColor& colour) {
        // Channels arrive as 0 to 1 from redF and its siblings. They are gamma encoded and have to
        // be made linear before they can be added up.
        const auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    const double a = luminance(one) + 0.05;
    const double b = luminance(other) + 0.05;
    // Larger over smaller, so the order of the arguments does not matter and equal colours give 1.
    return std::max(a, b) / std::min(a, b);
}

// Sends the event straight to the target, wherever the pointer is. A widget that ignores it lets
// Qt pass it on to its parent, which is how a wheel over a control can reach the page. One notch
// is 120, and a negative delta turns towards the user, scrolling down.
void turnWheel(QWidget* target, int delta)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

// The program's look as the style set-up makes it: surfaces, tones and the defaults of Qt's own widgets.
class TestAppStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in the order they are declared, this one once before the
    // others.
    void initTestCase();

    void surfacesDrawWhateverTheWidgetIs_data();
    void surfacesDrawWhateverTheWidgetIs();
    void aNewToneReachesTheTextInside();
    void wheelScrollsThePageUnlessTheControlHasFocus();
    void dropDownListHasTheKitsFrame();
    void focusedButtonsDrawOneRing();
    void dialogFieldsSitOnItsSurface();
    void destructiveChoicesAreRed();
    void qtsOwnTextsReadIndonesian();
    void textRolesTakeTheirSizeFromTheTypeScale_data();
    void textRolesTakeTheirSizeFromTheTypeScale();
};

void TestAppStyle::initTestCase()
{
    // Acts on the one application object, so it holds for the whole run and no test has to repeat
    // it.
    AppStyle::apply(*qApp);
}

// The expected fills are read from the current palette, not written as numbers, so a changed
// palette moves both sides of the comparison.
void TestAppStyle::surfacesDrawWhateverTheWidgetIs_data()
{
    QTest::addColumn<QString>("surface");
    QTest::addColumn<QColor>("fill");
    // fromRgba keeps the alpha part of the value, which the plain QColor constructor would replace
    // with opaque.
    QTest::newRow("pill") << AppStyle::Surface::pill << QColor::fromRgba(Palette::current().blueSoft);
    QTest::newRow("inset") << AppStyle::Surface::inset << QColor::fromRgba(Palette::current().pageBackground);
    QTest::newRow("error box") << AppStyle::Surface::errorBox << QColor::fromRgba(Palette::current().redSoft);
    QTest::newRow("white tile") << AppStyle::Surface::whiteTile << QColor::fromRgba(Palette::current().surface);
}

void TestAppStyle::surfacesDrawWhateverTheWidgetIs()
{
    QFETCH(QString, surface);
    QFETCH(QColor, fill);
    QWidget page;
    // A dark page keeps a default window colour from matching one of the light fills by chance.
    QPalette grey = page.palette();
    grey.setColor(QPalette::Window, Qt::darkGray);
    page.setPalette(grey);
    page.setAutoFillBackground(true);
    page.resize(300, 200);
    auto* label = new TextLabel(QStringLiteral("Leader"), AppStyle::Role::body, &page);
    // The byte array lives until the end of this statement, so the pointer is valid for the call
    // and not after it.
    AppStyle::setSurface(label, surface.toLatin1().constData());
    label->setGeometry(20, 20, 200, 120);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // In the label's 200 by 120 pixels this is halfway across and 20 above the bottom, clear of
    // the corners and below a single line of text at the top or middle.
    QCOMPARE(pixelAt(label, QPoint(100, 100)), fill);
}

void TestAppStyle::aNewToneReachesTheTextInside()
{
    NoticeBox box(NoticeBox::Tone::Advice, QStringLiteral("Data profil belum lengkap."));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The same pointer is read after each change of tone, so the box has to recolour this label in
    // place; rebuilding it would leave the pointer dangling.
    auto* text = box.findChild<QLabel*>(QStringLiteral("noticeText"));
    QCOMPARE(text->palette().color(QPalette::WindowText), QColor::fromRgba(Palette::current().amberText));
    box.setTone(NoticeBox::Tone::Confirmation);
    QCOMPARE(text->palette().color(QPalette::WindowText), QColor::fromRgba(Palette::current().greenText));
    // Back to the first tone, so a change that works in one direction alone does not pass.
    box.setTone(NoticeBox::Tone::Advice);
    QCOMPARE(text->palette().color(QPalette::WindowText), QColor::fromRgba(Palette::current().amberText));
    // Four pixels in from the right at half height: past the text, away from the corners, and read
    // after both changes.
    QCOMPARE(pixelAt(&box, QPoint(box.width() - 4, box.height() / 2)), QColor::fromRgba(Palette::current().amberSoft));
}

void TestAppStyle::wheelScrollsThePageUnlessTheControlHasFocus()
{
    PullToRefreshPage page;
    page.resize(400, 300);
    auto* product = new DropDown(QStringLiteral("Produk"));
    for (const char* name : {"Kulkas", "Televisi", "Mesin Cuci"}) {
        product->addOption(QString::fromLatin1(name), QString::fromLatin1(name));
    }
    auto* tenor = new QSpinBox;
    // Raises the value from 0 to the new minimum of 1, the starting point for the checks below.
    tenor->setRange(1, 12);
    tenor->setAccessibleName(QStringLiteral("Tenor Angsuran"));
    auto* slider = new QSlider(Qt::Horizontal);
    page.contentLayout()->addWidget(product);
    page.contentLayout()->addWidget(tenor);
    page.contentLayout()->addWidget(slider);
    // Forty lines are far taller than the 300 px page. Without them the scroll bar would have no
    // range and its value could not leave 0.
    for (int line = 0; line < 40; ++line) {
        page.contentLayout()->addWidget(new QLabel(QStringLiteral("Baris %1").arg(line)));
    }
    page.show();
    // Active, not just exposed: setFocus gives a widget the keyboard focus only in an active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // No wheel gives them the focus; a click or Tab does.
    for (QWidget* control : std::initializer_list<QWidget*>{product, tenor, slider}) {
        // A spin box comes from Qt with WheelFocus, which would let the very event under test hand
        // it the focus.
        QCOMPARE(control->focusPolicy(), Qt::StrongFocus);
    }

    // The focus is on the page, as after reading it.
    page.setFocus();
    QScrollBar* scroll = page.verticalScrollBar();
    for (QWidget* control : std::initializer_list<QWidget*>{product, tenor, slider}) {
        // Back to the top for each control, so that each one has to let the page scroll by itself.
        scroll->setValue(0);
        for (int step = 0; step < 3; ++step) {
            turnWheel(control, -120);
        }
        // The class name in the message tells which control kept the wheel.
        QVERIFY2(scroll->value() > 0, control->metaObject()->className());
    }
    // Unchanged after three notches each; with the focus, a single notch moves the drop-down from
    // 0 to 1, as below.
    QCOMPARE(product->currentIndex(), 0);
    QCOMPARE(tenor->value(), 1);
    QCOMPARE(slider->value(), 0);

    // With the focus, the wheel is the control's.
    scroll->setValue(0);
    product->setFocus();
    turnWheel(product, -120);
    QCOMPARE(product->currentIndex(), 1);
    tenor->setFocus();
    // Upwards this time: two notches take the value from 1 to 3.
    turnWheel(tenor, 120);
    turnWheel(tenor, 120);
    QCOMPARE(tenor->value(), 3);
    QCOMPARE(scroll->value(), 0);
}

void TestAppStyle::dropDownListHasTheKitsFrame()
{
    QWidget window;
    auto* product = new DropDown(QStringLiteral("Produk"), &window);
    for (const char* name : {"Kulkas", "Televisi", "Mesin Cuci"}) {
        product->addOption(QString::fromLatin1(name), QString::fromLatin1(name));
    }
    product->setGeometry(10, 10, 240, 44);
    window.resize(300, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    product->showPopup();
    // The list opens in a top-level window of its own, so its frame belongs to view()->window()
    // and not to the view.
    QWidget* popup = product->view()->window();
    QTRY_VERIFY(popup->isVisible());
    // Its edge is the kit's light outline all round: no square frame of the platform's menus.
    const QImage image = popup->grab().toImage();
    const QColor outline = QColor::fromRgba(Palette::current().border);
    // The two loops walk all four edges including the corner pixels, so a gap or another colour
    // anywhere on the rim fails.
    for (int x = 0; x < image.width(); ++x) {
        QCOMPARE(image.pixelColor(x, 0), outline);
        QCOMPARE(image.pixelColor(x, image.height() - 1), outline);
    }
    for (int y = 0; y < image.height(); ++y) {
        QCOMPARE(image.pixelColor(0, y), outline);
        QCOMPARE(image.pixelColor(image.width() - 1, y), outline);
    }
    // Options are rows a pointer can hit.
    QVERIFY(product->view()->visualRect(product->model()->index(1, 0)).height() >= 32);
    product->hidePopup();
}

void TestAppStyle::focusedButtonsDrawOneRing()
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    // Holds the focus first, so that each widget under test can be grabbed without it before Tab
    // arrives there.
    auto* start = new Button(QStringLiteral("Mulai"), Button::Variant::Text);
    auto* primary = new Button(QStringLiteral("Kirim"), Button::Variant::Primary);
    auto* secondary = new Button(QStringLiteral("Batal"), Button::Variant::Secondary);
    auto* chosen = new Chip(QStringLiteral("Semua"));
    chosen->setChecked(true);
    auto* other = new Chip(QStringLiteral("Aktif"));
    // This order is also the Tab order, since each widget joins the window's focus chain when the
    // layout takes it.
    for (QWidget* widget : std::initializer_list<QWidget*>{start, primary, secondary, chosen, other}) {
        layout->addWidget(widget);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    start->setFocus();
    // The middle of a button, away from its rounded outline, which is where the ring is drawn.
    const auto middle = [](QWidget* widget) {
        // Half the height covers the rounded ends: a button of 120 by 44 is cut to 76 by 36.
        const int inset = widget->height() / 2;
        return widget->grab().toImage().copy(widget->rect().adjusted(inset, 4, -inset, -4));
    };
    for (QWidget* widget : std::initializer_list<QWidget*>{primary, secondary, chosen, other}) {
        // Has to be taken before the Tab below, while the previous widget still has the focus.
        const QImage unfocused = middle(widget);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(widget->hasFocus());
        // Pixel for pixel the same, so a second focus mark inside the button, such as a dotted
        // rectangle from the style, fails.
        QVERIFY2(middle(widget) == unfocused, widget->metaObject()->className());
        // The ring stands out from the fill and from the page around it.
        const QImage focused = widget->grab().toImage();
        // One pixel in at half height lies on the ring; the fill is read half the height in and 4
        // px down, above the text.
        const QColor ring = focused.pixelColor(1, focused.height() / 2);
        const QColor fill = focused.pixelColor(focused.height() / 2, 4);
        QVERIFY2(contrast(ring, fill) >= 3.0, widget->metaObject()->className());
        QVERIFY2(contrast(ring, QColor::fromRgba(Palette::current().pageBackground)) >= 3.0,
                 widget->metaObject()->className());
    }
}

void TestAppStyle::dialogFieldsSitOnItsSurface()
{
    QWidget window;
    window.resize(900, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* dialog = new Dialog(&window, QStringLiteral("Data Approval"));
    dialog->setWide(true);
    // Many fields scroll inside the dialog, as the approval's do.
    auto* fields = new QWidget;
    auto* layout = new QVBoxLayout(fields);
    layout->addWidget(new QLineEdit);
    // Pushes the field to the top and leaves bare background below it, which is the area the test
    // reads.
    layout->addStretch(1);
    auto* scroller = new QScrollArea;
    scroller->setWidget(fields);
    // Lets the inner widget fill the viewport, so its lower part is on show and not cut short
    // below the field.
    scroller->setWidgetResizable(true);
    scroller->setMinimumHeight(200);
    dialog->contentLayout()->addWidget(scroller);
    dialog->addButton(QStringLiteral("Batal"), QVariant());
    dialog->open();
    // Lets the dialog lay itself out; positions mapped before that would be stale.
    QCoreApplication::processEvents();
    // 20 px above the bottom of the inner widget, translated to the panel because the grab is of
    // the panel. A background painted by the scroll area or its viewport would show at this point.
    const QPoint belowTheField = fields->mapTo(dialog->panel(), QPoint(fields->width() / 2, fields->height() - 20));
    QCOMPARE(pixelAt(dialog->panel(), belowTheField), QColor::fromRgba(Palette::current().surface));
    dialog->finish();
}

void TestAppStyle::destructiveChoicesAreRed()
{
    QWidget window;
    window.resize(900, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* dialog = new Dialog(&window, QStringLiteral("Buang Perubahan?"));
    QPushButton* keep = dialog->addButton(QStringLiteral("Lanjut Mengisi"), QVariant());
    // After the text come the button's value and two flags. With both set, the checks below expect
    // a default button filled red; with the last alone, as for the next button, red lettering.
    QPushButton* discard = dialog->addButton(QStringLiteral("Buang"), true, true, true);
    QPushButton* reject = dialog->addButton(QStringLiteral("Tolak"), false, false, true);
    dialog->open();
    QCoreApplication::processEvents();
    const auto fillOf = [](QPushButton* button) { return pixelAt(button, QPoint(button->height() / 2, 4)); };
    QCOMPARE(fillOf(discard), QColor::fromRgba(Palette::current().redStrong));
    QCOMPARE(fillOf(keep), QColor::fromRgba(Palette::current().surface));
    // Read from the palette and not from pixels, because the edges of drawn letters blend with the
    // fill.
    QCOMPARE(reject->palette().color(QPalette::ButtonText), QColor::fromRgba(Palette::current().redText));
    // Enter still answers with the default, red or not.
    QCOMPARE(qobject_cast<Button*>(discard)->variant(), Button::Variant::Destructive);
    QVERIFY(discard->isDefault());
    dialog->finish();
}

void TestAppStyle::qtsOwnTextsReadIndonesian()
{
    // Has to be installed before the widgets below are created, since they look up their texts as
    // they are built.
    QTranslator translator;
    QVERIFY(QtTexts::load(translator));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // What a person reads: without the mnemonic's "&" and the shortcut after the tab.
    const auto shown = [](const QString& text) { return text.section(u'\t', 0, 0).remove(u'&'); };

    QLineEdit edit(QStringLiteral("1.500.000"));
    // The caller owns this menu. Declared after the field, it is destroyed before it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList actions;
    for (const QAction* action : menu->actions()) {
        // Separators carry no text and would put empty entries in the list.
        if (!action->isSeparator()) {
            actions.append(shown(action->text()));
        }
    }
    QCOMPARE(actions, (QStringList{QStringLiteral("Urungkan"), QStringLiteral("Ulangi"), QStringLiteral("Potong"),
                                   QStringLiteral("Salin"), QStringLiteral("Tempel"), QStringLiteral("Hapus"),
                                   QStringLiteral("Pilih Semua")}));

    QFileDialog dialog(nullptr, QStringLiteral("Pilih File"));
    // The system's own dialog would bring its own texts and have no button box to look into.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList buttons;
    for (const QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) {
        buttons.append(shown(button->text()));
    }
    // Sorted so that the order of the buttons in the box does not matter.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Batal"), QStringLiteral("Buka")}));
    QCOMPARE(dialog.labelText(QFileDialog::LookIn), QStringLiteral("Lihat di:"));
    QCOMPARE(shown(dialog.labelText(QFileDialog::FileName)), QStringLiteral("Nama file:"));
    QCOMPARE(dialog.labelText(QFileDialog::FileType), QStringLiteral("Jenis file:"));
    // Later tests see Qt's untranslated texts again. When a check fails and returns early, the
    // translator's destructor does the same.
    QCoreApplication::removeTranslator(&translator);
}

void TestAppStyle::textRolesTakeTheirSizeFromTheTypeScale_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("pixels");
    QTest::newRow("body") << AppStyle::Role::body << TypeScale::pixels(TypeScale::Size::body);
    QTest::newRow("caption") << AppStyle::Role::caption << TypeScale::pixels(TypeScale::Size::caption);
    QTest::newRow("heading") << AppStyle::Role::heading << TypeScale::pixels(TypeScale::Size::heading);
    QTest::newRow("title") << AppStyle::Role::title << TypeScale::pixels(TypeScale::Size::title);
    QTest::newRow("brand mark") << AppStyle::Role::brandMark << TypeScale::pixels(TypeScale::Size::brandMark);
    // The one row whose role and size differ in name: this role uses the display size.
    QTest::newRow("on brand title") << AppStyle::Role::onBrandTitle << TypeScale::pixels(TypeScale::Size::display);
}

void TestAppStyle::textRolesTakeTheirSizeFromTheTypeScale()
{
    QFETCH(QString, role);
    QFETCH(int, pixels);
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* label = new TextLabel(QStringLiteral("Aktivitas"), qPrintable(role));
    layout->addWidget(label);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // QFontInfo tells the size of the font really in use, not the one asked for.
    QCOMPARE(QFontInfo(label->font()).pixelSize(), pixels);
    // A painted card that asks the scale for the size draws the same text as wide.
    QFont painted =
        TypeScale::font(QApplication::font(), TypeScale::Size(pixels), QFont::Weight(label->font().weight()));
    // Letter spacing adds to the advance of each character, so without it the widths could differ
    // at equal size.
    painted.setLetterSpacing(label->font().letterSpacingType(), label->font().letterSpacing());
    QCOMPARE(QFontMetricsF(painted).horizontalAdvance(label->text()),
             QFontMetricsF(label->font()).horizontalAdvance(label->text()));
}

QTEST_MAIN(TestAppStyle)
#include "tst_app_style.moc"
