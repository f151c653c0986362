// Whether the entries an earlier version left under their former names may be moved to the program's own names,
// and the record, kept in the preferences, that this was settled.
#pragma once

#include "preferences_store.h"

#include <QString>

#include <memory>

// A former name carries no mark of this program (on Windows it is the bare key, which any program may use), so an
// entry found there is taken for this program's only when the account's preferences show that an earlier version
// held a session here. Once settled, with or without a move, it is never looked at again, so that a session kept
// by this version cannot later pass for such a sign.
class CredentialNameMove
{
public:
    // The preference named by earlierSessionKey is one that only a version holding a session wrote.
    CredentialNameMove(std::unique_ptr<PreferencesStore> preferences, QString earlierSessionKey);

    bool isSettled() const;
    bool mayTakeFormerEntries() const;
    void settle();

    static inline const QString settledKey = QStringLiteral("credential_names_moved");

private:
    std::unique_ptr<PreferencesStore> m_preferences;
    QString m_earlierSessionKey;
};
