#include "screens/requests/attachment_tile.h"

#include "desktop_services.h"
#include "kit/app_style.h"
#include "kit/icon_font.h"
#include "kit/network_image.h"
#include "kit/text_label.h"
#include "palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A picture's box is 1.6 : 1 at the tile's usual width; a file gets a short one.
constexpr int pictureBoxHeight = 160;
constexpr int fileBoxHeight = 72;
constexpr int captionHeight = 64;

} // namespace

AttachmentTile::AttachmentTile(const RequestRecords::AttachmentRecord& attachment, QWidget* parent)
    : TappableCard(attachment.title, parent)
    , m_attachment(attachment)
{
    setObjectName(QStringLiteral("attachmentTile"));
    setAccessibleDescription(attachment.isImage ? QStringLiteral("Lihat foto") : QStringLiteral("Buka attachment"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 10);
    layout->setSpacing(8);
    if (attachment.isImage) {
        m_thumbnail = new NetworkImage(DesktopServices::pictureNetwork(), this);
        // A thumbnail needs no more pixels than its box on a sharp screen.
        m_thumbnail->setDecodeLimit(QSize(640, 400));
        m_thumbnail->setFixedHeight(pictureBoxHeight);
        m_thumbnail->load(QUrl(attachment.url));
        layout->addWidget(m_thumbnail, 1);
    } else {
        auto* file = new QLabel(this);
        file->setObjectName(QStringLiteral("attachmentFileIcon"));
        file->setPixmap(IconFont::icon(Icon::file, QColor::fromRgba(Palette::blue), 36).pixmap(36, 36));
        file->setAlignment(Qt::AlignCenter);
        file->setFixedHeight(fileBoxHeight);
        layout->addWidget(file);
    }
    auto* caption = new QHBoxLayout;
    caption->setContentsMargins(12, 0, 12, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new TextLabel(attachment.title, AppStyle::Role::heading, this);
    title->setWordWrap(false);
    texts->addWidget(title);
    if (!attachment.caption.isEmpty()) {
        auto* line = new TextLabel(QString(), AppStyle::Role::caption, this);
        line->setWordWrap(false);
        line->setText(attachment.caption);
        line->setToolTip(attachment.caption);
        line->setMinimumWidth(1);
        texts->addWidget(line);
    }
    caption->addLayout(texts, 1);
    auto* action = new QLabel(this);
    action->setPixmap(
        IconFont::icon(attachment.isImage ? Icon::zoomIn : Icon::openInNew, QColor::fromRgba(Palette::grey), 20)
            .pixmap(20, 20));
    caption->addWidget(action);
    layout->addLayout(caption);
    setFixedHeight((m_thumbnail ? pictureBoxHeight : fileBoxHeight) + captionHeight);
    setMinimumWidth(160);
}

void AttachmentTile::resizeEvent(QResizeEvent* event)
{
    TappableCard::resizeEvent(event);
    // Long file names end in an ellipsis instead of widening the tile.
    for (auto* label : findChildren<TextLabel*>()) {
        if (!label->wordWrap() && label->toolTip().size() > 0) {
            label->setText(label->fontMetrics().elidedText(label->toolTip(), Qt::ElideRight, width() - 64));
        }
    }
}
