#include "cli/report_module.h"

#include "core/base/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

using TCreateApplication = QCoreApplication* (*)(int*, char**);
using TPdfFiles = bool (*)(const TReportData*, const TReportOptions*, QList<QByteArray>*);

struct TState {
  QLibrary Library;
  TCreateApplication CreateApplication = nullptr;
  TPdfFiles PdfFiles = nullptr;
  QString Error;
};

TState& State() {
  static TState LState;
  return LState;
}

// Where the command itself lies; read from the process, not from an
// argument, so that no input can point it at another module.
QString ProgramFolder() {
#if defined(Q_OS_LINUX)
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
#else
  return QCoreApplication::applicationDirPath();
#endif
}

}  // namespace

namespace TReportModule {

bool Load() {
  TState& LState = State();
  if (LState.PdfFiles) return true;
  const QString LFolder = ProgramFolder();
  const QStringList LCandidates = {QDir(LFolder).filePath(QStringLiteral("tavrix_report_pdf")),
                                   QDir(LFolder).filePath(QStringLiteral("../lib/tavrix/tavrix_report_pdf"))};
  QStringList LReasons;
  for (const QString& LCandidate : LCandidates) {
    LState.Library.setFileName(LCandidate);
    if (!LState.Library.load()) {
      LReasons << LState.Library.errorString();
      continue;
    }
    LState.CreateApplication =
        reinterpret_cast<TCreateApplication>(LState.Library.resolve("TavrixReportApplication"));
    LState.PdfFiles = reinterpret_cast<TPdfFiles>(LState.Library.resolve("TavrixReportPdfFiles"));
    if (LState.CreateApplication && LState.PdfFiles) return true;
    LReasons << QStringLiteral("%1 is not the report module").arg(LCandidate);
    LState.CreateApplication = nullptr;
    LState.PdfFiles = nullptr;
    LState.Library.unload();
  }
  LState.Error = QStringLiteral("the PDF report needs the report module, which could not be loaded (%1)")
                     .arg(LReasons.join(QStringLiteral("; ")));
  return false;
}

const QString& Error() { return State().Error; }
bool Loaded() { return State().PdfFiles != nullptr; }

QCoreApplication* CreateApplication(int& AArgc, char** AArgv) {
  return Loaded() ? State().CreateApplication(&AArgc, AArgv) : nullptr;
}

QList<QByteArray> PdfFiles(const TReportData& AData, const TReportOptions& AOptions) {
  if (!Loaded()) throw EFileError(Error().isEmpty() ? QStringLiteral("the report module is not loaded") : Error());
  QList<QByteArray> LFiles;
  if (!State().PdfFiles(&AData, &AOptions, &LFiles)) throw EFileError(QStringLiteral("the report could not be drawn"));
  return LFiles;
}

}  // namespace TReportModule
