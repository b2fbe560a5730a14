/*
 * A settings page that shows and saves the current user's unit system, date format, time format
 * and region, and starts backup export and import. willAppear captures the current profile's row,
 * e-mail and name, then loadSettings selects that profile's stored choices and records each
 * pop-up's index as the baseline. Each pick the user makes is compared with that baseline, and the
 * combined unsaved state goes to the delegate. Saving copies the shown choices into a Choices
 * value and asks a sheet question. Its answer either writes them into the captured profile,
 * converting height and weight when the unit changes, or drops them by reloading the stored ones.
 */
#include "Brisvale/shell/SettingsController.h"

#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/Fatal.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/platform/Look.h"
#include "Brisvale/platform/PopUpAccessible.h"
#include "Brisvale/platform/StoreFailureAlert.h"
#include "Brisvale/records/BodyMeasures.h"
#include "Brisvale/records/CurrentProfile.h"
#include "Brisvale/records/DateFormat_DB.h"
#include "Brisvale/records/PeakFlowMath.h"
#include "Brisvale/records/Region_DB.h"
#include "Brisvale/records/TableLookup.h"
#include "Brisvale/records/TimeFormat_DB.h"
#include "Brisvale/records/UnitType_DB.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/reports/BackupProcess.h"
#include "Brisvale/shell/ProfileQuestion.h"
#include "Brisvale/shell/StoreFailure.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {

// 1 ft = 0.3048 m and 1 lb = 0.45359237 kg. Values are stored in single precision and converted
// in double precision, without rounding to decimals.
using BodyMeasures::kilogramsPerPound;

// A converted value in single precision; none when it is beyond the largest float.
std::optional<float> singlePrecision(double value)
{
    // The value is compared in double before it is narrowed, because casting a double beyond the
    // float range to float is undefined. For example, 1e39 exceeds the largest float (about
    // 3.4e38) and yields none.
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// Changes the profile's unit system and converts its height and weight into the new units.
// A value that the new units cannot hold (only absurd stored values) leaves all three as they are.
void convertUnits(Profile& profile, const UnitType_DB& target)
{
    // Both values are read as double, so the conversion runs in double precision and each result
    // is narrowed only once.
    const double height = profile.height;
    const double weight = profile.weight;
    // Only the metric row converts toward centimetres and kilograms; any other target converts
    // from metric.
    const bool toMetric = target.id == UnitType_DB::Defaults::KgCm;
    const std::optional<float> newHeight = singlePrecision(toMetric ? PeakFlowMath::centimetresFromFeet(height)
                                                                    : PeakFlowMath::feetFromCentimetres(height));
    // For example, 100 stored pounds become 100 × 0.45359237 = 45.359237 kg when going metric.
    // Going back divides by the same factor.
    const std::optional<float> newWeight =
        singlePrecision(toMetric ? weight * kilogramsPerPound : weight / kilogramsPerPound);
    // Both results are checked before anything is written, so a failure never changes the unit
    // while converting only one of the two values.
    if (!newHeight || !newWeight) {
        Console::printLine(QStringLiteral("height or weight out of range, units kept"));
        return;
    }
    profile.unit_type = target.dbId;
    profile.height = *newHeight;
    profile.weight = *newWeight;
    Console::printLine(QStringLiteral("height = %1 / weight = %2")
                           .arg(QString::number(profile.height), QString::number(profile.weight)));
}

QString itemText(const QComboBox& popUp, int index)
{
    // This is used for the log only. Index -1, meaning no selection, prints as "(none)" instead of
    // asking the combo box for an item it lacks.
    return index < 0 ? QStringLiteral("(none)") : popUp.itemText(index);
}

// The makers give each widget its outlet's object name and parent it to the card, which then owns
// it.
QComboBox* makePopUp(QWidget* parent, const QString& name)
{
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(name);
    return popUp;
}

QLabel* makeCaption(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    return button;
}

}

SettingsController::SettingsController(QWidget* parent) : QWidget(parent)
{
    // The order matters: fillPopUps and connectActions use the pop-ups and buttons that
    // buildLayout creates.
    buildLayout();
    fillPopUps();
    connectActions();
}

