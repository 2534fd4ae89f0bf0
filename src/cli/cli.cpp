#include "cli.h"

#include "core/base/file_write.h"
#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/history/history_recorder.h"
#include "core/history/history_store.h"
#include "core/plate/plate.h"
#include "core/results/results.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(TAVRIX_CLI_REPORT)
#include "cli/report_module.h"
#include "core/results/report_data.h"
#include "core/settings/date_orders.h"

#include <QDir>
#endif

namespace {

constexpr int ExitValid = 0;
constexpr int ExitUsage = 2;
constexpr int ExitQcFailed = 3;
constexpr int ExitChainBroken = 4;

const char* const Usage =
    "usage: tavrix-cli analyze INPUT [--kit 2|3] [--run-date YYYY-MM-DD] [--run-number TEXT]\n"
    "                          [--kit-batch TEXT] [--operator TEXT]\n"
    "                          [--results FILE] [--standards FILE] [--json FILE] [--save FILE]\n"
    "                          [--save-layout FILE] [--pdf FILE ...]\n"
    "\n"
    "INPUT is a plate as 8 lines of TAB-separated optical densities (\"-\" reads standard\n"
    "input) or a saved test or plate format file (.zvd, .qdf, .zvf, .qff).\n"
    "  --kit 2|3          lay the plate out with the built-in two-tube or three-tube layout\n"
    "                     (required for a plate text; a saved file keeps its layout otherwise)\n"
    "  --run-date, --run-number, --kit-batch, --operator   the test's properties\n"
    "  --results FILE     subject results as the window's \"To CSV File\" writes them\n"
    "  --standards FILE   standards with the raw data, likewise\n"
    "  --json FILE        machine-readable results (UTF-8)\n"
    "  --save FILE        save the test as the window's Save does\n"
    "  --save-layout FILE save the plate format (layout and values, no properties)\n"
#if defined(TAVRIX_CLI_REPORT)
    "  --pdf FILE         the report as PDF (the group report unless --report says otherwise)\n"
    "  --report group|individual|single\n"
    "                     individual: FILE names the folder or the base name; one file per subject\n"
    "  --subject ID       the subject of the single-subject report (default: the first)\n"
    "  --with-pictures    add the standard curve and the plate layout\n"
#endif
    "  --record           keep the run and a \"calculate\" entry in the run history\n"
    "FILE \"-\" writes to standard output (UTF-8).\n"
    "\n"
    "usage: tavrix-cli audit verify [--store FILE]\n"
    "       tavrix-cli audit export [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--output FILE] [--store FILE]\n"
    "  verify             check the whole audit trail's chain; names the first broken link\n"
    "  export             the trail's entries of those days (local time) as CSV (default: standard output)\n"
    "  --store FILE       an SQLite history file instead of the store chosen in the window's Options\n"
    "\n"
    "Exit status: 0 valid run or intact trail, 3 run that fails QC, 4 broken audit trail,\n"
    "2 bad input, usage or a store that cannot be reached.\n";

class TUsageError {
 public:
  explicit TUsageError(QString AMessage) : Message(std::move(AMessage)) {}
  QString Message;
};

bool WriteStd(FILE* AStream, const QByteArray& ABytes) {
  const size_t LWritten = std::fwrite(ABytes.constData(), 1, static_cast<size_t>(ABytes.size()), AStream);
  return std::fflush(AStream) == 0 && LWritten == static_cast<size_t>(ABytes.size());
}

bool IsTestFile(const QString& APath) {
  const QString LSuffix = QFileInfo(APath).suffix().toLower();
  return LSuffix == QLatin1String("zvd") || LSuffix == QLatin1String("qdf") || LSuffix == QLatin1String("zvf") ||
         LSuffix == QLatin1String("qff");
}

// The same limit the window's Open has: a plate or a test is a few kilobytes.
constexpr qint64 MaxInputSize = 16 * 1024 * 1024;

QByteArray ReadInput(const QString& APath) {
  QFile LFile;
  if (APath == QLatin1String("-")) {
    if (!LFile.open(stdin, QIODevice::ReadOnly)) throw TUsageError(QStringLiteral("cannot read standard input"));
  } else {
    LFile.setFileName(APath);
    if (!LFile.exists()) throw TUsageError(QStringLiteral("%1: the file does not exist").arg(APath));
    if (!LFile.open(QIODevice::ReadOnly))
      throw TUsageError(QStringLiteral("%1: %2").arg(APath, LFile.errorString()));
  }
  // Read no more than one byte past the limit, so a huge input is refused
  // before it is held in memory.
  QByteArray LData;
  while (LData.size() <= MaxInputSize) {
    const QByteArray LChunk = LFile.read(MaxInputSize + 1 - LData.size());
    if (LChunk.isEmpty()) break;  // the end, or an error reported below
    LData += LChunk;
  }
  if (LFile.error() != QFileDevice::NoError)
    throw TUsageError(QStringLiteral("%1: %2").arg(APath, LFile.errorString()));
  if (LData.size() > MaxInputSize)
    throw TUsageError(QStringLiteral("%1: the input is larger than 16 MiB; a plate or a test is far smaller")
                          .arg(APath == QLatin1String("-") ? QStringLiteral("standard input") : APath));
  return LData;
}

// A plate text as a reader or a spreadsheet exports it: UTF-8 unless a
// byte-order mark says otherwise.
QString DecodePlateText(const QByteArray& AData) {
  const auto LEncoding = QStringConverter::encodingForData(AData);
  QStringDecoder LDecoder(LEncoding.value_or(QStringConverter::Utf8));
  QString LText = LDecoder(AData);
  if (LDecoder.hasError()) throw TUsageError(QStringLiteral("the plate text is not valid UTF-8 or UTF-16"));
  if (LText.startsWith(QChar(0xFEFF))) LText.remove(0, 1);
  return LText;
}

void PastePlate(TRawdataContainer& AData, const QString& AText) {
  const TPlateTextCheck LCheck = TPlateTextCheck::Check(AText);
  // Extra rows or columns are taken as the window's "Yes" takes them.
  if (LCheck.Problem != TPlateTextCheck::ptNone && LCheck.Problem != TPlateTextCheck::ptTooMany)
    throw TUsageError(QString::fromLatin1(TPlateTextCheck::ProblemText(LCheck.Problem)));
  AData.Paste(LCheck.Lines, LCheck.Expected);
}

struct TOutput {
  QString Path;
  QByteArray Bytes;
};

#if defined(TAVRIX_CLI_REPORT)
// The report through the report module: the files and their bytes.
QList<TOutput> ReportOutputs(const QCommandLineParser& AParser, const TRawdataContainer& AData, const TStdCalc& AStd,
                             const TMtrlCalculator& AMtrl) {
  const QString LTarget = AParser.value(QStringLiteral("pdf"));
  if (LTarget == QLatin1String("-")) throw TUsageError(QStringLiteral("--pdf needs a file name"));
  TReportOptions LOptions;
  const QString LType = AParser.isSet(QStringLiteral("report")) ? AParser.value(QStringLiteral("report")) : QStringLiteral("group");
  if (LType == QLatin1String("group"))
    LOptions.Type = TReportOptions::rtGroup;
  else if (LType == QLatin1String("individual"))
    LOptions.Type = TReportOptions::rtIndividual;
  else if (LType == QLatin1String("single"))
    LOptions.Type = TReportOptions::rtSingle;
  else
    throw TUsageError(QStringLiteral("--report takes group, individual or single, not \"%1\"").arg(LType));
  LOptions.WithPictures = AParser.isSet(QStringLiteral("with-pictures"));

  // The subject of a single-subject report: the first with results, or the
  // first of that name.
  int LSample = -1;
  if (AParser.isSet(QStringLiteral("subject"))) {
    if (LOptions.Type != TReportOptions::rtSingle) throw TUsageError(QStringLiteral("--subject goes with --report single"));
    const QString LSubjectID = AParser.value(QStringLiteral("subject"));
    const QStringList LIDs = AData.IDArray();
    for (int i = 0; i < LIDs.size() && LSample < 0; ++i)
      if (LIDs[i] == LSubjectID && AMtrl.KindOfSample(i) != cmNone) LSample = i;
    if (LSample < 0) throw TUsageError(QStringLiteral("no subject with results is named \"%1\"").arg(LSubjectID));
  }
  const TReportData LReport =
      TReportData::ForReport(AData, AStd, AMtrl, LOptions, DefaultExportKind(AMtrl), LSample);
  QList<QByteArray> LFiles;
  try {
    LFiles = TReportModule::PdfFiles(LReport, LOptions);
  } catch (const EAbstractException& e) {
    throw TUsageError(e.Message());
  }
  QList<TOutput> LOutputs;
  if (LOptions.Type != TReportOptions::rtIndividual) {
    LOutputs << TOutput{LTarget, LFiles.value(0)};
    return LOutputs;
  }
  // A folder, or a base name the subjects' names are added to.
  const QFileInfo LInfo(LTarget);
  const bool LFolder = LInfo.isDir();
  const QString LDir = LFolder ? LInfo.absoluteFilePath() : LInfo.absolutePath();
  QString LBase = LFolder ? QString() : LInfo.fileName();
  if (LBase.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) LBase.chop(4);
  const QStringList LNames = ReportPdfFileNames(LReport, LOptions, LDir, LBase);
  for (int k = 0; k < LNames.size() && k < LFiles.size(); ++k) LOutputs << TOutput{LNames[k], LFiles[k]};
  return LOutputs;
}
#endif

// The store the history commands use: --store names an SQLite file,
// otherwise the one chosen in the window's Options.
TStoreConfig StoreOf(const QCommandLineParser& AParser) {
  if (AParser.isSet(QStringLiteral("store"))) {
    TStoreConfig LConfig;
    LConfig.SqlitePath = QFileInfo(AParser.value(QStringLiteral("store"))).absoluteFilePath();
    return LConfig;
  }
  return TsvcOption().HistoryStore();
}

// The run and its "calculate" entry, as the window records them. A store
// that cannot be reached keeps nothing from the analysis: the entries wait
// in the outbox for the next time the store answers.
void RecordRun(const QCommandLineParser& AParser, const TRawdataContainer& AData, const TStdCalc& AStd,
               const TMtrlCalculator& AMtrl, const QString& AFile) {
  const TStoreConfig LStore = StoreOf(AParser);
  const QString LOutbox =
      AParser.isSet(QStringLiteral("store"))
          ? QFileInfo(LStore.SqlitePath).absolutePath() + QStringLiteral("/history-outbox.sqlite")
          : THistoryRecorder::DefaultOutboxPath();
  THistoryRecorder LRecorder(LStore, LOutbox, TsvcOption().QcBaselineRuns());
  QString LDown;
  QObject::connect(&LRecorder, &THistoryRecorder::StoreDown, [&LDown](const QString& AWhy) { LDown = AWhy; });
  const QString LFile = AFile.isEmpty() ? QString() : QFileInfo(AFile).absoluteFilePath();
  const TGeneralInfo LInfo = AData.Properties();
  TAuditEvent LEvent = TAuditEvent::Make(
      QString::fromLatin1(TAuditEvent::Calculate),
      AStd.Valid() ? QStringLiteral("valid run (tavrix-cli)") : QStringLiteral("invalid run (tavrix-cli)"));
  LEvent.TestId =
      QStringLiteral("%1 / %2 / %3").arg(LInfo.RunDateText(), LInfo.RunNumber(), LInfo.KitBatchNumber());
  LEvent.TestFile = LFile;
  LRecorder.Record(LEvent);
  QStringList LTrend;
  LRecorder.RecordRun(TRunRecord::FromCalculation(AData, AStd, AMtrl, LFile, false),
                      [&LTrend](const TTrendCheck& ACheck) {
                        for (const TTrendViolation& v : ACheck.Violations) LTrend << v.Text();
                      });
  LRecorder.Wait();
  if (!LDown.isEmpty())
    WriteStd(
        stderr,
        QStringLiteral("tavrix-cli: the run history cannot be reached (%1); the run is kept and will be sent "
                       "when it answers\n")
            .arg(LDown)
            .toUtf8());
  for (const QString& LLine : LTrend)
    WriteStd(stderr, QStringLiteral("tavrix-cli: %1\n").arg(LLine).toUtf8());
}

QString CsvField(const QString& AText) {
  if (!AText.contains(QLatin1Char(',')) && !AText.contains(QLatin1Char('"')) &&
      !AText.contains(QLatin1Char('\n')) && !AText.contains(QLatin1Char('\r')))
    return AText;
  return QLatin1Char('"') + QString(AText).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}

QDate DateOption(const QCommandLineParser& AParser, const QString& AName) {
  if (!AParser.isSet(AName)) return {};
  const QDate LDate = QDate::fromString(AParser.value(AName), Qt::ISODate);
  if (!LDate.isValid())
    throw TUsageError(
        QStringLiteral("--%1 \"%2\" is not a date of the form YYYY-MM-DD").arg(AName, AParser.value(AName)));
  return LDate;
}

int Audit(const QCommandLineParser& AParser, const QStringList& AArgs) {
  const QString LWhat = AArgs.value(1);
  if (AArgs.size() != 2 || (LWhat != QLatin1String("verify") && LWhat != QLatin1String("export")))
    throw TUsageError(QStringLiteral("audit takes \"verify\" or \"export\""));
  TEventFilter LFilter;
  LFilter.From = DateOption(AParser, QStringLiteral("from"));
  LFilter.To = DateOption(AParser, QStringLiteral("to"));
  if (LFilter.From.isValid() && LFilter.To.isValid() && LFilter.To < LFilter.From)
    throw TUsageError(QStringLiteral("--to is before --from"));
  THistoryStore LStore(StoreOf(AParser));
  try {
    if (LStore.Config().Kind == TStoreConfig::skSqlite &&
        !QFileInfo::exists(LStore.Config().EffectiveSqlitePath()))
      throw EHistoryError(QStringLiteral("there is no run history at %1").arg(LStore.Config().Describe()));
    LStore.Open();
    if (LWhat == QLatin1String("verify")) {
      const TChainCheck LCheck = LStore.VerifyChain();
      if (!LCheck.Intact) {
        WriteStd(stderr, QStringLiteral("tavrix-cli: the audit trail is broken at entry %1: %2\n")
                             .arg(LCheck.BrokenAt)
                             .arg(LCheck.Problem)
                             .toUtf8());
        return ExitChainBroken;
      }
      WriteStd(stdout,
               QStringLiteral("The audit trail is intact: %1 entries.\n").arg(LCheck.Events).toUtf8());
      return ExitValid;
    }
    QString LCsv = QStringLiteral(
        "seq,occurred_utc,occurred_local,os_user,machine,test,test_file,session,action,detail,prev_hash,"
        "hash\r\n");
    for (const TAuditEvent& e : LStore.Events(LFilter)) {
      const QStringList LFields = {QString::number(e.Seq),
                                   e.OccurredUtc.toString(Qt::ISODateWithMs),
                                   e.OccurredLocal,
                                   e.OsUser,
                                   e.Machine,
                                   e.TestId,
                                   e.TestFile,
                                   e.Session,
                                   e.Action,
                                   e.Detail,
                                   e.PrevHash,
                                   e.Hash};
      QStringList LQuoted;
      for (const QString& LField : LFields) LQuoted << CsvField(LField);
      LCsv += LQuoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    const QString LOutput = AParser.isSet(QStringLiteral("output")) ? AParser.value(QStringLiteral("output"))
                                                                    : QStringLiteral("-");
    if (LOutput == QLatin1String("-")) {
      if (!WriteStd(stdout, LCsv.toUtf8()))
        throw TUsageError(
            QStringLiteral("standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    } else {
      SaveFileBytes(LOutput, LCsv.toUtf8());
    }
    return ExitValid;
  } catch (const EAbstractException& e) {
    throw TUsageError(e.Message());
  }
}

int Analyze(const QCommandLineParser& AParser, const QString& AInput) {
  TRawdataContainer LData;
  const QByteArray LRaw = ReadInput(AInput);
  const bool LFromFile = AInput != QLatin1String("-") && IsTestFile(AInput);

  TCriteriaMaterial LKit = cmNone;
  if (AParser.isSet(QStringLiteral("kit"))) {
    const QString LValue = AParser.value(QStringLiteral("kit"));
    if (LValue == QLatin1String("2"))
      LKit = cmNil_Antigen;
    else if (LValue == QLatin1String("3"))
      LKit = cmNil_Antigen_Mitogen;
    else
      throw TUsageError(QStringLiteral("--kit takes 2 (Nil, TB Antigen) or 3 (Nil, TB Antigen, Mitogen), not \"%1\"")
                            .arg(LValue));
  } else if (!LFromFile) {
    throw TUsageError(QStringLiteral("a plate text needs --kit 2 or --kit 3 to lay it out"));
  }

  double LRunDate = 0;
  const bool LHasDate = AParser.isSet(QStringLiteral("run-date"));
  if (LHasDate) {
    const QDate LDate = QDate::fromString(AParser.value(QStringLiteral("run-date")), Qt::ISODate);
    if (!LDate.isValid())
      throw TUsageError(QStringLiteral("--run-date \"%1\" is not a date of the form YYYY-MM-DD")
                            .arg(AParser.value(QStringLiteral("run-date"))));
    LRunDate = DateToDayNumber(LDate);
  }

  try {
    if (LFromFile)
      LData.LoadFromBytes(LRaw, QFileInfo(AInput).fileName());
    else
      PastePlate(LData, DecodePlateText(LRaw));
    if (LKit != cmNone) LData.AssignDefault(LKit);
  } catch (const EAbstractException& e) {
    throw TUsageError(e.Message());
  }

  TGeneralInfo LInfo = LData.Properties();
  if (LHasDate) LInfo.SetRunDate(LRunDate);
  if (AParser.isSet(QStringLiteral("run-number"))) LInfo.SetRunNumber(AParser.value(QStringLiteral("run-number")));
  if (AParser.isSet(QStringLiteral("kit-batch"))) LInfo.SetKitBatchNumber(AParser.value(QStringLiteral("kit-batch")));
  if (AParser.isSet(QStringLiteral("operator"))) LInfo.SetOperator(AParser.value(QStringLiteral("operator")));
  LData.AssignProperties(LInfo);

  if (!LData.CanCalc())
    throw TUsageError(QStringLiteral("the layout needs at least two standard series and one subject to calculate"));

  TStdCalc LStd;
  TMtrlCalculator LMtrl;
  RunAnalysis(LData, LStd, LMtrl);

  // Everything is computed before the first file is touched.
  QList<TOutput> LOutputs;
  auto LAdd = [&](const QString& AOption, const std::function<QString()>& AText, bool AJson) {
    if (!AParser.isSet(AOption)) return;
    const QString LPath = AParser.value(AOption);
    // Standard output takes the texts as UTF-8, files as the window writes them.
    const QByteArray LBytes = AJson                            ? AnalysisJson(LData, LStd, LMtrl)
                              : LPath == QLatin1String("-") ? AText().toUtf8()
                                                            : ExportBytes(AText());
    LOutputs << TOutput{LPath, LBytes};
  };
  LAdd(QStringLiteral("results"), [&] {
    return MtrlExportText(LData, LStd, TMtrlTable::Build(DefaultExportKind(LMtrl), LMtrl, LData.IDArray()));
  }, false);
  LAdd(QStringLiteral("standards"), [&] { return StdExportText(LData, LStd); }, false);
  LAdd(QStringLiteral("json"), nullptr, true);
#if defined(TAVRIX_CLI_REPORT)
  if (AParser.isSet(QStringLiteral("pdf"))) LOutputs << ReportOutputs(AParser, LData, LStd, LMtrl);
#endif
  for (const bool LWithProperties : {true, false}) {
    const QString LOption = LWithProperties ? QStringLiteral("save") : QStringLiteral("save-layout");
    if (!AParser.isSet(LOption)) continue;
    const QString LPath = AParser.value(LOption);
    if (LPath == QLatin1String("-")) throw TUsageError(QStringLiteral("--%1 needs a file name").arg(LOption));
    LOutputs << TOutput{LPath, LData.SaveToBytes(LWithProperties)};
  }

  // Every file is written beside its target first; the targets are replaced
  // only when all are complete, so a failure changes none of them.
  TFileBatch LBatch;
  QStringList LToStdout;
  try {
    for (const TOutput& LOut : LOutputs) {
      if (LOut.Path != QLatin1String("-")) {
        LBatch.Add(LOut.Path, LOut.Bytes);
      } else if (!LToStdout.isEmpty()) {
        throw TUsageError(QStringLiteral("only one output can go to standard output (\"-\")"));
      } else {
        LToStdout << LOut.Path;
      }
    }
    LBatch.Commit();
  } catch (const EAbstractException& e) {
    throw TUsageError(e.Message());
  }
  for (const TOutput& LOut : LOutputs)
    if (LOut.Path == QLatin1String("-") && !WriteStd(stdout, LOut.Bytes))
      throw TUsageError(QStringLiteral("standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));

  if (AParser.isSet(QStringLiteral("record")))
    RecordRun(AParser, LData, LStd, LMtrl, LFromFile ? AInput : QString());

  if (!LStd.Valid()) {
    const QString LWhy = LStd.ErMsg().isEmpty() ? LStd.ErCode().Names().join(QStringLiteral(", ")) : LStd.ErMsg();
    WriteStd(stderr, QStringLiteral("tavrix-cli: the run does not meet its QC criteria: %1\n").arg(LWhy).toUtf8());
    return ExitQcFailed;
  }
  return ExitValid;
}

// The command's options, the same for the early look at what it will do and
// for the run itself.
void SetUpParser(QCommandLineParser& AParser) {
  AParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QStringList LValued = {
      QStringLiteral("kit"),         QStringLiteral("run-date"), QStringLiteral("run-number"),
      QStringLiteral("kit-batch"),   QStringLiteral("operator"), QStringLiteral("results"),
      QStringLiteral("standards"),   QStringLiteral("json"),     QStringLiteral("save"),
      QStringLiteral("save-layout"), QStringLiteral("store"),    QStringLiteral("from"),
      QStringLiteral("to"),          QStringLiteral("output")};
  QStringList LOptionNames = LValued;
#if defined(TAVRIX_CLI_REPORT)
  LOptionNames << QStringLiteral("pdf") << QStringLiteral("report") << QStringLiteral("subject");
  AParser.addOption(QCommandLineOption(QStringLiteral("with-pictures")));
#endif
  for (const QString& LName : LOptionNames) AParser.addOption(QCommandLineOption(LName, QString(), QStringLiteral("value")));
  AParser.addOption(QCommandLineOption(QStringLiteral("record")));
  AParser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
}

}  // namespace

bool CliWritesReport(const QStringList& AArgs) {
#if defined(TAVRIX_CLI_REPORT)
  QCommandLineParser LParser;
  SetUpParser(LParser);
  return LParser.parse(AArgs) && LParser.isSet(QStringLiteral("pdf"));
#else
  Q_UNUSED(AArgs);
  return false;
#endif
}

int RunCli(const QStringList& AArgs) {
  // Dates are written as the window writes them: in the user's chosen
  // language, with the decimal separator of the system.
  // The catalogue is loaded only for a PDF: nothing else the command
  // writes is translated.
  TsvcI18n LI18n(CliWritesReport(AArgs));
  QCommandLineParser LParser;
  SetUpParser(LParser);
  try {
    if (!LParser.parse(AArgs)) throw TUsageError(LParser.errorText());
    if (LParser.isSet(QStringLiteral("help"))) {
      WriteStd(stdout, QByteArray(Usage));
      return ExitValid;
    }
    const QStringList LArgs = LParser.positionalArguments();
    if (!LArgs.isEmpty() && LArgs[0] == QLatin1String("audit")) return Audit(LParser, LArgs);
    if (LArgs.isEmpty() || LArgs[0] != QLatin1String("analyze"))
      throw TUsageError(
          LArgs.isEmpty()
              ? QStringLiteral("no command given; the commands are \"analyze\" and \"audit\"")
              : QStringLiteral("unknown command \"%1\"; the commands are \"analyze\" and \"audit\"")
                    .arg(LArgs[0]));
    if (LArgs.size() != 2)
      throw TUsageError(LArgs.size() < 2 ? QStringLiteral("analyze needs an INPUT")
                                         : QStringLiteral("analyze takes one INPUT, not %1").arg(LArgs.size() - 1));
    return Analyze(LParser, LArgs[1]);
  } catch (const TUsageError& e) {
    QString LLine = e.Message;
    LLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    WriteStd(stderr, QStringLiteral("tavrix-cli: %1\n").arg(LLine).toUtf8());
    return ExitUsage;
  }
}
