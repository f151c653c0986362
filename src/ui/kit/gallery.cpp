#include "kit/gallery.h"

#include "async_task.h"
#include "kit/app_style.h"
#include "kit/badge.h"
#include "kit/bottom_sheet.h"
#include "kit/button.h"
#include "kit/card.h"
#include "kit/card_list_view.h"
#include "kit/chip.h"
#include "kit/dialog.h"
#include "kit/drop_down.h"
#include "kit/empty_section_card.h"
#include "kit/file_picker_row.h"
#include "kit/filtered_line_edit.h"
#include "kit/form_field.h"
#include "kit/icon_tile.h"
#include "kit/key_value_line.h"
#include "kit/message_bar.h"
#include "kit/network_image.h"
#include "kit/progress_line.h"
#include "kit/pull_to_refresh_page.h"
#include "kit/responsive_grid.h"
#include "kit/section_header.h"
#include "kit/spinner.h"
#include "kit/state_card.h"
#include "kit/text_label.h"
#include "palette.h"

#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace Gallery {

namespace {

QColor color(quint32 argb)
{
    return QColor::fromRgba(argb);
}

QWidget* row(std::initializer_list<QWidget*> widgets)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    layout->addStretch(1);
    return holder;
}

Button* button(const QString& text, const QString& name, Button::Variant variant = Button::Variant::Secondary)
{
    auto* result = new Button(text, variant);
    result->setObjectName(name);
    return result;
}

Card* summaryCard(Icon icon, quint32 tint, const QString& value, const QString& label)
{
    auto* card = new Card;
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(new IconTile(icon, color(tint)));
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    text->addWidget(new TextLabel(value, AppStyle::Role::heading));
    text->addWidget(new TextLabel(label, AppStyle::Role::secondary));
    layout->addLayout(text, 1);
    return card;
}

QStandardItemModel* sampleModel(QObject* parent)
{
    auto* model = new QStandardItemModel(parent);
    const QStringList statuses{QStringLiteral("MENUNGGU"), QStringLiteral("DISETUJUI"), QStringLiteral("DITOLAK")};
    const QList<quint32> colours{Palette::amber, Palette::green, Palette::red};
    for (int i = 0; i < 200; ++i) {
        auto* item = new QStandardItem(QStringLiteral("Pengajuan PIT #%1").arg(1000 + i));
        item->setData(QStringLiteral("Rp 1.500.000 • 6 Bulan • Jakarta Pusat"), CardRoles::Subtitle);
        item->setData(QStringLiteral("05 Mar 2025, 14:07"), CardRoles::Caption);
        item->setData(statuses[i % 3], CardRoles::BadgeText);
        item->setData(color(colours[i % 3]), CardRoles::BadgeColor);
        item->setData(int(Icon::wallet), CardRoles::IconName);
        item->setData(color(Palette::blue), CardRoles::IconColor);
        item->setData(i % 5 == 0, CardRoles::Unread);
        model->appendRow(item);
    }
    return model;
}

QCoro::Task<> showDialog(QWidget* anchor)
{
    auto* dialog = new Dialog(anchor, QStringLiteral("Absensi Berhasil"),
                              QStringLiteral("Kehadiran Anda pada sesi P3 sudah tercatat."));
    dialog->setDismissible(false);
    dialog->addButton(QStringLiteral("OK"), true, true);
    co_await dialog->exec();
}

QCoro::Task<> showSheet(QWidget* anchor)
{
    auto* sheet = new BottomSheet(anchor, {0.6, 0.45, 0.92});
    sheet->contentLayout()->addWidget(new TextLabel(QStringLiteral("Undangan Meeting"), AppStyle::Role::title));
    sheet->contentLayout()->addWidget(new TextLabel(QStringLiteral("Evaluasi Q1 • 10 Mar 2025 • 09:00 - 10:30")));
    sheet->contentLayout()->addStretch(1);
    co_await sheet->exec();
}

} // namespace

