/*
 * Shows a window-modal sheet that lists the stored profiles in a one-column table and lets the
 * user pick one for a meter download. On each show, willAppear sets the texts, fetches the
 * profiles again into userList, rebuilds the rows and preselects the current user's row. A pick
 * reaches clickedUser and currentRow in two ways: by a press on a row, or by a change of the
 * current row. While the code itself selects a row, selectingCurrentUser mutes the second way. Yes
 * hands clickedUser to the delegate and accepts, No and Esc reject, and finished lets only the
 * first answer count.
 */
#include "Brisvale/shell/ConnectionPFM.h"

#include "Brisvale/platform/Accessibility.h"
#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/DialogueButtons.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/platform/Look.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/shell/CurrentUserRow.h"
#include "Brisvale/shell/MyNSTableRowView.h"
#include "Brisvale/shell/StoreFailure.h"
#include "Brisvale/shell/UserRowText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A word-wrapping label with an object name; willAppear sets its text later.
QLabel* namedLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

}

ConnectionPFM::ConnectionPFM(QWidget* parent) : QDialog(parent)
{
    // The sheet is freed once it closes, so a caller must not keep the pointer past the answer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    // No close, minimise or zoom button: the sheet is left with its own buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Look::styleSheetWindow(*this);

    Title_Lab = namedLabel("Title_Lab");
    QFont titleFont = Title_Lab->font();
    titleFont.setPixelSize(22);
    titleFont.setWeight(QFont::DemiBold);
    Title_Lab->setFont(titleFont);
    SubTitle_Lab = namedLabel("SubTitle_Lab");
    Question_Lab = namedLabel("Question_Lab");
    QFont questionFont = Question_Lab->font();
    questionFont.setPixelSize(15);
    questionFont.setWeight(QFont::DemiBold);
    Question_Lab->setFont(questionFont);
    buildTable();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(Title_Lab);
    layout->addWidget(SubTitle_Lab);
    // The question stands right above the list it asks about.
    auto* choice = new QVBoxLayout;
    choice->setSpacing(4);
    choice->addWidget(Question_Lab);
    // Stretch 1 gives the table, not the labels, the sheet's spare height.
    choice->addWidget(TableView, 1);
    layout->addSpacing(6);
    layout->addLayout(choice, 1);
    layout->addLayout(buildButtons());
    resize(420, 420);
}

void ConnectionPFM::buildTable()
{
    // Made without a parent; the constructor's layout takes it over when the table is added.
    TableView = new QTableWidget(0, 1);
    TableView->setObjectName(QStringLiteral("TableView"));
    TableView->setHorizontalHeaderItem(0, new QTableWidgetItem(Localization::text(QStringLiteral("ConnectionPFM_ProfileColumn"))));
    TableView->horizontalHeader()->hide();
    TableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    TableView->verticalHeader()->hide();
    TableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is a fixed rowHeight (40) pixels, room for a name over a second line.
    TableView->verticalHeader()->setDefaultSectionSize(rowHeight);
    TableView->setShowGrid(false);
    TableView->setFrameShape(QFrame::NoFrame);
    TableView->setSelectionMode(QAbstractItemView::SingleSelection);
    TableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MyNSTableRowView::install(*TableView);
    // A press covers mouse picks; keyboard moves arrive through currentRowChanged below.
    connect(TableView, &QTableWidget::pressed, this, [this](const QModelIndex& index) { shouldSelectRow(index.row()); });
    connect(TableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ConnectionPFM::userSelectionChanged);
}

QLayout* ConnectionPFM::buildButtons()
{
    No_Btn = new QPushButton(DialogueButtons::no());
    No_Btn->setObjectName(QStringLiteral("No_Btn"));
    // Not auto-default, so Return still goes to Yes while No has focus.
    No_Btn->setAutoDefault(false);
    Look::styleButton(*No_Btn);
    connect(No_Btn, &QPushButton::clicked, this, &ConnectionPFM::NoHandler);

    Yes_Btn = new QPushButton(DialogueButtons::yes());
    Yes_Btn->setObjectName(QStringLiteral("Yes_Btn"));
    // Yes is the default button: Return answers Yes.
    Yes_Btn->setDefault(true);
    Look::styleDefaultButton(*Yes_Btn);
    connect(Yes_Btn, &QPushButton::clicked, this, &ConnectionPFM::YesHandler);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(No_Btn);
    buttons->addWidget(Yes_Btn);
    return buttons;
}

void ConnectionPFM::showEvent(QShowEvent* event)
{
    willAppear();
    Look::styleSheetWindow(*this);
    QDialog::showEvent(event);
}

