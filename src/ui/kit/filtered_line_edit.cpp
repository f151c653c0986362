/*
 * Runs each edit the user makes through a filter, which gets the last value shown and the new one,
 * and puts its answer in the field.
 */
#include "kit/filtered_line_edit.h"

FilteredLineEdit::FilteredLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &FilteredLineEdit::onEdited);
}

void FilteredLineEdit::setFilter(Filter filter)
{
    m_filter = std::move(filter);
    m_value = {text(), cursorPosition(), cursorPosition()};
}

void FilteredLineEdit::onEdited(const QString& text)
{
    const TextEditValue edited{text, cursorPosition(), cursorPosition()};
    if (!m_filter) {
        m_value = edited;
        return;
    }
    const TextEditValue shown = m_filter(m_value, edited);
    m_value = shown;
    // Qt does not emit textEdited for setText, so this does not run the filter again.
    if (shown.text != text) {
        setText(shown.text);
    }
    setSelection(shown.selectionBase, shown.selectionExtent - shown.selectionBase);
    if (shown.selectionBase == shown.selectionExtent) {
        setCursorPosition(shown.selectionExtent);
    }
}
