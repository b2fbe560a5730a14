/*
 * Builds the hash-set keys that decide whether two readings are the same. `keysOf` makes them from
 * stored readings and `keyOf` from a backup's decoded reading. `qHash` hashes them so that keys
 * equal under `ReadingKey`'s `operator==` hash alike.
 */
#include "Brisvale/records/ReadingKey.h"

#include <bit>
#include <cmath>
#include <limits>

QSet<ReadingKey> ReadingKey::keysOf(const QList<PFMPtr>& readings)
{
    QSet<ReadingKey> keys;
    keys.reserve(readings.size());
    for (const PFMPtr& stored : readings) {
        // A reading without a date gives no key, so it can never match another.
        if (stored->measureDate) {
            keys.insert(ReadingKey{stored->fev1Value, stored->pefValue, stored->measureDate->seconds});
        }
    }
    return keys;
}

std::optional<ReadingKey> ReadingKey::keyOf(const Decode_PFM& reading)
{
    if (!reading.measureDate) {
        return std::nullopt;
    }
    return ReadingKey{reading.fev1Value, reading.pefValue, reading.measureDate->seconds};
}

// Adding +0 turns -0 into +0 and leaves every other value as it is; every NaN of FEV1 hashes as one.
size_t qHash(const ReadingKey& key, size_t seed)
{
    // `operator==` treats any two NaN FEV1 values as equal although their bits may differ, so all
    // of them are hashed through one quiet NaN pattern.
    const float fev1 = std::isnan(key.fev1Value) ? std::numeric_limits<float>::quiet_NaN() : key.fev1Value + 0.0f;
    return qHashMulti(seed, std::bit_cast<quint32>(fev1), key.pefValue,
                      std::bit_cast<quint64>(key.measureDate + 0.0));
}
