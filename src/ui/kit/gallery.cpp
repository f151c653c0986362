/*
 * Builds the design kit's showcase: one long scrolling column of sample sections, filled with
 * fixed Indonesian sample data instead of anything from a server. Small factories in the unnamed
 * namespace make rows, buttons, cards and the list model, and create() puts the pieces on the page
 * from top to bottom. Clicks lead from there to coroutines that open a sheet or a dialog, or that
 * imitate a send with a timer, each launched through AsyncTask::start or through a SendAction. The
 * page is the context or parent of most connections and helpers, so they end with it. The object
 * names set along the way give the pieces stable handles for lookup.
 */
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
#include "kit/icon_label.h"
#include "kit/icon_tile.h"
#include "kit/key_value_line.h"
#include "kit/message_bar.h"
#include "kit/network_image.h"
#include "kit/notice_box.h"
#include "kit/page_header.h"
#include "kit/progress_line.h"
#include "kit/pull_to_refresh_page.h"
#include "kit/quick_search_box.h"
#include "kit/readable_column.h"
#include "kit/responsive_grid.h"
#include "kit/section_header.h"
#include "kit/send_action.h"
#include "kit/send_group.h"
#include "kit/shortcut_sheet.h"
#include "kit/spacing.h"
#include "kit/spinner.h"
#include "kit/state_card.h"
#include "kit/text_label.h"
#include "kit/theme.h"
#include "kit/tone_colors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace Gallery {

namespace {

// An application's own colour, as the hub sends it with the catalogue.
const QColor applicationColour(0x7C, 0x3A, 0xED);

// The holder starts without a parent and takes over the widgets when they enter its layout; the
// caller must place the holder in a layout of its own to give it an owner. Widgets stand in the
// order of the list.
QWidget* row(std::initializer_list<QWidget*> widgets)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    // The stretch takes the spare width at the end, so the widgets keep their own widths and stay
    // together at the start of the row. Without it they would be spread over the whole page.
    layout->addStretch(1);
    return holder;
}

// The name becomes the object name, not something the user sees. The button has no parent yet, so
// each caller has to put it into a row or a header.
Button* button(const QString& text, const QString& name, Button::Variant variant = Button::Variant::Secondary)
{
    auto* result = new Button(text, variant);
    result->setObjectName(name);
    return result;
}

// The icon tile stands beside a text column with the value above its label. The card itself is the
// parent of the outer layout, so the tile and the labels come to belong to the card.
Card* summaryCard(Icon icon, Tone tone, const QString& value, const QString& label)
{
    auto* card = new Card;
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(Card::margins(Card::Padding::compact));
    layout->addWidget(new IconTile(icon, tone));
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    text->addWidget(new TextLabel(value, AppStyle::Role::heading));
    text->addWidget(new TextLabel(label, AppStyle::Role::secondary));
    // Stretch factor 1 gives the text column all the width the tile does not need, so the cards'
    // texts start at the same distance from the tile however long the value is.
    layout->addLayout(text, 1);
    return card;
}

// The parent owns the model and the model owns its items, so the caller frees nothing. All the
// data is computed from the row number, which makes the list the same on each run.
QStandardItemModel* sampleModel(QObject* parent)
{
    auto* model = new QStandardItemModel(parent);
    const QStringList statuses{QStringLiteral("MENUNGGU"), QStringLiteral("DISETUJUI"), QStringLiteral("DITOLAK")};
    const QList<Tone> tones{Tone::warning, Tone::success, Tone::danger};
    for (int i = 0; i < 200; ++i) {
        auto* item = new QStandardItem(QStringLiteral("Pengajuan PIT #%1").arg(1000 + i));
        item->setData(QStringLiteral("Rp 1.500.000 • 6 Bulan • Jakarta Pusat"), CardRoles::Subtitle);
        item->setData(QStringLiteral("05 Mar 2025, 14:07"), CardRoles::Caption);
        // Text and colour are picked with the same remainder, so the two lists must keep the same
        // length and order. Row 4, for example, is titled #1004, and 4 % 3 = 1 gives it DISETUJUI
        // in the success tone.
        item->setData(statuses[i % 3], CardRoles::BadgeText);
        item->setData(ToneColors::color(tones[i % 3]), CardRoles::BadgeColor);
        // The icon travels through the item's variant data as a plain int, so whatever reads this
        // role has to turn it back into an Icon.
        item->setData(int(Icon::wallet), CardRoles::IconName);
        item->setData(ToneColors::color(Tone::info), CardRoles::IconColor);
        // Marks rows 0, 5, 10 and so on as unread, 40 of the 200. As 5 and 3 share no factor,
        // unread rows occur with each of the three statuses.
        item->setData(i % 5 == 0, CardRoles::Unread);
        model->appendRow(item);
    }
    return model;
}

