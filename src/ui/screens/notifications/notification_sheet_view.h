// The content of one notification sheet: what scrolls, and the buttons fixed below it. The same
// widget slides up in a bottom sheet when opened on a narrow window and stands beside the list (or in
// its place, once the window narrowed) otherwise.
#pragma once

#include "kit/bottom_sheet.h"

#include <QWidget>

#include <optional>

class Button;
class QHBoxLayout;
class QVBoxLayout;

class NotificationSheetView : public QWidget
{
    Q_OBJECT

public:
    // The heights of its bottom sheet; none for a sheet as tall as its content.
    std::optional<BottomSheet::Heights> sheetHeights() const { return m_heights; }
    Button* closeButton() const { return m_close; }

Q_SIGNALS:
    void closeRequested();

protected:
    explicit NotificationSheetView(std::optional<BottomSheet::Heights> heights, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return m_body; }
    QHBoxLayout* footer() const { return m_footer; }
    // "Tutup" in the footer: blue and full width, or outlined beside another button.
    Button* addCloseButton(bool outlined);

private:
    std::optional<BottomSheet::Heights> m_heights;
    QVBoxLayout* m_body;
    QHBoxLayout* m_footer;
    Button* m_close = nullptr;
};