void SettingsController::buildLayout()
{
    auto* card = new QFrame(this);
    Look::styleCard(*card);

    PageTitle_Lab = makeCaption(card, QStringLiteral("PageTitle_Lab"));
    Look::stylePageTitle(*PageTitle_Lab);
    SubTitle_Lab = makeCaption(card, QStringLiteral("SubTitle_Lab"));
    SubTitle_Lab->setWordWrap(true);
    DateFormat_Lab = makeCaption(card, QStringLiteral("DateFormat_Lab"));
    Unit_Lab = makeCaption(card, QStringLiteral("Unit_Lab"));
    TimeFormat_Lab = makeCaption(card, QStringLiteral("TimeFormat_Lab"));
    Region_Lab = makeCaption(card, QStringLiteral("Region_Lab"));
    // Made in reading order, which the keyboard's focus follows: the choices, their Save button,
    // then the backup buttons at the bottom.
    UnitPopUp = makePopUp(card, QStringLiteral("UnitPopUp"));
    DateFormatPopUp = makePopUp(card, QStringLiteral("DateFormatPopUp"));
    TimeFormatPopUp = makePopUp(card, QStringLiteral("TimeFormatPopUp"));
    RegionPopUp = makePopUp(card, QStringLiteral("RegionPopUp"));
    Save_Btn = makeButton(card, QStringLiteral("Save_Btn"));
    ImportData_Btn = makeButton(card, QStringLiteral("ImportData_Btn"));
    ExportData_Btn = makeButton(card, QStringLiteral("ExportData_Btn"));
    Look::styleButton(*ImportData_Btn);
    Look::styleButton(*ExportData_Btn);
    Look::styleDefaultButton(*Save_Btn);
    // Only Save's caption is set here. The other captions and button texts are set in willAppear,
    // each time the page shows.
    Save_Btn->setText(Localization::text(QStringLiteral("SettingsController_Save")));

    // The choices with their Save button below them, at the right edge of the pop-ups.
    auto* choices = new QGridLayout;
    choices->setHorizontalSpacing(12);
    choices->setVerticalSpacing(10);
    // The empty third column takes the spare width, so the pop-ups keep their size instead of
    // stretching across the card.
    choices->setColumnStretch(2, 1);
    const std::pair<QLabel*, QComboBox*> rows[] = {{Unit_Lab, UnitPopUp},
                                                   {DateFormat_Lab, DateFormatPopUp},
                                                   {TimeFormat_Lab, TimeFormatPopUp},
                                                   {Region_Lab, RegionPopUp}};
    int line = 0;
    for (const auto& [caption, popUp] : rows) {
        popUp->setMinimumWidth(160);
        // The buddy lets the caption's mnemonic move the keyboard focus to its pop-up.
        caption->setBuddy(popUp);
        PopUpAccessible::speakChoice(*popUp);
        choices->addWidget(caption, line, 0);
        choices->addWidget(popUp, line, 1);
        ++line;
    }
    // After four rows, line is 4: Save goes in row 4, column 1, right-aligned under the last
    // pop-up.
    choices->addWidget(Save_Btn, line, 1, Qt::AlignRight);

    // The backup concerns the whole store, not these choices: it stands apart, at the bottom.
    auto* backup = new QHBoxLayout;
    backup->addWidget(ImportData_Btn);
    backup->addWidget(ExportData_Btn);
    backup->addStretch();

    auto* content = new QVBoxLayout(card);
    content->setContentsMargins(Look::cardPadding, Look::cardPadding, Look::cardPadding,
                                Look::cardPadding);
    content->setSpacing(12);
    content->addWidget(PageTitle_Lab);
    content->addWidget(SubTitle_Lab);
    content->addLayout(choices);
    // The stretch pushes the backup row to the bottom of the card, whatever the page's height.
    content->addStretch();
    content->addLayout(backup);

    Look::placeCard(*this, *card);
}

