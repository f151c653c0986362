/*
 * Drives the PIT and Kasbon Product request forms with simulated keys and clicks, lets them talk
 * to a started hub, and then asks that hub what it received. The hub is started once for the run,
 * while the harness with its window is built anew for each test, so requests sent by one test are
 * still there in the next and counts are compared as before and after. Most tests sign in and open
 * a form through one helper, which also records the result the form finishes with. That recorded
 * result tells a test that a form closed after sending, and the newest own request then shows
 * which fields and files arrived.
 */
#include "api_service.h"
#include "api_test_support.h"
#include "app/main_window.h"
#include "app/navigation_stack.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/drop_down.h"
#include "kit/file_picker_row.h"
#include "kit/form_field.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/overlay.h"
#include "kit/progress_line.h"
#include "kit/state_card.h"
#include "screen_harness.h"
#include "screens/forms/computed_amount_row.h"
#include "screens/forms/kasbon_product_request_form_screen.h"
#include "screens/forms/pit_request_form_screen.h"
#include "tab_stops.h"
#include "upload_progress.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Role = ScreenHarness::Role;

namespace {

// Bytes that start like a file of the kind (the hub looks at the content), then a pattern.
QByteArray pattern(qint64 size, char seed, const QByteArray& kind = "pdf")
{
    // The bytes start uninitialized because the loop writes each of them. The step of 31 shares no
    // factor with 256, so the pattern runs through all 256 byte values before repeating, and a
    // lost or shifted stretch shows up in a comparison.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
        bytes[i] = char(seed + i * 31);
    }
    // Any kind other than "png" or "jpg" gets the PDF header. The lengths for the two picture
    // headers are given explicitly; the PDF one ends at its terminating zero.
    const QByteArray head = kind == "png"   ? QByteArray("\x89PNG\r\n\x1a\n", 8)
                            : kind == "jpg" ? QByteArray("\xff\xd8\xff\xe0", 4)
                                            : QByteArray("%PDF-1.4\n");
    // Overwrites the first bytes in place, so the length stays at size as long as size is at least
    // the header's length (9 bytes for PDF). A smaller size would make the array grow to the
    // header.
    bytes.replace(0, head.size(), head);
    return bytes;
}

// Gives back the full path, or an empty string when the file cannot be opened or written
// completely. The file is closed on return, so the bytes are on disk before a form reads them. A
// name used before is truncated and written again, as all tests share one folder.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return {};
    }
    return file.fileName();
}

// Fetches a file the hub stored, blocking in a local event loop for at most 15 seconds. A timeout
// or a network error is not reported here: the caller gets whatever bytes arrived, and its byte
// comparison fails.
QByteArray download(const QString& url)
{
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(QUrl(url)));
    // The spy is connected before the event loop runs again, so the finished signal cannot slip by
    // unseen.
    QSignalSpy done(reply, &QNetworkReply::finished);
    done.wait(15000);
    // deleteLater only takes effect when control returns to an event loop, so the reply can still
    // be read on the next line.
    reply->deleteLater();
    return reply->readAll();
}

// Collects the messages now set on the form's fields as "label: message", in the order of the
// widget tree. The tests compare whole lists, so moving a field in the form changes the expected
// order. Hidden fields are searched too.
QStringList errorsOf(const QWidget* form)
{
    QStringList errors;
    for (const FormField* field : form->findChildren<FormField*>()) {
        if (!field->error().isEmpty()) {
            errors.append(field->label() + QStringLiteral(": ") + field->error());
        }
    }
    return errors;
}

} // namespace

// The two request forms through their widgets, against the real hub.
class TestRequestForms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void emptyPitFormShowsEveryProblem();
    void accountNumberTakesDigitsOnly();
    void guaranteeRequiredFromTenMillion();
    void formsKeepAReadableWidth();
    void everyTabStopIsANamedControl();
    void figuresFollowTheTyping();
    void pitBelowTenMillionGoesWithoutDocuments();
    void pitFromTenMillionNeedsBothDocuments();
    void fileAtTheLimitAndOneByteOver();
    void fileGoneBeforeSendingSendsNothing();
    // Qt Test takes the slot ending in _data as the table for the slot of the same name and does
    // not run it as a test of its own. The other slots run in the order they are declared.
    void failedSendKeepsEverything_data();
    void failedSendKeepsEverything();
    void kasbonWithPhoto();
    void kasbonPhotoFromTheClipboard();
    void leavingAsksBeforeDiscarding();
    void accountWithoutStaffProfile();

