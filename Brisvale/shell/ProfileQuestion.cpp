/*
 * Builds the question text for one profile from a ProfileQuestion's three keys: by e-mail first,
 * then by name, then neither. An empty string counts as absent.
 */
#include "Brisvale/shell/ProfileQuestion.h"

#include "Brisvale/platform/Localization.h"

#include <QLatin1String>

QString ProfileQuestion::text(const std::optional<QString>& email, const std::optional<QString>& name) const
{
    if (email && !email->isEmpty()) {
        return Localization::text(QLatin1String(byEmail), Localization::Placeholder::email, *email);
    }
    if (name && !name->isEmpty()) {
        return Localization::text(QLatin1String(byName), Localization::Placeholder::name, *name);
    }
    return Localization::text(QLatin1String(unnamed));
}
