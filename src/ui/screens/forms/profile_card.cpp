#include "screens/forms/profile_card.h"

#include "forms/form_rules.h"
#include "kit/app_style.h"
#include "kit/icon_font.h"
#include "kit/key_value_line.h"
#include "kit/text_label.h"
#include "palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ProfileCard::ProfileCard(QWidget* parent)
    : Card(parent)
{
    setObjectName(QStringLiteral("profileCard"));
    setProperty("tone", QStringLiteral("brandSoft"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(6);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setPixmap(IconFont::icon(Icon::verified, QColor::fromRgba(Palette::blue), 20).pixmap(20, 20));
    head->addWidget(icon);
    head->addWidget(new TextLabel(QStringLiteral("Data Karyawan Terverifikasi"), AppStyle::Role::heading, this), 1);
    layout->addLayout(head);
    for (const auto& [label, value] : FormRules::profileRows(std::nullopt)) {
        auto* line = new KeyValueLine(label, value, this);
        line->setKeyWidth(90);
        layout->addWidget(line);
        m_lines.append(line);
    }
}

void ProfileCard::setProfile(const std::optional<QJsonObject>& profile)
{
    const auto rows = FormRules::profileRows(profile);
    for (qsizetype i = 0; i < rows.size() && i < m_lines.size(); ++i) {
        m_lines[i]->setValue(rows[i].second);
    }
}
