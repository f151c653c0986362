// The search box laid over the window: a named edit, the result count, and the results grouped
// under their headings. What it finds is given to it as the text changes; Up and Down move in the
// results, Enter (or a click) closes the box with the chosen result's key, Escape closes it alone.
#pragma once

#include "kit/overlay.h"

#include <QList>
#include <QString>
#include <QVariant>

class QLineEdit;
class QListWidget;
class TextLabel;

class QuickSearchBox : public Overlay
{
    Q_OBJECT

public:
    struct Row
    {
        QString title;
        QString subtitle;
        QVariant key;
    };
    struct Group
    {
        QString label;
        QList<Row> rows;
    };

    explicit QuickSearchBox(QWidget* inWindow);

    QLineEdit* input() const { return m_input; }
    // One item per result, named by its group, title and line below.
    QListWidget* results() const { return m_results; }
    TextLabel* countLabel() const { return m_count; }
    QString text() const;

    // Shows the results of the text on show; matched counts also those past each group's few.
    // While some families are still asked for, the count says so.
    void setResults(const QList<Group>& groups, qsizetype matched, bool stillAsking);
    // The result chosen with Enter: its key, or nothing while there is none.
    QVariant currentKey() const;
    // Chooses the result with the key, when one is listed.
    void setCurrentKey(const QVariant& key);

Q_SIGNALS:
    void textEdited(const QString& text);

protected:
    QRect panelGeometry() const override;
    void opened() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(int by);
    void choose();
    void announce(const QString& text);

    QLineEdit* m_input;
    TextLabel* m_count;
    QListWidget* m_results;
};
