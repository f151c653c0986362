/*
 * Builds one page that shows the interface widgets with sample content, section by section. Small
 * helpers make the repeated pieces, and create() puts them into the page's content layout. Most
 * widgets are made without a parent and get one when a layout takes them in. The buttons near the
 * end show messages or start coroutines that open a sheet or a dialog over the page.
 */
#include "gallery.h"

#include "badge.h"
#include "bottom_sheet.h"
#include "card.h"
#include "card_list_view.h"
#include "chip.h"
#include "dialog.h"
#include "filtered_line_edit.h"
#include "icon_tile.h"
#include "message_bar.h"
#include "navigation_stack.h"
#include "network_image.h"
#include "palette.h"
#include "progress_line.h"
#include "pull_to_refresh_page.h"
#include "responsive_grid.h"
#include "screen.h"
#include "section_header.h"
#include "state_card.h"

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
    // fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
    return QColor::fromRgba(argb);
}

// The holder becomes the parent of the widgets given, and itself has no parent until the caller
// adds it to a layout. The stretch at the end keeps the widgets together at the start of the row.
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

QPushButton* button(const QString& text, const QString& name)
{
    auto* result = new QPushButton(text);
    result->setObjectName(name);
    result->setAccessibleName(text);
    return result;
}

Card* summaryCard(Icon icon, quint32 tint, const QString& value, const QString& label)
{
    auto* card = new Card;
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->addWidget(new IconTile(icon, color(tint)));
    // Both texts are placed inside HTML, so they are read as markup; a caller passing "<" or "&"
    // must escape it. Passing both to a single arg call keeps a "%2" within the value from being
    // replaced.
    auto* text = new QLabel(
        QStringLiteral("<b style='font-size:18px'>%1</b><br><span style='color:#64748B'>%2</span>").arg(value, label));
    layout->addWidget(text, 1);
    return card;
}

QStandardItemModel* sampleModel(QObject* parent)
{
    auto* model = new QStandardItemModel(parent);
    const QStringList statuses{QStringLiteral("MENUNGGU"), QStringLiteral("DISETUJUI"), QStringLiteral("DITOLAK")};
    const QList<quint32> colours{Palette::amber, Palette::green, Palette::red};
    // One remainder picks both the status and its colour, so the two lists must stay equally long
    // and in the same order. Row 4 is number 1004 and has remainder 1: DISETUJUI in green. Rows 0,
    // 5, 10 and so on are unread, 40 of the 200.
    for (int i = 0; i < 200; ++i) {
        auto* item = new QStandardItem(QStringLiteral("Pengajuan PIT #%1").arg(1000 + i));
        item->setData(QStringLiteral("Rp 1.500.000 • 6 Bulan • Jakarta Pusat"), CardRoles::Subtitle);
        item->setData(QStringLiteral("05 Mar 2025, 14:07"), CardRoles::Caption);
        item->setData(statuses[i % 3], CardRoles::BadgeText);
        item->setData(color(colours[i % 3]), CardRoles::BadgeColor);
        item->setData(int(Icon::wallet), CardRoles::IconName);
        item->setData(color(Palette::blue), CardRoles::IconColor);
        item->setData(i % 5 == 0, CardRoles::Unread);
        // The model takes ownership of the item.
        model->appendRow(item);
    }
    return model;
}

QCoro::Task<> showDialog(QWidget* anchor)
{
    auto* dialog = new Dialog(anchor, QStringLiteral("Absensi Berhasil"),
                              QStringLiteral("Kehadiran Anda pada sesi P3 sudah tercatat."));
    // Dismissal is turned off, which leaves the OK button as the way out offered here.
    dialog->setDismissible(false);
    // The first true is the result handed to finish, the second makes this the default button that
    // Enter presses.
    dialog->addButton(QStringLiteral("OK"), true, true);
    co_await dialog->exec();
}

// Opens the sheet and stays suspended at exec() until it ends.
QCoro::Task<> showSheet(QWidget* anchor)
{
    auto* sheet = new BottomSheet(anchor, {0.6, 0.45, 0.92});
    auto* title = new QLabel(QStringLiteral("<b style='font-size:20px'>Undangan Meeting</b>"));
    sheet->contentLayout()->addWidget(title);
    sheet->contentLayout()->addWidget(new QLabel(QStringLiteral("Evaluasi Q1 • 10 Mar 2025 • 09:00 - 10:30")));
    // Takes up the spare height, so the two labels stay at the top however tall the sheet is.
    sheet->contentLayout()->addStretch(1);
    co_await sheet->exec();
}

} // namespace

