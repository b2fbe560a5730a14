#pragma once

#include "Brisvale/records/Decode_Profile.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <random>

// Stores of several people without an e-mail, for the seeded tests of the backup's import: drawn
// with look-alike names and birthdays and readings that two or three of them share, backed up,
// then edited at random (profiles deleted, renamed, birthdays set or cleared, readings deleted or
// added) and the backup's order reversed or not.
//
// Each person is known by a number, its profile's accountID_cloud, which an import copies from
// the file: a profile that the import created tells whose it is. Each reading is known by a
// number of its own, from which its PEF and date derive.
//
// Where neither a reading, a name nor a birthday tells two people apart, no import can keep them
// apart; so every person who holds readings keeps one of her own (that no other person holds) in
// the store unless her profile is deleted, or, now and then, loses all of her own and keeps one
// she shares with people who keep their profiles and their own readings; and people without
// readings bear names that no one with readings bears.
class RandomPeople {
public:
    struct Person {
        Decode_Profile backedUp;
        Decode_Profile edited; // as the store holds it after the edits, its readings by number
        bool deleted = false;
    };

    // A profile after an import: its person (the person of a profile stored before, else the one
    // whose file profile made it), the person whose attributes it holds, its readings by number.
    struct Holding {
        int person = 0;
        int attributes = 0;
        QList<int> readings;

        friend bool operator==(const Holding&, const Holding&) = default;
    };

    explicit RandomPeople(quint32 seed) : random(seed) { draw(); edit(); }

    static Decode_PFM numbered(int number) { return Decode_PFM{2.0f, Timestamp{1000.0 * number}, {}, 200 + number}; }

    static int numberOf(const Decode_PFM& reading) { return static_cast<int>(reading.measureDate->seconds / 1000.0); }

    static QSet<int> numbersOf(const Decode_Profile& record)
    {
        QSet<int> numbers;
        for (const Decode_PFM& reading : record.pfmInfo) {
            numbers.insert(numberOf(reading));
        }
        return numbers;
    }

    // The people, in the order the store holds them.
    const QList<Person>& people() const { return drawn; }

    // The backup: every person as backed up, in the store's order or the other.
    const QList<Decode_Profile>& file() const { return backup; }

    // What an import of the file promises: no reading twice under one person, none under a
    // person who held it in neither the store (the edited one, or none) nor the file, every
    // reading of the file under its person, and every profile of the file in a profile of its
    // own (two never went into one).
    QStringList brokenPromises(const QList<Holding>& after, bool intoEditedStore) const
    {
        QHash<int, QSet<int>> inStore;
        QHash<int, QSet<int>> inFile;
        for (const Person& person : drawn) {
            if (intoEditedStore && !person.deleted) {
                inStore.insert(person.edited.accountID_cloud, numbersOf(person.edited));
            }
            inFile.insert(person.backedUp.accountID_cloud, numbersOf(person.backedUp));
        }
        QStringList broken;
        QHash<int, QSet<int>> held;
        QSet<int> attributes;
        for (const Holding& holding : after) {
            attributes.insert(holding.attributes);
            for (const int number : holding.readings) {
                if (held[holding.person].contains(number)) {
                    broken << QStringLiteral("reading %1 twice under #%2").arg(number).arg(holding.person);
                }
                held[holding.person].insert(number);
                if (!inStore.value(holding.person).contains(number) && !inFile.value(holding.person).contains(number)) {
                    broken << QStringLiteral("reading %1 under #%2, who never held it").arg(number).arg(holding.person);
                }
            }
        }
        for (auto person = inFile.cbegin(); person != inFile.cend(); ++person) {
            if (!attributes.contains(person.key())) {
                broken << QStringLiteral("#%1 of the file went into a profile that another took").arg(person.key());
            }
            for (const int number : person.value()) {
                if (!held.value(person.key()).contains(number)) {
                    broken << QStringLiteral("reading %1 of #%2 missing").arg(number).arg(person.key());
                }
            }
        }
        return broken;
    }

    // The edited store and the file, a profile a line.
    std::string described() const
    {
        QStringList lines{QStringLiteral("the store, edited:")};
        for (const Person& person : drawn) {
            if (!person.deleted) {
                lines << described(person.edited);
            }
        }
        lines << QStringLiteral("the file:");
        for (const Decode_Profile& record : backup) {
            lines << described(record);
        }
        return lines.join(QStringLiteral("\n  ")).toStdString();
    }

private:
    int pick(int choices) { return static_cast<int>(random() % static_cast<quint32>(choices)); }

    static QString described(const Decode_Profile& record)
    {
        QList<int> numbers = numbersOf(record).values();
        std::sort(numbers.begin(), numbers.end());
        QStringList readings;
        for (const int number : numbers) {
            readings << QString::number(number);
        }
        return QStringLiteral("#%1 %2, name %3, born %4, readings %5")
            .arg(record.accountID_cloud)
            .arg(!record.email ? QStringLiteral("no e-mail") : QStringLiteral("e-mail \"\""))
            .arg(record.name ? QLatin1Char('"') + *record.name + QLatin1Char('"') : QStringLiteral("none"))
            .arg(record.birthday ? QString::number(record.birthday->seconds) : QStringLiteral("never"))
            .arg(readings.join(QLatin1Char(' ')));
    }

