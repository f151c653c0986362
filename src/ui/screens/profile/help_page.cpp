/*
 * Shows the help topics as a column of cards on a page that loads nothing. The constructor fills a
 * local table of icon, title and text, and helpCard turns each entry into a card in the order of
 * the table. The texts are put together once, when the page is made.
 */
#include "screens/profile/help_page.h"

#include "deployment_settings.h"
#include "kit/app_style.h"
#include "kit/card.h"
#include "kit/icon_label.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "profile/profile_records.h"
#include "screens/profile/fixed_content_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The card comes without a parent; the layout it is added to gives it one.
QWidget* helpCard(Icon icon, const QString& title, const QString& text)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("helpCard"));
    auto* layout = new QHBoxLayout(card);
    // The icon stands beside the texts, so the card gets a row of its own instead of Card::column,
    // and takes the regular padding from Card to match the cards that use the column.
    layout->setContentsMargins(Card::margins(Card::Padding::regular));
    layout->setSpacing(Spacing::item);
    // At the top, the icon stays level with the title however many lines the text wraps to.
    layout->addWidget(new IconLabel(icon, Tone::info, 26, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Spacing::hair);
    texts->addWidget(new TextLabel(title, AppStyle::Role::heading, card));
    texts->addWidget(new TextLabel(text, AppStyle::Role::secondary, card));
    layout->addLayout(texts, 1);
    return card;
}

} // namespace

HelpPage::HelpPage(QWidget* parent)
    : Screen(QStringLiteral("Bantuan"), parent)
{
    setObjectName(QStringLiteral("helpPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new FixedContentPage(this);
    layout->addWidget(page);
    // Replaces the section spacing that FixedContentPage sets, since these cards are items of one
    // list.
    page->contentLayout()->setSpacing(Spacing::item);
    // A new topic needs just one more entry here. The sign-in text is the one that is not a
    // literal: it is composed from the deployment's initial staff password, so it follows that
    // setting.
    const struct
    {
        Icon icon;
        QString title;
        QString text;
    } cards[] = {
        {Icon::login, QStringLiteral("Login Staff"),
         ProfileRecords::signInHelp(DeploymentSettings::initialStaffPassword())},
        {Icon::wallet, QStringLiteral("Pengajuan PIT"),
         QStringLiteral("Buka tab Aktivitas, pilih PIT pada Buat Pengajuan, lengkapi data rekening dan upload file "
                        "jaminan jika diwajibkan.")},
        {Icon::shoppingBag, QStringLiteral("Kasbon Product"),
         QStringLiteral("Buka tab Aktivitas, pilih Kasbon Product pada Buat Pengajuan, pilih produk, qty, tenor, lalu "
                        "kirim pengajuan.")},
        {Icon::timeline, QStringLiteral("Tracking Status"),
         QStringLiteral("Status pengajuan dapat dipantau pada Pengajuan Saya di tab Aktivitas. Notifikasi perubahan "
                        "status tampil pada tab Info.")},
        {Icon::supportAgent, QStringLiteral("Butuh Bantuan Admin"),
         QStringLiteral("Hubungi admin apabila akun belum terhubung dengan master karyawan, aplikasi belum muncul, "
                        "atau login tidak berhasil.")},
    };
    for (const auto& card : cards) {
        page->contentLayout()->addWidget(helpCard(card.icon, card.title, card.text));
    }
}
