// One way to file a new request in the activity tab: an icon above its name, as one button.
#pragma once

#include "icon.h"

#include <QPushButton>

class CreateRequestTile : public QPushButton
{
    Q_OBJECT

public:
    CreateRequestTile(const QString& name, Icon icon, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
