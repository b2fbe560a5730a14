/*
 * Tests how StoreContext keeps one object per stored row and how fetches treat pending changes.
 * They also cover lookups by email and by identifier, and how deleting a profile takes its
 * readings along. Further tests check that a refused or failed save discards every pending change
 * and leaves the file as it was, and that floats, dates and texts read back exactly. Most tests
 * run on the FreshStore fixture, and many call closeViewContext and reopen to check rows read back
 * from the file rather than objects still in memory. ChangeWhileSaving registers an SQL function
 * and a temporary trigger on the store's connection, so a test can change the store's file in the
 * middle of a save.
 */
#include "StoreFiles.h"
#include "StoreTestSupport.h"

#include "support/CodeUnits.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QSqlDriver>

#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace {

// Another program changing the store's file while a save writes its readings: a trigger of the
// store's own connection (a temporary one, which the file never holds) calls an SQL function of
// this test at the first new reading, after the save's first look at the file.
class ChangeWhileSaving {
public:
    // Takes the existing connection named "Brisvale" and registers change_store_file on its raw
    // handle, with this object as the function's user data. It then creates a temporary trigger
    // that calls the function after each insert into main.PFM. Because the function reaches the
    // object through a raw pointer, the object has to stay alive until the save that fires the
    // trigger has returned.
    explicit ChangeWhileSaving(StoreFiles::FileChange change) : change(change)
    {
        // Passing false asks Qt not to open the connection, so the call only looks up the one the
        // store already uses.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("Brisvale"), false);
        // The driver hands its handle back as a QVariant holding an sqlite3 pointer, so constData
        // points at that pointer and is dereferenced once.
        sqlite3* handle = *static_cast<sqlite3* const*>(db.driver()->handle().constData());
        // Takes no arguments, uses UTF-8 and has no step, final or destroy callbacks, which makes
        // it a plain scalar function.
        sqlite3_create_function_v2(handle, "change_store_file", 0, SQLITE_UTF8, this, &run,
                                   nullptr, nullptr, nullptr);
        QSqlQuery trigger(db);
        // A TEMP trigger lives in this connection's temporary schema, so it fires for the save's
        // own inserts but is never written into the store's file.
        EXPECT_TRUE(trigger.exec(QStringLiteral(
            "CREATE TEMP TRIGGER change_store_file AFTER INSERT ON main.PFM"
            " BEGIN SELECT change_store_file(); END")));
    }

    // Set by the first call of the function; the tests check it to prove the file really changed
    // during the save.
    bool changed = false;

private:
    // Argument count and values are ignored, since the function is registered with zero arguments.
    static void run(sqlite3_context* context, int, sqlite3_value**)
    {
        auto* self = static_cast<ChangeWhileSaving*>(sqlite3_user_data(context));
        // Only the first inserted row changes the file, so a save that inserts several readings
        // still changes it exactly once.
        if (!self->changed) {
            self->changed = true;
            StoreFiles::changeFile(self->change);
        }
        // The trigger's SELECT discards the result; null is returned only so SQLite gets a result
        // at all.
        sqlite3_result_null(context);
    }

    StoreFiles::FileChange change;
};

// Lists the identifiers in the order of the readings. This lets tests compare rows across a
// reopen, where the objects are new and pointer comparison would fail.
QList<qint64> idsOf(const QList<PFMPtr>& readings)
{
    QList<qint64> ids;
    for (const PFMPtr& reading : readings) {
        ids << reading->objectID();
    }
    return ids;
}

}

using StoreIdentity = FreshStore;

// Within one open context, each fetch of the same row gives back the same shared object; after
// closeViewContext, new objects stand for the same rows.
TEST_F(StoreIdentity, OneObjectPerRowUntilTheStoreIsClosed)
{
    const ProfilePtr profile = storedProfile(QStringLiteral("a@b.c"), {100.0, 200.0});
    StoreContext& context = viewContext();
    EXPECT_EQ(context.fetchProfiles().value(), QList<ProfilePtr>{profile});
    EXPECT_EQ(context.fetchProfile(QStringLiteral("a@b.c")).value(), profile);
    const QList<PFMPtr> readings = context.pfmInfo(profile).value();
    ASSERT_EQ(readings.size(), 2);
    // A second pfmInfo call returns the same objects, not copies read again.
    EXPECT_EQ(context.pfmInfo(profile).value(), readings);
    EXPECT_EQ(context.existingReading(readings[1]->objectID()).value(), readings[1]);
    // accountID() yields the owning profile object itself, not a number.
    EXPECT_EQ(readings[0]->accountID(), profile);

    closeViewContext();
    const ProfilePtr reopened = viewContext().fetchProfile(QStringLiteral("a@b.c")).value();
    ASSERT_TRUE(reopened);
    // A different object after the reopen, but the same row identifier.
    EXPECT_NE(reopened, profile);
    EXPECT_EQ(reopened->objectID(), profile->objectID());
    const QList<PFMPtr> fromFile = viewContext().pfmInfo(reopened).value();
    EXPECT_EQ(idsOf(fromFile), idsOf(readings));
    EXPECT_EQ(
        viewContext().existingReading(readings[0]->objectID()).value()->accountID(), reopened);
}

