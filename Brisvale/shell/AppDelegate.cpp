#include "Brisvale/shell/AppDelegate.h"

#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/platform/StoreFailureAlert.h"
#include "Brisvale/records/FolderProcess.h"
#include "Brisvale/records/StoreFile.h"
#include "Brisvale/records/ViewContext.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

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
    const WriterLock::Outcome outcome = writerLock.take();
    if (outcome == WriterLock::Outcome::unlockable) {
        return askToStartUnlocked();
    }
    if (outcome != WriterLock::Outcome::taken) {
        AlertPresenter::shared().runModal(Alert::failure(lockMessage(outcome)));
        return false;
    }
    FolderProcess().clearWorkFolders();
    return true;
}

// Quitting, the first button, is the default and Escape's answer. Starting anyway removes
// nothing, not even what the work folders hold: it may be another unlocked copy's work.
bool AppDelegate::askToStartUnlocked() const
{
    const QString message =
        Localization::text(QStringLiteral("AppDelegate_AlertMessage_FolderNotLockable"))
            .arg(QDir::toNativeSeparators(StoreFile::folderPath()),
                 QDir::toNativeSeparators(WriterLock::filePath()))
        + QLatin1Char('\n') + writerLock.reason();
    const QStringList buttons = {Localization::text(QStringLiteral("StoreStartup_Quit")),
                                 Localization::text(QStringLiteral("AppDelegate_StartAnyway"))};
    const Alert question{message, AlertSymbol::exclamationmarkTriangle, buttons};
    return AlertPresenter::shared().runModal(question) == Alert::secondButton;
}

// A lock in use names its holder, another computer by name; one that can't be made gives the
// system's words.
QString AppDelegate::lockMessage(WriterLock::Outcome outcome) const
{
    const QString path = QDir::toNativeSeparators(WriterLock::filePath());
    if (outcome == WriterLock::Outcome::unavailable) {
        return Localization::text(QStringLiteral("AppDelegate_AlertMessage_LockNotMade")).arg(path)
            + QLatin1Char('\n') + writerLock.reason();
    }
    if (writerLock.otherComputer().isEmpty()) {
        return Localization::text(QStringLiteral("AppDelegate_AlertMessage_AlreadyRunning"));
    }
    return Localization::text(QStringLiteral("AppDelegate_AlertMessage_LockInUse"))
        .arg(path, writerLock.otherComputer());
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
