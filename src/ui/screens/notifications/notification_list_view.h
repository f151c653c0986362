// The centre's painted list of notification cards, as tall as its cards inside the scrolling page.
#pragma once

#include "kit/card_list_view.h"

class NotificationListView : public CardListView
{
    Q_OBJECT

public:
    explicit NotificationListView(QWidget* parent = nullptr);
};
