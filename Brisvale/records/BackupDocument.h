#pragma once

#include "Brisvale/records/Decode_Profile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The backup document: every user profile with all its readings as one UTF-8 JSON array.
//
// Written with each object's keys in a fixed order, pretty-printed: dates as numbers of seconds
// since 2001-01-01T00:00:00Z in full precision, floats as the shortest decimal that reads back
// as the same float, Booleans as true/false, an absent value as null with its key present.
// Read strictly, yet every value the store can hold and the writer writes reads back as it was:
// one profile or reading that is not as it must be, or one object that holds a key twice,
// refuses the whole document. Only a reading without a date, which no store holds, is left out
// alone, and counted.
class BackupDocument {
public:
    // The most bytes a backup document holds: 512 MiB. A reading takes about 130 of them (more
    // with a note), so this is over four million readings: a hundred people measuring twice a day
    // for fifty years. Reading a document whole takes a few times its size in memory, which a
    // computer of today has for this one. No document larger is written, so that every backup the
    // export writes is one the import takes; a file larger is no backup (a disk image or a video
    // chosen by mistake), and the import refuses it before reading or copying it.
    static constexpr qint64 largestSize = qint64(512) * 1024 * 1024;

    // The document holding `profiles` in the order given, each with its readings in the order
    // given. A value that has no JSON form (a float or date that is not finite), or a document
    // that would be larger than `largest` bytes, makes the whole document impossible: the answer
    // is then none, and `error` (when given) says why.
    static std::optional<QByteArray> write(const QList<Decode_Profile>& profiles,
                                           QString* error = nullptr, qint64 largest = largestSize);

    // Why a document was refused: the kind of fault, told to the user, and the reader's own
    // words, such as `profile 2, reading 3: "pefValue" is not a 32-bit integer`.
    struct Refusal {
        enum class Kind {
            notText,    // not UTF-8 text: another encoding, or no text at all
            cutShort,   // a backup's beginning whose end is missing
            notBackup,  // text or JSON of another kind, such as a CSV report
            damaged,    // a backup's text broken inside, or an object holding a key twice
            wrongValue, // a profile, or one of its readings, holds a value of the wrong kind
        };
        Kind kind = Kind::notBackup;
        QString words;
        // For a wrong value: the profile's position in the file (from 1), its e-mail when it
        // holds one as text, and the words without the profile (`reading 3: "pefValue" is ...`).
        qsizetype profile = 0;
        std::optional<QString> email;
        QString problem;
    };

    // The profiles of `document`, in file order. Keys may come in any order and unknown keys are
    // ignored. Every profile key but "name" must be present; "birthday", "email" and "name" may
    // be null (no value). A reading needs "fev1Value" and "pefValue", while "measureDate" and
    // "note" may be null or missing (the decoded reading then has none). Anything else that is
    // not as it must be answers none, with `refusal` (when given) telling the first fault. A
    // reading whose date is missing or null is left out of the answer; `leftOut` (when given)
    // gets how many were.
    static std::optional<QList<Decode_Profile>> read(const QByteArray& document,
                                                     Refusal* refusal = nullptr,
                                                     qsizetype* leftOut = nullptr);

    // The name of a backup made at `moment`: "Export_QFDB_" + its local time as "yyyyMMddHHmmss"
    // (ASCII digits whatever the locale) + ".bak".
    static QString fileName(const QDateTime& moment);
};
