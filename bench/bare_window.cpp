// The yardstick for start-up: a bare Qt window of the program's size that quits after its first paint.
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Shows an otherwise empty window and prints the time from the start of main to the end of its
// first fill, so the figure covers the construction of QApplication as well as the show.
class BareWindow : public QWidget
{
public:
    explicit BareWindow(const QElapsedTimer& sinceStart)
        : m_sinceStart(sinceStart)
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(0xF5, 0xF7, 0xFB));
        if (!m_painted) {
            m_painted = true;
            std::printf("first frame after %lld ms\n", static_cast<long long>(m_sinceStart.elapsed()));
            // Queued rather than called here, so the paint returns to the event loop before the
            // loop ends.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }

private:
    const QElapsedTimer& m_sinceStart;
    bool m_painted = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    BareWindow window(sinceStart);
    window.setWindowTitle(QStringLiteral("Sarvento Access"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return app.exec();
}