// A new object gets identifier 0 until the save gives it its row, yet it already shows in fetches:
// after the stored rows, and for readings at the end of the profile's list.
TEST_F(StoreIdentity, NewObjectsShowInFetchesBeforeTheSaveAndLinkBothEnds)
{
    const ProfilePtr stored = storedProfile(QStringLiteral("first"), {10.0});
    StoreContext& context = viewContext();
    const ProfilePtr added = context.insertProfile();
    EXPECT_EQ(added->objectID(), 0);
    EXPECT_EQ(context.fetchProfiles().value(), (QList<ProfilePtr>{stored, added}));
    const PFMPtr reading = context.insertReading(stored);
    EXPECT_EQ(reading->accountID(), stored);
    EXPECT_EQ(context.pfmInfo(stored).value().last(), reading);
    EXPECT_TRUE(context.hasChanges());
    // The date is set first because a reading without one makes the whole save fail (see
    // ADatelessReadingRefusesTheSave).
    reading->measureDate = Timestamp{20.0};
    ASSERT_TRUE(context.save().ok());
    EXPECT_FALSE(context.hasChanges());
    // The save assigns the row identifier to the same object, so existingReading finds that object
    // rather than a fresh copy.
    EXPECT_GT(reading->objectID(), 0);
    EXPECT_EQ(context.existingReading(reading->objectID()).value(), reading);
}

// A profile saved without any field set reads back from the file with zeros and absent values, and
// reading it back leaves nothing pending.
TEST_F(StoreIdentity, NewProfilesHaveTheStoreDefaults)
{
    ProfilePtr profile = viewContext().insertProfile();
    ASSERT_TRUE(viewContext().save().ok());
    closeViewContext();
    // value(0) yields a null pointer on an empty list, which the next assertion catches instead of
    // a crash.
    profile = viewContext().fetchProfiles().value().value(0);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->accountID_cloud, 0);
    EXPECT_EQ(profile->best_Value, 0);
    // Each of these converts to false for a profile saved without them.
    EXPECT_FALSE(profile->best_Value_Type || profile->gender || profile->region
        || profile->time_format || profile->unit_type);
    EXPECT_EQ(profile->date_format, 0);
    EXPECT_EQ(profile->height, 0.0f);
    EXPECT_EQ(profile->weight, 0.0f);
    EXPECT_EQ(profile->zone_Plan, 0);
    EXPECT_FALSE(profile->birthday || profile->email || profile->name);
    EXPECT_FALSE(viewContext().hasChanges());
}

// The save writes the changes of objects that only the context still holds, and only then lets
// them go. Objects someone else holds survive as the same instances.
TEST_F(StoreIdentity, ASaveLetsGoOfObjectsNobodyHoldsAndKeepsTheirChanges)
{
    const ProfilePtr profile = storedProfile(QStringLiteral("a"), {1.0, 2.0});
    // Only a weak reference is kept here, so the context is the only owner left once the temporary
    // returned by the helper is gone.
    std::weak_ptr<Profile> other = storedProfile(QStringLiteral("b"));
    StoreContext& context = viewContext();
    const PFMPtr held = context.pfmInfo(profile).value()[1];
    std::weak_ptr<PFM> dropped = context.pfmInfo(profile).value()[0];
    // Changed, then let go by everyone but the context: the change is still saved.
    context.fetchProfile(QStringLiteral("b")).value()->name = QStringLiteral("B");
    dropped.lock()->pefValue = 333;
    held->note = QStringLiteral("kept");
    // The pending name change keeps profile "b" alive inside the context until the save.
    ASSERT_FALSE(other.expired());
    ASSERT_TRUE(context.save().ok());

    // Both objects were released by the save, since nothing outside the context held them.
    EXPECT_TRUE(dropped.expired());
    EXPECT_TRUE(other.expired());
    const QList<PFMPtr> again = context.pfmInfo(profile).value();
    EXPECT_EQ(again[1], held);
    // Read again from the file, so the value shows the change written for the object that was
    // dropped.
    EXPECT_EQ(again[0]->pefValue, 333);
    EXPECT_EQ(context.fetchProfile(QStringLiteral("b")).value()->name, QStringLiteral("B"));
    closeViewContext();
    EXPECT_EQ(viewContext().fetchProfile(QStringLiteral("b")).value()->name, QStringLiteral("B"));
}

using StoreEmail = FreshStore;

