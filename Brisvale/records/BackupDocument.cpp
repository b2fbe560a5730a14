#include "Brisvale/records/BackupDocument.h"

#include "Brisvale/records/BackupFieldReader.h"
#include "Brisvale/records/JsonText.h"
#include "Brisvale/records/PeakFlowMath.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>
#include <QUtf8StringView>
#include <algorithm>
#include <cctype>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

using Refusal = BackupDocument::Refusal;

namespace {

// Indentation of the members of a profile and of a reading.
constexpr char profileIndent[] = "    ";
constexpr char readingIndent[] = "        ";

constexpr qint32 defaultZonePlan = static_cast<qint32>(PeakFlowMath::ZonePlan::eightySixty);
constexpr qint32 lastZonePlan = static_cast<qint32>(PeakFlowMath::ZonePlan::eightyFifty);

QString profilePlace(qsizetype index)
{
    return QStringLiteral("profile %1").arg(index + 1);
}

QString readingPlace(qsizetype profileIndex, qsizetype readingIndex)
{
    return QStringLiteral("profile %1, reading %2").arg(profileIndex + 1).arg(readingIndex + 1);
}

void openMember(QByteArray& out, const char* indent, const char* key)
{
    out += indent;
    out += '"';
    out += key;
    out += "\" : ";
}

void appendBool(QByteArray& out, bool value)
{
    out += value ? "true" : "false";
}

bool appendOptionalDate(QByteArray& out, const std::optional<Timestamp>& date)
{
    if (!date) {
        out += "null";
        return true;
    }
    return JsonText::appendDouble(out, date->seconds);
}

// A float the store does not hold (NaN, a NULL of an older version's column) is written as null.
bool appendOptionalFloat(QByteArray& out, float value)
{
    if (std::isnan(value)) {
        out += "null";
        return true;
    }
    return JsonText::appendFloat(out, value);
}

void appendOptionalString(QByteArray& out, const std::optional<QString>& text)
{
    if (text) {
        JsonText::appendString(out, *text);
    } else {
        out += "null";
    }
}

// Appends one reading object; answers the key of a value without JSON form, or nullptr.
const char* writeReading(QByteArray& out, const Decode_PFM& reading)
{
    out += "      {\n";
    openMember(out, readingIndent, "fev1Value");
    if (!appendOptionalFloat(out, reading.fev1Value)) {
        return "fev1Value";
    }
    out += ",\n";
    openMember(out, readingIndent, "measureDate");
    if (!appendOptionalDate(out, reading.measureDate)) {
        return "measureDate";
    }
    out += ",\n";
    openMember(out, readingIndent, "note");
    appendOptionalString(out, reading.note);
    out += ",\n";
    openMember(out, readingIndent, "pefValue");
    JsonText::appendInt32(out, reading.pefValue);
    out += "\n      }";
    return nullptr;
}

// Appends the members of a profile up to "pfmInfo"; answers the key of a value without JSON
// form, or nullptr.
const char* writeProfileAttributes(QByteArray& out, const Decode_Profile& profile)
{
    openMember(out, profileIndent, "accountID_cloud");
    JsonText::appendInt32(out, profile.accountID_cloud);
    out += ",\n";
    openMember(out, profileIndent, "best_Value");
    JsonText::appendInt32(out, profile.best_Value);
    out += ",\n";
    openMember(out, profileIndent, "best_Value_Type");
    appendBool(out, profile.best_Value_Type);
    out += ",\n";
    openMember(out, profileIndent, "birthday");
    if (!appendOptionalDate(out, profile.birthday)) {
        return "birthday";
    }
    out += ",\n";
    openMember(out, profileIndent, "date_format");
    JsonText::appendInt32(out, profile.date_format);
    out += ",\n";
    openMember(out, profileIndent, "email");
    appendOptionalString(out, profile.email);
    out += ",\n";
    openMember(out, profileIndent, "gender");
    appendBool(out, profile.gender);
    out += ",\n";
    openMember(out, profileIndent, "height");
    if (!appendOptionalFloat(out, profile.height)) {
        return "height";
    }
    out += ",\n";
    openMember(out, profileIndent, "name");
    appendOptionalString(out, profile.name);
    out += ",\n";
    openMember(out, profileIndent, "region");
    appendBool(out, profile.region);
    out += ",\n";
    openMember(out, profileIndent, "time_format");
    appendBool(out, profile.time_format);
    out += ",\n";
    openMember(out, profileIndent, "unit_type");
    appendBool(out, profile.unit_type);
    out += ",\n";
    openMember(out, profileIndent, "weight");
    if (!appendOptionalFloat(out, profile.weight)) {
        return "weight";
    }
    out += ",\n";
    // Only a chosen plan is written, so that a backup of default profiles stays as it always was.
    if (profile.zone_Plan != defaultZonePlan) {
        openMember(out, profileIndent, "zone_Plan");
        JsonText::appendInt32(out, profile.zone_Plan);
        out += ",\n";
    }
    return nullptr;
}

// Appends one profile object with its readings; false, with `error` set, when a value has no
// JSON form.
bool writeProfile(QByteArray& out, const Decode_Profile& profile, qsizetype index, QString& error)
{
    out += "  {\n";
    if (const char* key = writeProfileAttributes(out, profile)) {
        error = QStringLiteral("%1: \"%2\" is not a finite number").arg(profilePlace(index),
                                                                      QLatin1StringView(key));
        return false;
    }
    openMember(out, profileIndent, "pfmInfo");
    out += profile.pfmInfo.isEmpty() ? "[]" : "[\n";
    for (qsizetype i = 0; i < profile.pfmInfo.size(); ++i) {
        if (const char* key = writeReading(out, profile.pfmInfo[i])) {
            error = QStringLiteral("%1: \"%2\" is not a finite number")
                        .arg(readingPlace(index, i), QLatin1StringView(key));
            return false;
        }
        out += i + 1 < profile.pfmInfo.size() ? ",\n" : "\n    ]";
    }
    out += "\n  }";
    return true;
}

// The reading; none, with `problem` set, when it is not as it must be.
std::optional<Decode_PFM> readReading(const QJsonValue& value, QString& problem)
{
    if (!value.isObject()) {
        problem = QStringLiteral("is not an object");
        return std::nullopt;
    }
    BackupFieldReader fields(value.toObject());
    Decode_PFM reading;
    reading.fev1Value = fields.nullableFloat("fev1Value"_L1);
    reading.measureDate = fields.optionalDate("measureDate"_L1);
    reading.note = fields.optionalString("note"_L1);
    reading.pefValue = fields.int32("pefValue"_L1);
    if (!fields.ok()) {
        problem = fields.error();
        return std::nullopt;
    }
    return reading;
}

// Every field of the profile but its readings. An absent birthday, e-mail or name, and a height or
// weight the store does not hold, is written as null and read back as absent.
Decode_Profile readProfileAttributes(BackupFieldReader& fields)
{
    Decode_Profile profile;
    profile.accountID_cloud = fields.int32("accountID_cloud"_L1);
    profile.best_Value = fields.int32("best_Value"_L1);
    profile.best_Value_Type = fields.boolean("best_Value_Type"_L1);
    profile.birthday = fields.nullableDate("birthday"_L1);
    profile.date_format = fields.int32("date_format"_L1);
    profile.email = fields.nullableString("email"_L1);
    profile.gender = fields.boolean("gender"_L1);
    profile.height = fields.nullableFloat("height"_L1);
    profile.name = fields.optionalString("name"_L1);
    profile.region = fields.boolean("region"_L1);
    profile.time_format = fields.boolean("time_format"_L1);
    profile.unit_type = fields.boolean("unit_type"_L1);
    profile.weight = fields.nullableFloat("weight"_L1);
    profile.zone_Plan = fields.optionalInt32("zone_Plan"_L1, defaultZonePlan, lastZonePlan,
                                             defaultZonePlan);
    return profile;
}

Refusal documentRefusal(Refusal::Kind kind, const QString& words)
{
    Refusal refusal;
    refusal.kind = kind;
    refusal.words = words;
    return refusal;
}

// The profile's e-mail when the object holds one as text, to name the profile of a fault.
std::optional<QString> emailOf(const QJsonObject& object)
{
    const QJsonValue email = object.value("email"_L1);
    if (!email.isString() || !email.toString().isValidUtf16()) {
        return std::nullopt;
    }
    return email.toString();
}

// A value of the profile at `index`, or of its reading at `place` ("reading 3"), is wrong.
Refusal wrongValue(const QJsonObject& object, qsizetype index, const QString& place,
                   const QString& problem)
{
    Refusal refusal;
    refusal.kind = Refusal::Kind::wrongValue;
    refusal.profile = index + 1;
    refusal.email = emailOf(object);
    refusal.problem = place.isEmpty() ? problem : place + QStringLiteral(": ") + problem;
    refusal.words = profilePlace(index) + (place.isEmpty() ? QStringLiteral(": ") : QStringLiteral(", "))
        + refusal.problem;
    return refusal;
}

// The profile with its dated readings; each reading without a date is left out and counted in
// `leftOut`: the store holds none, and such a reading costs no more than itself.
std::optional<Decode_Profile> readProfile(const QJsonValue& value, qsizetype index,
                                          qsizetype& leftOut, Refusal& refusal)
{
    const QJsonObject object = value.toObject();
    // Neither of the two keys no profile lacks: an object of another program.
    if (!value.isObject() || (!object.contains("email"_L1) && !object.contains("pfmInfo"_L1))) {
        refusal = documentRefusal(Refusal::Kind::notBackup,
                                  profilePlace(index) + QStringLiteral(": is not a profile"));
        return std::nullopt;
    }
    BackupFieldReader fields(object);
    Decode_Profile profile = readProfileAttributes(fields);
    const QJsonArray readings = fields.array("pfmInfo"_L1);
    if (!fields.ok()) {
        refusal = wrongValue(object, index, QString(), fields.error());
        return std::nullopt;
    }
    profile.pfmInfo.reserve(readings.size());
    QString problem;
    for (qsizetype i = 0; i < readings.size(); ++i) {
        std::optional<Decode_PFM> reading = readReading(readings[i], problem);
        if (!reading) {
            refusal = wrongValue(object, index, QStringLiteral("reading %1").arg(i + 1), problem);
            return std::nullopt;
        }
        if (!reading->measureDate) {
            ++leftOut;
            continue;
        }
        profile.pfmInfo.append(*std::move(reading));
    }
    return profile;
}

// How many bytes at the end of the text begin a UTF-8 character that the text cuts off; 0 when
// it ends whole.
qsizetype cutCharacter(QByteArrayView text)
{
    const qsizetype longestTail = std::min<qsizetype>(3, text.size());
    for (qsizetype back = 1; back <= longestTail; ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) != 0x80) {
            const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? back : 0;
        }
    }
    return 0;
}

