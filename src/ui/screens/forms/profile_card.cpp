/*
 * Builds its lines once from a default-constructed staff profile, then lets a loaded profile
 * overwrite the values in place, matched by position.
 */
#include "screens/forms/profile_card.h"

#include "kit/app_style.h"
#include "kit/icon_label.h"
#include "kit/key_value_line.h"
#include "kit/spacing.h"
#include "kit/text_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ProfileCard::ProfileCard(QWidget* parent)
    : Card(parent)
{
    setObjectName(QStringLiteral("profileCard"));
    setProperty("tone", QStringLiteral("brandSoft"));
    QVBoxLayout* layout = column(Card::Padding::regular);
    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::tight);
    head->addWidget(new IconLabel(Icon::verified, Tone::info, 20, this));
    head->addWidget(new TextLabel(QStringLiteral("Data Karyawan Terverifikasi"), AppStyle::Role::heading, this), 1);
    layout->addLayout(head);
    // Looping over a data member of the temporary keeps the whole temporary alive until the loop
    // ends.
    for (const auto& [label, value] : FormRules::StaffProfile().rows) {
        auto* line = new KeyValueLine(label, value, this);
        line->setKeyWidth(90);
        layout->addWidget(line);
        m_lines.append(line);
    }
}

void ProfileCard::setProfile(const FormRules::StaffProfile& profile)
{
    for (qsizetype i = 0; i < profile.rows.size() && i < m_lines.size(); ++i) {
        m_lines[i]->setValue(profile.rows[i].second);
    }
}
