// Parsing of whole numbers written as text.
#pragma once

#include <QString>

#include <optional>

// Surrounding whitespace ignored, an optional sign, then decimal digits or 0x/0X and hexadecimal
// digits; the value must fit in a signed 64-bit integer.
std::optional<qint64> parseWholeNumber(QStringView text);

// Surrounding whitespace ignored, an optional sign, then decimal digits only.
std::optional<qint64> parseDecimalInteger(QStringView text);
