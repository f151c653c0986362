// Every keyboard shortcut of the program in one table: the shortcuts are made from it, and the
// shortcut sheet lists it, so the two cannot tell different stories.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QShortcut;
class QWidget;

namespace ShortcutRegistry {

enum class Id
{
    quickSearch,
    shortcutSheet,
    back,
    backAlternative,
    reload,
    copyTicket,
    submitRequestForm,
    pasteProductPhoto,
    pasteAttendanceCode,
    handInQuiz,
    presentAttendanceCode,
    // Keys a screen reads itself, listed but made into no shortcut.
    searchResults,
    quizOptions,
};

struct Entry
{
    Id id;
    // The screen the keys work on, as the sheet groups them.
    QString group;
    QString description;
    // Empty for keys a screen reads itself; the text says them instead.
    QList<QKeySequence> keys;
    QString keyText;

    bool isRegistered() const { return !keys.isEmpty(); }
    // The keys as the sheet shows them: "Ctrl+K", "F1 / Ctrl+/".
    QString keysLabel() const;
};

// In the order the sheet shows them, grouped.
const QList<Entry>& entries();
const Entry& entry(Id id);

// The shortcut of the entry on the widget, with all its keys; the widget owns it.
QShortcut* make(Id id, QWidget* parent, Qt::ShortcutContext context = Qt::WindowShortcut);

} // namespace ShortcutRegistry
