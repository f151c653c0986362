/*
 * Builds one application-wide look from the palette variant in use and hands it to Qt as a font, a
 * QPalette and a style sheet. The sheet is a text template whose @names are swapped for colours,
 * picture paths and font sizes, so a palette switch needs only another applyColours(). apply()
 * runs the whole sequence once the QApplication exists. The sheet picks widgets by properties such
 * as role, surface and variant; setStyleProperty() changes one later and polishes again what
 * depends on it.
 */
#include "kit/app_style.h"

#include "kit/app_icon.h"
#include "kit/kit_accessibility.h"
#include "kit/type_scale.h"
#include "kit/wheel_guard.h"
#include "palette.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QStyle>

namespace AppStyle {

namespace {

// Gives "#rrggbb": name() leaves the alpha byte out, so 0x80102030 and 0xff102030 both become
// "#102030". A see-through colour has to go through rgba() instead.
QString hex(quint32 argb)
{
    return QColor::fromRgba(argb).name();
}

// The opacity comes from alpha, on the 0 to 255 scale Qt style sheets use for whole numbers, and
// the colour's own alpha byte is ignored: 0xff102030 with 140 becomes "rgba(16, 32, 48, 140)",
// about 55% opaque.
QString rgba(quint32 argb, int alpha)
{
    const QColor color = QColor::fromRgba(argb);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

// Text from the hub must never be read as markup: every label shows plain text unless it was
// made to show rich text on purpose (property "richText").
class PlainTextLabels : public QObject
{
public:
    using QObject::QObject;

protected:
    // Installed on the application, so it sees the events of labels made later too. It adjusts the
    // label and passes the event on: returning true for a polish would keep the label from being
    // polished at all.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            // A label given an explicit format is no longer AutoText and keeps it; only the
            // default, where Qt guesses from the text whether it is markup, is narrowed. The
            // "richText" property must be set before the polish, as nothing here turns a label
            // back.
            if (auto* label = qobject_cast<QLabel*>(watched);
                label && label->textFormat() == Qt::AutoText && !label->property("richText").toBool()) {
                label->setTextFormat(Qt::PlainText);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Works on a fresh copy of the template at each call and keeps no result, so the text follows the
// variant in use at that moment.
QString styleSheet()
{
    // Of two rules with the same weight the later one wins, so order matters: an input both
    // invalid and focused stays red because the invalid rule follows the :focus rule. Focus rings
    // trade padding for border: a button's side goes from 1 + 20 px to 2 + 19, a chip's from 1 +
    // 14 to 2 + 13. The two text variants keep a 1 px border, so their :focus rules set border and
    // padding again over those of the general button rule.
    QString sheet = QStringLiteral(R"(
QLabel[role="title"] { color: @text; font-size: @sizeTitle; font-weight: 800; }
QLabel[role="heading"] { color: @text; font-size: @sizeHeading; font-weight: 700; }
QLabel[role="body"] { color: @text; }
QLabel[role="secondary"] { color: @secondaryText; }
QLabel[role="caption"] { color: @secondaryText; font-size: @sizeCaption; }
QLabel[role="error"] { color: @redText; }
QLabel[role="inputLabel"] { color: @text; font-weight: 700; }
QLabel[role="onBrand"] { color: @onStrong; }
QLabel[role="onBrandTitle"] { color: @onStrong; font-size: @sizeDisplay; font-weight: 800; }
QLabel[role="onBrandSubtle"] { color: rgba(255, 255, 255, 199); }
QLabel[role="brandMark"] { color: @blue; font-size: @sizeBrandMark; font-weight: 900; letter-spacing: 4px; }
QLabel[role="refreshIndicator"] { color: @blue; font-weight: 600; }
QLabel#formFieldLeadingIcon { background: transparent; }
QLabel[role="keyValueKey"] { color: @secondaryText; }
QLabel[role="keyValueValue"] { color: @text; font-weight: 700; }

QFrame[surface="whiteTile"] { background: @surface; border-radius: 24px; }
QFrame[surface="brandTile"] { border-radius: 18px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 @brand, stop:1 @brandDeep); }
QFrame[surface="brandTile"] QLabel { color: @onStrong; font-size: @sizeTile; font-weight: 800; }
QLabel[surface="pill"] { background: @blueSoft; color: @blue; border-radius: 10px; padding: 4px 10px; font-weight: 600; }
QFrame[surface="inset"] { background: @page; border: 1px solid @border; border-radius: 12px; }
QFrame[surface="errorBox"] { background: @redSoft; border: 1px solid @red; border-radius: 12px; }
QFrame[surface="divider"] { color: @divider; }

Card { background: @surface; border: 1px solid @border; border-radius: 16px; }
TappableCard:hover { background: @blueSoft; }
Card[tone="brandSoft"] { background: @blueSoft; border-color: @blueSoft; }
NoticeBox[tone="amber"] { background: @amberSoft; border: 1px solid @amberBorder; border-radius: 14px; }
NoticeBox[tone="amber"] QLabel { color: @amberText; }
NoticeBox[tone="green"] { background: @greenSoft; border: 1px solid @greenBorder; border-radius: 14px; }
NoticeBox[tone="green"] QLabel { color: @greenText; }
TappableCard:focus { border: 2px solid @blue; }
QWidget#overlayPanel { background: @surface; border-radius: 20px; }
/* The page of a scroll area in a dialog or sheet shows the panel, not the window's grey. */
QWidget#overlayPanel QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }
QWidget#overlayPanel[shape="sheet"] { border-radius: 0; border-top-left-radius: 28px; border-top-right-radius: 28px; }
QWidget#overlayPanel[shape="photo"] { background: black; border-radius: 16px; }
QScrollArea#photoViewer, QScrollArea#photoViewer > QWidget > QWidget { background: black; }
QLabel[role="onPhoto"] { color: white; }
QToolButton { background: transparent; border: 2px solid transparent; border-radius: 10px; padding: 2px; }
QToolButton:hover { background: @blueSoft; }
QToolButton:focus { border-color: @blue; }
QToolButton#photoClose { background: rgba(255, 255, 255, 40); border-radius: 18px; }
QToolButton#photoClose:focus { border-color: white; }
QWidget#sheetGrip { background: @disabled; border-radius: 2px; }

/* Buttons and inputs show the focus by their outline alone, never with the platform's dotted rectangle too. */
QPushButton, QToolButton, QComboBox, QAbstractSpinBox { outline: none; }
/* A variant that takes the focus keeps its outline and padding together as wide, so nothing inside moves. */
QPushButton { background: @surface; color: @blue; border: 1px solid @border; border-radius: 14px;
              padding: 10px 20px; font-weight: 700; min-height: 20px; }
QPushButton:hover { background: @blueSoft; }
QPushButton:focus { border: 2px solid @blue; padding: 9px 19px; }
QPushButton:disabled { color: @grey; background: @page; }
QPushButton[variant="primary"] { background: @blue; color: @onBlue; border-color: @blue; }
QPushButton[variant="primary"]:hover { background: @blueStrong; border-color: @blueStrong; }
QPushButton[variant="primary"]:focus { border-color: @ringOnBlue; }
QPushButton[variant="primary"]:disabled { background: @blueFaded; border-color: @blueFaded; color: @onBlue; }
QPushButton[variant="text"] { background: transparent; border-color: transparent; padding: 6px 10px; }
QPushButton[variant="text"]:hover { background: @blueSoft; }
QPushButton[variant="text"]:focus { border: 1px solid @blue; padding: 6px 10px; }
QPushButton[size="large"] { border-radius: 22px; font-size: @sizeHeading; }
QPushButton[variant="danger"] { color: @redText; border-color: @redFaded; }
QPushButton[variant="danger"]:hover { background: @redSoft; }
QPushButton[variant="danger"]:focus { border-color: @red; }
QPushButton[variant="destructive"] { background: @redStrong; color: @onStrong; border-color: @redStrong; }
QPushButton[variant="destructive"]:hover { background: @redDark; border-color: @redDark; }
QPushButton[variant="destructive"]:focus { border-color: @text; }
QPushButton[variant="destructive"]:disabled { background: @redFaded; border-color: @redFaded; color: @onStrong; }
QPushButton[variant="onBrand"] { background: white; color: @brand; border-color: white; }
QPushButton[variant="onBrandText"] { background: transparent; color: white; border-color: transparent; }
QPushButton[variant="onBrandText"]:focus { border: 1px solid white; padding: 10px 20px; }

QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QComboBox {
    background: @surface; color: @text; border: 1px solid @control; border-radius: 14px; padding: 10px 12px;
    selection-background-color: @blue; selection-color: @onBlue; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QComboBox:focus { border: 1px solid @blue; }
QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled, QSpinBox:disabled, QComboBox:disabled {
    background: @page; color: @grey; border-color: @disabled; }
QLineEdit[invalid="true"], QPlainTextEdit[invalid="true"], QComboBox[invalid="true"] { border: 1px solid @red; }
/* The list opens as a plain list in the kit's frame, not as a menu in the platform's. */
QComboBox { padding-right: 36px; combobox-popup: 0; }
QComboBox::drop-down { border: none; width: 32px; subcontrol-origin: padding; subcontrol-position: center right; }
QComboBox::down-arrow { image: url(@pictureChevronDown); width: 20px; height: 20px; }
QComboBox QAbstractItemView { background: @surface; color: @text; border: 1px solid @border; padding: 4px;
    selection-background-color: @blueSoft; selection-color: @text; outline: none; }
QComboBox QAbstractItemView::item { min-height: 32px; padding: 0 8px; border: none; }
QComboBox QAbstractItemView::item:selected, QComboBox QAbstractItemView::item:hover { background: @blueSoft; color: @text; }

QScrollArea { background: transparent; border: none; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: @control; border-radius: 3px; min-height: 32px; }
QScrollBar::handle:horizontal { background: @control; border-radius: 3px; min-width: 32px; }
QScrollBar::handle:hover { background: @grey; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }

QToolTip { background: @text; color: @surface; border: none; padding: 6px; }

MessageBar { border-radius: 8px; background: @messageBar; }
MessageBar[kind="success"] { background: @greenStrong; }
MessageBar[kind="failure"] { background: @redStrong; }
MessageBar[kind="warning"] { background: @amberStrong; }
QLabel#messageBarText { color: @onStrong; }
Chip { border: 1px solid @border; border-radius: 16px; padding: 6px 14px; background: @surface; color: @text;
       font-weight: 400; }
Chip:checked { background: @blue; border-color: @blue; color: @onBlue; font-weight: 600; }
/* A thicker ring in a colour that stands out from the chip's fill, chosen or not; the padding gives way to it. */
Chip:focus { border: 2px solid @blue; padding: 5px 13px; }
Chip:checked:focus { border: 2px solid @ringOnBlue; }
QCheckBox { color: @text; spacing: 10px; }
QCheckBox:disabled { color: @textFaded; }
QCheckBox::indicator { width: 18px; height: 18px; border: 1px solid @control; border-radius: 5px; background: @surface; }
QCheckBox::indicator:checked { background: @blue; border-color: @blue; image: url(@checkMark); }
QCheckBox::indicator:disabled { background: @page; border-color: @disabled; }
QCheckBox::indicator:checked:disabled { background: @blueFaded; border-color: transparent; }
QCheckBox:focus { outline: none; }
QCheckBox::indicator:focus { border: 2px solid @blue; }
)");
    // The faded and darker colours are worked out from this variant's roles, so they change with
    // it. For the check mark, a lightness above 127 of 255 counts as light and picks "check",
    // otherwise "check-dark".
    const PaletteRoles& p = Palette::current();
    // Longer names first: "@blue" must not eat the start of "@blueSoft".
    QList<std::pair<QString, QString>> colours{
        {QStringLiteral("@blueFaded"), rgba(p.blue, 140)},
        {QStringLiteral("@textFaded"), rgba(p.text, 110)},
        {QStringLiteral("@ringOnBlue"), hex(Palette::ringOnBlue(p))},
        // The mark in the colour of text on blue.
        {QStringLiteral("@checkMark"),
         AppIcon::picturePath(QColor::fromRgba(p.onBlue).lightness() > 127 ? QStringLiteral("check")
                                                                           : QStringLiteral("check-dark"))},
        {QStringLiteral("@redFaded"), rgba(p.redStrong, 110)},
        {QStringLiteral("@redDark"), QColor::fromRgba(p.redStrong).darker(120).name()},
        {QStringLiteral("@blueStrong"), hex(p.blueStrong)},
        {QStringLiteral("@blueSoft"), hex(p.blueSoft)},
        {QStringLiteral("@onBlue"), hex(p.onBlue)},
        {QStringLiteral("@blue"), hex(p.blue)},
        {QStringLiteral("@brandDeep"), hex(p.brandDeep)},
        {QStringLiteral("@brand"), hex(p.brand)},
        {QStringLiteral("@greenStrong"), hex(p.greenStrong)},
        {QStringLiteral("@greenSoft"), hex(p.greenSoft)},
        {QStringLiteral("@greenBorder"), hex(p.greenBorder)},
        {QStringLiteral("@greenText"), hex(p.greenText)},
        {QStringLiteral("@amberStrong"), hex(p.amberStrong)},
        {QStringLiteral("@amberSoft"), hex(p.amberSoft)},
        {QStringLiteral("@amberBorder"), hex(p.amberBorder)},
        {QStringLiteral("@amberText"), hex(p.amberText)},
        {QStringLiteral("@green"), hex(p.green)},
        {QStringLiteral("@amber"), hex(p.amber)},
        {QStringLiteral("@redStrong"), hex(p.redStrong)},
        {QStringLiteral("@redSoft"), hex(p.redSoft)},
        {QStringLiteral("@redText"), hex(p.redText)},
        {QStringLiteral("@red"), hex(p.red)},
        {QStringLiteral("@onStrong"), hex(p.onStrong)},
        {QStringLiteral("@secondaryText"), hex(p.secondaryText)},
        {QStringLiteral("@grey"), hex(p.grey)},
        {QStringLiteral("@page"), hex(p.pageBackground)},
        {QStringLiteral("@text"), hex(p.text)},
        {QStringLiteral("@surface"), hex(p.surface)},
        {QStringLiteral("@border"), hex(p.border)},
        {QStringLiteral("@disabled"), hex(p.disabled)},
        {QStringLiteral("@control"), hex(p.control)},
        {QStringLiteral("@messageBar"), hex(p.messageBar)},
        {QStringLiteral("@divider"), hex(p.divider)},
    };
    // Plain text replacement, in list order over the whole sheet. With "@blue" first, "@blueSoft"
    // would end as something like "#102030Soft", which is no colour; a new name that begins with
    // an existing one goes above it. The values put in hold no "@", so later passes leave them
    // alone.
    for (const auto& [name, value] : colours) {
        sheet.replace(name, value);
    }
    sheet.replace(QStringLiteral("@pictureChevronDown"), AppIcon::picturePath(QStringLiteral("chevron-down")));
    using TypeScale::Size;
    // None of these names is the beginning of another, so their order is free as long as a new one
    // keeps to that.
    const QList<std::pair<QString, Size>> sizes{
        {QStringLiteral("@sizeCaption"), Size::caption}, {QStringLiteral("@sizeHeading"), Size::heading},
        {QStringLiteral("@sizeTitle"), Size::title},     {QStringLiteral("@sizeBrandMark"), Size::brandMark},
        {QStringLiteral("@sizeDisplay"), Size::display}, {QStringLiteral("@sizeTile"), Size::tile},
    };
    for (const auto& [name, size] : sizes) {
        // The template writes no unit after a size name, so css() has to give the complete value.
        sheet.replace(name, TypeScale::css(size));
    }
    return sheet;
}

// On a widget already polished, the widget and all its descendants are polished again. The new
// value is not compared with the old one, so on a large container it is worth calling only for a
// real change.
void setStyleProperty(QWidget* widget, const char* name, const QVariant& value)
{
    widget->setProperty(name, value);
    // A widget not polished yet reads its properties when it is: polishing it now would be done twice.
    if (!widget->style() || !widget->testAttribute(Qt::WA_WState_Polished)) {
        return;
    }
    // A rule such as "QFrame[tone=green] QLabel" is worked out when the label is polished: the
    // labels inside learn of the new value only when they are polished again too.
    QList<QWidget*> polished{widget};
    // findChildren() goes through every level, not just direct children. The widget itself stands
    // first, so it is polished before what it holds.
    polished.append(widget->findChildren<QWidget*>());
    for (QWidget* each : std::as_const(polished)) {
        // Children not polished yet are passed over: they meet the new value at their first
        // polish.
        if (each->testAttribute(Qt::WA_WState_Polished)) {
            // The pair makes the style drop the rules it worked out for the widget and match them
            // afresh. Each widget is asked for its own style, which may differ from its parent's.
            each->style()->unpolish(each);
            each->style()->polish(each);
        }
    }
    widget->update();
}

void setSurface(QWidget* widget, const char* surface)
{
    // A QWidget subclass does not paint a style sheet's background without this attribute. It is
    // set first, so it already holds when the property is polished.
    widget->setAttribute(Qt::WA_StyledBackground);
    setStyleProperty(widget, "surface", QString::fromLatin1(surface));
}

// Sets the QPalette for what the sheet has no rule for, then the sheet from the same variant. Both
// change together, or a switch would leave the widgets in a mix of two variants.
void applyColours(QApplication& app)
{
    const PaletteRoles& roles = Palette::current();
    const QColor seed = QColor::fromRgba(roles.blue);
    const QColor page = QColor::fromRgba(roles.pageBackground);
    const QColor text = QColor::fromRgba(roles.text);
    const QColor surface = QColor::fromRgba(roles.surface);
    // Roles not set below stay as they were. setColor() without a group fills active, inactive and
    // disabled alike, so the look of disabled inputs and buttons comes from the sheet's :disabled
    // rules.
    QPalette palette = app.palette();
    palette.setColor(QPalette::Window, page);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, surface);
    palette.setColor(QPalette::AlternateBase, page);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, surface);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, seed);
    palette.setColor(QPalette::HighlightedText, QColor::fromRgba(roles.onBlue));
    palette.setColor(QPalette::Link, seed);
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(roles.secondaryText));
    palette.setColor(QPalette::ToolTipBase, text);
    palette.setColor(QPalette::ToolTipText, surface);
    // The palette goes first: setting the sheet makes Qt polish existing widgets again, and they
    // then find the new colours in place.
    QApplication::setPalette(palette);
    app.setStyleSheet(styleSheet());
}

// Needs the application object, for its folder and the font database. The family is looked up anew
// at each call, so keep the result rather than calling this often.
QString textFamily()
{
#ifdef Q_OS_WIN
    // Arial comes with Windows; where it does not (Wine, a trimmed system image) its metric twin
    // Liberation Sans, which the program carries in its fonts folder, keeps the look the same.
    if (!QFontDatabase::hasFamily(QStringLiteral("Arial"))) {
        const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
        QString loaded;
        // Every file is loaded, not just the first, because bold and italic faces come in files of
        // their own. A missing folder gives an empty list, and the result is then "Arial" all the
        // same.
        for (const QString& file : fonts.entryList({QStringLiteral("LiberationSans-*.ttf")}, QDir::Files)) {
            // A file that cannot be loaded gives the id -1, for which Qt returns no families; it
            // is skipped and does not clear a name found earlier.
            const QStringList families =
                QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(fonts.filePath(file)));
            if (!families.isEmpty()) {
                loaded = families.first();
            }
        }
        if (!loaded.isEmpty()) {
            return loaded;
        }
    }
#endif
    // On Linux fontconfig resolves Arial to Liberation Sans.
    return QStringLiteral("Arial");
}

// The steps lean on each other: the font and the pictures are in place before applyColours() sets
// the sheet. Calling it again sets the look anew without adding the filters twice.
void apply(QApplication& app)
{
    QApplication::setApplicationDisplayName(QStringLiteral("Sarvento Access"));
    // One supported locale, whatever the computer's region: numbers and dates read the same everywhere.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The base size is in pixels rather than points, so it does not depend on the dots per inch
    // the screen reports.
    QFont font(textFamily());
    font.setPixelSize(TypeScale::pixels(TypeScale::Size::body));
    QApplication::setFont(font);

    // The sheet names its pictures by resource path, and those of a static library open only after
    // registration.
    AppIcon::registerResources();
    applyColours(app);
    static bool filtering = false;
    // The application keeps every filter it is given, so without this flag a second apply() would
    // send each event through two copies of both.
    if (!filtering) {
        filtering = true;
        // The application owns both filters and deletes them with itself. Qt asks the filter
        // installed last first, so WheelGuard sees an event before PlainTextLabels does.
        app.installEventFilter(new PlainTextLabels(&app));
        app.installEventFilter(new WheelGuard(&app));
    }
    // Before any window exists, so that no card or list is described the plain way first.
    KitAccessibility::install();
}

} // namespace AppStyle
