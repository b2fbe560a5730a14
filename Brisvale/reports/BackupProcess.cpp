#include "Brisvale/reports/BackupProcess.h"

#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/AppClock.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/Fatal.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/platform/WholeFile.h"
#include "Brisvale/records/BackupDocument.h"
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
// none until it is first merged.
struct MergedProfile {
    ProfilePtr profile;
    std::optional<QSet<ReadingKey>> comparison;
};

// The profiles of the import by e-mail: the stored ones, then the ones the import creates. The
// profiles without an e-mail stand under no e-mail: such a profile of the file updates the first
// of them, as one with an e-mail updates the first stored profile with that e-mail.
class ProfilesByEmail {
public:
    MergedProfile* find(const std::optional<QString>& email)
    {
        if (!email) {
            return withoutEmail ? &*withoutEmail : nullptr;
        }
        const auto found = withEmail.find(*email);
        return found == withEmail.end() ? nullptr : &*found;
    }

    MergedProfile& insert(const std::optional<QString>& email, MergedProfile profile)
    {
        if (!email) {
            return withoutEmail.emplace(std::move(profile));
        }
        return *withEmail.insert(*email, std::move(profile));
    }

private:
    QHash<QString, MergedProfile> withEmail;
    std::optional<MergedProfile> withoutEmail;
};

// Every stored profile under its e-mail (or under none); where several share one, the first in
// fetch order.
StoreResult<ProfilesByEmail> profilesByEmail()
{
    const StoreResult<QList<ProfilePtr>> profiles = viewContext().fetchProfiles();
    if (!profiles) {
        return profiles.error();
    }
    ProfilesByEmail byEmail;
    for (const ProfilePtr& profile : profiles.value()) {
        if (!byEmail.find(profile->email)) {
            byEmail.insert(profile->email, MergedProfile{profile, std::nullopt});
        }
    }
    return byEmail;
}

// Reads the readings of every stored profile that the file names, before the merge adds any:
// the store then has no new reading to look through for each.
std::optional<QString> readComparisonSets(const QList<Decode_Profile>& records,
                                          ProfilesByEmail& byEmail)
{
    for (const Decode_Profile& record : records) {
        MergedProfile* const found = byEmail.find(record.email);
        if (!found || found->comparison) {
            continue;
        }
        const StoreResult<QList<PFMPtr>> stored = viewContext().pfmInfo(found->profile);
        if (!stored) {
            return stored.error().text();
        }
        found->comparison = ReadingKey::keysOf(stored.value());
    }
    return std::nullopt;
}

// The profile of the e-mail, or a new one (pending) joining the table when there is none, so
// that a later profile of the file with the same e-mail updates it.
MergedProfile& profileToMerge(const std::optional<QString>& email, ProfilesByEmail& byEmail)
{
    if (MergedProfile* const found = byEmail.find(email)) {
        Console::printLine(QStringLiteral("修改使用者"));
        return *found;
    }
    Console::printLine(QStringLiteral("新增使用者"));
    return byEmail.insert(email, MergedProfile{viewContext().insertProfile(), QSet<ReadingKey>()});
}

// Adds each reading of the record unless the comparison set holds an equal one. Readings added
// here join the set only afterwards, so a file profile may add two equal readings while a later
// file profile with the same e-mail finds them. A reading without a date is never stored.
void mergeReadings(const ProfilePtr& profile, QSet<ReadingKey>& comparison,
                   const Decode_Profile& record)
{
    QList<ReadingKey> added;
    for (const Decode_PFM& reading : record.pfmInfo) {
        if (!reading.measureDate) {
            Console::printLine(QStringLiteral("略過沒有日期的PFM"));
            continue;
        }
        const ReadingKey key{reading.fev1Value, reading.pefValue, reading.measureDate->seconds};
        if (!comparison.contains(key)) {
            BackupProcess::insertReadingFromBackup(profile, reading);
            added << key;
        }
    }
    for (const ReadingKey& key : std::as_const(added)) {
        comparison.insert(key);
    }
}

