// A count on the home with what it counts: a summary card of the requests or an academy metric. A tap
// opens what it counts.
#pragma once

#include "icon.h"
#include "kit/tappable_card.h"
#include "tone.h"

class IconLabel;
class QBoxLayout;
class QVBoxLayout;
class TextLabel;

class HomeMetricCard : public TappableCard
{
    Q_OBJECT

public:
    enum class Shape
    {
        // Icon, value and label side by side with a chevron when the card is wide enough, stacked when not.
        adaptive,
        // Always stacked and centred, with the caption under the label.
        stacked,
    };

    // From this width on an adaptive card lays out side by side.
    static constexpr int sideBySideWidth = 230;

    HomeMetricCard(Shape shape, const QString& value, const QString& label, const QString& caption, Icon icon,
                   Tone tone, QWidget* parent = nullptr);

    QString value() const;
    QString label() const;
    QString caption() const;
    bool isSideBySide() const { return m_sideBySide; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool sideBySide);

    Shape m_shape;
    bool m_sideBySide = false;
    bool m_arranged = false;
    QBoxLayout* m_row;
    QVBoxLayout* m_texts;
    TextLabel* m_value;
    TextLabel* m_label;
    TextLabel* m_caption = nullptr;
    IconLabel* m_chevron;
};
