#include "core/settings/options.h"

#include "core/base/diagnostics.h"
#include "core/base/format_settings.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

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
  FHistorySection =
      AddSection(QStringLiteral("History"), {{QStringLiteral("Store"), QStringLiteral("sqlite")},
                                             {QStringLiteral("SqliteFile"), QString()},
                                             {QStringLiteral("Host"), QString()},
                                             {QStringLiteral("Port"), QStringLiteral("5432")},
                                             {QStringLiteral("Database"), QString()},
                                             {QStringLiteral("User"), QString()},
                                             {QStringLiteral("Options"), QString()},
                                             {QStringLiteral("BaselineRuns"), QStringLiteral("20")}});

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

TStoreConfig TsvcOption::HistoryStore() const {
  TStoreConfig LConfig;
  LConfig.Kind = GetStrOption(HistoryIdx(0)) == QLatin1String("postgresql") ? TStoreConfig::skPostgres
                                                                            : TStoreConfig::skSqlite;
  LConfig.SqlitePath = GetStrOption(HistoryIdx(1));
  LConfig.Host = GetStrOption(HistoryIdx(2));
  int LPort = 5432;
  if (TryStrToInt(GetStrOption(HistoryIdx(3)), LPort)) LConfig.Port = LPort;
  LConfig.Database = GetStrOption(HistoryIdx(4));
  LConfig.User = GetStrOption(HistoryIdx(5));
  LConfig.Options = GetStrOption(HistoryIdx(6));
  return LConfig;
}

void TsvcOption::SetHistoryStore(const TStoreConfig& AConfig) {
  SetStrOption(HistoryIdx(0), AConfig.Kind == TStoreConfig::skPostgres ? QStringLiteral("postgresql")
                                                                       : QStringLiteral("sqlite"));
  SetStrOption(HistoryIdx(1), AConfig.SqlitePath);
  SetStrOption(HistoryIdx(2), AConfig.Host);
  SetIntOption(HistoryIdx(3), AConfig.Port);
  SetStrOption(HistoryIdx(4), AConfig.Database);
  SetStrOption(HistoryIdx(5), AConfig.User);
  SetStrOption(HistoryIdx(6), AConfig.Options);
}

int TsvcOption::QcBaselineRuns() const {
  int LRuns = 20;
  if (!TryStrToInt(GetStrOption(HistoryIdx(7)), LRuns)) LRuns = 20;
  return std::clamp(LRuns, 2, 200);
}

void TsvcOption::SetQcBaselineRuns(int AValue) {
  SetIntOption(HistoryIdx(7), std::clamp(AValue, 2, 200));
}