    std::optional<QString> name(bool holdsReadings)
    {
        static const std::optional<QString> withReadings[] = {
            std::nullopt, QString(QLatin1String("")), QStringLiteral("Ann"), QStringLiteral("Ann"), QStringLiteral("Ben")};
        static const std::optional<QString> withoutReadings[] = {QStringLiteral("Nora"), QStringLiteral("Otto")};
        return holdsReadings ? withReadings[pick(5)] : withoutReadings[pick(2)];
    }

    std::optional<Timestamp> birthday()
    {
        static const std::optional<Timestamp> birthdays[] = {std::nullopt, Timestamp{-962000000.0},
                                                             Timestamp{-950000000.0}};
        return birthdays[pick(3)];
    }

    void draw()
    {
        const int withReadings = 2 + pick(4);
        const int without = pick(3);
        for (int index = 0; index < withReadings + without; ++index) {
            Decode_Profile record;
            record.accountID_cloud = index + 1;
            record.email = pick(2) ? std::nullopt : std::optional<QString>(QString(QLatin1String("")));
            record.name = name(index < withReadings);
            record.birthday = birthday();
            for (int own = index < withReadings ? 1 + pick(3) : 0; own > 0; --own) {
                record.pfmInfo << numbered(next++);
            }
            drawn << Person{record, record, false};
        }
        for (int shared = pick(4); shared > 0; --shared) {
            const int number = next++;
            for (int holders = 2 + pick(2); holders > 0; --holders) {
                Decode_Profile& record = drawn[pick(withReadings)].backedUp;
                if (!numbersOf(record).contains(number)) {
                    record.pfmInfo << numbered(number);
                }
            }
        }
        for (Person& person : drawn) {
            person.edited = person.backedUp;
            backup << person.backedUp;
        }
        if (pick(2) == 0) {
            std::reverse(backup.begin(), backup.end());
        }
    }

    // The readings of the person at `index` that no other person holds.
    QList<int> ownReadings(qsizetype index) const
    {
        QList<int> own;
        for (const Decode_PFM& reading : drawn[index].backedUp.pfmInfo) {
            const int number = numberOf(reading);
            if (std::none_of(drawn.cbegin(), drawn.cend(), [&](const Person& other) {
                    return other.backedUp.accountID_cloud != drawn[index].backedUp.accountID_cloud
                        && numbersOf(other.backedUp).contains(number);
                })) {
                own << number;
            }
        }
        return own;
    }

    // A reading the person at `index` shares only with people who keep their profile and their
    // own readings, or none.
    std::optional<int> sharedWithTheKnown(qsizetype index, const QList<bool>& losesOwn) const
    {
        const QList<int> own = ownReadings(index);
        for (const Decode_PFM& reading : drawn[index].backedUp.pfmInfo) {
            const int number = numberOf(reading);
            bool known = !own.contains(number);
            for (qsizetype other = 0; known && other < drawn.size(); ++other) {
                known = other == index || !numbersOf(drawn[other].backedUp).contains(number)
                    || (!drawn[other].deleted && !losesOwn[other] && !ownReadings(other).isEmpty());
            }
            if (known) {
                return number;
            }
        }
        return std::nullopt;
    }

    void edit()
    {
        QList<bool> losesOwn(drawn.size(), false);
        for (qsizetype index = 0; index < drawn.size(); ++index) {
            drawn[index].deleted = pick(7) == 0;
            losesOwn[index] = !drawn[index].deleted && !ownReadings(index).isEmpty() && pick(2) == 0;
        }
        for (qsizetype index = 0; index < drawn.size(); ++index) {
            Person& person = drawn[index];
            const bool holdsReadings = !person.backedUp.pfmInfo.isEmpty();
            if (pick(3) == 0) {
                person.edited.name = name(holdsReadings);
            }
            if (pick(3) == 0) {
                person.edited.birthday = birthday();
            }
            editReadings(index, losesOwn);
        }
    }

    // Deletes readings (never the one she keeps for sure: one of her own, or a shared one with
    // all of her own deleted) and adds new ones.
    void editReadings(qsizetype index, const QList<bool>& losesOwn)
    {
        const QList<int> own = ownReadings(index);
        const std::optional<int> shared = losesOwn[index] ? sharedWithTheKnown(index, losesOwn) : std::nullopt;
        // Reading numbers start at 1: 0 keeps none for sure.
        const int kept = shared ? *shared : own.isEmpty() ? 0 : own[pick(static_cast<int>(own.size()))];
        Decode_Profile& edited = drawn[index].edited;
        edited.pfmInfo.clear();
        for (const Decode_PFM& reading : drawn[index].backedUp.pfmInfo) {
            const int number = numberOf(reading);
            const bool deleted = (shared && own.contains(number)) || (number != kept && pick(3) == 0);
            if (!deleted) {
                edited.pfmInfo << reading;
            }
        }
        for (int added = pick(3); added > 0; --added) {
            edited.pfmInfo << numbered(next++);
        }
    }

    std::mt19937 random;
    QList<Person> drawn;
    QList<Decode_Profile> backup;
    int next = 1;
};
