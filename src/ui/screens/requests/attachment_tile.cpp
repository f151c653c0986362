/*
 * Builds the card for one attachment once, in the constructor: a preview box on top, a caption row
 * below. The record's isImage flag picks a network thumbnail or a short box with a file icon, and
 * also the spoken description and the small icon at the end of the row. m_thumbnail stays null for
 * a file, and the fixed height is worked out from that. A later resize shortens the caption again
 * from its tooltip. The tile does not open anything itself; whoever creates it connects to the
 * card's click.
 */
#include "screens/requests/attachment_tile.h"

#include "desktop_services.h"
#include "kit/app_style.h"
#include "kit/icon_label.h"
#include "kit/network_image.h"
#include "kit/spacing.h"
#include "kit/text_label.h"

#include <QHBoxLayout>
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
    layout->setContentsMargins(1, 1, 1, Spacing::item);
    layout->setSpacing(Spacing::tight);
    if (attachment.isImage) {
        // A box 160 high at 1.6 : 1 is 256 wide, so the 640 by 400 limit leaves 2.5 image pixels
        // for each unit of the box.
        m_thumbnail = new NetworkImage(DesktopServices::pictureNetwork(), this);
        // A thumbnail needs no more pixels than its box on a sharp screen.
        m_thumbnail->setDecodeLimit(QSize(640, 400));
        m_thumbnail->setFixedHeight(pictureBoxHeight);
        m_thumbnail->load(QUrl(attachment.url));
        layout->addWidget(m_thumbnail, 1);
    } else {
        auto* box = new QWidget(this);
        box->setFixedHeight(fileBoxHeight);
        auto* centred = new QVBoxLayout(box);
        centred->setContentsMargins(0, 0, 0, 0);
        auto* file = new IconLabel(Icon::file, Tone::info, 36, box);
        file->setObjectName(QStringLiteral("attachmentFileIcon"));
        centred->addWidget(file, 0, Qt::AlignCenter);
        layout->addWidget(box);
    }
    auto* caption = new QHBoxLayout;
    caption->setContentsMargins(Spacing::item, 0, Spacing::item, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::hair);
    auto* title = new TextLabel(attachment.title, AppStyle::Role::heading, this);
    title->setWordWrap(false);
    texts->addWidget(title);
    if (!attachment.caption.isEmpty()) {
        // The tooltip keeps the whole caption while the label's text may be cut. resizeEvent finds
        // the line by its tooltip and its missing word wrap, so both have to stay set.
        auto* line = new TextLabel(QString(), AppStyle::Role::caption, this);
        line->setWordWrap(false);
        line->setText(attachment.caption);
        line->setToolTip(attachment.caption);
        // An explicit minimum replaces the one Qt derives from the text, so the layout can make
        // the line narrower than its caption.
        line->setMinimumWidth(1);
        texts->addWidget(line);
    }
    caption->addLayout(texts, 1);
    caption->addWidget(new IconLabel(attachment.isImage ? Icon::zoomIn : Icon::openInNew, Tone::neutral, 20, this));
    layout->addLayout(caption);
    // A picture tile comes to 160 + 64 = 224, a file tile to 72 + 64 = 136.
    setFixedHeight((m_thumbnail ? pictureBoxHeight : fileBoxHeight) + captionHeight);
    setMinimumWidth(160);
}

void AttachmentTile::resizeEvent(QResizeEvent* event)
{
    TappableCard::resizeEvent(event);
    // Long file names end in an ellipsis instead of widening the tile.
    for (auto* label : findChildren<TextLabel*>()) {
        // Cutting from the tooltip and not from the shown text lets a caption grow back when the
        // tile widens. At a width of 300 the text gets 236 pixels.
        if (!label->wordWrap() && label->toolTip().size() > 0) {
            label->setText(label->fontMetrics().elidedText(label->toolTip(), Qt::ElideRight, width() - 64));
        }
    }
}
