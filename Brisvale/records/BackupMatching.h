#pragma once

#include "Brisvale/records/Decode_Profile.h"
#include "Brisvale/records/ReadingKey.h"
#include "Brisvale/records/Timestamp.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// Which stored profile each profile of a backup without an e-mail (none, or an empty one) is. A
// profile with an e-mail is the stored one with the same e-mail, exactly, elsewhere; one without
// has nothing that names it, so its readings tell first, then its name and birthday:
//
// 1. Ties. A reading ties a file profile and a stored profile without an e-mail when, of the
//    file's profiles not yet matched, only that one holds it (the same FEV1, PEF and date; a
//    profile with an e-mail holding it too ties nobody), and of the stored profiles not yet
//    taken, with an e-mail or without, only that one does. A file profile with ties is the stored
//    profile it has the most ties to (of equal counts the one whose name and birthday agree, then
//    the first stored), whatever its name and birthday are now: a profile renamed, or given a
//    birthday or cleared of it, after its backup was made, is found. Of several file profiles on
//    one stored profile, the one with the most ties takes it (then the one whose name and
//    birthday agree, then the first in the file); the others are new profiles. This goes in
//    rounds: a profile matched holds its readings no more, so a reading it shared with one other
//    person ties that person in the next round (her own readings deleted since, one shared with
//    someone found by hers is left).
// 2. Look-alikes. A file profile without ties whose look-alikes (stored profiles without an
//    e-mail, of its very name and birthday) hold its readings: a reading that one look-alike holds
//    and no other counts for that one, and the file profile claims the look-alike with the most
//    such readings (the first stored of equal counts); of several claims on one, the one with the
//    most readings takes it, then the first in the file. Ties are looked for again after.
// 3. Name and birthday. A file profile whose readings tell nothing (no tie, none held by one
//    look-alike alone, or no dated readings at all) is, in file order, the first stored
//    look-alike not taken. Ties are looked for again after.
// 4. Any other is a new profile: among them one whose readings point at a stored profile that
//    another took. Putting it into someone else would mix two people's readings; as a new
//    profile, at worst its readings stand twice.
//
// No stored profile is two profiles of the file, and none with an e-mail is one without one.
// A reading that a stored profile with an e-mail holds too ties nobody, nor does one the store
// lacks (deleted since the backup, or its profile deleted); one added since is in no backup.
// Where neither a reading, a name nor a birthday tells two people apart (look-alikes whose
// readings the store lost, or only share), nothing can: they are matched in the order of the file
// and of the store.
//
// Each step is a pass over the readings or the profiles with hash look-ups, and the rounds let go
// of each reading once, so the time grows with the size of the store and of the file, not with
// their product.
class BackupMatching {
public:
    // A stored profile as the matching sees it: whether it has an e-mail, its name and birthday,
    // and the keys of its dated readings.
    struct Stored {
        bool hasEmail = false;
        std::optional<QString> name;
        std::optional<Timestamp> birthday;
        QSet<ReadingKey> readings;
    };

    BackupMatching() = delete;

    // For each record, in file order: the index in `stored` of the stored profile without an
    // e-mail that it is, or -1: a new profile, or a record with an e-mail (matched by it).
    static QList<qsizetype> match(const QList<Stored>& stored, const QList<Decode_Profile>& records);

    // Whether the e-mail tells who the profile is: an empty one, as none, does not.
    static bool hasEmail(const std::optional<QString>& email);
};
