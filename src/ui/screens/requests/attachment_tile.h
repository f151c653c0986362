// One attachment of a request: its thumbnail or a file icon, its name and what opening it does.
#pragma once

#include "kit/tappable_card.h"
#include "requests/request_records.h"

class NetworkImage;

class AttachmentTile : public TappableCard
{
    Q_OBJECT

public:
    explicit AttachmentTile(const RequestRecords::AttachmentRecord& attachment, QWidget* parent = nullptr);

    const RequestRecords::AttachmentRecord& attachment() const { return m_attachment; }
    // The thumbnail, or null for a file.
    NetworkImage* thumbnail() const { return m_thumbnail; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    RequestRecords::AttachmentRecord m_attachment;
    NetworkImage* m_thumbnail = nullptr;
};
