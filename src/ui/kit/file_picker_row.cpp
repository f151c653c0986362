/*
 * Lets the user choose one file through a dialog or a drop, or takes bytes from a caller, and
 * keeps the accepted one in m_file. Paths go through choosePath() and bytes through chooseBytes();
 * both rely on accepts() for the extension and size rules. An accepted file is stored before
 * showFile() updates the row and emits fileChanged, while a refused one emits refused with a
 * reason and leaves the earlier choice in place.
 */
#include "kit/file_picker_row.h"

#include "kit/app_style.h"
#include "kit/button.h"
#include "kit/icon_font.h"
#include "kit/icon_label.h"
#include "kit/text_label.h"
#include "kit/tone_colors.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

FilePickerRow::FilePickerRow(const QString& label, const QStringList& extensions, qint64 maximumSize, QWidget* parent)
    : QWidget(parent)
    , m_extensions(extensions)
    , m_maximumSize(maximumSize)
    , m_hint(new TextLabel(QString(), AppStyle::Role::caption, this))
    , m_fileLine(new QWidget(this))
    , m_fileName(new TextLabel(QString(), AppStyle::Role::body, m_fileLine))
    , m_remove(new QToolButton(m_fileLine))
    , m_choose(new Button(QStringLiteral("Pilih File"), Button::Variant::Secondary, this))
{
    setObjectName(QStringLiteral("filePickerRow"));
    setAcceptDrops(true);
    auto* title = new TextLabel(label, AppStyle::Role::inputLabel, this);
    m_hint->hide();

    auto* clip = new IconLabel(Icon::paperclip, Tone::info, 18, m_fileLine);
    m_fileName->setObjectName(QStringLiteral("filePickerName"));
    m_fileName->setWordWrap(false);
    // The name's own width is ignored, so a long one cannot widen the row; it gets the space the
    // clip and the remove button leave.
    m_fileName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_remove->setObjectName(QStringLiteral("filePickerRemove"));
    m_remove->setIcon(IconFont::icon(Icon::close, ToneColors::color(Tone::danger), 18));
    m_remove->setAutoRaise(true);
    m_remove->setAccessibleName(QStringLiteral("Hapus file"));
    m_remove->setToolTip(QStringLiteral("Hapus file"));
    auto* fileLayout = new QHBoxLayout(m_fileLine);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    fileLayout->addWidget(clip);
    fileLayout->addWidget(m_fileName, 1);
    fileLayout->addWidget(m_remove);
    m_fileLine->hide();

    m_choose->setObjectName(QStringLiteral("filePickerChoose"));
    m_choose->setIcon(IconFont::icon(Icon::upload, ToneColors::color(Tone::info), 18));
    m_choose->setAccessibleName(QStringLiteral("Pilih File: %1").arg(label));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(title);
    layout->addWidget(m_hint);
    layout->addWidget(m_fileLine);
    layout->addWidget(m_choose);

    connect(m_choose, &QPushButton::clicked, this, &FilePickerRow::openChooser);
    connect(m_remove, &QToolButton::clicked, this, &FilePickerRow::clear);
}

void FilePickerRow::setHint(const QString& hint)
{
    m_hint->setText(hint);
    m_hint->setVisible(!hint.isEmpty());
}

