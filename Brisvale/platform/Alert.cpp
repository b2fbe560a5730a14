/*
 * Builds alerts of fixed kinds and answers what they show. Each factory fills the message, symbol,
 * buttons and safe button; an empty button list stands for "OK" alone, and hasResponse checks
 * codes against those shown titles.
 */
#include "Brisvale/platform/Alert.h"

#include "Brisvale/platform/DialogueButtons.h"

QString alertSymbolName(AlertSymbol symbol)
{
    switch (symbol) {
    case AlertSymbol::none:
        return QString();
    case AlertSymbol::checkmark:
        return QStringLiteral("checkmark");
    case AlertSymbol::questionmark:
        return QStringLiteral("questionmark");
    case AlertSymbol::xmark:
        return QStringLiteral("xmark");
    case AlertSymbol::exclamationmark:
        return QStringLiteral("exclamationmark");
    case AlertSymbol::exclamationmarkTriangle:
        return QStringLiteral("exclamationmark.triangle");
    }
    // Reached only by a value outside the listed enumerators.
    return QString();
}

Alert Alert::failure(const QString& message)
{
    return Alert{message, AlertSymbol::xmark, {}};
}

Alert Alert::question(const QString& message, AlertSymbol symbol)
{
    return Alert{message, symbol, DialogueButtons::yesNo(), secondButton};
}

Alert Alert::saveQuestion(const QString& message)
{
    return Alert{message, AlertSymbol::questionmark, DialogueButtons::yesNo(), firstButton};
}

Alert Alert::saveOrStayQuestion(const QString& message)
{
    return Alert{message, AlertSymbol::questionmark, DialogueButtons::yesNo() << DialogueButtons::cancel(),
                 thirdButton};
}

QStringList Alert::buttonTitles() const
{
    return buttons.isEmpty() ? QStringList{DialogueButtons::ok()} : buttons;
}

bool Alert::hasResponse(int response) const
{
    // Codes count from 1000. For a two-button question, 1001 gives 1 < 2 and is accepted, while
    // 1002 gives 2 and is refused. With no buttons given, only 1000 passes.
    return response >= firstButton && response - firstButton < buttonTitles().size();
}
