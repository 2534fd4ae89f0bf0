/*
 * Declares the user's options with their defaults, makes the working folders, and translates
 * groups of options to and from the structures for HL7 delivery and the history store. The
 * constructor adds the sections in a fixed order that gives them their numbers; the getters and
 * setters address values by section and position, so they depend on that order. Hl7CodeOf links a
 * code slot to its member in THl7Settings and serves the defaults, the reading and the writing
 * alike. Option values are read from the store at each call, not kept in the object.
 */
#include "core/settings/options.h"

#include "core/history/qc_trend.h"

#include "core/base/diagnostics.h"
#include "core/base/errors.h"
#include "core/base/format_settings.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

const QString TsvcOption::KeyPath = QStringLiteral("Corvane/tavrix/option");

TsvcOption::TsvcOption(const QString& ADocuments, bool AMakeFolders) : TRegOption(KeyPath) {
  const QString LDocuments =
      ADocuments.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : ADocuments;
  const QString LRelative = QStringLiteral("Corvane/Tavrin");
  // Without a documents folder the path stays relative and follows the current directory.
  FPath = LDocuments.isEmpty() ? LRelative : QDir(LDocuments).filePath(LRelative);
  FFmtPath = FPath + QStringLiteral("/Format");
  FPdfPath = FPath + QStringLiteral("/PDF");
  FDataPath = FPath + QStringLiteral("/Save");

  // The sections come first so that the options stay readable whatever
  // happens to the folders.
  AddSection(QStringLiteral("common"), {{QStringLiteral("i18nAssigned"), QStringLiteral("False")}});
  // The empty pairs hold positions 1 to 4, so that StdDir stays at position 5: index 256 + 5 =
  // 261. Removing them would move the later options onto other indexes.
  AddSection(QStringLiteral("Std"), {{QStringLiteral("MaterialCnt"), QStringLiteral("3")},
                                     {QString(), QString()},
                                     {QString(), QString()},
                                     {QString(), QString()},
                                     {QString(), QString()},
                                     {QStringLiteral("StdDir"), QStringLiteral("0")},
                                     {QStringLiteral("Mtrl2Dir"), QStringLiteral("0")},
                                     {QStringLiteral("Mtrl3Dir"), QStringLiteral("0")},
                                     {QStringLiteral("Mtrl4Dir"), QStringLiteral("0")}});
  // These folders are worked out at each start and serve only as defaults, so they move with the
  // documents folder until a value is stored.
  AddSection(QStringLiteral("Path"), {{QStringLiteral("LoadFmt"), FFmtPath},
                                      {QStringLiteral("SaveFmt"), FFmtPath},
                                      {QStringLiteral("PDF"), FPdfPath},
                                      {QStringLiteral("OpenData"), FDataPath},
                                      {QStringLiteral("ExportData"), FDataPath},
                                      {QStringLiteral("Import"), FDataPath}});
  // A default-constructed THl7Settings supplies the defaults, so they are stated in one place. The
  // time-out is in seconds in the store and in milliseconds in the structure.
  const THl7Settings LHl7;
  TNameDefaults LLis = {{QStringLiteral("Delivery"), QString::number(ldFolder)},
                        {QStringLiteral("Folder"), QString()},
                        {QStringLiteral("Host"), QString()},
                        {QStringLiteral("Port"), QString::number(LHl7.MllpPort)},
                        {QStringLiteral("TimeoutSeconds"), QString::number(LHl7.TimeoutMs / 1000)},
                        {QStringLiteral("SendingApplication"), LHl7.SendingApplication},
                        {QStringLiteral("SendingFacility"), LHl7.SendingFacility},
                        {QStringLiteral("ReceivingApplication"), LHl7.ReceivingApplication},
                        {QStringLiteral("ReceivingFacility"), LHl7.ReceivingFacility}};
  // The names must stand in the order of THl7CodeSlot, because i picks both the name and the
  // member.
  static const char* const LSlotNames[hcCount] = {"Service", "Interpretation", "TBAgNil",  "MitogenNil",
                                                  "Nil",     "Positive",       "Negative", "Indeterminate",
                                                  "TB1Nil",  "TB2Nil"};
  for (int i = 0; i < hcCount; ++i) {
    const THl7Code& LCode = Hl7CodeOf(LHl7, static_cast<THl7CodeSlot>(i));
    const QString LName = QString::fromLatin1(LSlotNames[i]);
    // Nine entries come before the codes and each slot adds three, so slot i starts at position 9
    // + 3 * i: MitogenNil, i = 3, at 18, index 768 + 18 = 786. The reads and writes by idxLisCodes
    // + 3 * i rely on this layout.
    LLis << qMakePair(LName + QStringLiteral("Code"), LCode.Code)
         << qMakePair(LName + QStringLiteral("Text"), LCode.Text)
         << qMakePair(LName + QStringLiteral("System"), LCode.System);
  }
  // Sections are numbered in the order added: "LIS" is section 3 (index 768).
  AddSection(QStringLiteral("LIS"), LLis);
  // The methods below pass positions 0 to 7 of this list to HistoryIdx, so a new name belongs at
  // the end.
  FHistorySection =
      AddSection(QStringLiteral("History"), {{QStringLiteral("Store"), QStringLiteral("sqlite")},
                                             {QStringLiteral("SqliteFile"), QString()},
                                             {QStringLiteral("Host"), QString()},
                                             {QStringLiteral("Port"), QStringLiteral("5432")},
                                             {QStringLiteral("Database"), QString()},
                                             {QStringLiteral("User"), QString()},
                                             {QStringLiteral("Options"), QString()},
                                             {QStringLiteral("BaselineRuns"), QStringLiteral("20")},
                                             {QStringLiteral("AnchorFolder"), QString()}});

  // The folders are made once, when the base folder is missing.
  if (AMakeFolders && !QDir(FPath).exists()) {
    for (const QString& LFolder : {FPath, FFmtPath, FPdfPath, FDataPath}) {
      if (!QDir().mkpath(LFolder)) {
        // A failure does not throw: the first one is kept in FStartupError and ends the loop, and
        // the options remain usable.
        FStartupError = QStringLiteral("The working folder \"%1\" could not be created.").arg(QDir::toNativeSeparators(LFolder));
        CodeSite().SendError(FStartupError);
        break;
      }
    }
  }
}

