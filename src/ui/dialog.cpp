/*
 * Fills an Overlay's panel with a title, an optional message, room for further content and a row
 * of buttons. Clicking a button calls finish with the result given to addButton, and that value
 * carries the user's choice.
 */
#include "dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Dialog::Dialog(QWidget* inWindow, const QString& title, const QString& message)
    : Overlay(inWindow)
{
    setObjectName(QStringLiteral("dialog"));
    panel()->setStyleSheet(QStringLiteral("#overlayPanel { background: white; border-radius: 20px; }"));
    auto* layout = new QVBoxLayout(panel());
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(12);
    auto* heading = new QLabel(title, panel());
    heading->setObjectName(QStringLiteral("dialogTitle"));
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    heading->setFont(font);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    if (!message.isEmpty()) {
        auto* text = new QLabel(message, panel());
        text->setObjectName(QStringLiteral("dialogMessage"));
        text->setWordWrap(true);
        layout->addWidget(text);
    }
    m_content = new QVBoxLayout;
    layout->addLayout(m_content);
    m_buttons = new QHBoxLayout;
    // The stretch comes first, so buttons added later gather at the end of the row.
    m_buttons->addStretch(1);
    layout->addLayout(m_buttons);
}

QPushButton* Dialog::addButton(const QString& text, const QVariant& result, bool isDefault)
{
    auto* button = new QPushButton(text, panel());
    button->setAccessibleName(text);
    // The result is captured by value, since the click comes after addButton has returned.
    connect(button, &QPushButton::clicked, this, [this, result] { finish(result); });
    m_buttons->addWidget(button);
    if (isDefault) {
        button->setDefault(true);
        // Qt's own default-button handling belongs to QDialog, so keyPressEvent needs this
        // pointer. A later default replaces it.
        m_default = button;
    }
    return button;
}

QRect Dialog::panelGeometry() const
{
    const QRect area = rect();
    // Leaves 24 at each side up to a width of 480: an area 400 wide gives 352, one 800 wide gives
    // 480.
    const int width = std::min(area.width() - 48, 480);
    // Wrapped text makes the height depend on the width chosen above. Without such a dependency
    // heightForWidth is not positive and the size hint serves instead.
    const int height = std::min(area.height() - 48, panel()->layout()->heightForWidth(width) > 0
                                                        ? panel()->layout()->heightForWidth(width)
                                                        : panel()->sizeHint().height());
    return QRect((area.width() - width) / 2, (area.height() - height) / 2, width, height);
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    // With no default, or a disabled one, Enter goes on to Overlay like any other key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_default && m_default->isEnabled()) {
        m_default->click();
        event->accept();
        return;
    }
    Overlay::keyPressEvent(event);
}
