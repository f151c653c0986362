#include "kit/text_label.h"

#include "kit/app_style.h"

TextLabel::TextLabel(const QString& text, const char* role, QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
    setProperty("role", QString::fromLatin1(role));
}

void TextLabel::setRole(const char* role)
{
    AppStyle::setStyleProperty(this, "role", QString::fromLatin1(role));
}
