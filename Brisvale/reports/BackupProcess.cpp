#include "Brisvale/reports/BackupProcess.h"

#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/AppClock.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/Fatal.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/platform/WholeFile.h"
#include "Brisvale/records/BackupDocument.h"
#include "Brisvale/records/BackupMatching.h"
#include "Brisvale/records/CurrentProfile.h"
#include "Brisvale/records/FolderProcess.h"
#include "Brisvale/records/PeakFlowMath.h"
#include "Brisvale/records/ReadingKey.h"
#include "Brisvale/records/RenewProcess.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/reports/ReportFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <algorithm>

namespace {

const QString importPanelTitle = QStringLiteral("Choose a bak file");

// The plan the profile's zones follow, as a backup writes it: a stored number no plan knows is
// the default, which every reader of the backup accepts.
qint32 storedZonePlan(const Profile& profile)
{
    return static_cast<qint32>(PeakFlowMath::zonePlanFromStored(profile.zone_Plan));
}

void showOutcome(const char* key, AlertSymbol symbol, const QString& detail = QString())
{
    Alert alert{Localization::text(QLatin1String(key)), symbol, {}};
    alert.detail = detail;
    AlertPresenter::shared().runModal(alert);
}

// The success alert of an import, with the number of readings left out when there are any.
void showImported(qsizetype leftOut)
{
    if (leftOut == 0) {
        showOutcome("SettingsController_AlertMessage_ImportSuccess", AlertSymbol::checkmark);
        return;
    }
    AlertPresenter::shared().runModal(
        Alert{Localization::text(QStringLiteral("SettingsController_AlertMessage_ImportUnreadableReadings"),
                                 Localization::Placeholder::count, QString::number(leftOut)),
              AlertSymbol::checkmark, {}});
}

QString fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

// A reason for the alert: the text of the key, and the words of the system, the store or the
// reader on a line of their own below it.
QString reasonText(const char* key, const QString& words = QString())
{
    const QString text = Localization::text(QLatin1String(key));
    return words.isEmpty() ? text : text + QLatin1Char('\n') + words;
}

// Names the profile of a wrong value by its position in the file and its e-mail, then tells what
// is wrong in the reader's words.
QString wrongValueReason(const BackupDocument::Refusal& refusal)
{
    const bool named = refusal.email && !refusal.email->isEmpty();
    QString text = Localization::text(
        named ? QStringLiteral("SettingsController_AlertMessage_ImportWrongValue")
              : QStringLiteral("SettingsController_AlertMessage_ImportWrongValueNoEmail"),
        Localization::Placeholder::count, QString::number(refusal.profile));
    if (named) {
        text = Localization::fill(text, Localization::Placeholder::email, *refusal.email);
    }
    return text + QLatin1Char('\n') + refusal.problem;
}

QString refusalReason(const BackupDocument::Refusal& refusal)
{
    using Kind = BackupDocument::Refusal::Kind;
    switch (refusal.kind) {
    case Kind::notText:
        return reasonText("SettingsController_AlertMessage_ImportNotText");
    case Kind::cutShort:
        return reasonText("SettingsController_AlertMessage_ImportCutShort");
    case Kind::notBackup:
        return reasonText("SettingsController_AlertMessage_ImportNotBackup");
    case Kind::damaged:
        return reasonText("SettingsController_AlertMessage_ImportDamaged", refusal.words);
    case Kind::wrongValue:
        return wrongValueReason(refusal);
    }
    return refusal.words;
}

// A profile of the import with the keys of its readings that the file's are compared with:
// none until they are read.
struct MergedProfile {
    ProfilePtr profile;
    std::optional<QSet<ReadingKey>> comparison;
};

// Reads the profile's stored readings into its comparison set, once; answers why it failed.
std::optional<QString> readComparison(MergedProfile& merged)
{
    if (merged.comparison) {
        return std::nullopt;
    }
    const StoreResult<QList<PFMPtr>> stored = viewContext().pfmInfo(merged.profile);
    if (!stored) {
        return stored.error().text();
    }
    merged.comparison = ReadingKey::keysOf(stored.value());
    return std::nullopt;
}

// The profiles of the import: the stored ones in fetch order, then the ones the import creates.
// Those with an e-mail are found under it: of several stored ones sharing one, the first in fetch
// order; a later file profile with the e-mail of one the import created updates that one. Those
// without an e-mail (none or an empty one) are found for the file's profiles before the merge, as
// BackupMatching tells; the ones the import creates are found by none.
class ImportProfiles {
public:
    // Reads the stored profiles, finds each file profile's, and reads the readings of those found,
    // before the merge changes anything; answers why it failed.
    std::optional<QString> read(const QList<Decode_Profile>& records);

