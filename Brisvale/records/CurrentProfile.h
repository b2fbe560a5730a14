#pragma once

#include "Brisvale/records/Profile.h"
#include "Brisvale/records/StoreResult.h"

// Which stored profile is the current user. The application state names it by its row
// ("profileId"), which the store never gives to another profile, and beside it by its e-mail
// ("email"), which a profile may lack and which alone named it in a state written before the row
// was kept. The row decides whenever its profile is stored and has the e-mail kept beside it. A
// row that names no stored profile, or one with another e-mail, leaves the e-mail to decide: the
// state was written for another store file (a data folder or a store file put in place), where
// the row belonged to someone else or to nobody. A state that keeps no e-mail then names nobody:
// a missing e-mail names no one of those without one. Delete Profile forgets both keys, so a
// deleted row never stays behind with its e-mail.
namespace CurrentProfile {

// Makes the profile the current user in the state: its row and its e-mail (a profile without one
// leaves no "email").
void remember(const Profile& profile);

// No current user: neither its row nor its e-mail stays in the state.
void forget();

// Whether the state names this profile: as named() finds it when a row is stored, else by its
// e-mail (no stored e-mail names a profile without one, as a list of profiles shows it).
bool names(const Profile& profile);

// The profile the state names: the one of its row when that is stored and has the e-mail kept
// beside it, else the first with the e-mail kept (none when it keeps none); a null pointer when it
// names no stored profile.
StoreResult<ProfilePtr> named();

// The profile the state names. When it names none (it names none, or a profile deleted since:
// Brisvale stopped right after a deletion, or a data folder came without its state) while
// profiles are stored, the first of them becomes the current user with its readings' whole date
// window, as after Delete Profile, which chooses the next current user through this call. With no
// profile stored, the state keeps no current user and none is returned. A profile found by the
// e-mail is named by its own row from then on. Without a store file no profile is stored, and the
// store is not opened: that would create it.
StoreResult<ProfilePtr> fetch();

}
