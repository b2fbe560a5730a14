/*
 * Tests the backup document from three sides. Writing must give an exact text layout, or no text
 * at all with a reason. Reading must take the same records back, or refuse the whole document with
 * words that name the profile, the reading and the key. The file name must follow local time in
 * ASCII digits. Helpers build records (reading, sampleProfile) and JSON objects
 * (validProfileObject, validReadingObject). readText wraps BackupDocument::read to catch the
 * refusal. spoiledDocument places one bad value in an otherwise valid two-profile document, so
 * every refusal test can compare errors by position.
 */
#include "Brisvale/records/BackupDocument.h"

#include "support/CodeUnits.h"
#include "support/QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cfloat>
#include <functional>
#include <iomanip>
#include <ostream>
#include <type_traits>
#include <limits>

#include <gtest/gtest.h>

// Readable failures for the records.
template <typename T>
void printOptional(const std::optional<T>& value, std::ostream* os)
{
    // An empty optional prints as null. The QString branch is chosen at compile time, so the last
    // branch only has to compile for the other types used here, which have a seconds member.
    // Precision 17 shows every digit of a double, so 86400 and 86400.25 print apart.
    if (!value) {
        *os << "null";
    } else if constexpr (std::is_same_v<T, QString>) {
        *os << '"' << value->toStdString() << '"';
    } else {
        *os << std::setprecision(17) << value->seconds;
    }
}

// GoogleTest picks this overload to print a Decode_PFM in a failed expectation. Precision 9 is
// enough to tell any two floats apart, where the stream's default of 6 digits would not.
void PrintTo(const Decode_PFM& reading, std::ostream* os)
{
    *os << "{fev1 " << std::setprecision(9) << reading.fev1Value << ", date ";
    printOptional(reading.measureDate, os);
    *os << ", note ";
    printOptional(reading.note, os);
    *os << ", pef " << reading.pefValue << '}';
}

// The precision is set to 9 again before the height because a present birthday has just left it at
// 17, and setprecision stays on the stream.
void PrintTo(const Decode_Profile& profile, std::ostream* os)
{
    *os << "{account " << profile.accountID_cloud << ", best " << profile.best_Value << '/'
        << profile.best_Value_Type << ", birthday ";
    printOptional(profile.birthday, os);
    *os << ", date format " << profile.date_format << ", email ";
    printOptional(profile.email, os);
    *os << ", gender " << profile.gender << ", height " << std::setprecision(9) << profile.height
        << ", name ";
    printOptional(profile.name, os);
    *os << ", region " << profile.region << ", time " << profile.time_format << ", unit "
        << profile.unit_type << ", weight " << profile.weight << ", plan " << profile.zone_Plan
        << ", readings [";
    // The readings are printed one after another in pfmInfo order, with nothing between them.
    for (const Decode_PFM& reading : profile.pfmInfo) {
        PrintTo(reading, os);
    }
    *os << "]}";
}

namespace {

// Builds one reading. It passes the optional date straight through and assigns the note only when
// one is given.
Decode_PFM reading(float fev1, std::optional<Timestamp> date, const std::optional<QString>& note,
                   qint32 pef)
{
    Decode_PFM made;
    made.fev1Value = fev1;
    made.measureDate = date;
    // With no note, the field stays as a new Decode_PFM holds it, which the writing tests show
    // written as null.
    if (note) {
        made.note = *note;
    }
    made.pefValue = pef;
    return made;
}

// Every field is set except zone_Plan. The zone-plan test shows that an untouched zone_Plan writes
// like a plan of 0, that is, not at all. The birthday lies before the zero point, and the second
// reading's date has a fraction.
Decode_Profile sampleProfile()
{
    Decode_Profile profile;
    profile.accountID_cloud = 7;
    profile.best_Value = 520;
    profile.best_Value_Type = true;
    profile.birthday = Timestamp{-315619200.0};
    profile.date_format = 2;
    profile.email = QStringLiteral("anna@example.org");
    profile.gender = true;
    profile.height = 172.5f;
    profile.name = QStringLiteral("Anna");
    profile.region = false;
    profile.time_format = true;
    profile.unit_type = true;
    profile.weight = 61.3f;
    // The first reading has no note and the second has one, so a single profile shows both a null
    // note and a text note in the layout.
    profile.pfmInfo = {reading(3.45f, Timestamp{86400.0}, std::nullopt, 450),
                       reading(2.3f, Timestamp{86400.25}, QStringLiteral("after run"), 380)};
    return profile;
}

// The records of the text; `error` (when given) gets the reader's words for a refusal.
std::optional<QList<Decode_Profile>> readText(const QByteArray& text, QString* error = nullptr)
{
    // The refusal words are copied only when the read fails. After a success, *error stays as the
    // caller left it, so a fresh QString stays empty.
    BackupDocument::Refusal refusal;
    std::optional<QList<Decode_Profile>> records = BackupDocument::read(text, &refusal);
    if (error && !records) {
        *error = refusal.words;
    }
    return records;
}

// Each value has the type and range that read accepts, so a test can spoil exactly one of them.
QJsonObject validReadingObject()
{
    return QJsonObject{
        {"fev1Value", 3.45}, {"measureDate", 86400}, {"note", "ok"}, {"pefValue", 450}};
}

// QJsonObject keeps its keys in alphabetical order, and QJsonDocument::toJson writes them as
// "key": value. Text replacements on documentOf output must match that spelling, not the export's
// "key" : value.
QJsonObject validProfileObject()
{
    return QJsonObject{{"accountID_cloud", 0},   {"best_Value", 500},    {"best_Value_Type", false},
                       {"birthday", -315619200}, {"date_format", 0},     {"email", "a@b.c"},
                       {"gender", false},        {"height", 180},        {"name", "A"},
                       {"region", true},         {"time_format", false}, {"unit_type", true},
                       {"weight", 80.5},         {"pfmInfo", QJsonArray{validReadingObject()}}};
}

// The one profile is wrapped in an array, because read refuses a document whose top level is not
// an array.
QByteArray documentOf(const QJsonObject& profile)
{
    return QJsonDocument(QJsonArray{profile}).toJson();
}

}