// Email matching is exact: case and trailing spaces count, nullopt matches only profiles without
// an email, and an empty string matches only empty ones.
TEST_F(StoreEmail, MatchesExactlyAndAnAbsentEmailMatchesOnlyProfilesWithout)
{
    const ProfilePtr upper = storedProfile(QStringLiteral("Anna@x.org"));
    const ProfilePtr lower = storedProfile(QStringLiteral("anna@x.org"));
    const ProfilePtr spaced = storedProfile(QStringLiteral("anna@x.org "));
    const ProfilePtr none = storedProfile(std::nullopt);
    const ProfilePtr empty = storedProfile(QString());
    const ProfilePtr twin = storedProfile(QStringLiteral("anna@x.org"));
    // Reopening makes every lookup below compare against values read from the file rather than the
    // objects created above.
    closeViewContext(); // the comparison must hold for rows read back from the file as well

    StoreContext& context = viewContext();
    const auto idOf = [&](const std::optional<QString>& email) {
        const ProfilePtr found = context.fetchProfile(email).value();
        // -1 means nothing was found; saved rows have identifiers above 0.
        return found ? found->objectID() : qint64(-1);
    };
    EXPECT_EQ(idOf(QStringLiteral("anna@x.org")), lower->objectID());
    // Both "lower" and "twin" carry this email, so the list has two entries while fetchProfile
    // returns a single one.
    EXPECT_EQ(context.fetchProfiles(QStringLiteral("anna@x.org")).value().size(), 2);
    EXPECT_EQ(idOf(QStringLiteral("Anna@x.org")), upper->objectID());
    EXPECT_EQ(idOf(QStringLiteral("anna@x.org ")), spaced->objectID());
    EXPECT_EQ(idOf(std::nullopt), none->objectID());
    // The profile stored with a null QString is found by an empty literal, so null and empty text
    // count as the same value, and neither matches an absent email.
    EXPECT_EQ(idOf(QStringLiteral("")), empty->objectID());
    // No case folding: upper-case letters match neither stored spelling.
    EXPECT_EQ(idOf(QStringLiteral("ANNA@X.ORG")), -1);
    // With two matches, fetchProfile gave the earlier row ("lower"), and fetchProfiles lists the
    // later one second.
    EXPECT_EQ(twin->objectID(),
        context.fetchProfiles(QStringLiteral("anna@x.org")).value()[1]->objectID());
}

// An unsaved email change counts at once: the profile is found under the new email and no longer
// under the old one.
TEST_F(StoreEmail, PendingChangesOfTheEmailCount)
{
    const ProfilePtr profile = storedProfile(QStringLiteral("old@x.org"));
    profile->email = QStringLiteral("new@x.org");
    EXPECT_FALSE(viewContext().fetchProfile(QStringLiteral("old@x.org")).value());
    EXPECT_EQ(viewContext().fetchProfile(QStringLiteral("new@x.org")).value(), profile);
}

using StoreObjectID = FreshStore;

// existingReading reports an error when a reading is pending deletion, deleted, identified by 0
// (the identifier of unsaved objects) or absent from the store.
TEST_F(StoreObjectID, FindsStoredReadingsAndReportsMissingOnesAsErrors)
{
    const ProfilePtr profile = storedProfile(QStringLiteral("a"), {1.0, 2.0, 3.0});
    StoreContext& context = viewContext();
    const QList<PFMPtr> readings = context.pfmInfo(profile).value();
    const qint64 last = readings[2]->objectID();

    context.deleteReading(readings[2]);
    EXPECT_FALSE(context.existingReading(last).ok()); // pending deletion
    ASSERT_TRUE(context.save().ok());
    const StoreResult<PFMPtr> deleted = context.existingReading(last);
    ASSERT_FALSE(deleted.ok());
    // The error carries a non-empty description, not just a failed status.
    EXPECT_FALSE(deleted.error().description.isEmpty());
    EXPECT_FALSE(context.existingReading(0).ok());
    EXPECT_FALSE(context.existingReading(999999).ok());

    // Identifiers are never reused: a new reading can't be found under a deleted one's.
    PFMPtr added = context.insertReading(profile);
    added->measureDate = Timestamp{4.0};
    ASSERT_TRUE(context.save().ok());
    // A new row gets an identifier above the deleted last one, so a stale identifier never points
    // at a different reading.
    EXPECT_GT(added->objectID(), last);
    closeViewContext();
    EXPECT_FALSE(viewContext().existingReading(last).ok());
    // The reading stored with date 1.0 keeps its date across the deletion, the insert and the
    // reopen.
    EXPECT_EQ(
        viewContext().existingReading(readings[0]->objectID()).value()->measureDate->seconds, 1.0);
}

// The same rules as for readings, checked through existingProfile.
TEST_F(StoreObjectID, FindsStoredProfilesAndReportsMissingOnesAsErrors)
{
    const ProfilePtr kept = storedProfile(QStringLiteral("kept"));
    const ProfilePtr gone = storedProfile(QStringLiteral("gone"));
    const qint64 keptId = kept->objectID();
    const qint64 goneId = gone->objectID();
    StoreContext& context = viewContext();
    EXPECT_EQ(context.existingProfile(keptId).value(), kept);
    context.deleteProfile(gone);
    EXPECT_FALSE(context.existingProfile(goneId).ok()); // pending deletion
    ASSERT_TRUE(context.save().ok());
    // The loop covers a deleted row, the unsaved identifier 0 and an absent one; streaming id
    // labels a failure with the value that caused it.
    for (const qint64 id : {goneId, qint64(0), qint64(999999)}) {
        EXPECT_FALSE(context.existingProfile(id).ok()) << id;
    }
    closeViewContext();
    EXPECT_EQ(viewContext().existingProfile(keptId).value()->email, QStringLiteral("kept"));
}

using StoreDelete = FreshStore;

