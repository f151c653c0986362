// A row of figures, each its value over its label, as the training and the class session show them.
#pragma once

#include "academy/academy_records.h"

#include <QList>

class QHBoxLayout;
class QWidget;

// The labels are made as children of parent; the row is the caller's to place.
QHBoxLayout* academyMetricRow(const QList<AcademyRecords::AcademyMetric>& metrics, QWidget* parent);
