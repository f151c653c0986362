/*
 * Fills a new hub with a complete demo, writing some rows straight through SQL and sending others
 * through the helpdesk, academy and meeting objects, so that their own handling applies. The entry
 * point, seedIfEmpty, does nothing once the calendar reports the data as seeded; otherwise it runs
 * the steps in a fixed order, because later ones read rows the earlier ones left. Dates are
 * offsets from the hub's clock, and one class session and one meeting are laid around the present
 * moment; their ids go to the calendar at the end. The accounts with ids 1 to 6 have to exist
 * beforehand, as only the classmates are created here. Two further functions add requests or apps
 * in bulk on top of that.
 */
#include "demo_seed.h"

#include "academy_api.h"
#include "demo_calendar.h"
#include "helpdesk_api.h"
#include "hub_context.h"
#include "hub_text.h"
#include "meeting_api.h"
#include "notification_api.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace DemoSeed {

namespace {

// These ids are written into rows and looked up as they stand, so they must match the accounts
// already in the database. seedHelpdesk dereferences the lookups of 1, 2, 3, 4 and 6 without
// checking for an empty result.
constexpr qint64 staffId = 1;
constexpr qint64 leaderId = 2;
constexpr qint64 hrdId = 3;
constexpr qint64 traineeId = 4;
constexpr qint64 trainerId = 5;
constexpr qint64 evaluatorId = 6;
// Everyone who signs in to the demo (the inactive account cannot).
constexpr qint64 signIns[] = {staffId, leaderId, hrdId, traineeId, trainerId, evaluatorId};

// Counts from the hub's own clock rather than the system's, so the seeded dates agree with what
// the hub takes for today. Negative offsets lie in the past and month ends are handled by QDate:
// on 3 May an offset of -5 gives 28 April.
QString day(const HubContext& context, int offset)
{
    return context.clock().now().date().addDays(offset).toString(Qt::ISODate);
}

// Builds the JSON text of a multiple-choice question's options. Label and value are the same
// letter, given by position, and that letter is what the question's correct value and a handed-in
// answer refer to: in a list of three, the second text becomes B. Reordering the texts therefore
// means changing the correct letter too.
QString options(const QStringList& texts)
{
    QJsonArray list;
    // One letter for each option, so a question can have at most four; a fifth text would index
    // past the end of this string.
    const QString labels = QStringLiteral("ABCD");
    for (qsizetype i = 0; i < texts.size(); ++i) {
        list.append(QJsonObject{{QStringLiteral("label"), QString(labels[i])},
                                {QStringLiteral("text"), texts[i]},
                                {QStringLiteral("value"), QString(labels[i])}});
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// The CRC-32 that PNG asks for at the end of each chunk, worked out bit by bit without a lookup
// table. That is slower than a table, but enough for a few generated pictures.
quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        // Without the cast, a byte of 0x80 or above would be sign-extended where char is signed,
        // and would flip the upper 24 bits of the sum as well.
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit) {
            // The term in brackets is all ones when the lowest bit is set and zero otherwise, so
            // the polynomial is mixed in just when a one is shifted out, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    // The sum starts as all ones and is inverted at the end, as the standard has it; for no data
    // at all this gives 0.
    return ~crc;
}

// PNG stores its numbers with the highest byte first, whatever the machine's own order. Shifting
// gives that order everywhere: 320 becomes the bytes 00 00 01 40.
QByteArray bigEndian(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    // The length is given because the bytes may hold zeros; taken as a C string, a small number
    // such as 320 would end at its first byte.
    return QByteArray(bytes, 4);
}

// A photo stand-in for the demo attachments: a soft two-colour gradient as a PNG.
QByteArray demoPhotoPng(int width, int height)
{
    QByteArray pixels;
    // Room for the whole picture at once: three bytes per pixel and one more at the start of each
    // row. For 320 by 200 that is 961 * 200 = 192200 bytes.
    pixels.reserve((width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        // PNG expects a filter byte ahead of each row; zero says that the row's bytes are stored
        // unfiltered. Leaving it out would shift the pixels and make the picture unreadable.
        pixels.append('\0');
        for (int x = 0; x < width; ++x) {
            // Multiplies before it divides, since x / width alone would be 0 in whole numbers. The
            // red value stays within a byte: at width 320 the last column gives 37 + 219 * 319 /
            // 320 = 255. Red and blue change from left to right, green from top to bottom.
            pixels.append(char(0x25 + (0xDB * x) / width));
            pixels.append(char(0x63 + (0x60 * y) / height));
            pixels.append(char(0xEB - (0x40 * x) / width));
        }
    }
    // Wraps data as a PNG chunk: length, type, data, checksum. The length counts the data alone,
    // while the checksum covers the type as well, which is why the two are joined before the sum
    // is taken.
    const auto chunk = [](const char* type, const QByteArray& data) -> QByteArray {
        const QByteArray body = QByteArray(type) + data;
        return bigEndian(quint32(data.size())) + body + bigEndian(crc32(body));
    };
    // Thirteen bytes: width, height and five that describe the pixel format, which has to agree
    // with the three bytes per pixel and the row layout written above. The explicit 5 keeps the
    // zero bytes, which would otherwise end the string.
    const QByteArray header =
        bigEndian(quint32(width)) + bigEndian(quint32(height)) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // qCompress puts the length in front of the zlib stream; PNG wants the stream alone.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", qCompress(pixels).mid(4)) +
           chunk("IEND", QByteArray());
}

// Writes the PDF by hand, object by object, and notes where each one starts for the table at the
// end. Parentheses and backslashes in the title become blanks, because PDF puts text between
// parentheses and treats the backslash as an escape; an unbalanced one would break the page's
// text.
QByteArray minutesPdf(const QString& title)
{
    // A one-page PDF with the title as its only text.
    const QByteArray text = title.toLatin1().replace('(', ' ').replace(')', ' ').replace('\\', ' ');
    // The font name F1 must be the one that the page object lists among its resources. The
    // position is in points from the lower left corner of the page.
    const QByteArray content = "BT /F1 18 Tf 72 720 Td (Notulen: " + text + ") Tj ET";
    // The place in this list decides an object's number: the first is 1, the second 2. The
    // references between them, such as "4 0 R" for the page's content, and the root in the trailer
    // rely on that, so an object put in the middle would mean renumbering them. The content's
    // length is taken from its bytes and does not count the line breaks around it.
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> "
        ">>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so that it points at the object's number. The first
        // is 9, the length of the version line with its line break.
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // Also taken before the table is written: the last lines of the file tell a reader where the
    // table begins.
    const qsizetype xref = pdf.size();
    // The table starts with entry 0, the head of the list of free objects, so it has one entry
    // more than there are objects: 6 for the five here. The trailer's size counts the same way.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        // Each entry has to be exactly 20 bytes long, as readers jump to an entry by its number.
        // Hence the ten digits padded with zeros and the blank before the line break: an offset of
        // 9 is written as 0000000009.
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Adds the staff profiles, the products that can be bought in instalments and the app catalogue.
// It runs ahead of seedHelpdesk, which reads the products back.
void seedReferenceData(const HubContext& context)
{
    HubDatabase& db = context.db();
    const QVariantList profiles[] = {
        {staffId, QStringLiteral("SRV0001"), QStringLiteral("Jakarta Pusat"), QStringLiteral("Kasir"),
         QStringLiteral("2021-03-01"), leaderId},
        {leaderId, QStringLiteral("SRV0002"), QStringLiteral("Jakarta Pusat"), QStringLiteral("Area Manager"),
         QStringLiteral("2017-08-14"), QVariant()},
        {hrdId, QStringLiteral("SRV0003"), QStringLiteral("Kantor Pusat"), QStringLiteral("HRD Manager"),
         QStringLiteral("2015-01-05"), QVariant()},
        {traineeId, QStringLiteral("SRV0004"), QStringLiteral("Bandung"), QStringLiteral("Stylist"),
         QStringLiteral("2024-06-10"), leaderId},
        {trainerId, QStringLiteral("SRV0005"), QStringLiteral("Sarvento Academy"), QStringLiteral("Trainer"),
         QStringLiteral("2019-02-18"), QVariant()},
    };
    for (const QVariantList& profile : profiles) {
        db.exec(
            QStringLiteral("INSERT INTO staff_profiles (account_id, employee_code, branch_name, position, join_date, "
                           "manager_id) VALUES (?, ?, ?, ?, ?, ?)"),
            profile);
    }

    // The order matters: seedHelpdesk fetches these by the ids 1 to 4, counting on a fresh table
    // that numbers rows as they come. A new product belongs at the end.
    const QVariantList products[] = {
        {QStringLiteral("Hair Dryer Pro 2000"), QStringLiteral("Philips"), QStringLiteral("HD-2000"), 850000},
        {QStringLiteral("Gunting Rambut Profesional"), QStringLiteral("Jaguar"), QStringLiteral("JG-550"), 1250000},
        {QStringLiteral("Catokan Keramik"), QStringLiteral("Babyliss"), QStringLiteral("BB-230"), 675000},
        {QStringLiteral("Set Sisir Karbon"), QStringLiteral("Denman"), QStringLiteral("DN-12"), 150000},
    };
    for (const QVariantList& product : products) {
        db.exec(QStringLiteral("INSERT INTO kasbon_products (item_name, brand, item_code, price) VALUES (?, ?, ?, ?)"),
                product);
    }

    // One row of the catalogue as plain literals, converted to QString when it is inserted.
    struct App
    {
        const char* slug;
        const char* name;
        const char* description;
        const char* icon;
        const char* color;
        const char* category;
        const char* openType;
        // JSON text, stored as it is written here, so it must be a valid array of role names or
        // the star.
        const char* roles;
    };
    // The order of this list is the order of the catalogue, since each app's position is counted
    // from it.
    const App apps[] = {
        {"e-docs", "E-Docs", "Dokumen, SOP, dan formulir perusahaan.", "description", "#0EA5E9", "Dokumen", "url",
         R"(["*"])"},
        {"helpdesk", "Helpdesk", "Tiket IT dan fasilitas cabang.", "support_agent", "#F97316", "Layanan", "url",
         R"(["*"])"},
        {"payroll", "Slip Gaji", "Slip gaji dan potongan bulanan.", "account_balance_wallet", "#16A34A", "Keuangan",
         "auto_post", R"(["staff", "hrd", "area_manager_approver"])"},
        {"sales-report", "Laporan Penjualan", "Omzet dan target cabang per hari.", "bar_chart", "#7C3AED", "Laporan",
         "url", R"(["area_manager_approver", "hrd"])"},
        {"inventory", "Stok Cabang", "Stok produk dan permintaan barang.", "inventory_2", "#DB2777", "Operasional",
         "url", R"(["staff", "area_manager_approver"])"},
        // Without an icon and a colour: the client draws its defaults.
        {"perpustakaan", "Perpustakaan Digital", "E-book dan modul pelatihan untuk semua karyawan.", "", "", "Belajar",
         "auto_post", R"(["*"])"},
        {"academy", "Academy", "Academy di web.", "groups", "#2563EB", "Internal", "url", R"(["*"])"},
        {"meeting", "Meeting", "Meeting di web.", "groups", "#7C3AED", "Internal", "url", R"(["*"])"},
        // The home's quick access picks these first.
        {"pit", "Pengajuan PIT", "Pinjaman tunai karyawan dengan cicilan bulanan.", "account_balance_wallet", "#2563EB",
         "Keuangan", "url", R"(["staff", "area_manager_approver", "hrd"])"},
        {"kasbon-product", "Kasbon Product", "Cicilan pembelian alat kerja salon.", "shopping_bag", "#F59E0B",
         "Keuangan", "url", R"(["staff", "area_manager_approver", "hrd"])"},
        {"tracking-pengajuan", "Tracking Pengajuan", "Pantau status pengajuan Anda.", "timeline", "#0EA5E9", "Layanan",
         "url", R"(["*"])"},
        {"info-manajemen", "Info Manajemen", "Pengumuman resmi dari manajemen.", "campaign", "#16A34A", "Informasi",
         "url", R"(["*"])"},
    };
    int position = 0;
    for (const App& app : apps) {
        // The position is raised before it is used, so the first app gets 1 and the last of the
        // twelve gets 12. That stays below the 1000 at which addBulkApps starts, so bulk apps come
        // after these.
        db.exec(
            QStringLiteral("INSERT INTO apps (slug, name, description, icon, color, category_label, open_type, roles, "
                           "position) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromUtf8(app.slug), QString::fromUtf8(app.name), QString::fromUtf8(app.description),
             QString::fromUtf8(app.icon), QString::fromUtf8(app.color), QString::fromUtf8(app.category),
             QString::fromUtf8(app.openType), QString::fromUtf8(app.roles), ++position});
    }
}

// Stores each announcement and then notifies the accounts that can sign in, using the new row's
// id. The five announcements cover different cases: running, without a start, without an end, and
// already over.
void seedManagementInfo(const HubContext& context)
{
    const QDate today = context.clock().now().date();
    // A day of the calendar at midnight, as stored; none when the information has no such bound.
    const auto stamp = [&](std::optional<int> days) {
        // An empty bound must stay an empty value: it means open on that side, whereas an offset
        // of 0 means midnight today.
        return days ? QVariant(HubText::storedLocal(HubClock::at(today.addDays(*days), QTime(0, 0)))) : QVariant();
    };
    struct Info
    {
        QString title;
        QString body;
        QString category;
        // Both bounds are days from today. With -3 and 20, for example, the information began
        // three days ago and ends in twenty days.
        std::optional<int> from;
        std::optional<int> to;
    };
    const Info infos[] = {
        {QStringLiteral("Promo Akhir Tahun Cabang"),
         QStringLiteral("Diskon 20% untuk layanan coloring di seluruh cabang sampai akhir bulan. Detail: "
                        "https://intranet.sarvento.co.id/promo"),
         QStringLiteral("Promo"), -3, 20},
        {QStringLiteral("Jadwal Libur Nasional"),
         QStringLiteral("Cabang tetap buka pada hari libur nasional dengan jadwal shift yang diatur Area Manager."),
         QStringLiteral("Operasional"), -1, 30},
        {QStringLiteral("Pelatihan K3 Wajib"),
         QStringLiteral("Semua karyawan cabang wajib mengikuti pelatihan K3. Materi: http://intranet.sarvento.co.id/k3 "
                        "dan https://academy.sarvento.co.id/k3."),
         QStringLiteral("Penting"), std::nullopt, 5},
        {QStringLiteral("Pemadaman Listrik Gedung Pusat"),
         QStringLiteral("Listrik kantor pusat padam bergilir mulai hari ini sampai pemberitahuan berikutnya. Simpan "
                        "pekerjaan Anda secara berkala."),
         QStringLiteral("Urgent"), 0, std::nullopt},
        {QStringLiteral("Audit Stok Bulan Lalu"), QStringLiteral("Audit stok sudah selesai."), QStringLiteral("Info"),
         -40, -10},
    };
    for (const Info& info : infos) {
        // The id is kept because each notification points back to this row, both as its reference
        // and inside its payload.
        const qint64 id = context.db().insert(
            QStringLiteral(
                "INSERT INTO management_infos (title, body, category, starts_at, ends_at) VALUES (?, ?, ?, ?, ?)"),
            {info.title, info.body, info.category, stamp(info.from), stamp(info.to)});
        // An announcement that has ended keeps its row, but nobody is notified of it. Here that is
        // the one ending at -10; an end of 0 or no end still notifies. The other four make 24
        // notifications for the six accounts.
        if (info.to && *info.to < 0) {
            continue;
        }
        for (const qint64 account : signIns) {
            // Just the category "Urgent" raises the priority; "Penting" goes out as normal.
            addNotification(
                context, account,
                {info.title, info.body, QStringLiteral("hub"), QStringLiteral("management_info"), id,
                 info.category == QLatin1String("Urgent") ? QStringLiteral("urgent") : QStringLiteral("normal"),
                 QString(), QJsonObject{{QStringLiteral("announcement_id"), id}}});
        }
    }
}

// Creates requests in different stages: finished, refused, waiting for the area manager and
// waiting for HRD. Creation and decisions go through the helpdesk object, so the demo's requests
// are handled by its own code; some extra history entries alone are written by SQL. The accounts
// and the products must be in place first.
void seedHelpdesk(const HubContext& context, HelpdeskApi& helpdesk)
{
    const HubAccount staff = *context.db().accountById(staffId);
    const HubAccount leader = *context.db().accountById(leaderId);
    const HubAccount hrd = *context.db().accountById(hrdId);
    const HubAccount trainee = *context.db().accountById(traineeId);
    const HubAccount evaluator = *context.db().accountById(evaluatorId);
    // Takes the new request's id out of the reply's JSON, at "data" and then "id". A reply without
    // that path gives 0 instead of an error, so a request that was not created shows up as
    // decisions made on id 0.
    const auto idOf = [](const HubReply& reply) {
        return QJsonDocument::fromJson(reply.body)
            .object()
            .value(QStringLiteral("data"))
            .toObject()
            .value(QStringLiteral("id"))
            .toInteger();
    };

    // The id is kept because the history entries and both decisions that follow act on this
    // request.
    const qint64 done =
        idOf(helpdesk.createRequest(staff, QStringLiteral("pit"), QStringLiteral("Jakarta Pusat"),
                                    HelpdeskApi::pitDetail(QStringLiteral("BCA"), QStringLiteral("1234567890"), 3000000,
                                                           6, QStringLiteral("Biaya sekolah anak."), QString()),
                                    {}));
    // The finished request carries a long history: the checks between the decisions too.
    const auto addHistory = [&context](qint64 request, const QString& action, const QString& actor,
                                       const QString& note) {
        // Writes an entry without changing the request's status, stamped with the hub's time now.
        // The calls stand between the decisions in the order the history should tell, as entries
        // made in one run may carry the same time.
        context.db().exec(QStringLiteral("INSERT INTO request_logs (request_id, action, actor_name, note, created_at) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {request, action, actor, note, context.nowText()});
    };
    addHistory(done, QStringLiteral("Dokumen Diperiksa"), leader.name,
               QStringLiteral("Slip gaji dan KTP sudah sesuai."));
    // The area manager decides before HRD: the second approval below is the final one and builds
    // on this. Both pass the same amount, tenor and deduction, so nothing changes between the two
    // steps.
    helpdesk.approveAs(leader, done,
                       {{QStringLiteral("action"), QStringLiteral("approve_area_manager")},
                        {QStringLiteral("approved_amount"), 3000000},
                        {QStringLiteral("approved_tenor_months"), QStringLiteral("6")},
                        {QStringLiteral("approved_deduction_amount"), 520400}});
    addHistory(done, QStringLiteral("Diverifikasi HRD"), hrd.name, QStringLiteral("Plafon pinjaman masih tersedia."));
    helpdesk.approveAs(hrd, done,
                       {{QStringLiteral("action"), QStringLiteral("approve_hrd_final")},
                        {QStringLiteral("approved_amount"), 3000000},
                        {QStringLiteral("approved_tenor_months"), QStringLiteral("6")},
                        {QStringLiteral("approved_deduction_amount"), 520400}});
    addHistory(done, QStringLiteral("Dana Dikirim"), hrd.name,
               QStringLiteral("Transfer ke rekening BCA 1234567890 berhasil."));
    addHistory(done, QStringLiteral("Pengajuan Selesai"), QStringLiteral("Sistem"), QString());

    // Stays refused with its reason; the staff member has other requests that went through, so a
    // single account shows both outcomes.
    const qint64 refused = idOf(helpdesk.createRequest(
        staff, QStringLiteral("pit"), QStringLiteral("Jakarta Pusat"),
        HelpdeskApi::pitDetail(QStringLiteral("Mandiri"), QStringLiteral("9876543210"), 15000000, 12,
                               QStringLiteral("Renovasi rumah."), QStringLiteral("BPKB motor")),
        {}));
    helpdesk.rejectAs(leader, refused, QStringLiteral("Dokumen jaminan belum lengkap, silakan ajukan ulang."));

    // The whole product row is read, as kasbonDetail takes it as a map. The result is dereferenced
    // directly, so the row has to be there.
    const QVariantMap dryer = *context.db().row(QStringLiteral("SELECT * FROM kasbon_products WHERE id = 1"));
    helpdesk.createRequest(staff, QStringLiteral("kasbon_product"), QStringLiteral("Jakarta Pusat"),
                           HelpdeskApi::kasbonDetail(dryer, 1, 3, QStringLiteral("Pengganti hair dryer yang rusak.")),
                           {});
    // Waiting for the area manager, with a photo and a document attached.
    const MultipartFile photo{QStringLiteral("attachments[]"), QStringLiteral("foto-jaminan.png"), "image/png",
                              demoPhotoPng(320, 200)};
    const MultipartFile letter{QStringLiteral("attachments[]"), QStringLiteral("surat-keterangan.pdf"),
                               "application/pdf", minutesPdf(QStringLiteral("Surat keterangan penghasilan"))};
    // The attachment list holds the addresses of the two files, so both are named variables that
    // live until the call returns. Nothing decides on this request afterwards, which leaves it
    // open.
    helpdesk.createRequest(staff, QStringLiteral("pit"), QStringLiteral("Jakarta Pusat"),
                           HelpdeskApi::pitDetail(QStringLiteral("BNI"), QStringLiteral("0011223344"), 10000000, 12,
                                                  QStringLiteral("Biaya persalinan istri."),
                                                  QStringLiteral("BPKB mobil")),
                           {{&photo, QStringLiteral("Foto Jaminan")}, {&letter, QStringLiteral("Surat Keterangan")}});

    // Approved by the area manager, waiting for the final step at HRD.
    const MultipartFile vehicle{QStringLiteral("attachments[]"), QStringLiteral("foto-kendaraan.png"), "image/png",
                                demoPhotoPng(320, 200)};
    const qint64 atHrd = idOf(
        helpdesk.createRequest(staff, QStringLiteral("pit"), QStringLiteral("Jakarta Pusat"),
                               HelpdeskApi::pitDetail(QStringLiteral("BCA"), QStringLiteral("1234567890"), 6000000, 10,
                                                      QStringLiteral("Perbaikan motor untuk kerja."), QString()),
                               {{&vehicle, QStringLiteral("Foto Kendaraan")}}));
    // Grants less than was asked: 5000000 of 6000000 over the same 10 months, which makes 500000 a
    // month. The request thus shows an approved amount that differs from the requested one, and no
    // HRD decision follows.
    helpdesk.approveAs(leader, atHrd,
                       {{QStringLiteral("action"), QStringLiteral("approve_area_manager")},
                        {QStringLiteral("approved_amount"), 5000000},
                        {QStringLiteral("approved_tenor_months"), QStringLiteral("10")},
                        {QStringLiteral("approved_deduction_amount"), 500000},
                        {QStringLiteral("note"), QStringLiteral("Disetujui sebagian sesuai plafon cabang.")}});

    const QVariantMap scissors = *context.db().row(QStringLiteral("SELECT * FROM kasbon_products WHERE id = 2"));
    const qint64 kasbonDone = idOf(
        helpdesk.createRequest(staff, QStringLiteral("kasbon_product"), QStringLiteral("Jakarta Pusat"),
                               HelpdeskApi::kasbonDetail(scissors, 1, 6, QStringLiteral("Gunting untuk salon.")), {}));
    // Passes the tenor but no amount or deduction, unlike the approvals of the cash loans, and no
    // HRD approval is made for it either.
    helpdesk.approveAs(leader, kasbonDone,
                       {{QStringLiteral("action"), QStringLiteral("approve_area_manager")},
                        {QStringLiteral("approved_tenor_months"), QStringLiteral("6")}});

    const QVariantMap comb = *context.db().row(QStringLiteral("SELECT * FROM kasbon_products WHERE id = 4"));
    const qint64 kasbonRefused =
        idOf(helpdesk.createRequest(staff, QStringLiteral("kasbon_product"), QStringLiteral("Jakarta Pusat"),
                                    HelpdeskApi::kasbonDetail(comb, 3, 2, QString()), {}));
    // The refusal follows directly on the creation, so this product request goes no further than
    // the area manager.
    helpdesk.rejectAs(leader, kasbonRefused, QStringLiteral("Stok sisir karbon di gudang masih tersedia."));

    // From another account and another branch, so the open requests do not all come from one
    // person.
    helpdesk.createRequest(trainee, QStringLiteral("pit"), QStringLiteral("Bandung"),
                           HelpdeskApi::pitDetail(QStringLiteral("BRI"), QStringLiteral("555500001111"), 2000000, 4,
                                                  QStringLiteral("Biaya pengobatan orang tua."), QString()),
                           {});
    // The evaluator's home has a request of their own under way too.
    const QVariantMap apron = *context.db().row(QStringLiteral("SELECT * FROM kasbon_products WHERE id = 3"));
    helpdesk.createRequest(evaluator, QStringLiteral("kasbon_product"), QStringLiteral("Jakarta Pusat"),
                           HelpdeskApi::kasbonDetail(apron, 1, 3, QStringLiteral("Perlengkapan kelas praktik.")), {});
    // The area manager has nobody above: the request waits for HRD, who decides against what was asked.
    helpdesk.createRequest(leader, QStringLiteral("pit"), QStringLiteral("Jakarta Pusat"),
                           HelpdeskApi::pitDetail(QStringLiteral("Mandiri"), QStringLiteral("1122334455"), 4000000, 8,
                                                  QStringLiteral("Uang muka kontrakan rumah."), QString()),
                           {});
}

// Classmates of the demo trainee: they take part, but nobody signs in as them (no password).
QList<qint64> seedClassmates(const HubContext& context)
{
    struct Classmate
    {
        const char* name;
        const char* email;
        const char* nik;
        const char* phone;
        const char* branch;
        const char* position;
    };
    const Classmate classmates[] = {
        {"Putri Maharani", "putri.maharani@sarvento.co.id", "SRV0101", "081200000101", "Bandung", "Stylist"},
        {"Rizky Hidayat", "rizky.hidayat@sarvento.co.id", "SRV0102", "081200000102", "Jakarta Pusat", "Stylist"},
        {"Agus Setiawan", "agus.setiawan@sarvento.co.id", "SRV0103", "081200000103", "Bekasi", "Kapster"},
    };
    // The ids are returned in the order of the array above. seedAcademy picks them by index, so
    // swapping or removing a classmate changes who attended which class.
    QList<qint64> ids;
    for (const Classmate& classmate : classmates) {
        // The position is bound twice, once as the label of the primary role and once as the
        // position itself, with the branch between them. The values must keep the order of the
        // columns.
        ids.append(context.db().insert(
            QStringLiteral("INSERT INTO accounts (name, email, nik, phone, roles, primary_role, primary_role_label, "
                           "branch, position, capabilities, active, password_hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, '{}', 1, '')"),
            {QString::fromUtf8(classmate.name), QString::fromUtf8(classmate.email), QString::fromUtf8(classmate.nik),
             QString::fromUtf8(classmate.phone), QStringLiteral(R"(["staff", "academy_participant"])"),
             QStringLiteral("staff"), QString::fromUtf8(classmate.position), QString::fromUtf8(classmate.branch),
             QString::fromUtf8(classmate.position)}));
    }
    return ids;
}

// The trainee's own answers, as the hub keeps a handed-in attempt: per question id its answer, how it
// was graded, its points, and the trainer's note on a graded essay.
struct Answer
{
    // The database id of the question, not its number within the quiz; it becomes the key under
    // which the answer is stored.
    qint64 question;
    QString answer;
    // The values used here are "correct", "incorrect", "partial" and "pending", the last for an
    // essay that waits for its grade.
    QString assessment;
    // Empty while the answer is not graded, which is different from a graded 0.
    std::optional<int> score;
    // The default lets an answer without a note be written with four values.
    QString feedback = {};
};

// Stores a finished attempt for the demo trainee straight in the table. The total is given by the
// caller and not computed from the answers, so the two have to be kept in step when an answer or
// its points change.
void handIn(const HubContext& context, qint64 session, const QDateTime& started, const QList<Answer>& answers,
            int score)
{
    QJsonObject graded;
    for (const Answer& answer : answers) {
        // A missing score is written as a JSON null, so that a waiting essay can be told from one
        // that earned 0 points.
        QJsonObject entry{{QStringLiteral("answer"), answer.answer},
                          {QStringLiteral("assessment"), answer.assessment},
                          {QStringLiteral("score"), answer.score ? QJsonValue(*answer.score) : QJsonValue()}};
        // The note and the grader's name go in together, and neither is written for an answer
        // without a note.
        if (!answer.feedback.isEmpty()) {
            entry.insert(QStringLiteral("feedback"), answer.feedback);
            entry.insert(QStringLiteral("graded_by"), QStringLiteral("Andi Pratama"));
        }
        // JSON keys are text, hence the conversion. Two answers to one question would leave just
        // the later one.
        graded.insert(QString::number(answer.question), entry);
    }
    // The attempt is handed in 15 minutes after its start. Both seeded ones start at 11:00 and end
    // at 11:15, within their class from 09:00 to 12:00.
    context.db().exec(
        QStringLiteral("INSERT INTO quiz_attempts (session_id, account_id, status, started_at, submitted_at, answers, "
                       "score) VALUES (?, ?, 'completed', ?, ?, ?, ?)"),
        {session, traineeId, HubText::iso(started), HubText::iso(started.addSecs(15 * 60)),
         QString::fromUtf8(QJsonDocument(graded).toJson(QJsonDocument::Compact)), score});
}

// The class sessions of the demo trainee and trainer; the one in progress now.
qint64 seedAcademy(const HubContext& context, AcademyApi& academy)
{
    HubDatabase& db = context.db();
    const QDate today = context.clock().now().date();
    // Begun a week ago and ending in a week, so it has past classes, one now and one to come. The
    // second training starts in 14 days and has not begun yet.
    const qint64 basic = db.insert(
        QStringLiteral("INSERT INTO trainings (title, start_date, end_date, room, room_branch) VALUES (?, ?, ?, ?, ?)"),
        {QStringLiteral("Basic Hair Cutting Batch 12"), day(context, -7), day(context, 7),
         QStringLiteral("Studio Academy Lt. 2"), QStringLiteral("Sarvento Academy Jakarta")});
    const qint64 service = db.insert(
        QStringLiteral("INSERT INTO trainings (title, start_date, end_date, room, room_branch) VALUES (?, ?, ?, ?, ?)"),
        {QStringLiteral("Customer Service Excellence"), day(context, 14), day(context, 21),
         QStringLiteral("Ruang Kelas 3"), QStringLiteral("Sarvento Academy Jakarta")});
    // Creates a class session and returns its id. The trainer and the room are the same for each,
    // so the demo trainer has every one of these classes.
    const auto session = [&](qint64 batch, int no, const QString& topic, const QString& date, const QString& start,
                             const QString& end, bool quiz, bool practical) {
        return db.insert(
            QStringLiteral("INSERT INTO class_sessions (batch_id, meeting_no, topic, session_date, start_time, "
                           "end_time, room, trainer_id, quiz_enabled, practical_enabled) VALUES (?, ?, ?, "
                           "?, ?, ?, ?, ?, ?, ?)"),
            {batch, no, topic, date, start, end, QStringLiteral("Studio Academy Lt. 2"), trainerId, quiz ? 1 : 0,
             practical ? 1 : 0});
    };
    const QString nine = QStringLiteral("09:00");
    const QString noon = QStringLiteral("12:00");
    // Present, its quiz graded; present, its quiz waiting for the essay's grade; missed; in progress now
    // with the check-in open; still to come.
    const qint64 first =
        session(basic, 1, QStringLiteral("Anatomi Rambut dan Alat Potong"), day(context, -7), nine, noon, true, false);
    const qint64 second =
        session(basic, 2, QStringLiteral("Konsultasi dan Analisa Rambut"), day(context, -5), nine, noon, true, true);
    // Has neither quiz nor practical test, so that the trainee's absence is all there is to show
    // for it.
    const qint64 missed = session(basic, 3, QStringLiteral("Teknik Sectioning"), day(context, -3),
                                  QStringLiteral("13:00"), QStringLiteral("16:00"), false, false);
    // The class in progress is not tied to fixed hours: its date and times come from the calendar,
    // which lays 180 minutes around the hub's present time. The date is the slot's own and not
    // computed separately, so that date and times belong together.
    const DemoCalendar::Slot slot = DemoCalendar::nowSlot(context.clock().now(), DemoCalendar::classMinutes);
    const qint64 current =
        session(basic, 4, QStringLiteral("Teknik Layering"), slot.date, slot.startTime, slot.endTime, true, true);
    const qint64 next =
        session(basic, 5, QStringLiteral("Finishing dan Styling"), day(context, 7), nine, noon, false, true);
    session(service, 1, QStringLiteral("Menyambut Pelanggan"), day(context, 14), QStringLiteral("13:00"),
            QStringLiteral("16:00"), false, false);

    // Adds a question to a session's quiz and returns its id, which handIn needs for the stored
    // answers. Essays pass empty options and no correct value, as a trainer grades them.
    const auto question = [&](qint64 sessionId, int number, const QString& type, const QString& text,
                              const QString& optionJson, const QString& correct, int maxScore) {
        return db.insert(QStringLiteral("INSERT INTO quiz_questions (session_id, number, type, text, max_score, "
                                        "options, correct_value) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {sessionId, number, type, text, maxScore, optionJson, correct});
    };
    const QString mc = QStringLiteral("multiple_choice");
    const QString essay = QStringLiteral("essay");
    // The answer B is the second text, since options gives out the letters in order.
    const qint64 cuticle =
        question(first, 1, mc, QStringLiteral("Lapisan terluar batang rambut disebut?"),
                 options({QStringLiteral("Korteks"), QStringLiteral("Kutikula"), QStringLiteral("Medula")}),
                 QStringLiteral("B"), 10);
    const qint64 thinning = question(
        first, 2, mc, QStringLiteral("Gunting penipis digunakan untuk?"),
        options({QStringLiteral("Mengurangi volume"), QStringLiteral("Memotong lurus"), QStringLiteral("Mengeriting")}),
        QStringLiteral("A"), 10);
    const qint64 layers = question(first, 3, essay, QStringLiteral("Sebutkan tiga lapisan rambut beserta fungsinya."),
                                   QString(), QString(), 20);
    const qint64 firstQuestion =
        question(second, 1, mc, QStringLiteral("Hal pertama yang ditanyakan saat konsultasi adalah?"),
                 options({QStringLiteral("Hasil yang diinginkan pelanggan"), QStringLiteral("Harga layanan"),
                          QStringLiteral("Merek sampo")}),
                 QStringLiteral("A"), 10);
    const qint64 texture =
        question(second, 2, essay, QStringLiteral("Bagaimana cara menganalisa tekstur rambut pelanggan?"), QString(),
                 QString(), 20);
    // The ids of this quiz's questions are not kept, because no attempt is stored for it: the quiz
    // is still to be taken. Its questions are worth 10 + 10 + 10 + 20 = 50 points.
    question(current, 1, mc, QStringLiteral("Sudut elevasi untuk layering klasik adalah?"),
             options({QStringLiteral("0 derajat"), QStringLiteral("45 derajat"), QStringLiteral("90 derajat"),
                      QStringLiteral("180 derajat")}),
             QStringLiteral("C"), 10);
    question(current, 2, mc, QStringLiteral("Bagian yang dipotong pertama pada layering adalah?"),
             options({QStringLiteral("Guide line"), QStringLiteral("Poni"), QStringLiteral("Tengkuk")}),
             QStringLiteral("A"), 10);
    question(current, 3, mc, QStringLiteral("Alat untuk membagi section rambut?"),
             options({QStringLiteral("Sisir berekor"), QStringLiteral("Hair dryer"), QStringLiteral("Catokan")}),
             QStringLiteral("A"), 10);
    question(current, 4, essay, QStringLiteral("Jelaskan langkah konsultasi sebelum melakukan layering."), QString(),
             QString(), 20);

    // The classmates must exist before they can be enrolled and checked in below.
    const QList<qint64> classmates = seedClassmates(context);
    // Goes through the academy object rather than SQL, as enrolling also notifies the trainee. All
    // four join the first training, but the second has the demo trainee alone.
    academy.enrol(basic, traineeId);
    for (const qint64 classmate : classmates) {
        academy.enrol(basic, classmate);
    }
    academy.enrol(service, traineeId);

    // Writes the attendance directly, so that a check-in can lie days back without a QR code or an
    // open check-in window.
    const auto checkIn = [&](qint64 sessionId, qint64 account, const QDateTime& at) {
        db.exec(QStringLiteral("INSERT INTO attendance (session_id, account_id, checked_in_at) VALUES (?, ?, ?)"),
                {sessionId, account, HubText::iso(at)});
    };
    // Turns a day offset and a time into a moment on the hub's clock, so that check-ins fall on
    // the same days as the sessions created with those offsets.
    const auto at = [&](int offset, int hour, int minute) {
        return HubClock::at(today.addDays(offset), QTime(hour, minute));
    };
    // Attendance varies from class to class. In the first, the trainee and two classmates came and
    // the third classmate has no row; a missing row is how an absence is expressed here.
    checkIn(first, traineeId, at(-7, 8, 55));
    checkIn(first, classmates[0], at(-7, 8, 50));
    checkIn(first, classmates[1], at(-7, 8, 58));
    checkIn(second, traineeId, at(-5, 8, 50));
    checkIn(second, classmates[0], at(-5, 8, 45));
    // Five minutes after the class began at 09:00, so one of the check-ins is a late one.
    checkIn(second, classmates[2], at(-5, 9, 5));
    // All three classmates came but the trainee did not, which makes this the class the trainee
    // missed.
    checkIn(missed, classmates[0], at(-3, 12, 50));
    checkIn(missed, classmates[1], at(-3, 12, 55));
    checkIn(missed, classmates[2], at(-3, 12, 40));
    // Two of the classmates are in already; the trainee and the third are not, until they scan.
    checkIn(current, classmates[0], slot.checkInOpens.addSecs(5 * 60));
    // Counted from the moment the check-in opens and not from a fixed hour, as the slot moves with
    // the hub's time. If it opens at 13:30, the two came at 13:35 and 13:42.
    checkIn(current, classmates[1], slot.checkInOpens.addSecs(12 * 60));

    // The total is the share of points reached, in percent: 10 + 0 + 12 = 22 of the 10 + 10 + 20 =
    // 40 possible, which is 55. Changing a score or a question's maximum means working it out
    // again.
    handIn(
        context, first, at(-7, 11, 0),
        {{cuticle, QStringLiteral("B"), QStringLiteral("correct"), 10},
         {thinning, QStringLiteral("B"), QStringLiteral("incorrect"), 0},
         {layers, QStringLiteral("Kutikula melindungi batang rambut, korteks memberi warna dan kekuatan."),
          QStringLiteral("partial"), 12, QStringLiteral("Medula belum disebutkan; lengkapi fungsi setiap lapisan.")}},
        55);
    // The essay is still waiting, so the total covers the graded question alone: 10 of 10 points,
    // hence 100.
    handIn(context, second, at(-5, 11, 0),
           {{firstQuestion, QStringLiteral("A"), QStringLiteral("correct"), 10},
            {texture, QStringLiteral("Diraba dari akar ke ujung, lalu dilihat ketebalan setiap helainya."),
             QStringLiteral("pending"), std::nullopt}},
           100);
    // For the second class, which has a practical test and which the trainee attended; with its
    // quiz essay ungraded, it shows a finished practical next to an unfinished quiz.
    db.exec(QStringLiteral("INSERT INTO practical_results (session_id, account_id, score, result, improvement_note) "
                           "VALUES (?, ?, 85, 'Lulus', 'Rapikan garis potongan di area tengkuk.')"),
            {second, traineeId});

    // The announcements and the reminder come after the enrolments, since they are meant for a
    // session's trainees. The flag tells a change from a first announcement: the coming class is
    // announced as new, the one in progress as updated.
    academy.announceSession(next, false);
    academy.announceSession(current, true);
    academy.remindSession(next);
    // seedIfEmpty hands this id to the calendar, which uses it to move the class in progress along
    // with the time.
    return current;
}

// The meetings of the demo, to come and past, with and without minutes; the one in progress now.
qint64 seedMeetings(const HubContext& context, MeetingApi& meetings)
{
    HubDatabase& db = context.db();
    const QDate today = context.clock().now().date();
    // Updates the row of an invited account and does not add one. It must follow the creation of
    // the meeting, and for somebody who was not invited it changes nothing and reports nothing.
    const auto checkIn = [&](qint64 meeting, qint64 account, int offset, int hour, int minute) {
        db.exec(QStringLiteral("UPDATE meeting_invitees SET checked_in_at = ? WHERE meeting_id = ? AND account_id = ?"),
                {HubText::iso(HubClock::at(today.addDays(offset), QTime(hour, minute))), meeting, account});
    };
    const QString floor3 = QStringLiteral("Ruang Meeting Lt. 3");
    // The same placing around the present time as for the class, but lasting 120 minutes. Both
    // slots are taken from the hub's clock, so the class and the meeting are in progress together.
    const DemoCalendar::Slot slot = DemoCalendar::nowSlot(context.clock().now(), DemoCalendar::meetingMinutes);
    // No check-in is recorded for it, so each of the four invited can still be the one who checks
    // in.
    const qint64 current = meetings.create({QStringLiteral("Rapat Koordinasi Area"), slot.date, slot.startTime,
                                            slot.endTime, floor3, QStringLiteral("Bawa laporan penjualan mingguan.")},
                                           {staffId, leaderId, hrdId, traineeId}, true);
    const qint64 review = meetings.create({QStringLiteral("Evaluasi Bulanan Cabang"), day(context, -3),
                                           QStringLiteral("10:00"), QStringLiteral("11:30"), floor3, QString()},
                                          {staffId, leaderId, traineeId}, false);
    // A small PDF is generated for the minutes, so that there is a real document to open or
    // download.
    meetings.attachMinutes(review, QStringLiteral("Notulen Evaluasi Bulanan.pdf"),
                           minutesPdf(QStringLiteral("Evaluasi Bulanan Cabang")));
    // Two of the three invited came, both before the start at 10:00; the trainee is left without a
    // check-in.
    checkIn(review, staffId, -3, 9, 52);
    checkIn(review, leaderId, -3, 9, 58);
    // Past, without minutes: the area manager came, the staff member did not.
    const qint64 promo = meetings.create({QStringLiteral("Rapat Evaluasi Promo Ramadan"), day(context, -10),
                                          QStringLiteral("14:00"), QStringLiteral("15:00"), QStringLiteral("Zoom"),
                                          QStringLiteral("Hasil promo dan kendala di cabang.")},
                                         {staffId, leaderId, traineeId}, true);
    checkIn(promo, leaderId, -10, 13, 55);
    const qint64 planning =
        meetings.create({QStringLiteral("Perencanaan Promo Tahun Baru"), day(context, 2), QStringLiteral("13:00"),
                         QStringLiteral("14:00"), QStringLiteral("Zoom"), QString()},
                        {staffId, leaderId, hrdId}, true);
    // All details are passed again, not just the changed ones: the title stays, while the day
    // moves from 2 to 3 days ahead, the start from 13:00 to 14:00 and the place from Zoom to a
    // room.
    meetings.reschedule(planning,
                        {QStringLiteral("Perencanaan Promo Tahun Baru"), day(context, 3), QStringLiteral("14:00"),
                         QStringLiteral("15:00"), floor3, QStringLiteral("Agenda: target promo dan pembagian tugas.")},
                        true);
    // Called off before it was held: it belongs to the history, so it lies in the past.
    const qint64 cancelled =
        meetings.create({QStringLiteral("Briefing Stok Gudang"), day(context, -1), QStringLiteral("09:00"),
                         QStringLiteral("10:00"), QStringLiteral("Gudang Pusat"), QString()},
                        {staffId, leaderId}, false);
    // Cancelled through the meeting object after it was created, so the meeting stays in the data
    // as a cancelled one.
    meetings.cancel(cancelled);

    // The academy's own: the trainer, the evaluator and HRD.
    const qint64 preparation =
        meetings.create({QStringLiteral("Rapat Persiapan Batch 12"), day(context, -12), QStringLiteral("09:00"),
                         QStringLiteral("10:00"), QStringLiteral("Ruang Academy"), QString()},
                        {trainerId, evaluatorId, hrdId}, false);
    meetings.attachMinutes(preparation, QStringLiteral("Notulen Persiapan Batch 12.pdf"),
                           minutesPdf(QStringLiteral("Rapat Persiapan Batch 12")));
    // The trainer came three minutes early and the evaluator one minute after the start at 09:00;
    // HRD was invited but has no check-in.
    checkIn(preparation, trainerId, -12, 8, 57);
    checkIn(preparation, evaluatorId, -12, 9, 1);
    meetings.create({QStringLiteral("Evaluasi Kurikulum Academy"), day(context, 2), QStringLiteral("10:00"),
                     QStringLiteral("11:00"), QStringLiteral("Ruang Academy"),
                     QStringLiteral("Bahas hasil quiz dan ujian praktik Batch 12.")},
                    {trainerId, evaluatorId, hrdId}, true);
    // The calendar needs the id of the meeting in progress to keep it around the present time.
    return current;
}

// Notifications of every kind besides those the hub's events made: from HRD, E-Docs and the system,
// with links in their text and behind them, at every priority; some of every account's are read.
void seedNotices(const HubContext& context)
{
    // Each of the six accounts gets the same four notices, 24 in all. Their reference is 0
    // because, unlike the announcements, they do not belong to a stored row.
    for (const qint64 account : signIns) {
        addNotification(context, account,
                        {QStringLiteral("Batas Pengumpulan Dokumen Pajak"),
                         QStringLiteral("Lengkapi bukti potong PPh 21 paling lambat Jumat. Panduan lengkap: "
                                        "https://intranet.sarvento.co.id/pajak."),
                         QStringLiteral("hrd"),
                         QStringLiteral("announcement"),
                         0,
                         QStringLiteral("urgent"),
                         QString(),
                         {}});
        addNotification(context, account,
                        {QStringLiteral("SOP Pelayanan Diperbarui"),
                         QStringLiteral("SOP pelayanan pelanggan versi 3 sudah terbit di E-Docs."),
                         QStringLiteral("edocs"),
                         QStringLiteral("document_published"),
                         0,
                         QStringLiteral("normal"),
                         QStringLiteral("https://edocs.sarvento.co.id/sop/pelayanan-v3"),
                         {}});
        // No application: the system's own; one link is the web's, the other is no web address.
        addNotification(context, account,
                        {QStringLiteral("Pemeliharaan Sistem"),
                         QStringLiteral("Sarvento Access tidak dapat dipakai Minggu pukul 01:00-03:00 WIB. Status: "
                                        "http://status.sarvento.co.id, laporan kendala ke mailto:it@sarvento.co.id."),
                         QString(),
                         QStringLiteral("maintenance"),
                         0,
                         QStringLiteral("normal"),
                         QString(),
                         {}});
        addNotification(context, account,
                        {QStringLiteral("Selamat Datang di Sarvento Access"),
                         QStringLiteral("Semua layanan karyawan kini ada di satu aplikasi."),
                         QStringLiteral("hub"),
                         QStringLiteral("admin_message"),
                         0,
                         QStringLiteral("normal"),
                         QString(),
                         {}});
    }
    // Matches on the exact titles, for all accounts at once, including titles that earlier steps
    // produced. It therefore has to run after them, and a reworded title would stay unread without
    // any error.
    context.db().exec(
        QStringLiteral("UPDATE notifications SET is_read = 1 WHERE title IN ('Selamat Datang di Sarvento Access', "
                       "'Jadwal Libur Nasional', 'Pendaftaran Training', 'Pengajuan Selesai', 'Meeting Dibatalkan')"));
}

} // namespace

// Runs the whole seeding once for a data folder. A second call returns at the check, so the fixed
// ids and the rows are not doubled.
void seedIfEmpty(HubContext& context, HelpdeskApi& helpdesk, AcademyApi& academy, MeetingApi& meetings)
{
    if (DemoCalendar::isSeeded(context)) {
        return;
    }
    // Comes first because the helpdesk step reads the products it adds.
    seedReferenceData(context);
    seedManagementInfo(context);
    seedHelpdesk(context, helpdesk);
    const qint64 session = seedAcademy(context, academy);
    const qint64 meeting = seedMeetings(context, meetings);
    // Comes after the other steps, as it also marks some of their notifications as read.
    seedNotices(context);
    // Needs the ids from the academy and the meetings, so it can only follow them. It records
    // today as the day of the seeding, from which the calendar is moved on later.
    DemoCalendar::begin(context, session, meeting);
}

// Adds the given number of requests for the staff account: all but one by SQL, and the last
// through the helpdesk with twenty photos. With a count of 1 just that last one is made, and with
// 0 or less nothing. It does not look for earlier bulk data, so each call adds more.
void addBulkRequests(HubContext& context, HelpdeskApi& helpdesk, int count)
{
    if (count < 1) {
        return;
    }
    HubDatabase& db = context.db();
    const QString statuses[] = {QStringLiteral("waiting_area_manager"), QStringLiteral("waiting_hrd"),
                                QStringLiteral("done"), QStringLiteral("rejected")};
    // Read once, so the bulk rows share the same time for submission and last change.
    const QString now = context.nowText();
    const QString month = context.clock().now().toString(QStringLiteral("yyyyMM"));
    {
        // One transaction holds the rows together. The inner block ends it before the last request
        // is created through the helpdesk below.
        HubDatabase::Transaction transaction(db);
        for (int i = 0; i < count - 1; ++i) {
            // Every third request is for a product, starting with the first, and the others are
            // cash loans. The status goes round in fours, so over twelve rows both kinds appear in
            // each of the four statuses.
            const bool pit = i % 3 != 0;
            // Amounts and tenors vary with the row so that the list does not look uniform: for i =
            // 7 the loan is 1000000 + 50000 * 7 = 1350000 over 8 months. Amounts stay between
            // 1000000 and 2950000, tenors between 1 and 12 months.
            const QJsonObject detail =
                pit ? HelpdeskApi::pitDetail(QStringLiteral("BCA"), QStringLiteral("1234567890"),
                                             1000000 + 50000 * (i % 40), 1 + i % 12,
                                             QStringLiteral("Kebutuhan keluarga."), QString())
                    : QJsonObject{{QStringLiteral("product_name"), QStringLiteral("Set Sisir Karbon")},
                                  {QStringLiteral("total_price"), 150000},
                                  {QStringLiteral("installment_months"), 2}};
            // Written directly and not through createRequest, so the status can be chosen freely
            // without going through the decisions.
            const qint64 id = db.insert(
                QStringLiteral("INSERT INTO helpdesk_requests (request_type, requester_id, branch_name, status, "
                               "submitted_at, updated_at, detail) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {pit ? QStringLiteral("pit") : QStringLiteral("kasbon_product"), staffId,
                 QStringLiteral("Jakarta Pusat"), statuses[i % 4], now, now,
                 QString::fromUtf8(QJsonDocument(detail).toJson(QJsonDocument::Compact))});
            // The ticket number contains the row's id, which is known only after the insert; hence
            // the second statement. The id is padded to four digits, so 42 becomes 0042, and a
            // longer one is kept in full.
            db.exec(QStringLiteral("UPDATE helpdesk_requests SET ticket_no = ? WHERE id = ?"),
                    {QStringLiteral("%1-%2-%3")
                         .arg(pit ? QStringLiteral("PIT") : QStringLiteral("KSB"), month)
                         .arg(id, 4, 10, QLatin1Char('0')),
                     id});
        }
        transaction.commit();
    }
    const HubAccount staff = *db.accountById(staffId);
    QList<MultipartFile> photos;
    // Each photo is 1600 by 1000 pixels, which is 4801 * 1000 = 4801000 bytes before compression,
    // so this request carries far more picture data than the other seeded ones.
    for (int i = 0; i < 20; ++i) {
        photos.append({QStringLiteral("attachments[]"), QStringLiteral("foto-%1.png").arg(i + 1), "image/png",
                       demoPhotoPng(1600, 1000)});
    }
    // Filled in a separate loop once the photos are complete, because it stores their addresses: a
    // photo appended later could move the others in memory. The constant view keeps the loop from
    // detaching the list, and the photos must outlive the call below.
    HelpdeskApi::AttachmentList attachments;
    for (const MultipartFile& photo : std::as_const(photos)) {
        attachments.append({&photo, QStringLiteral("Foto Barang")});
    }
    helpdesk.createRequest(staff, QStringLiteral("pit"), QStringLiteral("Jakarta Pusat"),
                           HelpdeskApi::pitDetail(QStringLiteral("BCA"), QStringLiteral("1234567890"), 2500000, 5,
                                                  QStringLiteral("Dokumentasi lengkap."), QString()),
                           attachments);
}

// Adds apps in bulk after the seeded ones; a count of 0 or less adds none. The slugs begin at
// app-0 on every call, so a second call would repeat them.
void addBulkApps(HubContext& context, int count)
{
    HubDatabase& db = context.db();
    // Icons and colours have five entries each and are picked with the same index, so they go in
    // fixed pairs: app 7 takes entry 2 of both, "bar_chart" and "#16A34A". An entry added to one
    // list has to be added to the other, and the 5 in the loop changed.
    const char* icons[] = {"description", "support_agent", "bar_chart", "inventory_2", ""};
    const char* colours[] = {"#0EA5E9", "#F97316", "#16A34A", "#7C3AED", ""};
    HubDatabase::Transaction transaction(db);
    for (int i = 0; i < count; ++i) {
        // The categories repeat after seven apps and every fourth app, from the first on, opens by
        // "auto_post". Positions start at 1000, behind those of the seeded catalogue.
        db.exec(QStringLiteral("INSERT INTO apps (slug, name, description, icon, color, category_label, open_type, "
                               "roles, position) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {QStringLiteral("app-%1").arg(i), QStringLiteral("Aplikasi %1").arg(i + 1),
                 QStringLiteral("Layanan internal nomor %1 untuk seluruh cabang dan kantor pusat.").arg(i + 1),
                 QString::fromLatin1(icons[i % 5]), QString::fromLatin1(colours[i % 5]),
                 QStringLiteral("Kategori %1").arg(i % 7),
                 i % 4 == 0 ? QStringLiteral("auto_post") : QStringLiteral("url"), QStringLiteral(R"(["*"])"),
                 1000 + i});
    }
    transaction.commit();
}

} // namespace DemoSeed