// Deleting a profile also deletes its stored readings and drops an unsaved reading inserted for
// it. The rest of the store is left alone.
TEST_F(StoreDelete, DeletingAProfileTakesItsReadingsAlong)
{
    const ProfilePtr gone = storedProfile(QStringLiteral("gone"), {1.0, 2.0});
    const ProfilePtr kept = storedProfile(QStringLiteral("kept"), {3.0});
    StoreContext& context = viewContext();
    const QList<PFMPtr> goneReadings = context.pfmInfo(gone).value();
    // Dated, so this reading on its own would be savable; it is dropped only because its profile
    // goes.
    PFMPtr unsaved = context.insertReading(gone);
    unsaved->measureDate = Timestamp{5.0};

    context.deleteProfile(gone);
    // pfmInfo of a deleted profile succeeds with an empty list rather than an error.
    EXPECT_TRUE(context.pfmInfo(gone).value().isEmpty());
    EXPECT_FALSE(context.existingReading(goneReadings[0]->objectID()).ok());
    ASSERT_TRUE(context.save().ok());

    // One profile and one reading are left, both belonging to "kept".
    EXPECT_EQ(rowCount(QStringLiteral("Profile")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("PFM")), 1);
    EXPECT_EQ(context.fetchProfiles().value(), QList<ProfilePtr>{kept});
    EXPECT_EQ(context.pfmInfo(kept).value().size(), 1);
    EXPECT_FALSE(context.existingReading(goneReadings[1]->objectID()).ok());
}

// An object inserted and deleted before any save leaves nothing pending, and the save writes no
// row.
TEST_F(StoreDelete, DeletingNewObjectsJustDropsThem)
{
    StoreContext& context = viewContext();
    const ProfilePtr profile = context.insertProfile();
    const PFMPtr reading = context.insertReading(profile);
    context.deleteReading(reading);
    EXPECT_TRUE(context.pfmInfo(profile).value().isEmpty());
    context.deleteProfile(profile);
    EXPECT_FALSE(context.hasChanges());
    EXPECT_TRUE(context.save().ok());
    EXPECT_EQ(rowCount(QStringLiteral("Profile")), 0);
}

using StoreRollback = FreshStore;

// One dateless reading refuses the whole save. The context then throws away every pending change:
// field edits return to their stored values, the deletion is undone and the new readings are gone.
TEST_F(StoreRollback, ADatelessReadingRefusesTheSaveAndNothingPendingSurvives)
{
    const ProfilePtr profile = storedProfile(QStringLiteral("a"), {1.0, 2.0});
    StoreContext& context = viewContext();
    const QList<PFMPtr> readings = context.pfmInfo(profile).value();
    profile->best_Value = 450;
    readings[0]->note = QStringLiteral("edited");
    context.deleteReading(readings[1]);
    PFMPtr dated = context.insertReading(profile);
    dated->measureDate = Timestamp{3.0};
    // The returned reading is not kept here; the context alone holds it as a pending insert.
    context.insertReading(profile); // no date

    const StoreStatus saved = context.save();
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(
        saved.error().description, QStringLiteral("A reading without a date can't be stored"));
    // best_Value goes back to the stored value and the note becomes absent again, because the
    // edits were discarded, not merely left unsaved.
    EXPECT_EQ(profile->best_Value, 0);
    EXPECT_FALSE(readings[0]->note);
    // The deleted reading is back and both new ones are gone; the list holds the same objects as
    // before the edits.
    EXPECT_EQ(context.pfmInfo(profile).value(), readings);
    EXPECT_FALSE(context.hasChanges());

    // A later, unrelated save commits none of it.
    profile->name = QStringLiteral("Ann");
    ASSERT_TRUE(context.save().ok());
    closeViewContext();
    const ProfilePtr reopened = viewContext().fetchProfile(QStringLiteral("a")).value();
    EXPECT_EQ(reopened->name, QStringLiteral("Ann"));
    EXPECT_EQ(reopened->best_Value, 0);
    EXPECT_EQ(idsOf(viewContext().pfmInfo(reopened).value()), idsOf(readings));
    EXPECT_FALSE(viewContext().pfmInfo(reopened).value()[0]->note);
}

// A trigger aborts the second insert after the first succeeded in the same transaction. The
// rollback must leave both the file and the in-memory objects as they were before the edits.
TEST_F(StoreRollback, ADatabaseFailureHalfWayLeavesStoreAndObjectsAsBefore)
{
    const ProfilePtr profile = storedProfile(QStringLiteral("a"), {1.0});
    // Only the reading with pefValue 666 is refused; the one with 300 goes in first, so the
    // rollback has to undo a write that already happened.
    rawQuery(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON PFM WHEN NEW.pefValue = 666 "
                            "BEGIN SELECT RAISE(ABORT, 'refused by trigger'); END"));
    StoreContext& context = viewContext();
    profile->name = QStringLiteral("changed");
    const ProfilePtr added = context.insertProfile();
    for (const qint32 pef : {300, 666}) {
        PFMPtr reading = context.insertReading(profile);
        reading->pefValue = pef;
        reading->measureDate = Timestamp{2.0};
    }
    const StoreStatus saved = context.save();
    ASSERT_FALSE(saved.ok());
    // The database's own message reaches the error's details.
    EXPECT_TRUE(saved.error().details.contains(QStringLiteral("refused by trigger")));
    EXPECT_FALSE(profile->name);
    // The inserted profile never got its identifier and is no longer listed, so the failed save
    // dropped it.
    EXPECT_EQ(added->objectID(), 0);
    EXPECT_EQ(context.fetchProfiles().value(), QList<ProfilePtr>{profile});
    EXPECT_EQ(context.pfmInfo(profile).value().size(), 1);
    EXPECT_EQ(rowCount(QStringLiteral("Profile")), 1);
    EXPECT_EQ(rowCount(QStringLiteral("PFM")), 1);
    // The profile's name column in the file is still NULL.
    EXPECT_TRUE(rawQuery(QStringLiteral("SELECT name FROM Profile")).isNull());
    // No pending change survived the failure, so this save writes nothing and PFM keeps one row.
    EXPECT_TRUE(context.save().ok()); // nothing left to write
    EXPECT_EQ(rowCount(QStringLiteral("PFM")), 1);
}

