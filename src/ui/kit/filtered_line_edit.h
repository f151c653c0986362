// A text input whose every edit passes through a filter, such as the Rupiah amount filters.
#pragma once

#include "rupiah.h"

#include <QLineEdit>

#include <functional>

class FilteredLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    using Filter = std::function<TextEditValue(const TextEditValue& oldValue, const TextEditValue& newValue)>;

    explicit FilteredLineEdit(QWidget* parent = nullptr);

    // Called after every change the user makes; the field shows what it returns.
    void setFilter(Filter filter);

private:
    void onEdited(const QString& text);

    Filter m_filter;
    TextEditValue m_value;
};
