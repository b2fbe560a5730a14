/*
 * Shows a modal window in which a new profile is created from a typed e-mail. createHandler checks
 * the e-mail with refusesEmail, which refuses an empty e-mail and a stored one, and may hand the
 * stored profile back through offerStoredProfile. A new profile is then inserted with defaults
 * from the stored region, and the store is saved. Last, created is emitted and the profile goes
 * through handBack. In the code shown, handBack is the only path by which a profile reaches the
 * delegate, and it closes the window.
 */
#include "Brisvale/shell/CreateUserController.h"

#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/Console.h"
#include "Brisvale/platform/DialogueButtons.h"
#include "Brisvale/platform/LengthLimit.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/platform/Look.h"
#include "Brisvale/platform/StoreFailureAlert.h"
#include "Brisvale/records/BestValueType_DB.h"
#include "Brisvale/records/Region_DB.h"
#include "Brisvale/records/UnitType_DB.h"
#include "Brisvale/records/UserDefaultHelper.h"
#include "Brisvale/records/ViewContext.h"
#include "Brisvale/shell/StoreFailure.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An alert with an OK button only; its text is looked up by key.
void warn(const char* messageKey)
{
    AlertPresenter::shared().runModal(Alert{Localization::text(QLatin1String(messageKey)),
                                            AlertSymbol::exclamationmarkTriangle,
                                            {DialogueButtons::ok()}});
}

// The region a new profile takes its formats from: the stored one, or "Other".
Region_DB storedRegion()
{
    const std::optional<QString> stored = UserDefaultHelper::region();
    // A missing or unrecognised stored region falls back to the Other row.
    const std::optional<Region_DB> region = stored ? Region_DB::fromValue(*stored) : std::nullopt;
    return region.value_or(Region_DB::row(Region_DB::Defaults::Other));
}

}

CreateUserController::CreateUserController(QWidget* parent) : QDialog(parent)
{
    // The window is freed once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // Application-modal: every other window is blocked while this one is open.
    setWindowModality(Qt::ApplicationModal);
    // Of the title-bar buttons, only close is kept.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    Look::styleSheetWindow(*this);
    // The sheet has no window title; a reader names it after the button that opened it.
    setAccessibleName(Localization::text(QStringLiteral("ProfileController_AddUser")));

    Email_Lab = new QLabel;
    Email_Lab->setObjectName(QStringLiteral("Email_Lab"));
    EmailField = new QLineEdit;
    EmailField->setObjectName(QStringLiteral("EmailField"));
    // A minimum width of 280 so that a typical address fits.
    EmailField->setMinimumWidth(280);
    Email_Lab->setBuddy(EmailField);
    EmailNoteLab = new QLabel;
    EmailNoteLab->setObjectName(QStringLiteral("EmailNoteLab"));
    EmailNoteLab->setWordWrap(true);
    // A pasted address too long to hold is refused whole: cut, it would name another profile.
    new LengthLimit(*EmailField, *EmailNoteLab, emailLimit, QStringLiteral("CreateUserController_EmailLimit"),
                    LengthLimit::Overflow::refuse);
    CreateBtn = new QPushButton(Localization::text(QStringLiteral("CreateUserController_Create")));
    CreateBtn->setObjectName(QStringLiteral("CreateBtn"));
    // Return presses Create.
    CreateBtn->setDefault(true);
    Look::styleDefaultButton(*CreateBtn);
    connect(CreateBtn, &QPushButton::clicked, this, &CreateUserController::createHandler);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CreateBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(Email_Lab);
    layout->addWidget(EmailField);
    layout->addWidget(EmailNoteLab);
    layout->addLayout(buttons);
}

void CreateUserController::showEvent(QShowEvent* event)
{
    willAppear();
    Look::styleSheetWindow(*this);
    QDialog::showEvent(event);
}

void CreateUserController::willAppear()
{
    // The caption is set again on each show.
    Email_Lab->setText(Localization::text(QStringLiteral("CreateUserController_Email")));
}

void CreateUserController::createHandler()
{
    // The e-mail is the key of the profile: used exactly as typed, blanks included.
    const QString email = EmailField->text();
    // refusesEmail has already shown its alert or handed a profile back, so the handler only stops
    // here.
    if (refusesEmail(email)) {
        return;
    }
    const ProfilePtr profile = insertNewProfile(email);
    // Saved right after the insert, with every field filled.
    const StoreStatus saved = viewContext().save();
    if (!saved) {
        // Nothing is left pending; the sheet stays open with the e-mail typed.
        Console::printLine(QStringLiteral("Failed to create :") + saved.error().text());
        StoreFailureAlert::show(saved.error().text(), saved.error().fileReplaced);
        return;
    }
    // objectID is read after the save has succeeded; handBack, which closes the window, comes
    // after the signal.
    emit created(profile->objectID());
    handBack(profile);
}

bool CreateUserController::refusesEmail(const QString& email)
{
    // Only the empty string is refused: " " passes, since the text is not trimmed.
    if (email.isEmpty()) {
        warn("CreateUserController_AlertMessage_EmptyEmail");
        return true;
    }
    // Looked up by the exact text. Any match refuses the e-mail, and only the first match is
    // offered.
    const StoreResult<QList<ProfilePtr>> matches = viewContext().fetchProfiles(email);
    if (!matches) {
        // A failed lookup prints and refuses with no alert, so no profile is created.
        StoreFailure::printCouldNotFetch(matches.error());
        return true;
    }
    if (!matches.value().isEmpty()) {
        offerStoredProfile(matches.value().first());
        return true;
    }
    return false;
}

// The e-mail is taken: the user may open that profile, or stay with what was typed.
void CreateUserController::offerStoredProfile(const ProfilePtr& stored)
{
    const Alert offer{Localization::text(QStringLiteral("CreateUserController_AlertMessage_ExistEmail")),
                      AlertSymbol::exclamationmarkTriangle,
                      {Localization::text(QStringLiteral("CreateUserController_OpenProfile")),
                       DialogueButtons::cancel()},
                      Alert::secondButton};
    // Only Open hands the stored profile back; otherwise the window stays as it was, with the
    // e-mail typed.
    if (AlertPresenter::shared().runModal(offer) == Alert::firstButton) {
        handBack(stored);
    }
}

void CreateUserController::handBack(const ProfilePtr& profile)
{
    // With no delegate left, the window only closes.
    if (UserList_ReturnDelegate* receiver = delegate.get()) {
        receiver->userDidSelect(profile, true);
    }
    close();
}

ProfilePtr CreateUserController::insertNewProfile(const QString& email)
{
    const Region_DB region = storedRegion();
    // Only USA gets feet and inches; every other region, Other included, gets kg and cm.
    const UnitType_DB::Defaults unit = region.id == Region_DB::Defaults::USA
                                           ? UnitType_DB::Defaults::FtIn
                                           : UnitType_DB::Defaults::KgCm;
    // Added to the view context unsaved; createHandler saves it.
    const ProfilePtr profile = viewContext().insertProfile();
    profile->email = email;
    profile->unit_type = UnitType_DB::row(unit).dbId;
    profile->date_format = region.dateFormat.dbId;
    profile->time_format = region.timeFormat.dbId;
    // startOfDay gives local midnight of 1 June 1970.
    profile->birthday = Timestamp::fromDateTime(QDate(1970, 6, 1).startOfDay());
    profile->region = region.dbId;
    profile->best_Value_Type = BestValueType_DB::row(BestValueType_DB::Defaults::Measure).dbId;
    return profile;
}
