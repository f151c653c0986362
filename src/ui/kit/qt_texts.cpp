/*
 * Reads Qt's Indonesian texts from the embedded resources; installing the translator is left to
 * the caller.
 */
#include "kit/qt_texts.h"

#include <QTranslator>

namespace QtTexts {

bool load(QTranslator& translator)
{
    return translator.load(QStringLiteral(":/translations/qt_id.qm"));
}

} // namespace QtTexts
