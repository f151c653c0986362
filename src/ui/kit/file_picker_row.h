// A row to choose one file: "Pilih File" opens the system's file chooser, or a file is dropped on the
// row; the chosen file shows with its name, its size and a button to remove it. Files of another
// kind or above the size limit are refused with the reason.
#pragma once

#include "forms/chosen_file.h"

#include <QByteArray>
#include <QStringList>
#include <QWidget>

#include <optional>

class Button;
class QToolButton;
class TextLabel;

class FilePickerRow : public QWidget
{
    Q_OBJECT

public:
    using ChosenFile = ::ChosenFile;

    // Extensions without the dot, in the order the chooser lists them; sizes in bytes.
    FilePickerRow(const QString& label, const QStringList& extensions, qint64 maximumSize, QWidget* parent = nullptr);

    void setHint(const QString& hint);
    const std::optional<ChosenFile>& file() const { return m_file; }

    // Takes the file at the path, or refuses it (the row keeps what it had); true when taken.
    bool choosePath(const QString& path);
    // Takes a file held in memory.
    bool chooseBytes(const QString& name, const QByteArray& bytes);
    void clear();

    // "1,5 MB", "820 KB", "12 B".
    static QString sizeText(qint64 bytes);
    // Where the chooser opens: the user's documents folder, or the home folder.
    static QString startFolder();

Q_SIGNALS:
    void fileChanged();
    // A file was refused; the reason is ready to show.
    void refused(const QString& reason);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void openChooser();
    bool accepts(const QString& name, qint64 size, QString* reason) const;
    void showFile();

    QStringList m_extensions;
    qint64 m_maximumSize;
    std::optional<ChosenFile> m_file;
    TextLabel* m_hint;
    QWidget* m_fileLine;
    TextLabel* m_fileName;
    QToolButton* m_remove;
    Button* m_choose;
};
