/*
 * The main window. It holds a side bar with four page buttons plus sync and help, and a container
 * that shows one page at a time. The constructor sets the fatal-alert hook and creates the meter
 * dialogue, then builds the interface. viewDidLoad then checks and opens the store, writes default
 * filters, creates the pages, and picks and shows the first page. Each page is wrapped in a
 * PageSlot whose hooks exist only when the page type offers them. Page changes go through
 * switchPageHandler: the visible page, the only observer of conditionHub besides none, is asked
 * first, and unsaved flags it reports back through the status delegates block the switch. After
 * every change the menu icons and checks are redrawn from CurrentlyPage.
 */
#include "Brisvale/shell/ViewController.h"

#include "Brisvale/pages/DataController.h"
#include "Brisvale/pages/OverviewController.h"
#include "Brisvale/platform/Accessibility.h"
#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/AppClock.h"
#include "Brisvale/platform/ButtonKeys.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/Fatal.h"
#include "Brisvale/platform/Icons.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/platform/Look.h"
#include "Brisvale/records/CurrentProfile.h"
#include "Brisvale/records/SelectDateFormat_DB.h"
#include "Brisvale/records/SelectTimeFormat_DB.h"
#include "Brisvale/records/StoreFile.h"
#include "Brisvale/records/UserDefaultHelper.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/shell/CusContainView.h"
#include "Brisvale/shell/HelpManual.h"
#include "Brisvale/shell/ManualWindow.h"
#include "Brisvale/shell/MeterDialogue.h"
#include "Brisvale/shell/ProfileController.h"
#include "Brisvale/shell/RegionController.h"
#include "Brisvale/shell/SettingsController.h"
#include "Brisvale/shell/StoreFailure.h"
#include "Brisvale/shell/StoreStartup.h"
#include "Brisvale/shell/VersionController.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

constexpr int menuIconSize = 32;
constexpr int sideBarWidth = 88;
constexpr QSize firstRunPageSize(600, 260);

const QString unselectedLabelStyle = QStringLiteral(
    "QToolButton { color: #3C4650; font-weight: normal; } QToolButton:disabled { color: #A0A7AE; }");

const QString menuImageProperty = QStringLiteral("imageName");

QString menuImageName(int tag, bool selected)
{
    // Example: tag 0 selected gives "main menu_01_1_1", while tag 2 unselected gives "main
    // menu_01_3".
    return QStringLiteral("main menu_01_%1%2").arg(tag + 1).arg(selected ? QStringLiteral("_1") : QString());
}

void showFatalMessage(const QString& message)
{
    AlertPresenter::shared().runModal(Alert::failure(
        Localization::text(QStringLiteral("ViewController_AlertMessage_Fatal")) + QStringLiteral("\n\n") + message));
}

}

template <typename Page>
ViewController::PageSlot ViewController::slotOf(Page* page)
{
    PageSlot slot;
    slot.view = page;
    // Decided at compile time: each hook is set only when the page type has the member, and
    // otherwise stays an empty function.
    if constexpr (std::derived_from<Page, RenewObserver>) {
        slot.observe = [page](RenewProcess& hub) { hub.addObserver(page); };
    }
    if constexpr (requires { page->willAppear(); }) {
        slot.willAppear = [page] { page->willAppear(); };
    }
    if constexpr (requires { page->willDisappear(); }) {
        slot.willDisappear = [page] { page->willDisappear(); };
    }
    // Both save hooks depend on saveEdits alone, so a page with saveEdits must also offer
    // settleEditsBeforeQuit.
    if constexpr (requires { page->saveEdits(); }) {
        slot.saveEdits = [page] { return page->saveEdits(); };
        slot.settleEditsBeforeQuit = [page](std::function<void()> quit) {
            return page->settleEditsBeforeQuit(std::move(quit));
        };
    }
    return slot;
}

ViewController::ViewController(std::shared_ptr<TavrendelPFM> meterManager, QWidget* parent)
    : QWidget(parent), manager(std::move(meterManager))
{
    // A store that cannot be opened is told in an alert before the program ends.
    Fatal::setHook(showFatalMessage);
    // Return and Enter press the focused button in every window of the program, as Space does.
    ButtonKeys::install();
    // The dialogue is made before the interface exists; its delegate is attached later in
    // viewDidLoad.
    dialogue = new MeterDialogue(*this, manager, this);
    buildInterface();
    viewDidLoad();
}

