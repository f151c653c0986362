// How far the file upload under way has got, for a progress line while a form sends large files.
#pragma once

#include <QObject>

class UploadProgress : public QObject
{
    Q_OBJECT

public:
    // The one instance the service client reports to; it lives as long as the program.
    static UploadProgress* instance();

Q_SIGNALS:
    // Bytes of the request body sent so far, of the total (-1 while unknown).
    void progressed(qint64 sent, qint64 total);

private:
    UploadProgress() = default;
};
