#pragma once

#include "Brisvale/records/Decode_PFM.h"
#include "Brisvale/records/Decode_Profile.h"
#include "Brisvale/records/PFM.h"
#include "Brisvale/records/Profile.h"
#include "Brisvale/records/StoreResult.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

// The backup of the whole store: every profile with all of its readings written to one backup
// document, and such a document merged back. Both run to the end inside the button's action: a
// panel chooses the place, the work is done, an alert tells the outcome.
class BackupProcess {
public:
    BackupProcess() = delete;

    // Asks for a folder and writes "Export_QFDB_<local yyyyMMddHHmmss>.bak" there, whole or not
    // at all (an existing file of that name is replaced).
    static void exportStore(QWidget* parent);

    // Asks for a ".bak" file, or takes a file of another name typed into the panel, read as a
    // ".bak" is (a CSV report is refused with the reason a ".bak" of its content gets), and merges
    // it into the store in one save: profiles are matched by exact e-mail and take every attribute
    // of the file; one without an e-mail (none or an empty one) is the stored one without an
    // e-mail that its readings, then its name and birthday, tell (BackupMatching), each stored one
    // matching one profile of the file at most, and keeps its own e-mail. A reading is added
    // unless the profile held an equal one (FEV1, PEF and date) before. Readings without a date
    // are left out, and the success alert says how many.
    // An import that fails changes nothing, neither in the store nor in the objects of the store
    // in use, and its alert says why below its message; one into a store whose file another
    // program replaced or removed while it was open has an alert of its own. A path that names no
    // file (a folder, a device, a pipe, a socket) or a file larger than any backup
    // (BackupDocument::largestSize) is refused before anything is copied or read. The file is
    // read from a copy in the work folder "JsonFile/BAK2JSON", removed after the import whatever
    // its outcome.
    // Answers whether the store may have changed: only after a successful merge.
    static bool importStore(QWidget* parent);

    // The same import, for a restore on first start: answers the stored profile that the file's
    // first profile was merged into, with or without an e-mail, after a successful merge; none
    // when the import failed or the file holds no profile.
    static ProfilePtr restoreStore(QWidget* parent);

    // Copies every attribute of the record into the profile (its readings are not touched);
    // answers the same profile.
    static ProfilePtr fillProfileFromBackup(const ProfilePtr& profile, const Decode_Profile& record);

    // Adds a new reading with the record's values to the profile, unsaved; answers the profile.
    static ProfilePtr insertReadingFromBackup(const ProfilePtr& profile, const Decode_PFM& record);

    // The backup record of a stored profile with its readings, in store order.
    static StoreResult<Decode_Profile> backupRecord(const ProfilePtr& profile);

private:
    // Why an import failed: the reason shown below the alert's message, the words of the system
    // or of the reader for the console.
    struct ImportFailure {
        QString reason;
        QString words;
        bool storeReplaced = false; // the store's file was no longer the one open
    };
    // What a merged file held: its profiles' e-mails in file order, and how many of its readings
    // were left out for want of a date.
    struct MergedFile {
        QList<ProfilePtr> profiles; // each of the file's went into, in file order
        qsizetype leftOut = 0;
    };

    static std::optional<QString> writeBackup(const QList<ProfilePtr>& profiles,
                                              const QString& path);
    // The copy's path, or why it could not be made.
    static std::optional<QString> copyToWorkFolder(const QString& chosen, ImportFailure& failure);
    static bool isNoBackup(const QString& path, ImportFailure& failure);
    static std::optional<QList<Decode_Profile>> readCopy(const QString& copy,
                                                         ImportFailure& failure,
                                                         qsizetype& leftOut);
    // The stored profiles the file's went into, in file order, after a successful merge.
    static std::optional<QList<ProfilePtr>> importBackup(QWidget* parent);
    static std::optional<ImportFailure> mergeCopy(const QString& copy, MergedFile& merged);
    static std::optional<QString> mergeProfiles(const QList<Decode_Profile>& records,
                                                QList<ProfilePtr>& mergedInto);
    static void reportImportFailure(const ImportFailure& failure);
};
