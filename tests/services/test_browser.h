// Stands in for the browser in tests: records the addresses the system was asked to open.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

class TestBrowser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void openUrl(const QUrl& url) { opened.append(url); }
};