// The search box with a few results of two groups, whatever is typed.
void showSearch(QWidget* anchor)
{
    // The box gets the anchor as its argument and no pointer to it is kept here. The connection
    // below uses the box as its own context, so the handler cannot run after the box is gone.
    auto* box = new QuickSearchBox(anchor);
    box->open();
    QObject::connect(box, &QuickSearchBox::textEdited, box, [box](const QString& text) {
        // Text made only of spaces counts as empty: the results are cleared and the total goes
        // back to 0, instead of the samples staying on view for an empty query.
        if (text.trimmed().isEmpty()) {
            box->setResults({}, 0, false);
            return;
        }
        // The total of 3 has to match the entries given: two under the first group and one under
        // the second. The ids 1, 2 and 3 run on across the groups, so that an id alone tells which
        // entry is meant.
        box->setResults(
            {{QStringLiteral("Pengajuan"),
              {{QStringLiteral("Kasbon Product"), QStringLiteral("KSB-202701-0007 • Menunggu • Budi"), 1},
               {QStringLiteral("Pinjaman PIT"), QStringLiteral("PIT-202701-0012 • Disetujui"), 2}}},
             {QStringLiteral("Notifikasi"),
              {{QStringLiteral("Rapat Koordinasi"), QStringLiteral("Rapat pukul 15:00 di ruang Melati."), 3}}}},
            3, false);
    });
}

// A coroutine, so waiting for the answer does not block the event loop. The answer is dropped,
// since the dialog has a single button and nothing here depends on it.
QCoro::Task<> showDialog(QWidget* anchor)
{
    auto* dialog = new Dialog(anchor, QStringLiteral("Absensi Berhasil"),
                              QStringLiteral("Kehadiran Anda pada sesi P3 sudah tercatat."));
    // Set before exec(), so that the dialog is already in this state when it opens. The OK button
    // is then the way out that this function offers, and it must be added before exec() as well.
    dialog->setDismissible(false);
    dialog->addButton(QStringLiteral("OK"), true, true);
    co_await dialog->exec();
}

// The two-button counterpart of showDialog(), which leaves the dialog dismissible as it comes. The
// answer is not used: no form is behind it, so nothing is discarded.
QCoro::Task<> showDiscard(QWidget* anchor)
{
    auto* dialog = new Dialog(anchor, QStringLiteral("Buang Perubahan?"),
                              QStringLiteral("Isian formulir yang belum dikirim akan hilang."));
    dialog->addButton(QStringLiteral("Lanjut Mengisi"), false);
    dialog->addButton(QStringLiteral("Buang"), true, true, true);
    // The task is kept in a local, which lives in the coroutine's frame while it is suspended, and
    // is then moved into the co_await. Both buttons are added before this point, as exec() starts
    // the dialog.
    auto answering = dialog->exec();
    co_await std::move(answering);
}

// What a send to the hub looks like from its button: a while busy, then the hub's message.
QCoro::Task<QString> pretendToSend(QString done)
{
    // Suspends for a second and a half without blocking the interface, so the busy state can be
    // seen. The text is taken by value, which keeps it alive in the coroutine's frame over this
    // wait; a reference to a caller's temporary would dangle by then.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1500));
    co_return done;
}

