#pragma once

#include "Brisvale/records/Profile.h"
#include "Brisvale/records/StoreResult.h"

// Which stored profile is the current user.
namespace CurrentProfile {

// The profile the stored "email" names. When the state names no stored profile (it names none,
// or a profile deleted since: Brisvale stopped right after a deletion, or a data folder came
// without its state) while profiles are stored, the first of them becomes the current user with
// its readings' whole date window, as after Delete Profile, which chooses the next current user
// through this call. With no profile stored, no e-mail is kept and none is returned. Without a
// store file no profile is stored, and the store is not opened: that would create the file.
StoreResult<ProfilePtr> fetch();

}
