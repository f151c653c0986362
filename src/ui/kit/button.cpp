/*
 * Gives a push button its variant, which the style sheet colours through a property, and a busy
 * state that disables it and shows a spinner. The spinner takes no colour from the sheet, so
 * setVariant() sets it and runs again on a theme change. No layout holds the spinner:
 * placeSpinner() moves it after each resize and each change of the busy state.
 */
#include "kit/button.h"

#include "kit/app_style.h"
#include "kit/spinner.h"
#include "kit/theme.h"
#include "kit/tone_colors.h"
#include "palette.h"

namespace {

QString variantName(Button::Variant variant)
{
    switch (variant) {
    case Button::Variant::Primary:
        return QStringLiteral("primary");
    case Button::Variant::Secondary:
        return QStringLiteral("secondary");
    case Button::Variant::Text:
        return QStringLiteral("text");
    case Button::Variant::Danger:
        return QStringLiteral("danger");
    case Button::Variant::Destructive:
        return QStringLiteral("destructive");
    case Button::Variant::OnBrand:
        return QStringLiteral("onBrand");
    case Button::Variant::OnBrandText:
        return QStringLiteral("onBrandText");
    }
    return {};
}

bool onFilledBackground(Button::Variant variant)
{
    return variant == Button::Variant::Primary || variant == Button::Variant::Destructive ||
           variant == Button::Variant::OnBrandText;
}

} // namespace

Button::Button(const QString& text, Variant variant, QWidget* parent)
    : QPushButton(text, parent)
    , m_variant(variant)
    , m_spinner(new Spinner(18, this))
{
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    m_spinner->hide();
    setVariant(variant);
    connect(Theme::instance(), &Theme::changed, this, [this] { setVariant(m_variant); });
}

void Button::setVariant(Variant variant)
{
    m_variant = variant;
    const PaletteRoles& roles = Palette::current();
    // OnBrand falls through to the info colour, because its fill is white and a light spinner
    // would vanish on it.
    m_spinner->setColor(variant == Variant::Primary   ? QColor::fromRgba(roles.onBlue)
                        : onFilledBackground(variant) ? QColor::fromRgba(roles.onStrong)
                                                      : ToneColors::color(Tone::info));
    AppStyle::setStyleProperty(this, "variant", variantName(variant));
}

void Button::setBusy(bool busy, const QString& busyText)
{
    // A second setBusy(true) would store the busy text as the idle text and lose the real label. A
    // different busyText given while busy is therefore ignored.
    if (busy == m_busy) {
        return;
    }
    m_busy = busy;
    if (busy) {
        m_idleText = text();
        // Room on the left for the spinner when a busy text shows beside it.
        setText(busyText.isEmpty() ? QString() : QStringLiteral("      ") + busyText);
        setAccessibleDescription(busyText.isEmpty() ? QStringLiteral("Memproses") : busyText);
    } else {
        // Puts back the label saved at the start, so a text set from outside while busy is lost.
        setText(m_idleText);
        setAccessibleDescription(QString());
    }
    setEnabled(!busy);
    m_spinner->setVisible(busy);
    placeSpinner();
}

void Button::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    placeSpinner();
}

void Button::placeSpinner()
{
    const QSize size = m_spinner->size();
    const int top = (height() - size.height()) / 2;
    if (text().isEmpty()) {
        m_spinner->move((width() - size.width()) / 2, top);
    } else {
        const int textWidth = fontMetrics().horizontalAdvance(text());
        // Puts the spinner where the centred text begins, over its leading blanks: width 200 and
        // text 120 give 40. A text too wide for the button leaves it at 8, inside the left edge.
        m_spinner->move(std::max(8, (width() - textWidth) / 2), top);
    }
}
