/*
 * Keeps the program's keyboard shortcuts in one table, from which both the key labels and the
 * working QShortcut objects are made. An entry has either real key sequences or only a text that
 * describes its keys. Lookups go by id through the table, which is built on first use.
 */
#include "kit/shortcut_registry.h"

#include <QShortcut>
#include <QWidget>

namespace ShortcutRegistry {

namespace {

// One sequence for each key with Ctrl, which Qt maps to Command on macOS.
QList<QKeySequence> ctrl(std::initializer_list<Qt::Key> keys)
{
    QList<QKeySequence> sequences;
    for (const Qt::Key key : keys) {
        sequences.append(QKeySequence(Qt::CTRL | key));
    }
    return sequences;
}

// Copy and paste take the platform's own bindings. Some entries share keys, such as Ctrl+Return
// for sending a form and handing in a quiz. Their shortcuts must not be active in the same place
// at once, since Qt then reports the key as ambiguous instead of activating one.
QList<Entry> makeEntries()
{
    const QString everywhere = QStringLiteral("Di semua layar");
    const QString activity = QStringLiteral("Aktivitas");
    const QString forms = QStringLiteral("Formulir pengajuan");
    const QString academy = QStringLiteral("Academy");
    return {
        {Id::quickSearch,
         everywhere,
         QStringLiteral("Cari pengajuan, notifikasi, aplikasi, meeting, dan training"),
         ctrl({Qt::Key_K}),
         {}},
        {Id::shortcutSheet,
         everywhere,
         QStringLiteral("Tampilkan daftar pintasan keyboard"),
         {QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_Slash)},
         {}},
        {Id::back,
         everywhere,
         QStringLiteral("Kembali, atau tutup dialog dan lembar"),
         {QKeySequence(Qt::Key_Escape)},
         {}},
        {Id::backAlternative,
         everywhere,
         QStringLiteral("Kembali ke layar sebelumnya"),
         {QKeySequence(Qt::ALT | Qt::Key_Left)},
         {}},
        {Id::reload,
         everywhere,
         QStringLiteral("Muat ulang halaman"),
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R)},
         {}},
        {Id::searchResults,
         QStringLiteral("Pencarian cepat"),
         QStringLiteral("Pindah antar hasil, buka hasil terpilih, tutup pencarian"),
         {},
         QStringLiteral("↑ ↓ / Enter / Esc")},
        {Id::copyTicket,
         activity,
         QStringLiteral("Salin nomor tiket pengajuan terpilih"),
         QKeySequence::keyBindings(QKeySequence::Copy),
         {}},
        {Id::submitRequestForm, forms, QStringLiteral("Kirim pengajuan"), ctrl({Qt::Key_Return, Qt::Key_Enter}), {}},
        {Id::pasteProductPhoto,
         forms,
         QStringLiteral("Tempel foto produk dari papan klip"),
         QKeySequence::keyBindings(QKeySequence::Paste),
         {}},
        {Id::pasteAttendanceCode,
         QStringLiteral("Scan QR Absensi"),
         QStringLiteral("Baca kode QR dari gambar di papan klip"),
         QKeySequence::keyBindings(QKeySequence::Paste),
         {}},
        {Id::quizOptions,
         academy,
         QStringLiteral("Pilih jawaban soal yang sedang aktif"),
         {},
         QStringLiteral("1–9 / A–D")},
        {Id::handInQuiz, academy, QStringLiteral("Kumpulkan jawaban quiz"), ctrl({Qt::Key_Return, Qt::Key_Enter}), {}},
        {Id::presentAttendanceCode,
         academy,
         QStringLiteral("Tampilkan QR absensi kelas di layar penuh"),
         {QKeySequence(Qt::Key_F11)},
         {}},
    };
}

} // namespace

// Real sequences take precedence over the text, so the text matters only for an entry without
// keys.
QString Entry::keysLabel() const
{
    if (keys.isEmpty()) {
        return keyText;
    }
    QStringList texts;
    for (const QKeySequence& key : keys) {
        const QString text = key.toString(QKeySequence::NativeText);
        // Different sequences can read the same in the platform's notation; such a text is listed
        // once.
        if (!texts.contains(text)) {
            texts.append(text);
        }
    }
    return texts.join(QStringLiteral(" / "));
}

const QList<Entry>& entries()
{
    // Built once and never changed, so references handed out by entries and entry stay good while
    // the program runs.
    static const QList<Entry> table = makeEntries();
    return table;
}

// Every id passed in needs a row in the table: running past the loop is undefined behaviour, not
// an error that a caller could catch. Adding an id therefore means adding its entry too.
const Entry& entry(Id id)
{
    for (const Entry& candidate : entries()) {
        if (candidate.id == id) {
            return candidate;
        }
    }
    Q_UNREACHABLE();
}

// The parent owns the shortcut, and the caller still has to connect its activated signal. For an
// entry that has only a key text, the shortcut gets no keys and never fires.
QShortcut* make(Id id, QWidget* parent, Qt::ShortcutContext context)
{
    auto* shortcut = new QShortcut(parent);
    shortcut->setKeys(entry(id).keys);
    shortcut->setContext(context);
    return shortcut;
}

} // namespace ShortcutRegistry
