// A label for text in one of the kit's roles; it always shows plain text, so hub text is never markup.
#pragma once

#include <QLabel>

class TextLabel : public QLabel
{
    Q_OBJECT

public:
    // The role is one of AppStyle::Role; the text wraps unless told otherwise.
    explicit TextLabel(const QString& text = QString(), const char* role = "body", QWidget* parent = nullptr);

    void setRole(const char* role);
};
