// The entry that starts the program when the user logs in to the computer, hidden in the notification area.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class AutostartEntry
{
public:
    virtual ~AutostartEntry() = default;

    virtual bool isInstalled() const = 0;
    // Writes the entry for the program as it runs now (it may have moved); the reason when it could not.
    virtual std::optional<QString> install() = 0;
    // Takes the entry away; the reason when it could not. Nothing to take away is no failure.
    virtual std::optional<QString> remove() = 0;

    // What the entry adds to the program's command line.
    static QStringList arguments() { return {QStringLiteral("--minimized")}; }
};

// The XDG autostart entry: a desktop entry in the user's autostart folder.
class XdgAutostartEntry : public AutostartEntry
{
public:
    // Without a folder, "autostart" in the user's configuration folder; without a program, this one.
    explicit XdgAutostartEntry(QString folder = QString(), QString program = QString());

    QString filePath() const;

    bool isInstalled() const override;
    std::optional<QString> install() override;
    std::optional<QString> remove() override;

private:
    QString m_folder;
    QString m_program;
};
