/*
 * Finds the current profile: the one with the e-mail stored in the user defaults, else the first
 * stored profile, whose date limits are renewed. With no profiles, it clears the stored e-mail and
 * returns an empty pointer.
 */
#include "Brisvale/shell/CurrentProfile.h"

#include "Brisvale/records/RenewProcess.h"
#include "Brisvale/records/StoreFile.h"
#include "Brisvale/records/UserDefaultHelper.h"
#include "Brisvale/records/ViewContext.h"

StoreResult<ProfilePtr> CurrentProfile::fetch()
{
    const std::optional<QString> email = UserDefaultHelper::email();
    if (email && StoreFile::exists()) {
        StoreResult<ProfilePtr> named = viewContext().fetchProfile(email);
        // A fetch error or a found profile returns at once; only a miss falls through.
        if (!named || named.value()) {
            return named;
        }
    }
    StoreResult<QList<ProfilePtr>> stored =
        StoreFile::exists() ? viewContext().fetchProfiles() : QList<ProfilePtr>();
    if (!stored) {
        return stored.error();
    }
    if (stored.value().isEmpty()) {
        UserDefaultHelper::setEmail(std::nullopt);
        return ProfilePtr();
    }
    const ProfilePtr first = stored.value().first();
    RenewProcess::renewDateLimits(false, first);
    return first;
}
