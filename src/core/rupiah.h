// Rupiah amounts as text, and the edit filters that keep a money field formatted while typing.
#pragma once

#include <QJsonValue>
#include <QString>

// What a text field holds: its text and its selection (equal offsets are a caret).
struct TextEditValue
{
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;

    static TextEditValue withCaretAtEnd(const QString& text) { return {text, int(text.size()), int(text.size())}; }
    bool operator==(const TextEditValue&) const = default;
};

namespace Rupiah {

// Where the minus sign of a negative amount stands: after "Rp " on the request screens, before it in
// the request forms.
enum class Minus
{
    afterSymbol,
    beforeSymbol,
};

// The amount's magnitude with "." every three digits: 1500000 gives 1.500.000.
QString groupDigits(qint64 amount);
// "Rp 1.500.000"; -2500 gives "Rp -2.500", or "-Rp 2.500" with the minus before the symbol.
QString format(qint64 amount, Minus minus = Minus::afterSymbol);
// format of amount (value).
QString format(const QJsonValue& value);

// An integer as is; anything else its text form parsed as a whole number, 0 when that fails (a
// missing value is the empty text).
qint64 amount(const QJsonValue& value);
// The digits of the text as a whole number; 0 when there are none or they do not fit.
qint64 digits(const QString& text);

// The request forms' money field: leaves the field empty when no digit is left.
struct FormInputFormatter
{
    static TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue);
};

// The approval dialog's money field: never leaves it empty, no digits shows Rp 0.
struct ApprovalInputFormatter
{
    static TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue);
};

} // namespace Rupiah