// A dialog asks first; while it is open the group is held and none of its buttons sends.
QCoro::Task<> askThenApprove(QPointer<QWidget> anchor, QPointer<SendGroup> group, QPointer<SendAction> approving)
{
    // Ends quietly when the page or the group is already gone, or when a send is running, so that
    // no question is asked whose answer could not be acted on.
    if (!anchor || !group || group->isBusy()) {
        co_return;
    }
    // Declared outside the inner block because the answer has to outlive the hold. It stays false
    // unless the dialog's result converts to true.
    bool approved = false;
    {
        // The hold lasts exactly as long as this block, over the suspension too, and is released
        // on each way out of it. It must end before the send below, which goes through an action
        // of the same group.
        const SendGroup::Hold asking(group);
        auto* dialog = new Dialog(anchor, QStringLiteral("Approve Pengajuan?"),
                                  QStringLiteral("Pengajuan PIT #1001 akan disetujui."));
        dialog->addButton(QStringLiteral("Batal"), false);
        dialog->addButton(QStringLiteral("Approve"), true, true);
        auto answering = dialog->exec();
        approved = (co_await std::move(answering)).toBool();
    }
    // The action is checked again here because the page may have been closed while the dialog was
    // waiting; the guarded pointer is null in that case. Only an approving answer gets as far as
    // the send.
    if (approved && approving) {
        // The same task and message as the plain Approve button uses, but through run(), which can
        // be awaited, where the click handler uses trigger(). This coroutine therefore lasts until
        // the send is over.
        auto sending = approving->run([] { return pretendToSend(QStringLiteral("Pengajuan berhasil disetujui.")); });
        co_await std::move(sending);
    }
}

// Shows two send actions that exclude each other, and a third button that asks before it sends.
// The group is a child of the page, so it outlives the row's set-up, and the askThenApprove()
// coroutine holds only guarded pointers to it.
QWidget* sendGroupRow(QWidget* page)
{
    auto* approve = button(QStringLiteral("Approve"), QStringLiteral("gallerySendApprove"), Button::Variant::Primary);
    auto* reject = button(QStringLiteral("Reject"), QStringLiteral("gallerySendReject"), Button::Variant::Danger);
    auto* ask = button(QStringLiteral("Approve dengan konfirmasi"), QStringLiteral("gallerySendAsk"));
    auto* group = new SendGroup(page);
    auto* approving = new SendAction(approve, QStringLiteral("Memproses..."));
    auto* rejecting = new SendAction(reject, QStringLiteral("Memproses..."));
    // A rejection that went through is still reported in the failure style, although the send
    // itself succeeded. Approve keeps the default kind.
    rejecting->setSuccessKind(MessageBar::Kind::Failure);
    group->add(approving);
    group->add(rejecting);
    QObject::connect(approve, &QPushButton::clicked, approving, [approving] {
        // The action is given a function that makes the task, not the task itself. A QCoro task
        // begins running as soon as it is called, so this leaves it to the action to decide
        // whether and when the send starts.
        approving->trigger([] { return pretendToSend(QStringLiteral("Pengajuan berhasil disetujui.")); });
    });
    QObject::connect(reject, &QPushButton::clicked, rejecting, [rejecting] {
        rejecting->trigger([] { return pretendToSend(QStringLiteral("Pengajuan ditolak.")); });
    });
    // The asking button has no SendAction and is not a member of the group, so it has to follow
    // the group's busy state by hand. Without this it would stay enabled while Approve or Reject
    // is sending.
    QObject::connect(group, &SendGroup::busyChanged, ask, [ask](bool busy) { ask->setEnabled(!busy); });
    // The slot cannot await, so it hands the coroutine to AsyncTask::start. The raw pointers turn
    // into guarded ones as they are passed, and the coroutine checks them itself.
    QObject::connect(ask, &QPushButton::clicked, page,
                     [page, group, approving] { AsyncTask::start(askThenApprove(page, group, approving)); });
    return row({approve, reject, ask});
}

