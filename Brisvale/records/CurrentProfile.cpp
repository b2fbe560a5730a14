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

bool CurrentProfile::names(const Profile& profile)
{
    if (const std::optional<qint64> row = UserDefaultHelper::profileId()) {
        return *row == profile.objectID();
    }
    return UserDefaultHelper::email() == profile.email;
}

StoreResult<ProfilePtr> CurrentProfile::named()
{
    const std::optional<qint64> row = UserDefaultHelper::profileId();
    const std::optional<QString> email = UserDefaultHelper::email();
    if (!row && !email) {
        return ProfilePtr();
    }
    return row ? viewContext().fetchProfile(*row) : viewContext().fetchProfile(email);
}

StoreResult<ProfilePtr> CurrentProfile::fetch()
{
    // Without a store file no profile is stored, and the store is not opened: that would create it.
    const bool stored = StoreFile::exists();
    StoreResult<ProfilePtr> current = stored ? named() : ProfilePtr();
    if (!current || current.value()) {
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
