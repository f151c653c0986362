// Regular expressions written in the common JavaScript syntax, matched with JavaScript's meaning.
#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>

// "\s" matches Unicode white space (no-break spaces included) as in JavaScript, "$" only at the
// very end of the text, "." no line break. Case-insensitive unless told otherwise.
QRegularExpression jsPattern(const QString& source, bool caseInsensitive = true);

// The first capture group of the leftmost match, trimmed; nothing when there is no match.
std::optional<QString> firstGroup(const QRegularExpression& pattern, const QString& text);
