/*
 * Lays a search edit, a count label and a result list in an overlay panel and keeps the keyboard
 * in the edit throughout. Typing goes out as textEdited, and the answer comes back through
 * setResults, which rebuilds the list, selects its first row and words the count. An event filter
 * on the edit turns arrow, page and Enter keys into moves and choices in the list. A click takes
 * the same way as Enter, so both end in finish with the current row's key. Item data roles carry
 * each row's key, subtitle and heading from setResults to the delegate that paints them.
 */
#include "kit/quick_search_box.h"

#include "kit/app_style.h"
#include "kit/icon_font.h"
#include "kit/spacing.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"
#include "kit/type_scale.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Never painted: currentKey reads it back, and setCurrentKey compares against it.
constexpr int KeyRole = Qt::UserRole + 1;
constexpr int SubtitleRole = Qt::UserRole + 2;
// The heading of the group a row begins, else empty.
constexpr int GroupStartRole = Qt::UserRole + 3;

// Upper limit of the panel's width in pixels; panelGeometry goes below it in a narrow window.
constexpr int widest = 640;

// Paints a result as its title over a grey line, under its group's heading when it begins one.
class ResultDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Has to reserve the space that paint uses: two text lines with a hair between them and a
    // tight margin above and below. A row that begins a group is taller by headingHeight, so rows
    // of one list differ in height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QFontMetrics metrics(option.font);
        int height = 2 * metrics.height() + Spacing::hair + 2 * Spacing::tight;
        if (!index.data(GroupStartRole).toString().isEmpty()) {
            height += headingHeight(option);
        }
        return QSize(option.rect.width(), height);
    }

    // Works from the top down: the heading if there is one, then the style's item background in
    // what remains, then the title and the subtitle over it. The title's rectangle gives up one
    // line and a hair at the bottom, the subtitle's the same at the top, so the two never overlap.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        QRect area = option.rect;
        const QString heading = index.data(GroupStartRole).toString();
        // The view uses one painter for its rows, so the font and pen set here must not leak into
        // the next one.
        painter->save();
        if (!heading.isEmpty()) {
            const QRect headingRect(area.left() + Spacing::item, area.top(), area.width() - 2 * Spacing::item,
                                    headingHeight(option) - Spacing::hair);
            painter->setFont(TypeScale::font(option.font, TypeScale::Size::label, QFont::Bold));
            painter->setPen(ToneColors::color(Tone::neutral));
            painter->drawText(headingRect, Qt::AlignLeft | Qt::AlignBottom, heading.toUpper());
            // The heading is cut off the area before the background is drawn, so a selected first
            // row highlights the result and not the group's heading.
            area.setTop(area.top() + headingHeight(option));
        }
        item.rect = area;
        // Both texts are drawn by hand below, so the style is given none.
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, widget);
        const QRect text = area.adjusted(Spacing::item, Spacing::tight, -Spacing::item, -Spacing::tight);
        const QFontMetrics metrics(option.font);
        const bool selected = option.state & QStyle::State_Selected;
        QFont bold = option.font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // Elided with the bold font's own metrics: measured with the plain font, a long title
        // could come out wider than its room.
        painter->drawText(
            text.adjusted(0, 0, 0, -(metrics.height() + Spacing::hair)), Qt::AlignLeft | Qt::AlignTop,
            QFontMetrics(bold).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
        painter->setFont(option.font);
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                                 : option.palette.color(QPalette::PlaceholderText));
        painter->drawText(text.adjusted(0, metrics.height() + Spacing::hair, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          metrics.elidedText(index.data(SubtitleRole).toString(), Qt::ElideRight, text.width()));
        painter->restore();
    }

private:
    // Shared by sizeHint and paint so that the space reserved and the space used stay equal.
    static int headingHeight(const QStyleOptionViewItem& option)
    {
        return QFontMetrics(option.font).height() + Spacing::item;
    }
};

} // namespace