// --- writing ---------------------------------------------------------------------------------

TEST(BackupDocumentWrite, WritesTheWholeDocumentInItsFixedLayout)
{
    // A new profile, with its readings cleared, shows how each default is written: zeros, false
    // and nulls.
    Decode_Profile second;
    second.pfmInfo.clear();
    const std::optional<QByteArray> document = BackupDocument::write({sampleProfile(), second});
    ASSERT_TRUE(document);
    // The expected layout has a two-space indent, a space before each colon and null for each
    // absent optional. Integral doubles such as -315619200 carry no fraction. Floats are written
    // in their shortest form (61.3, not the double that 61.3f widens to). The output ends at the
    // closing bracket with no newline.
    EXPECT_EQ(document->toStdString(), R"([
  {
    "accountID_cloud" : 7,
    "best_Value" : 520,
    "best_Value_Type" : true,
    "birthday" : -315619200,
    "date_format" : 2,
    "email" : "anna@example.org",
    "gender" : true,
    "height" : 172.5,
    "name" : "Anna",
    "region" : false,
    "time_format" : true,
    "unit_type" : true,
    "weight" : 61.3,
    "pfmInfo" : [
      {
        "fev1Value" : 3.45,
        "measureDate" : 86400,
        "note" : null,
        "pefValue" : 450
      },
      {
        "fev1Value" : 2.3,
        "measureDate" : 86400.25,
        "note" : "after run",
        "pefValue" : 380
      }
    ]
  },
  {
    "accountID_cloud" : 0,
    "best_Value" : 0,
    "best_Value_Type" : false,
    "birthday" : null,
    "date_format" : 0,
    "email" : null,
    "gender" : false,
    "height" : 0,
    "name" : null,
    "region" : false,
    "time_format" : false,
    "unit_type" : false,
    "weight" : 0,
    "pfmInfo" : []
  }
])");
}

TEST(BackupDocumentWrite, KeysStandInTheirFixedOrderNotSorted)
{
    const QByteArray document = BackupDocument::write({sampleProfile()}).value();
    const char* profileKeys[] = {"accountID_cloud", "best_Value", "best_Value_Type", "birthday",
                                 "date_format",     "email",      "gender",          "height",
                                 "name",            "region",     "time_format",     "unit_type",
                                 "weight",          "pfmInfo"};
    const char* readingKeys[] = {"fev1Value", "measureDate", "note", "pefValue"};
    qsizetype previous = -1;
    for (const char* key : profileKeys) {
        // indexOf gives -1 for a missing key. Because previous starts at -1 and only grows, a
        // missing key fails the check.
        const qsizetype at = document.indexOf(QByteArray("\"") + key + "\" :");
        EXPECT_GT(at, previous) << key;
        previous = at;
    }
    for (const char* key : readingKeys) {
        // The search starts at the pfmInfo key, so each reading key is found inside the first
        // reading, in order.
        const qsizetype at = document.indexOf(QByteArray("\"") + key + "\" :", previous);
        EXPECT_GT(at, previous) << key;
        previous = at;
    }
    // Sorted keys would put "pfmInfo" before "region".
    EXPECT_LT(document.indexOf("\"region\""), document.indexOf("\"pfmInfo\""));
}

TEST(BackupDocumentWrite, DatesAreSecondsSince2001WithFullPrecision)
{
    // One day after 2001-01-01 00:00 UTC, hence 86400 seconds in the expectation below.
    const QDateTime secondDay(QDate(2001, 1, 2), QTime(0, 0), Qt::UTC);
    Decode_Profile profile = sampleProfile();
    profile.pfmInfo = {reading(1.0f, Timestamp::fromDateTime(secondDay), std::nullopt, 1),
                       reading(1.0f, Timestamp{732000000.000123}, std::nullopt, 1)};
    const QByteArray document = BackupDocument::write({profile}).value();
    EXPECT_TRUE(document.contains("\"measureDate\" : 86400,\n"));
    // Fifteen significant digits, including the microseconds, come out unchanged.
    EXPECT_TRUE(document.contains("\"measureDate\" : 732000000.000123,\n"));
    // An integral date is written without a ".0".
    EXPECT_FALSE(document.contains("86400.0"));
}

