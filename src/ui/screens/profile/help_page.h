// "Bantuan": how to sign in, file requests and follow them, and when to ask the admin.
#pragma once

#include "kit/screen.h"

class HelpPage : public Screen
{
    Q_OBJECT

public:
    explicit HelpPage(QWidget* parent = nullptr);
};
