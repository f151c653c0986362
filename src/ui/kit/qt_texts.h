// Qt's own texts that the program shows (the file dialog, the context menus of text inputs, standard
// buttons) in Indonesian: the system has no Indonesian translation of Qt, so the program brings its own.
#pragma once

class QTranslator;

namespace QtTexts {

// Loads the translation into the translator; false when it is missing from the program.
bool load(QTranslator& translator);

} // namespace QtTexts