// One item per table row, in table order, so that an item's index is its row's position.
void SettingsController::fillPopUps()
{
    for (const UnitType_DB& row : unitTypeTable()) {
        UnitPopUp->addItem(row.value);
    }
    for (const DateFormat_DB& row : dateFormatTable()) {
        DateFormatPopUp->addItem(row.showValue);
    }
    for (const TimeFormat_DB& row : timeFormatTable()) {
        TimeFormatPopUp->addItem(row.showValue);
    }
    for (const Region_DB& row : regionTable()) {
        RegionPopUp->addItem(row.value);
    }
}

void SettingsController::connectActions()
{
    // QComboBox::activated fires only on a user's choice, not on setCurrentIndex. So the
    // selections loadSettings makes never mark a pop-up as changed.
    connect(UnitPopUp, &QComboBox::activated, this, [this] {
        trackChange(UnitPopUp, unitSelectedItem, unitStatus, QStringLiteral("單位"));
    });
    connect(DateFormatPopUp, &QComboBox::activated, this, [this] {
        trackChange(DateFormatPopUp, dateFormatSelectedItem, dateFormatStatus,
                    QStringLiteral("日期格式"));
    });
    connect(TimeFormatPopUp, &QComboBox::activated, this, [this] {
        trackChange(TimeFormatPopUp, timeFormatSelectedItem, timeFormatStatus,
                    QStringLiteral("時間格式"));
    });
    connect(RegionPopUp, &QComboBox::activated, this, [this] {
        trackChange(RegionPopUp, regionSelectedItem, regionStatus, QStringLiteral("地區"));
    });
    connect(Save_Btn, &QPushButton::clicked, this, &SettingsController::saveHandler);
    connect(ExportData_Btn, &QPushButton::clicked, this, &SettingsController::ExportDBHandler);
    connect(ImportData_Btn, &QPushButton::clicked, this, &SettingsController::ImportDBHandler);
}

void SettingsController::willAppear()
{
    Console::printLine(QStringLiteral("Settings Appear"));
    PageTitle_Lab->setText(Localization::text(QStringLiteral("SettingsController_PageTitle")));
    SubTitle_Lab->setText(Localization::text(QStringLiteral("SettingsController_PageSubTitle")));
    DateFormat_Lab->setText(Localization::text(QStringLiteral("SettingsController_DateFormat")));
    Unit_Lab->setText(Localization::text(QStringLiteral("SettingsController_Unit")));
    TimeFormat_Lab->setText(Localization::text(QStringLiteral("SettingsController_TimeFormat")));
    Region_Lab->setText(Localization::text(QStringLiteral("SettingsController_Region")));
    ImportData_Btn->setText(Localization::text(QStringLiteral("SettingsController_Import")));
    ExportData_Btn->setText(Localization::text(QStringLiteral("SettingsController_Export")));
    // The current profile is fetched on every appearance, and a store failure here goes to
    // Fatal::stop.
    const StoreResult<ProfilePtr> current = CurrentProfile::named();
    if (!current) {
        Fatal::stop(QStringLiteral("Failed to fetch data: ") + current.error().text());
    }
    // Row, e-mail and name are captured at this point. They decide which profile a later save
    // writes into and how the save question names it, until the next willAppear. Row 0 and no
    // e-mail or name mean there is no user.
    currentlyProfile = current.value() ? current.value()->objectID() : 0;
    currentlyEmail = current.value() ? current.value()->email : std::nullopt;
    currentlyName = current.value() ? current.value()->name : std::nullopt;
    loadSettings();
}

void SettingsController::willDisappear()
{
    Console::printLine(QStringLiteral("Settings View will disappear"));
}

void SettingsController::onPageSwitch()
{
    Console::printLine(QStringLiteral("Settings 通知即將切換頁"));
    // This only opens the save question. The answer is handled later, in saveSettings.
    if (hasUnsavedChanges()) {
        saveHandler();
    }
}

void SettingsController::onDataRefresh(bool, const QString&)
{
    Console::printLine(QStringLiteral("Settings 通知即時更新"));
    // A refresh re-reads the current user and its stored choices, which drops any unsaved picks.
    willAppear();
}

