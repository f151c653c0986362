/*
 * Turns a list of labelled addresses into a column of buttons and opens an address when its button
 * is clicked. Each click goes through openExternalUrl, which is static and needs only a widget to
 * post a failure from, so an address can be opened without building the column.
 */
#include "screens/notifications/link_buttons.h"

#include "desktop_services.h"
#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/icon_font.h"
#include "kit/message_bar.h"
#include "kit/screen.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "url_opener.h"

#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

LinkButtons::LinkButtons(const QList<NotificationRecords::LinkButton>& links, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("linkButtons"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::tight);
    setVisible(!links.isEmpty());
    // Without links the widget stays hidden with an empty layout and no heading, so a caller can
    // add it unchecked.
    if (links.isEmpty()) {
        return;
    }
    layout->addWidget(new TextLabel(QStringLiteral("Tautan"), AppStyle::Role::inputLabel, this));
    for (const NotificationRecords::LinkButton& link : links) {
        auto* button = new Button(link.label, Button::Variant::Secondary, this);
        button->setObjectName(QStringLiteral("linkButton"));
        button->setAccessibleName(link.label);
        button->setToolTip(link.url);
        button->setIcon(IconFont::icon(Icon::openInNew, Tone::info));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The address is copied into the lambda because the list behind the loop's reference may
        // be gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, url = link.url] { openExternalUrl(this, url); });
        layout->addWidget(button);
        m_buttons.append(button);
    }
}

void LinkButtons::openExternalUrl(const QWidget* from, const QString& url)
{
    const QUrl address(url, QUrl::StrictMode);
    // An empty or malformed address fails isValid first and never reaches the opener; it ends in
    // the same message as a refused one.
    if (address.isValid() && DesktopServices::urlOpener().open(address)) {
        return;
    }
    if (Screen::isOpenAt(from)) {
        MessageBar::post(from, QStringLiteral("Tautan tidak dapat dibuka."), MessageBar::Kind::Failure);
    }
}
