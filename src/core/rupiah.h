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

// The amount's magnitude with "." every three digits: 1500000 gives 1.500.000.
QString groupDigits(qint64 amount);

// The routines of the request screens (detail and approval): the minus sign follows "Rp ".
namespace RequestScreens {

// "Rp " then the value's text form parsed as a whole number (0 when it does not parse).
QString formatRupiah(const QJsonValue& value);
QString formatRupiahInput(qint64 amount);
// The digits of the text as a whole number; 0 when there are none or they do not fit.
qint64 parseDigits(const QString& text);

// Never leaves the field empty: no digits shows Rp 0.
struct ApprovalRupiahInputFormatter
{
    static TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue);
};

} // namespace RequestScreens

// The routines of the request forms: the minus sign comes before "Rp ".
namespace RequestForms {

QString formatRupiah(qint64 amount);
qint64 digitsToInt(const QString& text);
// An integer as is; anything else its text form parsed as a whole number, 0 when that fails.
qint64 toInt(const QJsonValue& value);

// Leaves the field empty when no digit is left.
struct RupiahInputFormatter
{
    static TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue);
};

} // namespace RequestForms