ViewController::~ViewController()
{
    // The dialogue goes first: it reaches the window's hubs, which end with the window itself.
    delete std::exchange(dialogue, nullptr);
    // The hook is removed along with the window, so a later fatal error no longer shows this
    // window's alert.
    Fatal::setHook({});
}

void ViewController::buildInterface()
{
    setObjectName(QStringLiteral("ViewController"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Look::windowBackground());
    setPalette(background);

    containView = new CusContainView(this);
    containView->backgroundColor = Look::windowBackground();
    // Each page keeps its own margin around its card.
    auto* pageArea = new QVBoxLayout;
    pageArea->setContentsMargins(0, 0, 0, 0);
    pageArea->addWidget(containView);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildSideBar());
    layout->addLayout(pageArea, 1);
}

QFrame* ViewController::buildSideBar()
{
    sideBar = new QFrame(this);
    sideBar->setObjectName(QStringLiteral("sideBar"));
    sideBar->setFixedWidth(sideBarWidth);
    // A checked button gets no fill: the current page is marked only by the image and label colour
    // that updateMenuImages sets.
    sideBar->setStyleSheet(QStringLiteral(
        "QFrame#sideBar { background-color: white; border-right: 1px solid #E0E0E0; }"
        " QToolButton { border: none; border-radius: 8px; padding: 6px 2px; font-size: 12px; }"
        " QToolButton:checked { background-color: transparent; }"
        " QToolButton:hover { background-color: #EEF2F9; }"
        " QToolButton:disabled { color: #A0A7AE; }"));

    menuBox = new QFrame(sideBar);
    menuBox->setObjectName(QStringLiteral("menuBox"));
    auto* menu = new QVBoxLayout(menuBox);
    menu->setContentsMargins(0, 0, 0, 0);
    menu->setSpacing(8);
    OverviewBtn = makeMenuButton(QStringLiteral("OverviewBtn"), OVERVIEW_TABTAG);
    DataBtn = makeMenuButton(QStringLiteral("DataBtn"), DATA_TABTAG);
    ProfileBtn = makeMenuButton(QStringLiteral("ProfileBtn"), PROFILE_TABTAG);
    SettingsBtn = makeMenuButton(QStringLiteral("SettingsBtn"), SETTINGS_TABTAG);
    // Kept in menuBox, so setMenuShown can hide all four page buttons together.
    for (QToolButton* button : {OverviewBtn, DataBtn, ProfileBtn, SettingsBtn}) {
        button->setParent(menuBox);
        menu->addWidget(button);
    }

    // Tag -1: not checkable, and with no page label; its text is set here instead.
    synceBtn = makeMenuButton(QStringLiteral("synceBtn"), -1);
    synceBtn->setText(Localization::text(QStringLiteral("ViewController_Sync")));
    synceBtn->setToolTip(Localization::text(QStringLiteral("ViewController_Sync_ToolTip")));
    // Sync starts disabled, with the no-sync image.
    setSyncButton(false, QStringLiteral("button_Sync_no"));
    connect(synceBtn, &QToolButton::clicked, this, &ViewController::synceHandler);

    HelpBtn = makeMenuButton(QStringLiteral("HelpBtn"), -1);
    HelpBtn->setText(Localization::text(QStringLiteral("ViewController_Help")));
    HelpBtn->setToolTip(Localization::text(QStringLiteral("ViewController_Help_ToolTip")));
    setButtonImage(*HelpBtn, QStringLiteral("button_Help"));
    for (QToolButton* button : {synceBtn, HelpBtn}) {
        button->setStyleSheet(unselectedLabelStyle);
    }
    connect(HelpBtn, &QToolButton::clicked, this, &ViewController::openDocumentHandler);

    auto* column = new QVBoxLayout(sideBar);
    column->setContentsMargins(4, 16, 4, 16);
    column->setSpacing(8);
    column->addWidget(menuBox);
    column->addStretch(1);
    column->addWidget(synceBtn);
    column->addWidget(HelpBtn);
    return sideBar;
}