// The network manager is used only for the sample image; the rest of the page makes no use of it.
QWidget* create(QNetworkAccessManager* network, QWidget* parent)
{
    auto* page = new PullToRefreshPage(parent);
    page->setObjectName(QStringLiteral("gallery"));
    // Nothing is reloaded: after 800 ms the refreshing state is simply switched off. The page is
    // the timer's context, so the callback does not run once the page is gone.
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
    // The last tile passes a literal in the same ARGB form as the Palette values, with FF as full
    // opacity.
    layout->addWidget(
        row({new IconTile(Icon::house, color(Palette::blue)), new IconTile(Icon::appsGrid, color(Palette::blue)),
             new IconTile(Icon::megaphone, color(Palette::green)), new IconTile(Icon::wallet, color(Palette::amber)),
             new IconTile(Icon::qrScanner, color(Palette::red)), new IconTile(Icon::school, color(0xFF7C3AED))}));
    layout->addWidget(row({new Badge(QStringLiteral("MENUNGGU"), color(Palette::amber)),
                           new Badge(QStringLiteral("DISETUJUI"), color(Palette::green)),
                           new Badge(QStringLiteral("DITOLAK"), color(Palette::red)),
                           new Badge(QStringLiteral("99+"), color(Palette::blue))}));
    auto* all = new Chip(QStringLiteral("Semua"));
    // Chip makes itself checkable but not exclusive, so checking another chip leaves this one
    // checked.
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
    // The formatting rule is handed to the input as a function, applied to what the user types.
    amount->setFilter(&RequestForms::RupiahInputFormatter::formatEditUpdate);
    formLayout->addRow(QStringLiteral("Nominal"), amount);
    auto* tenor = new QComboBox;
    tenor->setObjectName(QStringLiteral("galleryTenor"));
    tenor->setAccessibleName(QStringLiteral("Tenor"));
    for (int months = 1; months <= 12; ++months) {
        // Each entry shows a text such as "3 Bulan" and carries the number 3 as its data, so the
        // value can be read without parsing the text.
        tenor->addItem(QStringLiteral("%1 Bulan").arg(months), months);
    }
    formLayout->addRow(QStringLiteral("Tenor"), tenor);
    auto* progress = new ProgressLine;
    progress->setPercent(65);
    formLayout->addRow(QStringLiteral("Progres"), progress);
    layout->addWidget(form);

    layout->addWidget(new SectionHeader(QStringLiteral("Keadaan halaman")));
    // The three states stand one below the other, so they can be compared at a glance.
    auto* loading = StateCard::loading();
    auto* empty = StateCard::empty(QStringLiteral("Belum ada pengajuan terbaru."));
    auto* failure = StateCard::error(QStringLiteral("Tidak dapat terhubung ke server. Periksa koneksi internet."));
    layout->addWidget(loading);
    layout->addWidget(empty);
    layout->addWidget(failure);

    layout->addWidget(new SectionHeader(QStringLiteral("Gambar dari alamat web")));
    auto* broken = new NetworkImage(network);
    // Names under .invalid are reserved never to resolve, so this load fails with or without a
    // connection and shows how the widget looks without its picture.
    broken->load(QUrl(QStringLiteral("https://gambar.invalid/tidak-ada.png")));
    // A fixed size holds the place in the row whatever comes of the load.
    broken->setFixedSize(160, 110);
    layout->addWidget(row({broken}));

    layout->addWidget(new SectionHeader(QStringLiteral("Tindakan")));
    auto* success = button(QStringLiteral("Pesan berhasil"), QStringLiteral("gallerySuccessMessage"));
    auto* error = button(QStringLiteral("Pesan gagal"), QStringLiteral("galleryFailureMessage"));
    auto* sheet = button(QStringLiteral("Buka lembar"), QStringLiteral("galleryOpenSheet"));
    auto* dialog = button(QStringLiteral("Buka dialog"), QStringLiteral("galleryOpenDialog"));
    QObject::connect(success, &QPushButton::clicked, page, [page] {
        // Looked up at the click rather than while building, when the page may not yet be in its
        // window. Without a bar the click does nothing.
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
    // Calling the coroutine runs it up to its first co_await, so the sheet is created within the
    // click. The empty callback is there because no result is needed, and the page as context ties
    // that callback to the page's life.
    QObject::connect(sheet, &QPushButton::clicked, page, [page] { QCoro::connect(showSheet(page), page, [] {}); });
    QObject::connect(dialog, &QPushButton::clicked, page, [page] { QCoro::connect(showDialog(page), page, [] {}); });
    layout->addWidget(row({success, error, sheet, dialog}));

    layout->addWidget(new SectionHeader(QStringLiteral("Daftar panjang")));
    auto* list = new CardListView;
    // A view does not own its model, so the list is made the model's parent and the two are
    // deleted together.
    list->setModel(sampleModel(list));
    // Gives the list a usable height within the page; its 200 rows need far more room than that.
    list->setMinimumHeight(420);
    layout->addWidget(list);
    return page;
}

} // namespace Gallery
