/*
 * Stacks a label, an input and a message line, with decorations laid over the input as its
 * children. The hint and the error are stored apart and meet in updateMessage, which picks the one
 * to show, so clearing the error brings the hint back. Decorations are placed by hand in
 * placeDecorations, which runs when one is added and, through the event filter, whenever the input
 * is resized.
 */
#include "kit/form_field.h"

#include "kit/app_style.h"
#include "kit/icon_font.h"
#include "kit/icon_label.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int iconSize = 20;
constexpr int decorationWidth = 36;

} // namespace

FormField::FormField(const QString& label, QWidget* input, QWidget* parent)
    : QWidget(parent)
    , m_label(new TextLabel(label, AppStyle::Role::inputLabel, this))
    , m_input(input ? input : new QLineEdit(this))
    , m_message(new TextLabel(QString(), AppStyle::Role::caption, this))
{
    // An input passed in may have no parent or another one; from here the field owns it.
    m_input->setParent(this);
    if (m_input->accessibleName().isEmpty()) {
        m_input->setAccessibleName(label);
    }
    m_label->setBuddy(m_input);
    m_label->setWordWrap(false);
    m_label->setVisible(!label.isEmpty());
    m_message->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_label);
    layout->addWidget(m_input);
    layout->addWidget(m_message);
    m_input->installEventFilter(this);
    setFocusProxy(m_input);
}

QLineEdit* FormField::lineEdit() const
{
    return qobject_cast<QLineEdit*>(m_input);
}

QString FormField::label() const
{
    return m_label->text();
}

void FormField::setLeadingIcon(Icon icon)
{
    // At most one leading icon exists; on the first call the pointer is null and delete does
    // nothing.
    delete m_leading;
    auto* decoration = new IconLabel(icon, Tone::neutral, iconSize, m_input);
    decoration->setObjectName(QStringLiteral("formFieldLeadingIcon"));
    // Clicks on the icon go through to the input beneath, which then takes the focus.
    decoration->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_leading = decoration;
    placeDecorations();
}

QToolButton* FormField::addTrailingAction(Icon icon, const QString& accessibleName)
{
    // A second call deletes the earlier button, so a pointer returned before must not be kept.
    // addPasswordToggle uses this same place.
    delete m_trailing;
    m_trailing = new QToolButton(m_input);
    m_trailing->setObjectName(QStringLiteral("formFieldTrailingAction"));
    m_trailing->setIcon(IconFont::icon(icon, ToneColors::color(Tone::neutral), iconSize));
    m_trailing->setIconSize(QSize(iconSize, iconSize));
    m_trailing->setAccessibleName(accessibleName);
    m_trailing->setToolTip(accessibleName);
    m_trailing->setCursor(Qt::PointingHandCursor);
    m_trailing->setFocusPolicy(Qt::TabFocus);
    m_trailing->setAutoRaise(true);
    placeDecorations();
    return m_trailing;
}

QToolButton* FormField::addPasswordToggle()
{
    // The input must be a QLineEdit, since the echo mode is set on it directly.
    QLineEdit* edit = lineEdit();
    Q_ASSERT(edit);
    edit->setEchoMode(QLineEdit::Password);
    QToolButton* toggle = addTrailingAction(Icon::eye, QStringLiteral("Tampilkan password"));
    toggle->setObjectName(QStringLiteral("passwordToggle"));
    toggle->setCheckable(true);
    connect(toggle, &QToolButton::toggled, this, [edit, toggle](bool visible) {
        edit->setEchoMode(visible ? QLineEdit::Normal : QLineEdit::Password);
        toggle->setIcon(IconFont::icon(visible ? Icon::eyeOff : Icon::eye, ToneColors::color(Tone::neutral), iconSize));
        const QString name = visible ? QStringLiteral("Sembunyikan password") : QStringLiteral("Tampilkan password");
        toggle->setAccessibleName(name);
        toggle->setToolTip(name);
    });
    return toggle;
}

void FormField::setHint(const QString& hint)
{
    m_hint = hint;
    updateMessage();
}

void FormField::setError(const QString& error)
{
    m_errorText = error;
    AppStyle::setStyleProperty(m_input, "invalid", !error.isEmpty());
    updateMessage();
}

void FormField::updateMessage()
{
    const bool failing = !m_errorText.isEmpty();
    m_message->setText(failing ? m_errorText : m_hint);
    m_message->setRole(failing ? AppStyle::Role::error : AppStyle::Role::caption);
    m_message->setVisible(!m_message->text().isEmpty());
}

bool FormField::eventFilter(QObject* watched, QEvent* event)
{
    // The layout sets the input's width after the decorations are added, so the trailing button
    // has to move with it.
    if (watched == m_input && event->type() == QEvent::Resize) {
        placeDecorations();
    }
    return QWidget::eventFilter(watched, event);
}

void FormField::placeDecorations()
{
    const int height = m_input->height();
    if (m_leading) {
        // The icon is centred in its strip: one 20 wide starts at 6 + (36 - 20) / 2 = 14.
        m_leading->move(6 + (decorationWidth - m_leading->width()) / 2, (height - m_leading->height()) / 2);
    }
    if (m_trailing) {
        // In an input 300 wide and 44 high the button sits at x = 300 - 36 - 6 = 258 and y = (44 -
        // 36) / 2 = 4.
        m_trailing->setGeometry(m_input->width() - decorationWidth - 6, (height - decorationWidth) / 2, decorationWidth,
                                decorationWidth);
    }
    if (QLineEdit* edit = lineEdit()) {
        // Each side with a decoration keeps 36 - 4 = 32 pixels free, so that typed text does not
        // run under it.
        edit->setTextMargins(m_leading ? decorationWidth - 4 : 0, 0, m_trailing ? decorationWidth - 4 : 0, 0);
    }
}