// No room for the journal at all, or room for the journal but not for the store to grow.
TEST_F(StoreRollback, ASaveOnAFullDiskIsRefusedAndLeavesTheStoreFileAsItWas)
{
    // Reads the whole store file, or gives an empty array when it can't be opened.
    const auto storeBytes = [] {
        QFile file(StoreFile::filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const bool roomForTheJournal : {false, true}) {
        // Every round starts from an empty store, so the first round's failure can't affect the
        // second.
        closeViewContext();
        TestEnvironment::clearUserFolders();
        const ProfilePtr profile = storedProfile(QStringLiteral("a"), {1.0});
        const QByteArray before = storeBytes();
        PFMPtr reading = viewContext().insertReading(profile);
        reading->measureDate = Timestamp{2.0};
        // A half-megabyte note makes the save write far more than the store file already holds.
        reading->note = QString(512 * 1024, QLatin1Char('n'));
        // Declared outside the block because the save runs inside it while the limit is in effect.
        StoreStatus saved = std::monostate();
        {
            // Limit 0 leaves no room for the journal. The file's current size leaves room for a
            // journal of that size but not for the store to grow by the note.
            const FileSizeLimit limit(roomForTheJournal ? before.size() : 0);
            saved = viewContext().save();
        }
        EXPECT_FALSE(saved.ok()) << roomForTheJournal;
        // The file must be byte-for-byte what it was before the save.
        EXPECT_EQ(storeBytes(), before) << roomForTheJournal;
        EXPECT_EQ(rowCount(QStringLiteral("PFM")), 1) << roomForTheJournal;
    }
}

// Another program may replace the store's file by a rename, or remove it, while Brisvale has it
// open; through a link, SQLite would write on into the file the link led to. Every save looks
// first, whatever it writes (a note, a best value, a deletion, a download's readings): it is
// refused, neither file changes, and nothing stays pending.
TEST_F(StoreRollback, ASaveIntoAStoreFileReplacedOrRemovedWhileOpenIsRefused)
{
    using StoreFiles::FileChange;
    using Change = std::function<void(StoreContext&, const ProfilePtr&, const QList<PFMPtr>&)>;
    // Shared by the three cases that differ only in how the file changed.
    const Change editNote = [](StoreContext&, const ProfilePtr&, const QList<PFMPtr>& readings) {
        readings[0]->note = QStringLiteral("edited");
    };
    // Each case names what is saved, whether the store was opened through a link, and how the file
    // changes before the save.
    const struct {
        const char* name;
        Change change;
        bool throughLink;
        FileChange fileChange;
    } cases[] = {
        {"a note, a link replaced", editNote, true, FileChange::renamedOver},
        {"a best value, a link replaced",
         [](StoreContext&, const ProfilePtr& profile, const QList<PFMPtr>&) { profile->best_Value = 450; },
         true, FileChange::renamedOver},
        {"a deletion, a link replaced",
         [](StoreContext& context, const ProfilePtr&, const QList<PFMPtr>& readings) {
             context.deleteReading(readings[1]);
         },
         true, FileChange::renamedOver},
        {"a new reading, a link replaced",
         [](StoreContext& context, const ProfilePtr& profile, const QList<PFMPtr>&) {
             context.insertReading(profile)->measureDate = Timestamp{3.0};
         },
         true, FileChange::renamedOver},
        {"a note, the file replaced", editNote, false, FileChange::renamedOver},
        {"a note, the file removed", editNote, false, FileChange::removed},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        // The path whose file must stay untouched; with a link, it is the file the link leads to.
        const QString opened = test.throughLink ? StoreFiles::linkToDrive() : StoreFile::filePath();
        const ProfilePtr profile = storedProfile(QStringLiteral("a"), {1.0, 2.0});
        StoreContext& context = viewContext();
        const QList<PFMPtr> readings = context.pfmInfo(profile).value();
        // The file changes after the context has read the store and before anything is saved.
        StoreFiles::changeFile(test.fileChange);
        // Snapshots are taken after the change, so the checks below show that the save wrote
        // nothing at all.
        const QByteArray openedBefore = StoreFiles::bytes(opened);
        const QByteArray inPlaceBefore = StoreFiles::bytes(StoreFile::filePath());
        test.change(context, profile, readings);

        const StoreStatus saved = context.save();
        ASSERT_FALSE(saved.ok());
        EXPECT_TRUE(saved.error().fileReplaced);
        // The message names the store's own path, not the path a link leads to.
        EXPECT_EQ(saved.error().text(),
                  QStringLiteral("The store's file was replaced or removed since it was opened (")
                      + StoreFile::filePath() + QLatin1Char(')'));
        EXPECT_FALSE(context.hasChanges());
        // The deletion and the new reading are undone, so the list is back to the same objects.
        EXPECT_EQ(context.pfmInfo(profile).value(), readings);
        EXPECT_EQ(StoreFiles::bytes(opened), openedBefore);
        EXPECT_EQ(StoreFiles::bytes(StoreFile::filePath()), inPlaceBefore);
    }
}

// The file is replaced or removed while the save writes, after its first look: the save looks again
// just before it commits and is refused: the file in the store's place, and the one a link led
// to, keep what they held, and nothing stays pending.
TEST_F(StoreRollback, AStoreFileReplacedOrRemovedDuringASaveIsRefusedBeforeTheCommit)
{
    using StoreFiles::FileChange;
    // Each entry gives the trace name, whether the store was opened through a link, and the change
    // the trigger makes.
    const StoreFiles::OpenFileChange cases[] = {
        {"the file replaced", false, FileChange::renamedOver},
        {"a link replaced", true, FileChange::renamedOver},
        {"the file removed", false, FileChange::removed},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        const QString opened = test.throughLink ? StoreFiles::linkToDrive() : StoreFile::filePath();
        const ProfilePtr profile = storedProfile(QStringLiteral("a"), {1.0});
        const QByteArray before = StoreFiles::bytes(opened);
        // Installed only after the profile and its reading are stored, so the first PFM insert the
        // trigger sees is the save's.
        const ChangeWhileSaving during(test.change);
        viewContext().insertReading(profile)->measureDate = Timestamp{2.0};

        const StoreStatus saved = viewContext().save();
        // Proves the file changed between the save's first look and its commit, not before the
        // save.
        EXPECT_TRUE(during.changed);
        ASSERT_FALSE(saved.ok());
        EXPECT_TRUE(saved.error().fileReplaced);
        EXPECT_FALSE(viewContext().hasChanges());
        // Through a link, the file the link led to must not receive the new reading.
        if (test.throughLink) {
            EXPECT_EQ(StoreFiles::bytes(opened), before);
        }
        // After a rename over, the file at the store's path still holds the earlier bytes; after a
        // removal, nothing is read there.
        EXPECT_EQ(StoreFiles::bytes(StoreFile::filePath()),
                  test.change == FileChange::removed ? QByteArray() : before);
    }
}

// Infinite and NaN dates refuse the save. The infinite birthday reverts to absent, and no reading
// row is written for the NaN date.
TEST_F(StoreRollback, NonFiniteDatesAreRefused)
{
    const ProfilePtr profile = storedProfile(QStringLiteral("a"));
    profile->birthday = Timestamp{std::numeric_limits<double>::infinity()};
    EXPECT_FALSE(viewContext().save().ok());
    EXPECT_FALSE(profile->birthday);
    PFMPtr reading = viewContext().insertReading(profile);
    reading->measureDate = Timestamp{std::numeric_limits<double>::quiet_NaN()};
    EXPECT_FALSE(viewContext().save().ok());
    EXPECT_EQ(rowCount(QStringLiteral("PFM")), 0);
}

using StoreValues = FreshStore;

// Floats are stored as the double of the same float, so they read back bit-equal. A NaN survives,
// and a stored value beyond the float range reads back as infinity.
TEST_F(StoreValues, FloatsComeBackAsTheSameFloats)
{
    const ProfilePtr profile = storedProfile(QStringLiteral("a"));
    profile->height = 167.64f;
    profile->weight = std::numeric_limits<float>::quiet_NaN();
    PFMPtr reading = viewContext().insertReading(profile);
    reading->fev1Value = 3.45f;
    reading->measureDate = Timestamp{1.0};
    ASSERT_TRUE(viewContext().save().ok());
    // The file holds the float's exact value, not the decimal it was typed as.
    EXPECT_EQ(rawQuery(QStringLiteral("SELECT fev1Value FROM PFM")).toDouble(), double(3.45f));
    EXPECT_NE(rawQuery(QStringLiteral("SELECT fev1Value FROM PFM")).toDouble(), 3.45);
    // 1e39 is above the largest float, so converting it while reading gives infinity (checked
    // below).
    rawQuery(
        QStringLiteral("INSERT INTO PFM (accountID, fev1Value, measureDate) VALUES (%1, 1e39, 2)")
            .arg(profile->objectID()));

    closeViewContext();
    const ProfilePtr reopened = viewContext().fetchProfile(QStringLiteral("a")).value();
    EXPECT_EQ(reopened->height, 167.64f);
    EXPECT_TRUE(std::isnan(reopened->weight));
    const QList<PFMPtr> readings = viewContext().pfmInfo(reopened).value();
    ASSERT_EQ(readings.size(), 2);
    EXPECT_EQ(readings[0]->fev1Value, 3.45f);
    EXPECT_EQ(readings[1]->fev1Value, std::numeric_limits<float>::infinity());
    // NaN never compares equal to itself as a float, so treating it as equal to the stored NaN is
    // what keeps the profile from looking changed.
    EXPECT_FALSE(viewContext().hasChanges()); // a NaN equals itself as a stored value
}

// Setting zone_Plan counts as a change only when it differs from the stored default 0. The column
// always ends up holding the value.
TEST_F(StoreValues, TheZonePlanIsAChangeSavedInItsColumnAndReadBack)
{
    const struct {
        qint32 plan;
        bool changed;
    } cases[] = {{1, true}, {0, false}, {7, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.plan);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        const ProfilePtr profile = storedProfile(QStringLiteral("a"));
        profile->zone_Plan = test.plan;
        EXPECT_EQ(viewContext().hasChanges(), test.changed);
        ASSERT_TRUE(viewContext().save().ok());
        EXPECT_EQ(rawQuery(QStringLiteral("SELECT zone_Plan FROM Profile")).toInt(), test.plan);
        closeViewContext();
        EXPECT_EQ(viewContext().fetchProfile(QStringLiteral("a")).value()->zone_Plan, test.plan);
    }
}

TEST_F(StoreValues, DatesAndTextsKeepEveryDigitAndTheirPresence)
{
    // Enough fraction digits that any rounding through text or a narrower type would change the
    // value read back.
    const double precise = 86400.000123456789;
    const ProfilePtr profile = storedProfile(QStringLiteral("a"), {precise});
    profile->birthday = Timestamp{-978307200.0 + 0.0000001};
    // A present but empty name must come back present, not absent.
    profile->name = QString(); // present, though empty
    ASSERT_TRUE(viewContext().save().ok());
    closeViewContext();
    const ProfilePtr reopened = viewContext().fetchProfile(QStringLiteral("a")).value();
    EXPECT_EQ(reopened->birthday->seconds, -978307200.0 + 0.0000001);
    ASSERT_TRUE(reopened->name.has_value());
    EXPECT_TRUE(reopened->name->isEmpty());
    const PFMPtr reading = viewContext().pfmInfo(reopened).value().value(0);
    EXPECT_EQ(reading->measureDate->seconds, precise);
    // A note that was never set stays absent, not an empty string.
    EXPECT_FALSE(reading->note);
}

// Every text column gives back exactly the text saved in it, by insert and by update, and
// another program reading the file finds the same characters. Half a surrogate pair is no
// character: the save refuses it and the store keeps what it had.
TEST_F(StoreValues, EveryTextReadsBackExactlyOrTheSaveRefusesIt)
{
    // Each case is written by update and by insert into the email, name and note columns. Stored
    // texts must read back identical and be UTF-8 in the file; lone surrogates must make the save
    // fail.
    const struct {
        const char* row;
        QString text;
        bool stored;
    } cases[] = {
        {"U+FEFF first", codeUnits({0xFEFF, u'A', u'B'}), true},
        {"U+FFFE first", codeUnits({0xFFFE, u'A', u'B'}), true},
        {"U+FEFF inside", codeUnits({u'A', 0xFEFF, u'B'}), true},
        {"U+FFFE and U+FFFF inside", codeUnits({u'A', 0xFFFE, 0xFFFF, u'B'}), true},
        {"plain", QStringLiteral("Anna \u00d6berg"), true},
        {"empty", QString(QLatin1String("")), true},
        {"beyond the BMP", codeUnits({0xD83D, 0xDE00, u'x'}), true},
        {"U+0000 inside", codeUnits({u'A', 0, u'B'}), true},
        {"lone high surrogate", codeUnits({0xD800, u'A'}), false},
        {"lone low surrogate", codeUnits({u'A', 0xDC00}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        closeViewContext();
        TestEnvironment::clearUserFolders();
        // The update path: a stored profile and reading whose texts are overwritten.
        const ProfilePtr updated = storedProfile(QStringLiteral("before"), {1.0});
        updated->email = updated->name = c.text;
        viewContext().pfmInfo(updated).value().value(0)->note = c.text;
        // The insert path: a new profile and reading carrying the same text.
        const ProfilePtr inserted = viewContext().insertProfile();
        inserted->email = inserted->name = c.text;
        PFMPtr reading = viewContext().insertReading(inserted);
        reading->measureDate = Timestamp{2.0};
        reading->note = c.text;
        EXPECT_EQ(viewContext().save().ok(), c.stored);

        closeViewContext();
        const QList<ProfilePtr> profiles = viewContext().fetchProfiles().value();
        // On refusal, the inserted profile is gone and only the profile stored as "before"
        // remains.
        ASSERT_EQ(profiles.size(), c.stored ? 2 : 1);
        for (const ProfilePtr& profile : profiles) {
            EXPECT_EQ(profile->email, c.stored ? c.text : QStringLiteral("before"));
            // On refusal the name and note were never stored, so they read back absent.
            EXPECT_EQ(profile->name, c.stored ? std::optional(c.text) : std::nullopt);
            EXPECT_EQ(viewContext().pfmInfo(profile).value().value(0)->note,
                      c.stored ? std::optional(c.text) : std::nullopt);
        }
        EXPECT_FALSE(viewContext().hasChanges());
        if (c.stored) {
            // SQLite's hex() returns upper-case digits, so the expected value is the upper-cased
            // hex of the UTF-8 bytes.
            const QString bytes = QString::fromLatin1(c.text.toUtf8().toHex().toUpper());
            for (const char* column : {"Profile.email", "Profile.name", "PFM.note"}) {
                const QStringList table = QString::fromLatin1(column).split(QLatin1Char('.'));
                // group_concat joins both rows, the updated one and the inserted one, so each
                // column must hold the same bytes twice.
                EXPECT_EQ(rawQuery(QStringLiteral("SELECT group_concat(hex(%1), ',') FROM %2")
                                       .arg(table[1], table[0]))
                              .toString(),
                          bytes + QLatin1Char(',') + bytes)
                    << column;
            }
        }
    }
}

// A row written without measureDate is skipped by pfmInfo and existingReading. Its presence in the
// file does not block a save the way a pending dateless reading does.
TEST_F(StoreValues, StoredRowsWithoutADateAreIgnoredByEveryReader)
{
    const ProfilePtr profile = storedProfile(QStringLiteral("a"), {5.0});
    rawQuery(QStringLiteral("INSERT INTO PFM (accountID, pefValue) VALUES (%1, 400)")
                 .arg(profile->objectID()));
    // The raw insert got the highest identifier, so max(id) is the dateless row.
    const qint64 dateless = rawQuery(QStringLiteral("SELECT max(id) FROM PFM")).toLongLong();
    closeViewContext();
    const ProfilePtr reopened = viewContext().fetchProfile(QStringLiteral("a")).value();
    EXPECT_EQ(viewContext().pfmInfo(reopened).value().size(), 1);
    EXPECT_FALSE(viewContext().existingReading(dateless).ok());
    EXPECT_TRUE(viewContext().save().ok());
}

using StoreWindow = FreshStore;

// Dates 10, 30, 20, 30, 40 and 9.5: the window 10 to 30 keeps rows 0 to 3, ordered by date
// descending, with the later row first on equal dates. 9.5 and 40 fall outside.
TEST_F(StoreWindow, ReadingsOfAWindowComeNewestFirstWithBothEndsIncluded)
{
    const ProfilePtr profile =
        storedProfile(QStringLiteral("a"), {10.0, 30.0, 20.0, 30.0, 40.0, 9.5});
    const ProfilePtr other = storedProfile(QStringLiteral("b"), {20.0});
    StoreContext& context = viewContext();
    const QList<PFMPtr> all = context.pfmInfo(profile).value(); // row order
    ASSERT_EQ(all.size(), 6);
    const QList<PFMPtr> expected{all[3], all[1], all[2], all[0]}; // equal dates: later row first
    EXPECT_EQ(context.fetchReadings(profile, Timestamp{10.0}, Timestamp{30.0}).value(), expected);
    // No date lies between 31 and 39, so the window is empty rather than an error.
    EXPECT_TRUE(context.fetchReadings(profile, Timestamp{31.0}, Timestamp{39.0}).value().isEmpty());
    // A window whose start is after its end is empty, even though this profile's reading at 20
    // lies between the two dates.
    EXPECT_TRUE(context.fetchReadings(other, Timestamp{30.0}, Timestamp{10.0}).value().isEmpty());

    // With changes pending, the window sees them: the same order rules, new readings latest.
    all[4]->measureDate = Timestamp{15.0};
    context.deleteReading(all[0]);
    PFMPtr added = context.insertReading(profile);
    added->measureDate = Timestamp{30.0};
    EXPECT_EQ(context.fetchReadings(profile, Timestamp{10.0}, Timestamp{30.0}).value(),
        (QList<PFMPtr>{added, all[3], all[1], all[2], all[4]}));
    ASSERT_TRUE(context.save().ok());
    // After the save the new reading keeps its place, since its row identifier is now the highest.
    EXPECT_EQ(context.fetchReadings(profile, Timestamp{10.0}, Timestamp{30.0}).value(),
        (QList<PFMPtr>{added, all[3], all[1], all[2], all[4]}));
}

// Readings with i divisible by 3 go to the second profile (41 of them), the others to the first
// (82). Only even readings get a note, so missing notes must stay absent.
TEST_F(StoreValues, ManyReadingsOfOneSaveKeepTheirOwnValuesAndOwners)
{
    StoreContext& context = viewContext();
    const ProfilePtr first = context.insertProfile();
    const ProfilePtr second = context.insertProfile();
    for (int i = 0; i < 123; ++i) { // more than one statement's worth, and a remainder
        PFMPtr reading = context.insertReading(i % 3 == 0 ? second : first);
        reading->pefValue = i;
        reading->fev1Value = float(i) / 100.0f;
        reading->measureDate = Timestamp{1000.0 + i};
        if (i % 2 == 0) {
            reading->note = QString::number(i);
        }
    }
    ASSERT_TRUE(context.save().ok());
    closeViewContext();
    const QList<ProfilePtr> profiles = viewContext().fetchProfiles().value();
    ASSERT_EQ(profiles.size(), 2);
    QList<PFMPtr> readings =
        viewContext().pfmInfo(profiles[0]).value() + viewContext().pfmInfo(profiles[1]).value();
    ASSERT_EQ(readings.size(), 123);
    std::sort(readings.begin(), readings.end(),
        [](const PFMPtr& a, const PFMPtr& b) { return a->pefValue < b->pefValue; });
    for (int i = 0; i < 123; ++i) {
        const PFM& reading = *readings[i];
        EXPECT_EQ(reading.fev1Value, float(i) / 100.0f);
        EXPECT_EQ(reading.measureDate->seconds, 1000.0 + i);
        EXPECT_EQ(
            reading.note, i % 2 == 0 ? std::optional<QString>(QString::number(i)) : std::nullopt);
        // fetchProfiles lists rows in insert order, so profiles[1] is the second profile inserted
        // above.
        EXPECT_EQ(reading.accountID(), profiles[i % 3 == 0 ? 1 : 0]);
    }
}
