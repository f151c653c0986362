// The kit's push button in its variants, with a busy state that shows a small spinner.
#pragma once

#include <QPushButton>

class Spinner;

class Button : public QPushButton
{
    Q_OBJECT

public:
    enum class Variant
    {
        Primary,     // filled in the brand colour
        Secondary,   // white with an outline
        Text,        // a link-like button without a frame
        Danger,      // white with a red outline and text
        Destructive, // filled in red: the confirmation that throws something away
        OnBrand,     // white, on the brand gradient
        OnBrandText, // white text, on the brand gradient
    };

    explicit Button(const QString& text, Variant variant = Variant::Primary, QWidget* parent = nullptr);

    void setVariant(Variant variant);
    Variant variant() const { return m_variant; }

    // While busy the button is disabled and shows the spinner, with the busy text beside it or alone.
    void setBusy(bool busy, const QString& busyText = QString());
    bool isBusy() const { return m_busy; }
    Spinner* spinner() const { return m_spinner; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSpinner();

    Variant m_variant;
    bool m_busy = false;
    QString m_idleText;
    Spinner* m_spinner;
};
