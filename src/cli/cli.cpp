#include "cli.h"

#include "m.calc.mtrl.h"
#include "m.calc.std.h"
#include "m.rawdata.h"
#include "m.results.h"
#include "svc.h"
#include "svc.i18n.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringConverter>
#include <QStringDecoder>

#include <cstdio>

namespace {

constexpr int ExitValid = 0;
constexpr int ExitUsage = 2;
constexpr int ExitQcFailed = 3;

const char* const Usage =
    "usage: tavrix-cli analyze INPUT [--kit 2|3] [--run-date YYYY-MM-DD] [--run-number TEXT]\n"
    "                          [--kit-batch TEXT] [--operator TEXT]\n"
    "                          [--results FILE] [--standards FILE] [--json FILE] [--save FILE]\n"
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
    "FILE \"-\" writes to standard output (UTF-8).\n"
    "Exit status: 0 valid run, 3 run that fails QC, 2 bad input or usage.\n";

class TUsageError {
 public:
  explicit TUsageError(QString AMessage) : Message(std::move(AMessage)) {}
  QString Message;
};

void WriteStd(FILE* AStream, const QByteArray& ABytes) {
  std::fwrite(ABytes.constData(), 1, static_cast<size_t>(ABytes.size()), AStream);
  std::fflush(AStream);
}

bool IsTestFile(const QString& APath) {
  const QString LSuffix = QFileInfo(APath).suffix().toLower();
  return LSuffix == QLatin1String("zvd") || LSuffix == QLatin1String("qdf") || LSuffix == QLatin1String("zvf") ||
         LSuffix == QLatin1String("qff");
}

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
  return LFile.readAll();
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
  switch (LCheck.Problem) {
    case TPlateTextCheck::ptNoText:
      throw TUsageError(QStringLiteral("Invalid format on clipboard. Failed to paste into grid."));
    case TPlateTextCheck::ptTooFew:
      throw TUsageError(QStringLiteral("The clipboard source does not match the expected column or row."));
    case TPlateTextCheck::ptMismatch:
      throw TUsageError(
          QStringLiteral("The clipboard source has different columns count. Failed to paste into grid."));
    case TPlateTextCheck::ptTooMany:  // taken as the window's "Yes"
    case TPlateTextCheck::ptNone: break;
  }
  AData.Paste(LCheck.Lines, LCheck.Expected);
}

struct TOutput {
  QString Path;
  QByteArray Bytes;
};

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
    if (LPath == QLatin1String("-"))
      LOutputs << TOutput{LPath, AJson ? AnalysisJson(LData, LStd, LMtrl) : AText().toUtf8()};
    else
      LOutputs << TOutput{LPath, AJson ? AnalysisJson(LData, LStd, LMtrl) : ExportBytes(AText())};
  };
  LAdd(QStringLiteral("results"), [&] {
    return MtrlExportText(LData, LStd, TMtrlTable::Build(DefaultExportKind(LMtrl), LMtrl, LData.IDArray()));
  }, false);
  LAdd(QStringLiteral("standards"), [&] { return StdExportText(LData, LStd); }, false);
  LAdd(QStringLiteral("json"), nullptr, true);
  if (AParser.isSet(QStringLiteral("save"))) {
    const QString LPath = AParser.value(QStringLiteral("save"));
    if (LPath == QLatin1String("-")) throw TUsageError(QStringLiteral("--save needs a file name"));
    LOutputs << TOutput{LPath, LData.SaveToBytes(true)};
  }

  // Open every file first so that an unwritable one fails before any other
  // file is replaced.
  QList<std::shared_ptr<QSaveFile>> LFiles;
  for (const TOutput& LOut : LOutputs) {
    if (LOut.Path == QLatin1String("-")) continue;
    auto LFile = std::make_shared<QSaveFile>(LOut.Path);
    if (!LFile->open(QIODevice::WriteOnly) || LFile->write(LOut.Bytes) != LOut.Bytes.size())
      throw TUsageError(QStringLiteral("%1: %2").arg(LOut.Path, LFile->errorString()));
    LFiles << LFile;
  }
  for (const auto& LFile : LFiles)
    if (!LFile->commit()) throw TUsageError(QStringLiteral("%1: %2").arg(LFile->fileName(), LFile->errorString()));
  for (const TOutput& LOut : LOutputs)
    if (LOut.Path == QLatin1String("-")) WriteStd(stdout, LOut.Bytes);

  if (!LStd.Valid()) {
    const QString LWhy = LStd.ErMsg().isEmpty() ? LStd.ErCode().Names().join(QStringLiteral(", ")) : LStd.ErMsg();
    WriteStd(stderr, QStringLiteral("tavrix-cli: the run does not meet its QC criteria: %1\n").arg(LWhy).toUtf8());
    return ExitQcFailed;
  }
  return ExitValid;
}

}  // namespace

int RunCli(const QStringList& AArgs) {
  // Dates are written as the window writes them: in the user's chosen
  // language, with the decimal separator of the system.
  TsvcI18n LI18n;
  QCommandLineParser LParser;
  LParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QStringList LValued = {QStringLiteral("kit"),     QStringLiteral("run-date"),  QStringLiteral("run-number"),
                               QStringLiteral("kit-batch"), QStringLiteral("operator"), QStringLiteral("results"),
                               QStringLiteral("standards"), QStringLiteral("json"),     QStringLiteral("save")};
  for (const QString& LName : LValued) LParser.addOption(QCommandLineOption(LName, QString(), QStringLiteral("value")));
  LParser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
  try {
    if (!LParser.parse(AArgs)) throw TUsageError(LParser.errorText());
    if (LParser.isSet(QStringLiteral("help"))) {
      WriteStd(stdout, QByteArray(Usage));
      return ExitValid;
    }
    const QStringList LArgs = LParser.positionalArguments();
    if (LArgs.isEmpty() || LArgs[0] != QLatin1String("analyze"))
      throw TUsageError(LArgs.isEmpty() ? QStringLiteral("no command given; the command is \"analyze\"")
                                        : QStringLiteral("unknown command \"%1\"; the command is \"analyze\"").arg(LArgs[0]));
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