QWidget* create(QNetworkAccessManager* network, QWidget* parent)
{
    auto* page = new PullToRefreshPage(parent);
    page->setObjectName(QStringLiteral("gallery"));
    QObject::connect(page, &PullToRefreshPage::refreshRequested, page,
                     [page] { QTimer::singleShot(800, page, [page] { page->setRefreshing(false); }); });
    QVBoxLayout* layout = page->contentLayout();

    layout->addWidget(new SectionHeader(QStringLiteral("Ringkasan"), QStringLiteral("Lihat Semua")));
    auto* grid = new ResponsiveGrid({{0, 2}, {1100, 4}});
    grid->setObjectName(QStringLiteral("summaryGrid"));
    grid->addWidget(summaryCard(Icon::clipboard, Palette::amber, QStringLiteral("3"), QStringLiteral("Menunggu")));
    grid->addWidget(summaryCard(Icon::checkCircle, Palette::green, QStringLiteral("12"), QStringLiteral("Selesai")));
    grid->addWidget(summaryCard(Icon::megaphone, Palette::green, QStringLiteral("5"), QStringLiteral("Info Baru")));
    grid->addWidget(summaryCard(Icon::error, Palette::red, QStringLiteral("1"), QStringLiteral("Ditolak")));
    layout->addWidget(grid);

    layout->addWidget(new SectionHeader(QStringLiteral("Ikon, lencana dan pilihan")));
    layout->addWidget(
        row({new IconTile(Icon::house, color(Palette::blue)), new IconTile(Icon::appsGrid, color(Palette::blue)),
             new IconTile(Icon::megaphone, color(Palette::green)), new IconTile(Icon::wallet, color(Palette::amber)),
             new IconTile(Icon::qrScanner, color(Palette::red)), new IconTile(Icon::school, color(0xFF7C3AED))}));
    layout->addWidget(row({new Badge(QStringLiteral("MENUNGGU"), color(Palette::amber)),
                           new Badge(QStringLiteral("DISETUJUI"), color(Palette::green)),
                           new Badge(QStringLiteral("DITOLAK"), color(Palette::red)),
                           new Badge(QStringLiteral("99+"), color(Palette::blue))}));
    auto* all = new Chip(QStringLiteral("Semua"));
    all->setChecked(true);
    all->setObjectName(QStringLiteral("chipAll"));
    auto* active = new Chip(QStringLiteral("Aktif"));
    active->setObjectName(QStringLiteral("chipActive"));
    auto* done = new Chip(QStringLiteral("Selesai"));
    done->setObjectName(QStringLiteral("chipDone"));
    layout->addWidget(row({all, active, done}));

    layout->addWidget(new SectionHeader(QStringLiteral("Masukan")));
    auto* form = new Card;
    auto* formLayout = new QFormLayout(form);
    formLayout->setContentsMargins(16, 16, 16, 16);
    auto* amount = new FilteredLineEdit;
    amount->setObjectName(QStringLiteral("galleryAmount"));
    amount->setAccessibleName(QStringLiteral("Nominal"));
    amount->setPlaceholderText(QStringLiteral("Rp 0"));
    amount->setFilter(&RequestForms::RupiahInputFormatter::formatEditUpdate);
    formLayout->addRow(QStringLiteral("Nominal"), amount);
    auto* tenor = new DropDown(QStringLiteral("Tenor"));
    tenor->setObjectName(QStringLiteral("galleryTenor"));
    for (int months = 1; months <= 12; ++months) {
        tenor->addOption(QStringLiteral("%1 Bulan").arg(months), months);
    }
    formLayout->addRow(QStringLiteral("Tenor"), tenor);
    auto* progress = new ProgressLine;
    progress->setPercent(65);
    formLayout->addRow(QStringLiteral("Progres"), progress);
    layout->addWidget(form);

    layout->addWidget(new SectionHeader(QStringLiteral("Isian formulir")));
    auto* fields = new Card;
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(16, 16, 16, 16);
    fieldsLayout->setSpacing(14);
    auto* email = new FormField(QStringLiteral("Email / NIK / No HP"));
    email->setObjectName(QStringLiteral("galleryFieldEmail"));
    email->lineEdit()->setPlaceholderText(QStringLiteral("contoh: nama@sarvento.co.id"));
    email->setLeadingIcon(Icon::account);
    email->setHint(QStringLiteral("Gunakan akun kantor Anda."));
    fieldsLayout->addWidget(email);
    auto* password = new FormField(QStringLiteral("Password"));
    password->setObjectName(QStringLiteral("galleryFieldPassword"));
    password->lineEdit()->setText(QStringLiteral("rahasia"));
    password->setLeadingIcon(Icon::lock);
    password->addPasswordToggle();
    fieldsLayout->addWidget(password);
    auto* bank = new FormField(QStringLiteral("Nama Bank *"));
    bank->setObjectName(QStringLiteral("galleryFieldError"));
    bank->setLeadingIcon(Icon::bank);
    bank->setError(QStringLiteral("Nama bank wajib diisi."));
    fieldsLayout->addWidget(bank);
    auto* months = new DropDown(QStringLiteral("Tenor"));
    for (int month = 1; month <= 12; ++month) {
        months->addOption(QStringLiteral("%1 Bulan").arg(month), month);
    }
    fieldsLayout->addWidget(new FormField(QStringLiteral("Tenor *"), months));
    auto* picker =
        new FilePickerRow(QStringLiteral("1. BPKB / SERTIFIKAT *"),
                          {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")},
                          10 * 1024 * 1024);
    picker->setObjectName(QStringLiteral("galleryFilePicker"));
    picker->setHint(QStringLiteral("PDF / JPG / PNG, maksimal 10 MB. Tarik file ke sini atau pilih."));
    picker->chooseBytes(QStringLiteral("bpkb-kendaraan-2024.pdf"), QByteArray(734003, 'x'));
    QObject::connect(picker, &FilePickerRow::refused, page, [page](const QString& reason) {
        if (MessageBar* bar = MessageBar::of(page)) {
            bar->showMessage(reason, MessageBar::Kind::Failure);
        }
    });
    fieldsLayout->addWidget(picker);
    layout->addWidget(fields);

    layout->addWidget(new SectionHeader(QStringLiteral("Tombol")));
    auto* primary =
        button(QStringLiteral("Kirim Pengajuan"), QStringLiteral("galleryPrimary"), Button::Variant::Primary);
    auto* secondary = button(QStringLiteral("Batal"), QStringLiteral("gallerySecondary"));
    auto* textButton = button(QStringLiteral("Lihat Semua"), QStringLiteral("galleryText"), Button::Variant::Text);
    auto* danger = button(QStringLiteral("Keluar"), QStringLiteral("galleryDanger"), Button::Variant::Danger);
    auto* busy = button(QStringLiteral("Masuk"), QStringLiteral("galleryBusy"), Button::Variant::Primary);
    busy->setMinimumWidth(140);
    busy->setBusy(true);
    auto* busyText = button(QStringLiteral("Simpan"), QStringLiteral("galleryBusyText"));
    busyText->setBusy(true, QStringLiteral("Menyimpan..."));
    layout->addWidget(row({primary, secondary, textButton, danger}));
    layout->addWidget(row({busy, busyText, new Spinner(28)}));

    layout->addWidget(new SectionHeader(QStringLiteral("Rincian")));
    auto* details = new Card;
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(16, 12, 16, 12);
    detailsLayout->addWidget(new KeyValueLine(QStringLiteral("Nama"), QStringLiteral("Rina Wulandari")));
    detailsLayout->addWidget(new KeyValueLine(QStringLiteral("NIK"), QStringLiteral("SRV0001")));
    detailsLayout->addWidget(new KeyValueLine(QStringLiteral("Nominal"), QStringLiteral("Rp 12.500.000")));
    layout->addWidget(details);
    auto* emptySection = new EmptySectionCard(QStringLiteral("Belum ada pelatihan aktif."), Icon::school);
    emptySection->setObjectName(QStringLiteral("galleryEmptySection"));
    layout->addWidget(emptySection);

    layout->addWidget(new SectionHeader(QStringLiteral("Keadaan halaman")));
    auto* loading = StateCard::loading();
    auto* empty = StateCard::empty(QStringLiteral("Belum ada pengajuan terbaru."));
    auto* failure = StateCard::error(QStringLiteral("Tidak dapat terhubung ke server. Periksa koneksi internet."));
    layout->addWidget(loading);
    layout->addWidget(empty);
    layout->addWidget(failure);

    layout->addWidget(new SectionHeader(QStringLiteral("Gambar dari alamat web")));
    auto* broken = new NetworkImage(network);
    broken->load(QUrl(QStringLiteral("https://gambar.invalid/tidak-ada.png")));
    broken->setFixedSize(160, 110);
    layout->addWidget(row({broken}));

    layout->addWidget(new SectionHeader(QStringLiteral("Tindakan")));
    auto* success = button(QStringLiteral("Pesan berhasil"), QStringLiteral("gallerySuccessMessage"));
    auto* error = button(QStringLiteral("Pesan gagal"), QStringLiteral("galleryFailureMessage"));
    auto* sheet = button(QStringLiteral("Buka lembar"), QStringLiteral("galleryOpenSheet"));
    auto* dialog = button(QStringLiteral("Buka dialog"), QStringLiteral("galleryOpenDialog"));
    QObject::connect(success, &QPushButton::clicked, page, [page] {
        if (MessageBar* bar = MessageBar::of(page)) {
            bar->showMessage(QStringLiteral("Pengajuan berhasil disetujui."), MessageBar::Kind::Success);
        }
    });
    QObject::connect(error, &QPushButton::clicked, page, [page] {
        if (MessageBar* bar = MessageBar::of(page)) {
            bar->showMessage(QStringLiteral("Koneksi ke server terputus. Silakan coba lagi."),
                             MessageBar::Kind::Failure);
        }
    });
    QObject::connect(sheet, &QPushButton::clicked, page, [page] { AsyncTask::start(showSheet(page)); });
    QObject::connect(dialog, &QPushButton::clicked, page, [page] { AsyncTask::start(showDialog(page)); });
    layout->addWidget(row({success, error, sheet, dialog}));

    layout->addWidget(new SectionHeader(QStringLiteral("Daftar panjang")));
    auto* list = new CardListView;
    list->setModel(sampleModel(list));
    list->setMinimumHeight(420);
    layout->addWidget(list);
    return page;
}

} // namespace Gallery