bool SettingsController::hasUnsavedChanges() const
{
    // The four flags are set only by trackChange and are cleared together by loadSettings.
    return dateFormatStatus || timeFormatStatus || unitStatus || regionStatus;
}

// Shows the current user's stored choices. A date format that names no row (a profile from an
// imported file may carry any number) shows no selection; so does every pop-up when there is no
// current user.
void SettingsController::loadSettings()
{
    ProfilePtr profile;
    if (currentlyProfile) {
        StoreResult<ProfilePtr> found = viewContext().fetchProfile(currentlyProfile);
        if (!found) {
            Fatal::stop(QStringLiteral("Failed to fetch data: ") + found.error().text());
        }
        profile = found.value();
    }
    // This maps a looked-up row to its pop-up index, or to -1 (no selection) when the stored id
    // names no row.
    const auto rowIndex = [](const auto& row) { return row ? static_cast<int>(row->id) : -1; };
    const auto dateRow = profile ? DateFormat_DB::fromDbId(profile->date_format) : std::nullopt;
    UnitPopUp->setCurrentIndex(profile ? rowIndex(UnitType_DB::fromDbId(profile->unit_type)) : -1);
    DateFormatPopUp->setCurrentIndex(dateRow ? dateRow->dbId : -1);
    TimeFormatPopUp->setCurrentIndex(
        profile ? rowIndex(TimeFormat_DB::fromDbId(profile->time_format)) : -1);
    RegionPopUp->setCurrentIndex(profile ? rowIndex(Region_DB::fromDbId(profile->region)) : -1);

    // The indices now shown become the baseline that trackChange compares against. With the flags
    // cleared, the page starts with nothing unsaved, and the delegate is told so.
    dateFormatSelectedItem = DateFormatPopUp->currentIndex();
    unitSelectedItem = UnitPopUp->currentIndex();
    timeFormatSelectedItem = TimeFormatPopUp->currentIndex();
    regionSelectedItem = RegionPopUp->currentIndex();
    dateFormatStatus = timeFormatStatus = unitStatus = regionStatus = false;
    if (SettingsStatusDelegate* target = delegate.get()) {
        target->settingsStatusDidChange(false);
    }
}

void SettingsController::trackChange(QComboBox* popUp, int loadedIndex, bool& status,
                                     const QString& caption)
{
    // The status compares the pick with the loaded index, not with the previous pick. For example,
    // with 0 loaded, picking 1 sets it true, and picking 0 again sets it back to false.
    const int selected = popUp->currentIndex();
    Console::printLine(caption + QStringLiteral(" 原本的選項 -> ") + itemText(*popUp, loadedIndex)
                       + QStringLiteral(" / 目前的選項 -> ") + itemText(*popUp, selected));
    status = selected != loadedIndex;
    // The state is reported after every pick, so the delegate sees the combined state of all four
    // pop-ups.
    reportStatus();
}

void SettingsController::reportStatus()
{
    if (SettingsStatusDelegate* target = delegate.get()) {
        target->settingsStatusDidChange(hasUnsavedChanges());
    }
}

SettingsController::Choices SettingsController::shownChoices() const
{
    // The captured profile and the pop-ups' current indices are copied out as they stand now. The
    // answer to a question therefore writes what was shown when it was asked.
    return Choices{currentlyProfile, currentlyEmail, currentlyName, UnitPopUp->currentIndex(),
                   DateFormatPopUp->currentIndex(), TimeFormatPopUp->currentIndex(),
                   RegionPopUp->currentIndex()};
}

QString SettingsController::askSaveMessage(const Choices& choices)
{
    // There is one key per naming form. ProfileQuestion picks the e-mail form first, then the name
    // form, then the unnamed text.
    static constexpr ProfileQuestion question{"SettingsController_AlertMessage_AskSaveUser",
                                              "SettingsController_AlertMessage_AskSaveUser_Name",
                                              "SettingsController_AlertMessage_AskSaveUser_NoName"};
    return question.text(choices.email, choices.name);
}

void SettingsController::saveHandler()
{
    const Choices choices = shownChoices();
    // The sheet answers later. The callback holds its own copy of the choices, so picks made
    // meanwhile do not change what gets stored.
    AlertPresenter::shared().beginSheet(this, Alert::saveQuestion(askSaveMessage(choices)),
                                        [this, choices](int response) { saveSettings(response, choices); });
}

