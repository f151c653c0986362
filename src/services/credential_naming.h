// How the program's entries are named in the platform's credential store.
#pragma once

#include <QString>

#include <optional>

class CredentialNaming
{
public:
    enum class Rule
    {
        // The Secret Service keeps each program's entries apart by its service attribute: the key is enough.
        KeyAlone,
        // The Windows Credential Manager names an entry by its target alone, which every program of the user shares:
        // the program's name goes before the key.
        ProgramAndKey,
    };

    static Rule platformRule();

    CredentialNaming(QString program, Rule rule);

    Rule rule() const { return m_rule; }
    // The name the key's entry is stored under, such as "Sarvento Access/access_token".
    QString storedName(const QString& key) const;
    // The name versions without this rule stored the key under, when it is another one: the bare key.
    std::optional<QString> formerName(const QString& key) const;

private:
    QString m_program;
    Rule m_rule;
};