QToolButton* ViewController::makeMenuButton(const QString& objectName, int tag)
{
    static const QStringList labelKeys = {
        QStringLiteral("ViewController_Overview"), QStringLiteral("ViewController_Data"),
        QStringLiteral("ViewController_Profile"), QStringLiteral("ViewController_Settings")};
    auto* button = new QToolButton(sideBar);
    button->setObjectName(objectName);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(menuIconSize, menuIconSize));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    Look::showFocusRing(*button);
    // Only page tags 0 to 3 index labelKeys and become checkable.
    if (tag >= 0) {
        button->setText(Localization::text(labelKeys.at(tag)));
        // Checkable, so that a reader hears which page is the current one. A click, a key and a
        // reader's toggle (which clicks nothing) all toggle the button: each asks for the page,
        // and a switch that the page refuses leaves the current page checked.
        button->setCheckable(true);
        // The state is ignored: unchecking the current page's button asks for the current page,
        // which switchPageHandler ignores, and updateMenuImages then checks it again.
        connect(button, &QToolButton::toggled, this, [this, tag] {
            switchPageHandler(tag);
            updateMenuImages();
        });
    }
    return button;
}

void ViewController::viewDidLoad()
{
    // The order matters: the store is settled before checkStoreFile and the first open, pages
    // exist before the first page is chosen, and the reply block is registered only after a page
    // shows.
    dialogue->attachDelegate();
    Console::printLine(QStringLiteral("DB Path -> ") + StoreFile::folderPath());
    // A store the window can't use is answered as at start, before anything looks at the file.
    StoreStartup::openOrQuit();
    checkStoreFile();
    // The store is opened (which makes its file) before the first page shows, so that the next
    // start finds the file even when no profile was ever saved, and keeps the state chosen now.
    viewContext();
    writeDefaultFilters();
    createPages();
    chooseFirstPage();
    showFirstPage();
    dialogue->registerReplyBlock();
    dialogue->observeBestValueNotification();
}

void ViewController::checkStoreFile()
{
    // Looked for before anything opens the store: opening would create the file.
    const bool exists = StoreFile::exists();
    Console::printLine(QStringLiteral("資料庫檔案位置-> ") + StoreFile::filePath()
                       + QStringLiteral("\n檢查狀態：")
                       + (exists ? QStringLiteral("true") : QStringLiteral("false")));
    if (exists) {
        Console::printLine(QStringLiteral("File is exist"));
    } else {
        Console::printLine(QStringLiteral("File isn't exist"));
        // With no store file, every stored preference is dropped, including the region, so the
        // region page comes first.
        UserDefaultHelper::removeAllKeys();
    }
}

void ViewController::writeDefaultFilters()
{
    // Defaults are written only when neither a date filter nor a time filter is stored.
    if (UserDefaultHelper::date() || UserDefaultHelper::time()) {
        return;
    }
    UserDefaultHelper::setDate(SelectDateFormat_DB::row(SelectDateFormat_DB::Defaults::ALL).showValue);
    UserDefaultHelper::setTime(SelectTimeFormat_DB::row(SelectTimeFormat_DB::Defaults::ALL).showValue);
}

void ViewController::createPages()
{
    overview = new OverviewController(containView);
    data = new DataController(containView);
    profile = new ProfileController(containView);
    settings = new SettingsController(containView);
    region = new RegionController(containView);
    // The first-run choice reads as a welcome card in the middle of the window.
    region->setMinimumWidth(firstRunPageSize.width());
    region->setMaximumSize(firstRunPageSize);
    data->setMeterManager(manager);
    // The data page follows dataConditionHub for the whole session, unlike conditionHub, which
    // only the visible page follows.
    dataConditionHub.addObserver(data);
    profile->setDelegate(this);
    settings->setDelegate(this);
    region->setDelegate(this);
    // The order must match the tags, because the tags index this list.
    pages = {slotOf(overview), slotOf(data), slotOf(profile), slotOf(settings), slotOf(region)};
    for (const PageSlot& slot : pages) {
        slot.view->hide();
    }
}

void ViewController::chooseFirstPage()
{
    // Without a stored region, the region page shows alone with the menu hidden, and nothing
    // observes conditionHub.
    if (!UserDefaultHelper::region()) {
        CurrentlyPage = REGION_TABTAG;
        setMenuShown(false);
        return;
    }
    if (loadStartupRange()) {
        CurrentlyPage = OVERVIEW_TABTAG;
    } else {
        // The profile page opens with its unsaved flag set, so other pages stay out of reach until
        // it reports otherwise. This happens when there is no current profile or a fetch fails.
        CurrentlyPage = PROFILE_TABTAG;
        CurrentlyStatus = true;
    }
    // Only the visible page follows conditionHub.
    pages[CurrentlyPage].observe(conditionHub);
    setMenuShown(true);
}

