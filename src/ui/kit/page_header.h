// The head of a tab or page: its title, an optional line under it and an optional action at the end.
#pragma once

#include <QWidget>

class QHBoxLayout;
class TextLabel;

class PageHeader : public QWidget
{
    Q_OBJECT

public:
    explicit PageHeader(const QString& title, const QString& subline = QString(), QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // An empty subline hides it.
    void setSubline(const QString& subline);
    // Placed at the end of the title line; the header takes it over.
    void setTrailing(QWidget* widget);

    TextLabel* titleLabel() const { return m_title; }
    TextLabel* sublineLabel() const { return m_subline; }

private:
    TextLabel* m_title;
    TextLabel* m_subline;
    QHBoxLayout* m_titleRow;
    QWidget* m_trailing = nullptr;
};
