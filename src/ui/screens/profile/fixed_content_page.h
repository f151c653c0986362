// A scrolling page whose content is fixed: it loads nothing, so it offers no reload (no pull, no F5,
// no Ctrl+R). The content keeps the page margins and a readable width, centred on a wide window.
#pragma once

#include <QScrollArea>

class QVBoxLayout;

class FixedContentPage : public QScrollArea
{
    Q_OBJECT

public:
    explicit FixedContentPage(QWidget* parent = nullptr);

    // Where the page's content goes, one section under another.
    QVBoxLayout* contentLayout() const { return m_layout; }

private:
    QVBoxLayout* m_layout;
};
