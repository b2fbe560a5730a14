/*
 * Puts alerts, sheets and file panels on screen, or, while an AlertScript is set, records each
 * presentation with it and takes its answer instead. A modal alert runs an AlertDialog with exec()
 * and returns its response at once. Sheets queue per window in `windows_`: showNextSheet shows
 * only the front one, and finishSheet, which must match that sheet's serial, runs its completion
 * and then shows the next. The placement helpers move an alert raised from a popover off the
 * popover and its buttons.
 */
#include "Brisvale/platform/AlertPresenter.h"

#include "Brisvale/platform/AlertDialog.h"
#include "Brisvale/platform/AlertScript.h"
#include "Brisvale/platform/Fatal.h"
#include "Brisvale/platform/ModalParent.h"
#include "Brisvale/platform/PopoverPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

namespace {

// The alert with the titles of the buttons it shows.
Alert resolved(const Alert& alert)
{
    // The recorded alert lists the titles buttonTitles() gives, the same ones AlertDialog builds
    // its buttons from.
    Alert shown = alert;
    shown.buttons = alert.buttonTitles();
    return shown;
}

// The folder the panel's name field names, when it names one that exists: whole, under the home
// folder ("~/..."), or within the panel's folder. The panel's own answer is the folders its list
// selected, which need not be the one typed.
std::optional<QString> typedFolder(const QFileDialog& dialog)
{
    // Without this field (no such child in the panel) the text is empty, and the result is none.
    const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QString typed = field ? field->text() : QString();
    // "~/Music" becomes the home path followed by "/Music"; a name like "~x" is left as typed.
    if (typed == QLatin1String("~") || typed.startsWith(QLatin1String("~/"))) {
        typed = QDir::homePath() + typed.mid(1);
    }
    // A typed absolute path stays whole; a relative one is taken within the panel's current
    // folder.
    const QFileInfo folder(dialog.directory(), typed);
    // An empty text would name the panel's folder itself, so it is refused.
    return !typed.isEmpty() && folder.isDir() ? std::optional<QString>(folder.absoluteFilePath()) : std::nullopt;
}

// A panel opens in the folder last chosen while that one exists, else in the home folder (not
// the folder the program was started from).
QString openingFolder(const QString& lastFolder)
{
    return QFileInfo(lastFolder).isDir() ? lastFolder : QDir::homePath();
}

// An alert's safe button is one of its buttons: a programming error otherwise. The message is not
// printed, as it may name a person.
void checkSafeButton(const Alert& alert)
{
    if (!alert.hasResponse(alert.safeButton)) {
        Fatal::stop(QStringLiteral("The safe button %1 is not one of the alert's %2 buttons")
                        .arg(alert.safeButton)
                        .arg(alert.buttonTitles().size()));
    }
}

void checkScriptedButton(const Alert& alert, int response)
{
    // A test that answers with a code naming no button stops here, not in a caller that gets an
    // unexpected code.
    if (!alert.hasResponse(response)) {
        Fatal::stop(QStringLiteral("The scripted answer %1 names no button of the alert: %2")
                        .arg(response)
                        .arg(alert.message));
    }
}

// An answered alert gives the focus back to the window it stood on, as it was before the alert:
// the window system may give it to another (a popover's alert, to the window under the popover),
// and a popover closes by Escape only while it has the focus.
void giveBackFocus(QWidget* window)
{
    // A window that was closed or hidden meanwhile is left alone.
    if (window && window->isVisible()) {
        window->activateWindow();
    }
}

// The shown buttons of a window, not of the dialogs it opened, in global coordinates.
QRect buttonsOf(const QWidget& window)
{
    QRect buttons;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Buttons of a child dialog belong to another window and are skipped. An empty result
        // means no button is shown.
        if (button->window() == &window && button->isVisibleTo(&window)) {
            buttons |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        }
    }
    return buttons;
}

