// A white, rounded panel with a light border: the surface most content sits on.
#pragma once

#include <QFrame>

class Card : public QFrame
{
    Q_OBJECT

public:
    explicit Card(QWidget* parent = nullptr);
};
