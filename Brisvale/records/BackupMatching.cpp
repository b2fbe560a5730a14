#include "Brisvale/records/BackupMatching.h"

#include <QHash>
#include <algorithm>
#include <bit>

namespace {

constexpr qsizetype nobody = -1;
constexpr qsizetype several = -2;

// Adds a profile (its index) to who holds a reading so far: nobody, one profile, or several.
template <typename Key>
void addHolder(QHash<Key, qsizetype>& holders, const Key& key, qsizetype index)
{
    auto holder = holders.find(key);
    if (holder == holders.end()) {
        holders.insert(key, index);
    } else if (*holder != index) {
        *holder = several;
    }
}

// A name and a birthday, which look-alikes share exactly (none agrees with none).
struct Look {
    std::optional<QString> name;
    std::optional<Timestamp> birthday;

    friend bool operator==(const Look&, const Look&) = default;
};

size_t qHash(const Look& look, size_t seed)
{
    return qHashMulti(seed, look.name.has_value(), look.name.value_or(QString()), look.birthday.has_value(),
                      std::bit_cast<quint64>(look.birthday.value_or(Timestamp{}).seconds + 0.0));
}

// A reading among the stored look-alikes of one name and birthday.
struct LookAlikeReading {
    ReadingKey reading;
    qsizetype look = 0;

    friend bool operator==(const LookAlikeReading&, const LookAlikeReading&) = default;
};

size_t qHash(const LookAlikeReading& key, size_t seed)
{
    return qHashMulti(seed, key.reading, key.look);
}

// What a file profile's readings say: the stored profile they point at, by how many readings, and
// whether its name and birthday agree.
struct Claim {
    qsizetype record = nobody;
    qsizetype stored = nobody;
    qsizetype readings = 0;
    bool agrees = false;

    bool strongerThan(const Claim& other) const
    {
        if (readings != other.readings) {
            return readings > other.readings;
        }
        return agrees && !other.agrees;
    }
};

// Who holds one of the file's readings without an e-mail: the file profiles without an e-mail
// not yet matched and the stored profiles not yet taken, as counts and sums of their indices (of
// one holder, the sum is that holder); a file profile with an e-mail holding it too blocks it.
struct Holders {
    qsizetype inFile = 0;
    qsizetype fileSum = 0;
    bool blocked = false;
    qsizetype inStore = 0;
    qsizetype storeSum = 0;
};

class Matcher {
public:
    Matcher(const QList<BackupMatching::Stored>& stored, const QList<Decode_Profile>& records)
        : stored(stored), records(records), matched(records.size(), nobody), decided(records.size(), false),
          pointed(records.size(), false), taken(stored.size(), false)
    {
    }

    QList<qsizetype> run()
    {
        readFile();
        readStore();
        tieByReadings();
        matchByLookAlikes();
        tieByReadings();
        matchByLook();
        tieByReadings();
        return matched;
    }

private:
    bool isWithoutEmail(qsizetype record) const { return !BackupMatching::hasEmail(records[record].email); }

    Look lookOf(const Decode_Profile& record) const { return Look{record.name, record.birthday}; }

    // The file's readings: each profile's without an e-mail, and who holds each of them in the
    // file.
    void readFile()
    {
        keys.resize(records.size());
        fileLooks.resize(records.size(), nobody);
        for (qsizetype record = 0; record < records.size(); ++record) {
            if (!isWithoutEmail(record)) {
                continue;
            }
            const Look look = lookOf(records[record]);
            if (!looks.contains(look)) {
                looks.insert(look, looks.size());
            }
            fileLooks[record] = looks.value(look);
            for (const Decode_PFM& reading : records[record].pfmInfo) {
                const std::optional<ReadingKey> key = ReadingKey::keyOf(reading);
                if (key && !keys[record].contains(*key)) {
                    keys[record].insert(*key);
                    Holders& holders = readings[*key];
                    ++holders.inFile;
                    holders.fileSum += record;
                }
            }
        }
        for (qsizetype record = 0; record < records.size(); ++record) {
            for (const Decode_PFM& reading : records[record].pfmInfo) {
                const std::optional<ReadingKey> key = isWithoutEmail(record) ? std::nullopt : ReadingKey::keyOf(reading);
                if (const auto found = key ? readings.find(*key) : readings.end(); found != readings.end()) {
                    found->blocked = true;
                }
            }
        }
    }

    // Who holds the file's readings in the store: of all stored profiles, and of each name and
    // birthday's look-alikes without an e-mail.
    void readStore()
    {
        storedKeys.resize(stored.size());
        for (qsizetype index = 0; index < stored.size(); ++index) {
            const BackupMatching::Stored& profile = stored[index];
            const auto look = profile.hasEmail ? looks.cend() : looks.constFind(Look{profile.name, profile.birthday});
            if (look != looks.cend()) {
                storedByLook[*look] << index;
            }
            for (const ReadingKey& key : profile.readings) {
                const auto holders = readings.find(key);
                if (holders == readings.end()) {
                    continue;
                }
                ++holders->inStore;
                holders->storeSum += index;
                storedKeys[index] << key;
                if (look != looks.cend()) {
                    addHolder(lookAlikeHolders, LookAlikeReading{key, *look}, index);
                }
            }
        }
    }

    // The file profile and the stored profile without an e-mail that a reading ties, when it does.
    std::optional<std::pair<qsizetype, qsizetype>> tie(const Holders& holders) const
    {
        if (holders.inFile != 1 || holders.blocked || holders.inStore != 1 || stored[holders.storeSum].hasEmail) {
            return std::nullopt;
        }
        return std::pair{holders.fileSum, holders.storeSum};
    }

