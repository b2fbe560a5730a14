#pragma once

#include "Brisvale/platform/WeakDelegate.h"
#include "Brisvale/records/Profile.h"
#include "Brisvale/records/RenewObserver.h"
#include "Brisvale/records/UnitType_DB.h"
#include "Brisvale/shell/ProfileStatusDelegate.h"
#include "Brisvale/shell/UserList_ReturnDelegate.h"

#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class LengthLimit;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class UnsetDate;

// The page on which the user sees and edits the current user profile: e-mail, name, gender,
// birthday, height and weight. From it the user creates a profile, picks another from the list,
// deletes the shown one and saves edits. While no user is shown (on first start, say) it also
// restores a backup, whose first profile then becomes the current user. After every change it
// tells its delegate whether it
// holds unsaved edits or shows no usable user, so that the main window keeps the user here while
// that holds. The e-mail is shown, never edited; the page keeps the shown profile by its row,
// since a profile may have no e-mail.
//
// The container calls willAppear() and willDisappear() as the page is shown and left, and
// registers the page with its RenewProcess while it is the visible page.
class ProfileController : public QWidget, public RenewObserver, public UserList_ReturnDelegate {
    Q_OBJECT

public:
    explicit ProfileController(QWidget* parent = nullptr);

    template <typename Receiver>
    void setDelegate(Receiver* receiver)
    {
        delegate.set(receiver);
    }

    // Captions, then the current user's profile (the stored "email"; the first stored profile
    // when that names none), or the no-user state when no profile is stored.
    void willAppear();
    void willDisappear();

    // The leave check: a page with unsaved edits asks to save them; without a usable user it
    // warns that a named profile is needed first.
    void onPageSwitch() override;
    // Shows the current user afresh; both values are ignored.
    void onDataRefresh(bool emailRenewStatus, const QString& email) override;

    // A profile handed back by the create-user sheet or the user list.
    void userDidSelect(const ProfilePtr& profile, bool renew) override;

    // Shows the profile and makes it the current user; with renew also its date limits.
    void loadProfile(const ProfilePtr& profile, bool renew);

    // The longest name a person types; a longer one from a backup is kept whole.
    static constexpr int nameLimit = 100;

    // True while edits are unsaved or no usable user is shown: none stored, or the profile New
    // Profile has just made, still without a name. A stored profile without a name (from a backup,
    // say) is usable: the other profiles and pages stay in reach.
    bool hasUnsavedChanges() const;
    // True while the shown profile holds typed edits not yet saved.
    bool holdsEdits() const;

    // File → Save: typed edits are saved as the Save button saves them, its question first;
    // false when there are none.
    bool saveEdits();
    // Before the application quits: true when no typed edit is unsaved. Otherwise the save
    // question shows with a third answer, Cancel, which stays (Escape's answer too): "Yes" saves
    // the edits as the Save button does and "No" drops them, and then `quit` runs. A save that
    // fails shows its alert, and `quit` does not run.
    bool settleEditsBeforeQuit(std::function<void()> quit);

    // The buttons' actions. New Profile and Switch Profile open their sheets only while the shown
    // profile holds no unsaved edits: otherwise they ask about them first, as leaving the page does.
    void createUserHandler();
    void userListHandler();
    void saveUserHandler();
    void deleteUserHandler();
    // Imports a backup as the settings page does; after a successful import the file's first
    // profile is shown and becomes the current user. A refused file changes nothing.
    void restoreBackupHandler();

private:
    // Outlets; each widget's object name is its outlet's name.
    QLabel* PageTitleLab = nullptr;
    QLabel* EmailLab = nullptr;
    QLabel* NameLab = nullptr;
    QLabel* GenderLab = nullptr;
    QLabel* BirthLab = nullptr;
    QLabel* HeightLab = nullptr;
    QLabel* WeightLab = nullptr;
    QLabel* HeightUnitLab = nullptr;
    QLabel* WeightUnitLab = nullptr;
    // Beside the height and weight fields: why a typed value is not taken, empty otherwise.
    QLabel* HeightHintLab = nullptr;
    QLabel* WeightHintLab = nullptr;
    // Under the name field: that a name holds no more, once it is that long.
    QLabel* NameNoteLab = nullptr;
    QLineEdit* EmailField = nullptr;
    QLineEdit* NameField = nullptr;
    QComboBox* GenderPopUp = nullptr;
    QDateTimeEdit* BirthDatePicker = nullptr;
    QLineEdit* HeightField = nullptr;
    QLineEdit* WeightField = nullptr;
    QPushButton* AddUserBtn = nullptr;
    QPushButton* RestoreBtn = nullptr;
    QPushButton* UserListBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QFrame* InfoBox = nullptr;
    LengthLimit* nameLength = nullptr;
    UnsetDate* birthDate = nullptr;


    // What the save button read when it was pressed, and which fields the user had changed; the
    // ask-save sheet's answer uses it. The profile is its row: a profile may have no e-mail.
    struct SaveRequest {
        qint64 profile = 0;
        QString email;
        QString name;
        bool nameEdited = false;
        std::optional<QDateTime> birthday;
        bool birthdayEdited = false;
        QString heightText;
        bool heightEdited = false;
        QString weightText;
        bool weightEdited = false;
        bool gender = false;
        bool genderEdited = false;
    };

    void buildInterface();
    QWidget* buildInfoBox();
    QLayout* buildButtonRow();
    void connectChangeTracking();
    void setCaptions();

    ProfilePtr fetchCurrentProfile() const;
    // The birthday the picker shows; none while it says that none is set.
    std::optional<QDateTime> shownBirthday() const;
    void showNoUser();
    void updateVisibility();
    void tellDelegate();
    void showProfileFields(const ProfilePtr& profile);
    void rememberLoadedState();
    void updateMeasureHints();
    void showMeasureHints(bool heightRefused, bool weightRefused);

    // Unsaved edits of the shown profile are asked about (a profile still without a name is
    // warned of); nothing when there are none.
    void settleEdits();
    // Before another profile is made or chosen: true when the shown one holds nothing unsaved,
    // otherwise its edits are asked about first and the caller stops.
    bool shownProfileSettled();

    SaveRequest readSaveRequest() const;
    QString askSaveMessage(const QString& email) const;
    static void warnEmptyName();
    void saveCompletion(int response, const SaveRequest& request);
    // False when nothing was saved: a failed fetch or save (shown in its alert).
    bool storeEdits(const SaveRequest& request);
    bool storeNamedEdits(const SaveRequest& request);
    void deleteCompletion(int response, qint64 profile);
    void deleteProfile(qint64 profile);

    void controlTextDidChange(QLineEdit* sender);
    void popUpSelectionDidChange();
    void PickerDidChange();

    UnitType_DB::Defaults shownUnit = UnitType_DB::Defaults::KgCm;
    // The row of the profile shown (0 for none), and of the last one New Profile made.
    qint64 shownProfile = 0;
    qint64 creatingProfile = 0;
    bool flag = false;
    bool viewWillFlag = true;
    // No profile is shown, or the one New Profile has just made, still without a name.
    bool newProfileTag = true;
    std::optional<QString> nameSelectedItem;
    std::optional<QString> heightSelectedItem;
    std::optional<QString> weightSelectedItem;
    std::optional<int> popUpInitiallySelectedItem;
    std::optional<QDateTime> datePickerSelectedItem;
    bool nameStatus = false;
    bool heightStatus = false;
    bool weightStatus = false;
    bool genderStatus = false;
    bool birthStatus = false;
    WeakDelegate<ProfileStatusDelegate> delegate;
};
