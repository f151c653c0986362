// The light or dark variant the program shows: the desktop's preference unless the user chose one, applied live.
#pragma once

#include "palette.h"

#include <QObject>

#include <optional>

class Theme : public QObject
{
    Q_OBJECT

public:
    enum class Choice
    {
        system,
        light,
        dark,
    };

    static Theme* instance();
    // "light", "dark" or "system" in any case; none for any other word.
    static std::optional<Choice> choiceFromName(const QString& name);

    Choice choice() const { return m_choice; }
    // The user's choice (the setting "appearance/theme" or --theme); "system" follows the desktop.
    void setChoice(Choice choice);
    // What the desktop prefers; none when it has no preference or cannot say.
    void setDesktopPreference(std::optional<Palette::Scheme> scheme);
    Palette::Scheme scheme() const { return Palette::currentScheme(); }

    // Calls the function now and after every change of the variant, as long as the receiver lives:
    // for the colours a piece takes once (a palette of its own, a drawn icon) rather than when it paints.
    template<typename Function>
    static void follow(QObject* receiver, Function function)
    {
        function();
        QObject::connect(instance(), &Theme::changed, receiver, function);
    }

Q_SIGNALS:
    // After the palette, the style sheet and every widget took the new variant.
    void changed();

private:
    Theme() = default;
    void update();

    Choice m_choice = Choice::system;
    std::optional<Palette::Scheme> m_desktop;
};
