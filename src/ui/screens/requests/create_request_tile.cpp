/*
 * Makes a push button whose face is a layout of child widgets, an icon tile above a label, in
 * place of the button's own text and icon. Because the button itself holds no text, its size has
 * to come from that layout. The children let mouse events through and refuse focus, so the button
 * stays the one target for pointer and keyboard.
 */
#include "screens/requests/create_request_tile.h"

#include "kit/app_style.h"
#include "kit/icon_tile.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int tileSize = 44;

} // namespace

CreateRequestTile::CreateRequestTile(const QString& name, Icon icon, QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("createRequestTile"));
    setAccessibleName(name);
    setToolTip(QStringLiteral("Buat pengajuan %1").arg(name));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::section, Spacing::section, Spacing::section, Spacing::section);
    layout->setSpacing(Spacing::tight);
    auto* tile = new IconTile(icon, ToneColors::color(Tone::info), tileSize, this);
    auto* label = new TextLabel(name, AppStyle::Role::heading, this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(false);
    // The button takes every press; its parts only show.
    for (QWidget* part : {static_cast<QWidget*>(tile), static_cast<QWidget*>(label)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        part->setFocusPolicy(Qt::NoFocus);
    }
    layout->addWidget(tile, 0, Qt::AlignHCenter);
    layout->addWidget(label);
}

// QPushButton works out its hint from its own text and icon, which are empty here, and would
// ignore the children. The layout's hint counts both parts and the margins.
QSize CreateRequestTile::sizeHint() const
{
    return layout()->sizeHint();
}

QSize CreateRequestTile::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void CreateRequestTile::keyPressEvent(QKeyEvent* event)
{
    // Enter presses it as Space does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits clicked just as a mouse press does, so callers connect to one signal.
        // Returning here keeps the base class from handling the same key again.
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