bool SettingsController::saveEdits()
{
    // A true result means only that the question opened, not that anything was stored.
    if (!hasUnsavedChanges()) {
        return false;
    }
    saveHandler();
    return true;
}

bool SettingsController::settleEditsBeforeQuit(std::function<void()> quit)
{
    // A true result lets the caller quit at once. A false result means quitting waits for the
    // sheet's answer, which calls quit itself.
    if (!hasUnsavedChanges()) {
        return true;
    }
    const Choices choices = shownChoices();
    AlertPresenter::shared().beginSheet(
        this, Alert::saveOrStayQuestion(askSaveMessage(choices)),
        [this, choices, quit = std::move(quit)](int response) {
            // Yes quits only after a successful store, and it reloads first so that the baseline
            // matches what was saved. A failed store keeps the page open and skips quit.
            if (response == Alert::firstButton && storeChoices(choices)) {
                loadSettings();
                quit();
            } else if (response == Alert::secondButton) {
                // No quits without storing. Cancel and Escape match neither button, so everything
                // stays as it is.
                quit();
            }
        });
    return false;
}

void SettingsController::saveSettings(int response, const Choices& choices)
{
    if (response == Alert::firstButton) {
        Console::printLine(QStringLiteral("Yes"));
        if (!storeChoices(choices)) {
            // The choices stay on screen, still unsaved.
            return;
        }
    } else if (response == Alert::secondButton) {
        Console::printLine(QStringLiteral("No"));
    } else {
        Console::printLine(QStringLiteral("Other"));
    }
    // After Yes, this reload makes the saved choices the new baseline, clears the unsaved flags
    // and tells the delegate.
    loadSettings();
}

// Writes the captured choices into the profile the question named. A pop-up without a selection
// leaves its attribute as stored. False when the store failed: a failed save is shown in the
// store-failure alert.
bool SettingsController::storeChoices(const Choices& choices)
{
    // Row 0 leaves no profile to write. Returning true lets the caller reload and continue as it
    // would after a save.
    if (!choices.profile) {
        return true;
    }
    StoreResult<ProfilePtr> found = viewContext().fetchProfile(choices.profile);
    // A failed fetch is only printed, and a null profile is skipped. Both return true, so the
    // caller goes on as it would after a save.
    if (!found) {
        StoreFailure::printCouldNotFetch(found.error());
        return true;
    }
    const ProfilePtr profile = found.value();
    if (!profile) {
        return true;
    }
    // When the lookup of an index gives no row, that attribute keeps its stored value.
    if (const auto date = TableLookup::at(dateFormatTable(), choices.date)) {
        profile->date_format = date->dbId;
    }
    if (const auto time = TableLookup::at(timeFormatTable(), choices.time)) {
        profile->time_format = time->dbId;
    }
    const auto unit = TableLookup::at(unitTypeTable(), choices.unit);
    // Height and weight are converted only when the unit differs from the stored one. Saving the
    // same unit again therefore never converts them a second time.
    if (unit && unit->dbId != profile->unit_type) {
        convertUnits(*profile, *unit);
    }
    if (const auto region = TableLookup::at(regionTable(), choices.region)) {
        profile->region = region->dbId;
    }
    // One save writes every attribute set above.
    const StoreStatus saved = viewContext().save();
    if (!saved) {
        StoreFailure::printCouldNotFetch(saved.error());
        StoreFailureAlert::show(saved.error().text(), saved.error().fileReplaced);
        return false;
    }
    return true;
}

void SettingsController::ExportDBHandler()
{
    BackupProcess::exportStore(this);
}

// After an import the stored choices may have changed under the pop-ups, so they are reloaded:
// a later save must not write the choices shown before over the imported ones.
void SettingsController::ImportDBHandler()
{
    // The import's result decides whether to reload. A false result leaves the pop-ups and any
    // unsaved picks as they are.
    if (BackupProcess::importStore(this)) {
        loadSettings();
    }
}
