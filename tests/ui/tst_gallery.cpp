/*
 * Builds the gallery in a real window, checks its pieces by object name, works some of them as a
 * user would, and saves a picture of the result. The window has to be shown first, since
 * visibility and rendering are checked on it. Later steps build on earlier ones: the lookup loop
 * proves that the names exist before pieces are used, and the picture is taken last, after the
 * clicks have changed the state.
 */
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/file_picker_row.h"
#include "kit/form_field.h"
#include "kit/gallery.h"
#include "kit/icon_tile.h"
#include "kit/message_bar.h"
#include "kit/network_image.h"
#include "kit/progress_line.h"
#include "kit/spinner.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// The gallery is drawn offscreen to a PNG that a person can look at.
class TestGallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rendersEveryPiece();
};

void TestGallery::rendersEveryPiece()
{
    AppStyle::apply(*qApp);
    // Declared before the window so that it is destroyed after it: the gallery holds widgets that
    // were given this pointer.
    QNetworkAccessManager network;
    QWidget window;
    window.resize(1280, 5600);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* gallery = Gallery::create(&network, &window);
    layout->addWidget(gallery);
    // The gallery is not handed this bar, yet the checks after the send expect the gallery's
    // message to turn up in it.
    auto* bar = new MessageBar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // These are object names, so renaming a piece in the gallery breaks the lookup. The name
    // doubles as the failure message, and a piece with an empty size fails as well, because
    // grabbing it gives a null pixmap.
    for (const char* name : {"summaryGrid",
                             "chipAll",
                             "galleryAmount",
                             "galleryTenor",
                             "loadingCard",
                             "emptyCard",
                             "errorCard",
                             "networkImage",
                             "cardList",
                             "gallerySuccessMessage",
                             "galleryFieldEmail",
                             "galleryFieldPassword",
                             "galleryFieldError",
                             "galleryFilePicker",
                             "galleryPrimary",
                             "gallerySecondary",
                             "galleryText",
                             "galleryDanger",
                             "galleryBusy",
                             "galleryBusyText",
                             "galleryEmptySection",
                             "keyValueKey",
                             "spinner",
                             "galleryPageHeader",
                             "galleryCardCompact",
                             "galleryCardRegular",
                             "galleryCardRoomy",
                             "galleryReadableColumn",
                             "galleryNoticeAdvice",
                             "galleryNoticeConfirmation",
                             "gallerySendApprove",
                             "gallerySendReject",
                             "gallerySendAsk",
                             "galleryOpenDiscard"}) {
        auto* piece = window.findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(piece, name);
        QVERIFY2(!piece->grab().isNull(), name);
    }
    // Busy is a spinner on a disabled button, never a striped bar.
    QVERIFY(window.findChildren<QProgressBar*>().isEmpty());
    auto* busy = window.findChild<Button*>(QStringLiteral("galleryBusy"));
    // isVisible() is true only when all the parents are shown too, which is why the window had to
    // be exposed earlier.
    QVERIFY(busy->isBusy() && !busy->isEnabled() && busy->spinner()->isVisible());
    // The eye shows the password and hides it again.
    auto* password = window.findChild<FormField*>(QStringLiteral("galleryFieldPassword"));
    auto* eye = password->findChild<QToolButton*>(QStringLiteral("passwordToggle"));
    QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);
    // The accessible name tells what the next click will do, so it says show while the password is
    // hidden and hide while it is readable.
    QCOMPARE(eye->accessibleName(), QStringLiteral("Tampilkan password"));
    eye->click();
    QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Normal);
    QCOMPARE(eye->accessibleName(), QStringLiteral("Sembunyikan password"));
    eye->click();
    // Decorations in front of inputs are not buttons and take no focus.
    for (const QLabel* decoration : window.findChildren<QLabel*>(QStringLiteral("formFieldLeadingIcon"))) {
        QCOMPARE(decoration->focusPolicy(), Qt::NoFocus);
    }
    QVERIFY(window.findChild<FormField*>(QStringLiteral("galleryFieldError"))->error().size() > 0);
    QVERIFY(window.findChild<FilePickerRow*>(QStringLiteral("galleryFilePicker"))->file().has_value());
    // Every button is named by what it does, and no name a screen reader reads is an icon's glyph.
    for (const QAbstractButton* control : window.findChildren<QAbstractButton*>()) {
        // Either a spoken name or a visible text is enough, so a button with only an icon must set
        // its accessible name.
        QVERIFY2(!control->accessibleName().isEmpty() || !control->text().isEmpty(), qPrintable(control->objectName()));
    }
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget)) {
            const QString name = accessible->text(QAccessible::Name);
            // Icon glyphs usually sit in private use code points. Those above U+FFFF are stored as
            // two surrogates, such as U+F0001 as DB80 DC01, and would escape a test of the
            // category alone. The surrogate test therefore also rejects emoji in a name.
            QVERIFY2(std::none_of(name.cbegin(), name.cend(),
                                  [](QChar c) { return c.category() == QChar::Other_PrivateUse || c.isSurrogate(); }),
                     qPrintable(widget->objectName() + QStringLiteral(": ") + name));
        }
    }
    // Decorations take no focus; a label does only when its text can be selected.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        // Labels with any text interaction flag are left out, because selecting text by keyboard
        // needs focus.
        if ((label && label->textInteractionFlags() == Qt::NoTextInteraction) || qobject_cast<IconTile*>(widget) ||
            qobject_cast<Spinner*>(widget) || qobject_cast<ProgressLine*>(widget) ||
            qobject_cast<NetworkImage*>(widget)) {
            QVERIFY2(widget->focusPolicy() == Qt::NoFocus, widget->metaObject()->className());
        }
    }
    // The buttons of one send group wait while one of them sends.
    auto* approve = window.findChild<Button*>(QStringLiteral("gallerySendApprove"));
    auto* reject = window.findChild<Button*>(QStringLiteral("gallerySendReject"));
    auto* ask = window.findChild<Button*>(QStringLiteral("gallerySendAsk"));
    approve->click();
    // No event loop runs between the click and this line, so the group has to be locked within the
    // click itself.
    QVERIFY(approve->isBusy() && !reject->isEnabled() && !ask->isEnabled());
    // This runs the event loop until both other buttons are enabled again, for at most five
    // seconds. The message is compared right after it, so it must be set by the time the buttons
    // come back.
    QTRY_VERIFY_WITH_TIMEOUT(reject->isEnabled() && ask->isEnabled(), 5000);
    QCOMPARE(bar->text(), QStringLiteral("Pengajuan berhasil disetujui."));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("gallerySuccessMessage")), Qt::LeftButton);
    QVERIFY(bar->isVisible());

    // The macro must expand to a string literal, as it is pasted into QStringLiteral. The folder
    // has to exist already, since saving an image does not create it.
    const QString path = QDir(QStringLiteral(SARVENTO_TEST_OUTPUT)).filePath(QStringLiteral("gallery.png"));
    const QImage image = window.grab().toImage();
    QVERIFY(image.save(path));
    // Reading the file back proves that it can be decoded, as a failed load gives width 0. The
    // width may exceed 1280 because a denser screen grabs more pixels.
    QVERIFY(QImage(path).width() >= 1280);
}

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
