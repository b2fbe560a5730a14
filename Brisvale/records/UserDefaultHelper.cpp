/*
 * Keeps the application state in a per-user INI file through QSettings, opening a fresh handle for
 * each call so that every read sees the file as it now is and every write is synced before the
 * call returns. The typed accessors all go through stringValue, dateValue or profileId and their
 * setters, which turn the enum key into its stored name and give back a value only when its stored
 * type fits. Storing absent removes the key. Dates go in as UTC and come back in local time.
 */
#include "Brisvale/records/UserDefaultHelper.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

// The application state file: <config folder>/Brisvale/Brisvale.ini.
class StateFile : public QSettings {
public:
    StateFile()
        : QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brisvale"),
                    QStringLiteral("Brisvale"))
    {
    }
};

// Sets or removes the one key, then syncs so the change is in the file before the caller goes on;
// an absent value removes the entry instead of storing an empty one.
void store(const QString& key, const std::optional<QVariant>& value)
{
    StateFile file;
    if (value) {
        file.setValue(key, *value);
    } else {
        file.remove(key);
    }
    file.sync();
}

// A whole number as the state file keeps it: the number, or its digits alone (no sign, blank or
// fraction), as the file's text reads back after a restart; none for anything else, or for digits
// beyond the number's range.
std::optional<qint64> wholeNumber(const QVariant& stored)
{
    // A number set during this run keeps its integer type; after a restart the INI text comes back
    // as a QString, which is handled below.
    if (stored.typeId() == QMetaType::LongLong || stored.typeId() == QMetaType::Int) {
        return stored.toLongLong();
    }
    // Only plain digits pass, such as "42"; "-3", "+3", " 42" and "4.2" all read as absent.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (stored.typeId() != QMetaType::QString || !digits.match(stored.toString()).hasMatch()) {
        return std::nullopt;
    }
    // Digits past the qint64 range, such as "99999999999999999999", fail the conversion and read
    // as absent.
    bool inRange = false;
    const qint64 number = stored.toString().toLongLong(&inRange);
    return inRange ? std::optional(number) : std::nullopt;
}

}

QString UserDefaultHelper::keyName(Key key)
{
    switch (key) {
    case Key::region: return QStringLiteral("region");
    case Key::email: return QStringLiteral("email");
    case Key::from: return QStringLiteral("from");
    case Key::to: return QStringLiteral("to");
    case Key::limitFrom: return QStringLiteral("limitFrom");
    case Key::limitTo: return QStringLiteral("limitTo");
    case Key::date: return QStringLiteral("date");
    case Key::time: return QStringLiteral("time");
    case Key::lang: return QStringLiteral("lang");
    case Key::profileId: return QStringLiteral("profileId");
    }
    // Only a Key value outside the listed cases gets here, and it gives an empty name.
    return QString();
}

std::optional<QString> UserDefaultHelper::stringValue(Key key)
{
    const QVariant stored = StateFile().value(keyName(key));
    // A value of any other type stored under the key, such as a number or a date, reads as absent
    // instead of being converted.
    if (stored.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return stored.toString();
}

std::optional<QDateTime> UserDefaultHelper::dateValue(Key key)
{
    const QVariant stored = StateFile().value(keyName(key));
    if (stored.typeId() != QMetaType::QDateTime) {
        return std::nullopt;
    }
    const QDateTime moment = stored.toDateTime();
    // A stored QDateTime that is invalid is treated like a missing one.
    if (!moment.isValid()) {
        return std::nullopt;
    }
    // Comes back in local time; setDateValue stores the moment in UTC.
    return moment.toLocalTime();
}

std::optional<qint64> UserDefaultHelper::profileId()
{
    const std::optional<qint64> row = wholeNumber(StateFile().value(keyName(Key::profileId)));
    // Zero and negatives are no row ids, so a stored "0" or -5 reads as absent.
    if (!row || *row < 1) {
        return std::nullopt;
    }
    return row;
}

void UserDefaultHelper::setProfileId(const std::optional<qint64>& value)
{
    // A value of 0 or below removes the key, matching the rule that profileId applies when
    // reading.
    const bool present = value && *value > 0;
    store(keyName(Key::profileId), present ? std::optional<QVariant>(*value) : std::nullopt);
}

void UserDefaultHelper::setStringValue(Key key, const std::optional<QString>& value)
{
    store(keyName(key), value ? std::optional<QVariant>(*value) : std::nullopt);
}

// Dates are kept in UTC, so that the stored moment does not move when the time zone changes.
void UserDefaultHelper::setDateValue(Key key, const std::optional<QDateTime>& value)
{
    // An invalid date removes the key instead of being stored.
    const bool present = value && value->isValid();
    store(keyName(key), present ? std::optional<QVariant>(value->toUTC()) : std::nullopt);
}

void UserDefaultHelper::removeAllKeys()
{
    StateFile file;
    // Removes every key of this file; the sync then writes the emptied file before the call
    // returns.
    file.clear();
    file.sync();
}

std::optional<QString> UserDefaultHelper::email() { return stringValue(Key::email); }
void UserDefaultHelper::setEmail(const std::optional<QString>& value) { setStringValue(Key::email, value); }
std::optional<QString> UserDefaultHelper::region() { return stringValue(Key::region); }
void UserDefaultHelper::setRegion(const std::optional<QString>& value) { setStringValue(Key::region, value); }
std::optional<QString> UserDefaultHelper::date() { return stringValue(Key::date); }
void UserDefaultHelper::setDate(const std::optional<QString>& value) { setStringValue(Key::date, value); }
std::optional<QString> UserDefaultHelper::time() { return stringValue(Key::time); }
void UserDefaultHelper::setTime(const std::optional<QString>& value) { setStringValue(Key::time, value); }

std::optional<QDateTime> UserDefaultHelper::from() { return dateValue(Key::from); }
void UserDefaultHelper::setFrom(const std::optional<QDateTime>& value) { setDateValue(Key::from, value); }
std::optional<QDateTime> UserDefaultHelper::to() { return dateValue(Key::to); }
void UserDefaultHelper::setTo(const std::optional<QDateTime>& value) { setDateValue(Key::to, value); }
std::optional<QDateTime> UserDefaultHelper::limitFrom() { return dateValue(Key::limitFrom); }
void UserDefaultHelper::setLimitFrom(const std::optional<QDateTime>& value) { setDateValue(Key::limitFrom, value); }
std::optional<QDateTime> UserDefaultHelper::limitTo() { return dateValue(Key::limitTo); }
void UserDefaultHelper::setLimitTo(const std::optional<QDateTime>& value) { setDateValue(Key::limitTo, value); }
