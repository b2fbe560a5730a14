#include "Brisvale/shell/HelpManual.h"
#include "Brisvale/shell/ManualWindow.h"
#include "Brisvale/shell/WindowLayoutSupport.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// This program runs at twice the scale on a 1600 x 1000 screen: both are fixed here, before the
// test program's main makes the application object. The window system reports no frame, as X11
// reports none before the window manager has framed a window that is shown.
const bool scaledLargeScreen = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" BRISVALE_SOURCE_DIR "/tests/support/screen-1600x1000-unframed.json");
    return true;
}();

}

TEST_F(WindowLayout, AtScaleTwoTheWindowFitsTheScreenAndHoldsEveryControlOnEveryPageAndTab)
{
    ASSERT_TRUE(scaledLargeScreen);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->size() * screen->devicePixelRatio(), QSize(1600, 1000));
    ASSERT_EQ(screen->devicePixelRatio(), 2.0);
    EXPECT_TRUE(screen->availableGeometry().contains(window->frameGeometry()));
    expectEveryControlInsideOnEveryVisit();
}

TEST_F(WindowLayout, AtScaleTwoOrdinaryNamesAreShownWholeOnTheOverview)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    expectOrdinaryNamesShownWhole();
}

// The manual's window, opened where no browser starts, fits the screen's room with its frame,
// beside a main window that fills the screen or lies low on it. No frame being reported yet, the
// content keeps room for the guessed one around it, title bar above: a window manager keeps the
// content where it is placed, and the title bar stood 20 px above the screen.
TEST_F(WindowLayout, AtScaleTwoTheManualsWindowFitsTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QPoint mainWindowAt;
    } cases[] = {
        {"the main window fitted to the screen", window->pos()},
        {"the main window low on the screen", room.bottomRight() - QPoint(100, 100)},
    };
    HelpManual::setOpener([](const QUrl&) { return false; });
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        window->move(test.mainWindowAt);
        window->contentViewController()->openDocumentHandler();
        ManualWindow* manual = window->findChild<ManualWindow*>();
        ASSERT_NE(manual, nullptr);
        ASSERT_EQ(manual->frameGeometry(), manual->geometry()) << "no frame reported";
        const QRect frame = manual->geometry().marginsAdded(ManualWindow::guessedFrame);
        EXPECT_TRUE(room.contains(frame)) << testing::PrintToString(frame);
        delete manual;
    }
    HelpManual::setOpener({});
}
