// A box of advice (amber) or confirmation (green) with an icon and a short text.
#pragma once

#include "icon.h"

#include <QFrame>

class IconLabel;
class TextLabel;

class NoticeBox : public QFrame
{
    Q_OBJECT

public:
    enum class Tone
    {
        Advice,
        Confirmation,
    };

    NoticeBox(Tone tone, const QString& text, QWidget* parent = nullptr);

    void setTone(Tone tone);
    void setText(const QString& text);
    QString text() const;
    Tone tone() const { return m_tone; }

private:
    TextLabel* m_text;
    IconLabel* m_icon;
    Tone m_tone;
};
