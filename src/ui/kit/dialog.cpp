/*
 * Fills an overlay's panel with one column: a heading, an optional message, a content layout for
 * the caller and a row of buttons. Each added button ends the dialog through finish() with its own
 * result, and Enter clicks the default one. The panel's rectangle is worked out from the dialog's
 * area and the layout's needs.
 */
#include "kit/dialog.h"

#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/readable_column.h"
#include "kit/spacing.h"
#include "kit/text_label.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

Dialog::Dialog(QWidget* inWindow, const QString& title, const QString& message)
    : Overlay(inWindow)
{
    setObjectName(QStringLiteral("dialog"));
    auto* layout = new QVBoxLayout(panel());
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);
    auto* heading = new TextLabel(title, AppStyle::Role::heading, panel());
    heading->setObjectName(QStringLiteral("dialogTitle"));
    layout->addWidget(heading);
    if (!message.isEmpty()) {
        auto* text = new TextLabel(message, AppStyle::Role::body, panel());
        text->setObjectName(QStringLiteral("dialogMessage"));
        layout->addWidget(text);
    }
    m_content = new QVBoxLayout;
    layout->addLayout(m_content);
    m_buttons = new QHBoxLayout;
    // The stretch comes first, so buttons added later gather at the far end of the row.
    m_buttons->addStretch(1);
    layout->addLayout(m_buttons);
}

QPushButton* Dialog::addButton(const QString& text, const QVariant& result, bool isDefault, bool destructive)
{
    const Button::Variant variant = destructive ? (isDefault ? Button::Variant::Destructive : Button::Variant::Danger)
                                                : (isDefault ? Button::Variant::Primary : Button::Variant::Secondary);
    auto* button = new Button(text, variant, panel());
    connect(button, &QPushButton::clicked, this, [this, result] { finish(result); });
    m_buttons->addWidget(button);
    if (isDefault) {
        button->setDefault(true);
        // A later default button takes over the Enter key from an earlier one.
        m_default = button;
    }
    return button;
}

QRect Dialog::panelGeometry() const
{
    const QRect area = rect();
    const int width = std::min(area.width() - 2 * Spacing::page, m_wide ? ReadableColumn::maximumWidth : compactWidth);
    // Wrapped text needs a height that matches this very width. A layout that does not trade width
    // for height answers -1, and the size hint is used instead.
    const int height = std::min(area.height() - 2 * Spacing::page, panel()->layout()->heightForWidth(width) > 0
                                                                       ? panel()->layout()->heightForWidth(width)
                                                                       : panel()->sizeHint().height());
    return QRect((area.width() - width) / 2, (area.height() - height) / 2, width, height);
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    // With no default button, or a disabled one, Enter goes on to the overlay like any other key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_default && m_default->isEnabled()) {
        m_default->click();
        event->accept();
        return;
    }
    Overlay::keyPressEvent(event);
}