void ViewController::showFirstPage()
{
    const PageSlot& first = pages[CurrentlyPage];
    if (first.willAppear) {
        first.willAppear();
    }
    containView->addSubview(first.view);
    updateMenuImages();
    Accessibility::focusFirstControl(*first.view);
}

bool ViewController::loadStartupRange()
{
    const StoreResult<ProfilePtr> found = CurrentProfile::fetch();
    if (!found) {
        StoreFailure::printCouldNotFetch(found.error());
        return false;
    }
    // No current profile is stored.
    if (!found.value()) {
        return false;
    }
    const StoreResult<QList<PFMPtr>> readings = viewContext().pfmInfo(found.value());
    if (!readings) {
        StoreFailure::printCouldNotFetch(readings.error());
        return false;
    }
    std::optional<Timestamp> earliest;
    std::optional<Timestamp> latest;
    // Readings without a measure date are skipped. Example: readings on 3 and 5 March plus one
    // undated reading give a range from 3 to 5 March; with no dated readings, both ends are now.
    for (const PFMPtr& reading : readings.value()) {
        if (const std::optional<Timestamp>& date = reading->measureDate) {
            earliest = earliest ? std::min(*earliest, *date) : *date;
            latest = latest ? std::max(*latest, *date) : *date;
        }
    }
    const QDateTime now = AppClock::now();
    const QDateTime first = earliest ? earliest->toDateTime() : now;
    const QDateTime last = latest ? latest->toDateTime() : now;
    // The shown range and its limits are both set to the readings' span, and the date and time
    // filters are reset to ALL.
    UserDefaultHelper::setTo(last);
    UserDefaultHelper::setFrom(first);
    UserDefaultHelper::setLimitTo(last);
    UserDefaultHelper::setLimitFrom(first);
    UserDefaultHelper::setDate(SelectDateFormat_DB::row(SelectDateFormat_DB::Defaults::ALL).showValue);
    UserDefaultHelper::setTime(SelectTimeFormat_DB::row(SelectTimeFormat_DB::Defaults::ALL).showValue);
    return true;
}

void ViewController::switchPageHandler(int target)
{
    // The current page and tags outside the pages are ignored.
    if (target == CurrentlyPage || target < OVERVIEW_TABTAG || target > REGION_TABTAG) {
        return;
    }
    // The switch goes ahead only while the container still shows the current page's view.
    if (containView->subview() != pages[CurrentlyPage].view) {
        return;
    }
    Console::printLine(QStringLiteral("click page %1 / now page %2").arg(target).arg(CurrentlyPage));
    // The visible page settles first: its question or warning shows now, and its flag stays set
    // while its changes are unsaved. The switch is not made, nor repeated after the answer.
    conditionHub.broadcastPageSwitch();
    // Both flags are set synchronously by the page's delegate calls during the broadcast above.
    if (CurrentlyStatus || CurrentlySettingsStatus) {
        return;
    }
    const int previous = CurrentlyPage;
    // Runs before CurrentlyPage changes, because transitionTo reads the current page to call its
    // willDisappear.
    transitionTo(target);
    // The region page never observes conditionHub, so there is nothing to remove.
    if (previous != REGION_TABTAG) {
        conditionHub.removeObserver(pages[previous].view);
    }
    if (target != REGION_TABTAG) {
        pages[target].observe(conditionHub);
    }
    CurrentlyPage = target;
    updateMenuImages();
}

void ViewController::transitionTo(int target)
{
    const PageSlot& from = pages[CurrentlyPage];
    const PageSlot& to = pages[target];
    if (from.willDisappear) {
        from.willDisappear();
    }
    if (to.willAppear) {
        to.willAppear();
    }
    containView->addSubview(to.view);
    // Focus would stay on the side menu, or be lost with the page that closed (the region page).
    Accessibility::focusFirstControl(*to.view);
}

void ViewController::regionDidSelect(bool selected, const QString& chosen)
{
    // A dismissal without a choice leaves the region page in place.
    if (!selected) {
        return;
    }
    UserDefaultHelper::setRegion(chosen);
    const std::optional<QString> stored = UserDefaultHelper::region();
    Console::printLine(QStringLiteral("current regoin -> ")
                       + (stored ? QStringLiteral("Optional(\"%1\")").arg(*stored) : QStringLiteral("nil")));
    // As in switchPageHandler, the transition reads CurrentlyPage, which is still the region page,
    // before it is updated.
    transitionTo(PROFILE_TABTAG);
    CurrentlyPage = PROFILE_TABTAG;
    // The profile page is the first page to follow conditionHub.
    pages[PROFILE_TABTAG].observe(conditionHub);
    updateMenuImages();
    setMenuShown(true);
}

