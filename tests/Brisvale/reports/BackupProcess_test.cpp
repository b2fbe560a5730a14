// Export and import of the whole store, driven through the alert script. The test program pins
// TZ=Europe/Berlin, which the file name's local time stamp depends on.
#include "Brisvale/reports/BackupProcess.h"

#include "Brisvale/platform/AlertScript.h"
#include "Brisvale/platform/AppClock.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/records/BackupDocument.h"
#include "Brisvale/records/RandomPeople.h"
#include "Brisvale/records/StoreFile.h"
#include "Brisvale/records/StoreFiles.h"
#include "Brisvale/records/StoreTestSupport.h"
#include "Brisvale/records/UserDefaultHelper.h"

#include "support/CodeUnits.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>

// A profile as a failure shows it: who it is and its readings (PEF, FEV1 and date).
void PrintTo(const Decode_Profile& record, std::ostream* os)
{
    // A present text is quoted and an absent one printed as none, so a failure message tells an
    // empty string from a missing one.
    const auto text = [](const std::optional<QString>& value) {
        return value ? '"' + value->toStdString() + '"' : std::string("none");
    };
    *os << "{e-mail " << text(record.email) << ", name " << text(record.name) << ", born "
        << (record.birthday ? std::to_string(record.birthday->seconds) : std::string("never")) << ", best "
        << record.best_Value << ", readings";
    // Each reading prints as PEF/FEV1@seconds, or @none when it has no date, in the order the
    // profile holds them.
    for (const Decode_PFM& pfm : record.pfmInfo) {
        *os << ' ' << pfm.pefValue << '/' << pfm.fev1Value << '@'
            << (pfm.measureDate ? std::to_string(pfm.measureDate->seconds) : std::string("none"));
    }
    *os << '}';
}

namespace {

// The Decode_PFM initializer takes FEV1, date, note and then PEF, while this helper takes PEF
// before FEV1; callers pass PEF first and FEV1 second.
Decode_PFM reading(double seconds, qint32 pef, float fev1, std::optional<QString> note = {})
{
    return Decode_PFM{fev1, Timestamp{seconds}, std::move(note), pef};
}

// Every field but the e-mail and the readings gets a fixed value, among them a birthday with a
// quarter second and a name with a non-ASCII letter. Profiles built here differ only where a test
// changes them.
Decode_Profile profile(const QString& email, QList<Decode_PFM> readings)
{
    Decode_Profile record;
    record.accountID_cloud = 42;
    record.best_Value = 480;
    record.best_Value_Type = true;
    record.birthday = Timestamp{-962000000.25};
    record.date_format = 2;
    record.email = email;
    record.gender = true;
    record.height = 5.5f;
    record.name = QStringLiteral("Ann Ö");
    record.region = true;
    record.time_format = true;
    record.unit_type = false;
    record.weight = 150.3f;
    record.pfmInfo = std::move(readings);
    return record;
}

// Builds on FreshStore. Each test gets its console lines collected and a fresh AlertScript, into
// which it queues the answers to panels and alerts before calling the process.
class Backup : public FreshStore {
protected:
    void SetUp() override
    {
        FreshStore::SetUp();
        // Tests search these lines for the paths an import logs and for the error lines a failed
        // decode writes.
        Console::setCapture([this](const QString& line) { console << line; });
        script = std::make_unique<AlertScript>();
    }
    void TearDown() override
    {
        // Undoes SetUp and any clock a test pinned, so a fixed time can't leak into the next
        // test's file names.
        script.reset();
        AppClock::reset();
        Console::setCapture({});
        FreshStore::TearDown();
    }

    // Saves the records as profiles with their readings.
    static void store(const QList<Decode_Profile>& records)
    {
        for (const Decode_Profile& record : records) {
            // Each record becomes a newly inserted profile filled by the import's own routine, and
            // each reading goes in through the import's insert. Stored data then has the shape an
            // import would give it.
            ProfilePtr stored = BackupProcess::fillProfileFromBackup(viewContext().insertProfile(), record);
            for (const Decode_PFM& pfm : record.pfmInfo) {
                BackupProcess::insertReadingFromBackup(stored, pfm);
            }
        }
        // One save for all records. An ASSERT in a helper ends only the helper, not the calling
        // test, so the caller's later checks still run.
        ASSERT_TRUE(viewContext().save().ok());
    }

    // Every stored profile with its readings, read afresh from the file.
    static QList<Decode_Profile> storeContents()
    {
        // Closing the view context first sends the fetch to the file, so what an import saved is
        // read, not objects still cached in memory.
        closeViewContext();
        QList<Decode_Profile> records;
        const QList<ProfilePtr> profiles = viewContext().fetchProfiles().value();
        for (const ProfilePtr& stored : profiles) {
            // backupRecord turns a stored profile back into the record form the backup writes, so
            // store contents compare directly with the records a test built.
            records << BackupProcess::backupRecord(stored).value();
        }
        return records;
    }

    // The file lands in the temporary folder and its full path is answered. A failed open is only
    // an EXPECT, so the test goes on with a path that may be missing.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = QDir(files.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Imports the file, answering the outcome alert with OK.
    bool importFile(const QString& path)
    {
        // Two answers queued: the path for the file panel, then the first button for the outcome
        // alert. importStore's return value tells whether the import succeeded.
        script->answerPath(path);
        script->answer(Alert::firstButton);
        return BackupProcess::importStore(nullptr);
    }

    QString workCopy(const QString& name) const
    {
        // The work folder that importStore copies the chosen file into; tests expect the copy's
        // name to be the backup's name with .json in place of .bak.
        return StoreFile::folderPath() + QStringLiteral("/JsonFile/BAK2JSON/") + name;
    }

    QStringList console;
    std::unique_ptr<AlertScript> script;
    // Holds every file a test writes or exports, and goes away with the fixture.
    QTemporaryDir files;
};

const QList<Decode_Profile>& sample()
{
    // Built once and shared. The first profile holds two readings alike in PEF, FEV1 and date,
    // with a note on one only. The second profile has no readings. The third has a reading at a
    // small negative fractional date with an empty note.
    static const QList<Decode_Profile> records{
        profile(QStringLiteral("ann@x"),
                {reading(733000000.123456789, 450, 2.3f, QStringLiteral("after run")),
                 reading(733086400.000000119, 455, 3.45f),
                 reading(733000000.123456789, 450, 2.3f)}),
        profile(QStringLiteral("bob@x"), {}),
        profile(QStringLiteral("cy@x"), {reading(-1.5e-7, 12, 0.1f, QStringLiteral(""))}),
    };
    return records;
}

}

TEST_F(Backup, ExportThenImportIntoAnEmptyStoreReproducesEveryProfileAndReadingExactly)
{
    QList<Decode_Profile> records = sample();
    // Beyond the sample, one profile gets no name and another a non-default zone plan, so both
    // must survive the round trip.
    records[1].name.reset();
    records[2].zone_Plan = 1;
    store(records);

    // Local time 14:30:05 on 15 March 2024 gives the name Export_QFDB_20240315143005.bak: year,
    // month, day, hour, minute and second run together.
    AppClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)));
    script->answerPath(files.path());
    script->answer(Alert::firstButton);
    BackupProcess::exportStore(nullptr);
    // The first thing shown is the folder panel, so the answered path names a folder; the file
    // name comes from the clock.
    EXPECT_EQ(script->shown()[0].kind, Presentation::Kind::folderPanel);
    EXPECT_EQ(script->shown()[0].title, QStringLiteral("Choose a folder for the backup"));
    EXPECT_EQ(script->last().alert.symbol, AlertSymbol::checkmark);
    EXPECT_EQ(script->last().alert.message, QStringLiteral("The backup was saved."));
    EXPECT_EQ(script->last().alert.detail,
              QStringLiteral("Export_QFDB_20240315143005.bak\n") + QDir::toNativeSeparators(files.path()));
    const QString exported = QDir(files.path()).filePath(QStringLiteral("Export_QFDB_20240315143005.bak"));
    ASSERT_TRUE(QFile::exists(exported));

    closeViewContext();
    // Clearing the user folders leaves an empty store, so every profile and reading must come back
    // from the exported file alone.
    TestEnvironment::clearUserFolders();
    EXPECT_TRUE(importFile(exported));
    EXPECT_EQ(script->last().alert.symbol, AlertSymbol::checkmark);
    EXPECT_EQ(script->last().alert.message, QStringLiteral("The backup was imported."));
    // The item before the last alert is the import's file panel, which must offer only the bak
    // type.
    EXPECT_EQ(script->shown()[script->shown().size() - 2].fileType, QStringLiteral("bak"));
    EXPECT_EQ(storeContents(), records);
    // The work copy is gone after a successful import; its folder stays.
    EXPECT_FALSE(QFile::exists(workCopy(QStringLiteral("Export_QFDB_20240315143005.json"))));
    EXPECT_TRUE(QDir(workCopy(QString())).exists());
}