// Builds the panel's widgets first and ends with an empty setResults, which needs all three of
// them and puts the prompt to type in the count.
QuickSearchBox::QuickSearchBox(QWidget* inWindow)
    : Overlay(inWindow)
    , m_input(new QLineEdit(panel()))
    , m_count(new TextLabel(QString(), AppStyle::Role::caption, panel()))
    , m_results(new QListWidget(panel()))
{
    setObjectName(QStringLiteral("quickSearch"));
    auto* layout = new QVBoxLayout(panel());
    layout->setContentsMargins(Spacing::section, Spacing::section, Spacing::section, Spacing::section);
    layout->setSpacing(Spacing::tight);

    m_input->setObjectName(QStringLiteral("quickSearchInput"));
    m_input->setAccessibleName(QStringLiteral("Cari"));
    m_input->setAccessibleDescription(QStringLiteral(
        "Cari pengajuan, notifikasi, aplikasi, meeting, training, dan aksi. Panah atas dan bawah memilih "
        "hasil, Enter membuka, Esc menutup."));
    m_input->setPlaceholderText(QStringLiteral("Cari pengajuan, notifikasi, aplikasi, meeting, training…"));
    m_input->setClearButtonEnabled(true);
    m_input->addAction(IconFont::icon(Icon::search, ToneColors::color(Tone::neutral)), QLineEdit::LeadingPosition);
    m_input->setMinimumHeight(44);
    // The keys that steer the list arrive at the edit, since it has the focus; eventFilter picks
    // them out there.
    m_input->installEventFilter(this);
    layout->addWidget(m_input);

    m_count->setObjectName(QStringLiteral("quickSearchCount"));
    m_count->setWordWrap(false);
    layout->addWidget(m_count);

    m_results->setObjectName(QStringLiteral("quickSearchResults"));
    m_results->setAccessibleName(QStringLiteral("Hasil pencarian"));
    m_results->setItemDelegate(new ResultDelegate(m_results));
    // A click on a result must not take the focus from the edit, or typing and the arrow keys
    // would stop working.
    m_results->setFocusPolicy(Qt::NoFocus);
    // Rows that begin a group are taller; with uniform sizes the view would give every row the
    // first one's height.
    m_results->setUniformItemSizes(false);
    m_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_results->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_results, 1);

    // textChanged also fires for the clear button and for text set from code, so these reach the
    // listener of textEdited too.
    connect(m_input, &QLineEdit::textChanged, this, &QuickSearchBox::textEdited);
    connect(m_results, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_results->setCurrentItem(item);
        choose();
    });
    setResults({}, 0, false);
}

QString QuickSearchBox::text() const
{
    return m_input->text();
}

// Replaces the whole list, so the selection falls back to the first row. A caller that wants to
// keep the user's choice reads currentKey before the call and passes it to setCurrentKey after it.
void QuickSearchBox::setResults(const QList<Group>& groups, qsizetype matched, bool stillAsking)
{
    m_results->setUpdatesEnabled(false);
    m_results->clear();
    for (const Group& group : groups) {
        for (qsizetype i = 0; i < group.rows.size(); ++i) {
            const Row& row = group.rows.at(i);
            auto* item = new QListWidgetItem(row.title);
            item->setData(KeyRole, row.key);
            item->setData(SubtitleRole, row.subtitle);
            // Only a group's first row carries the heading; a group without rows adds no item and
            // so shows no heading.
            item->setData(GroupStartRole, i == 0 ? group.label : QString());
            // A reader hears the group with every row, as the painted heading stands over the
            // first one only: "Meeting: Rapat, Senin" for the title "Rapat" with the subtitle
            // "Senin".
            QString spoken = group.label + QStringLiteral(": ") + row.title;
            if (!row.subtitle.isEmpty()) {
                spoken += QStringLiteral(", ") + row.subtitle;
            }
            item->setData(Qt::AccessibleTextRole, spoken);
            m_results->addItem(item);
        }
    }
    // With no rows there is no current item, and Enter does nothing.
    if (m_results->count() > 0) {
        m_results->setCurrentRow(0);
    }
    m_results->setUpdatesEnabled(true);
    // The panel's height follows its rows, so an open box is placed again after each change of
    // them.
    if (isOpen()) {
        placePanel();
    }

    QString count;
    // An empty edit shows the prompt whatever the other arguments say. Otherwise, 12 matched with
    // 5 rows listed gives "12 hasil, 5 teratas ditampilkan", with " (masih mencari…)" after it
    // while answers are still due.
    if (m_input->text().trimmed().isEmpty()) {
        count = QStringLiteral("Ketik untuk mencari");
    } else if (matched == 0) {
        count = stillAsking ? QStringLiteral("Mencari…") : QStringLiteral("Tidak ada hasil");
    } else {
        count = QStringLiteral("%1 hasil").arg(matched);
        if (m_results->count() < matched) {
            count += QStringLiteral(", %1 teratas ditampilkan").arg(m_results->count());
        }
        if (stillAsking) {
            count += QStringLiteral(" (masih mencari…)");
        }
    }
    // Several answers may leave the count as it was; a reader is alerted only when the wording
    // changes.
    if (count != m_count->text()) {
        announce(count);
    }
}

