// Faults queued on a running hub's data folder by an admin command, for tests of a client's error paths.
#pragma once

#include <QString>

#include <optional>

class HubDatabase;

namespace FaultQueue {

// How late a late fault answers.
constexpr int lateAnswerMs = 2000;

enum class Mode
{
    Unavailable, // answer 503
    Hang,        // read the request and never answer
    Drop,        // close the connection without an answer
    Late,        // handle the request, and answer it two seconds late
};

// "503", "hang", "drop" or "late".
std::optional<Mode> modeFromName(const QString& name);

// The next count requests whose path starts with the prefix meet the fault.
void add(const HubDatabase& database, Mode mode, const QString& pathPrefix, int count);
// Takes back every fault still queued.
void clear(const HubDatabase& database);
// The fault that the request to the path meets, if one is queued for it; it is used up.
std::optional<Mode> take(const HubDatabase& database, const QString& path);

} // namespace FaultQueue
