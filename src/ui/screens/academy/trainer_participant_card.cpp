/*
 * Shows one participant as a row: an icon tile on the left and a column of name, details and
 * attendance status beside it. Everything is set once in the constructor, and the card keeps a
 * copy of the record for callers to read back.
 */
#include "screens/academy/trainer_participant_card.h"

#include "kit/app_style.h"
#include "kit/icon_tile.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "screens/academy/tone_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TrainerParticipantCard::TrainerParticipantCard(const TrainerSessionRecords::ParticipantCard& participant,
                                               QWidget* parent)
    : Card(parent)
    , m_participant(participant)
{
    setObjectName(QStringLiteral("trainerParticipantCard"));
    // Read out as one phrase, in the form "name: status".
    setAccessibleName(participant.name + QStringLiteral(": ") + participant.statusLine);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Card::margins(Card::Padding::compact));
    row->setSpacing(Spacing::item);
    // The icon follows the present flag while the colour follows the record's tone, which the
    // status text below shares.
    row->addWidget(new IconTile(participant.present ? Icon::checkCircle : Icon::account, participant.tone, 42, this), 0,
                   Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(Spacing::hair);
    auto* name = new TextLabel(participant.name, AppStyle::Role::inputLabel, this);
    name->setObjectName(QStringLiteral("participantName"));
    lines->addWidget(name);
    // Without details the status moves up directly under the name.
    if (!participant.details.isEmpty()) {
        auto* details = new TextLabel(participant.details, AppStyle::Role::caption, this);
        details->setObjectName(QStringLiteral("participantDetails"));
        lines->addWidget(details);
    }
    auto* status = new ToneText(participant.statusLine, participant.tone, ToneText::Weight::bold, this);
    status->setObjectName(QStringLiteral("participantStatus"));
    lines->addWidget(status);
    row->addLayout(lines, 1);
}
