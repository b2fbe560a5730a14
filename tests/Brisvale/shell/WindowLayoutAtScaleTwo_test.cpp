#include "Brisvale/shell/HelpManual.h"
#include "Brisvale/shell/ManualWindow.h"
#include "Brisvale/shell/WindowLayoutSupport.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// This program runs at twice the scale on a 1600 x 1000 screen: both are fixed here, before the
// test program's main makes the application object.
const bool scaledLargeScreen = [] {
    qputenv("QT_SCALE_FACTOR", "2");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BRISVALE_SOURCE_DIR "/tests/support/screen-1600x1000.json");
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

// The manual's window, opened where no browser starts, fits the screen's room with its frame: at
// scale 2 it was 1280 x 1440 pixels on a screen 1000 high, its title bar and Close off the screen.
TEST_F(WindowLayout, AtScaleTwoTheManualsWindowFitsTheScreen)
{
    HelpManual::setOpener([](const QUrl&) { return false; });
    window->contentViewController()->openDocumentHandler();
    HelpManual::setOpener({});
    const ManualWindow* manual = window->findChild<ManualWindow*>();
    ASSERT_NE(manual, nullptr);
    const QRect frame(manual->pos(), manual->size() + ManualWindow::guessedFrame);
    EXPECT_TRUE(manual->screen()->availableGeometry().contains(frame)) << testing::PrintToString(frame);
}
