// The report as a module the command loads only when it writes a PDF, so
// that a plain analysis never loads the drawing libraries. Two entry points
// with C names, resolved by the command at run time; the report values cross
// as the core's plain structures (built by the same compiler from the same
// headers).
#include "report/report_document.h"

#include <QGuiApplication>

extern "C" {

// The application object a PDF needs (fonts, painting), made here because
// the command itself does not link the GUI library.
Q_DECL_EXPORT QCoreApplication* TavrixReportApplication(int* AArgc, char** AArgv) {
  return new QGuiApplication(*AArgc, AArgv);
}

// The report's files, as ReportPdfFiles gives them.
Q_DECL_EXPORT bool TavrixReportPdfFiles(const TReportData* AData, const TReportOptions* AOptions,
                                        QList<QByteArray>* AFiles) {
  if (!AData || !AOptions || !AFiles) return false;
  const TReportDocument LDocument(*AData, *AOptions);
  *AFiles = ReportPdfFiles(LDocument);
  return true;
}
}