    // The profile the file's record at `index` is merged into: the one found for it, or a new one
    // (pending).
    MergedProfile& toMerge(qsizetype index, const Decode_Profile& record);

private:
    std::optional<QString> matchWithoutEmail(const QList<Decode_Profile>& records);
    std::optional<QString> readMatchedByEmail(const QList<Decode_Profile>& records);

    QList<MergedProfile> profiles;
    QHash<QString, qsizetype> byEmail;
    QList<qsizetype> matched; // per file profile without an e-mail: its stored one, or -1
};

std::optional<QString> ImportProfiles::read(const QList<Decode_Profile>& records)
{
    const StoreResult<QList<ProfilePtr>> stored = viewContext().fetchProfiles();
    if (!stored) {
        return stored.error().text();
    }
    for (const ProfilePtr& profile : stored.value()) {
        if (BackupMatching::hasEmail(profile->email) && !byEmail.contains(*profile->email)) {
            byEmail.insert(*profile->email, profiles.size());
        }
        profiles << MergedProfile{profile, std::nullopt};
    }
    if (const std::optional<QString> failure = matchWithoutEmail(records)) {
        return failure;
    }
    return readMatchedByEmail(records);
}

// Reads the readings of every stored profile, when the file holds a profile without an e-mail,
// and finds the stored profile of each such one.
std::optional<QString> ImportProfiles::matchWithoutEmail(const QList<Decode_Profile>& records)
{
    matched = QList<qsizetype>(records.size(), -1);
    if (std::all_of(records.cbegin(), records.cend(),
                    [](const Decode_Profile& record) { return BackupMatching::hasEmail(record.email); })) {
        return std::nullopt;
    }
    QList<BackupMatching::Stored> stored;
    stored.reserve(profiles.size());
    for (MergedProfile& merged : profiles) {
        if (const std::optional<QString> failure = readComparison(merged)) {
            return failure;
        }
        const Profile& profile = *merged.profile;
        stored << BackupMatching::Stored{BackupMatching::hasEmail(profile.email), profile.name, profile.birthday,
                                         *merged.comparison};
    }
    matched = BackupMatching::match(stored, records);
    return std::nullopt;
}

// Reads the readings of every stored profile that a file profile's e-mail names.
std::optional<QString> ImportProfiles::readMatchedByEmail(const QList<Decode_Profile>& records)
{
    for (const Decode_Profile& record : records) {
        const qsizetype found = BackupMatching::hasEmail(record.email) ? byEmail.value(*record.email, -1) : -1;
        if (const std::optional<QString> failure = found >= 0 ? readComparison(profiles[found]) : std::nullopt) {
            return failure;
        }
    }
    return std::nullopt;
}

MergedProfile& ImportProfiles::toMerge(qsizetype index, const Decode_Profile& record)
{
    const bool hasEmail = BackupMatching::hasEmail(record.email);
    const qsizetype found = hasEmail ? byEmail.value(*record.email, -1) : matched[index];
    if (found >= 0) {
        Console::printLine(QStringLiteral("修改使用者"));
        return profiles[found];
    }
    Console::printLine(QStringLiteral("新增使用者"));
    MergedProfile created{viewContext().insertProfile(), QSet<ReadingKey>()};
    created.profile->email = record.email;
    if (hasEmail) {
        byEmail.insert(*record.email, profiles.size());
    }
    profiles << std::move(created);
    return profiles.last();
}

// Adds each reading of the record unless the comparison set holds an equal one. Readings added
// here join the set only afterwards, so a file profile may add two equal readings while a later
// file profile with the same e-mail finds them. A reading without a date is never stored.
void mergeReadings(const ProfilePtr& profile, QSet<ReadingKey>& comparison,
                   const Decode_Profile& record)
{
    QList<ReadingKey> added;
    for (const Decode_PFM& reading : record.pfmInfo) {
        const std::optional<ReadingKey> key = ReadingKey::keyOf(reading);
        if (!key) {
            Console::printLine(QStringLiteral("略過沒有日期的PFM"));
            continue;
        }
        if (!comparison.contains(*key)) {
            BackupProcess::insertReadingFromBackup(profile, reading);
            added << *key;
        }
    }
    for (const ReadingKey& key : std::as_const(added)) {
        comparison.insert(key);
    }
}

// Merges the file's profile at `index`, unsaved; answers the profile it went into. A profile
// without an e-mail keeps the one it has (none or an empty one).
ProfilePtr mergeProfile(qsizetype index, const Decode_Profile& record, ImportProfiles& profiles)
{
    Console::printLine(QStringLiteral("目前使用的email") + record.email.value_or(QString()));
    MergedProfile& merged = profiles.toMerge(index, record);
    const std::optional<QString> email = merged.profile->email;
    BackupProcess::fillProfileFromBackup(merged.profile, record);
    merged.profile->email = email;
    mergeReadings(merged.profile, *merged.comparison, record);
    return merged.profile;
}

// When the file holds the current user's profile (the state names a profile it merged into), that
// user's date window becomes its first to its last reading.
void renewCurrentUser(const QList<ProfilePtr>& mergedInto)
{
    for (const ProfilePtr& merged : mergedInto) {
        if (CurrentProfile::names(*merged)) {
            RenewProcess::renewDateLimits(false, merged);
            return;
        }
    }
}

void printDecoded(const QList<Decode_Profile>& records)
{
    Console::printLine(QStringLiteral("解析的資料 -> %1 profiles").arg(records.size()));
    for (const Decode_Profile& record : records) {
        Console::printLine(QStringLiteral("  %1: %2 readings")
                               .arg(record.email.value_or(QString()))
                               .arg(record.pfmInfo.size()));
    }
}

}

