// A one-line label that elides its text to the width it is given; cut short, its whole text is its tool
// tip, and its accessible name is always the whole text.
#pragma once

#include <QLabel>

class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(const QString& text = QString(), QWidget* parent = nullptr);

    // Takes the place of QLabel::setText: the whole text, shown as far as it fits.
    void setFullText(const QString& text);
    QString fullText() const { return m_full; }
    bool isElided() const { return text() != m_full; }

    // As wide as the whole text; at least wide enough for its start and the ellipsis.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The width of the shown text that the label's hint is made of.
    int textWidth(const QString& text) const;
    void showFitting();

    QString m_full;
    bool m_tipIsOurs = false;
};