QVariant QuickSearchBox::currentKey() const
{
    const QListWidgetItem* item = m_results->currentItem();
    return item ? item->data(KeyRole) : QVariant();
}

// The first row with an equal key wins; without one the current row stays as it is.
void QuickSearchBox::setCurrentKey(const QVariant& key)
{
    for (int row = 0; row < m_results->count(); ++row) {
        if (m_results->item(row)->data(KeyRole) == key) {
            m_results->setCurrentRow(row);
            return;
        }
    }
}

// Centres the panel across the window and sets it an eighth of the height down, at most 96: a
// height of 700 gives a top of 87, a height of 800 gives 96.
QRect QuickSearchBox::panelGeometry() const
{
    const QRect area = rect();
    const int width = std::min(area.width() - 2 * Spacing::page, widest);
    const int top = std::min(area.height() / 8, 96);
    // As tall as its results, up to the window's room.
    int rows = 0;
    // Summed row by row, because rows with a heading are taller than the others.
    for (int row = 0; row < m_results->count(); ++row) {
        rows += m_results->sizeHintForRow(row);
    }
    // The layout's own height, with the results' rows in place of the list's usual height.
    const int wanted = panel()->layout()->sizeHint().height() - m_results->sizeHint().height() + rows +
                       2 * m_results->frameWidth() + Spacing::hair;
    // The smallest of three: the room left under the top edge, the height the content wants, and
    // 560. Beyond that the list scrolls.
    const int height = std::min(area.height() - top - Spacing::page, std::min(wanted, 560));
    return QRect((area.width() - width) / 2, top, width, height);
}

void QuickSearchBox::opened()
{
    m_input->setFocus(Qt::ShortcutFocusReason);
}

// Returning true keeps a handled key from the edit. Other keys, Escape among them, go on to the
// overlay's filter.
bool QuickSearchBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Down:
            move(1);
            return true;
        case Qt::Key_Up:
            move(-1);
            return true;
        case Qt::Key_PageDown:
            move(5);
            return true;
        case Qt::Key_PageUp:
            move(-5);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose();
            return true;
        default:
            break;
        }
    }
    return Overlay::eventFilter(watched, event);
}

// Stops at both ends instead of wrapping: from row 3 of 8, a page down asks for 8 and lands on 7,
// the last row.
void QuickSearchBox::move(int by)
{
    const int count = m_results->count();
    if (count == 0) {
        return;
    }
    const int row = std::clamp(m_results->currentRow() + by, 0, count - 1);
    m_results->setCurrentRow(row);
    m_results->scrollToItem(m_results->item(row));
    // The edit keeps the focus; a reader hears the result the keys moved to.
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(m_results, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    }
}

// An invalid key means no result is chosen, so Enter on an empty list leaves the box open.
void QuickSearchBox::choose()
{
    const QVariant key = currentKey();
    if (key.isValid()) {
        finish(key);
    }
}

// The label never has the focus, so a reader would not notice its new text by itself. The name is
// set before the events go out, as a reader may ask for it when they arrive.
void QuickSearchBox::announce(const QString& text)
{
    m_count->setText(text);
    m_count->setAccessibleName(text);
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(m_count, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
        QAccessibleEvent alert(m_count, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}