void ViewController::profileStatusDidChange(bool status)
{
    CurrentlyStatus = status;
}

void ViewController::settingsStatusDidChange(bool unsaved)
{
    CurrentlySettingsStatus = unsaved;
}

QWidget* ViewController::sheetAnchor()
{
    return this;
}

bool ViewController::pagesHoldUnsavedChanges() const
{
    return CurrentlyStatus || CurrentlySettingsStatus;
}

void ViewController::setSyncButton(bool enabled, const QString& imageName)
{
    Accessibility::enableOrSayWhy(*synceBtn, enabled, QStringLiteral("ViewController_Sync_NoMeter"));
    // The image name is stored with the icon, so syncImage can report it.
    setButtonImage(*synceBtn, imageName);
}

void ViewController::synceHandler()
{
    dialogue->syncButtonPressed();
}

bool ViewController::saveVisiblePageEdits()
{
    const PageSlot& visible = pages[CurrentlyPage];
    // False when the visible page has nothing to save.
    return visible.saveEdits && visible.saveEdits();
}

bool ViewController::settleEditsBeforeQuit(std::function<void()> quit)
{
    const PageSlot& visible = pages[CurrentlyPage];
    // A page without the hook lets the quit go ahead at once, with no question.
    return !visible.settleEditsBeforeQuit || visible.settleEditsBeforeQuit(std::move(quit));
}

void ViewController::openDocumentHandler()
{
    // True when the manual opened outside the program, and then no window is needed.
    if (HelpManual::open()) {
        return;
    }
    // No browser could be started: the manual in the application's own window, one at a time.
    if (!manualWindow) {
        // Created once and kept, so later calls only bring the same window forward.
        manualWindow = new ManualWindow(this);
    }
    manualWindow->show();
    manualWindow->raise();
    manualWindow->activateWindow();
}

void ViewController::aboutHandler()
{
    // A new popover on every call, parented to the window and placed against its global frame.
    auto* popover = new VersionController(this);
    popover->showBelowTopEdge(QRect(mapToGlobal(QPoint(0, 0)), size()));
}

void ViewController::setMenuShown(bool shown)
{
    menuBox->setVisible(shown);
    synceBtn->setVisible(shown);
    HelpBtn->setVisible(shown);
    // The whole side bar goes as well, so the page area fills the window.
    sideBar->setVisible(shown);
}

void ViewController::updateMenuImages()
{
    // The settings button stands for the region page too.
    const int selected = std::min(CurrentlyPage, SETTINGS_TABTAG);
    for (int tag = OVERVIEW_TABTAG; tag <= SETTINGS_TABTAG; ++tag) {
        QToolButton& button = *menuButton(tag);
        setButtonImage(button, menuImageName(tag, tag == selected));
        button.setStyleSheet(tag == selected
                                 ? QStringLiteral("color: %1; font-weight: 600;").arg(Look::accent().name())
                                 : unselectedLabelStyle);
        // The window's own check asks for no page.
        const QSignalBlocker shownOnly(button);
        button.setChecked(tag == selected);
    }
}

QToolButton* ViewController::menuButton(int tag) const
{
    const std::array<QToolButton*, 4> buttons = {OverviewBtn, DataBtn, ProfileBtn, SettingsBtn};
    // at() throws for tags outside 0 to 3; menuImage checks the range first.
    return buttons.at(static_cast<std::size_t>(tag));
}

void ViewController::setButtonImage(QToolButton& button, const QString& imageName)
{
    button.setIcon(Icons::icon(imageName));
    // Kept as a dynamic property, so menuImage and syncImage can tell which image a button shows.
    button.setProperty(menuImageProperty.toUtf8().constData(), imageName);
}

QString ViewController::menuImage(int tag) const
{
    if (tag < OVERVIEW_TABTAG || tag > SETTINGS_TABTAG) {
        return QString();
    }
    return menuButton(tag)->property(menuImageProperty.toUtf8().constData()).toString();
}

QString ViewController::syncImage() const
{
    return synceBtn->property(menuImageProperty.toUtf8().constData()).toString();
}

QWidget* ViewController::page(int index) const
{
    // Nullptr for any index outside the pages, the region page included in the range.
    if (index < OVERVIEW_TABTAG || index > REGION_TABTAG) {
        return nullptr;
    }
    return pages[static_cast<std::size_t>(index)].view;
}