TEST(BackupDocumentWrite, AbsentValuesAreNullWithTheirKeysPresent)
{
    Decode_Profile profile = sampleProfile();
    profile.birthday.reset();
    profile.email.reset();
    profile.name.reset();
    // A reading without a date is still written, with a null date. The round-trip test shows that
    // read then leaves it out.
    profile.pfmInfo = {reading(1.5f, std::nullopt, std::nullopt, 300)};
    const QByteArray document = BackupDocument::write({profile}).value();
    for (const char* line : {"\"birthday\" : null,", "\"email\" : null,", "\"name\" : null,",
                             "\"measureDate\" : null,", "\"note\" : null,"}) {
        EXPECT_TRUE(document.contains(line)) << line;
    }
}

TEST(BackupDocumentWrite, AnEmptyStoreIsAnEmptyArray)
{
    // The empty list is written as "[]" without a newline or indent. Reading "[]" gives an empty
    // list, not a refusal.
    EXPECT_EQ(BackupDocument::write({}), QByteArray("[]"));
    EXPECT_EQ(readText("[]"), QList<Decode_Profile>());
}

TEST(BackupDocumentWrite, QuotesNewlinesAndUnicodeInTextsAreEscapedAndReadBack)
{
    Decode_Profile profile = sampleProfile();
    profile.name = QStringLiteral("Zoë \"Z\" 張");
    profile.email = QStringLiteral("z/o\\e@example.org");
    profile.pfmInfo[0].note = QStringLiteral("line 1\nline 2\t\"tired\" 😀 \u0001");
    const QByteArray document = BackupDocument::write({profile}).value();
    EXPECT_TRUE(document.contains(QStringLiteral("\"name\" : \"Zoë \\\"Z\\\" 張\"").toUtf8()));
    EXPECT_TRUE(document.contains(R"("email" : "z/o\\e@example.org")"));
    EXPECT_TRUE(document.contains(
        QStringLiteral(R"("note" : "line 1\nline 2\t\"tired\" 😀 \u0001")").toUtf8()));
    EXPECT_EQ(readText(document), QList<Decode_Profile>{profile});
}

TEST(BackupDocumentWrite, ANonFiniteValueMakesTheWholeDocumentImpossible)
{
    // One case per field that holds a float or a date. spoil makes that field non-finite in a
    // two-profile list, and error is the exact reason expected.
    struct Case {
        const char* label;
        std::function<void(QList<Decode_Profile>&)> spoil;
        const char* error;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Positions are 1-based. p[1].pfmInfo[1] is reported as "profile 2, reading 2". HUGE_VAL and
    // std::nan("") test the double fields, inf and -inf the float ones.
    const Case cases[] = {
        {"height", [&](auto& p) { p[0].height = inf; },
         R"(profile 1: "height" is not a finite number)"},
        {"weight", [&](auto& p) { p[1].weight = -inf; },
         R"(profile 2: "weight" is not a finite number)"},
        {"birthday", [&](auto& p) { p[1].birthday = Timestamp{std::nan("")}; },
         R"(profile 2: "birthday" is not a finite number)"},
        {"fev1Value", [&](auto& p) { p[1].pfmInfo[1].fev1Value = inf; },
         R"(profile 2, reading 2: "fev1Value" is not a finite number)"},
        {"measureDate", [&](auto& p) { p[0].pfmInfo[0].measureDate = Timestamp{HUGE_VAL}; },
         R"(profile 1, reading 1: "measureDate" is not a finite number)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QList<Decode_Profile> profiles{sampleProfile(), sampleProfile()};
        c.spoil(profiles);
        QString error;
        // With a non-finite value nothing is written. The reason goes to error when a pointer is
        // given.
        EXPECT_EQ(BackupDocument::write(profiles, &error), std::nullopt);
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        // Without an error pointer the write still fails, so the pointer is optional.
        EXPECT_EQ(BackupDocument::write(profiles), std::nullopt);
    }
}

// No document larger than the bound is written, so that the import, which refuses a larger file
// before reading it, takes every backup the export writes.
TEST(BackupDocumentWrite, ADocumentLargerThanTheMostABackupHoldsIsNotWritten)
{
    // The default bound is 2^29 bytes. The cases below pass their own bound as the third argument
    // to write.
    EXPECT_EQ(BackupDocument::largestSize, 536'870'912);
    const QList<Decode_Profile> profiles{sampleProfile(), sampleProfile()};
    // size is the length of the two-profile document, and first is the length of a document
    // holding only the first profile.
    const qint64 size = BackupDocument::write(profiles).value().size();
    const qint64 first = BackupDocument::write({sampleProfile()}).value().size();
    const struct {
        const char* row;
        qint64 largest;
        bool written;
    } cases[] = {
        {"as large as the bound", size, true},
        {"a byte larger", size - 1, false},
        {"the first profile alone larger", first - 1, false},
    };
    // A bound equal to the size is written, so the bound is inclusive. One byte less refuses the
    // whole list, as does a bound the first profile alone already passes. The message repeats the
    // bound that was given.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        QString error;
        const std::optional<QByteArray> written = BackupDocument::write(profiles, &error, c.largest);
        EXPECT_EQ(written.has_value(), c.written);
        EXPECT_EQ(error, c.written ? QString()
                                   : QStringLiteral("the backup would be larger than %1 bytes, the most a backup "
                                                    "holds (an import takes no larger one)")
                                         .arg(c.largest));
    }
}

// --- round trip ------------------------------------------------------------------------------

TEST(BackupDocumentRoundTrip, ReadingBackGivesEqualRecords)
{
    Decode_Profile first = sampleProfile();
    // A date with seven fractional digits, an empty note and a large pefValue, to check that they
    // survive the text.
    first.pfmInfo.append(reading(20.0f, Timestamp{732000000.0001234}, QString(), 999));
    // A tiny negative date and a non-ASCII note.
    first.pfmInfo.append(reading(0.01f, Timestamp{-0.000001}, QStringLiteral("ü"), 1));
    // No date: this reading is written but dropped on reading, which the removeLast below accounts
    // for.
    first.pfmInfo.append(reading(0.1f, std::nullopt, std::nullopt, 950));
    Decode_Profile second = sampleProfile();
    second.name.reset();
    second.email = QStringLiteral("ben@example.org");
    // Floats with no short decimal form must come back bit for bit.
    second.height = 5.9166665f;
    second.weight = 154.32f;
    second.birthday = Timestamp{123456789.987654321};
    second.pfmInfo.clear();
    const QList<Decode_Profile> profiles{first, second};

    const std::optional<QList<Decode_Profile>> back =
        readText(BackupDocument::write(profiles).value());
    ASSERT_TRUE(back);
    // The reading without a date is written with a null one, and left out when read.
    QList<Decode_Profile> dated = profiles;
    // Drops the undated 0.1f reading appended last, so the expected readings are the two sample
    // ones and the 20.0f and 0.01f ones.
    dated[0].pfmInfo.removeLast();
    EXPECT_EQ(*back, dated);
    // After the removal, index 2 is the 20.0f reading, whose seven-digit fraction must survive as
    // a double.
    EXPECT_EQ(back->at(0).pfmInfo[2].measureDate, Timestamp{732000000.0001234});
    // Floats are compared exactly. Their shortest text form must read back to the same float.
    EXPECT_EQ(back->at(0).pfmInfo[0].fev1Value, 3.45f);
    EXPECT_EQ(back->at(0).pfmInfo[1].fev1Value, 2.3f);
}

TEST(BackupDocumentRoundTrip, AZonePlanIsWrittenAfterTheWeightOnlyWhenChosen)
{
    // sampleProfile leaves zone_Plan untouched, so this is the layout without a zone_Plan line.
    const QByteArray defaultDocument = BackupDocument::write({sampleProfile()}).value();
    const struct {
        qint32 plan;
        QByteArray written; // what stands between the weight and the readings
    } cases[] = {
        {0, ""},
        {1, "    \"zone_Plan\" : 1,\n"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.plan);
        Decode_Profile profile = sampleProfile();
        profile.zone_Plan = test.plan;
        const QByteArray document = BackupDocument::write({profile}).value();
        QByteArray expected = defaultDocument;
        // The expected text is the default layout with the case's line inserted after the weight
        // line. For plan 0 the insert is empty, so the document must equal the default one.
        expected.replace("\"weight\" : 61.3,\n", "\"weight\" : 61.3,\n" + test.written);
        EXPECT_EQ(document, expected);
        // Reading the document back gives the same plan, so a missing zone_Plan reads as 0.
        EXPECT_EQ(readText(document), QList<Decode_Profile>{profile});
    }
}

// --- reading ---------------------------------------------------------------------------------

TEST(BackupDocumentRead, OptionalValuesMayBeNullOrMissing)
{
    QJsonObject profile = validProfileObject();
    profile.remove("name");
    QJsonObject noDate = validReadingObject();
    noDate.remove("measureDate");
    noDate.remove("note");
    QJsonObject nullDate = validReadingObject();
    // Null and missing are both accepted for the date and the note.
    nullDate["measureDate"] = QJsonValue::Null;
    nullDate["note"] = QJsonValue::Null;
    profile["pfmInfo"] = QJsonArray{noDate, nullDate, validReadingObject()};
    QJsonObject nullName = validProfileObject();
    nullName["name"] = QJsonValue::Null;
    // A null zone_Plan reads as 0, the same as a missing one.
    nullName["zone_Plan"] = QJsonValue::Null;
    nullName["birthday"] = QJsonValue::Null;
    nullName["email"] = QJsonValue::Null;

    // Starts at -1 so the test sees read set the count.
    qsizetype leftOut = -1;
    const std::optional<QList<Decode_Profile>> back = BackupDocument::read(
        QJsonDocument(QJsonArray{profile, nullName}).toJson(), nullptr, &leftOut);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at(0).name, std::nullopt);
    EXPECT_EQ(back->at(1).name, std::nullopt);
    EXPECT_EQ(back->at(1).birthday, std::nullopt);
    EXPECT_EQ(back->at(1).email, std::nullopt);
    EXPECT_EQ(back->at(0).zone_Plan, 0);
    EXPECT_EQ(back->at(1).zone_Plan, 0);
    // A reading without a date is no reading the store can hold: it is left out and counted.
    EXPECT_EQ(leftOut, 2);
    // Of the three readings in profile 1, only the dated one survives.
    ASSERT_EQ(back->at(0).pfmInfo.size(), 1);
    EXPECT_EQ(back->at(0).pfmInfo[0], reading(3.45f, Timestamp{86400}, QStringLiteral("ok"), 450));
    // A missing note reads as no note, not as an empty text.
    QJsonObject noNote = validReadingObject();
    noNote.remove("note");
    profile["pfmInfo"] = QJsonArray{noNote};
    EXPECT_EQ(readText(documentOf(profile)).value().at(0).pfmInfo[0],
              reading(3.45f, Timestamp{86400}, std::nullopt, 450));
}

// Texts read as the file spells them: U+FEFF at the start of a string, which a JSON reader
// drops there as a byte-order mark, is the text's own; one before the document is not. The
// e-mail's escapes leave the name and the note that follow it read as they are. Written again,
// each text reads back the same.
TEST(BackupDocumentRead, AByteOrderMarkInsideAStringIsPartOfTheText)
{
    const struct {
        const char* email; // as written inside the quotes
        QString text;
    } cases[] = {
        {"\xEF\xBB\xBF" "AB", codeUnits({0xFEFF, u'A', u'B'})},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" "AB", codeUnits({0xFEFF, 0xFEFF, u'A', u'B'})},
        {"A\xEF\xBB\xBF" "B", codeUnits({u'A', 0xFEFF, u'B'})},
        {"\\ufeffAB", codeUnits({0xFEFF, u'A', u'B'})},
        {"\xEF\xBF\xBE" "AB", codeUnits({0xFFFE, u'A', u'B'})},
        {"\\\"\xEF\xBB\xBF", codeUnits({u'"', 0xFEFF})},
        {"\\\\", codeUnits({u'\\'})},
        {"\\\\\\\"", codeUnits({u'\\', u'"'})},
    };
    const QString markFirst = codeUnits({0xFEFF, u'A', u'B'});
    QJsonObject profile = validProfileObject();
    profile["email"] = "EMAIL";
    profile["name"] = "TEXT";
    QJsonObject readingObject = validReadingObject();
    readingObject["note"] = "TEXT";
    profile["pfmInfo"] = QJsonArray{readingObject};
    // The same three bytes stand before the whole document, where read must skip them, and at the
    // start of the name and the note, where they must stay. The text is edited directly because
    // QJsonDocument would write the strings its own way.
    const QByteArray layout =
        "\xEF\xBB\xBF" + documentOf(profile).replace("\"TEXT\"", "\"\xEF\xBB\xBF" "AB\"");
    // Each case puts its e-mail text in place of the EMAIL placeholder. The name and note must
    // still read with their leading U+FEFF, whatever escapes come before them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        QByteArray document = layout;
        document.replace("\"EMAIL\"", "\"" + QByteArray(c.email) + '"');
        const std::optional<QList<Decode_Profile>> back = readText(document);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->at(0).email, c.text);
        EXPECT_EQ(back->at(0).name, markFirst);
        EXPECT_EQ(back->at(0).pfmInfo.at(0).note, markFirst);
        // Writing the read records and reading them again gives the same result.
        EXPECT_EQ(readText(BackupDocument::write(*back).value()), back);
    }
}

