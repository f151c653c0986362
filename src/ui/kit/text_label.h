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

    // The text can be selected with the mouse and copied. The label takes on the text document that
    // selection needs once the pointer first comes over it: a page of documents lays each of them
    // out again on every change of width, and they ask for a second frame when they do.
    void setSelectable(bool selectable);
    bool isSelectable() const { return m_selectable; }

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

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
    bool m_selectable = false;
};
