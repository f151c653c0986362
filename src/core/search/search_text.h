// How the quick search compares texts: case, accents and punctuation fall away, words stay apart.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace SearchText {

// Lower case without accents, every run of characters that are neither letters nor digits one space,
// trimmed: "Rapat  Koordinasi (Café)" → "rapat koordinasi cafe".
QString fold(QStringView text);

// The folded words of the text.
QStringList words(QStringView text);

// The letters and digits of the folded text alone: "KSB-202701-0007" → "ksb2027010007".
QString compact(QStringView text);

} // namespace SearchText