TEST(BackupDocumentRead, ExtraKeysAreIgnoredAndKeyOrderDoesNotMatter)
{
    // Keys are shuffled and unknown keys are added: an array in a reading, an object under
    // accountID, and a null. None of them may stop the read.
    const QByteArray shuffled = R"([{
        "pfmInfo": [{"pefValue": 450, "note": "n", "extra": [1, 2], "measureDate": 86400,
                     "fev1Value": 3.45}],
        "weight": 80.5, "unit_type": true, "time_format": false, "region": true, "name": "A",
        "height": 180, "gender": false, "email": "a@b.c", "date_format": 0, "birthday": 5,
        "best_Value_Type": false, "best_Value": 500, "accountID_cloud": 0,
        "accountID": {"email": "x"}, "unknown": null
    }])";
    const std::optional<QList<Decode_Profile>> back = readText(shuffled);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1);
    const Decode_Profile& profile = back->front();
    EXPECT_EQ(profile.best_Value, 500);
    EXPECT_EQ(profile.email, QStringLiteral("a@b.c"));
    EXPECT_EQ(profile.birthday, Timestamp{5});
    EXPECT_EQ(profile.height, 180.0f);
    EXPECT_EQ(profile.weight, 80.5f);
    EXPECT_TRUE(profile.region);
    EXPECT_TRUE(profile.unit_type);
    EXPECT_EQ(profile.pfmInfo,
              QList<Decode_PFM>{reading(3.45f, Timestamp{86400}, QStringLiteral("n"), 450)});
}

