// A box of advice (amber) or confirmation (green) with an icon and a short text, under a heading if it has one.
#pragma once

#include "icon.h"

#include <QFrame>

class IconLabel;
class QVBoxLayout;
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
    // A bold line above the text; an empty one shows none.
    void setHeading(const QString& heading);
    QString heading() const;
    // Lets the text be selected and copied, by mouse and keyboard.
    void setSelectable(bool selectable);
    Tone tone() const { return m_tone; }

private:
    QVBoxLayout* m_texts;
    TextLabel* m_heading = nullptr;
    TextLabel* m_text;
    IconLabel* m_icon;
    Tone m_tone;
};