private:
    template<typename Form>
    Form* openForm(Role role = Role::Staff);
    // An invalid QVariant means no form has finished yet in this test, which differs from a form
    // that finished with false.
    QVariant closedWith() const { return m_result; }
    qsizetype ownCount();
    QJsonObject newestOwn();
    void fillPit(PitRequestFormScreen* form, const QString& amount);

    std::unique_ptr<ScreenHarness> m_harness;
    // Lives as long as the test object, so files stay readable until a test removes them itself.
    QTemporaryDir m_files;
    QVariant m_result;
};

void TestRequestForms::initTestCase()
{
    // The forms as the program draws them: its style decides the fields' sizes.
    AppStyle::apply(*qApp);
    // A failure in this slot makes Qt Test skip all the tests, so none of them runs without a hub
    // or without a folder for its files.
    QVERIFY(ScreenHarness::startHub());
    QVERIFY(m_files.isValid());
}

void TestRequestForms::init()
{
    m_harness = std::make_unique<ScreenHarness>();
    // Without the reset, a true left by an earlier test would make the next wait for a sent form
    // succeed at once.
    m_result = QVariant();
}

void TestRequestForms::cleanup()
{
    m_harness.reset();
}

// Signs in, pushes a new form and waits until its page is Ready. It returns null when the sign-in
// or the loading fails, so callers check the pointer before using it. An account whose form ends
// in Failed cannot use this helper; accountWithoutStaffProfile pushes its forms directly.
template<typename Form>
Form* TestRequestForms::openForm(Role role)
{
    if (!m_harness->signIn(role)) {
        return nullptr;
    }
    auto* form = new Form;
    // Connected before the push, so a result cannot be missed however early the form finishes.
    connect(form, &Screen::finished, this, [this](const QVariant& result) { m_result = result; });
    m_harness->push(form);
    if (!ScreenHarness::waitFor(form->page(), LoadablePage::State::Ready)) {
        return nullptr;
    }
    return form;
}

// Asks the hub, not the form, how many requests the signed-in account has. An unchanged count is
// the proof that an attempt sent nothing.
qsizetype TestRequestForms::ownCount()
{
    return runSync(ApiService::myHelpdeskRequests(QStringLiteral("all"))).size();
}

// Takes the first entry of the list as the newest and loads its detail, because the tests need the
// attachments and the detail objects. With no requests the result is an empty object, and the
// value checks in the callers then fail.
QJsonObject TestRequestForms::newestOwn()
{
    const QList<QJsonObject> own = runSync(ApiService::myHelpdeskRequests(QStringLiteral("all")));
    if (own.isEmpty()) {
        return {};
    }
    const qint64 id = own.first().value(QStringLiteral("id")).toInteger();
    return runSync(ApiService::helpdeskRequestDetail(id)).value(QStringLiteral("data")).toObject();
}

// Fills in what a PIT request needs below ten million. Guarantee and documents are left to the
// caller, since they are only asked for from that amount on. The keys go in at the cursor, so the
// fields should be empty.
void TestRequestForms::fillPit(PitRequestFormScreen* form, const QString& amount)
{
    QTest::keyClicks(form->bankName(), QStringLiteral("BCA"));
    QTest::keyClicks(form->accountNumber(), QStringLiteral("1234567890"));
    QTest::keyClicks(form->amount(), amount);
    // The tenor is looked up by its value, six months, so the test does not depend on its position
    // in the list.
    form->tenor()->setCurrentIndex(form->tenor()->findData(6));
    QTest::keyClicks(form->reason(), QStringLiteral("Biaya sekolah anak"));
}