// The places an alert may take around `keepClear`, `gap` away from it: centred on one axis,
// just past the rectangle on the other.
QList<QPoint> placesAround(QSize frame, QPoint centred, const QRect& keepClear)
{
    const int gap = PopoverPresenter::gap;
    // Tried in this order: centred, above, below, left, right. bottom() and right() are inclusive,
    // hence the +1; with keepClear's top at 100 and a frame 200 high, the place above has y = 100
    // - gap - 200.
    return {centred,
            QPoint(centred.x(), keepClear.top() - gap - frame.height()),
            QPoint(centred.x(), keepClear.bottom() + 1 + gap),
            QPoint(keepClear.left() - gap - frame.width(), centred.y()),
            QPoint(keepClear.right() + 1 + gap, centred.y())};
}

}

AlertPresenter& AlertPresenter::shared()
{
    // Made on first use and shared for the program's life.
    static AlertPresenter presenter;
    return presenter;
}

int AlertPresenter::runModal(const Alert& alert)
{
    // Checked before any script, so scripted runs catch a bad safe button too.
    checkSafeButton(alert);
    if (script_) {
        return scriptedAlert(alert);
    }
    const ModalParent parent(QApplication::activeWindow());
    AlertDialog dialog(alert, parent.window());
    dialog.setWindowModality(Qt::ApplicationModal);
    placeAlert(dialog);
    const int response = dialog.exec();
    // The dialog has closed here, so its window may have moved the focus away.
    giveBackFocus(parent.window());
    return response;
}

void AlertPresenter::beginSheet(QWidget* anchor, const Alert& alert, Completion completion)
{
    QWidget* window = anchor ? anchor->window() : nullptr;
    // The anchor is required: a null anchor, or one with no window, stops the program.
    if (!window) {
        Fatal::stop(QStringLiteral("A sheet needs a window: ") + alert.message);
    }
    checkSafeButton(alert);
    // Entries of destroyed windows are pruned here, so windows_ does not keep them.
    std::erase_if(windows_, [](const WindowSheets& entry) { return entry.window.isNull(); });
    WindowSheets* entry = sheetsOf(window);
    if (!entry) {
        windows_.push_back(WindowSheets{window, {}, false});
        // The pointer to the back is used only before windows_ changes again.
        entry = &windows_.back();
    }
    entry->sheets.push_back(Sheet{anchor, resolved(alert), std::move(completion), nextSerial_++});
    // If another sheet is showing on this window, this one waits in line.
    showNextSheet(window);
}

std::optional<QString> AlertPresenter::chooseFolder(QWidget* parent, const QString& title)
{
    if (script_) {
        return scriptedPanel(parent, title, QString(), true);
    }
    const ModalParent window(parent);
    QFileDialog dialog(window.window(), title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(openingFolder(lastFolder_));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // The typed folder wins over the list's selection, as typedFolder explains.
    lastFolder_ = typedFolder(dialog).value_or(dialog.selectedFiles().constFirst());
    return lastFolder_;
}

std::optional<QString> AlertPresenter::chooseFile(QWidget* parent, const QString& title,
                                                  const QString& fileType)
{
    if (script_) {
        return scriptedPanel(parent, title, fileType, false);
    }
    const ModalParent window(parent);
    QFileDialog dialog(window.window(), title);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!fileType.isEmpty()) {
        // A fileType of "bak" gives the filter "*.bak".
        dialog.setNameFilter(QStringLiteral("*.") + fileType);
    }
    dialog.setDirectory(openingFolder(lastFolder_));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString path = dialog.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(path).absolutePath();
    return path;
}

int AlertPresenter::sheetCount(QWidget* anchor) const
{
    const QWidget* window = anchor ? anchor->window() : nullptr;
    for (const WindowSheets& entry : windows_) {
        if (window && entry.window.data() == window) {
            return static_cast<int>(entry.sheets.size());
        }
    }
    return 0;
}

std::optional<QPoint> AlertPresenter::alertTopLeft(QSize frame, const QRect& centreOn, const QRect& keepClear,
                                                   const QRect& bounds)
{
    // A 400×300 frame centred on a window at (0,0) sized 800×600 gets the top left (200,150).
    const QPoint centred(centreOn.x() + (centreOn.width() - frame.width()) / 2,
                         centreOn.y() + (centreOn.height() - frame.height()) / 2);
    std::optional<QPoint> nearest;
    for (const QPoint place : placesAround(frame, centred, keepClear)) {
        const QRect rect(place, frame);
        const bool fits = bounds.contains(rect) && !rect.intersects(keepClear);
        // The strict < keeps the earlier place on a tie, and the centred place has distance 0, so
        // it wins whenever it fits.
        if (fits && (!nearest || (place - centred).manhattanLength() < (*nearest - centred).manhattanLength())) {
            nearest = place;
        }
    }
    return nearest;
}

