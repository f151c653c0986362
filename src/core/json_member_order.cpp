/*
 * Walks raw JSON text once, from left to right, to learn which member an object names first. The
 * scanner holds a view and a position that only moves forward, so the text must outlive it.
 * firstMemberOf steps through the top-level members, looks into the requested one and skips the
 * values of the others. It is no validator: at text it can't follow, it stops and returns what it
 * has found so far.
 */
#include "json_member_order.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

class Scanner
{
public:
    explicit Scanner(QByteArrayView text)
        : m_text(text)
    {}

    void skipSpace()
    {
        while (m_pos < m_text.size() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            ++m_pos;
        }
    }

    // On a mismatch only white space has been passed, so the caller can go on to try another token
    // at the same place.
    bool consume(char c)
    {
        skipSpace();
        if (m_pos < m_text.size() && peek() == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    // Reads without a bounds check; callers test for the end first.
    char peek() const { return m_text[m_pos]; }
    bool atEnd() const { return m_pos >= m_text.size(); }

    // A JSON string token, decoded; nothing when the text is not a string here.
    std::optional<QString> string()
    {
        skipSpace();
        if (atEnd() || peek() != '"') {
            return std::nullopt;
        }
        const qsizetype start = m_pos++;
        while (!atEnd() && peek() != '"') {
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // string. This step may go beyond the end, which is why atEnd compares with >=.
            m_pos += peek() == '\\' ? 2 : 1;
        }
        if (atEnd()) {
            return std::nullopt;
        }
        ++m_pos;
        // QJsonDocument takes an object or an array at the top, so the token is wrapped in
        // brackets to have its escapes decoded.
        const QByteArray token = '[' + m_text.sliced(start, m_pos - start).toByteArray() + ']';
        const QJsonDocument document = QJsonDocument::fromJson(token);
        return document.array().first().toString();
    }

    // Skips one value of any kind; false when the text is malformed.
    bool skipValue()
    {
        skipSpace();
        if (atEnd()) {
            return false;
        }
        if (peek() == '"') {
            return string().has_value();
        }
        if (peek() == '{' || peek() == '[') {
            int depth = 0;
            while (!atEnd()) {
                const char c = peek();
                // Strings are passed whole, so brackets inside them don't change the depth. For
                // {"a":[1]} the depth runs 1, 2, 1, 0.
                if (c == '"') {
                    if (!string()) {
                        return false;
                    }
                    continue;
                }
                ++m_pos;
                if (c == '{' || c == '[') {
                    ++depth;
                } else if ((c == '}' || c == ']') && --depth == 0) {
                    return true;
                }
            }
            return false;
        }
        // A number, true, false or null runs up to the next delimiter and is not checked further.
        while (!atEnd() && peek() != ',' && peek() != '}' && peek() != ']') {
            ++m_pos;
        }
        return true;
    }

private:
    QByteArrayView m_text;
    qsizetype m_pos = 0;
};

} // namespace

QString firstMemberOf(QByteArrayView json, const QString& member)
{
    Scanner scanner(json);
    if (!scanner.consume('{')) {
        return {};
    }
    QString found;
    // Later duplicates of a member replace earlier ones, as in QJsonObject.
    do {
        const auto key = scanner.string();
        if (!key || !scanner.consume(':')) {
            return found;
        }
        if (*key == member) {
            // Cleared before the value is seen, so a later duplicate that is no object leaves the
            // result empty.
            found.clear();
            if (scanner.consume('{')) {
                if (auto first = scanner.string()) {
                    found = *first;
                }
                if (!scanner.consume(':') || !scanner.skipValue()) {
                    return found;
                }
                // The remaining members are read only to get past the object: in
                // {"m":{"x":1,"y":2}} the answer "x" is already known here.
                while (scanner.consume(',')) {
                    if (!scanner.string() || !scanner.consume(':') || !scanner.skipValue()) {
                        return found;
                    }
                }
                if (!scanner.consume('}')) {
                    return found;
                }
                // Goes to the loop's condition, which looks for the next comma. The value is
                // already consumed, so skipValue must not run for it.
                continue;
            }
        }
        if (!scanner.skipValue()) {
            return found;
        }
    } while (scanner.consume(','));
    return found;
}