void TestRequestForms::emptyPitFormShowsEveryProblem()
{
    auto* form = openForm<PitRequestFormScreen>();
    QVERIFY(form);
    const qsizetype before = ownCount();
    // Four messages are expected and none for the guarantee, because an empty amount is below the
    // level that requires one. The focus lands on the first field with a problem.
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QCOMPARE(errorsOf(form), (QStringList{"Nama Bank: Field ini wajib diisi.", "Nomor Rekening: Field ini wajib diisi.",
                                          "Nominal Pengajuan: Nominal pengajuan wajib diisi.",
                                          "Alasan Pengajuan PIT *: Alasan pengajuan PIT wajib diisi."}));
    QCOMPARE(QApplication::focusWidget(), form->bankName());
    // A field's message goes as soon as the field changes; the others stay until the next attempt.
    QTest::keyClicks(form->bankName(), QStringLiteral("BCA"));
    QCOMPARE(errorsOf(form),
             (QStringList{"Nomor Rekening: Field ini wajib diisi.", "Nominal Pengajuan: Nominal pengajuan wajib diisi.",
                          "Alasan Pengajuan PIT *: Alasan pengajuan PIT wajib diisi."}));
    QTest::keyClicks(form->reason(), QStringLiteral("Biaya sekolah"));
    QCOMPARE(errorsOf(form).size(), 2);
    // Ctrl+Enter submits as the button does. The number of messages was already two, so it is the
    // focus moving from the bank name to the account number that proves an attempt was made.
    QTest::keyClick(form->bankName(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(errorsOf(form).size(), 2);
    QCOMPARE(QApplication::focusWidget(), form->accountNumber());
    QCOMPARE(ownCount(), before);
}

void TestRequestForms::accountNumberTakesDigitsOnly()
{
    auto* form = openForm<PitRequestFormScreen>();
    QVERIFY(form);
    QLineEdit* account = form->findChild<QLineEdit*>(QStringLiteral("pitAccountNumber"));
    // The object name and the accessor must lead to the same widget.
    QCOMPARE(account, form->accountNumber());
    QTest::keyClicks(account, QStringLiteral("12a-3 4"));
    QCOMPARE(account->text(), QStringLiteral("1234"));
    // Pasted with its separators, the digits stay and the caret follows them.
    QApplication::clipboard()->setText(QStringLiteral("0812-3456 78"));
    account->setCursorPosition(2);
    QTest::keyClick(account, Qt::Key_V, Qt::ControlModifier);
    // The paste goes in after the first two digits: "12", then the ten digits 0812345678, then
    // "34". The literal is split where the caret should end up, at 2 + 10 = 12.
    QCOMPARE(account->text(), QStringLiteral("120812345678"
                                             "34"));
    QCOMPARE(account->cursorPosition(), 12);
}

void TestRequestForms::guaranteeRequiredFromTenMillion()
{
    auto* form = openForm<PitRequestFormScreen>();
    QVERIFY(form);
    const qsizetype before = ownCount();
    // The reason left out keeps every attempt here from being sent.
    fillPit(form, QStringLiteral("9999999"));
    form->reason()->clear();
    const QString noReason = QStringLiteral("Alasan Pengajuan PIT *: Alasan pengajuan PIT wajib diisi.");
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QCOMPARE(errorsOf(form), QStringList{noReason});
    // The hub takes no loan from Rp 10.000.000 without a guarantee: the form asks for it first.
    QTest::keyClick(form->amount(), Qt::Key_1);
    QCOMPARE(form->figures().amount, 99999991);
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QCOMPARE(errorsOf(form), (QStringList{noReason, QStringLiteral("Jaminan: Field ini wajib diisi.")}));
    // Typing a guarantee clears its own message at once, while the one for the reason stays.
    QTest::keyClicks(form->guarantee(), QStringLiteral("BPKB motor"));
    QCOMPARE(errorsOf(form), QStringList{noReason});
    QCOMPARE(ownCount(), before);
}

void TestRequestForms::formsKeepAReadableWidth()
{
    m_harness->signIn(Role::Staff);
    m_harness->window()->resize(1400, 900);
    for (Screen* form :
         {static_cast<Screen*>(new PitRequestFormScreen), static_cast<Screen*>(new KasbonProductRequestFormScreen)}) {
        m_harness->push(form);
        LoadablePage* page = qobject_cast<RequestFormScreen*>(form)->page();
        QVERIFY(ScreenHarness::waitFor(page, LoadablePage::State::Ready));
        QCoreApplication::processEvents();
        // The form grows to a width that reads well, then stays in the middle of the window.
        auto* content = form->findChild<QWidget*>(QStringLiteral("requestForm"));
        // The position is taken relative to the viewport, because the form may sit several widgets
        // deep inside it.
        const QRect shown(content->mapTo(page->viewport(), QPoint()), content->size());
        QVERIFY2(shown.width() <= 920, qPrintable(QString::number(shown.width())));
        // Compares the left and right margins. QRect::right() is left + width - 1, hence the extra
        // 1: content 920 wide at 240 in a viewport of 1400 has its right edge at 1159, and 1400 -
        // 1159 - 1 is 240 again. One pixel of difference is allowed for an odd remainder.
        QVERIFY(std::abs(shown.left() - (page->viewport()->width() - shown.right() - 1)) <= 1);
        for (const QLineEdit* input : content->findChildren<QLineEdit*>()) {
            QVERIFY2(input->width() <= 920, qPrintable(input->objectName()));
        }
        if (qobject_cast<PitRequestFormScreen*>(form)) {
            QVERIFY(m_harness->window()->grab().save(QStringLiteral(SARVENTO_TEST_OUTPUT "/pit-form-1400.png")));
        }
        // Going back may delete the form, so it is watched through a QPointer. Either a deleted
        // form or one that is no longer open counts as closed.
        const QPointer<Screen> watched(form);
        m_harness->window()->navigation()->back();
        QTRY_VERIFY(!watched || !watched->isOpen());
    }
}

void TestRequestForms::everyTabStopIsANamedControl()
{
    QVERIFY(m_harness->signIn(Role::Staff));
    // Keyboard focus only moves in an active window, so the walk through the tab stops has to wait
    // for that.
    QVERIFY(QTest::qWaitForWindowActive(m_harness->window()));
    for (Screen* form :
         {static_cast<Screen*>(new PitRequestFormScreen), static_cast<Screen*>(new KasbonProductRequestFormScreen)}) {
        m_harness->push(form);
        QVERIFY(ScreenHarness::waitFor(qobject_cast<RequestFormScreen*>(form)->page(), LoadablePage::State::Ready));
        if (auto* pit = qobject_cast<PitRequestFormScreen*>(form)) {
            // With the documents' section and a chosen file, whose remove button joins the stops.
            QTest::keyClicks(pit->amount(), QStringLiteral("10000000"));
            QVERIFY(pit->ownershipDocument()->chooseBytes(QStringLiteral("bpkb.pdf"), pattern(100, 'b')));
        }
        QCOMPARE(TabStops::problems(form), QString());
        const QPointer<Screen> watched(form);
        // The PIT form has an amount typed in by now, and asking to go back would raise the
        // discard question. finish() closes the form directly.
        form->finish();
        QTRY_VERIFY(!watched || !watched->isOpen());
    }
}

void TestRequestForms::figuresFollowTheTyping()
{
    auto* form = openForm<PitRequestFormScreen>();
    QVERIFY(form);
    QCOMPARE(form->installmentRow()->value(), QStringLiteral("Rp 0"));
    const QStringList shown{"Rp 5", "Rp 50", "Rp 500", "Rp 5.000", "Rp 50.000", "Rp 500.000", "Rp 5.000.000"};
    for (const QString& expected : shown) {
        // Types 5 first and then six zeros. Qt numbers the digit keys consecutively, so Key_0 + 5
        // is Key_5. The text is compared after every key because the prefix and the dots are put
        // in while typing.
        QTest::keyClick(form->amount(), Qt::Key_0 + (expected == shown.first() ? 5 : 0));
        QCOMPARE(form->amount()->text(), expected);
    }
    form->tenor()->setCurrentIndex(form->tenor()->findData(6));
    // A sixth of 5.000.000 rounded up would be 833.334, so the installment shown holds more than
    // the plain share of the amount.
    QCOMPARE(form->installmentRow()->value(), QStringLiteral("Rp 850.334"));
    // isVisibleTo(form) asks whether the section is hidden within the form, whatever the state of
    // the window around it. It is hidden at 5.000.000 and appears when one more zero makes
    // 50.000.000.
    QVERIFY(!form->documentSection()->isVisibleTo(form));
    QTest::keyClick(form->amount(), Qt::Key_0);
    QCOMPARE(form->amount()->text(), QStringLiteral("Rp 50.000.000"));
    QVERIFY(form->documentSection()->isVisibleTo(form));
    // Deleting every digit empties the field.
    form->amount()->selectAll();
    QTest::keyClick(form->amount(), Qt::Key_Backspace);
    QCOMPARE(form->amount()->text(), QString());
    QCOMPARE(form->installmentRow()->value(), QStringLiteral("Rp 0"));
}

void TestRequestForms::pitBelowTenMillionGoesWithoutDocuments()
{
    auto* form = openForm<PitRequestFormScreen>();
    QVERIFY(form);
    const QString pdf = writeFile(m_files, QStringLiteral("bpkb.pdf"), pattern(4096, 'a'));
    // Documents chosen for a larger amount stay behind when the amount goes down.
    fillPit(form, QStringLiteral("15000000"));
    QVERIFY(form->ownershipDocument()->choosePath(pdf));
    // The old amount is selected so that typing replaces it; otherwise the digits would follow
    // 15000000.
    form->amount()->selectAll();
    QTest::keyClicks(form->amount(), QStringLiteral("5000000"));
    QVERIFY(!form->documentSection()->isVisibleTo(form));
    const qsizetype before = ownCount();

    // A double click sends once.
    QTest::mouseDClick(form->submitButton(), Qt::LeftButton);
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(closedWith(), QVariant(true), 15000);
    // The message is read from the window's bar, since the form itself is closed by then.
    QCOMPARE(MessageBar::of(m_harness->window())->text(), QStringLiteral("Pengajuan berhasil dikirim."));
    QCOMPARE(ownCount(), before + 1);
    const QJsonObject sent = newestOwn();
    // The file chosen at 15.000.000 was never taken out of its row, so an empty list shows that
    // sending goes by the final amount.
    QCOMPARE(sent.value(QStringLiteral("attachments")).toArray().size(), 0);
    const QJsonObject pit = sent.value(QStringLiteral("pit_detail")).toObject();
    QCOMPARE(pit.value(QStringLiteral("requested_amount")).toInteger(), 5000000);
    QCOMPARE(pit.value(QStringLiteral("tenor_months")).toInt(), 6);
    QCOMPARE(pit.value(QStringLiteral("bank_name")).toString(), QStringLiteral("BCA"));

    // The area manager finds it waiting.
    const QString ticket = sent.value(QStringLiteral("ticket_no")).toString();
    // The first window is torn down before the second is built; assigning the new harness directly
    // would have both alive for a moment. The form pointer is dead from here on, which is why the
    // ticket number was copied out first.
    m_harness.reset();
    m_harness = std::make_unique<ScreenHarness>();
    QVERIFY(m_harness->signIn(Role::Leader));
    const QJsonObject dashboard = runSync(ApiService::dashboard()).value(QStringLiteral("data")).toObject();
    QStringList waiting;
    for (const QJsonValue& item : dashboard.value(QStringLiteral("need_action_requests")).toArray()) {
        waiting.append(item.toObject().value(QStringLiteral("ticket_no")).toString());
    }
    QVERIFY2(waiting.contains(ticket), qPrintable(waiting.join(u',')));
}

void TestRequestForms::pitFromTenMillionNeedsBothDocuments()
{
    auto* form = openForm<PitRequestFormScreen>();
    QVERIFY(form);
    // 1536 KB and 200 KB together are above the megabyte from which the progress line shows, and
    // both files are below the 10 MB limit.
    const QByteArray pdfBytes = pattern(1536 * 1024, 'p');
    const QByteArray pngBytes = pattern(200 * 1024, 'g', "png");
    const QString pdf = writeFile(m_files, QStringLiteral("sertifikat.pdf"), pdfBytes);
    const QString png = writeFile(m_files, QStringLiteral("rumah.png"), pngBytes);
    fillPit(form, QStringLiteral("10000000"));
    QTest::keyClicks(form->guarantee(), QStringLiteral("Sertifikat rumah"));
    const qsizetype before = ownCount();
    MessageBar* bar = MessageBar::of(form);

    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    // The documents are reported in the message bar one at a time, the ownership document before
    // the photo, so two attempts are needed to see both messages.
    QCOMPARE(bar->text(), QStringLiteral("BPKB/Sertifikat wajib diupload untuk pengajuan minimal Rp10.000.000."));
    QVERIFY(form->ownershipDocument()->choosePath(pdf));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QCOMPARE(bar->text(),
             QStringLiteral("Foto Kendaraan/Bangunan wajib diupload untuk pengajuan minimal Rp10.000.000."));
    QCOMPARE(ownCount(), before);
    QVERIFY(form->guaranteePhoto()->choosePath(png));
    // An upload above a megabyte shows its progress under the button while it runs.
    double shownPercent = 0;
    // The form is the context object, so the connection ends when the form is deleted. Only values
    // seen while the line is visible count, and the highest is kept because the line may be gone
    // by the time it is checked.
    connect(UploadProgress::instance(), &UploadProgress::progressed, form, [&shownPercent, form] {
        if (form->uploadProgress()->isVisible()) {
            shownPercent = std::max(shownPercent, form->uploadProgress()->percent());
        }
    });
    // The form closes (and goes away) once the hub took the request.
    const QPointer<PitRequestFormScreen> watched(form);
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    // Ends on success or on a failed attempt, so a failure shows at once instead of after 15
    // seconds. The result is tested first, as the form may already be deleted.
    QTRY_VERIFY_WITH_TIMEOUT(closedWith().isValid() || (watched && !watched->isSubmitting()), 15000);
    QVERIFY2(closedWith() == QVariant(true), qPrintable(MessageBar::of(m_harness->window())->text()));
    QCOMPARE(shownPercent, 100.0);

    // The hub keeps both files byte for byte.
    const QJsonArray attachments = newestOwn().value(QStringLiteral("attachments")).toArray();
    // The attachments come back in the form's order: the ownership document first, then the photo.
    QCOMPARE(attachments.size(), 2);
    QCOMPARE(download(attachments[0].toObject().value(QStringLiteral("url")).toString()), pdfBytes);
    QCOMPARE(download(attachments[1].toObject().value(QStringLiteral("url")).toString()), pngBytes);
}

void TestRequestForms::fileAtTheLimitAndOneByteOver()
{
    auto* form = openForm<PitRequestFormScreen>();
    QVERIFY(form);
    // 10 MB here means 10 * 1024 * 1024 = 10485760 bytes, and that size itself is still allowed.
    // The content has no PDF header, which does not matter as nothing is sent to the hub.
    const QString atLimit = writeFile(m_files, QStringLiteral("pas.pdf"), QByteArray(10485760, 'x'));
    const QString over = writeFile(m_files, QStringLiteral("lebih.pdf"), QByteArray(10485761, 'x'));
    QVERIFY(form->ownershipDocument()->choosePath(atLimit));
    QVERIFY(!form->ownershipDocument()->choosePath(over));
    QCOMPARE(MessageBar::of(form)->text(), QStringLiteral("Ukuran file maksimal 10 MB."));
    // The row keeps what it had.
    QCOMPARE(form->ownershipDocument()->file()->name, QStringLiteral("pas.pdf"));
    // A PDF is taken for the photo too, although its hint names pictures.
    QVERIFY(form->guaranteePhoto()->choosePath(atLimit));
}

void TestRequestForms::fileGoneBeforeSendingSendsNothing()
{
    auto* form = openForm<PitRequestFormScreen>();
    QVERIFY(form);
    const QString first = writeFile(m_files, QStringLiteral("hilang.pdf"), pattern(1000, 'h'));
    const QString second = writeFile(m_files, QStringLiteral("ada.png"), pattern(1000, 'a', "png"));
    fillPit(form, QStringLiteral("20000000"));
    QTest::keyClicks(form->guarantee(), QStringLiteral("BPKB mobil"));
    QVERIFY(form->ownershipDocument()->choosePath(first));
    QVERIFY(form->guaranteePhoto()->choosePath(second));
    // Removed after it was chosen, so the row still names a file that can no longer be read. The
    // second file stays in place, and the missing one alone has to stop the whole request.
    QVERIFY(QFile::remove(first));
    const qsizetype before = ownCount();
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!form->isSubmitting(), 15000);
    QCOMPARE(MessageBar::of(form)->text(), QStringLiteral("File tidak dapat dibaca. Pilih ulang file."));
    QCOMPARE(MessageBar::of(form)->kind(), MessageBar::Kind::Failure);
    QVERIFY(form->isOpen());
    QCOMPARE(ownCount(), before);
}

void TestRequestForms::failedSendKeepsEverything_data()
{
    QTest::addColumn<QString>("fault");
    // Each row runs the test once with its own init and cleanup. Qt Test turns the plain literals
    // into the QString the column declares.
    QTest::newRow("unavailable") << "503";
    QTest::newRow("dropped connection") << "drop";
}

void TestRequestForms::failedSendKeepsEverything()
{
    QFETCH(QString, fault);
    auto* form = openForm<PitRequestFormScreen>();
    QVERIFY(form);
    const QString pdf = writeFile(m_files, QStringLiteral("tetap.pdf"), pattern(2048, 't'));
    const QString png = writeFile(m_files, QStringLiteral("tetap.png"), pattern(2048, 'u', "png"));
    fillPit(form, QStringLiteral("12000000"));
    QTest::keyClicks(form->guarantee(), QStringLiteral("BPKB motor"));
    QVERIFY(form->ownershipDocument()->choosePath(pdf));
    QVERIFY(form->guaranteePhoto()->choosePath(png));
    const qsizetype before = ownCount();
    // Put in place after the count was taken and just before the click, so that the fault meets
    // the sending and not the loading of the form.
    QVERIFY(ScreenHarness::injectFault(fault, QStringLiteral("helpdesk/requests/pit"), 4));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!form->isSubmitting(), 20000);
    QCOMPARE(MessageBar::of(form)->kind(), MessageBar::Kind::Failure);
    QVERIFY(form->isOpen());
    QCOMPARE(form->bankName()->text(), QStringLiteral("BCA"));
    QCOMPARE(form->amount()->text(), QStringLiteral("Rp 12.000.000"));
    QCOMPARE(form->tenor()->value().toInt(), 6);
    QCOMPARE(form->guarantee()->toPlainText(), QStringLiteral("BPKB motor"));
    QCOMPARE(form->ownershipDocument()->file()->name, QStringLiteral("tetap.pdf"));
    QCOMPARE(form->guaranteePhoto()->file()->name, QStringLiteral("tetap.png"));
    QCOMPARE(ownCount(), before);
    // The hub outlives this test, so a fault left behind could hit the tests that follow.
    QVERIFY(ScreenHarness::clearFaults());
}

