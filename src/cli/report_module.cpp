/*
 * Holds the report library's two entry points in one state shared by the process and forwards
 * calls to them. Load has to succeed before CreateApplication or PdfFiles can do their work. The
 * PdfFiles pointer is set last, so it alone tells whether the module is ready.
 */
#include "cli/report_module.h"

#include "cli/modules.h"
#include "core/base/errors.h"

#include <QCoreApplication>

namespace {

using TCreateApplication = QCoreApplication* (*)(int*, char**);
using TPdfFiles = bool (*)(const TReportData*, const TReportOptions*, QList<QByteArray>*);

struct TState {
  TCreateApplication CreateApplication = nullptr;
  TPdfFiles PdfFiles = nullptr;
  QString Error;
};

TState& State() {
  static TState LState;
  return LState;
}

}  // namespace

namespace TReportModule {

bool Load() {
  TState& LState = State();
  if (LState.PdfFiles) return true;
  const QString LModule = QStringLiteral("tavrix_report_pdf");
  QString LError;
  LState.CreateApplication =
      reinterpret_cast<TCreateApplication>(ModuleSymbol(LModule, "TavrixReportApplication", &LError));
  // The second lookup runs only after the first succeeds, so LError keeps the reason of the one
  // that failed.
  if (LState.CreateApplication)
    LState.PdfFiles = reinterpret_cast<TPdfFiles>(ModuleSymbol(LModule, "TavrixReportPdfFiles", &LError));
  if (LState.PdfFiles) return true;
  // Both pointers are set or neither is; a later Load then starts afresh.
  LState.CreateApplication = nullptr;
  LState.Error =
      QStringLiteral("the PDF report needs the report module, which could not be loaded (%1)").arg(LError);
  return false;
}

const QString& Error() { return State().Error; }
bool Loaded() { return State().PdfFiles != nullptr; }

// The count goes on by address because QCoreApplication keeps a reference to it: AArgc and AArgv
// must outlive the object.
QCoreApplication* CreateApplication(int& AArgc, char** AArgv) {
  return Loaded() ? State().CreateApplication(&AArgc, AArgv) : nullptr;
}

QList<QByteArray> PdfFiles(const TReportData& AData, const TReportOptions& AOptions) {
  // Error() is empty here if Load was never tried.
  if (!Loaded()) throw EFileError(Error().isEmpty() ? QStringLiteral("the report module is not loaded") : Error());
  QList<QByteArray> LFiles;
  if (!State().PdfFiles(&AData, &AOptions, &LFiles)) throw EFileError(QStringLiteral("the report could not be drawn"));
  return LFiles;
}

}  // namespace TReportModule
