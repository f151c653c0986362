#include "app/data_changes.h"

DataChanges& DataChanges::instance()
{
    static DataChanges changes;
    return changes;
}

void DataChanges::announce(Families families, const QObject* source)
{
    Q_EMIT instance().changed(families, source);
}
