#include "credential_name_move.h"

CredentialNameMove::CredentialNameMove(std::unique_ptr<PreferencesStore> preferences, QString earlierSessionKey)
    : m_preferences(std::move(preferences))
    , m_earlierSessionKey(std::move(earlierSessionKey))
{}

bool CredentialNameMove::isSettled() const
{
    return m_preferences->contains(settledKey);
}

bool CredentialNameMove::mayTakeFormerEntries() const
{
    return m_preferences->contains(m_earlierSessionKey);
}

void CredentialNameMove::settle()
{
    m_preferences->writeInt(settledKey, 1);
}
