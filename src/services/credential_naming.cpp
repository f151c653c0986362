/*
 * Builds an entry's name from its key: under ProgramAndKey, program "App" and key "token" give
 * "App/token" with "token" as the former name; under KeyAlone the key stands unchanged, without a
 * former name.
 */
#include "credential_naming.h"

CredentialNaming::Rule CredentialNaming::platformRule()
{
#ifdef Q_OS_WIN
    return Rule::ProgramAndKey;
#else
    return Rule::KeyAlone;
#endif
}

CredentialNaming::CredentialNaming(QString program, Rule rule)
    : m_program(std::move(program))
    , m_rule(rule)
{}

QString CredentialNaming::storedName(const QString& key) const
{
    return m_rule == Rule::ProgramAndKey ? m_program + u'/' + key : key;
}

std::optional<QString> CredentialNaming::formerName(const QString& key) const
{
    return m_rule == Rule::ProgramAndKey ? std::optional<QString>(key) : std::nullopt;
}
