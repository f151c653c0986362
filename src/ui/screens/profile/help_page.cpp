#include "screens/profile/help_page.h"

#include "deployment_settings.h"
#include "kit/app_style.h"
#include "kit/card.h"
#include "kit/icon_font.h"
#include "kit/pull_to_refresh_page.h"
#include "kit/text_label.h"
#include "palette.h"
#include "profile/profile_records.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QWidget* helpCard(Icon icon, const QString& title, const QString& text)
{
    auto* card = new Card;
    card->setObjectName(QStringLiteral("helpCard"));
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(14);
    auto* symbol = new QLabel(card);
    symbol->setPixmap(IconFont::icon(icon, QColor::fromRgba(Palette::blue), 26).pixmap(26, 26));
    layout->addWidget(symbol, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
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
    auto* page = new PullToRefreshPage(this);
    layout->addWidget(page);
    const struct
    {
        Icon icon;
        QString title;
        QString text;
    } cards[] = {
        {Icon::login, QStringLiteral("Login Staff"),
         ProfileRecords::signInHelp(DeploymentSettings::initialStaffPassword())},
        {Icon::wallet, QStringLiteral("Pengajuan PIT"),
         QStringLiteral("Buka menu Pengajuan, pilih Buat PIT, lengkapi data rekening dan upload file jaminan jika "
                        "diwajibkan.")},
        {Icon::shoppingBag, QStringLiteral("Kasbon Product"),
         QStringLiteral("Buka menu Pengajuan, pilih Kasbon Product, pilih produk, qty, tenor, lalu kirim pengajuan.")},
        {Icon::timeline, QStringLiteral("Tracking Status"),
         QStringLiteral("Status pengajuan dapat dipantau pada Pengajuan Saya. Notifikasi perubahan status tampil pada "
                        "menu Info.")},
        {Icon::supportAgent, QStringLiteral("Butuh Bantuan Admin"),
         QStringLiteral("Hubungi admin apabila akun belum terhubung dengan master karyawan, aplikasi belum muncul, "
                        "atau login tidak berhasil.")},
    };
    for (const auto& card : cards) {
        page->contentLayout()->addWidget(helpCard(card.icon, card.title, card.text));
    }
    page->contentLayout()->addStretch();
}
