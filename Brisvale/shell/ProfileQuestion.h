#pragma once

#include <QString>
#include <optional>

// A question about one profile, which names it by its e-mail, or by its name when it has none,
// or as "this profile" when it has neither (an empty e-mail or name counts as none). Each form has
// a key of its own.
struct ProfileQuestion {
    const char* byEmail; // its text names the profile by "[:EM]"
    const char* byName;  // by "[:NM]"
    const char* unnamed; // by neither

    QString text(const std::optional<QString>& email, const std::optional<QString>& name) const;
};
