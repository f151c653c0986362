// The signed-in employee's data at the top of a request form, read-only.
#pragma once

#include "forms/form_rules.h"
#include "kit/card.h"

class KeyValueLine;

class ProfileCard : public Card
{
    Q_OBJECT

public:
    explicit ProfileCard(QWidget* parent = nullptr);

    void setProfile(const FormRules::StaffProfile& profile);

private:
    QList<KeyValueLine*> m_lines;
};
