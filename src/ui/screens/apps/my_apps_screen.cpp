/*
 * Builds a searchable page of cards: the loader's answer goes into the model, the search text
 * filters that model, and the grid shows what is left. Two empty states are kept apart, one for a
 * catalogue with no cards at all and one for a filter that hides them all. An activated card leads
 * either to a screen of the program itself or to the launcher.
 */
#include "screens/apps/my_apps_screen.h"

#include "app/navigation_stack.h"
#include "apps/app_service.h"
#include "async_task.h"
#include "kit/empty_section_card.h"
#include "kit/form_field.h"
#include "kit/loadable_page.h"
#include "kit/page_header.h"
#include "kit/spacing.h"
#include "screens/academy/academy_screens.h"
#include "screens/apps/app_card_model.h"
#include "screens/apps/app_grid_view.h"
#include "screens/apps/app_launcher.h"
#include "screens/meetings/meeting_screens.h"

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
    // Qt offers Escape first as a ShortcutOverride; accepting that keeps shortcuts from taking the
    // key, so it comes back as a KeyPress. Only the KeyPress clears the field and is swallowed.
    // Clearing at the first event would leave the field empty at the second, which would then pass
    // through and leave the page as well.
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

MyAppsScreen::MyAppsScreen(Heading heading, QWidget* parent)
    : Screen(QStringLiteral("Aplikasi"), parent)
    , m_page(new LoadablePage(this))
    , m_search(nullptr)
    , m_model(new AppCardModel(this))
    , m_grid(new AppGridView)
    , m_noMatch(new EmptySectionCard(QStringLiteral("Tidak ada aplikasi yang cocok."), Icon::search))
{
    setObjectName(QStringLiteral("myAppsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    // The page's content keeps the margins of every page, the header starting as far from the top.

    if (heading == Heading::shown) {
        m_page->contentLayout()->insertWidget(
            0, new PageHeader(QStringLiteral("Aplikasi Saya"), QStringLiteral("Aplikasi yang bisa kamu akses")));
    }

    // The grid and the no-match card were created without a parent; adding them to this widget's
    // layout makes them its children, so they are deleted with it.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::item);
    auto* search = new FormField(QString());
    search->setLeadingIcon(Icon::search);
    m_search = search->lineEdit();
    m_search->setObjectName(QStringLiteral("appSearch"));
    m_search->setPlaceholderText(QStringLiteral("Cari aplikasi"));
    m_search->setAccessibleName(QStringLiteral("Cari aplikasi"));
    m_search->setClearButtonEnabled(true);
    // The filter is a child of the field it watches and lives exactly as long.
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
        // Inserting at the cursor keeps what was already typed, and the resulting textChanged
        // narrows the grid at once.
        m_search->insert(text);
    });
    column->addWidget(m_grid);
    m_noMatch->setObjectName(QStringLiteral("noAppMatch"));
    m_noMatch->hide();
    column->addWidget(m_noMatch);
    m_page->setContent(content);
    m_page->contentLayout()->addStretch();
    m_page->setEmptyText(QStringLiteral("Belum ada aplikasi yang bisa diakses."));
    m_page->setLoader([] { return AppService::catalogue(); },
                      [this](const QList<AppRecords::AppCard>& cards) { return showCards(cards); });
    // Comes last, since the reload needs the loader set just above.
    loadApps();
}

void MyAppsScreen::loadApps()
{
    m_page->reload();
}

// Returns whether the catalogue holds any cards, counted before filtering. With 8 cards and a
// search that matches none it still returns true, and the no-match card explains the empty grid.
bool MyAppsScreen::showCards(const QList<AppRecords::AppCard>& cards)
{
    m_model->setCards(cards);
    updateNoMatch();
    return m_model->totalCount() > 0;
}

// Has to run after a change of either the cards or the filter, as both counts take part.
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
        AppLauncher::launch(this, card.launch);
    }
}

void MyAppsScreen::openLocalModule(const QString& module)
{
    NavigationStack* stack = NavigationStack::of(this);
    if (!stack) {
        return;
    }
    const bool academy = module == QLatin1String("academy");
    // An unknown module is turned away before a page is created, so no screen is left without an
    // owner.
    if (!academy && module != QLatin1String("meeting")) {
        return;
    }
    Screen* page = academy ? AcademyScreens::overview() : MeetingScreens::list();
    AsyncTask::start(stack->push(page));
}
