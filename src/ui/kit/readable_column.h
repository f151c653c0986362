// Holds a page's content at a readable width: it grows with the window up to a maximum, then stays centred.
#pragma once

#include <QWidget>

class ReadableColumn : public QWidget
{
    Q_OBJECT

public:
    // Forms, details, profile pages, dialogs and sheets stop growing here; lists and grids use the whole width.
    static constexpr int maximumWidth = 920;

    // Takes the content over.
    explicit ReadableColumn(QWidget* content, int maximum = maximumWidth, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

private:
    QWidget* m_content;
};
