/*
 * Checks UserDefaultHelper's accessors against the INI file they leave on disk. SetUp calls
 * removeAllKeys, so every test starts from an empty file. Each test then stores values through the
 * helper's setters, or through storeRaw when it needs a form the setters never write. It reads
 * them back through the getters, through storedKeys, or through readFromDisk, which parses a fresh
 * copy so the text on disk is what gets checked. Values of the wrong type, absent values and
 * invalid dates must read as absent or remove their key, and the profile row must read only as a
 * whole number from 1 up.
 */
#include "Brisvale/records/UserDefaultHelper.h"

#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

using Key = UserDefaultHelper::Key;

// The path the tests expect the state file at. readFromDisk copies it, and
// EachAccessorUsesItsOwnKeyInTheIniFile reads its raw text to see how a value was spelled.
QString stateFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Brisvale/Brisvale.ini");
}

// A copy of the state file read by a settings object of its own, so that the values come from
// the text on disk and not from the in-process cache. Each copy gets a name never used before:
// settings objects share one parsed copy per path and trust it while the file's size and time
// stamp are unchanged, so a reused name would give back an earlier copy of equal size written
// within the same file-time tick.
QVariant readFromDisk(const QString& key)
{
    // Static, so the count carries over between calls and between tests: the first copy is
    // copy-1.ini, the next copy-2.ini, and so on for the whole run.
    static int copies = 0;
    const QString copy =
        TestEnvironment::root() + QStringLiteral("/copy-%1.ini").arg(++copies);
    // An EXPECT, not an ASSERT: a failed copy lets the function go on, and a settings object on a
    // missing file then gives an invalid QVariant back.
    EXPECT_TRUE(QFile::copy(stateFilePath(), copy));
    // Reading through QSettings, not as text, gives the type the INI encoding restores, so a test
    // can tell a QString on disk from a QDateTime on disk.
    const QVariant value = QSettings(copy, QSettings::IniFormat).value(key);
    // The copy is removed at once so copies don't pile up under the test root; its name is still
    // never reused, because the counter has moved on.
    QFile::remove(copy);
    return value;
}

// Writes past UserDefaultHelper, so a test can plant a type or a text the setters never produce;
// sync puts it on disk before the helper reads the key.
void storeRaw(const QString& key, const QVariant& value)
{
    QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brisvale"),
                   QStringLiteral("Brisvale"));
    file.setValue(key, value);
    file.sync();
}

// Every key in the file, read by a settings object of its own; tests use it to see which keys the
// helper wrote, removed or left alone.
QStringList storedKeys()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brisvale"),
                     QStringLiteral("Brisvale"))
        .allKeys();
}

class UserDefaultHelperTest : public testing::Test {
protected:
    // A clean file before every test, so a value left by an earlier test or run can't satisfy a
    // read.
    void SetUp() override { UserDefaultHelper::removeAllKeys(); }
};

}

// With the file emptied by SetUp, every getter must give an empty optional, not a default value.
TEST_F(UserDefaultHelperTest, NothingIsStoredAtFirst)
{
    EXPECT_FALSE(UserDefaultHelper::email());
    EXPECT_FALSE(UserDefaultHelper::region());
    EXPECT_FALSE(UserDefaultHelper::date());
    EXPECT_FALSE(UserDefaultHelper::time());
    EXPECT_FALSE(UserDefaultHelper::from());
    EXPECT_FALSE(UserDefaultHelper::to());
    EXPECT_FALSE(UserDefaultHelper::limitFrom());
    EXPECT_FALSE(UserDefaultHelper::limitTo());
}

TEST_F(UserDefaultHelperTest, EachAccessorUsesItsOwnKeyInTheIniFile)
{
    const QDateTime moment(QDate(2024, 3, 1), QTime(8, 30), Qt::LocalTime);
    UserDefaultHelper::setRegion(QStringLiteral("USA"));
    UserDefaultHelper::setEmail(QStringLiteral("a@b.c"));
    UserDefaultHelper::setFrom(moment);
    UserDefaultHelper::setTo(moment.addDays(1));
    UserDefaultHelper::setLimitFrom(moment.addDays(2));
    UserDefaultHelper::setLimitTo(moment.addDays(3));
    UserDefaultHelper::setDate(QStringLiteral("7 day"));
    UserDefaultHelper::setTime(QStringLiteral("All day"));

    QStringList keys = storedKeys();
    // allKeys gives no order that the test relies on; sorting both sides makes the check about the
    // set of eight key names alone.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"date", "email", "from", "limitFrom", "limitTo", "region", "time",
                                 "to"}));
    EXPECT_EQ(UserDefaultHelper::region(), QStringLiteral("USA"));
    EXPECT_EQ(UserDefaultHelper::email(), QStringLiteral("a@b.c"));
    EXPECT_EQ(UserDefaultHelper::date(), QStringLiteral("7 day"));
    EXPECT_EQ(UserDefaultHelper::time(), QStringLiteral("All day"));
    EXPECT_EQ(UserDefaultHelper::from(), moment);
    EXPECT_EQ(UserDefaultHelper::to(), moment.addDays(1));
    EXPECT_EQ(UserDefaultHelper::limitFrom(), moment.addDays(2));
    EXPECT_EQ(UserDefaultHelper::limitTo(), moment.addDays(3));

    QFile file(stateFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The leading line break ties the match to the start of an entry, so the plain string must be
    // written unquoted and the date key spelled exactly as the getter's name.
    EXPECT_TRUE(text.contains(QStringLiteral("\nemail=a@b.c")));
    EXPECT_TRUE(text.contains(QStringLiteral("\nlimitFrom=")));
}

