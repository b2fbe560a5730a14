#include "Brisvale/platform/Localization.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTranslator>
#include <algorithm>
#include <memory>

namespace {

const QString tablePath = QStringLiteral(":/i18n/brisvale_en.qm");

// The tables and the application object they were installed in. A program may make more than
// one application object in turn (the command line is read by one that ends before the window's
// starts): the tables count as installed only in the one that is living now.
struct InstalledTables {
    std::unique_ptr<QTranslator> translator;
    QPointer<QCoreApplication> application;
};

InstalledTables& installedTables()
{
    static InstalledTables tables;
    return tables;
}

QStringList markers(Localization::Placeholder placeholder)
{
    switch (placeholder) {
    case Localization::Placeholder::email:
        return {QStringLiteral("[:EM]")};
    case Localization::Placeholder::bestValue:
        return {QStringLiteral("[:BV]"), QStringLiteral("[:VB]")};
    case Localization::Placeholder::count:
        return {QStringLiteral("[:NR]")};
    case Localization::Placeholder::figure:
        return {QStringLiteral("[:FI]")};
    case Localization::Placeholder::name:
        return {QStringLiteral("[:NM]")};
    }
    return {};
}

// The marker starting at position, if any.
qsizetype markerLengthAt(const QString& text, qsizetype position, const QStringList& markers)
{
    for (const QString& marker : markers) {
        if (QStringView(text).sliced(position).startsWith(marker)) {
            return marker.size();
        }
    }
    return 0;
}

// An e-mail as a question names it: whole when the create-user sheet could take it, the alert
// wrapping it, within it where it must; a longer one (from an old store or a backup) keeps its
// start and its domain, "…" in between, as many characters as the longest one shown whole. A
// domain longer than half of that keeps its end.
QString namedEmail(const QString& email)
{
    constexpr qsizetype longest = Localization::longestEmail;
    if (email.size() <= longest) {
        return email;
    }
    const qsizetype domain = email.size() - std::max<qsizetype>(email.lastIndexOf(QLatin1Char('@')), 0);
    qsizetype tail = std::min(domain, longest / 2);
    qsizetype head = longest - 1 - tail;
    // Never half a letter: a pair of surrogates stays whole or goes whole.
    if (email.at(head - 1).isHighSurrogate()) {
        --head;
    }
    if (email.at(email.size() - tail).isLowSurrogate()) {
        --tail;
    }
    return email.left(head) + QStringLiteral("…") + email.right(tail);
}

// Every application object gets the tables as it starts, in the program and in tests.
void installAtStart()
{
    Localization::install();
}

}

Q_COREAPP_STARTUP_FUNCTION(installAtStart)

namespace Localization {

bool install()
{
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application) {
        return false;
    }
    InstalledTables& installed = installedTables();
    if (installed.translator && installed.application == application) {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(tablePath) || !QCoreApplication::installTranslator(translator.get())) {
        return false;
    }
    installed.translator = std::move(translator);
    installed.application = application;
    return true;
}

QString text(const QString& key)
{
    install();
    const QByteArray id = key.toUtf8();
    const QString found = qtTrId(id.constData());
    return found.isEmpty() ? key : found;
}

QString text(const QString& key, Placeholder placeholder, const QString& value)
{
    return fill(text(key), placeholder, value);
}

QString fill(const QString& text, Placeholder placeholder, const QString& value)
{
    const QStringList wanted = markers(placeholder);
    const QString filled = placeholder == Placeholder::email ? namedEmail(value) : value;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (const qsizetype length = markerLengthAt(text, i, wanted)) {
            result += filled;
            i += length;
        } else {
            result += text[i];
            ++i;
        }
    }
    return result;
}

}
