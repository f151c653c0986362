#include "kit/gallery.h"
#include "kit/message_bar.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTest>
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
    QNetworkAccessManager network;
    QWidget window;
    window.resize(1280, 2400);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* gallery = Gallery::create(&network, &window);
    layout->addWidget(gallery);
    auto* bar = new MessageBar(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (const char* name : {"summaryGrid", "chipAll", "galleryAmount", "galleryTenor", "loadingCard", "emptyCard",
                             "errorCard", "networkImage", "cardList", "gallerySuccessMessage"}) {
        QVERIFY2(window.findChild<QWidget*>(QString::fromLatin1(name)), name);
    }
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