// A JSON reader takes both "/" and "\/" as a slash. The e-mail must read the same either way.
TEST(BackupDocumentRead, BothPlainAndEscapedSlashesAreAccepted)
{
    QByteArray plain = documentOf(validProfileObject());
    plain.replace("a@b.c", "a/b@c.d");
    QByteArray escaped = plain;
    escaped.replace("a/b@c.d", R"(a\/b@c.d)");
    // This confirms the replacement actually changed the text, so the two reads test different
    // inputs.
    ASSERT_NE(plain, escaped);
    EXPECT_EQ(readText(plain).value().front().email, QStringLiteral("a/b@c.d"));
    EXPECT_EQ(readText(escaped).value().front().email, QStringLiteral("a/b@c.d"));
}

TEST(BackupDocumentRead, NumbersAtTheEdgesOfTheirTypesAreAccepted)
{
    QByteArray text = documentOf(validProfileObject());
    // An integral value written with a fraction is still an integer.
    text.replace("\"best_Value\": 500", "\"best_Value\": 500.0");
    text.replace("\"accountID_cloud\": 0", "\"accountID_cloud\": -2147483648");
    text.replace("\"date_format\": 0", "\"date_format\": 2147483647");
    // This is the largest float in decimal form. It must read as FLT_MAX and not as an overflow.
    text.replace("\"height\": 180", "\"height\": 3.4028235e38");
    // Too small for a float, so it reads as 0. Underflow is accepted, unlike the 1e39 overflow
    // that the refusal lists reject.
    text.replace("\"weight\": 80.5", "\"weight\": 1e-50");
    const std::optional<QList<Decode_Profile>> back = readText(text);
    ASSERT_TRUE(back) << text.toStdString();
    EXPECT_EQ(back->front().best_Value, 500);
    EXPECT_EQ(back->front().accountID_cloud, std::numeric_limits<qint32>::min());
    EXPECT_EQ(back->front().date_format, std::numeric_limits<qint32>::max());
    EXPECT_EQ(back->front().height, FLT_MAX);
    EXPECT_EQ(back->front().weight, 0.0f);
}

