// The head of a training's detail on the brand gradient: its title and status, its dates and where it is held.
#pragma once

#include "academy/training_detail_records.h"

#include <QWidget>

class TrainingHeroCard : public QWidget
{
    Q_OBJECT

public:
    explicit TrainingHeroCard(const TrainingDetailRecords::TrainingHero& hero, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