// The e-mail, the name and a note come back from the store's backup exactly as they were stored,
// whatever their characters: the e-mail is the profile's identity.
TEST_F(Backup, EveryTextComesBackExactlyThroughExportAndImport)
{
    // Each text is used at once as e-mail, name and note. It holds a byte order mark or a
    // non-character first or inside, a surrogate pair, a NUL, or nothing.
    const struct {
        const char* row;
        QString text;
    } cases[] = {
        {"U+FEFF first", codeUnits({0xFEFF, u'A', u'B'})},
        {"U+FFFE first", codeUnits({0xFFFE, u'A', u'B'})},
        {"U+FEFF inside", codeUnits({u'A', 0xFEFF, u'B'})},
        {"U+FFFE and U+FFFF inside", codeUnits({u'A', 0xFFFE, 0xFFFF, u'B'})},
        {"plain", QStringLiteral("ann@x")},
        {"empty", QString(QLatin1String(""))},
        {"beyond the BMP", codeUnits({0xD83D, 0xDE00, u'x'})},
        {"U+0000 inside", codeUnits({u'A', 0, u'B'})},
    };
    // The backup's file name carries the time of the export: a clock that moves on between the
    // export and the name looked for would name another file.
    AppClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)));
    // Each row starts from an empty store, exports, empties the store again and imports, so
    // nothing of an earlier row can answer for this one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        // The same text as e-mail and note here, and as name below, checks every text field's
        // encoding in one row.
        Decode_Profile record = profile(c.text, {reading(5.0, 300, 2.0f, c.text)});
        record.name = c.text;
        store({record});
        script->answerPath(files.path());
        script->answer(Alert::firstButton);
        BackupProcess::exportStore(nullptr);
        // With the clock pinned, BackupDocument::fileName gives the name that exportStore used for
        // this row's export.
        const QString exported = QDir(files.path()).filePath(BackupDocument::fileName(AppClock::now()));

        closeViewContext();
        TestEnvironment::clearUserFolders();
        EXPECT_TRUE(importFile(exported));
        EXPECT_EQ(script->last().alert.message, QStringLiteral("The backup was imported."));
        EXPECT_EQ(storeContents(), QList<Decode_Profile>{record});
    }
}

namespace {

// A person without an e-mail, told from the others by name and birthday alone, with two readings
// of its own.
Decode_Profile withoutEmail(std::optional<QString> email, std::optional<QString> name, double day)
{
    // Two readings one second apart starting at day, and a best value equal to day. Profiles made
    // from different days then differ in readings and best value but share name, e-mail and
    // birthday as given.
    Decode_Profile record = profile(QString(), {Decode_PFM{2.0f, Timestamp{day}, {}, 300},
                                                Decode_PFM{2.1f, Timestamp{day + 1.0}, {}, 310}});
    record.email = std::move(email);
    record.name = std::move(name);
    record.best_Value = static_cast<qint32>(day);
    return record;
}

}

// Every backup the export writes imports whole into the store itself and into an empty store,
// each value as the store held it, whatever an older version left there; imported again, it
// matches every profile (with or without an e-mail) and adds nothing.
TEST_F(Backup, EveryStoreComesBackWholeThroughExportAndImport)
{
    Decode_Profile bare = profile(QStringLiteral("bare@x"), {reading(1.0, 300, 2.0f)});
    // bare has no birthday and no name. Of its two copies below, one has no e-mail and one an
    // empty e-mail, so the three differ only there.
    bare.birthday.reset();
    bare.name.reset();
    Decode_Profile noEmail = bare;
    noEmail.email.reset();
    Decode_Profile emptyEmail = bare;
    emptyEmail.email = QString(QLatin1String(""));
    // Each value at an edge of its type: dates at ±1e300 seconds, PEF at the qint32 maximum, zero
    // and a negative, FEV1 and height at FLT_MAX, weight at the smallest denormal float, and a
    // minimal account number.
    Decode_Profile edges = profile(QStringLiteral("edges@x"),
                                   {reading(1e300, std::numeric_limits<qint32>::max(), FLT_MAX),
                                    reading(-1e300, 0, 0.0f), reading(0.0, -400, -2.5f)});
    edges.accountID_cloud = std::numeric_limits<qint32>::min();
    edges.best_Value = std::numeric_limits<qint32>::max();
    edges.date_format = -7;
    edges.birthday = Timestamp{-1e300};
    edges.height = FLT_MAX;
    edges.weight = std::numeric_limits<float>::denorm_min();
    edges.zone_Plan = 1;
    // NaN height, weight and FEV1 represent measures never taken; the round trip is compared on
    // the written documents, as the check further down explains.
    constexpr float none = std::numeric_limits<float>::quiet_NaN();
    Decode_Profile unmeasured = profile(QStringLiteral("unmeasured@x"), {reading(1.0, 300, none)});
    unmeasured.height = none;
    unmeasured.weight = none;
    const std::optional<QString> empty = QString(QLatin1String(""));
    const Decode_Profile ann = withoutEmail({}, QStringLiteral("Ann"), 100.0);
    const Decode_Profile ben = withoutEmail({}, QStringLiteral("Ben"), 200.0);
    const Decode_Profile cy = withoutEmail(empty, QStringLiteral("Cy"), 300.0);
    // profiles and readings are the counts the store must hold once fill has run. They are checked
    // before the export, so a row that stored less fails before it proves anything.
    const struct {
        const char* row;
        std::function<void()> fill;
        qsizetype profiles;
        qsizetype readings;
    } cases[] = {
        {"the first version's store, upgraded", [] { StoreFiles::copyFixture(); }, 3, 9},
        {"no birthday, no e-mail, an empty e-mail", [&] { store({noEmail, emptyEmail, bare}); }, 3, 3},
        {"Ann and Ben without an e-mail", [&] { store({ann, ben}); }, 2, 4},
        {"Ann and Ben with the empty e-mail", [&] {
             store({withoutEmail(empty, QStringLiteral("Ann"), 100.0), withoutEmail(empty, QStringLiteral("Ben"), 200.0)});
         }, 2, 4},
        {"Ann, Ben and Cy (empty e-mail)", [&] { store({ann, ben, cy}); }, 3, 6},
        {"two alike, their readings their own", [&] {
             // Two profiles with no name, no e-mail and the same birthday, told apart only by
             // their readings and best value.
             store({withoutEmail({}, {}, 100.0), withoutEmail({}, {}, 200.0)}); }, 2, 4},
        {"values no meter gives, at the edges of their types", [&] { store({edges}); }, 1, 3},
        {"no height, weight or FEV1 (an older version's NULL)", [&] { store({unmeasured}); }, 1, 1},
    };
    AppClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)));
    // Computed once: with the clock pinned, every row's export writes this same name.
    const QString exported = QDir(files.path()).filePath(BackupDocument::fileName(AppClock::now()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        c.fill();
        const QList<Decode_Profile> stored = storeContents();
        ASSERT_EQ(stored.size(), c.profiles);
        EXPECT_EQ(std::accumulate(stored.cbegin(), stored.cend(), qsizetype(0),
                                  [](qsizetype sum, const auto& p) { return sum + p.pfmInfo.size(); }), c.readings);
        script->answerPath(files.path());
        script->answer(Alert::firstButton);
        BackupProcess::exportStore(nullptr);
        ASSERT_EQ(script->last().alert.symbol, AlertSymbol::checkmark);

        // The same export goes back first into the store it came from, then into an emptied one;
        // within each, the second import must add nothing.
        for (const bool emptied : {false, true}) {
            SCOPED_TRACE(emptied ? "into an empty store" : "into the store itself");
            if (emptied) {
                closeViewContext();
                TestEnvironment::clearUserFolders();
            }
            for (int time = 1; time <= 2; ++time) {
                EXPECT_TRUE(importFile(exported)) << time;
                EXPECT_EQ(script->last().alert.message, QStringLiteral("The backup was imported.")) << time;
                // Compared as the backup writes them: a value the store does not hold (NaN) equals none.
                EXPECT_EQ(QString::fromUtf8(BackupDocument::write(storeContents()).value()),
                          QString::fromUtf8(BackupDocument::write(stored).value())) << time;
            }
        }
    }
}

