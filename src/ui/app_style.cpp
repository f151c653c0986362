/*
 * Sets the display name, default font and a light palette on the application, so that widgets
 * inherit them without styling of their own.
 */
#include "app_style.h"

#include "palette.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace AppStyle {

void apply(QApplication& app)
{
    QApplication::setApplicationDisplayName(QStringLiteral("Sarvento Access"));
    // Arial on Windows; on Linux fontconfig resolves it to its metric twin Liberation Sans.
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    QApplication::setFont(font);

    const QColor seed = QColor::fromRgba(Palette::blue);
    const QColor page = QColor::fromRgba(Palette::pageBackground);
    const QColor text(0x0F, 0x17, 0x2A);
    // Starts from the present palette, so the roles not set below keep their colours. Setting a
    // role without naming a group covers the active, inactive and disabled states alike, so
    // disabled text is not greyed by this palette.
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, page);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, page);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, seed);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, seed);
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(Palette::grey));
    palette.setColor(QPalette::ToolTipBase, text);
    palette.setColor(QPalette::ToolTipText, Qt::white);
    QApplication::setPalette(palette);
}

} // namespace AppStyle
