/*
 * Opens shared libraries on demand and gives the core a workbook reader and a link factory that
 * run inside them. UseModulesForImportAndSending only registers two functions; a library is opened
 * when one of these is called and asks ModuleSymbol for its entry point. Libraries that load are
 * kept in a table guarded by a mutex, so later lookups reuse them.
 */
#include "cli/modules.h"

#include "core/import/xlsx_reader.h"
#include "core/lis/hl7_delivery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include <memory>

namespace {

// Where the command itself lies; read from the process, not from an
// argument, so that no input can point it at another module.
QString ProgramFolder() {
#if defined(Q_OS_LINUX)
  // The /proc link can be read before an application object exists, which is when the report
  // module is loaded.
  return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
#else
  return QCoreApplication::applicationDirPath();
#endif
}

}  // namespace

QFunctionPointer ModuleSymbol(const QString& AModule, const char* ASymbol, QString* AError) {
  // Loaded modules stay for the run: the core keeps pointers into them.
  static QMutex LLock;
  static QHash<QString, std::shared_ptr<QLibrary>> LLoaded;
  QMutexLocker LLocker(&LLock);
  // Indexing adds a null entry for a new name. Null means not loaded, so a failed module is tried
  // again on the next call.
  std::shared_ptr<QLibrary>& LLibrary = LLoaded[AModule];
  QStringList LReasons;
  if (!LLibrary) {
    const QString LFolder = ProgramFolder();
    // With the command in /usr/bin, the second candidate lies in /usr/bin/../lib/tavrix. QLibrary
    // adds the platform's prefix and suffix to the bare name.
    for (const QString& LCandidate : {QDir(LFolder).filePath(AModule),
                                      QDir(LFolder).filePath(QStringLiteral("../lib/tavrix/") + AModule)}) {
      auto LTry = std::make_shared<QLibrary>(LCandidate);
      if (LTry->load()) {
        LLibrary = LTry;
        break;
      }
      LReasons << LTry->errorString();
    }
  }
  if (LLibrary) {
    if (const QFunctionPointer LEntry = LLibrary->resolve(ASymbol)) return LEntry;
    LReasons << QStringLiteral("%1 is not the expected module").arg(LLibrary->fileName());
  }
  if (AError)
    *AError = QStringLiteral("the module %1 could not be loaded (%2)")
                  .arg(AModule, LReasons.join(QStringLiteral("; ")));
  return nullptr;
}

namespace {

TXlsxWorkbook ReadXlsxThroughModule(const QByteArray& AData, const TXlsxLimits& ALimits) {
  using TRead = bool (*)(const QByteArray*, const TXlsxLimits*, TXlsxWorkbook*);
  TXlsxWorkbook LBook;
  QString LError;
  const auto LRead = reinterpret_cast<TRead>(
      ModuleSymbol(QStringLiteral("tavrix_xlsx_module"), "TavrixReadXlsxWorkbook", &LError));
  // LError stays empty when the entry point was found but returned false, hence the general
  // wording.
  if (!LRead || !LRead(&AData, &ALimits, &LBook))
    LBook.Error = QStringLiteral("The workbook cannot be read: %1.")
                      .arg(LError.isEmpty() ? QStringLiteral("the reader failed") : LError);
  return LBook;
}

THl7Link* MllpLinkThroughModule(const THl7Settings& ASettings, QString* AError) {
  using TNew = THl7Link* (*)(const THl7Settings*);
  const auto LNew =
      reinterpret_cast<TNew>(ModuleSymbol(QStringLiteral("tavrix_mllp_module"), "TavrixNewMllpLink", AError));
  return LNew ? LNew(&ASettings) : nullptr;
}

}  // namespace

void UseModulesForImportAndSending() {
  SetXlsxReader(&ReadXlsxThroughModule);
  SetHl7LinkFactory(&MllpLinkThroughModule);
}
