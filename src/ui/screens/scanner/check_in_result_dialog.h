// The dialog after the hub took a check-in: its title with an icon, the message, the labelled lines and
// "Selesai"; only the button closes it.
#pragma once

#include "check_in_result.h"
#include "kit/dialog.h"

class CheckInResultDialog : public Dialog
{
    Q_OBJECT

public:
    CheckInResultDialog(QWidget* inWindow, const CheckInResult& result);

    // The width of the lines' label column.
    static constexpr int labelWidth = 72;
};
