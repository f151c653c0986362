/*
 * Loads the employee's record and shows it as labelled rows in a card, with a notice about the
 * connection below. The constructor builds the frame once and starts the first load; each result
 * reaches showData, which refills the rows and swaps the notice. The two layouts and the current
 * notice are members because every later load works on them again.
 */
#include "screens/profile/employee_profile_page.h"

#include "kit/card.h"
#include "kit/clear_layout.h"
#include "kit/key_value_line.h"
#include "kit/loadable_page.h"
#include "kit/notice_box.h"
#include "kit/readable_column.h"
#include "kit/spacing.h"
#include "profile/profile_service.h"

#include <QVBoxLayout>

EmployeeProfilePage::EmployeeProfilePage(const AppUser& user, QWidget* parent)
    : Screen(QStringLiteral("Data Karyawan"), parent)
    , m_user(user)
    , m_page(new LoadablePage(this))
    , m_rows(nullptr)
    , m_connectionColumn(nullptr)
    , m_connection(new NoticeBox(NoticeBox::Tone::Advice, QString()))
{
    setObjectName(QStringLiteral("employeeProfilePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    // The page's content keeps the margins of every page.

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    m_connectionColumn = column;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::section);
    auto* card = new Card(content);
    card->setObjectName(QStringLiteral("profileDataCard"));
    m_rows = card->column(Card::Padding::regular);
    column->addWidget(card);
    column->addWidget(m_connection);
    m_page->setContent(new ReadableColumn(content));
    m_page->contentLayout()->addStretch();
    // The loader captures its own copy of the user, not the page, so fetching does not depend on
    // the page's members.
    m_page->setLoader([user] { return ProfileService::employeeData(user); },
                      [this](const ProfileRecords::EmployeeData& data) { return showData(data); });
    loadProfile();
}

void EmployeeProfilePage::loadProfile()
{
    m_page->reload();
}

bool EmployeeProfilePage::showData(const ProfileRecords::EmployeeData& data)
{
    // A reload would otherwise append a second set of rows below the first.
    clearLayout(m_rows);
    for (const auto& [label, value] : data.rows) {
        auto* line = new KeyValueLine(label, value);
        line->setKeyWidth(105);
        m_rows->addWidget(line);
    }
    // A new box in the notice's tone: a box that changes its tone keeps its old text colour.
    auto* notice =
        new NoticeBox(data.connectionTone == Tone::success ? NoticeBox::Tone::Confirmation : NoticeBox::Tone::Advice,
                      data.connectionNotice);
    // Swapping in place keeps the notice below the card. replaceWidget hands back the old layout
    // item, which the caller must delete; the old box itself is not deleted with it and needs the
    // next line.
    delete m_connectionColumn->replaceWidget(m_connection, notice);
    delete m_connection;
    // The next load replaces whatever this points to, so it must not keep the deleted box.
    m_connection = notice;
    return true;
}