TEST_F(UserDefaultHelperTest, KeyNamesAreTheCaseNames)
{
    // Index i cast to Key must give the i-th name, so this fixes both the enum's order and its ten
    // names as the file's keys.
    const QStringList names{"region", "email", "from", "to", "limitFrom", "limitTo", "date", "time",
                            "lang", "profileId"};
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(UserDefaultHelper::keyName(static_cast<Key>(i)), names[i]);
    }
}

TEST_F(UserDefaultHelperTest, TextsSurviveTheFileExactly)
{
    // Texts that an INI writer must escape or quote: a comma, quotes, a leading @Variant marker,
    // outer spaces, non-ASCII, separators, a line break, a backslash, a date-shaped string and a
    // null QString.
    const QStringList texts{
        QStringLiteral("a,b@example.com"),  QStringLiteral("\"quoted\""),
        QStringLiteral("@Variant(x)"),      QStringLiteral("  spaced  "),
        QStringLiteral("名前@例え.台灣"),   QStringLiteral("semi;colon=equals"),
        QStringLiteral("line\nbreak"),      QStringLiteral("back\\slash"),
        QStringLiteral("2024-03-01T00:00:00"), QString(),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        UserDefaultHelper::setEmail(text);
        EXPECT_EQ(UserDefaultHelper::email(), text);
        const QVariant onDisk = readFromDisk(QStringLiteral("email"));
        // The type check catches a text that the INI encoding would read back as another type, as
        // the @Variant and date-shaped entries could.
        EXPECT_EQ(onDisk.typeId(), QMetaType::QString);
        EXPECT_EQ(onDisk.toString(), text);
    }
}

TEST_F(UserDefaultHelperTest, DatesSurviveTheFileAsDatesToTheMillisecond)
{
    // Europe/Berlin, pinned by the test main; a summer moment so the offset is not the winter one.
    const QDateTime moment(QDate(2024, 7, 14), QTime(23, 59, 59, 987), Qt::LocalTime);
    // 23:59:59.987 tests both the milliseconds and a moment one step before the date changes.
    UserDefaultHelper::setLimitTo(moment);

    const QVariant onDisk = readFromDisk(QStringLiteral("limitTo"));
    ASSERT_EQ(onDisk.typeId(), QMetaType::QDateTime);
    EXPECT_EQ(onDisk.toDateTime(), moment);

    const auto read = UserDefaultHelper::limitTo();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, moment);
    // The getter gives local time back, so its own date and time fields show the stored 14 July at
    // 23:59:59.987, not only an equal moment.
    EXPECT_EQ(read->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(read->time(), QTime(23, 59, 59, 987));
    EXPECT_EQ(read->date(), QDate(2024, 7, 14));
}

TEST_F(UserDefaultHelperTest, DatesGivenInAnotherZoneKeepTheirMoment)
{
    // 23:30 UTC on 31 January is 00:30 on 1 February at UTC+1, Berlin's winter offset, so the same
    // moment read back as local time falls on the next day.
    const QDateTime utc(QDate(2024, 1, 31), QTime(23, 30), Qt::UTC);
    UserDefaultHelper::setFrom(utc);
    const auto read = UserDefaultHelper::from();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, utc);
    EXPECT_EQ(read->date(), QDate(2024, 2, 1)); // 00:30 in Berlin
}

