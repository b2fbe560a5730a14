/*
 * Shows a small popover with two buttons that start an export of readings: a CSV file for the date
 * range given at construction, or a PDF report. presentPopover shows it under an anchor widget.
 * Each button's handler first calls closeForExport, which closes the popover and returns the
 * parent's window, so the export's folder panel and alerts attach to that window. The CSV path
 * asks for a folder, then queries the readings, then writes both dates in the profile's date
 * pattern.
 */
#include "Brisvale/reports/ExportFileController.h"

#include "Brisvale/platform/Accessibility.h"
#include "Brisvale/platform/AlertPresenter.h"
#include "Brisvale/platform/Localization.h"
#include "Brisvale/platform/Look.h"
#include "Brisvale/platform/PopoverPresenter.h"
#include "Brisvale/records/ConditionProcess.h"
#include "Brisvale/reports/CSVProcess.h"
#include "Brisvale/reports/PDFReportProcess.h"
#include "Brisvale/reports/ProfileTexts.h"

#include <QPushButton>
#include <QVBoxLayout>

ExportFileController::ExportFileController(const QDateTime& start, const QDateTime& end, QWidget* parent)
    : QWidget(parent), startDate(start), endDate(end)
{
    CSV_Btn = new QPushButton(Localization::text(QStringLiteral("ExportFileController_CSV")), this);
    CSV_Btn->setObjectName(QStringLiteral("CSV_Btn"));
    PDF_Btn = new QPushButton(Localization::text(QStringLiteral("ExportFileController_PDF")), this);
    PDF_Btn->setObjectName(QStringLiteral("PDF_Btn"));
    Look::styleButton(*CSV_Btn);
    Look::styleButton(*PDF_Btn);
    connect(CSV_Btn, &QPushButton::clicked, this, &ExportFileController::CreateCSVHandler);
    connect(PDF_Btn, &QPushButton::clicked, this, &ExportFileController::CreatePDFHandler);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    layout->addWidget(CSV_Btn);
    layout->addWidget(PDF_Btn);
    // A reader meets the popover as a dialog named as the button that opened it, not as a nameless
    // filler around two buttons.
    setAccessibleName(Localization::text(QStringLiteral("DataController_Download")));
    Accessibility::readAsDialog(*this);
}

void ExportFileController::presentPopover(QWidget* anchor)
{
    PopoverPresenter::present(this, anchor, PopoverPresenter::Edge::bottom);
}

// Closes the popover (a presented one is deleted later) and answers the window the export's
// panels and alerts belong to.
QWidget* ExportFileController::closeForExport()
{
    // Null when the popover has no parent; the export's panels and alerts then get no window.
    QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    close();
    return window;
}

void ExportFileController::CreateCSVHandler()
{
    // The dates are copied into locals before the popover closes, so the values passed on no
    // longer depend on the popover's members.
    const QDateTime start = startDate;
    const QDateTime end = endDate;
    exportCSV(closeForExport(), start, end);
}

void ExportFileController::CreatePDFHandler()
{
    // The PDF report needs no dates, only the window for its panels.
    QWidget* window = closeForExport();
    PDFReportProcess().writePDFReport(window);
}

void ExportFileController::exportCSV(QWidget* parent, const QDateTime& start, const QDateTime& end)
{
    const std::optional<QString> folder =
        AlertPresenter::shared().chooseFolder(parent, Localization::text(QStringLiteral("CSVFile_ChooseFolder")));
    // With no folder chosen, the export stops before any readings are queried, and nothing is
    // written.
    if (!folder) {
        return;
    }
    const std::optional<ConditionReturnInfo> info = ConditionProcess::queryReadings();
    // Without reading info, the export ends with no alert.
    if (!info) {
        return;
    }
    // datePattern may give no pattern; the optional goes to dateText as it is, for both ends of
    // the range.
    const std::optional<QString> pattern = ProfileTexts::datePattern(*info->profile);
    CSVProcess().writeCSVReport(*folder, ProfileTexts::dateText(start, pattern), ProfileTexts::dateText(end, pattern),
                                *info->profile, info->pfm);
}
