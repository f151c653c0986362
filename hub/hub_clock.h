// The hub's notion of now; tests may fix it to make time windows predictable.
#pragma once

#include <QDateTime>

class HubClock
{
public:
    QDateTime now() const { return m_fixed.isValid() ? m_fixed : QDateTime::currentDateTime(); }
    void fix(const QDateTime& at) { m_fixed = at; }

private:
    QDateTime m_fixed;
};