void AlertPresenter::placeAlert(QWidget& alert)
{
    const QWidget* popover = PopoverPresenter::popoverOf(alert.parentWidget());
    const QWidget* window = popover && popover->parentWidget() ? popover->parentWidget()->window() : nullptr;
    if (!window) {
        return;
    }
    alert.adjustSize();
    // The alert's window frame is taken to be that of the popover's window: it is known only once
    // the alert is shown.
    const QSize frame = alert.size() + window->frameGeometry().size() - window->geometry().size();
    const QRect room = window->screen() ? window->screen()->availableGeometry() : window->frameGeometry();
    // Clearing the whole popover is tried before clearing only its buttons, and the window's
    // bounds before the screen's. If none fits, the alert is centred and may cover the popover.
    for (const QRect& keepClear : {popover->frameGeometry(), buttonsOf(*popover)}) {
        for (const QRect& bounds : {window->frameGeometry(), room}) {
            if (const std::optional<QPoint> place = alertTopLeft(frame, window->frameGeometry(), keepClear, bounds)) {
                alert.move(*place);
                return;
            }
        }
    }
    const QRect centreOn = window->frameGeometry();
    alert.move(centreOn.topLeft() + QPoint(centreOn.width() - frame.width(), centreOn.height() - frame.height()) / 2);
}

void AlertPresenter::setScript(AlertScript* script)
{
    // Sheets of the previous answerer can no longer be answered.
    script_ = script;
    // Dropping them also drops their completions, which then never run.
    windows_.clear();
}

AlertPresenter::WindowSheets* AlertPresenter::sheetsOf(const QWidget* window)
{
    const auto found = std::find_if(windows_.begin(), windows_.end(), [window](const WindowSheets& entry) {
        // A null window matches no entry.
        return window && entry.window.data() == window;
    });
    return found == windows_.end() ? nullptr : &*found;
}

void AlertPresenter::showNextSheet(QWidget* window)
{
    WindowSheets* entry = sheetsOf(window);
    // Only one sheet per window is on screen at a time; the others wait in the deque.
    if (!entry || entry->showing || entry->sheets.empty()) {
        return;
    }
    entry->showing = true;
    Sheet& sheet = entry->sheets.front();
    sheet.shownOrder = nextShownOrder_++;
    if (!script_) {
        openSheetDialog(window, sheet);
        return;
    }
    script_->record(Presentation{Presentation::Kind::sheet, sheet.alert, window, {}, {}});
    // Without a queued answer the sheet stays shown until answerShownSheet answers it.
    if (script_->hasAnswer()) {
        const AlertScript::Answer answer = script_->takeAnswer();
        if (answer.kind != AlertScript::Answer::Kind::button) {
            Fatal::stop(QStringLiteral("A sheet was scripted a panel's answer: ") + sheet.alert.message);
        }
        checkScriptedButton(sheet.alert, answer.response);
        // The answer is posted, not given now, so the completion runs only after beginSheet has
        // returned.
        postScriptedAnswer(window, sheet.serial, answer.response);
    }
}

void AlertPresenter::openSheetDialog(QWidget* window, const Sheet& sheet)
{
    auto* dialog = new AlertDialog(sheet.alert, window);
    // The dialog deletes itself once closed; nothing else owns it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<QWidget> target(window);
    const quint64 serial = sheet.serial;
    connect(dialog, &QDialog::finished, this, [this, target, serial](int response) {
        // If the window is gone, nothing is given back and no completion runs.
        if (target) {
            giveBackFocus(target);
            finishSheet(target, serial, response);
        }
    });
    placeAlert(*dialog);
    // open() returns at once; the response comes later through finished.
    dialog->open();
}