// A refused backup says why below "The backup could not be imported.", with the failure's symbol,
// also when it could not be copied into the work folder (it had none). A file of another name
// typed into the panel gets the same alert as a backup of its content: the panel closed without a
// word. Nothing is imported.
TEST_F(Backup, ARefusedBackupSaysWhyInItsAlert)
{
    // One stored profile that every refused import must leave exactly as it was.
    store({profile(QStringLiteral("kept@x"), {reading(1.0, 300, 2.0f)})});
    const QList<Decode_Profile> before = storeContents();
    // A valid document of the sample, which the cases below cut, re-encode or edit into refused
    // forms.
    const QByteArray exported = BackupDocument::write(sample()).value();
    // Replaces one exact piece of the document. The EXPECT makes a piece that is no longer written
    // that way fail loudly, instead of leaving a valid document that would import.
    const auto edited = [&](const char* from, const char* to) {
        QByteArray document = exported;
        EXPECT_TRUE(document.contains(from)) << from;
        return document.replace(from, to);
    };
    const QString exportedText = QString::fromUtf8(exported);
    // UTF-16 with a byte order mark: the bytes FF FE, then each code unit's two bytes as this
    // machine stores them.
    const QByteArray utf16 = QByteArray("\xFF\xFE")
        + QByteArray(reinterpret_cast<const char*>(exportedText.utf16()), exportedText.size() * 2);
    // The UTF-8 name rewritten with a single-byte Latin-1 letter, which makes the file invalid
    // UTF-8.
    QByteArray latin1 = exported;
    latin1.replace("Ann \xC3\x96", "Ann \xD6");
    // cy@x's e-mail becomes null and its reading's PEF becomes 12.5. The detail must then name the
    // profile by its position alone and refuse a fractional PEF.
    QByteArray noEmail = edited("\"email\" : \"cy@x\"", "\"email\" : null");
    noEmail.replace("\"pefValue\" : 12", "\"pefValue\" : 12.5");
    // Readings that the store's file grows by, in a backup smaller than that file.
    const QList<Decode_PFM> notes(40, reading(2.0, 310, 2.1f, QString(300, QLatin1Char('n'))));
    // The store's file size is the room allowed in the last case, so the store's write of these 40
    // notes of 300 characters fails for lack of space.
    const QByteArray manyNotes = BackupDocument::write({profile(QStringLiteral("notes@x"), notes)}).value();
    // Detail texts looked up by their localization keys, so the cases don't spell out the wording.
    const auto text = [](const char* key) {
        return Localization::text(QStringLiteral("SettingsController_AlertMessage_") + QLatin1String(key));
    };
    const QString notText = text("ImportNotText");
    const QString cutShort = text("ImportCutShort");
    const QString notBackup = text("ImportNotBackup");
    // These details continue after a line break with the system's or the store's words, so only
    // their beginning is compared.
    const QString copyFailed = text("ImportCopyFailed") + QLatin1Char('\n');
    const QString notAFile = text("ImportNotAFile") + QLatin1Char('\n');
    const struct {
        const char* row;
        std::optional<QByteArray> file; // none: no file at the chosen path
        qint64 room;                    // bytes a file may grow to; 0: no limit
        QString reason;                 // the detail, or its beginning when `words` follow
        QString words;                  // the system's or the store's words the detail holds
        AlertSymbol symbol;
        QString typed = {}; // a path typed into the panel, in place of the file written as refused.bak
    } cases[] = {
        {"a CSV report", "Date,Time,PEF,FEV1,Notes\n15.03.2024,08:00,450,2.85,\n", 0, notBackup, {},
         AlertSymbol::xmark},
        {"a CSV report typed", "Date,Time,PEF,FEV1,Notes\n15.03.2024,08:00,450,2.85,\n", 0, notBackup, {},
         AlertSymbol::xmark, QStringLiteral("report.csv")},
        {"a device typed", std::nullopt, 0, notAFile, QStringLiteral("/dev/zero: not a file"), AlertSymbol::xmark,
         QStringLiteral("/dev/zero")},
        {"JSON of another program", "[{\"id\": 1}]", 0, notBackup, {}, AlertSymbol::xmark},
        {"cut short", exported.left(exported.size() / 2), 0, cutShort, {}, AlertSymbol::xmark},
        {"cut within a character", exported.left(exported.indexOf("Ann \xC3") + 5), 0, cutShort, {},
         AlertSymbol::xmark},
        {"UTF-16 text", utf16, 0, notText, {}, AlertSymbol::xmark},
        {"Latin-1 text", latin1, 0, notText, {}, AlertSymbol::xmark},
        {"a profile's wrong value", edited("\"bob@x\",\n    \"gender\" : true,\n    \"height\" : 5.5",
                                           "\"bob@x\",\n    \"gender\" : true,\n    \"height\" : \"5.5\""), 0,
         QStringLiteral("Profile 2 of the backup, bob@x, holds a value that Brisvale cannot take, so nothing was "
                        "changed. What is wrong:\n\"height\" is not a number"), {}, AlertSymbol::xmark},
        {"a wrong reading of a profile without an e-mail", noEmail, 0,
         QStringLiteral("Profile 3 of the backup holds a value that Brisvale cannot take, so nothing was changed. "
                        "What is wrong:\nreading 1: \"pefValue\" is not a 32-bit integer"), {}, AlertSymbol::xmark},
        {"a key twice", edited("\"gender\" : true", "\"gender\" : true, \"gender\" : false"), 0,
         QStringLiteral("The file is a damaged Brisvale backup, so nothing was changed. What is wrong:\nthe key "
                        "\"gender\" stands twice in one object"), {}, AlertSymbol::xmark},
        {"no file to copy", std::nullopt, 0, copyFailed, QStringLiteral(": No such file or directory"),
         AlertSymbol::xmark},
        {"a disk full for the copy", exported, 100, copyFailed, QStringLiteral("(File too large)"), AlertSymbol::xmark},
        {"a disk full for the store", manyNotes, QFileInfo(StoreFile::filePath()).size(),
         text("ImportStoreFailed") + QLatin1Char('\n'), QStringLiteral("disk I/O error"), AlertSymbol::xmark},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // A typed path is used as given; otherwise written bytes go to refused.bak, and a case
        // without bytes points at missing.bak, which doesn't exist.
        const QString name = !c.typed.isEmpty() ? c.typed : QLatin1String(c.file ? "refused.bak" : "missing.bak");
        const QString path = c.file ? writeFile(name, *c.file) : QDir(files.path()).filePath(name);
        {
            // The size limit holds only during the import, so the copy or the store's write fails
            // while the checks after it run without a limit.
            std::optional<FileSizeLimit> limit;
            if (c.room > 0) {
                limit.emplace(c.room);
            }
            EXPECT_FALSE(importFile(path));
        }
        EXPECT_EQ(script->last().alert.message, QStringLiteral("The backup could not be imported."));
        EXPECT_EQ(script->last().alert.symbol, c.symbol);
        const QString detail = script->last().alert.detail;
        // Without words the detail must match exactly; with them it must begin with the reason and
        // hold the system's words somewhere after.
        if (c.words.isEmpty()) {
            EXPECT_EQ(detail, c.reason);
        } else {
            EXPECT_TRUE(detail.startsWith(c.reason)) << detail.toStdString();
            EXPECT_TRUE(detail.contains(c.words)) << detail.toStdString();
        }
        // Whatever the reason, the stored profile and its reading are as they were.
        EXPECT_EQ(storeContents(), before);
    }
}

