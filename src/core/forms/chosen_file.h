// A file the user chose to send with a request: streamed from its path when it has one, else sent
// from its bytes (a pasted picture).
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

struct ChosenFile
{
    QString name;
    // Where the file is on disk; empty for a file held in memory.
    QString path;
    std::optional<QByteArray> bytes;
    qint64 size = 0;
};