// Returns a reference into ASettings, so one lookup serves both reading and filling; it is valid
// only as long as ASettings.
THl7Code& Hl7CodeOf(THl7Settings& ASettings, THl7CodeSlot ASlot) {
  switch (ASlot) {
    case hcService: return ASettings.UniversalService;
    case hcInterpretation: return ASettings.Interpretation;
    case hcTBAgNil: return ASettings.TBAgMinusNil;
    case hcMitogenNil: return ASettings.MitogenMinusNil;
    case hcNil: return ASettings.Nil;
    case hcPositive: return ASettings.Positive;
    case hcNegative: return ASettings.Negative;
    case hcIndeterminate: return ASettings.Indeterminate;
    case hcTB1Nil: return ASettings.TB1MinusNil;
    case hcTB2Nil: return ASettings.TB2MinusNil;
    // hcCount is the number of slots, not a slot, so it ends in the exception like a value outside
    // the enumeration.
    case hcCount: break;
  }
  throw EListError(QStringLiteral("There is no coded value %1").arg(static_cast<int>(ASlot)));
}

const THl7Code& Hl7CodeOf(const THl7Settings& ASettings, THl7CodeSlot ASlot) {
  return Hl7CodeOf(const_cast<THl7Settings&>(ASettings), ASlot);
}

THl7Settings TsvcOption::Hl7Settings() const {
  THl7Settings LSettings;
  LSettings.Folder = GetStrOption(idxLisFolder);
  LSettings.MllpHost = GetStrOption(idxLisHost).trimmed();
  // A port or time-out edited by hand outside its range is no port: the
  // delivery then refuses with its own reason.
  const int LPort = GetIntOption(idxLisPort);
  // Without the range check the cast would wrap: 65537 would become port 1.
  LSettings.MllpPort = LPort > 0 && LPort <= 65535 ? static_cast<quint16>(LPort) : 0;
  // Clamping comes before the multiplication, so the largest product is 3600 * 1000 = 3600000 and
  // cannot overflow an int.
  LSettings.TimeoutMs = std::clamp(GetIntOption(idxLisTimeoutSeconds), 0, 3600) * 1000;
  LSettings.SendingApplication = GetStrOption(idxLisSendingApplication);
  LSettings.SendingFacility = GetStrOption(idxLisSendingFacility);
  LSettings.ReceivingApplication = GetStrOption(idxLisReceivingApplication);
  LSettings.ReceivingFacility = GetStrOption(idxLisReceivingFacility);
  for (int i = 0; i < hcCount; ++i) {
    THl7Code& LCode = Hl7CodeOf(LSettings, static_cast<THl7CodeSlot>(i));
    LCode.Code = GetStrOption(idxLisCodes + 3 * i);
    LCode.Text = GetStrOption(idxLisCodes + 3 * i + 1);
    LCode.System = GetStrOption(idxLisCodes + 3 * i + 2);
  }
  return LSettings;
}

// Each value is stored by itself and a failed write throws, so the ones written before it stay
// stored.
void TsvcOption::SetHl7Settings(const THl7Settings& AValue) {
  SetStrOption(idxLisFolder, AValue.Folder);
  SetStrOption(idxLisHost, AValue.MllpHost);
  SetIntOption(idxLisPort, AValue.MllpPort);
  // Only whole seconds are kept: 1500 ms is stored as 1 and read back as 1000 ms.
  SetIntOption(idxLisTimeoutSeconds, AValue.TimeoutMs / 1000);
  SetStrOption(idxLisSendingApplication, AValue.SendingApplication);
  SetStrOption(idxLisSendingFacility, AValue.SendingFacility);
  SetStrOption(idxLisReceivingApplication, AValue.ReceivingApplication);
  SetStrOption(idxLisReceivingFacility, AValue.ReceivingFacility);
  for (int i = 0; i < hcCount; ++i) {
    const THl7Code& LCode = Hl7CodeOf(AValue, static_cast<THl7CodeSlot>(i));
    SetStrOption(idxLisCodes + 3 * i, LCode.Code);
    SetStrOption(idxLisCodes + 3 * i + 1, LCode.Text);
    SetStrOption(idxLisCodes + 3 * i + 2, LCode.System);
  }
}

TStoreConfig TsvcOption::HistoryStore() const {
  TStoreConfig LConfig;
  // Only the exact text "postgresql" selects PostgreSQL; everything else, the default "sqlite"
  // included, means SQLite.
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
  // HistoryStore compares with this very word, so the two must change together.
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
  // Text that is no number gives 20; a number outside the range moves to its nearer end, so 500
  // reads as 200.
  if (!TryStrToInt(GetStrOption(HistoryIdx(7)), LRuns)) LRuns = 20;
  return std::clamp(LRuns, TQcSeries::LeastBaseline, 200);
}

void TsvcOption::SetQcBaselineRuns(int AValue) {
  SetIntOption(HistoryIdx(7), std::clamp(AValue, TQcSeries::LeastBaseline, 200));
}
