#pragma once

#include "Brisvale/records/Decode_Profile.h"
#include "Brisvale/records/ReadingKey.h"
#include "Brisvale/records/Timestamp.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// Which stored profile each profile of a backup without an e-mail (none, or an empty one) is. A
// profile with an e-mail is the stored one with the same e-mail, exactly; one without has nothing
// that names it, so its readings tell first, then its name and birthday:
//
// - A reading ties a file profile to a stored one when no other profile of the file holds it (the
//   same FEV1, PEF and date) and no other stored profile does, with an e-mail or without. A
//   reading that two people hold (one meter, one minute) ties nobody; one that the store lacks
//   (deleted since the backup, or its profile deleted) ties nobody; one added since the backup is
//   in no backup.
// - 1. A file profile tied to stored profiles without an e-mail is the one it has the most ties
//   to, of equal counts the one whose name and birthday are its own, then the first stored;
//   whatever its name and birthday are now: a profile renamed, or given a birthday or cleared of
//   it, after its backup was made is found. Of several file profiles tied most to one stored
//   profile, the one with the most ties to it is that profile, of equal counts the one whose
//   name and birthday agree, then the first in the file.
// - 2. A file profile tied to none, whose look-alikes (stored profiles without an e-mail, of its
//   very name and birthday) hold its readings: a reading that one look-alike holds and no other
//   counts for that one; the file profile is the look-alike with the most such readings, the
//   first stored of equal counts. Of several file profiles on one look-alike, the one with the
//   most such readings, then the first in the file.
// - 3. A file profile whose readings tell nothing (no tie, none held by one look-alike alone,
//   no dated readings at all) is the first stored look-alike that no file profile took before.
// - Otherwise, and for a file profile whose readings point at a stored profile that another file
//   profile took, it is a new profile: putting it into another person would mix two people's
//   readings; as a new profile, at worst its readings stand twice.
// - No stored profile is two profiles of the file, and none with an e-mail is one without.
//
// Two people whose readings are all shared, with the same name and birthday, can't be told
// apart: they are matched in the order of the file and of the store.
//
// Every step is a pass over the readings or the profiles with hash look-ups, so the time grows
// with the size of the store and of the file, not with their product.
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