void BackupProcess::exportStore(QWidget* parent)
{
    const StoreResult<QList<ProfilePtr>> profiles = viewContext().fetchProfiles();
    if (!profiles) {
        Fatal::stop(QStringLiteral("Failed to fetch data: ") + profiles.error().text());
    }
    const std::optional<QString> folder = AlertPresenter::shared().chooseFolder(
        parent, Localization::text(QStringLiteral("SettingsController_ExportChooseFolder")));
    if (!folder) {
        return;
    }
    const QString path = QDir(*folder).filePath(BackupDocument::fileName(AppClock::now()));
    Console::printLine(QStringLiteral("jsonPath --> ") + fileUrl(path));
    if (const std::optional<QString> error = writeBackup(profiles.value(), path)) {
        Console::printLine(QStringLiteral("error:") + *error);
        // Why, under the message: the system's words (a full disk) or the value no backup holds.
        showOutcome("SettingsController_AlertMessage_ExportFailed", AlertSymbol::xmark, *error);
        return;
    }
    ReportFile::announceSuccess(QStringLiteral("SettingsController_AlertMessage_ExportSuccess"), path);
}

// Writes the profiles with their readings to the file, whole or not at all; answers why it failed.
std::optional<QString> BackupProcess::writeBackup(const QList<ProfilePtr>& profiles,
                                                  const QString& path)
{
    QList<Decode_Profile> records;
    for (const ProfilePtr& profile : profiles) {
        StoreResult<Decode_Profile> record = backupRecord(profile);
        if (!record) {
            return record.error().text();
        }
        records.append(std::move(record.value()));
    }
    QString error;
    const std::optional<QByteArray> document = BackupDocument::write(records, &error);
    if (!document) {
        return error;
    }
    return WholeFile::write(path, *document);
}

StoreResult<Decode_Profile> BackupProcess::backupRecord(const ProfilePtr& profile)
{
    const StoreResult<QList<PFMPtr>> readings = viewContext().pfmInfo(profile);
    if (!readings) {
        return readings.error();
    }
    Decode_Profile record{profile->accountID_cloud, profile->best_Value, profile->best_Value_Type,
                          profile->birthday,        profile->date_format, profile->email,
                          profile->gender,          profile->height,      profile->name,
                          profile->region,          profile->time_format, profile->unit_type,
                          profile->weight,          storedZonePlan(*profile), {}};
    for (const PFMPtr& reading : readings.value()) {
        record.pfmInfo.append(
            Decode_PFM{reading->fev1Value, reading->measureDate, reading->note, reading->pefValue});
    }
    return record;
}

bool BackupProcess::importStore(QWidget* parent)
{
    return importBackup(parent).has_value();
}