namespace {

// One value spoiled in an otherwise valid document, and the refusal it must meet.
struct Refusal {
    // True when the spoiled value sits in a reading rather than in the profile itself.
    bool inReading;
    const char* key;
    std::optional<QJsonValue> value; // none: the key is removed
    // The refusal's words, appended after the key. An empty problem marks a case that must be
    // read, not refused.
    const char* problem;

    // spoiledDocument always spoils the first profile or its second reading, so the position in
    // the message is fixed at "profile 1" or "profile 1, reading 2".
    QString expectedError() const
    {
        return QStringLiteral("%1: \"%2\" %3")
            .arg(inReading ? QStringLiteral("profile 1, reading 2") : QStringLiteral("profile 1"),
                 QLatin1StringView(key), QLatin1StringView(problem));
    }
};

// Each rule for a profile key, as a list of spoiled values with the words each must produce. name
// and zone_Plan are left out of the missing cases, since either may be absent.
std::vector<Refusal> profileRefusals()
{
    std::vector<Refusal> list;
    const auto refuse = [&](const char* key, std::optional<QJsonValue> value, const char* problem) {
        list.push_back({false, key, std::move(value), problem});
    };
    for (const char* key : {"accountID_cloud", "best_Value", "best_Value_Type", "birthday",
                            "date_format", "email", "gender", "height", "region", "time_format",
                            "unit_type", "weight", "pfmInfo"}) {
        refuse(key, std::nullopt, "is missing");
    }
    // A null birthday, e-mail, height or weight is the export's absent one.
    for (const char* key : {"accountID_cloud", "best_Value", "best_Value_Type", "date_format",
                            "gender", "region", "time_format", "unit_type", "pfmInfo"}) {
        refuse(key, QJsonValue::Null, "is null");
    }
    // The flag fields take only JSON true or false, never a number or the string "true".
    for (const char* key : {"best_Value_Type", "gender", "region", "time_format", "unit_type"}) {
        refuse(key, 0, "is not true or false");
        refuse(key, 1, "is not true or false");
        refuse(key, "true", "is not true or false");
    }
    // 3000000000 is above 2147483647, and -2147483649 is one below the least 32-bit integer. A
    // fraction, a string and a bool are all refused.
    for (const char* key : {"accountID_cloud", "best_Value", "date_format"}) {
        refuse(key, 3000000000.0, "is not a 32-bit integer");
        refuse(key, -2147483649.0, "is not a 32-bit integer");
        refuse(key, 3.5, "is not a 32-bit integer");
        refuse(key, "450", "is not a number");
        refuse(key, true, "is not a number");
    }
    // ±1e39 is beyond a float's range. A string or an array is refused as not a number.
    for (const char* key : {"height", "weight"}) {
        refuse(key, 1e39, "does not fit a float");
        refuse(key, -1e39, "does not fit a float");
        refuse(key, "180", "is not a number");
        refuse(key, QJsonArray{180}, "is not a number");
    }
    refuse("birthday", "86400", "is not a number");
    refuse("birthday", false, "is not a number");
    refuse("email", 5, "is not a string");
    refuse("email", QJsonObject{}, "is not a string");
    refuse("name", 5, "is not a string");
    refuse("name", false, "is not a string");
    // zone_Plan must be 0 or 1. A fraction such as 0.5 is reported as not an integer rather than
    // as out of range.
    refuse("zone_Plan", 2, "is not from 0 to 1");
    refuse("zone_Plan", -1, "is not from 0 to 1");
    refuse("zone_Plan", 0.5, "is not a 32-bit integer");
    refuse("zone_Plan", "1", "is not a number");
    refuse("zone_Plan", true, "is not a number");
    refuse("pfmInfo", QJsonObject{}, "is not an array");
    refuse("pfmInfo", "[]", "is not an array");
    return list;
}

// The rules for a reading key. measureDate and note may be missing, and a null measureDate is
// accepted because such a reading is only dropped.
std::vector<Refusal> readingRefusals()
{
    std::vector<Refusal> list;
    const auto refuse = [&](const char* key, std::optional<QJsonValue> value, const char* problem) {
        list.push_back({true, key, std::move(value), problem});
    };
    for (const char* key : {"fev1Value", "pefValue"}) {
        refuse(key, std::nullopt, "is missing");
        refuse(key, "3", "is not a number");
        refuse(key, false, "is not a number");
    }
    refuse("pefValue", QJsonValue::Null, "is null");
    refuse("fev1Value", 1e39, "does not fit a float");
    refuse("pefValue", 3000000000.0, "is not a 32-bit integer");
    refuse("pefValue", 3.5, "is not a 32-bit integer");
    refuse("measureDate", "86400", "is not a number");
    refuse("measureDate", true, "is not a number");
    refuse("note", 5, "is not a string");
    refuse("note", QJsonArray{}, "is not a string");
    return list;
}

// A valid document of two profiles, the first holding two readings, with one value spoiled in
// the first profile or in its second reading.
QByteArray spoiledDocument(const Refusal& refusal)
{
    // The spoiled object is either a profile or a reading. A value sets or replaces the key, and
    // no value removes it.
    QJsonObject target = refusal.inReading ? validReadingObject() : validProfileObject();
    if (refusal.value) {
        target[QLatin1StringView(refusal.key)] = *refusal.value;
    } else {
        target.remove(QLatin1StringView(refusal.key));
    }
    // A spoiled reading goes second, after a valid one, so the message must count it as reading 2.
    // A valid second profile follows either way.
    QJsonObject first = refusal.inReading ? validProfileObject() : target;
    if (refusal.inReading) {
        first["pfmInfo"] = QJsonArray{validReadingObject(), target};
    }
    return QJsonDocument(QJsonArray{first, validProfileObject()}).toJson();
}

}

