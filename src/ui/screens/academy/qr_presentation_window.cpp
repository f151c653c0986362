/*
 * Shows a session's attendance code in a frameless top-level window laid over the monitor it is
 * given. The constructor builds the column of title, code, count and note once; afterwards
 * showSession and setStaleNote only replace contents, so a renewed code appears without rebuilding
 * the window. Closing the window also deletes it, so a pointer kept elsewhere is not valid after
 * that.
 */
#include "screens/academy/qr_presentation_window.h"

#include "kit/app_style.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "palette.h"
#include "screens/academy/qr_code_view.h"

#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

using namespace TrainerSessionRecords;

QrPresentationWindow::QrPresentationWindow(QScreen* screen, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
    , m_code(new QrCodeView(0, 24, this))
    , m_title(new TextLabel(QString(), AppStyle::Role::title, this))
    , m_present(new TextLabel(QString(), AppStyle::Role::title, this))
    , m_stale(new TextLabel(QString(), AppStyle::Role::secondary, this))
{
    setObjectName(QStringLiteral("qrPresentation"));
    setWindowTitle(QStringLiteral("QR Absensi Peserta"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgba(Palette::current().surface));
    setPalette(colours);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::page, Spacing::page, Spacing::page, Spacing::page);
    layout->setSpacing(Spacing::item);
    m_title->setObjectName(QStringLiteral("presentationTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
    // The stretch gives the code the spare height, while the text rows keep their own; with a side
    // of 0 the code then grows to the shorter edge of that space.
    layout->addWidget(m_code, 1);
    m_present->setObjectName(QStringLiteral("presentationPresent"));
    m_present->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_present);
    m_stale->setObjectName(QStringLiteral("presentationStale"));
    m_stale->setAlignment(Qt::AlignCenter);
    m_stale->hide();
    layout->addWidget(m_stale);
    auto* hint =
        new TextLabel(QStringLiteral("Scan dengan Sarvento Access • Esc untuk keluar"), AppStyle::Role::caption, this);
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(hint);
    // Without a screen the window keeps its default geometry. Showing it is left to the caller.
    if (screen) {
        setGeometry(screen->geometry());
    }
}

QString QrPresentationWindow::presentText(const TrainerSession& session)
{
    // The summary is read by position: entry 0 is the total, entry 1 those present. With only a
    // total of 30 the line reads "Hadir: 0 dari 30 peserta"; an empty summary gives 0 for both.
    const QString present = session.summary.size() > 1 ? session.summary[1].value : QStringLiteral("0");
    const QString total = session.summary.isEmpty() ? QStringLiteral("0") : session.summary[0].value;
    return QStringLiteral("Hadir: %1 dari %2 peserta").arg(present, total);
}

void QrPresentationWindow::showSession(const TrainerSession& session)
{
    m_title->setText(QStringLiteral("QR Absensi Peserta • ") + session.qr.sessionLine);
    m_code->setValue(session.qr.qrValue);
    m_present->setText(presentText(session));
    m_present->setAccessibleName(m_present->text());
}

void QrPresentationWindow::setStaleNote(const QString& note)
{
    m_stale->setText(note);
    m_stale->setVisible(!note.isEmpty());
}

void QrPresentationWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
