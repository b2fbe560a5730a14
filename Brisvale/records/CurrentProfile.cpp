#include "Brisvale/records/CurrentProfile.h"

#include "Brisvale/records/RenewProcess.h"
#include "Brisvale/records/StoreFile.h"
#include "Brisvale/records/UserDefaultHelper.h"
#include "Brisvale/records/ViewContext.h"

void CurrentProfile::remember(const Profile& profile)
{
    UserDefaultHelper::setProfileId(profile.objectID());
    UserDefaultHelper::setEmail(profile.email);
}

void CurrentProfile::forget()
{
    UserDefaultHelper::setProfileId(std::nullopt);
    UserDefaultHelper::setEmail(std::nullopt);
}

namespace {

// Whether the state keeps an e-mail: it keeps none for a profile without one (none, or an empty
// one).
bool given(const std::optional<QString>& email)
{
    return email && !email->isEmpty();
}

// Whether a profile's e-mail is the one the state keeps beside its row.
bool keptEmail(const Profile& profile, const std::optional<QString>& email)
{
    return given(profile.email) ? profile.email == email : !given(email);
}

}

bool CurrentProfile::names(const Profile& profile)
{
    const std::optional<qint64> row = UserDefaultHelper::profileId();
    const std::optional<QString> email = UserDefaultHelper::email();
    if (!row) {
        return email == profile.email;
    }
    if (*row == profile.objectID() && keptEmail(profile, email)) {
        return true;
    }
    // Another row, or this one under another e-mail: as named() decides.
    const StoreResult<ProfilePtr> current = named();
    return current && current.value() && current.value()->objectID() == profile.objectID();
}

// A row that names no stored profile, or one with another e-mail than the state keeps beside it,
// is of another store file than the one the state was written for: the e-mail decides.
StoreResult<ProfilePtr> CurrentProfile::named()
{
    const std::optional<qint64> row = UserDefaultHelper::profileId();
    const std::optional<QString> email = UserDefaultHelper::email();
    if (!row) {
        // A state written before the row was kept: its e-mail alone.
        return email ? viewContext().fetchProfile(email) : ProfilePtr();
    }
    StoreResult<ProfilePtr> byRow = viewContext().fetchProfile(*row);
    if (!byRow || (byRow.value() && keptEmail(*byRow.value(), email))) {
        return byRow;
    }
    return given(email) ? viewContext().fetchProfile(email) : ProfilePtr();
}

StoreResult<ProfilePtr> CurrentProfile::fetch()
{
    // Without a store file no profile is stored, and the store is not opened: that would create it.
    const bool stored = StoreFile::exists();
    StoreResult<ProfilePtr> current = stored ? named() : ProfilePtr();
    if (!current) {
        return current;
    }
    if (const ProfilePtr& found = current.value()) {
        // Found by the e-mail: the state names it by its own row from now on.
        if (UserDefaultHelper::profileId() != found->objectID()) {
            remember(*found);
        }
        return current;
    }
    StoreResult<QList<ProfilePtr>> profiles = stored ? viewContext().fetchProfiles() : QList<ProfilePtr>();
    if (!profiles) {
        return profiles.error();
    }
    if (profiles.value().isEmpty()) {
        forget();
        return ProfilePtr();
    }
    const ProfilePtr first = profiles.value().first();
    RenewProcess::renewDateLimits(false, first);
    return first;
}