TEST_F(UserDefaultHelperTest, AValueOfAnotherTypeReadsAsAbsent)
{
    // Each key gets a type its getter doesn't take: a date as text, a date-time under email, an
    // int, a string list, and a date without a time under to.
    storeRaw(QStringLiteral("from"), QStringLiteral("2024-03-01T00:00:00"));
    storeRaw(QStringLiteral("email"), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    storeRaw(QStringLiteral("date"), 7);
    storeRaw(QStringLiteral("time"), QStringList{"a", "b"});
    storeRaw(QStringLiteral("to"), QDate(2024, 3, 1));
    EXPECT_FALSE(UserDefaultHelper::from());
    EXPECT_FALSE(UserDefaultHelper::email());
    EXPECT_FALSE(UserDefaultHelper::date());
    EXPECT_FALSE(UserDefaultHelper::time());
    EXPECT_FALSE(UserDefaultHelper::to());
    // Reading never rewrites what is stored.
    EXPECT_EQ(storedKeys().size(), 5);
}

// Storing nullopt must remove the key itself, not store an empty value.
TEST_F(UserDefaultHelperTest, StoringAbsentRemovesTheKey)
{
    UserDefaultHelper::setEmail(QStringLiteral("a@b.c"));
    UserDefaultHelper::setFrom(QDateTime::currentDateTime());
    UserDefaultHelper::setEmail(std::nullopt);
    UserDefaultHelper::setFrom(std::nullopt);
    EXPECT_FALSE(UserDefaultHelper::email());
    EXPECT_FALSE(UserDefaultHelper::from());
    EXPECT_TRUE(storedKeys().isEmpty());
    // The copy on disk lacks the key too, so the removal reached the file and not only the
    // in-process settings.
    EXPECT_FALSE(readFromDisk(QStringLiteral("email")).isValid());
}

TEST_F(UserDefaultHelperTest, StoringAnInvalidDateRemovesTheKey)
{
    UserDefaultHelper::setTo(QDateTime::currentDateTime());
    // A default-constructed QDateTime is invalid; the setter must treat it as it treats nullopt.
    UserDefaultHelper::setTo(QDateTime());
    EXPECT_FALSE(UserDefaultHelper::to());
    EXPECT_FALSE(storedKeys().contains(QStringLiteral("to")));
}

TEST_F(UserDefaultHelperTest, RemoveAllKeysWipesEverythingOfTheApplication)
{
    UserDefaultHelper::setRegion(QStringLiteral("Other"));
    UserDefaultHelper::setTime(QStringLiteral("All day"));
    UserDefaultHelper::setLimitFrom(QDateTime::currentDateTime());
    // lang is planted raw, past the helper's setters, to show that removeAllKeys clears keys the
    // test never set through the helper.
    storeRaw(QStringLiteral("lang"), QStringLiteral("zh-Hant"));
    UserDefaultHelper::removeAllKeys();
    EXPECT_TRUE(storedKeys().isEmpty());
    EXPECT_FALSE(readFromDisk(QStringLiteral("region")).isValid());
    EXPECT_FALSE(UserDefaultHelper::region());
    EXPECT_FALSE(UserDefaultHelper::limitFrom());
}

// The current profile's row reads back as a whole number from 1 up, from the file's digits too
// (as after a restart); anything else under the key reads as absent.
TEST_F(UserDefaultHelperTest, TheProfilesRowReadsAsAWholeNumberFromOneUp)
{
    // The largest qint64, 2^63−1. Its decimal successor, 9223372036854775808 in the cases below,
    // overflows and must read as absent.
    const qint64 largest = 9223372036854775807LL;
    // stored selects the path: an invalid QVariant means set through setProfileId with set;
    // otherwise stored is planted raw. read is the value profileId must give.
    const struct {
        QVariant stored; // invalid: set through setProfileId
        std::optional<qint64> set;
        std::optional<qint64> read;
    } cases[] = {
        {QVariant(), largest, largest}, {QVariant(), 0, std::nullopt},
        {QStringLiteral("9223372036854775807"), {}, largest}, {QStringLiteral("9223372036854775808"), {}, {}},
        {QStringLiteral("0"), {}, {}}, {QStringLiteral("-3"), {}, {}}, {QStringLiteral("+5"), {}, {}},
        {QStringLiteral(" 5"), {}, {}}, {QStringLiteral("1.5"), {}, {}}, {QStringLiteral("abc"), {}, {}},
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), {}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.stored.toString().toStdString());
        // Every case runs inside one test, so SetUp has cleared the file only once; each case
        // clears it again so no earlier value shows through.
        UserDefaultHelper::removeAllKeys();
        if (test.stored.isValid()) {
            storeRaw(QStringLiteral("profileId"), test.stored);
        } else {
            UserDefaultHelper::setProfileId(test.set);
        }
        // 0 through the setter reads as absent, as does a stored "0", so the lower bound holds on
        // both paths; signs, spaces, fractions, letters and a date all fail too.
        EXPECT_EQ(UserDefaultHelper::profileId(), test.read);
    }
}