// Megabytes get one decimal with the Indonesian comma, so 1572864 bytes read "1,5 MB". Kilobytes
// are rounded up: 1025 bytes give (1025 + 1023) / 1024 = 2, "2 KB". Below 1024 the bytes are shown
// as they are.
QString FilePickerRow::sizeText(qint64 bytes)
{
    const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
    if (bytes >= 1024 * 1024) {
        return indonesian.toString(bytes / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
    }
    if (bytes >= 1024) {
        return indonesian.toString((bytes + 1023) / 1024) + QStringLiteral(" KB");
    }
    return QString::number(bytes) + QStringLiteral(" B");
}

// The reason must point to a string; it is written only when the file is refused.
bool FilePickerRow::accepts(const QString& name, qint64 size, QString* reason) const
{
    // Only the last suffix counts, in lower case: "Scan.PDF" is looked up as "pdf". The allowed
    // extensions therefore have to be given in lower case and without a dot.
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (!m_extensions.contains(suffix)) {
        QStringList kinds;
        for (const QString& extension : m_extensions) {
            kinds.append(extension.toUpper());
        }
        *reason = QStringLiteral("Jenis file tidak didukung. Pilih file %1.").arg(kinds.join(QStringLiteral(" / ")));
        return false;
    }
    // A file of exactly the maximum size still passes.
    if (size > m_maximumSize) {
        *reason = QStringLiteral("Ukuran file maksimal %1 MB.").arg(m_maximumSize / (1024 * 1024));
        return false;
    }
    return true;
}

bool FilePickerRow::choosePath(const QString& path)
{
    const QFileInfo info(path);
    QString reason;
    // A missing path or a folder fails here. Otherwise accepts() fills in the reason, so a refusal
    // has a text on either route.
    if (!info.isFile() || !info.isReadable()) {
        reason = QStringLiteral("File tidak dapat dibaca. Pilih ulang file.");
    } else if (accepts(info.fileName(), info.size(), &reason)) {
        // Only the path is kept, with no bytes: the content is not read here. chooseBytes() does
        // the reverse, with an empty path and the bytes held in memory.
        m_file = ChosenFile{info.fileName(), info.absoluteFilePath(), std::nullopt, info.size()};
        showFile();
        return true;
    }
    Q_EMIT refused(reason);
    return false;
}

bool FilePickerRow::chooseBytes(const QString& name, const QByteArray& bytes)
{
    QString reason;
    if (!accepts(name, bytes.size(), &reason)) {
        Q_EMIT refused(reason);
        return false;
    }
    m_file = ChosenFile{name, QString(), bytes, bytes.size()};
    showFile();
    return true;
}

void FilePickerRow::clear()
{
    // Clearing an empty row does nothing, so fileChanged is not emitted without a change.
    if (!m_file) {
        return;
    }
    m_file.reset();
    showFile();
    // showFile() has just hidden the line with the remove button, so the focus moves to a button
    // that is still visible.
    m_choose->setFocus();
}

// Brings the row in line with m_file, so it has to run after every change to it; it is also the
// one place that emits fileChanged.
void FilePickerRow::showFile()
{
    m_fileLine->setVisible(m_file.has_value());
    if (m_file) {
        const QString text = m_file->name + QStringLiteral(" • ") + sizeText(m_file->size);
        // Shortening in the middle keeps the start of the name and the size at the end. A row 400
        // wide allows 340 for the text, and a very narrow one still 120. The tooltip and the
        // accessible name carry what is cut.
        m_fileName->setText(m_fileName->fontMetrics().elidedText(text, Qt::ElideMiddle, std::max(120, width() - 60)));
        m_fileName->setToolTip(m_file->name);
        m_fileName->setAccessibleName(text);
    }
    const QString choose = m_file ? QStringLiteral("Ganti File") : QStringLiteral("Pilih File");
    m_choose->setText(choose);
    Q_EMIT fileChanged();
}

QString FilePickerRow::startFolder()
{
    // The user's documents, or home; never the folder the program was started from.
    for (const QStandardPaths::StandardLocation location :
         {QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // A location is taken only if it exists as a folder; otherwise the next one is tried.
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
            return folder;
        }
    }
    return QDir::homePath();
}

void FilePickerRow::openChooser()
{
    QStringList patterns;
    for (const QString& extension : m_extensions) {
        // The extensions "pdf" and "jpg" become the filter "Dokumen (*.pdf *.jpg)".
        patterns.append(QStringLiteral("*.") + extension);
    }
    auto* dialog = new QFileDialog(window(), QStringLiteral("Pilih File"), startFolder());
    // open() returns at once, so the dialog has to outlive this method and deletes itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Dokumen (%1)").arg(patterns.join(u' ')));
    // The filter says nothing about size, so the chosen path still goes through all the checks.
    // Cancelling sends no fileSelected, and the earlier file stays.
    connect(dialog, &QFileDialog::fileSelected, this, &FilePickerRow::choosePath);
    dialog->open();
}

// Takes a drag of exactly one local file. Its kind and size are checked only on the drop, where a
// refusal can be explained.
void FilePickerRow::dragEnterEvent(QDragEnterEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void FilePickerRow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile()) {
        choosePath(urls.first().toLocalFile());
        // The drop counts as handled even when choosePath() refuses the file; the refused signal
        // tells why.
        event->acceptProposedAction();
    }
}