void TestRequestForms::kasbonWithPhoto()
{
    auto* form = openForm<KasbonProductRequestFormScreen>();
    QVERIFY(form);
    const QList<QJsonObject> products = runSync(ApiService::kasbonProducts());
    // Two products are needed because the test switches to the second one. The form must list them
    // in the hub's order for products[1] to match index 1.
    QVERIFY(products.size() > 1);
    // The first product is chosen with quantity 1 and one month.
    QCOMPARE(form->product()->currentIndex(), 0);
    const QString firstPrice = form->installmentRow()->value();
    // With one month to pay, the installment is the whole total.
    QCOMPARE(form->totalRow()->value(), firstPrice);

    form->product()->setCurrentIndex(1);
    const qint64 price = products[1].value(QStringLiteral("price")).toInteger();
    form->quantity()->selectAll();
    // The quantity field drops the letter, as the account number does, and the selected 1 is
    // replaced, not extended to 12.
    QTest::keyClicks(form->quantity(), QStringLiteral("2x"));
    QCOMPARE(form->quantity()->text(), QStringLiteral("2"));
    form->tenor()->setCurrentIndex(form->tenor()->findData(3));
    QCOMPARE(form->figures().total, price * 2);
    // Adding 2 before dividing by 3 rounds up in whole numbers: a price of 50.000 gives a total of
    // 100.000, and 100.002 / 3 is 33.334. Rounding down would leave the three installments short
    // of the total.
    QCOMPARE(form->figures().monthlyInstallment, (price * 2 + 2) / 3);

    const QByteArray photoBytes = pattern(64 * 1024, 'k', "jpg");
    QVERIFY(form->photo()->choosePath(writeFile(m_files, QStringLiteral("produk.jpg"), photoBytes)));
    QTest::keyClicks(form->note(), QStringLiteral("Untuk salon"));
    QTest::mouseClick(form->submitButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(closedWith(), QVariant(true), 15000);
    const QJsonObject sent = newestOwn();
    QCOMPARE(sent.value(QStringLiteral("request_type")).toString(), QStringLiteral("kasbon_product"));
    const QJsonObject kasbon = sent.value(QStringLiteral("kasbon_product_detail")).toObject();
    QCOMPARE(kasbon.value(QStringLiteral("qty")).toInt(), 2);
    QCOMPARE(kasbon.value(QStringLiteral("installment_months")).toInt(), 3);
    const QJsonArray attachments = sent.value(QStringLiteral("attachments")).toArray();
    QCOMPARE(attachments.size(), 1);
    QCOMPARE(download(attachments[0].toObject().value(QStringLiteral("url")).toString()), photoBytes);
}

void TestRequestForms::kasbonPhotoFromTheClipboard()
{
    auto* form = openForm<KasbonProductRequestFormScreen>();
    QVERIFY(form);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QApplication::clipboard()->setImage(picture);
    form->note()->setFocus();
    QVERIFY(!form->photo()->file());
    QVERIFY(form->pastePhoto());
    QVERIFY(form->photo()->file()->name.startsWith(QStringLiteral("Screenshot_")));
    QVERIFY(form->photo()->file()->name.endsWith(QStringLiteral(".png")));
    // The bytes are optional, so a file without them falls back to an empty array. That decodes to
    // a null image, and the size comparison fails without reading a missing value.
    QCOMPARE(QImage::fromData(form->photo()->file()->bytes.value_or(QByteArray())).size(), picture.size());
    QApplication::clipboard()->setText(QStringLiteral("bukan gambar"));
    QVERIFY(!form->pastePhoto());
}

void TestRequestForms::leavingAsksBeforeDiscarding()
{
    auto* form = openForm<PitRequestFormScreen>();
    QVERIFY(form);
    NavigationStack* navigation = m_harness->window()->navigation();
    // Nothing typed: back goes at once.
    QPointer<PitRequestFormScreen> watched(form);
    QTest::keyClick(form->bankName(), Qt::Key_Escape);
    QTRY_VERIFY(!watched || !watched->isOpen());

    form = openForm<PitRequestFormScreen>();
    QVERIFY(form);
    QTest::keyClicks(form->bankName(), QStringLiteral("BCA"));
    QTest::keyClick(form->bankName(), Qt::Key_Escape);
    Overlay* question = nullptr;
    // The search is repeated inside the condition because the dialog may appear only after some
    // turns of the event loop.
    QTRY_VERIFY((question = m_harness->window()->findChild<Overlay*>(QStringLiteral("discardDialog"))) != nullptr);
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("keepEditingButton")), Qt::LeftButton);
    // Gives the event loop time to run, so a form that wrongly closes after "keep editing" would
    // be caught by the next check.
    QTest::qWait(50);
    QVERIFY(form->isOpen());
    QCOMPARE(form->bankName()->text(), QStringLiteral("BCA"));

    navigation->requestBack();
    // The first dialog may still exist after it was answered, so being found is not enough: it
    // must also be open.
    QTRY_VERIFY((question = m_harness->window()->findChild<Overlay*>(QStringLiteral("discardDialog"))) != nullptr &&
                question->isOpen());
    watched = form;
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("discardButton")), Qt::LeftButton);
    QTRY_VERIFY(!watched || !watched->isOpen());
    // Holds both when nothing was recorded and when the form finished with false. What must not be
    // reported is a sent request.
    QVERIFY(!closedWith().toBool());
}