void AlertPresenter::postScriptedAnswer(QWidget* window, quint64 serial, int response)
{
    // This counts posted answers not yet delivered; the queued call lowers it again when it runs.
    ++answersInFlight_;
    const QPointer<QWidget> target(window);
    QMetaObject::invokeMethod(
        this,
        [this, target, serial, response] {
            --answersInFlight_;
            if (target) {
                finishSheet(target, serial, response);
            }
        },
        Qt::QueuedConnection);
}

void AlertPresenter::finishSheet(QWidget* window, quint64 serial, int response)
{
    // The completion may destroy the window, so later steps check this guard, not the raw pointer.
    const QPointer<QWidget> target(window);
    WindowSheets* entry = sheetsOf(window);
    // A stale answer is ignored: one for a sheet no longer in front, or for sheets dropped by
    // setScript.
    if (!entry || !entry->showing || entry->sheets.empty() || entry->sheets.front().serial != serial) {
        return;
    }
    // The sheet is taken out before its completion runs, since the completion may call beginSheet
    // and change windows_, which would leave entry dangling.
    Sheet sheet = std::move(entry->sheets.front());
    entry->sheets.pop_front();
    // The window stays busy while the completion runs, so a sheet it begins waits its turn.
    if (sheet.completion && sheet.anchor) {
        sheet.completion(response);
    }
    if (!target) {
        return;
    }
    // The entry is looked up again, because the completion may have moved or erased it.
    if (WindowSheets* after = sheetsOf(target)) {
        after->showing = false;
    }
    showNextSheet(target);
    // Windows with no sheets left are dropped; a later sheet adds its window again.
    std::erase_if(windows_, [](const WindowSheets& item) { return item.window.isNull() || item.sheets.empty(); });
}

bool AlertPresenter::answerShownSheet(QWidget* anchor, int response)
{
    const QWidget* window = anchor ? anchor->window() : nullptr;
    const WindowSheets* chosen = nullptr;
    for (const WindowSheets& entry : windows_) {
        if (!entry.showing || entry.sheets.empty() || entry.window.isNull()) {
            continue;
        }
        // With an anchor, the sheet on the anchor's window is chosen; without one, the sheet put
        // on screen earliest across all windows.
        if (window ? entry.window.data() == window
                   : !chosen || entry.sheets.front().shownOrder < chosen->sheets.front().shownOrder) {
            chosen = &entry;
        }
    }
    if (!chosen) {
        return false;
    }
    // A response naming no button of that sheet stops the program, as for a modal alert.
    checkScriptedButton(chosen->sheets.front().alert, response);
    finishSheet(chosen->window.data(), chosen->sheets.front().serial, response);
    return true;
}

std::optional<QString> AlertPresenter::scriptedPanel(QWidget* parent, const QString& title,
                                                     const QString& fileType, bool folder)
{
    const auto kind = folder ? Presentation::Kind::folderPanel : Presentation::Kind::filePanel;
    // Without a parent, the recorded window is the active one.
    QWidget* window = parent ? parent->window() : QApplication::activeWindow();
    script_->record(Presentation{kind, Alert{}, window, title, fileType});
    if (!script_->hasAnswer()) {
        Fatal::stop(QStringLiteral("No scripted answer for the panel: ") + title);
    }
    const AlertScript::Answer answer = script_->takeAnswer();
    if (answer.kind == AlertScript::Answer::Kind::button) {
        Fatal::stop(QStringLiteral("A panel was scripted a button's answer: ") + title);
    }
    // A cancel answer gives none, as a user's cancel does.
    if (answer.kind == AlertScript::Answer::Kind::cancel) {
        return std::nullopt;
    }
    return answer.path;
}

int AlertPresenter::scriptedAlert(const Alert& alert)
{
    const Alert shown = resolved(alert);
    // The alert is recorded with its resolved button titles, and the response is checked against
    // that same alert.
    script_->record(Presentation{Presentation::Kind::alert, shown, QApplication::activeWindow(), {}, {}});
    if (!script_->hasAnswer()) {
        Fatal::stop(QStringLiteral("No scripted answer for the alert: ") + alert.message);
    }
    const AlertScript::Answer answer = script_->takeAnswer();
    if (answer.kind != AlertScript::Answer::Kind::button) {
        Fatal::stop(QStringLiteral("An alert was scripted a panel's answer: ") + alert.message);
    }
    checkScriptedButton(shown, answer.response);
    return answer.response;
}
