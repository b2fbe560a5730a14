#pragma once

#include "Brisvale/records/WriterLock.h"

#include <QObject>

class QPalette;

// The application's delegate: the quitting rule, the light appearance and the window's Save
// action. The store itself is opened on first use (viewContext), after the main window has
// looked for its file.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    // Closing the last window quits the application; nothing is saved at the end, since every
    // change is saved when it is made.
    AppDelegate();

    // Closes the store before the lock lets the data folder go: a copy that takes the lock the
    // moment it is free never finds this one's connection to the store still open.
    ~AppDelegate() override;

    // At launch, before the store or the state file is touched: makes this copy the data folder's
    // one writer until the delegate ends, and clears the work folders of what a report or an
    // import cut short left in them (FolderProcess::clearWorkFolders). When another running copy
    // holds the lock, here or on another computer sharing the folder, an alert names it; when the
    // lock file can't be made, an alert names it and gives the system's words. Either way false
    // is returned: the application then quits, touching nothing. Where the folder's file system
    // gives no lock at all, a question names the folder and the lock file, and the user may quit
    // (the default, false) or start anyway (true), knowingly without the lock, and nothing is
    // removed.
    bool claimDataFolder();

    // At launch: the light appearance is forced only when the desktop's is dark.
    void applicationDidFinishLaunching();

    // Whether a palette is a dark appearance (its window colour is dark).
    static bool isDarkAppearance(const QPalette& palette);

    // The window's Save action: saves the store's pending changes, if any; a failed save is shown
    // in an alert.
    void saveAction();

private:
    bool askToStartUnlocked() const;
    QString lockMessage(WriterLock::Outcome outcome) const;

    WriterLock writerLock;
};
