#include "Brisvale/platform/AlertScript.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/records/UserDefaultHelper.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/records/WriterLock.h"
#include "Brisvale/shell/AppDelegate.h"

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

// The application's start without its window, for the tests that run copies on one data folder:
// it claims the folder as the application does, then writes a profile (the e-mail given as the
// first argument) to the store and to the state file, prints "writer" and runs until it is ended.
// A copy that may not write prints each alert it was shown and quits. Its console speaks, as the
// application's does when asked.
//
// A second argument slows each lock call by that many milliseconds, as a busy machine or a network
// file system does. A third one, "wait", makes it print "ready" and wait for a line on its input
// before it claims the folder, so that copies started one after the other claim it at once.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisvale"));
    Console::setVerbose(true);
    Localization::install();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 2) {
        const std::chrono::milliseconds delay(arguments.at(2).toInt());
        WriterLock::setLockCall([delay](int descriptor) {
            std::this_thread::sleep_for(delay);
            return WriterLock::systemLock(descriptor);
        });
    }
    if (arguments.value(3) == QStringLiteral("wait")) {
        Console::printLine(QStringLiteral("ready"));
        std::string go;
        std::getline(std::cin, go);
    }
    AlertScript script;
    script.answer(Alert::firstButton);
    AppDelegate delegate;
    if (!delegate.claimDataFolder()) {
        for (const Presentation& shown : script.shown()) {
            Console::printLine(QStringLiteral("alert: ") + shown.alert.message);
        }
        return EXIT_FAILURE;
    }
    const QString email = arguments.value(1);
    viewContext().insertProfile()->email = email;
    if (!viewContext().save()) {
        return EXIT_FAILURE;
    }
    UserDefaultHelper::setEmail(email);
    Console::printLine(QStringLiteral("writer"));
    return QApplication::exec();
}
