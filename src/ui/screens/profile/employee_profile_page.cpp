#include "screens/profile/employee_profile_page.h"

#include "api_service.h"
#include "kit/card.h"
#include "kit/key_value_line.h"
#include "kit/loadable_page.h"
#include "kit/notice_box.h"
#include "profile/profile_records.h"

#include <QVBoxLayout>

EmployeeProfilePage::EmployeeProfilePage(const AppUser& user, QWidget* parent)
    : Screen(QStringLiteral("Data Karyawan"), parent)
    , m_user(user)
    , m_page(new LoadablePage(this))
    , m_rows(new QVBoxLayout)
    , m_connection(new NoticeBox(NoticeBox::Tone::Advice, QString()))
{
    setObjectName(QStringLiteral("employeeProfilePage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* card = new Card(content);
    card->setObjectName(QStringLiteral("profileDataCard"));
    m_rows->setContentsMargins(18, 16, 18, 16);
    m_rows->setSpacing(10);
    card->setLayout(m_rows);
    column->addWidget(card);
    column->addWidget(m_connection);
    m_page->setContent(content);
    m_page->contentLayout()->addStretch();
    m_page->setLoader([] { return ApiService::profile(); },
                      [this](const QJsonObject& record) { return showRecord(record); });
    loadProfile();
}

void EmployeeProfilePage::loadProfile()
{
    m_page->reload();
}

bool EmployeeProfilePage::showRecord(const QJsonObject& record)
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const auto& [label, value] : ProfileRecords::employeeRows(record, m_user)) {
        auto* line = new KeyValueLine(label, value);
        line->setKeyWidth(105);
        m_rows->addWidget(line);
    }
    const bool connected = ProfileRecords::staffProfileConnected(record);
    m_connection->setTone(connected ? NoticeBox::Tone::Confirmation : NoticeBox::Tone::Advice);
    m_connection->setText(connected ? QStringLiteral("Data akun sudah terhubung dengan master karyawan Helpdesk.")
                                    : QStringLiteral("Akun belum terhubung dengan master karyawan. Hubungi admin "
                                                     "jika fitur PIT atau Kasbon Product tidak bisa digunakan."));
    return true;
}
