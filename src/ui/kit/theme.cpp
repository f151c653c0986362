/*
 * Works out the wanted scheme from the user's choice and the desktop's preference, and switches
 * the program when it differs from the current one. Both setters store their value and call
 * update, so they may come in either order.
 */
#include "kit/theme.h"

#include "kit/app_style.h"

#include <QApplication>
#include <QWidget>

Theme* Theme::instance()
{
    static Theme* const theme = new Theme;
    return theme;
}

std::optional<Theme::Choice> Theme::choiceFromName(const QString& name)
{
    const QString word = name.trimmed().toLower();
    if (word == QLatin1String("light")) {
        return Choice::light;
    }
    if (word == QLatin1String("dark")) {
        return Choice::dark;
    }
    if (word == QLatin1String("system")) {
        return Choice::system;
    }
    return std::nullopt;
}

void Theme::setChoice(Choice choice)
{
    m_choice = choice;
    update();
}

void Theme::setDesktopPreference(std::optional<Palette::Scheme> scheme)
{
    m_desktop = scheme;
    update();
}

void Theme::update()
{
    // An explicit choice wins over this. With "system" and no desktop preference the result is
    // light.
    Palette::Scheme wanted = m_desktop.value_or(Palette::Scheme::light);
    if (m_choice == Choice::light) {
        wanted = Palette::Scheme::light;
    } else if (m_choice == Choice::dark) {
        wanted = Palette::Scheme::dark;
    }
    // Without this return, setting the same choice again would restyle every widget and emit
    // changed for nothing.
    if (wanted == Palette::currentScheme()) {
        return;
    }
    // Must come first: the style, the repaints and the receivers of changed read the current
    // palette.
    Palette::setCurrent(wanted);
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        AppStyle::applyColours(*app);
        // Painted pieces read the palette when they paint.
        for (QWidget* widget : QApplication::allWidgets()) {
            widget->update();
        }
    }
    Q_EMIT changed();
}
