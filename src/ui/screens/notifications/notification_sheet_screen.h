// Holds a notification sheet's content as a detail of the centre: beside the list or in its place,
// or in the bottom sheet that slides up over it. "Tutup" closes it.
#pragma once

#include "kit/screen.h"

class NotificationSheetView;

class NotificationSheetScreen : public Screen
{
    Q_OBJECT

public:
    explicit NotificationSheetScreen(NotificationSheetView* view, QWidget* parent = nullptr);

    NotificationSheetView* view() const { return m_view; }

private:
    NotificationSheetView* m_view;
};
