#pragma once

#include <QDialog>
#include <QMargins>
#include <QSize>

class QTextBrowser;
class ReaderNotice;

// The user manual in a window of the application's own, for a desktop where no browser can be
// started: the bundled manual in a read-only browser that takes the keyboard focus, a document a
// reader moves through by line (the arrow keys move a caret, Page Up/Down a page; Return or Enter
// follows the link at the caret, and a reader is told of the section it reached; Tab reaches the
// Close button, past the manual's links; Escape closes). It is not modal: the main window stays
// usable beside it. It is at most as large as its screen's room for windows, frame and all, and
// stands wholly on that screen, at any scale.
class ManualWindow : public QDialog {
    Q_OBJECT

public:
    explicit ManualWindow(QWidget* parent = nullptr);

    QTextBrowser* browser = nullptr;

    // The size the window would like, where the screen has room for it.
    static constexpr QSize preferredSize{640, 720};
    // The frame a window manager puts around a window, as far as the window can tell before the
    // window system reports one (before it has been framed): a title bar and thin edges.
    static constexpr QMargins guessedFrame{8, 40, 8, 8};

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followLinkAtCaret();
    void fitToScreen();
    // The frame around the window: the one the window system reports, or else the guessed one.
    QMargins frameAround() const;

    ReaderNotice* notice = nullptr;
    // Until the window manager's frame is known, the window fits itself again whenever it is moved
    // or resized.
    bool frameFitPending = true;
};
