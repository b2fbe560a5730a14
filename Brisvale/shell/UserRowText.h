#pragma once

#include "Brisvale/records/Profile.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the lists of profiles (Switch Profile and the download's chooser) show of a profile under
// its name, and what a reader hears of its row, so that people of one name are told apart.
class UserRowText {
public:
    UserRowText() = delete;

    // The profile's e-mail. A profile without one (none, or an empty one) shows that it has none,
    // with its birth date in its own date format, or that it has none: "No e-mail, born 01.06.70".
    static QString detail(const Profile& profile);

    // The details of a list's profiles, in its order. Rows that would still read alike (one name
    // and one detail: look-alikes without an e-mail) add their number of readings.
    static QStringList details(const QList<ProfilePtr>& profiles);

    // What a reader hears of a row: the name and the detail shown under it, or the detail alone
    // for a profile without a name.
    static QString spoken(const Profile& profile, const QString& detail);

    // A reader's words for a profile's row alone, with its own detail.
    static QString spoken(const Profile& profile);
};
