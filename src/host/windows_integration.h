// Ties the main window to the Windows host layer: the title bar theme and the program's colours with their
// live switch, and capture protection.
#pragma once

#include <QAbstractNativeEventFilter>

class QWidget;

class WindowsIntegration : public QAbstractNativeEventFilter
{
public:
    explicit WindowsIntegration(QWidget* window);
    ~WindowsIntegration() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void* m_window;
};
