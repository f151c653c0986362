// The signed-in employee's data at the top of a request form, read-only.
#pragma once

#include "kit/card.h"

#include <QJsonObject>

#include <optional>

class KeyValueLine;

class ProfileCard : public Card
{
    Q_OBJECT

public:
    explicit ProfileCard(QWidget* parent = nullptr);

    void setProfile(const std::optional<QJsonObject>& profile);

private:
    QList<KeyValueLine*> m_lines;
};
