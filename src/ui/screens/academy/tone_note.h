// A box in the light fill of a tone with an icon and a text in its colour: what a session's attendance says.
#pragma once

#include "icon.h"
#include "tone.h"

#include <QFrame>

class ToneText;

class ToneNote : public QFrame
{
    Q_OBJECT

public:
    ToneNote(Icon icon, Tone tone, const QString& text, QWidget* parent = nullptr);

    QString text() const;
    Tone tone() const { return m_tone; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Tone m_tone;
    ToneText* m_text;
};