TEST(BackupDocumentRead, EveryMalformedValueRefusesTheWholeDocument)
{
    std::vector<Refusal> refusals = profileRefusals();
    const std::vector<Refusal> inReadings = readingRefusals();
    // Profile and reading cases are checked together. SCOPED_TRACE shows the whole document when
    // one of them fails.
    refusals.insert(refusals.end(), inReadings.begin(), inReadings.end());
    for (const Refusal& refusal : refusals) {
        const QByteArray document = spoiledDocument(refusal);
        SCOPED_TRACE(document.toStdString());
        QString error;
        EXPECT_EQ(readText(document, &error), std::nullopt);
        EXPECT_EQ(error, refusal.expectedError());
    }
}

// A store of an older version may hold a reading no meter gives, dated on a day no calendar
// shows, or a birthday of such a day, and its backup writes them: each is read as it is.
TEST(BackupDocumentRead, ValuesNoMeterGivesAndDatesNoCalendarShowsAreReadAsTheyAre)
{
    // The problem text is empty because none of these cases may be refused.
    const Refusal cases[] = {
        {true, "pefValue", 0, ""},
        {true, "pefValue", -400, ""},
        {true, "fev1Value", 0, ""},
        {true, "measureDate", 1e300, ""},
        {false, "birthday", -1e300, ""},
    };
    for (const Refusal& c : cases) {
        const QByteArray document = spoiledDocument(c);
        SCOPED_TRACE(document.toStdString());
        qsizetype leftOut = -1;
        const std::optional<QList<Decode_Profile>> read = BackupDocument::read(document, nullptr, &leftOut);
        ASSERT_TRUE(read);
        EXPECT_EQ(leftOut, 0);
        // A spoiled reading sits beside one valid reading, giving 2. A spoiled birthday leaves the
        // profile with its single valid reading.
        EXPECT_EQ(read->at(0).pfmInfo.size(), c.inReading ? 2 : 1);
    }
}

