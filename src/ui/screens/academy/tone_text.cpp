#include "screens/academy/tone_text.h"

#include "kit/theme.h"
#include "kit/tone_colors.h"

ToneText::ToneText(const QString& text, Tone tone, Weight weight, QWidget* parent)
    // A role the style sheet does not colour, so the label's own palette decides.
    : TextLabel(text, "toneText", parent)
    , m_tone(tone)
{
    Theme::follow(this, [this] {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, ToneColors::color(m_tone));
        setPalette(colours);
    });
    if (weight == Weight::bold) {
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
    }
}
