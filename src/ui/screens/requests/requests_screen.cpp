#include "screens/requests/requests_screen.h"

#include "api_service.h"
#include "app/navigation_stack.h"
#include "async_task.h"
#include "json_reader.h"
#include "kit/app_style.h"
#include "kit/card_list_view.h"
#include "kit/chip.h"
#include "kit/empty_section_card.h"
#include "kit/icon_font.h"
#include "kit/loadable_page.h"
#include "kit/message_bar.h"
#include "kit/screen.h"
#include "kit/screen_guard.h"
#include "kit/section_header.h"
#include "kit/tappable_card.h"
#include "kit/text_label.h"
#include "kit/upcoming_page.h"
#include "off_thread.h"
#include "palette.h"
#include "screens/forms/kasbon_product_request_form_screen.h"
#include "screens/forms/pit_request_form_screen.h"
#include "screens/requests/academy_activity_panel.h"
#include "screens/requests/request_card_model.h"
#include "screens/requests/request_detail_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using RequestRecords::AcademyActivity;
using RequestRecords::RequestCard;

namespace {

QToolButton* createRequestButton(const QString& text, Icon icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("createRequestButton"));
    button->setText(text);
    button->setAccessibleName(text);
    button->setIcon(IconFont::icon(icon, QColor::fromRgba(Palette::blue), 28));
    button->setIconSize(QSize(28, 28));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(84);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

RequestsScreen::RequestsScreen(QWidget* parent)
    : Screen(QStringLiteral("Aktivitas"), parent)
    , m_page(new LoadablePage(this))
    , m_academy(new AcademyActivityPanel)
    , m_needActionTitle(new SectionHeader(QStringLiteral("Menunggu Tindakan Saya")))
    , m_needAction(new RequestCardModel(this))
    , m_needActionList(new CardListView)
    , m_own(new RequestCardModel(this))
    , m_ownList(new CardListView)
    , m_noOwn(new EmptySectionCard(QStringLiteral("Belum ada pengajuan.")))
{
    setObjectName(QStringLiteral("requestsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    QVBoxLayout* top = m_page->contentLayout();
    int at = 0;
    top->insertWidget(at++, createHeader());
    top->insertWidget(at++, createRequestPanel());
    m_academy->hide();
    connect(m_academy, &TappableCard::clicked, this, &RequestsScreen::openAcademy);
    top->insertWidget(at++, m_academy);
    top->insertWidget(at++, createFilter());

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("requestLists"));
    auto* lists = new QVBoxLayout(content);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(10);
    m_needActionTitle->setObjectName(QStringLiteral("needActionTitle"));
    m_needActionList->setObjectName(QStringLiteral("needActionList"));
    m_needActionList->setAccessibleName(QStringLiteral("Menunggu Tindakan Saya"));
    m_needActionList->setModel(m_needAction);
    m_ownList->setObjectName(QStringLiteral("ownRequestList"));
    m_ownList->setAccessibleName(QStringLiteral("Pengajuan Saya"));
    m_ownList->setModel(m_own);
    m_noOwn->setObjectName(QStringLiteral("noOwnRequests"));
    for (CardListView* list : {m_needActionList, m_ownList}) {
        watchList(list);
    }
    lists->addWidget(m_needActionTitle);
    lists->addWidget(m_needActionList);
    lists->addWidget(new SectionHeader(QStringLiteral("Pengajuan Saya")));
    lists->addWidget(m_ownList);
    lists->addWidget(m_noOwn);
    m_page->setContent(content);
    m_page->contentLayout()->addStretch();

    m_page->setLoader([this] { return fetch(m_status); }, [this](const Loaded& loaded) { return showLoaded(loaded); });
    loadRequests();
}

QWidget* RequestsScreen::createHeader()
{
    auto* header = new QWidget;
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new TextLabel(QStringLiteral("Aktivitas"), AppStyle::Role::title, header));
    layout->addWidget(
        new TextLabel(QStringLiteral("Tugas, pengajuan, dan aktivitas Academy"), AppStyle::Role::secondary, header));
    return header;
}

QWidget* RequestsScreen::createRequestPanel()
{
    auto* panel = new Card;
    panel->setObjectName(QStringLiteral("createRequestPanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(6);
    layout->addWidget(new TextLabel(QStringLiteral("Buat Pengajuan"), AppStyle::Role::heading, panel));
    layout->addWidget(
        new TextLabel(QStringLiteral("Data karyawan mengikuti akun yang login."), AppStyle::Role::secondary, panel));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    QToolButton* pit = createRequestButton(QStringLiteral("PIT"), Icon::wallet, panel);
    pit->setObjectName(QStringLiteral("newPitButton"));
    QToolButton* kasbon = createRequestButton(QStringLiteral("Kasbon Product"), Icon::shoppingBag, panel);
    kasbon->setObjectName(QStringLiteral("newKasbonButton"));
    connect(pit, &QToolButton::clicked, this, &RequestsScreen::openPitForm);
    connect(kasbon, &QToolButton::clicked, this, &RequestsScreen::openKasbonForm);
    buttons->addWidget(pit, 1);
    buttons->addWidget(kasbon, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    return panel;
}

QWidget* RequestsScreen::createFilter()
{
    auto* filter = new QWidget;
    auto* layout = new QVBoxLayout(filter);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(new SectionHeader(QStringLiteral("Filter Histori"), QString(), filter));
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("statusFilter"));
    row->setAccessibleName(QStringLiteral("Filter Histori"));
    auto* chips = new QHBoxLayout(row);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    for (const RequestRecords::StatusFilter& status : RequestRecords::statusFilters()) {
        auto* chip = new Chip(status.label, row);
        chip->setProperty("statusKey", status.key);
        chip->setChecked(status.key == m_status);
        chip->setAutoExclusive(true);
        connect(chip, &QPushButton::clicked, this, [this, key = status.key] { changeStatus(key); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch();
    // The chips scroll sideways when the window is too narrow for them.
    auto* strip = new QScrollArea;
    strip->setObjectName(QStringLiteral("statusFilterStrip"));
    strip->setWidget(row);
    strip->setWidgetResizable(true);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->setFocusPolicy(Qt::NoFocus);
    strip->setFixedHeight(row->sizeHint().height() + 14);
    layout->addWidget(strip);
    return filter;
}

void RequestsScreen::watchList(CardListView* list)
{
    list->setFitsContent(true);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &CardListView::cardActivated, this, &RequestsScreen::openDetail);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
        const QModelIndex index = list->indexAt(at);
        if (!index.isValid()) {
            return;
        }
        QMenu menu(list);
        menu.addAction(QStringLiteral("Buka Detail"), this, [this, index] { openDetail(index); });
        menu.addAction(IconFont::icon(Icon::copy, QColor::fromRgba(Palette::grey)), QStringLiteral("Salin Nomor Tiket"),
                       this, [this, index] { copyTicket(index); });
        menu.exec(list->viewport()->mapToGlobal(at));
    });
    auto* copy = new QShortcut(QKeySequence::Copy, list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, [this, list] { copyTicket(list->currentIndex()); });
}

void RequestsScreen::copyTicket(const QModelIndex& index)
{
    const QString ticket = index.data(RequestCardModel::Ticket).toString();
    if (!index.isValid() || ticket.isEmpty() || ticket == QLatin1String("-")) {
        return;
    }
    QApplication::clipboard()->setText(ticket);
    if (MessageBar* bar = MessageBar::of(this)) {
        bar->showMessage(QStringLiteral("Nomor tiket %1 disalin.").arg(ticket));
    }
}

void RequestsScreen::loadRequests()
{
    m_page->reload();
}

QCoro::Task<RequestsScreen::Loaded> RequestsScreen::fetch(QString status)
{
    // Both requests run at once; the load fails when either does.
    auto loading = AsyncTask::both(ApiService::dashboard(), ApiService::myHelpdeskRequests(status));
    auto [dashboard, own] = co_await std::move(loading);
    // A long list is read into cards on a worker, which frees the replies as well.
    auto reading = OffThread::read(std::pair(std::move(dashboard), std::move(own)),
                                   [](const auto& replies) { return read(replies.first, replies.second); });
    co_return co_await std::move(reading);
}

RequestsScreen::Loaded RequestsScreen::read(const QJsonObject& dashboardReply, const QList<QJsonObject>& ownItems)
{
    const QJsonObject dashboard = Json::object(dashboardReply.value(QLatin1String("data")));
    Loaded loaded;
    for (const QJsonObject& item : Json::mapList(dashboard.value(QLatin1String("need_action_requests")))) {
        loaded.waiting.append(RequestCard::fromItem(item, true));
    }
    loaded.own.reserve(ownItems.size());
    for (const QJsonObject& item : ownItems) {
        loaded.own.append(RequestCard::fromItem(item, false));
    }
    loaded.academy = AcademyActivity::fromAcademy(Json::object(dashboard.value(QLatin1String("academy"))));
    return loaded;
}

bool RequestsScreen::showLoaded(const Loaded& loaded)
{
    m_needActionTitle->setVisible(!loaded.waiting.isEmpty());
    m_needActionList->setVisible(!loaded.waiting.isEmpty());
    m_needAction->setCards(loaded.waiting);
    m_ownList->setVisible(!loaded.own.isEmpty());
    m_noOwn->setVisible(loaded.own.isEmpty());
    m_own->setCards(loaded.own);
    m_academy->setActivity(loaded.academy);
    return true;
}

void RequestsScreen::changeStatus(const QString& key)
{
    for (Chip* chip : std::as_const(m_chips)) {
        chip->setChecked(chip->property("statusKey").toString() == key);
    }
    if (key == m_status) {
        return;
    }
    m_status = key;
    loadRequests();
}

void RequestsScreen::openDetail(const QModelIndex& index)
{
    const QVariant id = index.data(RequestCardModel::RequestId);
    NavigationStack* stack = NavigationStack::of(this);
    if (!id.isValid() || !stack) {
        return;
    }
    QPointer<LoadablePage> page = m_page;
    auto* detail = new RequestDetailScreen(id.toLongLong(), [page] {
        if (page) {
            page->reload();
        }
    });
    AsyncTask::start(stack->push(detail));
}

void RequestsScreen::openPitForm()
{
    AsyncTask::start(openForm(this, true));
}

void RequestsScreen::openKasbonForm()
{
    AsyncTask::start(openForm(this, false));
}

QCoro::Task<> RequestsScreen::openForm(QPointer<RequestsScreen> self, bool pit)
{
    NavigationStack* stack = NavigationStack::of(self);
    if (!stack) {
        co_return;
    }
    Screen* form =
        pit ? static_cast<Screen*>(new PitRequestFormScreen) : static_cast<Screen*>(new KasbonProductRequestFormScreen);
    auto pushing = stack->push(form);
    const QVariant result = co_await std::move(pushing);
    const ScreenGuard<RequestsScreen> guard(self.data());
    if (guard && result.toBool()) {
        guard->loadRequests();
    }
}

void RequestsScreen::openAcademy()
{
    AsyncTask::start(visitAcademy(this));
}

QCoro::Task<> RequestsScreen::visitAcademy(QPointer<RequestsScreen> self)
{
    NavigationStack* stack = NavigationStack::of(self);
    if (!stack) {
        co_return;
    }
    auto pushing = stack->push(UpcomingPage::screen(QStringLiteral("Academy"), Icon::school,
                                                    QStringLiteral("Halaman Academy belum tersedia di versi ini.")));
    co_await std::move(pushing);
    const ScreenGuard<RequestsScreen> guard(self.data());
    if (guard) {
        guard->loadRequests();
    }
}