// What is no file (a folder, a device, a pipe, a socket), or a file larger than any backup (a disk
// image or a video chosen by mistake), is refused with its reason before it is copied or read:
// nothing is imported, no copy is left in the work folder, and there is no word of a full disk.
// The disk takes 1 MB at most meanwhile, so that a copy begun would fail with another reason.
TEST_F(Backup, WhatIsNoFileOrLargerThanAnyBackupIsRefusedBeforeItIsCopied)
{
    store({profile(QStringLiteral("kept@x"), {reading(1.0, 300, 2.0f)})});
    const QList<Decode_Profile> before = storeContents();
    const auto at = [&](const char* name) { return QDir(files.path()).filePath(QLatin1String(name)); };
    const QString notAFile = Localization::text(QStringLiteral("SettingsController_AlertMessage_ImportNotAFile"));
    // The count 512 fills the text's placeholder. One byte over largestSize is 536870913 bytes, so
    // largestSize is 536870912, which is 512 × 1024 × 1024.
    const QString tooLarge = Localization::text(QStringLiteral("SettingsController_AlertMessage_ImportTooLarge"),
                                                Localization::Placeholder::count, QStringLiteral("512"));
    const struct {
        const char* row;
        std::function<QString()> make; // answers the path typed into the panel
        QString reason;
        QString words;
    } cases[] = {
        {"a file a byte larger than any backup, its bytes never written",
         [&] {
             QFile file(at("image.bak"));
             // resize sets the size without writing the bytes, so the refusal must come from the
             // size alone, before anything is read.
             EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(BackupDocument::largestSize + 1));
             return file.fileName();
         },
         tooLarge, QStringLiteral("image.bak: 536870913 bytes")},
        {"a pipe", [&] {
             // A named pipe: opening it to read would wait for a writer, so it must be refused
             // from its kind before any open for reading.
             EXPECT_EQ(::mkfifo(at("pipe.bak").toLocal8Bit().constData(), 0600), 0);
             return at("pipe.bak");
         }, notAFile, QStringLiteral("pipe.bak: not a file")},
        {"a folder", [&] {
             EXPECT_TRUE(QDir(files.path()).mkdir(QStringLiteral("folder.bak")));
             return at("folder.bak");
         }, notAFile, QStringLiteral("folder.bak: not a file")},
        {"a device", [] { return QStringLiteral("/dev/zero"); }, notAFile, QStringLiteral("/dev/zero: not a file")},
        {"a socket", [&] {
             // Binding a Unix socket to the path makes a socket file there. The path is cut to fit
             // sun_path with room for its terminating zero, and the file stays after the socket is
             // closed.
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray path = at("socket.bak").toLocal8Bit();
             std::copy_n(path.constData(), std::min<qsizetype>(path.size(), sizeof address.sun_path - 1), address.sun_path);
             const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
             EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(socket);
             return at("socket.bak");
         }, notAFile, QStringLiteral("socket.bak: not a file")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const QString path = c.make();
        {
            // One megabyte of room: a copy begun would fail as too large, so seeing the expected
            // reason instead shows the check came before any copy.
            const FileSizeLimit limit(1'000'000);
            EXPECT_FALSE(importFile(path));
        }
        EXPECT_EQ(script->last().alert.message, QStringLiteral("The backup could not be imported."));
        EXPECT_EQ(script->last().alert.symbol, AlertSymbol::xmark);
        const QString detail = script->last().alert.detail;
        EXPECT_TRUE(detail.startsWith(c.reason + QLatin1Char('\n'))) << detail.toStdString();
        EXPECT_TRUE(detail.endsWith(c.words)) << detail.toStdString();
        // No word of free space: the refusal is about the chosen file, not the disk.
        EXPECT_FALSE(detail.contains(QStringLiteral("free some space"))) << detail.toStdString();
        // Hidden entries count too, so not even a partial copy may be left in the work folder.
        EXPECT_TRUE(QDir(workCopy(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        EXPECT_EQ(storeContents(), before);
    }
}

TEST_F(Backup, AStoredPlanThatNoPlanKnowsIsBackedUpAsTheDefaultSoTheBackupStaysReadable)
{
    store({profile(QStringLiteral("ann@x"), {})});
    // 7 is written straight to the stored object and saved, past the backup's fill routine, which
    // is how a store comes to hold a plan value no plan knows.
    viewContext().fetchProfile(QStringLiteral("ann@x")).value()->zone_Plan = 7;
    ASSERT_TRUE(viewContext().save().ok());
    const QList<Decode_Profile> backedUp = storeContents();
    // backupRecord gives such a plan as 0, and the document written from the record must read
    // back.
    EXPECT_EQ(backedUp[0].zone_Plan, 0);
    EXPECT_TRUE(BackupDocument::read(BackupDocument::write(backedUp).value()));
}

TEST_F(Backup, ImportingTheSameFileTwiceAddsNothing)
{
    const QString path = writeFile(QStringLiteral("twice.bak"), BackupDocument::write(sample()).value());
    ASSERT_TRUE(importFile(path));
    const QList<Decode_Profile> once = storeContents();
    // Two equal readings in one file profile are both stored by the first import.
    ASSERT_EQ(once[0].pfmInfo.size(), 3);
    // Now every reading of the file matches a stored one, so nothing changes.
    ASSERT_TRUE(importFile(path));
    EXPECT_EQ(storeContents(), once);
}

TEST_F(Backup, AFileThatFailsToDecodeChangesNothingAndLeavesNoCopy)
{
    store({profile(QStringLiteral("ann@x"), {reading(1.0, 300, 2.0f)})});
    const QList<Decode_Profile> before = storeContents();
    QByteArray document = BackupDocument::write(sample()).value();
    // The last profile without a birthday refuses the whole file.
    document.replace("\"birthday\" : -962000000.25,\n    \"date_format\" : 2,\n    \"email\" : \"cy@x\"",
                     "\"date_format\" : 2,\n    \"email\" : \"cy@x\"");
    ASSERT_FALSE(BackupDocument::read(document).has_value());
    QByteArray halfPair = BackupDocument::write(sample()).value();
    // A lone high surrogate escape in an e-mail: the JSON is well formed, but the text it decodes
    // to isn't valid UTF-16.
    halfPair.replace("\"bob@x\"", "\"bob\\ud800x\"");
    // Four damaged files: a profile without a birthday, a broken surrogate, text that isn't JSON,
    // and an object where the array of profiles belongs.
    const QList<QByteArray> broken{document, halfPair, "not json", "{}"};
    for (const QByteArray& content : broken) {
        // The same name every time, so a copy left by one attempt would show as the work copy
        // checked below.
        const QString path = writeFile(QStringLiteral("broken.v1.bak"), content);
        EXPECT_FALSE(importFile(path));
        EXPECT_EQ(script->last().alert.symbol, AlertSymbol::xmark);
        EXPECT_EQ(script->last().alert.message, QStringLiteral("The backup could not be imported."));
        EXPECT_EQ(storeContents(), before);
        // The copy holds someone's health data: it goes after a failure too.
        EXPECT_FALSE(QFile::exists(workCopy(QStringLiteral("broken.v1.json")))) << content.left(40).toStdString();
    }
    // At least one failure was logged with an error: prefix.
    EXPECT_FALSE(console.filter(QStringLiteral("error:")).isEmpty());
}

TEST_F(Backup, AnImportThatFailsToSaveChangesNeitherTheStoreNorItsObjects)
{
    UserDefaultHelper::setEmail(QStringLiteral("ann@x"));
    UserDefaultHelper::setDate(QStringLiteral("7 day"));
    store({profile(QStringLiteral("ann@x"), {reading(1.0, 300, 2.0f)})});
    const QList<Decode_Profile> before = storeContents();
    const ProfilePtr ann = viewContext().fetchProfile(QStringLiteral("ann@x")).value();
    // The trigger aborts any insert of a reading with PEF 666, so the import fails on its last
    // reading after the earlier profiles were merged.
    rawQuery(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON PFM WHEN NEW.pefValue = 666 "
                            "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END"));
    // This file profile matches the stored ann@x by e-mail, so it renames her and adds a reading
    // before the failure.
    Decode_Profile renamed = profile(QStringLiteral("ann@x"), {reading(2.0, 310, 2.1f)});
    renamed.name = QStringLiteral("Renamed");
    // The refused reading comes with the last profile, after every other was merged.
    const QString path = writeFile(
        QStringLiteral("refused.bak"),
        BackupDocument::write({renamed, profile(QStringLiteral("new@x"), {reading(3.0, 320, 2.2f)}),
                               profile(QStringLiteral("last@x"), {reading(4.0, 666, 2.3f)})})
            .value());

    EXPECT_FALSE(importFile(path));
    EXPECT_EQ(script->last().alert.symbol, AlertSymbol::xmark);
    // The object fetched before the import still has its old name, and the context has no pending
    // changes: the merge was undone in memory as well as in the file.
    EXPECT_EQ(ann->name, before[0].name);
    EXPECT_FALSE(viewContext().hasChanges());
    EXPECT_EQ(viewContext().fetchProfiles().value(), QList<ProfilePtr>{ann});
    EXPECT_EQ(viewContext().pfmInfo(ann).value().size(), 1);
    // ann@x is the current user, whose import would reset the date settings; they stay as they
    // were because the import failed.
    EXPECT_EQ(UserDefaultHelper::date(), QStringLiteral("7 day"));
    EXPECT_EQ(storeContents(), before);
}

// A reading whose date is missing or null is left out and counted with the readings that could
// not be read, the rest merged; a date of the wrong kind refuses the file, as any malformed value
// does.
TEST_F(Backup, AReadingWithoutAUsableDateIsCountedWithTheUnreadableOnes)
{
    const QString counted = QStringLiteral(
        "The backup was imported. Readings without a date, which Brisvale cannot show: 1. They were left "
        "out; everything else in the backup was imported.");
    const struct {
        const char* row;
        const char* date; // the member as written; none: no member
        bool imported;
    } cases[] = {
        {"missing key", nullptr, true},
        {"null", "\"measureDate\" : null,\n", true},
        {"a string", "\"measureDate\" : \"15\",\n", false},
    };
    const QList<Decode_PFM> good{reading(10.0, 300, 2.0f), reading(20.0, 310, 2.1f)};
    QList<Decode_Profile> records{profile(QStringLiteral("ann@x"), good)};
    // The middle reading, at 15 seconds, is the one each row changes; only the two others must be
    // stored.
    records[0].pfmInfo.insert(1, reading(15.0, 320, 2.5f));
    const QByteArray written = BackupDocument::write(records).value();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        QByteArray document = written;
        // The writer puts this date as the integer 15 followed by a comma and a line break, and
        // the replacement below depends on that exact form.
        ASSERT_TRUE(document.contains("\"measureDate\" : 15,\n"));
        document.replace("\"measureDate\" : 15,\n", c.date ? c.date : "");
        EXPECT_EQ(importFile(writeFile(QStringLiteral("dates.bak"), document)), c.imported);
        EXPECT_EQ(script->last().alert.message,
                  c.imported ? counted : QStringLiteral("The backup could not be imported."));
        const QList<Decode_Profile> contents = storeContents();
        ASSERT_EQ(contents.size(), c.imported ? 1 : 0);
        if (c.imported) {
            EXPECT_EQ(contents[0].pfmInfo, good);
        }
    }
}

TEST_F(Backup, AMatchedProfileTakesTheFileAttributesAndKeepsItsReadings)
{
    Decode_Profile old = profile(QStringLiteral("ann@x"),
                                 {reading(10.0, 300, 2.0f, QStringLiteral("stored note")),
                                  reading(30.0, 330, 2.2f)});
    old.name = QStringLiteral("Old name");
    old.unit_type = true;
    store({old});

    // Against the stored 10-second reading, the first file reading differs only in its note and
    // counts as a duplicate. The others differ by one PEF unit, by a FEV1 a hair above 2.0, or by
    // a tenth of a microsecond in date, and are added.
    Decode_Profile file = profile(QStringLiteral("ann@x"),
                                  {reading(10.0, 300, 2.0f, QStringLiteral("file note")),
                                   reading(10.0, 301, 2.0f), reading(10.0, 300, 2.0000002f),
                                   reading(10.0000001, 300, 2.0f)});
    // The file profile has no name, so the stored name must go as well: a match takes the file's
    // attributes whole.
    file.name.reset();
    const QString path = writeFile(QStringLiteral("merge.bak"),
                                   BackupDocument::write({file, profile(QStringLiteral("new@x"), {})}).value());
    ASSERT_TRUE(importFile(path));

    const QList<Decode_Profile> contents = storeContents();
    ASSERT_EQ(contents.size(), 2);
    Decode_Profile expected = file;
    // Kept readings first, then the three that differ in PEF, FEV1 or date.
    expected.pfmInfo = {old.pfmInfo[0], old.pfmInfo[1], file.pfmInfo[1], file.pfmInfo[2], file.pfmInfo[3]};
    // new@x comes after the matched profile, with no readings.
    EXPECT_EQ(contents[0], expected);
    EXPECT_EQ(contents[1], profile(QStringLiteral("new@x"), {}));
}

TEST_F(Backup, AReadingIsADuplicateExactlyWhenItsFev1PefAndDateEqualAStoredOne)
{
    const double date = 733000000.123456789;
    const float fev1 = 2.3f;
    store({profile(QStringLiteral("ann@x"), {reading(date, 450, fev1, QStringLiteral("stored")),
                                            reading(0.0, 300, 1.5f), reading(370.0, 370, 3.7f)})});
    struct Case {
        Decode_PFM inFile;
        bool added;
    };
    // Against the stored readings, the first three rows must count as duplicates and the last
    // three, each one step away in PEF, FEV1 or date, must be added.
    const Case cases[] = {
        {reading(date, 450, fev1, QStringLiteral("other note")), false},
        {reading(-0.0, 300, 1.5f), false}, // -0 equals 0, as a number
        {reading(370.0, 370, 3.7f), false}, // written below as a double that rounds to 3.7f
        {reading(date, 451, fev1), true},
        {reading(date, 450, std::nextafter(fev1, 3.0f)), true},
        {reading(std::nextafter(date, 1e10), 450, fev1), true},
    };
    QList<Decode_PFM> file;
    QList<Decode_PFM> expected = storeContents()[0].pfmInfo;
    for (const Case& c : cases) {
        file << c.inFile;
        if (c.added) {
            expected << c.inFile;
        }
    }
    // Twice in the file, stored by neither: both are added, as the file's own readings are not
    // compared with each other.
    file << reading(5.0, 5, 5.0f) << reading(5.0, 5, 5.0f);
    // Both copies are expected, in file order, after the added readings.
    expected << reading(5.0, 5, 5.0f) << reading(5.0, 5, 5.0f);
    QByteArray document = BackupDocument::write({profile(QStringLiteral("ann@x"), file)}).value();
    // The 370-second reading is the only one written as 3.7.
    ASSERT_EQ(document.count("\"fev1Value\" : 3.7,"), 1);
    // 3.70000000001 still becomes the same float 3.7f, so duplicates are compared on the stored
    // float, not on the text of the file.
    document.replace("\"fev1Value\" : 3.7,", "\"fev1Value\" : 3.70000000001,");
    const QString path = writeFile(QStringLiteral("dups.bak"), document);
    ASSERT_TRUE(importFile(path));
    EXPECT_EQ(storeContents()[0].pfmInfo, expected);
    // Imported again, every reading is a duplicate.
    ASSERT_TRUE(importFile(path));
    EXPECT_EQ(storeContents()[0].pfmInfo, expected);
}

TEST_F(Backup, AnEmailTwiceInTheFileUpdatesTheProfileMergedFirst)
{
    // Two stored profiles share twin@x, each holding one reading of its own.
    store({profile(QStringLiteral("twin@x"), {reading(1.0, 1, 1.0f)}),
           profile(QStringLiteral("twin@x"), {reading(2.0, 2, 2.0f)})});
    // second repeats first's e-mail, new@x, with a name and one more reading. The first file
    // profile creates new@x, and the second then merges into the profile just created.
    Decode_Profile first = profile(QStringLiteral("new@x"), {reading(3.0, 3, 3.0f)});
    Decode_Profile second = first;
    second.name = QStringLiteral("Second");
    second.pfmInfo << reading(4.0, 4, 4.0f);
    Decode_Profile twin = profile(QStringLiteral("twin@x"), {reading(2.0, 2, 2.0f)});
    twin.name = QStringLiteral("Twin");
    const QString path =
        writeFile(QStringLiteral("twice.bak"), BackupDocument::write({first, second, twin}).value());
    ASSERT_TRUE(importFile(path));

    const QList<Decode_Profile> contents = storeContents();
    ASSERT_EQ(contents.size(), 3);
    // Of two stored profiles sharing an e-mail, the first is merged into; it had no equal reading.
    EXPECT_EQ(contents[0].name, QStringLiteral("Twin"));
    EXPECT_EQ(contents[0].pfmInfo, (QList<Decode_PFM>{reading(1.0, 1, 1.0f), reading(2.0, 2, 2.0f)}));
    // The second stored twin is left as it was, though it holds a reading equal to the file
    // twin's.
    EXPECT_EQ(contents[1].pfmInfo, (QList<Decode_PFM>{reading(2.0, 2, 2.0f)}));
    // The second file profile updates the one the first created, its readings compared with
    // what the first stored.
    EXPECT_EQ(contents[2], second);
}

// A profile without an e-mail (none or an empty one) is found by its readings first, whatever its
// name and birthday now; between look-alikes (the same name and birthday) a reading that one of
// them holds decides; name and birthday decide only where the readings tell nothing. Each stored
// profile takes one profile of the file at most, and keeps its own e-mail (none or an empty one).
TEST_F(Backup, AProfileWithoutAnEmailIsFoundByItsReadingsThenByNameAndBirthday)
{
    // Copies the record and applies the edit, so each variant below starts from an unchanged ann.
    const auto edited = [](Decode_Profile record, const std::function<void(Decode_Profile&)>& edit) {
        edit(record);
        return record;
    };
    const auto named = [&](const Decode_Profile& record, std::optional<QString> name) {
        return edited(record, [&](Decode_Profile& r) { r.name = name; });
    };
    const auto holding = [&](const Decode_Profile& record, const QList<Decode_PFM>& readings) {
        return edited(record, [&](Decode_Profile& r) { r.pfmInfo = readings; });
    };
    const Decode_Profile ann = withoutEmail({}, QStringLiteral("Ann"), 100.0);
    const Decode_Profile anna = named(ann, QStringLiteral("Anna"));
    const Decode_Profile annUnborn = edited(ann, [](Decode_Profile& r) { r.birthday.reset(); });
    const Decode_PFM added = reading(400.0, 400, 4.0f);
    const Decode_PFM third = reading(102.0, 320, 2.2f);
    // Ann with a third reading of her own, at 102 seconds.
    const Decode_Profile annOfThree = holding(ann, ann.pfmInfo + QList<Decode_PFM>{third});
    // Look-alikes sharing one reading (one meter, one minute), each with two of her own.
    const Decode_PFM shared = reading(50.0, 250, 1.5f);
    // lookA is Ann plus the shared reading; lookB, below, is another Ann born the same day with
    // her own readings at 200 and 201 s plus the same shared reading.
    const Decode_Profile lookA = holding(ann, ann.pfmInfo + QList<Decode_PFM>{shared});
    const Decode_Profile twin = withoutEmail({}, QStringLiteral("Ann"), 200.0);
    const Decode_Profile lookB = holding(twin, twin.pfmInfo + QList<Decode_PFM>{shared});
    // Mo has an e-mail and holds Ann's first reading. A reading also held by a profile with an
    // e-mail must not draw the file's Ann to Mo.
    const Decode_Profile mailed = holding(withoutEmail(QStringLiteral("mo@x"), QStringLiteral("Mo"), 500.0), {ann.pfmInfo[0]});
    // Bea as she is in the file, with one reading at 900 s; as stored, she has none.
    const Decode_Profile bea = holding(withoutEmail({}, QStringLiteral("Bea"), 900.0), {reading(900.0, 390, 3.9f)});
    const Decode_Profile beaStored = holding(bea, {});
    const Decode_Profile annHoldingBeas = holding(ann, ann.pfmInfo + bea.pfmInfo);
    const Decode_Profile annBare = holding(ann, {});

    // Same name as Ann but another birthday, with readings at 300 and 301 s that the stored Ann
    // doesn't hold.
    const Decode_Profile annLater = edited(withoutEmail({}, QStringLiteral("Ann"), 300.0),
                                           [](Decode_Profile& r) { r.birthday = Timestamp{-962000000.0}; });
    const Decode_Profile annMailed = edited(ann, [](Decode_Profile& r) { r.email = QStringLiteral("ann@x"); });
    const Decode_Profile annKept = edited(ann, [](Decode_Profile& r) { r.email = QString(QLatin1String("")); });
    // Ann with her first reading and a new one at 150 s, best value 150, so she differs from ann
    // in readings and best value.
    const Decode_Profile annAgain = edited(holding(ann, {ann.pfmInfo[0], reading(150.0, 320, 2.2f)}),
                                           [](Decode_Profile& r) { r.best_Value = 150; });
    // twinA and twinB have no name, no e-mail and the same birthday; only their readings tell them
    // apart.
    const Decode_Profile twinA = withoutEmail({}, {}, 100.0);
    const Decode_Profile twinB = withoutEmail({}, {}, 200.0);
    const Decode_Profile emptyName = withoutEmail({}, QString(QLatin1String("")), 300.0);
    const Decode_Profile cy = withoutEmail({}, QStringLiteral("Cy"), 300.0);
    const Decode_Profile ben = withoutEmail({}, QStringLiteral("Ben"), 200.0);
    // stored goes into an empty store, file is then imported, and after is the store's expected
    // contents in fetch order, with new profiles after the stored ones.
    const struct {
        const char* row;
        QList<Decode_Profile> stored;
        QList<Decode_Profile> file;
        QList<Decode_Profile> after;
    } cases[] = {
        // Found by the readings, whatever was changed since the backup.
        {"renamed after the backup", {anna}, {ann}, {ann}},
        {"given a birthday after the backup", {ann}, {annUnborn}, {annUnborn}},
        {"birthday cleared after the backup", {annUnborn}, {ann}, {ann}},
        {"renamed, a reading added since", {holding(anna, anna.pfmInfo + QList<Decode_PFM>{added})}, {ann},
         {holding(ann, ann.pfmInfo + QList<Decode_PFM>{added})}},
        {"renamed, a reading deleted since", {holding(anna, {ann.pfmInfo[0]})}, {ann}, {ann}},
        {"look-alikes sharing a reading, in the store's order", {lookA, lookB}, {lookA, lookB}, {lookA, lookB}},
        {"look-alikes sharing a reading, in the other order", {lookA, lookB}, {lookB, lookA}, {lookA, lookB}},
        {"a look-alike sharing a reading, her profile deleted", {lookB}, {lookA, lookB}, {lookB, lookA}},
        {"renamed, her own readings deleted, one left that she shares with one found by hers",
         {holding(anna, {shared}), lookB}, {lookA, lookB}, {holding(lookA, QList<Decode_PFM>{shared} + ann.pfmInfo), lookB}},
        {"a reading also held by a profile with an e-mail", {mailed, anna}, {ann}, {mailed, ann}},
        {"readings split over two profiles: the one holding more", {holding(named(ann, QStringLiteral("Xa")), ann.pfmInfo),
                                                                   holding(named(ann, QStringLiteral("Ya")), {third})},
         {annOfThree}, {annOfThree, holding(named(ann, QStringLiteral("Ya")), {third})}},
        {"two tied to one stored profile: more readings take it, the other is new, not her look-alike",
         {named(annHoldingBeas, QStringLiteral("Anna")), beaStored}, {ann, bea},
         {annHoldingBeas, beaStored, bea}},
        // No reading tells: name and birthday decide.
        {"no readings, the same name and birthday", {annBare}, {annBare}, {annBare}},
        {"no readings, renamed since", {named(annBare, QStringLiteral("Anna"))}, {annBare},
         {named(annBare, QStringLiteral("Anna")), annBare}},
        {"Ann and Ben into a store holding Cy", {cy}, {ann, ben}, {cy, ann, ben}},
        {"Ann born another day, none of her readings stored", {ann}, {annLater}, {ann, annLater}},
        {"no name and an empty name", {twinA}, {emptyName}, {twinA, emptyName}},
        {"an e-mail and none", {ann}, {annMailed}, {ann, annMailed}},
        {"Ann twice in the file: the one whose readings are stored is her, her empty e-mail kept",
         {annKept}, {annAgain, ann}, {annKept, annAgain}},
        {"look-alikes in another order", {twinA, twinB}, {twinB, twinA}, {twinA, twinB}},
        {"a look-alike whose profile was deleted", {twinB}, {twinA, twinB}, {twinB, twinA}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        store(c.stored);
        // The same import, repeated below, must match the same profiles and add nothing.
        ASSERT_TRUE(importFile(writeFile(QStringLiteral("people.bak"), BackupDocument::write(c.file).value())));
        EXPECT_EQ(storeContents(), c.after);
        // Imported again, the file finds the same profiles and adds nothing.
        ASSERT_TRUE(importFile(writeFile(QStringLiteral("people.bak"), BackupDocument::write(c.file).value())));
        // The second import must leave the store as the first left it.
        EXPECT_EQ(storeContents(), c.after);
    }
}

namespace {

// The store's profiles as the seeded test tells them apart: the person of each profile stored
// before the import is the one its row was stored for.
QList<RandomPeople::Holding> holdings(const QHash<qint64, int>& personOfRow)
{
    // Each stored profile is paired with a person: the one recorded for its row before the import,
    // or else its accountID_cloud. Each reading becomes RandomPeople's number for its FEV1, date
    // and PEF, with the note left out.
    QList<RandomPeople::Holding> result;
    const QList<ProfilePtr> profiles = viewContext().fetchProfiles().value();
    for (const ProfilePtr& stored : profiles) {
        // Profiles the import created have no recorded row, so their accountID_cloud from the file
        // names the person.
        RandomPeople::Holding holding{personOfRow.value(stored->objectID(), stored->accountID_cloud),
                                      stored->accountID_cloud, {}};
        const QList<PFMPtr> readings = viewContext().pfmInfo(stored).value();
        for (const PFMPtr& pfm : readings) {
            holding.readings << RandomPeople::numberOf(Decode_PFM{pfm->fev1Value, pfm->measureDate, {}, pfm->pefValue});
        }
        result << holding;
    }
    return result;
}

// Edits the stored profiles as the people were edited after their backup; answers the person of
// each profile kept, by its row.
QHash<qint64, int> editAsThePeopleWere(const RandomPeople& people)
{
    // Profiles are taken to come back in the order they were stored, so profile i belongs to
    // person i.
    QHash<qint64, int> personOfRow;
    const QList<ProfilePtr> profiles = viewContext().fetchProfiles().value();
    for (qsizetype index = 0; index < profiles.size(); ++index) {
        const RandomPeople::Person& person = people.people()[index];
        const ProfilePtr& profile = profiles[index];
        // A deleted person leaves no row in personOfRow, so a profile the import makes again for
        // her is told by its accountID_cloud.
        if (person.deleted) {
            viewContext().deleteProfile(profile);
            continue;
        }
        personOfRow.insert(profile->objectID(), person.edited.accountID_cloud);
        profile->name = person.edited.name;
        profile->birthday = person.edited.birthday;
        // Stored readings missing from the edited person are deleted.
        const QSet<int> kept = RandomPeople::numbersOf(person.edited);
        const QList<PFMPtr> readings = viewContext().pfmInfo(profile).value();
        for (const PFMPtr& pfm : readings) {
            if (!kept.contains(RandomPeople::numberOf(Decode_PFM{pfm->fev1Value, pfm->measureDate, {}, pfm->pefValue}))) {
                viewContext().deleteReading(pfm);
            }
        }
        // Readings the edited person has but the backup lacks are added through the import's
        // insert, as if measured after the backup.
        const QSet<int> backedUp = RandomPeople::numbersOf(person.backedUp);
        for (const Decode_PFM& pfm : person.edited.pfmInfo) {
            if (!backedUp.contains(RandomPeople::numberOf(pfm))) {
                BackupProcess::insertReadingFromBackup(profile, pfm);
            }
        }
    }
    // One save for every edit, before the import reads the store.
    EXPECT_TRUE(viewContext().save().ok());
    return personOfRow;
}

}

// Stores of several people without an e-mail, backed up, edited at random (renamed, birthday set
// or cleared, readings deleted or added, a profile deleted, the file's order reversed), the
// backup imported into the edited store and into an empty one: each time no reading is lost,
// doubled or given to another person, and importing the file again adds nothing. The matching
// alone meets the same people in many more seeds in its own test.
TEST_F(Backup, PeopleWithoutAnEmailStayApartThroughEditsAndImportsOfAnOldBackup)
{
    // Forty seeds, each a new set of random people and edits; a failing seed is named in the
    // report so it can be run again.
    constexpr quint32 seeds = 40;
    // The current user is someone else: no import renews the date window.
    const auto clearStore = [] {
        closeViewContext();
        TestEnvironment::clearUserFolders();
        // The current user's e-mail is set after every clear, since clearing the user folders also
        // clears it.
        UserDefaultHelper::setEmail(QStringLiteral("someone@else"));
    };
    for (quint32 seed = 1; seed <= seeds; ++seed) {
        clearStore();
        // The seed decides the people, their backup, their edits and the file's order.
        const RandomPeople people(seed);
        QList<Decode_Profile> backedUp;
        for (const RandomPeople::Person& person : people.people()) {
            backedUp << person.backedUp;
        }
        store(backedUp);
        QHash<qint64, int> personOfRow = editAsThePeopleWere(people);
        const QString path = writeFile(QStringLiteral("people.bak"), BackupDocument::write(people.file()).value());
        QStringList broken;
        // The same file goes first into the edited store, then into an emptied one.
        for (const bool emptied : {false, true}) {
            if (emptied) {
                clearStore();
                // In an empty store every profile comes from the file, so no row maps to a person
                // in advance.
                personOfRow.clear();
            }
            const QString into = emptied ? QStringLiteral("into an empty store: ") : QStringLiteral("into the edited store: ");
            if (!importFile(path)) {
                broken << into + QStringLiteral("refused");
                continue;
            }
            const QList<RandomPeople::Holding> imported = holdings(personOfRow);
            // The second argument is true only for the edited store, whose stored profiles the
            // file had to match.
            for (const QString& promise : people.brokenPromises(imported, !emptied)) {
                broken << into + promise;
            }
            // A second import that changes any holding breaks the promise that importing again
            // adds nothing.
            if (!importFile(path) || holdings(personOfRow) != imported) {
                broken << into + QStringLiteral("a second import changed the store");
            }
        }
        // Failures are gathered per seed and reported once, with the people described, so one
        // seed's report shows all that went wrong.
        if (!broken.isEmpty()) {
            ADD_FAILURE() << "seed " << seed << ":\n  " << broken.join(QStringLiteral("\n  ")).toStdString() << "\n"
                          << people.described();
        }
    }
}

TEST_F(Backup, OnlyImportingTheCurrentUserRenewsTheDateWindow)
{
    // A window far from every reading below, so a renewal shows.
    const QDateTime window(QDate(2020, 1, 1), QTime(0, 0));
    UserDefaultHelper::setEmail(QStringLiteral("ann@x"));
    UserDefaultHelper::setFrom(window);
    UserDefaultHelper::setTo(window);
    UserDefaultHelper::setDate(QStringLiteral("7 day"));
    UserDefaultHelper::setTime(QStringLiteral("00:00-11:59"));

    // bob@x is not the current user, so his import leaves the window and the date choice alone.
    const QString other = writeFile(QStringLiteral("other.bak"),
                                    BackupDocument::write({profile(QStringLiteral("bob@x"), {reading(5.0, 1, 1.0f)})}).value());
    ASSERT_TRUE(importFile(other));
    EXPECT_EQ(UserDefaultHelper::from(), window);
    EXPECT_EQ(UserDefaultHelper::date(), QStringLiteral("7 day"));

    // ann@x's readings at 86400 and 0 seconds, listed out of order.
    const QString current = writeFile(
        QStringLiteral("current.bak"),
        BackupDocument::write({profile(QStringLiteral("ann@x"), {reading(86400.0, 1, 1.0f), reading(0.0, 2, 1.0f)})}).value());
    ASSERT_TRUE(importFile(current));
    // From takes the earlier reading, at 0 s, while to and limitTo take the later one, at 86400 s.
    // Date becomes ALL and time All day.
    EXPECT_EQ(UserDefaultHelper::from(), Timestamp{0.0}.toDateTime());
    EXPECT_EQ(UserDefaultHelper::to(), Timestamp{86400.0}.toDateTime());
    EXPECT_EQ(UserDefaultHelper::limitTo(), Timestamp{86400.0}.toDateTime());
    EXPECT_EQ(UserDefaultHelper::date(), QStringLiteral("ALL"));
    EXPECT_EQ(UserDefaultHelper::time(), QStringLiteral("All day"));
}

TEST_F(Backup, TheWorkFolderIsEmptiedBeforeTheCopy)
{
    ASSERT_TRUE(QDir().mkpath(workCopy(QString())));
    // A stray file directly in JsonFile, beside BAK2JSON, must go too, so the emptying covers the
    // whole work tree.
    QFile stale(StoreFile::folderPath() + QStringLiteral("/JsonFile/stale.txt"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    // A leftover copy of the same name would block the new copy.
    QFile leftover(workCopy(QStringLiteral("same.json")));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    // [] is a backup of no profiles, so the import succeeds and adds nothing.
    const QString path = writeFile(QStringLiteral("same.bak"), "[]");
    ASSERT_TRUE(importFile(path));
    EXPECT_FALSE(QFile::exists(StoreFile::folderPath() + QStringLiteral("/JsonFile/stale.txt")));
    EXPECT_FALSE(QFile::exists(workCopy(QStringLiteral("same.json"))));
    // The logged lines give the copy's name, the source as a file URL and the work copy's URL,
    // each on its own line.
    EXPECT_TRUE(console.contains(QStringLiteral("fileName -> same.json\ncopyPath: ")
                                 + QUrl::fromLocalFile(path).toString() + QStringLiteral("\nnewURL: ")
                                 + QUrl::fromLocalFile(workCopy(QStringLiteral("same.json"))).toString()));
    EXPECT_TRUE(storeContents().isEmpty());
}

TEST_F(Backup, AFileThatCannotBeCopiedGivesTheFailureAlertWithItsSymbol)
{
    // No file exists at this path, so the copy into the work folder fails.
    script->answerPath(QDir(files.path()).filePath(QStringLiteral("missing.bak")));
    script->answer(Alert::firstButton);
    EXPECT_FALSE(BackupProcess::importStore(nullptr));
    EXPECT_EQ(script->last().alert.symbol, AlertSymbol::xmark);
    EXPECT_EQ(script->last().alert.message, QStringLiteral("The backup could not be imported."));
}

TEST_F(Backup, AFailedWriteLeavesNoFileAndShowsTheFailureAlert)
{
    store(sample());
    // The answered folder doesn't exist, so the export fails.
    const QString missing = QDir(files.path()).filePath(QStringLiteral("gone"));
    script->answerPath(missing);
    script->answer(Alert::firstButton);
    BackupProcess::exportStore(nullptr);
    EXPECT_EQ(script->last().alert.symbol, AlertSymbol::xmark);
    EXPECT_EQ(script->last().alert.message, QStringLiteral("The backup could not be saved."));
    // The failed export must not create the missing folder.
    EXPECT_FALSE(QDir(missing).exists());
    // Nor may it leave any file in the chosen folder.
    EXPECT_TRUE(QDir(files.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(Backup, ADiskThatFillsDuringAnExportIsToldWithItsReasonAndKeepsTheEarlierBackup)
{
    QList<Decode_Profile> records = sample();
    // A 40,000-character note makes the document larger than every room tried below.
    records[0].pfmInfo[0].note = QString(40'000, QLatin1Char('n'));
    store(records);
    AppClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(14, 30, 5)));
    const QString path = QDir(files.path()).filePath(QStringLiteral("Export_QFDB_20240315143005.bak"));
    const QByteArray earlier("an earlier backup of the same name");
    // A file already stands at the export's name. After each failed attempt it must keep its bytes
    // and stay the only file, hidden ones included.
    writeFile(QFileInfo(path).fileName(), earlier);
    // 0 leaves no room at all, 10,000 lets part of the document be written, and 40,000 still falls
    // short of the note alone.
    for (const qint64 room : {0, 10'000, 40'000}) {
        script->answerPath(files.path());
        script->answer(Alert::firstButton);
        {
            // The limit ends with this block, so the checks after it read the file freely.
            const FileSizeLimit limit(room);
            BackupProcess::exportStore(nullptr);
        }
        EXPECT_EQ(script->last().alert.symbol, AlertSymbol::xmark) << room;
        EXPECT_EQ(script->last().alert.message, QStringLiteral("The backup could not be saved.")) << room;
        EXPECT_TRUE(script->last().alert.detail.endsWith(QStringLiteral("(File too large)"))) << room;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), earlier) << room;
        EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
    }
}

TEST_F(Backup, CancelledPanelsDoNothing)
{
    store(sample());
    // Each call sees a cancel at its panel.
    script->answerCancel();
    BackupProcess::exportStore(nullptr);
    script->answerCancel();
    EXPECT_FALSE(BackupProcess::importStore(nullptr));
    // Exactly the two panels were shown and no queued answer was left over, so neither call went
    // on to an alert after its cancel.
    EXPECT_EQ(script->shown().size(), 2);
    EXPECT_EQ(script->unusedAnswers(), 0);
    // The cancelled import never made its work folder.
    EXPECT_FALSE(QDir(StoreFile::folderPath() + QStringLiteral("/JsonFile")).exists());
}

TEST_F(Backup, AnEmptyStoreExportsAnEmptyArrayAndImportingItChangesNothing)
{
    script->answerPath(files.path());
    script->answer(Alert::firstButton);
    BackupProcess::exportStore(nullptr);
    // With the clock unpinned, the name is found by its extension; exactly one backup must be
    // written.
    const QStringList written = QDir(files.path()).entryList({QStringLiteral("*.bak")});
    ASSERT_EQ(written.size(), 1);
    const QString path = QDir(files.path()).filePath(written.first());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file reads back as an empty list of profiles.
    EXPECT_EQ(BackupDocument::read(file.readAll()), QList<Decode_Profile>());
    EXPECT_TRUE(importFile(path));
    EXPECT_TRUE(storeContents().isEmpty());
}

// Another program may replace the store's file by a rename, or remove it, while Brisvale has it
// open (through a link, SQLite would write on into the file the link led to): an import then
// merges nothing, into neither file, and says why.
TEST_F(Backup, AStoreFileReplacedOrRemovedWhileOpenTakesNoImport)
{
    using StoreFiles::FileChange;
    // Each row names how StoreFiles changes the open store file and whether the store was opened
    // through a link.
    const StoreFiles::OpenFileChange cases[] = {
        {"the same file", false, FileChange::none},
        {"replaced by a rename", false, FileChange::renamedOver},
        {"removed", false, FileChange::removed},
        {"a link replaced by a rename", true, FileChange::renamedOver},
    };
    // The sample holds ann@x, bob@x and cy@x, so importing it into a store holding ann@x gives
    // three profiles when the import is taken.
    const QString path = writeFile(QStringLiteral("whole.bak"), BackupDocument::write(sample()).value());
    const QString profiles = QStringLiteral("SELECT count(*) FROM Profile");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        // The path the store was opened by: a link when the row says so, otherwise the store file
        // itself.
        const QString opened = test.throughLink ? StoreFiles::linkToDrive() : StoreFile::filePath();
        store({profile(QStringLiteral("ann@x"), {reading(1.0, 300, 2.0f)})});
        const ProfilePtr ann = viewContext().fetchProfile(QStringLiteral("ann@x")).value();
        // The change comes after the store is open and ann@x is fetched, so the open store no
        // longer matches the name it was opened by.
        StoreFiles::changeFile(test.change);

        // Only the unchanged file takes the import; in every case the work copy is gone
        // afterwards.
        EXPECT_EQ(importFile(path), test.change == FileChange::none);
        EXPECT_FALSE(QFile::exists(workCopy(QStringLiteral("whole.json"))));
        if (test.change == FileChange::none) {
            // Counted straight from the file opened: 3 profiles, ann@x merged into her own and
            // bob@x and cy@x added.
            EXPECT_EQ(rawFileQuery(opened, profiles).toInt(), sample().size());
            continue;
        }
        EXPECT_EQ(script->last().alert.symbol, AlertSymbol::xmark);
        EXPECT_EQ(script->last().alert.message,
                  QStringLiteral("Another program replaced or removed Brisvale's store while Brisvale was open, "
                                 "so the backup was not imported: the store was not changed. Quit Brisvale and "
                                 "open it again, then import the backup again."));
        EXPECT_FALSE(viewContext().hasChanges());
        EXPECT_EQ(viewContext().fetchProfiles().value(), QList<ProfilePtr>{ann});
        EXPECT_EQ(viewContext().pfmInfo(ann).value().size(), 1);
        // After a rename over, a file stands at the store's path again; after a removal none does.
        EXPECT_EQ(QFileInfo::exists(StoreFile::filePath()), test.change == FileChange::renamedOver);
        if (test.change == FileChange::renamedOver) {
            // The file now at the store's path holds one profile, so nothing was merged into it.
            EXPECT_EQ(rawStoreQuery(profiles).toInt(), 1);
        }
        if (test.throughLink) {
            // Read through the link's path, one profile still, so nothing was merged there either.
            EXPECT_EQ(rawFileQuery(opened, profiles).toInt(), 1);
        }
    }
}