// A JSON reader keeps the last of two equal keys and says nothing: a backup holding a key twice
// in one object is refused, rather than read without the first value (a whole first list of
// readings, say). The same key in two objects, or a key's text inside a value, is no repeat.
TEST(BackupDocumentRead, AKeyTwiceInOneObjectRefusesTheWholeDocument)
{
    const QByteArray valid = documentOf(validProfileObject());
    // Asserts that the text to replace exists, so a replacement that did nothing cannot pass
    // unnoticed.
    const auto edited = [&](const char* from, const char* to) {
        QByteArray document = valid;
        EXPECT_TRUE(document.contains(from)) << from;
        return document.replace(from, to);
    };
    const struct {
        QByteArray document;
        // The key named in the refusal, or nullptr for a document that must be read.
        const char* repeated; // none: read
    } cases[] = {
        {edited("\"pfmInfo\": [", "\"pfmInfo\": [{\"fev1Value\": 2.5, \"pefValue\": 300}], \"pfmInfo\": ["), "pfmInfo"},
        {edited("\"pefValue\": 450", "\"pefValue\": 450, \"pefValue\": 451"), "pefValue"},
        {edited("\"email\": \"a@b.c\"", "\"email\": \"a@b.c\", \"em\\u0061il\": \"x@y.z\""), "email"},
        {edited("\"name\": \"A\"", "\"name\": \"A\", \"x\": {\"k\": 1}, \"x\": 2"), "x"},
        {edited("\"name\": \"A\"", "\"name\": \"A\", \"x\": {\"k\": 1, \"K\": 1}, \"y\": {\"k\": 1}"), nullptr},
        {edited("\"note\": \"ok\"", "\"note\": \"\\\"note\\\": 1, {\\\"note\\\": 2}\""), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        QString error;
        const std::optional<QList<Decode_Profile>> read = readText(c.document, &error);
        EXPECT_EQ(read.has_value(), c.repeated == nullptr);
        const QString repeat = QStringLiteral("the key \"%1\" stands twice in one object");
        // readText writes nothing on success, so a document that is read leaves error empty.
        EXPECT_EQ(error, c.repeated ? repeat.arg(QLatin1String(c.repeated)) : QString());
    }
}

TEST(BackupDocumentRead, TextsWithHalfASurrogatePairAreRefused)
{
    struct Case {
        bool inReading;
        const char* key;
        const char* escaped; // as the file holds it
    };
    // Broken pairs: a high half followed by a letter, a low half at the end, a low half before a
    // high one, and a high half ending a note.
    const Case cases[] = {
        {false, "email", "\\ud800x"},
        {false, "email", "a\\udc00"},
        {false, "name", "\\ude00\\ud83d"},
        {true, "note", "x\\ud83d"},
    };
    for (const Case& c : cases) {
        // The string "@@" is a placeholder that the replacement below turns into the raw escapes,
        // which QJsonDocument would not write itself.
        const Refusal refusal{c.inReading, c.key, QJsonValue(QStringLiteral("@@")), "is not valid text"};
        QByteArray document = spoiledDocument(refusal);
        document.replace("\"@@\"", QByteArray("\"") + c.escaped + "\"");
        SCOPED_TRACE(c.escaped);
        QString error;
        EXPECT_EQ(readText(document, &error), std::nullopt);
        EXPECT_EQ(error, refusal.expectedError());
    }
    // A whole pair is a character.
    QByteArray paired = spoiledDocument({false, "email", QJsonValue(QStringLiteral("@@")), ""});
    paired.replace("\"@@\"", "\"\\ud83d\\ude00@x\"");
    EXPECT_EQ(readText(paired).value().first().email, QStringLiteral("\U0001F600@x"));
}

TEST(BackupDocumentRead, OneBadRecordAfterGoodOnesRefusesEverything)
{
    QJsonObject bad = validProfileObject();
    QJsonObject badReading = validReadingObject();
    // A fractional pefValue in the third reading of the second profile is reported as "profile 2,
    // reading 3", even though the first profile is valid.
    badReading["pefValue"] = 450.5;
    bad["pfmInfo"] = QJsonArray{validReadingObject(), validReadingObject(), badReading};
    QString error;
    EXPECT_EQ(readText(QJsonDocument(QJsonArray{validProfileObject(), bad}).toJson(), &error),
              std::nullopt);
    EXPECT_EQ(error, QStringLiteral("profile 2, reading 3: \"pefValue\" is not a 32-bit integer"));
}

TEST(BackupDocumentRead, ADocumentThatIsNotAnArrayOfObjectsIsRefused)
{
    QString error;
    EXPECT_EQ(readText(QJsonDocument(validProfileObject()).toJson(), &error), std::nullopt);
    // A top-level object is refused before any profile is looked at.
    EXPECT_EQ(error, QStringLiteral("the document is not an array"));

    EXPECT_EQ(readText("[5]", &error), std::nullopt);
    EXPECT_EQ(error, QStringLiteral("profile 1: is not a profile"));

    QJsonObject profile = validProfileObject();
    profile["pfmInfo"] = QJsonArray{validReadingObject(), QJsonValue::Null};
    EXPECT_EQ(readText(documentOf(profile), &error), std::nullopt);
    EXPECT_EQ(error, QStringLiteral("profile 1, reading 2: is not an object"));

    // An empty text, plain words, a number too large for a double, and a document cut three bytes
    // short all fail JSON parsing. They get a "not JSON: " reason.
    const QByteArray broken[] = {QByteArray(), QByteArray("not json"), QByteArray("[1e400]"),
                                 documentOf(validProfileObject()).chopped(3)};
    for (const QByteArray& text : broken) {
        error.clear();
        EXPECT_EQ(readText(text, &error), std::nullopt) << text.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("not JSON: "))) << error.toStdString();
    }
}

// --- file name -------------------------------------------------------------------------------

TEST(BackupDocumentFileName, IsTheLocalTimeStampWithAsciiDigitsWhateverTheLocale)
{
    // The test program pins the time zone to Europe/Berlin.
    const QDateTime moment(QDate(2024, 3, 15), QTime(14, 30, 5), Qt::LocalTime);
    EXPECT_EQ(BackupDocument::fileName(moment), QStringLiteral("Export_QFDB_20240315143005.bak"));
    // The same instant in UTC gives the same name, so the name is taken from local time and not
    // from the value's own time spec.
    EXPECT_EQ(BackupDocument::fileName(moment.toUTC()),
              QStringLiteral("Export_QFDB_20240315143005.bak"));

    // Keeps the current default locale so it can be restored for later tests.
    const QLocale previous;
    // This locale formats numbers with non-ASCII digits. The name must still use ASCII digits.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(BackupDocument::fileName(moment), QStringLiteral("Export_QFDB_20240315143005.bak"));
    // The checks above use EXPECT, which does not return early on failure, so this restore always
    // runs.
    QLocale::setDefault(previous);
}
