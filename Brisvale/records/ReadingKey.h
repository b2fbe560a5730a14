#pragma once

#include "Brisvale/records/Decode_PFM.h"
#include "Brisvale/records/PFM.h"

#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <cmath>
#include <optional>

// What makes two dated readings of one profile the same reading, for the meter download and the
// backup import alike: FEV1 (as floats: -0 equals 0, and no FEV1, a NaN as the store keeps a
// NULL of an older version's column, equals no FEV1), PEF and date (as doubles: a NaN equals
// nothing, -0 equals 0). The note is not compared. A reading without a date has no key: it
// equals no dated reading. Readings are looked up by their keys in a hash set, so a download or
// an import costs the same whatever the number of stored readings it is compared with.
struct ReadingKey {
    float fev1Value = 0.0f;
    qint32 pefValue = 0;
    double measureDate = 0.0;

    // The keys of the readings that have a date.
    static QSet<ReadingKey> keysOf(const QList<PFMPtr>& readings);

    // The key of a backup's reading; none without a date.
    static std::optional<ReadingKey> keyOf(const Decode_PFM& reading);

    friend bool operator==(const ReadingKey& a, const ReadingKey& b)
    {
        const bool sameFev1 = a.fev1Value == b.fev1Value || (std::isnan(a.fev1Value) && std::isnan(b.fev1Value));
        return sameFev1 && a.pefValue == b.pefValue && a.measureDate == b.measureDate;
    }
};

// Equal keys hash alike.
size_t qHash(const ReadingKey& key, size_t seed = 0);