ProfilePtr BackupProcess::restoreStore(QWidget* parent)
{
    const std::optional<QList<ProfilePtr>> mergedInto = importBackup(parent);
    return mergedInto && !mergedInto->isEmpty() ? mergedInto->first() : nullptr;
}

std::optional<QList<ProfilePtr>> BackupProcess::importBackup(QWidget* parent)
{
    const std::optional<QString> chosen =
        AlertPresenter::shared().chooseFile(parent, importPanelTitle, QStringLiteral("bak"));
    if (!chosen) {
        return std::nullopt;
    }
    ImportFailure copyFailure;
    const std::optional<QString> copy = copyToWorkFolder(*chosen, copyFailure);
    if (!copy) {
        reportImportFailure(copyFailure);
        return std::nullopt;
    }
    MergedFile merged;
    const std::optional<ImportFailure> failure = mergeCopy(*copy, merged);
    if (failure) {
        reportImportFailure(*failure);
    } else {
        showImported(merged.leftOut);
    }
    // The copy holds someone's health data: it goes whatever the outcome. Failing to remove it
    // after a failed import is printed only, the failure has just been shown.
    QFile copied(*copy);
    if (!copied.remove()) {
        if (failure) {
            Console::printLine(QStringLiteral("error:") + copied.errorString());
        } else {
            reportImportFailure(ImportFailure{QString(), copied.errorString()});
        }
    }
    if (failure) {
        return std::nullopt;
    }
    return merged.profiles;
}

// Answers why the import failed, when it did; what the file held goes to `merged`.
std::optional<BackupProcess::ImportFailure> BackupProcess::mergeCopy(const QString& copy,
                                                                     MergedFile& merged)
{
    ImportFailure failure;
    const std::optional<QList<Decode_Profile>> records = readCopy(copy, failure, merged.leftOut);
    if (!records) {
        return failure;
    }
    // A store whose file another program replaced or removed is no longer the user's: nothing
    // is merged into it.
    const StoreStatus inPlace = viewContext().checkFileInPlace();
    if (!inPlace) {
        return ImportFailure{QString(), inPlace.error().text(), true};
    }
    if (const std::optional<QString> words = mergeProfiles(*records, merged.profiles)) {
        return ImportFailure{reasonText("SettingsController_AlertMessage_ImportStoreFailed", *words),
                             *words};
    }
    return std::nullopt;
}

// Empties the work folder and copies the chosen file into it, with the extension "json".
// Answers the copy's path, or none, with `failure` set, when the copy could not be made.
std::optional<QString> BackupProcess::copyToWorkFolder(const QString& chosen,
                                                       ImportFailure& failure)
{
    if (isNoBackup(chosen, failure)) {
        return std::nullopt;
    }
    const FolderProcess folders;
    const FolderProcess::ReturnURLInfo work = folders.checkFolder(FolderProcess::importFolder);
    if (work.status) {
        folders.removeFolder(work);
    }
    const FolderProcess::ReturnURLInfo target =
        folders.createFolder(work, FolderProcess::FolderKind::BAK2JSON);
    if (!target.status) {
        failure.words = target.path.toLocalFile() + QStringLiteral(": the folder could not be made");
        failure.reason = reasonText("SettingsController_AlertMessage_ImportCopyFailed", failure.words);
        return std::nullopt;
    }
    const QString name = QFileInfo(chosen).completeBaseName() + QStringLiteral(".json");
    const QString copy = QDir(target.path.toLocalFile()).filePath(name);
    Console::printLine(QStringLiteral("fileName -> ") + name + QStringLiteral("\ncopyPath: ")
                       + fileUrl(chosen) + QStringLiteral("\nnewURL: ") + fileUrl(copy));
    if (const std::optional<QString> words = WholeFile::copy(chosen, copy)) {
        failure.words = *words;
        failure.reason = reasonText("SettingsController_AlertMessage_ImportCopyFailed", *words);
        return std::nullopt;
    }
    return copy;
}

