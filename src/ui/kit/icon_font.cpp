/*
 * Turns an icon name into a character of the icon font, and that into a string, a picture or a
 * QIcon. Drawn pictures sit in one cache keyed by character, size and colour. An icon made from a
 * colour function holds no picture: its engine asks for the colour at each paint and takes the
 * matching picture from the cache, so it follows a palette change.
 */
#include "kit/icon_font.h"

#include "kit/tone_colors.h"
#include "palette.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace IconFont {

namespace {

// The Debian package fonts-materialdesignicons-webfont; on Windows the copy the deployment step puts
// in the program's folder.
QString fontPath()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/materialdesignicons-webfont.ttf");
#else
    return QStringLiteral("/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf");
#endif
}

QString family()
{
    // The lambda runs once, so a failed load is remembered too: addApplicationFont gives -1, the
    // family list is empty, and later calls return the empty name without trying the file again.
    static const QString loaded = [] {
        const int id = QFontDatabase::addApplicationFont(fontPath());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QString() : families.first();
    }();
    return loaded;
}

// The codes are private use characters that fit one UTF-16 unit. Names may share one: cash and
// payments both give 0xF116, and so share cached pictures.
char16_t codepoint(Icon icon)
{
    switch (icon) {
    case Icon::house:
        return 0xF2DC;
    case Icon::appsGrid:
        return 0xF03B;
    case Icon::megaphone:
        return 0xF0E6;
    case Icon::wallet:
        return 0xF584;
    case Icon::qrScanner:
        return 0xF433;
    case Icon::qrCode:
        return 0xF432;
    case Icon::shoppingBag:
        return 0xF49A;
    case Icon::timeline:
        return 0xF66E;
    case Icon::groups:
        return 0xF00E;
    case Icon::document:
        return 0xF219;
    case Icon::supportAgent:
        return 0xF2CE;
    case Icon::inventory:
        return 0xF3D6;
    case Icon::barChart:
        return 0xF128;
    case Icon::mail:
        return 0xF1EE;
    case Icon::cloud:
        return 0xF15F;
    case Icon::chevronRight:
        return 0xF142;
    case Icon::back:
        return 0xF04D;
    case Icon::error:
        return 0xF028;
    case Icon::refresh:
        return 0xF450;
    case Icon::close:
        return 0xF156;
    case Icon::school:
        return 0xF474;
    case Icon::calendar:
        return 0xF0ED;
    case Icon::checkCircle:
        return 0xF5E0;
    case Icon::info:
        return 0xF2FC;
    case Icon::account:
        return 0xF009;
    case Icon::bell:
        return 0xF09A;
    case Icon::lock:
        return 0xF33E;
    case Icon::logout:
        return 0xF343;
    case Icon::help:
        return 0xF2D7;
    case Icon::bank:
        return 0xF070;
    case Icon::cash:
        return 0xF116;
    case Icon::clipboard:
        return 0xF14E;
    case Icon::clock:
        return 0xF150;
    case Icon::place:
        return 0xF34E;
    case Icon::brokenImage:
        return 0xF2EE;
    case Icon::inbox:
        return 0xF2FB;
    case Icon::flashlight:
        return 0xF244;
    case Icon::eye:
        return 0xF208;
    case Icon::eyeOff:
        return 0xF209;
    case Icon::paperclip:
        return 0xF3E2;
    case Icon::upload:
        return 0xF552;
    case Icon::file:
        return 0xF224;
    case Icon::chevronDown:
        return 0xF140;
    case Icon::copy:
        return 0xF18F;
    case Icon::badge:
        return 0xF5D2;
    case Icon::verified:
        return 0xF565;
    case Icon::send:
        return 0xF48A;
    case Icon::zoomIn:
        return 0xF34B;
    case Icon::openInNew:
        return 0xF3CC;
    case Icon::web:
        return 0xF59F;
    case Icon::payments:
        return 0xF116;
    case Icon::assignment:
        return 0xF14E;
    case Icon::search:
        return 0xF349;
    case Icon::login:
        return 0xF342;
    }
    // Reached only by a value outside the cases; draws the same character as appsGrid.
    return 0xF03B;
}

} // namespace

QFont font(int pixelSize)
{
    QFont result(family());
    result.setPixelSize(pixelSize);
    // Without merging, a character the font lacks is not borrowed from another font, where the
    // same private code could show a different picture.
    result.setStyleStrategy(QFont::NoFontMerging);
    return result;
}

bool isAvailable()
{
    return !family().isEmpty();
}

QString glyph(Icon icon)
{
    return QString(QChar(codepoint(icon)));
}

QIcon icon(Icon icon, const QColor& color, int size)
{
    // Lists and cards show the same few icons many times over: each is drawn once.
    static QHash<quint64, QIcon>* drawn = [] {
        auto* icons = new QHash<quint64, QIcon>;
        // Pixmaps must be gone before the application object is, so the cache is emptied as that
        // object is destroyed; the hash itself is kept.
        qAddPostRoutine([] { drawn->clear(); });
        return icons;
    }();
    // Packs 16 bits of character, 16 of size and 32 of colour: house at 24 in opaque white is
    // 0xF2DC0018FFFFFFFF. Sizes must stay below 65536 to keep keys distinct.
    const quint64 key = (quint64(codepoint(icon)) << 48) | (quint64(quint16(size)) << 32) | color.rgba();
    if (const auto found = drawn->constFind(key); found != drawn->constEnd()) {
        return *found;
    }
    // At size 24 the pixmap has 48 by 48 device pixels, but with ratio 2 the painter works in a 24
    // by 24 square, so the text below is placed by the plain size.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(font(size));
    painter.setPen(color);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph(icon));
    painter.end();
    const QIcon result(pixmap);
    drawn->insert(key, result);
    return result;
}

namespace {

// Draws the glyph in the colour of the moment each time the icon is shown; the pixmaps of each colour
// come from the cache above.
class GlyphIconEngine : public QIconEngine
{
public:
    GlyphIconEngine(Icon icon, std::function<QColor()> color, int size)
        : m_icon(icon)
        , m_color(std::move(color))
        , m_size(size)
    {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        current().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return current().pixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return current().pixmap(size, scale, mode, state);
    }

    // QIcon clones the engine when a shared icon is about to change; the copy holds its own colour
    // function.
    QIconEngine* clone() const override { return new GlyphIconEngine(m_icon, m_color, m_size); }

private:
    // The QColor argument picks the cached drawing, not the overload that builds an engine, so
    // this does not recurse. The colour function must not be empty: calling an empty one throws.
    QIcon current() const { return IconFont::icon(m_icon, m_color(), m_size); }

    Icon m_icon;
    std::function<QColor()> m_color;
    int m_size;
};

} // namespace

QIcon icon(Icon icon, std::function<QColor()> color, int size)
{
    // QIcon takes ownership of the engine.
    return QIcon(new GlyphIconEngine(icon, std::move(color), size));
}

QIcon icon(Icon icon, Tone tone, int size)
{
    // The parameter hides the function's name, hence the qualified call. The tone is captured by
    // value and looked up at each showing.
    return IconFont::icon(icon, std::function<QColor()>([tone] { return ToneColors::color(tone); }), size);
}

QIcon iconOnBlue(Icon icon, int size)
{
    return IconFont::icon(icon, std::function<QColor()>([] { return QColor::fromRgba(Palette::current().onBlue); }),
                          size);
}

} // namespace IconFont
