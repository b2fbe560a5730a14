#pragma once

#include "Brisvale/records/Profile.h"
#include "Brisvale/records/StoreResult.h"

// Which stored profile is the current user. The application state names it by its row
// ("profileId"), which the store never gives to another profile, and beside it by its e-mail
// ("email"), which a profile may lack and which alone named it in a state written before the row
// was kept. The row decides whenever one is stored and its profile has the e-mail kept beside it:
// a row since deleted names no profile, whatever the e-mail says; a row of a profile with another
// e-mail (a store file put in place of the one the state was written for) leaves the e-mail to
// decide.
namespace CurrentProfile {

// Makes the profile the current user in the state: its row and its e-mail (a profile without one
// leaves no "email").
void remember(const Profile& profile);

// No current user: neither its row nor its e-mail stays in the state.
void forget();

// Whether the state names this profile: by its row and its e-mail when a row is stored, else by
// its e-mail (no stored e-mail names a profile without one, as a list of profiles shows it).
bool names(const Profile& profile);

// The profile the state names: the one of its row when one is stored and has the e-mail kept
// beside it, else the first with that e-mail; a null pointer when it holds neither or names a
// profile no longer stored.
StoreResult<ProfilePtr> named();

// The profile the state names. When it names none (it names none, or a profile deleted since:
// Brisvale stopped right after a deletion, or a data folder came without its state) while
// profiles are stored, the first of them becomes the current user with its readings' whole date
// window, as after Delete Profile, which chooses the next current user through this call. With no
// profile stored, the state keeps no current user and none is returned. Without a store file no
// profile is stored, and the store is not opened: that would create it.
StoreResult<ProfilePtr> fetch();

}