// Merges one profile of the file, unsaved.
void mergeProfile(const Decode_Profile& record, ProfilesByEmail& byEmail)
{
    Console::printLine(QStringLiteral("目前使用的email") + record.email.value_or(QString()));
    MergedProfile& merged = profileToMerge(record.email, byEmail);
    BackupProcess::fillProfileFromBackup(merged.profile, record);
    mergeReadings(merged.profile, *merged.comparison, record);
}

// When the file holds the current user's profile (the state names a profile it merged into), that
// user's date window becomes its first to its last reading.
void renewCurrentUser(const QList<Decode_Profile>& records, ProfilesByEmail& byEmail)
{
    for (const Decode_Profile& record : records) {
        const ProfilePtr& merged = byEmail.find(record.email)->profile;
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
    const std::optional<QList<std::optional<QString>>> emails = importBackup(parent);
    if (!emails || emails->isEmpty()) {
        return nullptr;
    }
    // The file's first profile went into the first profile of its e-mail (or of none).
    const StoreResult<ProfilePtr> first = viewContext().fetchProfile(emails->first());
    if (!first) {
        Console::printLine(QStringLiteral("error:") + first.error().text());
        return nullptr;
    }
    return first.value();
}

std::optional<QList<std::optional<QString>>> BackupProcess::importBackup(QWidget* parent)
{
    const std::optional<QString> chosen =
        AlertPresenter::shared().chooseFile(parent, importPanelTitle, QStringLiteral("bak"));
    if (!chosen) {
        return std::nullopt;
    }
    ImportFailure copyFailure;
    const std::optional<QString> copy = copyToWorkFolder(*chosen, copyFailure);
    if (!copy) {
        reportImportFailure(copyFailure, AlertSymbol::none);
        return std::nullopt;
    }
    MergedFile merged;
    const std::optional<ImportFailure> failure = mergeCopy(*copy, merged);
    if (failure) {
        reportImportFailure(*failure, AlertSymbol::xmark);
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
            reportImportFailure(ImportFailure{QString(), copied.errorString()}, AlertSymbol::xmark);
        }
    }
    if (failure) {
        return std::nullopt;
    }
    return merged.emails;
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
    for (const Decode_Profile& record : *records) {
        merged.emails << record.email;
    }
    // A store whose file another program replaced or removed is no longer the user's: nothing
    // is merged into it.
    const StoreStatus inPlace = viewContext().checkFileInPlace();
    if (!inPlace) {
        return ImportFailure{QString(), inPlace.error().text(), true};
    }
    if (const std::optional<QString> words = mergeProfiles(*records)) {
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

std::optional<QList<Decode_Profile>> BackupProcess::readCopy(const QString& copy,
                                                             ImportFailure& failure,
                                                             qsizetype& leftOut)
{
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

// Merges every profile of the file and saves them all at once; answers why it failed. A failure
// leaves the store and its objects as they were.
std::optional<QString> BackupProcess::mergeProfiles(const QList<Decode_Profile>& records)
{
    // Changes left pending are saved first, so that a failed merge can discard all it changed.
    const StoreStatus pending = viewContext().save();
    if (!pending) {
        return pending.error().text();
    }
    StoreResult<ProfilesByEmail> byEmail = profilesByEmail();
    if (!byEmail) {
        return byEmail.error().text();
    }
    // Nothing is changed before the comparison sets are read, nothing can fail after but the save.
    if (const std::optional<QString> failure = readComparisonSets(records, byEmail.value())) {
        return failure;
    }
    for (const Decode_Profile& record : records) {
        mergeProfile(record, byEmail.value());
    }
    const StoreStatus saved = viewContext().save();
    if (!saved) {
        return saved.error().text();
    }
    renewCurrentUser(records, byEmail.value());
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

void BackupProcess::reportImportFailure(const ImportFailure& failure, AlertSymbol symbol)
{
    Console::printLine(QStringLiteral("error:") + failure.words);
    Alert alert{Localization::text(failure.storeReplaced
                                       ? QStringLiteral("SettingsController_AlertMessage_ImportStoreReplaced")
                                       : QStringLiteral("SettingsController_AlertMessage_ImportFailed")),
                symbol, {}};
    alert.detail = failure.reason;
    AlertPresenter::shared().runModal(alert);
}
