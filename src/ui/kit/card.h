// A white, rounded panel with a light border: the surface most content sits on.
#pragma once

#include <QFrame>
#include <QMargins>

class QVBoxLayout;

class Card : public QFrame
{
    Q_OBJECT

public:
    // How far a card's content sits from its edge.
    enum class Padding
    {
        compact, // list rows, chips of content
        regular, // most cards
        roomy,   // a page's leading card, empty and error states
    };

    explicit Card(QWidget* parent = nullptr);

    static QMargins margins(Padding padding);
    // A column for the card's content with the padding; the card owns it.
    QVBoxLayout* column(Padding padding = Padding::regular);
};
