// Renders an SVG picture into square pictures of the given sizes (PNG, or ICO for a name ending in .ico):
// the icon theme's fixed sizes and the Windows program icon.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4 || arguments.size() % 2 != 0) {
        std::fprintf(stderr, "usage: svg_to_png PICTURE.svg SIZE FILE.png|FILE.ico [SIZE FILE ...]\n");
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svg_to_png: %s is not a picture\n", qUtf8Printable(arguments.at(1)));
        return 1;
    }
    for (qsizetype i = 2; i + 1 < arguments.size(); i += 2) {
        bool ok = false;
        const int size = arguments.at(i).toInt(&ok);
        if (!ok || size <= 0) {
            std::fprintf(stderr, "svg_to_png: %s is not a size\n", qUtf8Printable(arguments.at(i)));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        if (!image.save(arguments.at(i + 1))) {
            std::fprintf(stderr, "svg_to_png: cannot write %s\n", qUtf8Printable(arguments.at(i + 1)));
            return 1;
        }
    }
    return 0;
}