void TestRequestForms::accountWithoutStaffProfile()
{
    QVERIFY(m_harness->signIn(Role::Evaluator));
    auto* form = m_harness->push(new PitRequestFormScreen);
    QVERIFY(ScreenHarness::waitFor(form->page(), LoadablePage::State::Failed));
    // Asking again cannot link the account: the hub's words, and no "Coba Lagi".
    QCOMPARE(form->page()->errorText(), QStringLiteral("Profil staff belum terhubung. Hubungi HRD."));
    // The missing button means the state card offers no retry.
    QVERIFY(!form->page()->stateCard()->retryButton());
    QVERIFY(!form->page()->content()->isVisibleTo(form));
    auto* kasbon = m_harness->push(new KasbonProductRequestFormScreen);
    QVERIFY(ScreenHarness::waitFor(kasbon->page(), LoadablePage::State::Failed));
    QCOMPARE(kasbon->page()->errorText(), QStringLiteral("Profil staff belum terhubung. Hubungi HRD."));
    QVERIFY(!kasbon->page()->stateCard()->retryButton());
    // A hub that is down for a moment may answer the next time: that failure offers it.
    QVERIFY(ScreenHarness::injectFault(QStringLiteral("503"), QStringLiteral("helpdesk/staff-profile"), 2));
    auto* later = m_harness->push(new PitRequestFormScreen);
    QVERIFY(ScreenHarness::waitFor(later->page(), LoadablePage::State::Failed));
    QVERIFY(later->page()->errorText() != QStringLiteral("Profil staff belum terhubung. Hubungi HRD."));
    QVERIFY(later->page()->stateCard()->retryButton());
    QVERIFY(ScreenHarness::clearFaults());
}

// Creates the QApplication that the widgets and initTestCase rely on, then runs the slots.
QTEST_MAIN(TestRequestForms)
#include "tst_request_forms.moc"