void ConnectionPFM::willAppear()
{
    Title_Lab->setText(Localization::text(QStringLiteral("ConnectionPFM_Title")));
    // The sheet has no window title; a reader names it by its heading.
    setAccessibleName(Title_Lab->text());
    SubTitle_Lab->setText(Localization::text(QStringLiteral("ConnectionPFM_Remind")));
    Question_Lab->setText(Localization::text(QStringLiteral("ConnectionPFM_Question")));
    StoreResult<QList<ProfilePtr>> profiles = viewContext().fetchProfiles();
    if (!profiles) {
        // profiles.value() below is read only because a failed fetch stops before reaching it.
        StoreFailure::stopFetchFailed(profiles.error());
    }
    // Listed afresh on every appearance, so showing the sheet again never lists a profile twice.
    userList = profiles.value();
    // Yes is enabled only when at least one profile exists; otherwise the key gives the reason.
    Accessibility::enableOrSayWhy(*Yes_Btn, !userList.isEmpty(), QStringLiteral("ConnectionPFM_Yes_NoProfile"));
    reloadTable();
    // Must follow reloadTable, since it selects among the rows just made.
    selectCurrentUser();
}

namespace {

// An empty name or e-mail shows like none.
bool given(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

}

QString ConnectionPFM::rowText(const Profile& profile)
{
    // For example, name "Ann" gives "Ann"; no name and e-mail "a@b" gives "User Email : a@b". An
    // empty string counts as no name.
    if (given(profile.name)) {
        return *profile.name;
    }
    if (given(profile.email)) {
        return QStringLiteral("User Email : ") + *profile.email;
    }
    // Neither: the line under it tells the profile apart.
    return QStringLiteral("(Empty Name)");
}

void ConnectionPFM::reloadTable()
{
    // clearContents drops the old items, and setRowCount then sizes the table to the new list.
    TableView->clearContents();
    TableView->setRowCount(static_cast<int>(userList.size()));
    // Read by row below, so it must hold one entry per profile in userList's order.
    const QStringList details = UserRowText::details(userList);
    for (int row = 0; row < TableView->rowCount(); ++row) {
        const Profile& profile = *userList.at(row);
        auto* item = new QTableWidgetItem(rowText(profile));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Two profiles of one name are told apart by the line under it: the e-mail, or that there
        // is none with the birth date. A row that shows its e-mail needs no such line, unless a
        // look-alike's makes it tell the number of readings.
        if (given(profile.name) || details.at(row) != profile.email.value_or(QString())) {
            item->setData(MyNSTableRowView::secondLineRole, details.at(row));
        }
        // Every row gets spoken text, whether or not a second line is shown.
        item->setData(Qt::AccessibleTextRole, UserRowText::spoken(profile, details.at(row)));
        TableView->setItem(row, 0, item);
    }
}

// The current user's row (currentUserRow). With no match row 0 shows selected, but
// nothing is picked until the user picks a row.
void ConnectionPFM::selectCurrentUser()
{
    const std::optional<int> match = currentUserRow(userList);
    // With no match, clickedUser stays null, so Yes warns until a row is picked; currentRow falls
    // back to 0.
    clickedUser = match ? userList.at(*match) : nullptr;
    currentRow = match.value_or(0);
    // setCurrentCell fires currentRowChanged. Without this flag, the fallback row 0 would turn
    // into a real pick.
    selectingCurrentUser = true;
    TableView->clearSelection();
    // Guards the empty list: with rowCount 0, the test 0 < 0 fails and nothing is selected.
    if (currentRow < TableView->rowCount()) {
        TableView->setCurrentCell(currentRow, 0);
        TableView->selectRow(currentRow);
        TableView->scrollTo(TableView->model()->index(currentRow, 0));
    }
    selectingCurrentUser = false;
}

void ConnectionPFM::userSelectionChanged()
{
    const int row = TableView->currentRow();
    // row is -1 when no cell is current; such a change is ignored.
    if (!selectingCurrentUser && row >= 0) {
        shouldSelectRow(row);
    }
}

bool ConnectionPFM::shouldSelectRow(int row)
{
    // A row out of range leaves the pick unchanged; true is returned either way.
    if (row >= 0 && row < userList.size()) {
        clickedUser = userList.at(row);
        currentRow = row;
    }
    return true;
}

void ConnectionPFM::YesHandler()
{
    // After a first answer, a second click or Esc does nothing.
    if (finished) {
        return;
    }
    if (!clickedUser) {
        // The alert has no buttons listed, and the sheet stays open for a pick.
        AlertPresenter::shared().runModal(
            Alert{Localization::text(QStringLiteral("ConnectionPFM_AlertMessage_SelectUser")), AlertSymbol::none, {}});
        return;
    }
    // Set before the delegate call, so a click made during that call is ignored.
    finished = true;
    Console::printLine(QStringLiteral("clickedUser: ") + clickedUser->email.value_or(QString()));
    const ProfilePtr chosen = clickedUser;
    // With no delegate left, the sheet only closes.
    if (UserList_ReturnDelegate* receiver = delegate.get()) {
        receiver->userDidSelect(chosen, true);
    }
    // done closes the sheet, which then deletes itself.
    done(QDialog::Accepted);
}

void ConnectionPFM::NoHandler()
{
    if (finished) {
        return;
    }
    finished = true;
    done(QDialog::Rejected);
}

void ConnectionPFM::reject()
{
    // Esc and every other reject go through NoHandler, so finished is honoured.
    NoHandler();
}