// Why the bytes can be no backup's text, or none: a backup is UTF-8 text, which never holds a
// zero byte (a UTF-16 file does). A character cut off at the very end is a file cut short.
std::optional<Refusal> textRefusal(QByteArrayView document)
{
    const qsizetype cut = cutCharacter(document);
    const QByteArrayView whole = document.chopped(cut);
    if (!QUtf8StringView(whole.data(), whole.size()).isValidUtf8()
        || std::find(whole.begin(), whole.end(), '\0') != whole.end()) {
        return documentRefusal(Refusal::Kind::notText, QStringLiteral("not UTF-8 text"));
    }
    if (cut > 0) {
        return documentRefusal(Refusal::Kind::cutShort,
                               QStringLiteral("cut short within a character"));
    }
    return std::nullopt;
}

// Whether the text from the parser's failure to its end is no more than the beginning of a
// token (a word, a number, an escape's digits): the text stops there, it isn't wrong there.
bool endsInPartOfAToken(const QByteArray& document, qsizetype offset)
{
    const QByteArrayView rest = QByteArrayView(document).sliced(std::min(offset, document.size())).trimmed();
    return std::all_of(rest.begin(), rest.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-';
    });
}

// A text that fails to parse: no backup when it doesn't begin as one (an array); cut short when
// it ends before the parser could find a fault; else damaged within.
Refusal parseRefusal(const QByteArray& document, const QJsonParseError& error)
{
    const QString words =
        QStringLiteral("not JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset);
    QByteArrayView text = QByteArrayView(document).trimmed();
    if (text.startsWith(QByteArrayView("\xEF\xBB\xBF"))) {
        text = text.sliced(3).trimmed();
    }
    if (text.isEmpty()) {
        return documentRefusal(Refusal::Kind::cutShort, words);
    }
    if (!text.startsWith('[')) {
        return documentRefusal(Refusal::Kind::notBackup, words);
    }
    const bool cut = error.error != QJsonParseError::GarbageAtEnd
        && endsInPartOfAToken(document, error.offset);
    return documentRefusal(cut ? Refusal::Kind::cutShort : Refusal::Kind::damaged, words);
}

std::optional<QList<Decode_Profile>> readDocument(const QByteArray& written, Refusal& refusal,
                                                  qsizetype& leftOut)
{
    if (std::optional<Refusal> notText = textRefusal(written)) {
        refusal = *notText;
        return std::nullopt;
    }
    const QByteArray document = JsonText::escapeByteOrderMarks(written);
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(document, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        refusal = parseRefusal(document, parseError);
        return std::nullopt;
    }
    if (const std::optional<QString> key = JsonText::repeatedKey(document)) {
        refusal = documentRefusal(
            Refusal::Kind::damaged,
            QStringLiteral("the key \"%1\" stands twice in one object").arg(*key));
        return std::nullopt;
    }
    if (!json.isArray()) {
        refusal = documentRefusal(Refusal::Kind::notBackup,
                                  QStringLiteral("the document is not an array"));
        return std::nullopt;
    }
    const QJsonArray array = json.array();
    QList<Decode_Profile> profiles;
    profiles.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        std::optional<Decode_Profile> profile = readProfile(array[i], i, leftOut, refusal);
        if (!profile) {
            return std::nullopt;
        }
        profiles.append(*std::move(profile));
    }
    return profiles;
}

}

