/*
 * Sets up the frame that the notification sheets share: a scrolling body that takes the spare
 * height and a row of buttons that stays in view below it. Derived views fill both from their
 * constructors, and a click on the close button only emits closeRequested, leaving the closing to
 * whoever holds the view.
 */
#include "screens/notifications/notification_sheet_view.h"

#include "kit/button.h"
#include "kit/spacing.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

NotificationSheetView::NotificationSheetView(std::optional<BottomSheet::Heights> heights, QWidget* parent)
    : QWidget(parent)
    , m_heights(heights)
    , m_footer(new QHBoxLayout)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("sheetContent"));
    m_body = new QVBoxLayout(content);
    m_body->setContentsMargins(0, 0, Spacing::tight, 0);
    m_body->setSpacing(Spacing::item);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sheetScroll"));
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    // Lets the content follow the width of the viewport, so long text can wrap; sideways scrolling
    // is off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Must follow setWidget, which turns the background fill on for the widget it is given.
    content->setAutoFillBackground(false);

    m_footer->setSpacing(Spacing::item);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::section);
    layout->addWidget(scroll, 1);
    layout->addLayout(m_footer);
}

// Buttons stand in the footer in the order they are added, so call this first to have "Tutup" on
// the left. Until then closeButton() is null.
Button* NotificationSheetView::addCloseButton(bool outlined)
{
    m_close =
        new Button(QStringLiteral("Tutup"), outlined ? Button::Variant::Secondary : Button::Variant::Primary, this);
    m_close->setObjectName(QStringLiteral("sheetTutupButton"));
    m_close->setAccessibleName(QStringLiteral("Tutup"));
    m_close->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_close, &QPushButton::clicked, this, &NotificationSheetView::closeRequested);
    m_footer->addWidget(m_close, 1);
    return m_close;
}
