/*
 * A modal dialog that lists every profile in the store, one row each, so the user can pick a
 * profile to switch to. Each time it shows, willAppear fetches the profiles and rebuilds the
 * table: each row gets an invisible item carrying the reader's text, with a
 * UserTableViewController laid over the cell. It then selects the current user's row. Presses and
 * keyboard moves record the pick in clickedUser and currentRow, and the confirm button hands
 * clickedUser to the delegate and closes the dialog. The selectingCurrentUser flag keeps the
 * dialog's own selection from counting as a pick.
 */
#include "Brisvale/shell/UserListController.h"

#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/platform/Look.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/shell/CurrentUserRow.h"
#include "Brisvale/shell/MyNSTableRowView.h"
#include "Brisvale/shell/StoreFailure.h"
#include "Brisvale/shell/UserRowText.h"
#include "Brisvale/shell/UserTableViewController.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

UserListController::UserListController(QWidget* parent) : QDialog(parent)
{
    // The dialog is destroyed once it is closed, so nothing may use it after the close in
    // changeUserHandler.
    setAttribute(Qt::WA_DeleteOnClose);
    // Application-modal: no other window of the program takes input while the list is open.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    Look::styleSheetWindow(*this);
    // The sheet has no window title; a reader names it after the button that opened it.
    setAccessibleName(Localization::text(QStringLiteral("ProfileController_UserList")));
    buildTable();

    ChangeUserBtn = new QPushButton(Localization::text(QStringLiteral("UserListController_Confirm")));
    ChangeUserBtn->setObjectName(QStringLiteral("ChangeUserBtn"));
    // The default button, so Return or Enter confirms the pick.
    ChangeUserBtn->setDefault(true);
    Look::styleDefaultButton(*ChangeUserBtn);
    connect(ChangeUserBtn, &QPushButton::clicked, this, &UserListController::changeUserHandler);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ChangeUserBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(tableView, 1);
    layout->addLayout(buttons);
    resize(420, 400);
}

void UserListController::buildTable()
{
    // One column and no rows yet; reloadTable sets the row count from the fetched list.
    tableView = new QTableWidget(0, 1);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->horizontalHeader()->hide();
    tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tableView->verticalHeader()->hide();
    tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed mode with rowHeight gives every row the same height, which the row widget is laid
    // into.
    tableView->verticalHeader()->setDefaultSectionSize(rowHeight);
    tableView->setShowGrid(false);
    tableView->setFrameShape(QFrame::NoFrame);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyNSTableRowView::install(*tableView);
    // A press also counts as a pick on the row already shown selected. Pressing that row emits no
    // currentRowChanged, so without this a user could not pick the preselected current user.
    connect(tableView, &QTableWidget::pressed, this,
            [this](const QModelIndex& index) { shouldSelectRow(index.row()); });
    // Keyboard moves change the current row and reach the pick through userSelectionChanged.
    connect(tableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &UserListController::userSelectionChanged);
}

void UserListController::showEvent(QShowEvent* event)
{
    // Runs before the base show, so the rows are filled before the dialog is first painted.
    willAppear();
    Look::styleSheetWindow(*this);
    QDialog::showEvent(event);
}

void UserListController::willAppear()
{
    // Fetched anew on every show, so the rows reflect the store as it is now.
    StoreResult<QList<ProfilePtr>> profiles = viewContext().fetchProfiles();
    if (!profiles) {
        StoreFailure::stopFetchFailed(profiles.error());
    }
    userList = profiles.value();
    reloadTable();
    selectCurrentUser();
}

void UserListController::reloadTable()
{
    tableView->clearContents();
    tableView->setRowCount(static_cast<int>(userList.size()));
    // Computed for the whole list at once, because a row's detail depends on other rows with the
    // same name and detail.
    const QStringList details = UserRowText::details(userList);
    for (int row = 0; row < tableView->rowCount(); ++row) {
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The row's view shows over an empty cell, which a reader would read as nothing.
        item->setData(Qt::AccessibleTextRole, UserRowText::spoken(*userList.at(row), details.at(row)));
        tableView->setItem(row, 0, item);
        auto* view = new UserTableViewController;
        // The row widget lets mouse presses through, so they reach the table and select the row
        // beneath.
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->fill(*userList.at(row), details.at(row));
        tableView->setCellWidget(row, 0, view);
    }
}

// The current user's row (currentUserRow). Selecting it on screen is not a pick: with no match
// row 0 shows selected, but nothing is picked until the user picks a row.
void UserListController::selectCurrentUser()
{
    // Example: with no match, clickedUser is null and row 0 is highlighted. Pressing confirm
    // without touching a row then shows the select-a-user alert.
    const std::optional<int> match = currentUserRow(userList);
    clickedUser = match ? userList.at(*match) : nullptr;
    currentRow = match.value_or(0);
    // While this is set, the currentRowChanged emitted by selectRow is ignored by
    // userSelectionChanged.
    selectingCurrentUser = true;
    tableView->clearSelection();
    // With an empty list there is no row 0, so nothing is selected.
    if (currentRow < tableView->rowCount()) {
        tableView->selectRow(currentRow);
        tableView->scrollTo(tableView->model()->index(currentRow, 0));
    }
    selectingCurrentUser = false;
}

void UserListController::userSelectionChanged()
{
    const int row = tableView->currentRow();
    // The row is -1 when the selection is cleared, and that is not a pick.
    if (!selectingCurrentUser && row >= 0) {
        shouldSelectRow(row);
    }
}

bool UserListController::shouldSelectRow(int row)
{
    // A row outside the list changes nothing, yet the answer is still true.
    if (row < 0 || row >= userList.size()) {
        return true;
    }
    clickedUser = userList.at(row);
    currentRow = row;
    return true;
}

UserTableViewController* UserListController::rowView(int row) const
{
    // Null when the cell holds no UserTableViewController.
    return qobject_cast<UserTableViewController*>(tableView->cellWidget(row, 0));
}

void UserListController::changeUserHandler()
{
    // Nothing has been picked: the alert shows and the dialog stays open.
    if (!clickedUser) {
        AlertPresenter::shared().runModal(
            Alert{Localization::text(QStringLiteral("UserListController_AlertMessage_SelectUser")),
                  AlertSymbol::none, {}});
        return;
    }
    Console::printLine(QStringLiteral("clickedUser: ") + clickedUser->email.value_or(QString()));
    // Without a delegate the pick goes nowhere, but the dialog still closes.
    if (UserList_ReturnDelegate* receiver = delegate.get()) {
        receiver->userDidSelect(clickedUser, true);
    }
    close();
}
