/*
 * Rewrites a JavaScript-style pattern, character by character, into one that PCRE2 matches the
 * same way for "\s", "$" and the dot. The only state of the walk is whether it stands inside a
 * character class, where "$" and the dot are plain characters. Everything else is copied as it
 * stands.
 */
#include "js_pattern.h"

namespace {

// White space beyond ASCII that JavaScript's \s matches.
const QLatin1String extraSpace("\\x{00A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}"
                               "\\x{FEFF}");

} // namespace

QRegularExpression jsPattern(const QString& source, bool caseInsensitive)
{
    QString translated;
    bool inClass = false;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == u'\\' && i + 1 < source.size()) {
            // An escape is consumed as a pair, so the second character of "\$", "\." or "\[" never
            // reaches the tests below.
            const QChar next = source[++i];
            if (next == u's') {
                // Inside a class the extra characters join the existing brackets. Outside they
                // need their own, so that in "\s+" the quantifier covers the whole set.
                translated += inClass ? QString(QStringLiteral("\\s") + extraSpace)
                                      : QString(QStringLiteral("[\\s") + extraSpace + u']');
            } else {
                translated += c;
                translated += next;
            }
            continue;
        }
        if (c == u'[' && !inClass) {
            inClass = true;
        } else if (c == u']' && inClass) {
            inClass = false;
        } else if (c == u'$' && !inClass) {
            // PCRE2's "$" would also match before a final line feed.
            translated += QStringLiteral("\\z");
            continue;
        } else if (c == u'.' && !inClass) {
            // JavaScript's dot stops at every line terminator, PCRE2's only at a line feed.
            translated += QStringLiteral("[^\\n\\r\\x{2028}\\x{2029}]");
            continue;
        }
        translated += c;
    }
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (caseInsensitive) {
        options |= QRegularExpression::CaseInsensitiveOption;
    }
    return QRegularExpression(translated, options);
}

std::optional<QString> firstGroup(const QRegularExpression& pattern, const QString& text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // A first group that took no part in the match gives empty text, not nothing.
    return match.captured(1).trimmed();
}
