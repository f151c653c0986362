// The entry to the academy: the user's trainings and academy tasks, and a trainer's teaching schedule, by the
// user's academy roles; each card opens the screen it points to.
#pragma once

#include "academy/academy_records.h"
#include "kit/screen.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class AcademyItemCard;
class ListDetailLayout;
class LoadablePage;
class QVBoxLayout;

class AcademyScreen : public Screen
{
    Q_OBJECT

public:
    explicit AcademyScreen(QWidget* parent = nullptr);

    LoadablePage* page() const { return m_page; }
    // The list beside the training chosen in it on a wide window; a training is pushed over it on a
    // narrow one, and one on show when the window narrows takes the list's place.
    ListDetailLayout* listDetail() const { return m_split; }
    const AcademyRecords::AcademyOverview& overview() const { return m_overview; }
    // The section titles and the cards on show, in order.
    QStringList sectionTitles() const;
    QList<AcademyItemCard*> cards() const;

    void loadData();
    // Opens what a card points to; the overview loads again when the link says so, once that screen is closed.
    void openLink(const AcademyRecords::AcademyLink& link);
    // Shows the training's detail beside the list, or over it on a narrow window.
    void openTraining(qint64 batchId);

private:
    static QCoro::Task<> visit(QPointer<AcademyScreen> self, AcademyRecords::AcademyLink link);
    bool show(const AcademyRecords::AcademyOverview& overview);
    void addCard(AcademyItemCard* card, const AcademyRecords::AcademyLink& link);

    LoadablePage* m_page;
    ListDetailLayout* m_split;
    QVBoxLayout* m_sections;
    AcademyRecords::AcademyOverview m_overview;
};
