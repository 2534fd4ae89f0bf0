#include "core/settings/options.h"

#include "core/base/diagnostics.h"

#include <QDir>
#include <QStandardPaths>

const QString TsvcOption::KeyPath = QStringLiteral("Corvane/tavrix/option");

TsvcOption::TsvcOption(const QString& ADocuments) : TRegOption(KeyPath) {
  const QString LDocuments =
      ADocuments.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : ADocuments;
  const QString LRelative = QStringLiteral("Corvane/Tavrin");
  FPath = LDocuments.isEmpty() ? LRelative : QDir(LDocuments).filePath(LRelative);
  FFmtPath = FPath + QStringLiteral("/Format");
  FPdfPath = FPath + QStringLiteral("/PDF");
  FDataPath = FPath + QStringLiteral("/Save");

  // The sections come first so that the options stay readable whatever
  // happens to the folders.
  AddSection(QStringLiteral("common"), {{QStringLiteral("i18nAssigned"), QStringLiteral("False")}});
  AddSection(QStringLiteral("Std"), {{QStringLiteral("MaterialCnt"), QStringLiteral("3")},
                                     {QString(), QString()},
                                     {QString(), QString()},
                                     {QString(), QString()},
                                     {QString(), QString()},
                                     {QStringLiteral("StdDir"), QStringLiteral("0")},
                                     {QStringLiteral("Mtrl2Dir"), QStringLiteral("0")},
                                     {QStringLiteral("Mtrl3Dir"), QStringLiteral("0")}});
  AddSection(QStringLiteral("Path"), {{QStringLiteral("LoadFmt"), FFmtPath},
                                      {QStringLiteral("SaveFmt"), FFmtPath},
                                      {QStringLiteral("PDF"), FPdfPath},
                                      {QStringLiteral("OpenData"), FDataPath},
                                      {QStringLiteral("ExportData"), FDataPath}});

  // The folders are made once, when the base folder is missing.
  if (!QDir(FPath).exists()) {
    for (const QString& LFolder : {FPath, FFmtPath, FPdfPath, FDataPath}) {
      if (!QDir().mkpath(LFolder)) {
        FStartupError = QStringLiteral("The working folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(LFolder));
        CodeSite().SendError(FStartupError);
        break;
      }
    }
  }
}
