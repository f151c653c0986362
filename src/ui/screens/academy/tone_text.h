// A short text in the colour of a tone: a status line, the text of a note box.
#pragma once

#include "kit/text_label.h"
#include "tone.h"

class ToneText : public TextLabel
{
    Q_OBJECT

public:
    enum class Weight
    {
        regular,
        bold,
    };

    ToneText(const QString& text, Tone tone, Weight weight = Weight::regular, QWidget* parent = nullptr);

    Tone tone() const { return m_tone; }

private:
    Tone m_tone;
};