// The card makes its own column layout with the given padding, so callers comparing paddings
// differ in that one argument and in the text.
QWidget* paddedCard(Card::Padding padding, const QString& text, const QString& name)
{
    auto* card = new Card;
    card->setObjectName(name);
    card->column(padding)->addWidget(new TextLabel(text, AppStyle::Role::body, card));
    return card;
}

// The content goes in before exec() opens the sheet. The function finishes when the sheet does,
// and nothing is returned from it.
QCoro::Task<> showSheet(QWidget* anchor)
{
    auto* sheet = new BottomSheet(anchor, {0.6, 0.45, 0.92});
    sheet->contentLayout()->addWidget(new TextLabel(QStringLiteral("Undangan Meeting"), AppStyle::Role::title));
    sheet->contentLayout()->addWidget(new TextLabel(QStringLiteral("Evaluasi Q1 • 10 Mar 2025 • 09:00 - 10:30")));
    // Takes up the height left under the two labels, which keeps them at the top of the sheet
    // instead of spread over it.
    sheet->contentLayout()->addStretch(1);
    co_await sheet->exec();
}

} // namespace

// The caller owns the page when no parent is given. The network manager is used for the single web
// picture further down and is not taken over, so it has to outlive that use.
QWidget* create(QNetworkAccessManager* network, QWidget* parent)
{
    auto* page = new PullToRefreshPage(parent);
    page->setObjectName(QStringLiteral("gallery"));
    // There is nothing to reload, so a timer ends the refresh after 800 ms. The page is the
    // timer's context: if it is destroyed within that time, the callback is dropped. Without the
    // setRefreshing(false) call the page would stay in its refreshing state.
    QObject::connect(page, &PullToRefreshPage::refreshRequested, page,
                     [page] { QTimer::singleShot(800, page, [page] { page->setRefreshing(false); }); });
    QVBoxLayout* layout = page->contentLayout();

    auto* header = new PageHeader(QStringLiteral("Galeri"), QStringLiteral("Setiap bagian kit desain di satu halaman"));
    header->setObjectName(QStringLiteral("galleryPageHeader"));
    header->setTrailing(button(QStringLiteral("Ajukan"), QStringLiteral("galleryHeaderAction"), Button::Variant::Text));
    layout->addWidget(header);

    // Every piece in either variant of the palette, switched live.
    layout->addWidget(new SectionHeader(QStringLiteral("Tampilan")));
    // A button group is exclusive by default, so checking one of the two chips unchecks the other.
    auto* looks = new QButtonGroup(page);
    auto* lightLook = new Chip(QStringLiteral("Terang"));
    lightLook->setObjectName(QStringLiteral("galleryLightTheme"));
    auto* darkLook = new Chip(QStringLiteral("Gelap"));
    darkLook->setObjectName(QStringLiteral("galleryDarkTheme"));
    looks->addButton(lightLook);
    looks->addButton(darkLook);
    // Listens to clicked, which setChecked() does not emit. When the chips are updated from the
    // theme below, the choice is therefore not set again and no loop arises.
    QObject::connect(lightLook, &QAbstractButton::clicked, page,
                     [] { Theme::instance()->setChoice(Theme::Choice::light); });
    QObject::connect(darkLook, &QAbstractButton::clicked, page,
                     [] { Theme::instance()->setChoice(Theme::Choice::dark); });
    // The chips show the scheme in effect, not the last click, so they also stay right when the
    // theme is changed elsewhere.
    Theme::follow(page, [lightLook, darkLook] {
        const bool dark = Theme::instance()->scheme() == Palette::Scheme::dark;
        // An exclusive group ignores unchecking its checked button, so both calls are needed.
        // Going from light to dark, this call has no effect, and checking the dark chip then
        // unchecks the light one; going back, this call does the work and the next changes
        // nothing.
        lightLook->setChecked(!dark);
        darkLook->setChecked(dark);
    });
    layout->addWidget(row({lightLook, darkLook}));

    layout->addWidget(new SectionHeader(QStringLiteral("Ringkasan"), QStringLiteral("Lihat Semua")));
    auto* grid = new ResponsiveGrid({{0, 2}, {1100, 4}});
    grid->setObjectName(QStringLiteral("summaryGrid"));
    grid->addWidget(summaryCard(Icon::clipboard, Tone::warning, QStringLiteral("3"), QStringLiteral("Menunggu")));
    grid->addWidget(summaryCard(Icon::checkCircle, Tone::success, QStringLiteral("12"), QStringLiteral("Selesai")));
    grid->addWidget(summaryCard(Icon::megaphone, Tone::info, QStringLiteral("5"), QStringLiteral("Info Baru")));
    grid->addWidget(summaryCard(Icon::error, Tone::danger, QStringLiteral("1"), QStringLiteral("Ditolak")));
    layout->addWidget(grid);

    layout->addWidget(new SectionHeader(QStringLiteral("Ikon, lencana dan pilihan")));
    layout->addWidget(
        row({new IconTile(Icon::house, Tone::info), new IconTile(Icon::appsGrid, Tone::info),
             new IconTile(Icon::megaphone, Tone::success), new IconTile(Icon::wallet, Tone::warning),
             new IconTile(Icon::qrScanner, Tone::danger), new IconTile(Icon::school, applicationColour)}));
    // Each tone as the records carry it: neutral, info, success, warning, danger.
    layout->addWidget(row({new IconLabel(Icon::info, Tone::neutral), new IconLabel(Icon::clock, Tone::info),
                           new IconLabel(Icon::checkCircle, Tone::success), new IconLabel(Icon::clock, Tone::warning),
                           new IconLabel(Icon::error, Tone::danger)}));
    layout->addWidget(row(
        {new Badge(QStringLiteral("MENUNGGU"), Tone::warning), new Badge(QStringLiteral("DISETUJUI"), Tone::success),
         new Badge(QStringLiteral("DITOLAK"), Tone::danger), new Badge(QStringLiteral("99+"), Tone::info)}));
    // These three chips join no button group here, unlike the two theme chips above, so this code
    // does not tie their checked states together.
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
    amount->setFilter(&Rupiah::FormInputFormatter::formatEditUpdate);
    formLayout->addRow(QStringLiteral("Nominal"), amount);
    auto* tenor = new DropDown(QStringLiteral("Tenor"));
    tenor->setObjectName(QStringLiteral("galleryTenor"));
    // Each option carries its text and its number separately: the third reads "3 Bulan" and has
    // the value 3, so the number never has to be parsed out of the text.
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
    // lineEdit() may be used without a check because the field was made without an input and so
    // created a text input itself. It would be null for a field around another kind of input, such
    // as the drop-down below.
    email->lineEdit()->setPlaceholderText(QStringLiteral("contoh: nama@sarvento.co.id"));
    email->setLeadingIcon(Icon::account);
    email->setHint(QStringLiteral("Gunakan akun kantor Anda."));
    fieldsLayout->addWidget(email);
    auto* password = new FormField(QStringLiteral("Password"));
    password->setObjectName(QStringLiteral("galleryFieldPassword"));
    // Sample text, so that the eye added below has something to hide and show.
    password->lineEdit()->setText(QStringLiteral("rahasia"));
    password->setLeadingIcon(Icon::lock);
    password->addPasswordToggle();
    fieldsLayout->addWidget(password);
    auto* bank = new FormField(QStringLiteral("Nama Bank *"));
    bank->setObjectName(QStringLiteral("galleryFieldError"));
    bank->setLeadingIcon(Icon::bank);
    // The error is set at once, without any validation behind it, so the field shows its red
    // outline and message from the start.
    bank->setError(QStringLiteral("Nama bank wajib diisi."));
    fieldsLayout->addWidget(bank);
    auto* months = new DropDown(QStringLiteral("Tenor"));
    for (int month = 1; month <= 12; ++month) {
        months->addOption(QStringLiteral("%1 Bulan").arg(month), month);
    }
    // The field takes a ready-made input here instead of creating one, which shows that label and
    // message work around a drop-down too.
    fieldsLayout->addWidget(new FormField(QStringLiteral("Tenor *"), months));
    auto* picker =
        new FilePickerRow(QStringLiteral("1. BPKB / SERTIFIKAT *"),
                          {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")},
                          10 * 1024 * 1024);
    picker->setObjectName(QStringLiteral("galleryFilePicker"));
    picker->setHint(QStringLiteral("PDF / JPG / PNG, maksimal 10 MB. Tarik file ke sini atau pilih."));
    // The content is 734003 filler bytes made in memory, about 0.7 MB and so well under the limit
    // of 10 × 1024 × 1024 bytes; nothing is read from disk. The name ends in pdf, one of the
    // accepted extensions.
    picker->chooseBytes(QStringLiteral("bpkb-kendaraan-2024.pdf"), QByteArray(734003, 'x'));
    // The bar is looked up when a file is refused, not while the page is being built, as the page
    // may not be in its window yet. When there is no bar, the reason is not shown.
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
    // The fixed minimum leaves room for the busy state, which is set here without a text of its
    // own, while the next button swaps in its own wording. Nothing on the page ends either busy
    // state.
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
    auto* advice = new NoticeBox(NoticeBox::Tone::Advice, QStringLiteral("Lengkapi data rekening sebelum mengajukan."));
    advice->setObjectName(QStringLiteral("galleryNoticeAdvice"));
    layout->addWidget(advice);
    auto* confirmation = new NoticeBox(NoticeBox::Tone::Advice, QStringLiteral("Data rekening sudah lengkap."));
    confirmation->setObjectName(QStringLiteral("galleryNoticeConfirmation"));
    // The box is created as advice and changed afterwards, so this sample goes through the tone
    // change of an existing box, not just the constructor.
    confirmation->setTone(NoticeBox::Tone::Confirmation);
    layout->addWidget(confirmation);

    layout->addWidget(new SectionHeader(QStringLiteral("Jarak isi kartu")));
    // Laid out by hand instead of with row(), which ends in a stretch: here the three cards share
    // the full width, so their paddings can be compared side by side.
    auto* paddings = new QWidget;
    auto* paddingsLayout = new QHBoxLayout(paddings);
    paddingsLayout->setContentsMargins(0, 0, 0, 0);
    paddingsLayout->setSpacing(Spacing::item);
    paddingsLayout->addWidget(paddedCard(Card::Padding::compact, QStringLiteral("Ringkas: baris daftar"),
                                         QStringLiteral("galleryCardCompact")));
    paddingsLayout->addWidget(paddedCard(Card::Padding::regular, QStringLiteral("Biasa: kebanyakan kartu"),
                                         QStringLiteral("galleryCardRegular")));
    paddingsLayout->addWidget(paddedCard(Card::Padding::roomy, QStringLiteral("Lega: kartu utama dan keadaan"),
                                         QStringLiteral("galleryCardRoomy")));
    layout->addWidget(paddings);

    layout->addWidget(new SectionHeader(QStringLiteral("Kolom baca")));
    auto* readable = new Card;
    QVBoxLayout* readableLayout = readable->column(Card::Padding::regular);
    readableLayout->addWidget(new TextLabel(
        QStringLiteral("Formulir, rincian dan profil melebar sampai batas yang nyaman dibaca, lalu tetap di tengah."),
        AppStyle::Role::secondary, readable));
    readableLayout->addWidget(new FormField(QStringLiteral("Catatan"), nullptr, readable));
    // The card is filled first and then wrapped; it is the column, not the card, that goes into
    // the page's layout.
    auto* column = new ReadableColumn(readable);
    column->setObjectName(QStringLiteral("galleryReadableColumn"));
    layout->addWidget(column);

    layout->addWidget(new SectionHeader(QStringLiteral("Keadaan halaman")));
    // The three page states are placed one under another for comparison, with no loading behind
    // them.
    auto* loading = StateCard::loading();
    auto* empty = StateCard::empty(QStringLiteral("Belum ada pengajuan terbaru."));
    auto* failure = StateCard::error(QStringLiteral("Tidak dapat terhubung ke server. Periksa koneksi internet."));
    layout->addWidget(loading);
    layout->addWidget(empty);
    layout->addWidget(failure);

    layout->addWidget(new SectionHeader(QStringLiteral("Gambar dari alamat web")));
    auto* broken = new NetworkImage(network);
    // The address uses the reserved top-level domain "invalid", which never resolves, so the load
    // fails and the picture's failure state can be seen without depending on any server.
    broken->load(QUrl(QStringLiteral("https://gambar.invalid/tidak-ada.png")));
    // A fixed size keeps the place of the picture the same, whatever the load brings, as a failed
    // picture has no size of its own to go by.
    broken->setFixedSize(160, 110);
    layout->addWidget(row({broken}));

    layout->addWidget(new SectionHeader(QStringLiteral("Tindakan")));
    auto* success = button(QStringLiteral("Pesan berhasil"), QStringLiteral("gallerySuccessMessage"));
    auto* error = button(QStringLiteral("Pesan gagal"), QStringLiteral("galleryFailureMessage"));
    auto* sheet = button(QStringLiteral("Buka lembar"), QStringLiteral("galleryOpenSheet"));
    auto* dialog = button(QStringLiteral("Buka dialog"), QStringLiteral("galleryOpenDialog"));
    // The page is the context of this and the following click handlers, so none of them runs once
    // the page is destroyed, and the captured pointer is valid whenever they do.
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
    // The coroutines are started as tasks of their own, so the click returns at once and the page
    // stays responsive while the sheet or dialog is open.
    QObject::connect(sheet, &QPushButton::clicked, page, [page] { AsyncTask::start(showSheet(page)); });
    QObject::connect(dialog, &QPushButton::clicked, page, [page] { AsyncTask::start(showDialog(page)); });
    auto* discard = button(QStringLiteral("Buang perubahan"), QStringLiteral("galleryOpenDiscard"));
    QObject::connect(discard, &QPushButton::clicked, page, [page] { AsyncTask::start(showDiscard(page)); });
    auto* search = button(QStringLiteral("Pencarian cepat"), QStringLiteral("galleryOpenSearch"));
    // A plain call, unlike the three before it: showSearch() is no coroutine, as it only opens the
    // box and leaves the rest to its signal.
    QObject::connect(search, &QPushButton::clicked, page, [page] { showSearch(page); });
    auto* shortcuts = button(QStringLiteral("Pintasan keyboard"), QStringLiteral("galleryOpenShortcuts"));
    QObject::connect(shortcuts, &QPushButton::clicked, page, [page] { ShortcutSheet::show(page); });
    layout->addWidget(row({success, error, sheet, dialog, discard}));
    layout->addWidget(row({search, shortcuts}));
    layout->addWidget(new TextLabel(QStringLiteral("Satu per satu: selama satu tombol mengirim, yang lain menunggu."),
                                    AppStyle::Role::secondary));
    layout->addWidget(sendGroupRow(page));

    layout->addWidget(new SectionHeader(QStringLiteral("Daftar panjang")));
    auto* list = new CardListView;
    // A Qt view does not take ownership of its model, so the list is passed as the model's parent;
    // the 200 sample rows are then freed together with it.
    list->setModel(sampleModel(list));
    // Keeps the list from being squeezed flat in a column that holds so many other pieces.
    list->setMinimumHeight(420);
    layout->addWidget(list);
    return page;
}

} // namespace Gallery
