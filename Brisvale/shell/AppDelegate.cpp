#include "Brisvale/shell/AppDelegate.h"

#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/AppClock.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/platform/StoreFailureAlert.h"
#include "Brisvale/records/FolderProcess.h"
#include "Brisvale/records/StoreFile.h"
#include "Brisvale/records/ViewContext.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// When a lock was last written, with its age in days by the calendar ("on 3/14/24 10:15 AM, 12
// days ago"); a lock of today, or one dated ahead of this computer's clock, only by its date.
QString lockAge(const QDateTime& written, const QDateTime& now)
{
    const QDateTime local = written.toTimeZone(now.timeZone());
    const QString date = QLocale().toString(local, QLocale::ShortFormat);
    const qint64 days = local.date().daysTo(now.date());
    if (days == 1) {
        return Localization::text(QStringLiteral("AppDelegate_LockAge_OneDay")).arg(date);
    }
    if (days > 1) {
        return Localization::text(QStringLiteral("AppDelegate_LockAge_Days"),
                                  Localization::Placeholder::count, QLocale().toString(days))
            .arg(date);
    }
    return Localization::text(QStringLiteral("AppDelegate_LockAge_Recent")).arg(date);
}

}

AppDelegate::AppDelegate()
{
    QApplication::setQuitOnLastWindowClosed(true);
}

AppDelegate::~AppDelegate()
{
    closeViewContext();
}

bool AppDelegate::isDarkAppearance(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

bool AppDelegate::claimDataFolder()
{
    WriterLock::Outcome outcome = writerLock.take();
    if (outcome == WriterLock::Outcome::heldByNamesake) {
        if (!askToRemoveNamesakeLock()) {
            return false;
        }
        outcome = writerLock.takeFromNamesake();
    }
    if (outcome == WriterLock::Outcome::taken) {
        FolderProcess().clearWorkFolders();
        return true;
    }
    AlertPresenter::shared().runModal(Alert::failure(lockMessage(outcome)));
    return false;
}

// Quitting, the first button, is the default and Escape's answer: it leaves the lock as it is. A
// lock file without a time (0) is asked about without when it was written.
bool AppDelegate::askToRemoveNamesakeLock() const
{
    const QString path = QDir::toNativeSeparators(WriterLock::filePath());
    const QDateTime written = writerLock.lockWritten();
    const QString message = written.isValid()
        ? Localization::text(QStringLiteral("AppDelegate_AlertMessage_LockOfNamesake"))
              .arg(path, writerLock.otherComputer(), lockAge(written, AppClock::now()))
        : Localization::text(QStringLiteral("AppDelegate_AlertMessage_LockOfNamesakeUndated"))
              .arg(path, writerLock.otherComputer());
    const QStringList buttons = {Localization::text(QStringLiteral("StoreStartup_Quit")),
                                 Localization::text(QStringLiteral("AppDelegate_RemoveLockAndStart"))};
    const Alert question{message, AlertSymbol::exclamationmarkTriangle, buttons};
    return AlertPresenter::shared().runModal(question) == Alert::secondButton;
}

QString AppDelegate::lockMessage(WriterLock::Outcome outcome) const
{
    const QString path = QDir::toNativeSeparators(WriterLock::filePath());
    if (outcome == WriterLock::Outcome::heldByAnother) {
        return Localization::text(QStringLiteral("AppDelegate_AlertMessage_AlreadyRunning"));
    }
    if (outcome == WriterLock::Outcome::heldElsewhere) {
        return Localization::text(QStringLiteral("AppDelegate_AlertMessage_RunningElsewhere"))
            .arg(writerLock.otherComputer(), path);
    }
    if (outcome == WriterLock::Outcome::inUse) {
        return Localization::text(QStringLiteral("AppDelegate_AlertMessage_LockInUse"))
            .arg(path, writerLock.otherComputer());
    }
    const QString key = outcome == WriterLock::Outcome::inTheWay
        ? QStringLiteral("AppDelegate_AlertMessage_LockInTheWay")
        : QStringLiteral("AppDelegate_AlertMessage_LockNotMade");
    return Localization::text(key).arg(path) + QLatin1Char('\n') + writerLock.reason();
}

void AppDelegate::applicationDidFinishLaunching()
{
    if (!isDarkAppearance(QApplication::palette())) {
        return;
    }
    // Fusion draws every control from the palette, so its own light palette is light throughout.
    QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion) {
        return;
    }
    QApplication::setStyle(fusion);
    QApplication::setPalette(fusion->standardPalette());
}

void AppDelegate::saveAction()
{
    // Edits reach the store's objects as they are typed: there is nothing left to commit first.
    // Without a store file nothing was ever fetched, so nothing can be pending; looking would
    // create the file.
    if (!StoreFile::exists() || !viewContext().hasChanges()) {
        return;
    }
    const StoreStatus saved = viewContext().save();
    if (!saved) {
        StoreFailureAlert::show(saved.error().text(), saved.error().fileReplaced);
    }
}
