// A label for text in one of the kit's roles; it always shows plain text, so hub text is never markup.
#pragma once

#include <QLabel>

#include <array>

class TextLabel : public QLabel
{
    Q_OBJECT

public:
    // The role is one of AppStyle::Role; the text wraps unless told otherwise.
    explicit TextLabel(const QString& text = QString(), const char* role = "body", QWidget* parent = nullptr);

    void setRole(const char* role);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    // What a height depends on besides the width; a change to any of it makes the heights stale.
    struct Shape
    {
        QString text;
        Qt::TextFormat format = Qt::PlainText;
        Qt::TextInteractionFlags interaction;
        bool wordWrap = false;
        int margin = 0;
        int indent = 0;
        QMargins contents;

        bool operator==(const Shape&) const = default;
    };
    Shape shape() const;

    // Layouts ask for the same few widths again and again while a page settles, and a selectable
    // label lays its whole document out for each question.
    struct Height
    {
        int width = -1;
        int height = 0;
    };
    mutable Shape m_measured;
    mutable std::array<Height, 4> m_heights;
    mutable size_t m_nextHeight = 0;
};
