#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/file_picker_row.h"
#include "kit/form_field.h"
#include "kit/gallery.h"
#include "kit/message_bar.h"
#include "kit/spinner.h"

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
    QNetworkAccessManager network;
    QWidget window;
    window.resize(1280, 4200);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* gallery = Gallery::create(&network, &window);
    layout->addWidget(gallery);
    auto* bar = new MessageBar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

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
                             "spinner"}) {
        auto* piece = window.findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(piece, name);
        QVERIFY2(!piece->grab().isNull(), name);
    }
    // Busy is a spinner on a disabled button, never a striped bar.
    QVERIFY(window.findChildren<QProgressBar*>().isEmpty());
    auto* busy = window.findChild<Button*>(QStringLiteral("galleryBusy"));
    QVERIFY(busy->isBusy() && !busy->isEnabled() && busy->spinner()->isVisible());
    // The eye shows the password and hides it again.
    auto* password = window.findChild<FormField*>(QStringLiteral("galleryFieldPassword"));
    auto* eye = password->findChild<QToolButton*>(QStringLiteral("passwordToggle"));
    QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);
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
    const auto controls = window.findChildren<QPushButton*>();
    for (const QPushButton* control : controls) {
        QVERIFY2(!control->accessibleName().isEmpty() || !control->text().isEmpty(), qPrintable(control->objectName()));
    }
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("gallerySuccessMessage")), Qt::LeftButton);
    QVERIFY(bar->isVisible());

    const QString path = QDir(QStringLiteral(SARVENTO_TEST_OUTPUT)).filePath(QStringLiteral("gallery.png"));
    const QImage image = window.grab().toImage();
    QVERIFY(image.save(path));
    QVERIFY(QImage(path).width() >= 1280);
}

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
