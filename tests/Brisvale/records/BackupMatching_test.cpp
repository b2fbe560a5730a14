#include "Brisvale/records/BackupMatching.h"

#include "Brisvale/records/RandomPeople.h"

#include <gtest/gtest.h>

namespace {

// A profile of a row: its e-mail, its name (the birthday is the same for all) and its readings by
// number.
struct Side {
    std::optional<QString> email;
    QString name;
    QList<int> readings;
};

QSet<ReadingKey> keysOf(const QList<Decode_PFM>& readings)
{
    QSet<ReadingKey> keys;
    for (const Decode_PFM& reading : readings) {
        keys.insert(*ReadingKey::keyOf(reading));
    }
    return keys;
}

Decode_Profile record(const Side& side)
{
    Decode_Profile profile;
    profile.email = side.email;
    profile.name = side.name;
    for (const int number : side.readings) {
        profile.pfmInfo << RandomPeople::numbered(number);
    }
    return profile;
}

BackupMatching::Stored stored(const Side& side)
{
    const Decode_Profile profile = record(side);
    return BackupMatching::Stored{BackupMatching::hasEmail(side.email), profile.name, profile.birthday,
                                  keysOf(profile.pfmInfo)};
}

}

// A file profile without an e-mail is the stored one its readings tie it to (a reading that only
// the two hold), in rounds as the profiles matched let go of their readings, then the look-alike
// that a reading held by one look-alike alone points at, then the first look-alike by name and
// birthday; one whose readings point at a profile taken is new.
TEST(BackupMatching, ReadingsTellFirstThenNameAndBirthday)
{
    const QString mail = QStringLiteral("m@x");
    const QString ann = QStringLiteral("Ann");
    const struct {
        const char* row;
        QList<Side> stored;
        QList<Side> file;
        QList<qsizetype> matched;
    } cases[] = {
        {"a tie finds a renamed profile", {{{}, "Anna", {1, 2}}}, {{{}, ann, {1, 2}}}, {0}},
        {"readings split over two: the one with more ties", {{{}, "X", {1, 2}}, {{}, "Y", {3}}},
         {{{}, ann, {1, 2, 3}}}, {0}},
        {"equal ties: the one whose name and birthday agree", {{{}, "X", {1}}, {{}, ann, {2}}}, {{{}, ann, {1, 2}}}, {1}},
        {"two tied to one: more ties take it, the other is new", {{{}, ann, {1, 2, 3}}},
         {{{}, ann, {1, 2}}, {{}, "Bea", {3}}}, {0, -1}},
        {"a reading shared with one found by her own ties the other next", {{{}, "Ben", {1, 9}}, {{}, "Anna", {9}}},
         {{{}, ann, {2, 9}}, {{}, "Ben", {1, 9}}}, {1, 0}},
        {"a reading a stored profile with an e-mail holds too ties nobody", {{mail, "Mo", {1}}, {{}, "Anna", {1}}},
         {{{}, ann, {1}}}, {-1}},
        {"but one look-alike holding it points at her", {{mail, "Mo", {1}}, {{}, ann, {1}}}, {{{}, ann, {1}}}, {1}},
        {"a reading a file profile with an e-mail holds too ties nobody", {{{}, "Anna", {1}}},
         {{mail, "Mo", {1}}, {{}, ann, {1}}}, {-1, -1}},
        {"look-alikes: a reading one of them holds decides", {{{}, ann, {1, 7}}, {{}, ann, {2, 8}}, {{}, "Cy", {1, 2}}},
         {{{}, ann, {2}}, {{}, ann, {1}}}, {1, 0}},
        {"readings pointing at a look-alike taken: new, not the next look-alike", {{{}, ann, {1, 2}}, {{}, ann, {}}},
         {{{}, ann, {1, 2, 3}}, {{}, ann, {1}}}, {0, -1}},
        {"no readings: name and birthday, the first stored first", {{{}, ann, {}}, {{}, ann, {}}},
         {{{}, ann, {}}, {{}, ann, {}}}, {0, 1}},
        {"no readings, none of that name: new", {{{}, "Anna", {}}}, {{{}, ann, {}}}, {-1}},
        {"a file profile with an e-mail is matched by it elsewhere", {{{}, ann, {}}}, {{mail, ann, {}}}, {-1}},
        {"a stored profile with an e-mail is no look-alike", {{mail, ann, {}}}, {{{}, ann, {}}}, {-1}},
        {"an empty e-mail is none", {{QString(QLatin1String("")), ann, {}}}, {{QString(QLatin1String("")), ann, {}}}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        QList<BackupMatching::Stored> inStore;
        for (const Side& side : c.stored) {
            inStore << stored(side);
        }
        QList<Decode_Profile> inFile;
        for (const Side& side : c.file) {
            inFile << record(side);
        }
        EXPECT_EQ(BackupMatching::match(inStore, inFile), c.matched);
    }
}

namespace {

// A profile of the store as the import's contract sees it, with the person it was stored for.
struct ModelProfile {
    int person = 0;
    Decode_Profile record;
};

// The import as its contract has it: each file profile goes into the stored profile that the
// matching names, or into a new one, takes the file's attributes and gains the readings it lacks.
QList<ModelProfile> imported(QList<ModelProfile> store, const QList<Decode_Profile>& file)
{
    QList<BackupMatching::Stored> inStore;
    for (const ModelProfile& profile : store) {
        inStore << BackupMatching::Stored{false, profile.record.name, profile.record.birthday,
                                          keysOf(profile.record.pfmInfo)};
    }
    const QList<qsizetype> matched = BackupMatching::match(inStore, file);
    for (qsizetype index = 0; index < file.size(); ++index) {
        if (matched[index] < 0) {
            store << ModelProfile{file[index].accountID_cloud, {}};
        }
        ModelProfile& into = matched[index] < 0 ? store.last() : store[matched[index]];
        const QSet<int> held = RandomPeople::numbersOf(into.record);
        Decode_Profile merged = file[index];
        merged.pfmInfo = into.record.pfmInfo;
        for (const Decode_PFM& reading : file[index].pfmInfo) {
            if (!held.contains(RandomPeople::numberOf(reading))) {
                merged.pfmInfo << reading;
            }
        }
        into.record = merged;
    }
    return store;
}

QList<RandomPeople::Holding> holdings(const QList<ModelProfile>& store)
{
    QList<RandomPeople::Holding> result;
    for (const ModelProfile& profile : store) {
        RandomPeople::Holding holding{profile.person, profile.record.accountID_cloud, {}};
        for (const Decode_PFM& reading : profile.record.pfmInfo) {
            holding.readings << RandomPeople::numberOf(reading);
        }
        result << holding;
    }
    return result;
}

}

// The seeded people of the import's own test, in many more seeds: the backup matched into the
// edited store and into an empty one loses, doubles and mixes no reading, and matched again
// adds nothing.
TEST(BackupMatching, PeopleWithoutAnEmailStayApartThroughEditsAndImportsOfAnOldBackup)
{
    constexpr quint32 seeds = 20000;
    for (quint32 seed = 1; seed <= seeds; ++seed) {
        const RandomPeople people(seed);
        QList<ModelProfile> edited;
        for (const RandomPeople::Person& person : people.people()) {
            if (!person.deleted) {
                edited << ModelProfile{person.edited.accountID_cloud, person.edited};
            }
        }
        QStringList broken;
        for (const bool emptied : {false, true}) {
            const QString into = emptied ? QStringLiteral("into an empty store: ") : QStringLiteral("into the edited store: ");
            const QList<ModelProfile> once = imported(emptied ? QList<ModelProfile>() : edited, people.file());
            for (const QString& promise : people.brokenPromises(holdings(once), !emptied)) {
                broken << into + promise;
            }
            if (holdings(imported(once, people.file())) != holdings(once)) {
                broken << into + QStringLiteral("a second import changed the store");
            }
        }
        if (!broken.isEmpty()) {
            ADD_FAILURE() << "seed " << seed << ":\n  " << broken.join(QStringLiteral("\n  ")).toStdString() << "\n"
                          << people.described();
        }
    }
}