std::optional<QByteArray> BackupDocument::write(const QList<Decode_Profile>& profiles,
                                                QString* error, qint64 largest)
{
    if (profiles.isEmpty()) {
        return QByteArray("[]");
    }
    QByteArray out = "[\n";
    QString failure;
    for (qsizetype i = 0; i < profiles.size(); ++i) {
        if (!writeProfile(out, profiles[i], i, failure)) {
            if (error) {
                *error = failure;
            }
            return std::nullopt;
        }
        out += i + 1 < profiles.size() ? ",\n" : "\n]";
        // Checked as each profile is written, so that the text grows little past the bound.
        if (out.size() > largest) {
            if (error) {
                *error = QStringLiteral("the backup would be larger than %1 bytes, the most a backup holds "
                                        "(an import takes no larger one)")
                             .arg(largest);
            }
            return std::nullopt;
        }
    }
    return out;
}

std::optional<QList<Decode_Profile>> BackupDocument::read(const QByteArray& document,
                                                          Refusal* refusal, qsizetype* leftOut)
{
    Refusal failure;
    qsizetype leftOutReadings = 0;
    std::optional<QList<Decode_Profile>> profiles = readDocument(document, failure, leftOutReadings);
    if (!profiles && refusal) {
        *refusal = failure;
    }
    if (profiles && leftOut) {
        *leftOut = leftOutReadings;
    }
    return profiles;
}

QString BackupDocument::fileName(const QDateTime& moment)
{
    return QStringLiteral("Export_QFDB_")
        + QLocale::c().toString(moment.toLocalTime(), QStringLiteral("yyyyMMddHHmmss"))
        + QStringLiteral(".bak");
}
