/*
 * Reduces texts to a form that can be compared character by character. words and compact both
 * build on fold, so stored entries and typed text agree as long as both pass through here.
 */
#include "search/search_text.h"

namespace SearchText {

QString fold(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    bool space = false;
    const auto append = [&folded, &space](QChar ch) {
        if (ch.isLetterOrNumber()) {
            if (space && !folded.isEmpty()) {
                folded.append(QLatin1Char(' '));
            }
            space = false;
            folded.append(ch.toCaseFolded());
        } else if (!ch.isMark()) {
            // A separator is only noted and gets written before the next letter or digit, so runs
            // collapse and none trails. Combining marks set nothing, so an accent does not split
            // its word.
            space = true;
        }
    };
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            append(ch);
        } else if (ch.decompositionTag() == QChar::NoDecomposition) {
            append(ch);
        } else {
            // Accents come apart from their letters and fall away.
            for (const QChar part : ch.decomposition()) {
                append(part);
            }
        }
    }
    return folded;
}

QStringList words(QStringView text)
{
    // Empty text gives an empty list rather than one empty word, which SearchQuery::isEmpty relies
    // on.
    return fold(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString compact(QStringView text)
{
    QString folded = fold(text);
    folded.remove(QLatin1Char(' '));
    return folded;
}

} // namespace SearchText
