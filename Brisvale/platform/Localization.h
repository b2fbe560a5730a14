#pragma once

#include <QString>

// The texts behind the localisation keys of pages, sheets and alerts. The tables are Qt id-based
// translations compiled into the program; a key without a text shows the key itself, so a missing
// text is visible instead of blank.
namespace Localization {

// The markers a text may carry for a value filled in when it is shown.
enum class Placeholder {
    email,     // "[:EM]": the e-mail of the profile concerned, whole up to longestEmail characters
    bestValue, // "[:BV]" and "[:VB]": a best value, as a number or as typed
    count,     // "[:NR]": a number of items, such as readings
    figure,    // "[:FI]": a figure as the screen shows it, such as a percentage
    name,      // "[:NM]": the name of the profile concerned
};

// Loads the English tables into the application (once; later calls do nothing). Needs the
// application object; returns whether the tables are installed.
bool install();

// The text of a key, installing the tables first when needed.
QString text(const QString& key);

// The text of a key with every marker of the placeholder replaced by the value.
QString text(const QString& key, Placeholder placeholder, const QString& value);

// The longest e-mail address a profile can be given (the create-user sheet takes no longer one).
inline constexpr int longestEmail = 254;

// Replaces every marker of the placeholder in one pass, so a value that itself contains a marker
// is inserted as it is. An e-mail is inserted whole up to longestEmail characters, so that two
// addresses alike up to their last letters are told apart (an alert wraps it, within the address
// where it must). A longer one (from an old store or a backup) is cut in the middle to that many,
// keeping its domain: "anna.maria…@example.org".
QString fill(const QString& text, Placeholder placeholder, const QString& value);

}