    // Matches by ties, in rounds: the profiles a round matches hold their readings no more, so
    // that a reading they shared with one other person ties that person in the next round.
    void tieByReadings()
    {
        QSet<ReadingKey> changed(readings.keyBegin(), readings.keyEnd());
        while (!changed.isEmpty()) {
            QHash<qsizetype, QHash<qsizetype, qsizetype>> ties;
            for (const ReadingKey& key : std::as_const(changed)) {
                const auto pair = tie(readings.value(key));
                if (pair && !decided[pair->first] && !taken[pair->second]) {
                    ++ties[pair->first][pair->second];
                }
            }
            QList<qsizetype> tied = ties.keys();
            std::sort(tied.begin(), tied.end());
            QList<Claim> claims;
            for (const qsizetype record : std::as_const(tied)) {
                const Look look = lookOf(records[record]);
                Claim claim = strongest(ties.value(record), [&](qsizetype index) {
                    return Look{stored[index].name, stored[index].birthday} == look;
                });
                claim.record = record;
                claims << claim;
                decided[record] = true;
            }
            changed = settle(claims);
        }
    }

    // The look-alike that most of the record's readings held by one look-alike alone point at.
    Claim lookAlikesOf(qsizetype record) const
    {
        QHash<qsizetype, qsizetype> held;
        for (const ReadingKey& key : keys[record]) {
            const qsizetype holder = lookAlikeHolders.value(LookAlikeReading{key, fileLooks[record]}, nobody);
            if (holder >= 0) {
                ++held[holder];
            }
        }
        return strongest(held, [](qsizetype) { return true; });
    }

    template <typename Agrees>
    static Claim strongest(const QHash<qsizetype, qsizetype>& counts, const Agrees& agrees)
    {
        Claim best;
        for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
            const Claim claim{nobody, count.key(), count.value(), agrees(count.key())};
            if (best.stored == nobody || claim.strongerThan(best)
                || (!best.strongerThan(claim) && claim.stored < best.stored)) {
                best = claim;
            }
        }
        return best;
    }

    // Gives each stored profile that claims (in file order) point at to its strongest claim, the
    // first of equal ones; the others, and claims on a profile taken before, get none. Answers the
    // readings of the profiles matched.
    QSet<ReadingKey> settle(const QList<Claim>& claims)
    {
        QHash<qsizetype, Claim> winners;
        for (const Claim& claim : claims) {
            if (taken[claim.stored]) {
                continue;
            }
            const auto winner = winners.constFind(claim.stored);
            if (winner == winners.cend() || claim.strongerThan(*winner)) {
                winners.insert(claim.stored, claim);
            }
        }
        QSet<ReadingKey> released;
        for (const Claim& winner : std::as_const(winners)) {
            match(winner.record, winner.stored, released);
        }
        return released;
    }

    void match(qsizetype record, qsizetype index, QSet<ReadingKey>& released)
    {
        matched[record] = index;
        decided[record] = true;
        taken[index] = true;
        for (const ReadingKey& key : std::as_const(keys[record])) {
            Holders& holders = readings[key];
            --holders.inFile;
            holders.fileSum -= record;
            released.insert(key);
        }
        for (const ReadingKey& key : std::as_const(storedKeys[index])) {
            Holders& holders = readings[key];
            --holders.inStore;
            holders.storeSum -= index;
            released.insert(key);
        }
    }

    // Matches the records that no tie decided by the readings that one look-alike alone holds.
    // A record whose readings point at a look-alike is matched by its name and birthday no more.
    void matchByLookAlikes()
    {
        QList<Claim> claims;
        for (qsizetype record = 0; record < records.size(); ++record) {
            if (isWithoutEmail(record) && !decided[record]) {
                Claim claim = lookAlikesOf(record);
                claim.record = record;
                pointed[record] = claim.readings > 0;
                if (pointed[record]) {
                    claims << claim;
                }
            }
        }
        settle(claims);
    }

    // Gives each record whose readings tell nothing, in file order, the first stored look-alike
    // not taken.
    void matchByLook()
    {
        QHash<qsizetype, qsizetype> next;
        QSet<ReadingKey> released;
        for (qsizetype record = 0; record < records.size(); ++record) {
            if (!isWithoutEmail(record) || decided[record] || pointed[record]) {
                continue;
            }
            const QList<qsizetype> alike = storedByLook.value(fileLooks[record]);
            qsizetype& position = next[fileLooks[record]];
            while (position < alike.size() && taken[alike[position]]) {
                ++position;
            }
            if (position < alike.size()) {
                match(record, alike[position], released);
            }
        }
    }

    const QList<BackupMatching::Stored>& stored;
    const QList<Decode_Profile>& records;
    QList<qsizetype> matched;
    QList<bool> decided;                // matched, or left new by its ties
    QList<bool> pointed;                // its readings point at a look-alike
    QList<bool> taken;
    QList<QSet<ReadingKey>> keys;       // per record without an e-mail: its dated readings
    QList<qsizetype> fileLooks;         // per record without an e-mail: its name and birthday
    QList<QList<ReadingKey>> storedKeys;  // per stored profile: the file's readings it holds
    QHash<Look, qsizetype> looks;       // the file's names and birthdays, numbered
    QHash<qsizetype, QList<qsizetype>> storedByLook;  // stored look-alikes, in store order
    QHash<ReadingKey, Holders> readings;
    QHash<LookAlikeReading, qsizetype> lookAlikeHolders;
};

}

QList<qsizetype> BackupMatching::match(const QList<Stored>& stored, const QList<Decode_Profile>& records)
{
    return Matcher(stored, records).run();
}

bool BackupMatching::hasEmail(const std::optional<QString>& email)
{
    return email && !email->isEmpty();
}