// Whether the path names no file or a file larger than any backup, which is refused before it is
// copied or read: a path typed into the panel may name a folder, a device, a pipe or a socket,
// which a copy would read without end, or a disk image or a video chosen by mistake, which would
// not fit in memory.
bool BackupProcess::isNoBackup(const QString& path, ImportFailure& failure)
{
    const QFileInfo file(path);
    if (file.exists() && !file.isFile()) {
        failure.words = path + QStringLiteral(": not a file");
        failure.reason = reasonText("SettingsController_AlertMessage_ImportNotAFile", failure.words);
        return true;
    }
    if (file.size() > BackupDocument::largestSize) {
        failure.words = QStringLiteral("%1: %2 bytes").arg(path, QString::number(file.size()));
        failure.reason = Localization::text(QStringLiteral("SettingsController_AlertMessage_ImportTooLarge"),
                                            Localization::Placeholder::count,
                                            QString::number(BackupDocument::largestSize / (1024 * 1024)))
            + QLatin1Char('\n') + failure.words;
        return true;
    }
    return false;
}

std::optional<QList<Decode_Profile>> BackupProcess::readCopy(const QString& copy,
                                                             ImportFailure& failure,
                                                             qsizetype& leftOut)
{
    // The file may have grown while it was copied.
    if (isNoBackup(copy, failure)) {
        return std::nullopt;
    }
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly)) {
        failure.words = copy + QStringLiteral(": ") + file.errorString();
        failure.reason = reasonText("SettingsController_AlertMessage_ImportCopyUnreadable", failure.words);
        return std::nullopt;
    }
    BackupDocument::Refusal refusal;
    std::optional<QList<Decode_Profile>> records =
        BackupDocument::read(file.readAll(), &refusal, &leftOut);
    if (!records) {
        failure.words = refusal.words;
        failure.reason = refusalReason(refusal);
        return std::nullopt;
    }
    printDecoded(*records);
    return records;
}

// Merges every profile of the file and saves them all at once; answers why it failed, else the
// profile each of the file's went into, in file order, in `mergedInto`. A failure leaves the store
// and its objects as they were.
std::optional<QString> BackupProcess::mergeProfiles(const QList<Decode_Profile>& records,
                                                    QList<ProfilePtr>& mergedInto)
{
    // Changes left pending are saved first, so that a failed merge can discard all it changed.
    const StoreStatus pending = viewContext().save();
    if (!pending) {
        return pending.error().text();
    }
    // Nothing is changed before the profiles are found and their readings read, nothing can fail
    // after but the save.
    ImportProfiles profiles;
    if (const std::optional<QString> failure = profiles.read(records)) {
        return failure;
    }
    QList<ProfilePtr> merged;
    for (qsizetype index = 0; index < records.size(); ++index) {
        merged << mergeProfile(index, records[index], profiles);
    }
    const StoreStatus saved = viewContext().save();
    if (!saved) {
        return saved.error().text();
    }
    renewCurrentUser(merged);
    mergedInto = merged;
    return std::nullopt;
}

ProfilePtr BackupProcess::fillProfileFromBackup(const ProfilePtr& profile,
                                                const Decode_Profile& record)
{
    profile->accountID_cloud = record.accountID_cloud;
    profile->email = record.email;
    profile->name = record.name;
    profile->gender = record.gender;
    profile->height = record.height;
    profile->weight = record.weight;
    profile->birthday = record.birthday;
    profile->unit_type = record.unit_type;
    profile->date_format = record.date_format;
    profile->time_format = record.time_format;
    profile->best_Value = record.best_Value;
    profile->best_Value_Type = record.best_Value_Type;
    profile->region = record.region;
    profile->zone_Plan = record.zone_Plan;
    return profile;
}

ProfilePtr BackupProcess::insertReadingFromBackup(const ProfilePtr& profile,
                                                  const Decode_PFM& record)
{
    Console::printLine(QStringLiteral("新增PFM"));
    const PFMPtr reading = viewContext().insertReading(profile);
    reading->pefValue = record.pefValue;
    reading->fev1Value = record.fev1Value;
    reading->measureDate = record.measureDate;
    reading->note = record.note;
    return profile;
}

// Every failure of an import, a copy into the work folder that failed too, shows the failure's
// symbol.
void BackupProcess::reportImportFailure(const ImportFailure& failure)
{
    Console::printLine(QStringLiteral("error:") + failure.words);
    Alert alert{Localization::text(failure.storeReplaced
                                       ? QStringLiteral("SettingsController_AlertMessage_ImportStoreReplaced")
                                       : QStringLiteral("SettingsController_AlertMessage_ImportFailed")),
                AlertSymbol::xmark, {}};
    alert.detail = failure.reason;
    AlertPresenter::shared().runModal(alert);
}
