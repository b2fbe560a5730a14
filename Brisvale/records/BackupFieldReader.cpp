/*
 * Reads the members of one JSON object by type, with every getter going through `required`,
 * `optional` or `present` to fetch the member and through `check` to judge it. `check` keeps only
 * the first failed condition's message in `m_error`, so a failing read leaves any earlier message
 * in place. A failing getter answers a neutral value: 0, false, an empty string, an empty array or
 * none. The caller reads every member it needs and then tests `ok()` once.
 */
#include "Brisvale/records/BackupFieldReader.h"

#include <cmath>
#include <limits>

namespace {

// Every number of smaller magnitude rounds to a finite float: the largest float plus half a
// step, 2^128 - 2^103 (the bound itself rounds to infinity).
constexpr double floatLimit = 0x1.ffffffp127;

bool isInt32(double value)
{
    // `trunc` refuses fractions such as 3.5. Both qint32 bounds are exact as doubles, so
    // 3000000000 is refused and -2147483648 is accepted.
    return std::trunc(value) == value
        && value >= static_cast<double>(std::numeric_limits<qint32>::min())
        && value <= static_cast<double>(std::numeric_limits<qint32>::max());
}

}

BackupFieldReader::BackupFieldReader(const QJsonObject& object)
    : m_object(object)
{
}

qint32 BackupFieldReader::int32(QLatin1StringView key)
{
    // `requiredNumber` has already refused non-finite numbers, so `isInt32` only ever sees finite
    // values.
    const std::optional<double> number = requiredNumber(key);
    if (!number || !check(isInt32(*number), key, "is not a 32-bit integer")) {
        return 0;
    }
    return static_cast<qint32>(*number);
}

qint32 BackupFieldReader::optionalInt32(QLatin1StringView key, qint32 lowest, qint32 highest,
                                        qint32 absent)
{
    const std::optional<QJsonValue> value = optional(key, QJsonValue::Double, "is not a number");
    if (!value) {
        // A missing or null member answers none without a failure, but so does a type fault that
        // `optional` has just kept. `ok()` separates the two cases: `absent` is answered only
        // while no failure is kept.
        return ok() ? absent : 0;
    }
    const double number = value->toDouble();
    // Integrality is checked before the range, so 7.5 is reported as not an integer even when it
    // also lies outside lowest..highest.
    if (!check(isInt32(number), key, "is not a 32-bit integer")
        || !check(number >= lowest && number <= highest, key,
                  QStringLiteral("is not from %1 to %2").arg(lowest).arg(highest))) {
        return 0;
    }
    return static_cast<qint32>(number);
}

bool BackupFieldReader::boolean(QLatin1StringView key)
{
    const std::optional<QJsonValue> value = required(key);
    // A false member and a failed read both answer false, and only `ok()` tells them apart.
    return value && check(value->isBool(), key, "is not true or false") && value->toBool();
}

float BackupFieldReader::singleFloat(QLatin1StringView key)
{
    const std::optional<double> number = requiredNumber(key);
    // Through `fabs` both signs share one bound, so -3.5e38 is refused just as 3.5e38 is.
    if (!number || !check(std::fabs(*number) < floatLimit, key, "does not fit a float")) {
        return 0.0f;
    }
    return static_cast<float>(*number);
}

float BackupFieldReader::nullableFloat(QLatin1StringView key)
{
    // When the key is missing, `present` keeps the failure and `singleFloat` then answers 0.0f;
    // its own "is missing" is not kept because a failure is already held.
    if (present(key) && m_object.value(key).isNull()) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return singleFloat(key);
}

std::optional<Timestamp> BackupFieldReader::optionalDate(QLatin1StringView key)
{
    const std::optional<QJsonValue> value =
        optional(key, QJsonValue::Double, "is not a number");
    // Any finite magnitude is accepted; only NaN and the infinities are refused.
    if (!value || !check(std::isfinite(value->toDouble()), key, "is not a finite number")) {
        return std::nullopt;
    }
    return Timestamp{value->toDouble()};
}

std::optional<Timestamp> BackupFieldReader::nullableDate(QLatin1StringView key)
{
    // `present` demands the key, while a null value still answers none through `optional` without
    // a failure.
    return present(key) ? optionalDate(key) : std::nullopt;
}

std::optional<QString> BackupFieldReader::optionalString(QLatin1StringView key)
{
    const std::optional<QJsonValue> value = optional(key, QJsonValue::String, "is not a string");
    if (!value) {
        return std::nullopt;
    }
    // Invalid text comes back as an empty string rather than none, so only `ok()` distinguishes it
    // from a stored empty string.
    return validText(value->toString(), key);
}

std::optional<QString> BackupFieldReader::nullableString(QLatin1StringView key)
{
    return present(key) ? optionalString(key) : std::nullopt;
}

// JSON escapes can name half of a surrogate pair ("\ud800"), which is no character: such a
// text could not be stored as it is, and would match nothing after.
QString BackupFieldReader::validText(const QString& text, QLatin1StringView key)
{
    return check(text.isValidUtf16(), key, "is not valid text") ? text : QString();
}

QJsonArray BackupFieldReader::array(QLatin1StringView key)
{
    const std::optional<QJsonValue> value = required(key);
    if (!value || !check(value->isArray(), key, "is not an array")) {
        return QJsonArray();
    }
    return value->toArray();
}

std::optional<QJsonValue> BackupFieldReader::required(QLatin1StringView key)
{
    const QJsonValue value = m_object.value(key);
    // Missing is tested before null, so each read keeps at most one of the two messages.
    if (!check(!value.isUndefined(), key, "is missing")
        || !check(!value.isNull(), key, "is null")) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> BackupFieldReader::requiredNumber(QLatin1StringView key)
{
    const std::optional<QJsonValue> value = required(key);
    if (!value || !check(value->isDouble(), key, "is not a number")
        || !check(std::isfinite(value->toDouble()), key, "is not a finite number")) {
        return std::nullopt;
    }
    return value->toDouble();
}

std::optional<QJsonValue> BackupFieldReader::optional(QLatin1StringView key, QJsonValue::Type type,
                                                      const char* expected)
{
    const QJsonValue value = m_object.value(key);
    // A missing or null member answers none silently; only a present member of another type keeps
    // a failure.
    if (value.isUndefined() || value.isNull() || !check(value.type() == type, key, expected)) {
        return std::nullopt;
    }
    return value;
}

bool BackupFieldReader::present(QLatin1StringView key)
{
    return check(m_object.contains(key), key, "is missing");
}

bool BackupFieldReader::check(bool condition, QLatin1StringView key, const char* problem)
{
    return check(condition, key, QString::fromLatin1(problem));
}

bool BackupFieldReader::check(bool condition, QLatin1StringView key, const QString& problem)
{
    if (!condition && m_error.isEmpty()) {
        // For example, key pefValue with the problem "is null" keeps `"pefValue" is null`.
        m_error = QStringLiteral("\"%1\" %2").arg(key, problem);
    }
    return condition;
}
