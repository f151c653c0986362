#include "screens/apps/my_apps_screen.h"

#include "api_service.h"
#include "app/navigation_stack.h"
#include "async_task.h"
#include "kit/app_style.h"
#include "kit/form_field.h"
#include "kit/loadable_page.h"
#include "kit/screen.h"
#include "kit/text_label.h"
#include "kit/upcoming_page.h"
#include "screens/apps/app_card_model.h"
#include "screens/apps/app_grid_view.h"
#include "screens/apps/app_launcher.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Escape in the search field clears it first, and leaves only once it is empty.
class SearchEscape : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !field->text().isEmpty()) {
            if (event->type() == QEvent::KeyPress) {
                field->clear();
            }
            event->accept();
            return event->type() == QEvent::KeyPress;
        }
        return false;
    }
};

} // namespace

MyAppsScreen::MyAppsScreen(QWidget* parent)
    : Screen(QStringLiteral("Aplikasi"), parent)
    , m_page(new LoadablePage(this))
    , m_search(nullptr)
    , m_model(new AppCardModel(this))
    , m_grid(new AppGridView)
    , m_noMatch(new TextLabel(QStringLiteral("Tidak ada aplikasi yang cocok."), AppStyle::Role::secondary))
{
    setObjectName(QStringLiteral("myAppsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    auto* header = new QWidget;
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(2);
    headerLayout->addWidget(new TextLabel(QStringLiteral("Aplikasi Saya"), AppStyle::Role::title, header));
    headerLayout->addWidget(
        new TextLabel(QStringLiteral("Aplikasi yang bisa kamu akses"), AppStyle::Role::secondary, header));
    m_page->contentLayout()->insertWidget(0, header);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto* search = new FormField(QString());
    search->setLeadingIcon(Icon::search);
    m_search = search->lineEdit();
    m_search->setObjectName(QStringLiteral("appSearch"));
    m_search->setPlaceholderText(QStringLiteral("Cari aplikasi"));
    m_search->setAccessibleName(QStringLiteral("Cari aplikasi"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(new SearchEscape(m_search));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->setFilter(text);
        updateNoMatch();
    });
    column->addWidget(search);
    m_grid->setModel(m_model);
    connect(m_grid, &AppGridView::cardActivated, this, &MyAppsScreen::open);
    // Typing on the grid goes to the search field.
    connect(m_grid, &AppGridView::typed, this, [this](const QString& text) {
        m_search->setFocus();
        m_search->insert(text);
    });
    column->addWidget(m_grid);
    m_noMatch->setObjectName(QStringLiteral("noAppMatch"));
    m_noMatch->hide();
    column->addWidget(m_noMatch);
    m_page->setContent(content);
    m_page->contentLayout()->addStretch();
    m_page->setEmptyText(QStringLiteral("Belum ada aplikasi yang bisa diakses."));
    m_page->setLoader([] { return fetch(); }, [this](const Loaded& loaded) { return showLoaded(loaded); });
    loadApps();
}

void MyAppsScreen::loadApps()
{
    m_page->reload();
}

QCoro::Task<MyAppsScreen::Loaded> MyAppsScreen::fetch()
{
    Loaded loaded;
    auto apps = ApiService::myApps();
    auto academy = ApiService::academyTrainings();
    std::exception_ptr failure;
    try {
        loaded.apps = co_await std::move(apps);
    } catch (...) {
        failure = std::current_exception();
    }
    // Without the academy's answer the modules are missing, and nothing else.
    try {
        const QJsonObject overview = co_await std::move(academy);
        loaded.local = AppRecords::localModules(overview);
    } catch (const std::exception&) {
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return loaded;
}

bool MyAppsScreen::showLoaded(const Loaded& loaded)
{
    m_model->setCards(AppRecords::allItems(loaded.local, loaded.apps));
    updateNoMatch();
    return m_model->totalCount() > 0;
}

void MyAppsScreen::updateNoMatch()
{
    m_noMatch->setVisible(m_model->totalCount() > 0 && m_model->rowCount() == 0);
}

void MyAppsScreen::open(const QModelIndex& index)
{
    if (!index.isValid()) {
        return;
    }
    const AppRecords::AppCard& card = m_model->card(index);
    if (card.isLocal()) {
        openLocalModule(card.localModule);
    } else {
        AppLauncher::launch(this, card.item);
    }
}

void MyAppsScreen::openLocalModule(const QString& module)
{
    NavigationStack* stack = NavigationStack::of(this);
    if (!stack) {
        return;
    }
    const bool academy = module == QLatin1String("academy");
    if (!academy && module != QLatin1String("meeting")) {
        return;
    }
    Screen* page = UpcomingPage::screen(academy ? QStringLiteral("Academy") : QStringLiteral("Meeting"),
                                        academy ? Icon::school : Icon::groups,
                                        academy ? QStringLiteral("Halaman Academy belum tersedia di versi ini.")
                                                : QStringLiteral("Halaman Meeting belum tersedia di versi ini."));
    AsyncTask::start(stack->push(page));
}
