/*
 * Lays out the sheet once with empty texts; showSession() then fills in the session and can be
 * called again for each refresh, reusing the same widgets. A separate note below the code appears
 * and disappears through setStaleNote(). The full screen button only sends a signal, leaving the
 * work to the listener, while the close button finishes the sheet itself.
 */
#include "screens/academy/trainer_qr_sheet.h"

#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/icon_font.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "screens/academy/qr_code_view.h"

#include <QVBoxLayout>

// The member widgets are made without a parent; adding them to the layout in the body gives them
// one. A widget left out of the layout would need an owner of its own.
TrainerQrSheet::TrainerQrSheet(QWidget* inWindow)
    : BottomSheet(inWindow, {0.92, 0.92, 0.92})
    , m_sessionLine(new TextLabel(QString(), AppStyle::Role::secondary))
    , m_code(new QrCodeView(codeSide, codeMargin))
    , m_timeLine(new TextLabel(QString(), AppStyle::Role::secondary))
    , m_stale(new TextLabel(QString(), AppStyle::Role::caption))
    , m_present(new Button(QStringLiteral("Layar Penuh (F11)"), Button::Variant::Secondary))
{
    setObjectName(QStringLiteral("trainerQrSheet"));
    QVBoxLayout* layout = contentLayout();
    layout->setSpacing(Spacing::item);
    auto* title = new TextLabel(QStringLiteral("QR Absensi Peserta"), AppStyle::Role::title);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    m_sessionLine->setObjectName(QStringLiteral("qrSessionLine"));
    m_sessionLine->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_sessionLine);
    auto* frame = new Card;
    frame->setObjectName(QStringLiteral("qrFrame"));
    auto* framed = new QVBoxLayout(frame);
    framed->setContentsMargins(Spacing::section, Spacing::section, Spacing::section, Spacing::section);
    framed->addWidget(m_code);
    // The centring keeps the frame at its preferred width around the code instead of stretching it
    // across the sheet.
    layout->addWidget(frame, 0, Qt::AlignHCenter);
    auto* ask = new TextLabel(QStringLiteral("Minta peserta scan melalui Sarvento Access"), AppStyle::Role::inputLabel);
    ask->setAlignment(Qt::AlignCenter);
    layout->addWidget(ask);
    m_timeLine->setObjectName(QStringLiteral("qrTimeLine"));
    m_timeLine->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_timeLine);
    m_stale->setObjectName(QStringLiteral("qrStaleNote"));
    m_stale->setAlignment(Qt::AlignCenter);
    // Hidden from the start, so the empty note takes no room until a text is set.
    m_stale->hide();
    layout->addWidget(m_stale);
    m_present->setObjectName(QStringLiteral("qrPresentButton"));
    m_present->setIcon(IconFont::icon(Icon::zoomIn, Tone::info, 18));
    connect(m_present, &QPushButton::clicked, this, &TrainerQrSheet::presentRequested);
    layout->addWidget(m_present);
    auto* close = new Button(QStringLiteral("Tutup"), Button::Variant::Primary);
    close->setObjectName(QStringLiteral("qrCloseButton"));
    connect(close, &QPushButton::clicked, this, [this] { finish(); });
    layout->addWidget(close);
}

// The session and time lines are replaced on each call, even when the session brings no code and
// the former one stays.
void TrainerQrSheet::showSession(const TrainerSessionRecords::TrainerSession& session)
{
    m_sessionLine->setText(session.qr.sessionLine);
    m_timeLine->setText(session.qr.timeLine);
    if (!session.qr.qrValue.isEmpty()) {
        m_code->setValue(session.qr.qrValue);
    }
}

// An empty note hides the label, so the widgets below it move up.
void TrainerQrSheet::setStaleNote(const QString& note)
{
    m_stale->setText(note);
    m_stale->setVisible(!note.isEmpty());
}
