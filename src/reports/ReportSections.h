#pragma once
// The pages and sections of the design report, each a function over one report run. They
// trap no errors: a fault reaches the report driver, which says which section failed.

#include "reports/ReportRun.h"

namespace calyx {

// ---- cover pages (each framed without a page label) ----
// The lines every cover page starts with after its frame: the date, the analysis heading
// and the client's company.
void PrintCoverHeader(ReportRun &run);
// The title page after its frame; ends with a new sheet.
void PrintTitlePage(ReportRun &run);
// The Appendix A and Appendix B title pages, frame included; each ends with a new sheet.
void PrintAppendixATitlePage(ReportRun &run);
void PrintAppendixBTitlePage(ReportRun &run);

// ---- technical pages ----
// Page B-1, upper half: overall levels, the masking and background graph and the spectrum
// tables chosen by the equalization target. Frames the sheet with PageNumber.
void PrintSpectrumSection(ReportRun &run);
// Page B-1, lower half: the universal privacy chart with the benefit/cost table or the two
// privacy sentences; then the next page number and a new sheet.
void PrintUniversalPrivacySection(ReportRun &run);
// The radius-of-distraction page when the third radius exists: the workstation grid, the
// levels, the five radii and the area that masking removes (AreaReduction); then the next
// page number and a new sheet. Nothing when there are no radius results.
void PrintDistractionPage(ReportRun &run);
// The last sheet: office description, speech privacy results, comments and recommendations
// with the equalization spectrum; then a new sheet.
void PrintOfficeDescriptionSection(ReportRun &run);
void PrintPrivacyResultsSection(ReportRun &run);
void PrintCommentsSection(ReportRun &run);

}  // namespace calyx
