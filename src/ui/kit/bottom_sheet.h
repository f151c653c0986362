// A sheet that slides up from the bottom of the window: fixed, or draggable between two heights.
#pragma once

#include "kit/overlay.h"

class QPropertyAnimation;
class QToolButton;
class QVBoxLayout;

class BottomSheet : public Overlay
{
    Q_OBJECT

public:
    // Heights as fractions of the window height; equal bounds make a fixed sheet.
    struct Heights
    {
        qreal initial;
        qreal minimum;
        qreal maximum;
    };

    BottomSheet(QWidget* inWindow, Heights heights);

    QVBoxLayout* contentLayout() const { return m_content; }
    qreal fraction() const { return m_fraction; }

    // Drags the top edge by the distance (downwards positive). Past the lowest height by more
    // than a tenth of the window, the sheet closes.
    void dragBy(qreal distance);
    void endDrag();

protected:
    QRect panelGeometry() const override;
    void opened() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Heights m_heights;
    qreal m_fraction;
    // Where a drag in progress would put the top edge, beyond the bounds too.
    std::optional<qreal> m_unclamped;
    QWidget* m_handle;
    QPropertyAnimation* m_slide;
    QVBoxLayout* m_content;
    std::optional<qreal> m_dragFrom;
};
