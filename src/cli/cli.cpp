/*
 * Runs one command line from its parsing to the process's exit status. RunCli hands the positional
 * arguments to the function of the command; these throw TUsageError or TNotKeptError to stop, and
 * RunCli turns either into a line on standard error and a status. Analyze is the long path: one
 * TRawdataContainer is loaded, given its properties and calculated, then released, written out,
 * recorded and sent, in that order. Entries for the run history and the audit trail go through
 * Record, which reaches the history module by a symbol looked up at run time.
 */
#include "cli.h"

#include "cli/modules.h"
#include "core/accounts/account_check.h"
#include "core/base/file_write.h"
#include "core/calc/kits.h"
#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/history/history_csv.h"
#include "core/history/history_module.h"
#include "core/import/plate_intake.h"
#include "core/lis/hl7_log.h"
#include "core/plate/plate.h"
#include "core/plate/worklist.h"
#include "core/results/hl7_run.h"
#include "core/results/release.h"
#include "core/results/results.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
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

// Scripts branch on these numbers and the usage text explains them, so a changed value needs both
// in step. The value 1 is not used here.
constexpr int ExitValid = 0;
constexpr int ExitUsage = 2;
constexpr int ExitQcFailed = 3;
constexpr int ExitNotDelivered = 4;
constexpr int ExitSentBefore = 5;
constexpr int ExitChainBroken = 6;
constexpr int ExitNotKept = 7;
constexpr int ExitNotSigned = 8;

// Kept by hand beside SetUpParser, which decides what is really accepted: an option added there
// appears here only when its line is written too. The lines for the PDF options are compiled under
// the same macro as the options themselves.
const char* const Usage =
    "usage: tavrix-cli analyze INPUT [--kit KIT] [--block N] [--run-date YYYY-MM-DD] [--run-number TEXT]\n"
    "                          [--kit-batch TEXT] [--operator TEXT]\n"
    "                          [--results FILE] [--standards FILE] [--json FILE] [--save FILE]\n"
    "                          [--save-layout FILE] [--pdf FILE ...]\n"
    "                          [--hl7 DIR | --hl7-send HOST:PORT] [--hl7-timeout SECONDS]\n"
    "                          [--names FILE] [--release [--override-reason TEXT]]\n"
    "                          [--signer ACCOUNT] [--password-file FILE]\n"
    "                          [--hl7-log FILE] [--resend | --resend-all] [--record] [--store FILE]\n"
    "       tavrix-cli blocks INPUT\n"
    "       tavrix-cli kits\n"
    "       tavrix-cli audit verify [--anchor N:HASH]... [--anchor-file FILE] [--store FILE]\n"
    "       tavrix-cli audit anchor [--store FILE]\n"
    "       tavrix-cli store init [--print] [--owner-role NAME] [--app-role NAME]\n"
    "                             [--database NAME [--host HOST] [--port N] [--user NAME]]\n"
    "       tavrix-cli audit export [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--output FILE] [--store FILE]\n"
    "       tavrix-cli review TEST [--signer ACCOUNT] [--password-file FILE] [--store FILE]\n"
    "\n"
    "INPUT is a plate reader's export or a plate text (\"-\" reads standard input), or a saved\n"
    "test or plate format file (.zvd, .qdf, .zvf, .qff). An export may be text in any usual\n"
    "encoding and layout (8 TAB-separated lines, a grid labelled A-H and 1-12, header lines,\n"
    "decimal commas, a list of wells, reads interleaved, side by side or one line per read)\n"
    "or an .xlsx workbook. Only absorbance endpoint reads of 96-well plates are taken.\n"
    "  blocks             print the plate blocks found in INPUT as JSON (plate and read of\n"
    "                     each), without analysing\n"
    "  --block N          the block to analyse, 1-based in the order \"blocks\" lists them;\n"
    "                     0 (the default) takes a read the file labels corrected, else the\n"
    "                     450 nm read less its own plate's reference read (620-690 nm), else\n"
    "                     the 450 nm read; a file without a read near 450 nm needs --block\n"
    "  --kit KIT          lay the plate out with the kit's default layout: 2, 3 or 4 (its\n"
    "                     tubes) or its name, as \"kits\" lists them (required for a plate;\n"
    "                     a saved file keeps its layout otherwise)\n"
    "  kits               list the kits: name, tubes in order, default layout and cut-offs\n"
    "  --run-date, --run-number, --kit-batch, --operator   the test's properties (the read\n"
    "                     date in an export's header is the run date unless one is given)\n"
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
    "  --hl7 DIR          deliver one HL7 result message per subject into the folder DIR\n"
    "  --hl7-send HOST:PORT  send them to the laboratory information system over MLLP\n"
    "  --hl7-timeout SECONDS  wait this long for the connection and each answer\n"
    "                     (default: the window's option, 30 s)\n"
    "  --hl7-log FILE     the log of messages sent (default: the window program's log)\n"
    "  --names FILE       name the subjects from a worklist: CSV or tab-separated, a header row\n"
    "                     with \"id\" and \"subject\" (1..n) or \"well\" (the first well, A1), and\n"
    "                     optionally \"name\", \"order\" (the LIS's order number), \"collected\" (ISO 8601)\n"
    "  --release          release the results (sending releases them too): refused for a run\n"
    "                     that fails its QC, a subject without a real ID, or a run the QC trend\n"
    "                     rejects (Westgard) unless --override-reason says why it goes anyway;\n"
    "                     a new release is signed: the signer's password is asked at the\n"
    "                     terminal, or read from --password-file (its first line; a file only\n"
    "                     its owner can read, or a pipe such as /dev/fd/3)\n"
    "  --signer ACCOUNT   the account that signs (default: the account running the command)\n"
    "  --resend           send again what did not arrive before (no answer, or AR), as it was\n"
    "  --resend-all       send the whole run again\n"
    "                     Codes and application names come from the window's options.\n"
    "                     Each subject's outcome is a line \"<outcome><TAB>ID<TAB>detail\", the\n"
    "                     outcome one of sent, received, refused, not sent, delivery unknown,\n"
    "                     on standard output (standard error when an output takes it).\n"
    "  --record           keep the run and a \"calculate\" entry in the run history (releases\n"
    "                     and sendings are always kept in the audit trail)\n"
    "  audit verify       check the whole audit trail's chain, the runs and QC targets it\n"
    "                     recorded, and (--anchor N:HASH, --anchor-file FILE) that it still\n"
    "                     holds the entries remembered elsewhere; names the first broken link\n"
    "  audit anchor       the trail's last entry as N:HASH, to be kept outside the store\n"
    "  store init         set up a shared PostgreSQL store (as its administrator): the schema\n"
    "                     owned by --owner-role (tavrin_owner), the workstations' accounts\n"
    "                     members of --app-role (tavrin_app), which reads and appends only;\n"
    "                     --print gives the SQL instead\n"
    "  audit export       the trail's entries of those days (local time) as CSV\n"
    "                     (--output FILE; default: standard output)\n"
    "  review TEST        a second person's review of the release a saved test holds, signed\n"
    "                     as --signer (default: this account) with its password, meaning\n"
    "                     \"reviewed\"; the releaser's own account is refused. The test is saved\n"
    "                     with the review and the trail keeps it\n"
    "  --store FILE       an SQLite history file instead of the store chosen in the window's options\n"
    "FILE \"-\" writes to standard output (UTF-8).\n"
    "Exit status: 0 valid run (and every result delivered), 2 bad input or usage (nothing\n"
    "written or sent), 3 run that fails QC or that the QC trend rejects (outputs written,\n"
    "nothing released or sent), 4 some results (or a subject's ID) refused, not sent or of\n"
    "unknown delivery,\n"
    "5 the run was sent before (nothing sent; --resend, --resend-all),\n"
    "6 the audit trail is broken, 7 the run history cannot be reached and nothing could be\n"
    "kept on this computer either (nothing released or sent), 8 the signer's password was\n"
    "refused (nothing released or sent; outputs written as not released).\n"
    "When the run history cannot be reached, --record keeps the run in a local file (one\n"
    "per store, in the user's data folder) until it answers; the exit status is the run's.\n";

// Declared ahead because Analyze quotes the kit choices in its refusals and stands before the
// definition.
QString KitChoicesText();

// Stops the command with exit status 2. It has no base class, so the handlers for
// EAbstractException in this code let it pass: a refusal thrown inside such a try block reaches
// RunCli with its own wording.
class TUsageError {
 public:
  explicit TUsageError(QString AMessage) : Message(std::move(AMessage)) {}
  QString Message;
};

// The run history did not answer and its entries could not be kept on this
// computer: the command stops before anything else leaves the lab.
class TNotKeptError {
 public:
  explicit TNotKeptError(QString AMessage) : Message(std::move(AMessage)) {}
  QString Message;
};

// Flushes at once, so a full disk or a closed pipe shows in this result and not at process exit.
// Callers that report the failure read errno right after it. An empty array counts as written when
// the flush succeeds.
bool WriteStd(FILE* AStream, const QByteArray& ABytes) {
  const size_t LWritten = std::fwrite(ABytes.constData(), 1, static_cast<size_t>(ABytes.size()), AStream);
  return std::fflush(AStream) == 0 && LWritten == static_cast<size_t>(ABytes.size());
}

// One line of the command's own on standard error.
void Say(const QString& ALine) {
  WriteStd(stderr, (QStringLiteral("tavrix-cli: ") + ALine + QLatin1Char('\n')).toUtf8());
}

// Goes by the suffix alone, in any case: "RUN.ZVD" is a saved test whatever it contains, and "-"
// is not.
bool IsTestFile(const QString& APath) {
  const QString LSuffix = QFileInfo(APath).suffix().toLower();
  return LSuffix == QLatin1String("zvd") || LSuffix == QLatin1String("qdf") || LSuffix == QLatin1String("zvf") ||
         LSuffix == QLatin1String("qff");
}

// The same limit the window's Open has: a plate or a test is a few kilobytes.
constexpr qint64 MaxInputSize = 16 * 1024 * 1024;

// Returns the whole input or throws; an empty input is returned as an empty array and left to the
// caller to judge.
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
  // One read may return less than was asked for, as a pipe does, so it repeats until nothing
  // comes. Each request shrinks by what is already held, which keeps the total at 16 MiB plus one
  // byte at most.
  while (LData.size() <= MaxInputSize) {
    const QByteArray LChunk = LFile.read(MaxInputSize + 1 - LData.size());
    if (LChunk.isEmpty()) break;  // the end, or an error reported below
    LData += LChunk;
  }
  if (LFile.error() != QFileDevice::NoError)
    throw TUsageError(QStringLiteral("%1: %2").arg(APath, LFile.errorString()));
  // An input of exactly 16 MiB passes; the one extra byte is what proves that there was more.
  if (LData.size() > MaxInputSize)
    throw TUsageError(QStringLiteral("%1: the input is larger than 16 MiB; a plate or a test is far smaller")
                          .arg(APath == QLatin1String("-") ? QStringLiteral("standard input") : APath));
  return LData;
}

// The block number of --block: 0 (the default rule) or 1-based.
int BlockOption(const QCommandLineParser& AParser) {
  // An option left out and an explicit 0 mean the same, the default block. Whether a block of the
  // given number exists is found out later, in TakePlate.
  if (!AParser.isSet(QStringLiteral("block"))) return 0;
  bool LOk = false;
  const int LBlock = AParser.value(QStringLiteral("block")).toInt(&LOk);
  if (!LOk || LBlock < 0)
    throw TUsageError(
        QStringLiteral("--block takes 0 (the default block) or a block number from 1, not \"%1\"")
            .arg(AParser.value(QStringLiteral("block"))));
  return LBlock;
}

// Standard input has no file name, so the plate detection gets an empty one instead of "-".
QString InputName(const QString& AInput) {
  return AInput == QLatin1String("-") ? QString() : AInput;
}

// The plate from a reader's export or a plate text, as the window's import
// and paste take it. Extra rows or columns of a bare block are taken as the
// window's "Yes" takes them.
void TakePlate(TRawdataContainer& AData, const TPlateIntake& AIntake, int ABlock) {
  // The checks go from the whole input to the one block: nothing found, then no default to fall
  // back on, then no lines for the block asked for. Each has its own text, and AData is touched
  // only after all three.
  if (!AIntake.Found()) throw TUsageError(AIntake.Reason());
  // Nothing is suggested (no read near 450 nm): the block is the
  // operator's choice.
  if (ABlock == 0 && AIntake.NeedsChoice())
    throw TUsageError(AIntake.Warning() +
                      QStringLiteral(" Choose it with --block N (\"blocks\" lists them)."));
  const QStringList LLines = AIntake.Lines(ABlock);
  if (LLines.isEmpty()) throw TUsageError(AIntake.Summary(ABlock));
  AData.Paste(LLines);
}

// "host:port", "[v6 address]:port".
void HostAndPort(const QString& AText, THl7Settings& ASettings) {
  // Both parts stay empty when the shape is wrong, so a missing port, an unclosed bracket and an
  // empty host all end in the one refusal below.
  QString LHost;
  QString LPort;
  if (AText.startsWith(QLatin1Char('['))) {
    // For "[::1]:2575" the bracket closes at 4, which gives the host "::1" and the port "2575".
    const qsizetype LClose = AText.indexOf(QStringLiteral("]:"));
    if (LClose > 1) {
      LHost = AText.mid(1, LClose - 1);
      LPort = AText.mid(LClose + 2);
    }
  } else {
    const qsizetype LColon = AText.lastIndexOf(QLatin1Char(':'));
    // Without brackets exactly one colon is allowed. "lab:2575" splits at 3, whereas in "::1:2575"
    // it would be unclear where the address ends, so that is refused.
    if (LColon > 0 && AText.indexOf(QLatin1Char(':')) == LColon) {
      LHost = AText.left(LColon);
      LPort = AText.mid(LColon + 1);
    }
  }
  bool LOk = false;
  const uint LNumber = LPort.toUInt(&LOk);
  if (LHost.trimmed().isEmpty() || !LOk || LNumber == 0 || LNumber > 65535)
    throw TUsageError(
        QStringLiteral("--hl7-send takes HOST:PORT with a port from 1 to 65535, not \"%1\"").arg(AText));
  ASettings.MllpHost = LHost.trimmed();
  ASettings.MllpPort = static_cast<quint16>(LNumber);
}

// Where and how the results go: the window's options, with the target, the
// time-out and the log from the command line.
struct TDelivery {
  // False when neither target option was given; the other fields then keep their defaults and are
  // not used for sending.
  bool Wanted = false;
  THl7Delivery How = THl7Delivery::Folder;
  THl7Settings Settings;
  QString LogPath;
  QString Target;  // for messages
};

// Checks all that can be checked about the delivery before anything is calculated or written. The
// window's options come first, and the command line then replaces the folder or the host and port,
// and the time-out when one is given.
TDelivery DeliveryOptions(const QCommandLineParser& AParser) {
  TDelivery LDelivery;
  const bool LFolder = AParser.isSet(QStringLiteral("hl7"));
  const bool LSend = AParser.isSet(QStringLiteral("hl7-send"));
  // These four change how a delivery is made, so without a target they would have no effect; they
  // are refused rather than ignored. The test stands before the early return, which would
  // otherwise skip it.
  for (const char* LOption : {"hl7-timeout", "hl7-log", "resend", "resend-all"})
    if (!LFolder && !LSend && AParser.isSet(QString::fromLatin1(LOption)))
      throw TUsageError(
          QStringLiteral("--%1 goes with --hl7 or --hl7-send").arg(QString::fromLatin1(LOption)));
  if (!LFolder && !LSend) return LDelivery;
  if (LFolder && LSend)
    throw TUsageError(QStringLiteral("--hl7 and --hl7-send cannot be used together; choose one"));
  LDelivery.Wanted = true;
  try {
    // The laboratory's codes as the window's options keep them; nothing is
    // made or changed by reading them.
    LDelivery.Settings = TsvcOption(QString(), false).Hl7Settings();
  } catch (const EAbstractException& e) {
    throw TUsageError(QStringLiteral("the HL7 options cannot be read: %1").arg(e.Message()));
  }
  if (LFolder) {
    LDelivery.How = THl7Delivery::Folder;
    LDelivery.Settings.Folder = AParser.value(QStringLiteral("hl7"));
    // The folder must exist already; a mistyped path is refused here and not created.
    if (!QFileInfo(LDelivery.Settings.Folder).isDir())
      throw TUsageError(
          QStringLiteral("--hl7: the folder \"%1\" does not exist").arg(LDelivery.Settings.Folder));
    LDelivery.Target = QDir::toNativeSeparators(LDelivery.Settings.Folder);
  } else {
    LDelivery.How = THl7Delivery::Mllp;
    HostAndPort(AParser.value(QStringLiteral("hl7-send")), LDelivery.Settings);
    LDelivery.Target = AParser.value(QStringLiteral("hl7-send"));
  }
  if (AParser.isSet(QStringLiteral("hl7-timeout"))) {
    bool LOk = false;
    const int LSeconds = AParser.value(QStringLiteral("hl7-timeout")).toInt(&LOk);
    if (!LOk || LSeconds < 1 || LSeconds > 3600)
      throw TUsageError(QStringLiteral("--hl7-timeout takes whole seconds from 1 to 3600, not \"%1\"")
                            .arg(AParser.value(QStringLiteral("hl7-timeout"))));
    // The setting is in milliseconds. The upper limit of 3600 seconds gives 3600000, well within
    // an int.
    LDelivery.Settings.TimeoutMs = LSeconds * 1000;
  }
  LDelivery.LogPath = AParser.isSet(QStringLiteral("hl7-log")) ? AParser.value(QStringLiteral("hl7-log"))
                                                               : DefaultHl7LogPath();
  return LDelivery;
}

// Sends the run's results and tells each subject's outcome on AReport
// (standard output unless an output took it). Returns the exit status.
// ASent: what became of the run, when anything was handed to the receiver.
int Deliver(const TDelivery& ADelivery, const THl7Run& ARun, bool AResend, THl7SendMode AMode, FILE* AReport,
            QString* ASent) {
  // A run that fails QC is never sent as final results.
  if (!ARun.QcValid) {
    // Nothing has been handed over at this point, so ASent stays empty and the caller keeps no
    // entry of a sending.
    Say(QStringLiteral("nothing was sent: %1").arg(Hl7RunRefusal(ARun)));
    return ExitQcFailed;
  }
  if (ARun.Subjects.isEmpty()) {
    Say(QStringLiteral("nothing was sent: the run has no subject with a result"));
    return ExitNotDelivered;
  }
  THl7RunHistory LHistory;
  QString LError;
  // An unreadable log stops the sending: without it there is no telling whether these results have
  // gone out before.
  if (!ReadHl7RunHistory(ADelivery.LogPath, ARun.RunNumber, Hl7RunHash(ARun), LHistory, &LError)) {
    Say(QStringLiteral("nothing was sent: the message log cannot be read: %1").arg(LError));
    return ExitNotDelivered;
  }
  // A correction replaces the results sent before: that is what it is for.
  const bool LCorrectionOnly = ARun.Correction && LHistory.SameDelivered + LHistory.SameUnanswered == 0;
  // A run sent before needs an explicit resend, with one exception. A correction goes through when
  // neither SameDelivered nor SameUnanswered counts anything, since then its results are new. With
  // 3 of the same results delivered already, the correction too is stopped here with status 5.
  if (LHistory.WasSent() && !AResend && !LCorrectionOnly) {
    const QString LWhat = LHistory.SameDelivered + LHistory.SameUnanswered > 0
                              ? QStringLiteral("these results of run %1 were sent before")
                              : QStringLiteral("other results of run %1 were sent before");
    Say(QStringLiteral("nothing was sent: %1 (last on %2, see %3); --resend sends what did not arrive, "
                       "--resend-all the whole run")
            .arg(LWhat.arg(ARun.RunNumber), LHistory.LastSent.toLocalTime().toString(Qt::ISODate),
                 QDir::toNativeSeparators(ADelivery.LogPath)));
    return ExitSentBefore;
  }
  const THl7DeliveryReport LReport =
      DeliverHl7Run(ARun, ADelivery.Settings, ADelivery.How, ADelivery.LogPath, AMode);
  // No refusal and no subject means that there was nothing left to send, which counts as success.
  // A second run of --resend after everything arrived ends here, and ASent stays empty.
  if (LReport.RunRefusal.isEmpty() && LReport.Subjects.isEmpty()) {
    Say(QStringLiteral("nothing was sent: every result of run %1 arrived or was refused before")
            .arg(ARun.RunNumber));
    return ExitValid;
  }
  // Set as soon as an attempt was made, also when some or all subjects failed, so that the caller
  // can keep the attempt in the audit trail.
  if (ASent) *ASent = Hl7DeliverySummary(ARun.RunNumber, ADelivery.Target, LReport);
  QByteArray LLines;
  for (const THl7SubjectOutcome& LOutcome : LReport.Subjects) {
    QString LDetail = LOutcome.Reason;
    if (LOutcome.Outcome == THl7Outcome::Sent) {
      // A delivered result shows the file it was written to, or the answer code when there is no
      // file, with a reason in brackets behind it. Other outcomes show the reason alone.
      LDetail = !LOutcome.FileName.isEmpty() ? QDir::toNativeSeparators(LOutcome.FileName) : LOutcome.AckCode;
      if (!LOutcome.Reason.isEmpty()) LDetail += QStringLiteral(" (") + LOutcome.Reason + QLatin1Char(')');
    }
    // The output has one line per subject with TAB between its fields; a tab or line feed inside
    // the detail would shift the fields for whoever parses it.
    LDetail.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    LLines += (Hl7OutcomeText(LOutcome.Outcome) + QLatin1Char('\t') + LOutcome.SubjectID + QLatin1Char('\t') +
               LDetail + QLatin1Char('\n'))
                  .toUtf8();
  }
  WriteStd(AReport, LLines);
  // Sent and received both count as delivered. Of 10 subjects with 7 sent and 1 received, 8
  // arrived, so the message says 2 of 10 and the status is 4.
  const qsizetype LSent = LReport.Count(THl7Outcome::Sent) + LReport.Count(THl7Outcome::Received);
  if (LSent == LReport.Subjects.size()) return ExitValid;
  Say(LReport.RunRefusal.isEmpty()
          ? QStringLiteral(
                "%1 of %2 results were not delivered to %3 (%4 refused, %5 not sent, %6 of unknown "
                "delivery)")
                .arg(LReport.Subjects.size() - LSent)
                .arg(LReport.Subjects.size())
                .arg(ADelivery.Target)
                .arg(LReport.Count(THl7Outcome::Refused))
                .arg(LReport.Count(THl7Outcome::NotSent))
                .arg(LReport.Count(THl7Outcome::Unknown))
          : QStringLiteral("nothing was sent: %1").arg(LReport.RunRefusal));
  return ExitNotDelivered;
}

// One finished output held in memory: where it goes, with "-" for standard output, and its exact
// bytes. Analyze gathers these and writes none until all have been made.
struct TOutput {
  QString Path;
  QByteArray Bytes;
};

#if defined(TAVRIX_CLI_REPORT)
// The report through the report module: the files and their bytes.
QList<TOutput> ReportOutputs(const QCommandLineParser& AParser, const TRawdataContainer& AData, const TStdCalc& AStd,
                             const TMtrlCalculator& AMtrl) {
  const QString LTarget = AParser.value(QStringLiteral("pdf"));
  // A report cannot share standard output with the texts, and an individual report may be many
  // files.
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
    // The other report types cover several subjects, so naming one would have no effect.
    if (LOptions.Type != TReportOptions::rtSingle) throw TUsageError(QStringLiteral("--subject goes with --report single"));
    const QString LSubjectID = AParser.value(QStringLiteral("subject"));
    const QStringList LIDs = AData.IDArray();
    // Takes the first position with that ID that also has a kind of result; one without is passed
    // over even if the name fits. When none fits, LSample stays -1 and the check below refuses.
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
    // A report that cannot be made ends the command as bad input. No output has been written by
    // then, because the files are still only bytes in memory.
    throw TUsageError(e.Message());
  }
  QList<TOutput> LOutputs;
  if (LOptions.Type != TReportOptions::rtIndividual) {
    // Group and single reports are one file under the name given; value(0) gives empty bytes
    // rather than failing if the list is empty.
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
  // Names and files are matched by position, so both must come in the order of the same report and
  // options; the loop stops at the shorter list.
  for (int k = 0; k < LNames.size() && k < LFiles.size(); ++k) LOutputs << TOutput{LNames[k], LFiles[k]};
  return LOutputs;
}
#endif

// The store the history commands use: --store names an SQLite file,
// otherwise the one chosen in the window's options.
TStoreConfig StoreOf(const QCommandLineParser& AParser) {
  if (AParser.isSet(QStringLiteral("store"))) {
    TStoreConfig LConfig;
    // Made absolute here, so the path does not depend on how the module that opens it treats the
    // current directory.
    LConfig.SqlitePath = QFileInfo(AParser.value(QStringLiteral("store"))).absoluteFilePath();
    return LConfig;
  }
  return TsvcOption().HistoryStore();
}

// Looks up a function of the history module by name. The cast is unchecked: TEntry has to be the
// exact type of the function that ASymbol names, or the call through it is undefined. A symbol
// that cannot be found becomes a refusal with the loader's reason.
template <typename TEntry>
TEntry HistoryEntry(const char* ASymbol) {
  QString LError;
  const auto LEntry =
      reinterpret_cast<TEntry>(ModuleSymbol(QStringLiteral("tavrix_history_module"), ASymbol, &LError));
  if (!LEntry) throw TUsageError(QStringLiteral("the run history cannot be used: %1").arg(LError));
  return LEntry;
}

// Keeps AEvent in the run history, with ARun unless it is null. A store
// that cannot be reached keeps nothing from the analysis: the entries wait
// in the outbox for the next time the store answers.
void Record(const QCommandLineParser& AParser, TAuditEvent AEvent, const TRawdataContainer& AData,
            const QString& AFile, const TRunRecord* ARun) {
  // Looked up before the call is filled in, so without the module the command ends before any of
  // its settings are read.
  const auto LRecord = HistoryEntry<TRecordRunEntry>("TavrixRecordRun");
  THistoryRecordCall LCall;
  LCall.Store = StoreOf(AParser);
  LCall.AnchorFolder = TsvcOption().AnchorFolder();
  LCall.BaselineRuns = TsvcOption().QcBaselineRuns();
  const TGeneralInfo LInfo = AData.Properties();
  // The test is identified by date, run number and kit batch as they are in AData now; properties
  // changed after this call do not reach the entry.
  AEvent.TestId = QStringLiteral("%1 / %2 / %3").arg(LInfo.RunDateText(), LInfo.RunNumber(), LInfo.KitBatchNumber());
  AEvent.TestFile = AFile;
  // The event is copied into the call, so its test ID and file must be set before this line.
  LCall.Event = AEvent;
  LCall.WithRun = ARun != nullptr;
  if (ARun) LCall.Run = *ARun;
  THistoryRecordOutcome LOutcome;
  // Failures come back in the outcome's texts, each checked below; one call can bring several of
  // them.
  LRecord(&LCall, &LOutcome);
  // Where the trail now ends, for the messages sent after it.
  if (LOutcome.Head.Seq > 0) SetCurrentAuditHead(LOutcome.Head);
  // Tested first because it is the one outcome that loses the entry. The exception ends the
  // command with status 7, so a release that could not be kept is not followed by a sending. The
  // cases below are told on standard error and the command goes on.
  if (!LOutcome.NotKept.isEmpty())
    throw TNotKeptError(
        QStringLiteral("the run history cannot be reached (%1), and nothing could be kept on this "
                       "computer either (%2): the entry is lost")
            .arg(LOutcome.StoreDown, LOutcome.NotKept));
  if (!LOutcome.StoreDown.isEmpty())
    WriteStd(stderr,
             QStringLiteral("tavrix-cli: the run history cannot be reached (%1); the entry is kept and will be "
                            "sent when it answers\n")
                 .arg(LOutcome.StoreDown)
                 .toUtf8());
  if (!LOutcome.NotAnchored.isEmpty())
    WriteStd(stderr,
             QStringLiteral("tavrix-cli: warning: the release's anchor could not be written (%1); keep "
                            "this line instead: %2\n")
                 .arg(LOutcome.NotAnchored, LOutcome.Head.Text())
                 .toUtf8());
  for (const QString& LLine : LOutcome.TrendBroken)
    WriteStd(stderr, QStringLiteral("tavrix-cli: %1\n").arg(LLine).toUtf8());
}

// The run and its "calculate" entry, as the window records them.
void RecordRun(const QCommandLineParser& AParser, const TRawdataContainer& AData, const TStdCalc& AStd,
               const TMtrlCalculator& AMtrl, const QString& AFile) {
  // Built from the same three objects as the outputs, so the recorded run and the files describe
  // one calculation. An invalid run is recorded as well, with that in its entry.
  const TRunRecord LRun = TRunRecord::FromCalculation(AData, AStd, AMtrl, AFile, false);
  Record(AParser,
         TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Calculate),
                           AStd.Valid() ? QStringLiteral("valid run (tavrix-cli)")
                                        : QStringLiteral("invalid run (tavrix-cli)")),
         AData, AFile, &LRun);
}

// Returns an invalid QDate when the option is absent, which callers read as no limit. A day that
// does not exist, such as 2023-02-29, is refused.
QDate DateOption(const QCommandLineParser& AParser, const QString& AName) {
  if (!AParser.isSet(AName)) return {};
  const QDate LDate = QDate::fromString(AParser.value(AName), Qt::ISODate);
  if (!LDate.isValid())
    throw TUsageError(
        QStringLiteral("--%1 \"%2\" is not a date of the form YYYY-MM-DD").arg(AName, AParser.value(AName)));
  return LDate;
}

// "audit verify", "audit export" and "audit anchor".
int Audit(const QCommandLineParser& AParser, const QStringList& AArgs) {
  // value() gives an empty string when the word is missing, so plain "audit" meets the same
  // refusal as a wrong word.
  const QString LWhat = AArgs.value(1);
  const QStringList LCommands = {QStringLiteral("verify"), QStringLiteral("export"),
                                 QStringLiteral("anchor")};
  if (AArgs.size() != 2 || !LCommands.contains(LWhat))
    throw TUsageError(QStringLiteral("audit takes \"verify\", \"export\" or \"anchor\""));
  // The parser knows the options of all commands together, so each command has to refuse those
  // that are not its own. Otherwise "audit verify --from" would look as if it checked a part of
  // the trail.
  QStringList LAllowed = {QStringLiteral("store")};
  if (LWhat == QLatin1String("verify")) LAllowed << QStringLiteral("anchor") << QStringLiteral("anchor-file");
  if (LWhat == QLatin1String("export"))
    LAllowed << QStringLiteral("from") << QStringLiteral("to") << QStringLiteral("output");
  for (const QString& LName : AParser.optionNames())
    if (!LAllowed.contains(LName)) throw TUsageError(QStringLiteral("audit %1 does not take --%2").arg(LWhat, LName));
  THistoryAuditCall LCall;
  LCall.Store = StoreOf(AParser);
  LCall.What = LWhat == QLatin1String("verify")   ? THistoryAuditCall::awVerify
               : LWhat == QLatin1String("export") ? THistoryAuditCall::awExport
                                                  : THistoryAuditCall::awAnchor;
  LCall.Filter.From = DateOption(AParser, QStringLiteral("from"));
  LCall.Filter.To = DateOption(AParser, QStringLiteral("to"));
  // Compared only when both are given. The same day twice is allowed and means that one day.
  if (LCall.Filter.From.isValid() && LCall.Filter.To.isValid() && LCall.Filter.To < LCall.Filter.From)
    throw TUsageError(QStringLiteral("--to is before --from"));
  for (const QString& LText : AParser.values(QStringLiteral("anchor"))) {
    TAnchor LAnchor;
    // Each anchor is parsed before the store is opened, so a mistyped one ends in a usage error
    // and is not mistaken for a broken trail.
    if (!TAnchor::Parse(LText, LAnchor))
      throw TUsageError(
          QStringLiteral("--anchor \"%1\" is not of the form N:HASH (an entry number, a colon and at "
                         "least 12 hex digits of its hash)")
              .arg(LText));
    LCall.Anchors << LAnchor;
  }
  for (const QString& LFile : AParser.values(QStringLiteral("anchor-file"))) {
    // One anchor per line, "N:HASH" first; whatever follows on the line
    // (when, which run) is for the reader.
    const QByteArray LBytes = ReadInput(LFile);
    int LLine = 0;
    for (const QByteArray& LRaw : LBytes.split('\n')) {
      // Counted before blank and comment lines are skipped, so the number in the message is the
      // one an editor shows.
      ++LLine;
      // Trimming also removes the carriage return of files with Windows line ends.
      const QString LText = QString::fromUtf8(LRaw).trimmed();
      if (LText.isEmpty() || LText.startsWith(QLatin1Char('#'))) continue;
      TAnchor LAnchor;
      // Takes the part before the first white space: "120:HASH run 7" leaves "120:HASH".
      if (!TAnchor::Parse(LText.section(QRegularExpression(QStringLiteral("\\s")), 0, 0), LAnchor))
        throw TUsageError(QStringLiteral("%1, line %2: \"%3\" does not start with an anchor N:HASH")
                              .arg(LFile)
                              .arg(LLine)
                              .arg(LText.left(60)));
      LCall.Anchors << LAnchor;
    }
  }
  const QString LOutput =
      AParser.isSet(QStringLiteral("output")) ? AParser.value(QStringLiteral("output")) : QStringLiteral("-");

  THistoryAuditOutcome LOutcome;
  // One entry point serves all three commands, and LCall.What picks which parts of the outcome are
  // filled and used below.
  HistoryEntry<TAuditTrailEntry>("TavrixAuditTrail")(&LCall, &LOutcome);
  // An error means that the trail could not be examined, status 2, which is kept apart from a
  // trail that was examined and found broken, status 6.
  if (!LOutcome.Error.isEmpty()) throw TUsageError(LOutcome.Error);
  if (LOutcome.FromCopy && LCall.What != THistoryAuditCall::awAnchor)
    WriteStd(stderr,
             QByteArrayLiteral("tavrix-cli: the store cannot be written here; a copy of it was read\n"));
  // The anchor alone goes to standard output, so its line can be appended as it is to a file for
  // --anchor-file.
  if (LCall.What == THistoryAuditCall::awAnchor) {
    WriteStd(stdout, (LOutcome.Head.Text() + QLatin1Char('\n')).toUtf8());
    return ExitValid;
  }
  if (LCall.What == THistoryAuditCall::awVerify) {
    // Warnings do not change the status; they are written first so that they also appear when the
    // chain turns out to be broken.
    for (const QString& LWarning : LOutcome.Check.Warnings)
      WriteStd(stderr, QStringLiteral("tavrix-cli: warning: %1\n").arg(LWarning).toUtf8());
    if (!LOutcome.Check.Intact) {
      WriteStd(stderr, QStringLiteral("tavrix-cli: the audit trail is broken at entry %1: %2\n")
                           .arg(LOutcome.Check.BrokenAt)
                           .arg(LOutcome.Check.Problem)
                           .toUtf8());
      return ExitChainBroken;
    }
    const qint64 LEvents = LOutcome.Check.Events;
    QString LText = LEvents == 1 ? QStringLiteral("The audit trail is intact: 1 entry")
                                 : QStringLiteral("The audit trail is intact: %1 entries").arg(LEvents);
    LText += LOutcome.Check.Runs == 1 ? QStringLiteral(", 1 run record")
                                      : QStringLiteral(", %1 run records").arg(LOutcome.Check.Runs);
    if (LOutcome.Check.Anchors > 0)
      LText += LOutcome.Check.Anchors == 1 ? QStringLiteral(", 1 anchor held")
                                           : QStringLiteral(", %1 anchors held").arg(LOutcome.Check.Anchors);
    WriteStd(stdout, (LText + QStringLiteral(".\n")).toUtf8());
    return ExitValid;
  }
  // The whole CSV is made in memory before the target is opened.
  const QByteArray LCsv = AuditEventsCsv(LOutcome.Events).toUtf8();
  if (LOutput == QLatin1String("-")) {
    if (!WriteStd(stdout, LCsv))
      throw TUsageError(QStringLiteral("standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    return ExitValid;
  }
  try {
    SaveFileBytes(LOutput, LCsv);
  } catch (const EAbstractException& e) {
    throw TUsageError(e.Message());
  }
  return ExitValid;
}

// "store init": the shared PostgreSQL store made safe from rewrites, by the
// lab's database administrator (or its script, --print).
int StoreInit(const QCommandLineParser& AParser, const QStringList& AArgs) {
  if (AArgs.size() != 2 || AArgs[1] != QLatin1String("init"))
    throw TUsageError(QStringLiteral("store takes \"init\""));
  const QStringList LAllowed = {QStringLiteral("print"),    QStringLiteral("owner-role"),
                                QStringLiteral("app-role"), QStringLiteral("host"),
                                QStringLiteral("port"),     QStringLiteral("database"),
                                QStringLiteral("user")};
  for (const QString& LName : AParser.optionNames())
    if (!LAllowed.contains(LName))
      throw TUsageError(QStringLiteral("store init does not take --%1").arg(LName));
  THistoryInitCall LCall;
  // With --print the statements are returned as text to be run by hand, so no database has to be
  // named.
  LCall.Print = AParser.isSet(QStringLiteral("print"));
  // The two role names have fixed defaults, the ones the usage text mentions; both are passed on
  // whether the store is set up or the script printed.
  LCall.Owner = AParser.isSet(QStringLiteral("owner-role")) ? AParser.value(QStringLiteral("owner-role"))
                                                            : QStringLiteral("tavrin_owner");
  LCall.App = AParser.isSet(QStringLiteral("app-role")) ? AParser.value(QStringLiteral("app-role"))
                                                        : QStringLiteral("tavrin_app");
  // Naming a database makes the command line the sole source of the connection: host, user and
  // port come from it, and one that is missing is not filled in from the window's options.
  if (AParser.isSet(QStringLiteral("database"))) {
    LCall.Store.Kind = TStoreConfig::skPostgres;
    LCall.Store.Database = AParser.value(QStringLiteral("database"));
    LCall.Store.Host = AParser.value(QStringLiteral("host"));
    LCall.Store.User = AParser.value(QStringLiteral("user"));
    if (AParser.isSet(QStringLiteral("port"))) {
      bool LOk = false;
      LCall.Store.Port = AParser.value(QStringLiteral("port")).toInt(&LOk);
      if (!LOk) throw TUsageError(QStringLiteral("--port takes a number"));
    }
  } else if (!LCall.Print) {
    // Without --database the connection comes from the window's options, so a host, port or user
    // given alone would be mixed into nothing and is refused.
    for (const char* LName : {"host", "port", "user"})
      if (AParser.isSet(QString::fromLatin1(LName)))
        throw TUsageError(QStringLiteral("--%1 goes with --database").arg(QString::fromLatin1(LName)));
    LCall.Store = TsvcOption().HistoryStore();
    // The roles exist only on a PostgreSQL server; when the window's options choose another kind
    // of store there is nothing to set up.
    if (LCall.Store.Kind != TStoreConfig::skPostgres)
      throw TUsageError(
          QStringLiteral("store init sets up a shared PostgreSQL store: give --database (and --host, "
                         "--port, --user) or choose the store in the window's options"));
  }
  THistoryInitOutcome LOutcome;
  HistoryEntry<TStoreInitEntry>("TavrixStoreInit")(&LCall, &LOutcome);
  if (!LOutcome.Error.isEmpty()) throw TUsageError(LOutcome.Error);
  if (LCall.Print) {
    // The heading lines start with two dashes, which SQL reads as comments, so the output can be
    // fed to the database as it stands.
    QString LText = QStringLiteral(
                        "-- Tavrin's shared run history on a new, empty PostgreSQL database, run once by its "
                        "administrator.\n"
                        "-- The workstations' accounts are made members of %1:  GRANT %1 TO <account>;\n")
                        .arg(LCall.App);
    // The statements come without their final semicolon, and it is added here.
    for (const QString& LStatement : LOutcome.Script) LText += LStatement + QStringLiteral(";\n");
    WriteStd(stdout, LText.toUtf8());
    return ExitValid;
  }
  WriteStd(stdout, QStringLiteral("The store %1 is set up: its schema belongs to %2; make the workstations' "
                                  "accounts members of %3 (GRANT %3 TO <account>).\n")
                       .arg(LOutcome.Store, LCall.Owner, LCall.App)
                       .toUtf8());
  return ExitValid;
}

// A line of a secret, read a byte at a time so that nothing after its end
// is taken from a pipe; without its line end. Empty at once when AFd
// reaches its end first.
QByteArray ReadSecretLine(int AFd) {
  // An empty result stands for an empty first line as well as for no input at all; the password
  // check that follows decides about it.
  QByteArray LLine;
  char LByte = 0;
  for (;;) {
    const ssize_t LRead = ::read(AFd, &LByte, 1);
    // A signal can interrupt the read before a byte has come; that is neither the end nor an
    // error, so the read is repeated.
    if (LRead < 0 && errno == EINTR) continue;
    if (LRead <= 0 || LByte == '\n') break;
    // Tested before the byte is added: 4096 bytes followed by a line end pass, and one more byte
    // is refused. This bounds what an endless input such as a device can make it hold.
    if (LLine.size() >= 4096) throw TUsageError(QStringLiteral("the password is longer than 4096 bytes"));
    LLine.append(LByte);
  }
  // A file with Windows line ends leaves a carriage return that is not part of the password.
  if (LLine.endsWith('\r')) LLine.chop(1);
  return LLine;
}

// The signer's password from --password-file: its first line. A regular
// file that other accounts can read holds no secret and is refused.
// An open descriptor, closed on every way out.
class TDescriptor {
 public:
  // Takes over the descriptor and may be given the -1 of a failed open, which the destructor
  // leaves alone. Copying is ruled out, since two owners would close the same number twice.
  explicit TDescriptor(int AFd) : FFd(AFd) {}
  ~TDescriptor() {
    if (FFd >= 0) ::close(FFd);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Fd() const { return FFd; }

 private:
  int FFd;
};

QByteArray PasswordFromFile(const QString& APath) {
  // The close-on-exec flag keeps the open secret from being passed to a program started later.
  const TDescriptor LFile(::open(QFile::encodeName(APath).constData(), O_RDONLY | O_CLOEXEC));
  if (LFile.Fd() < 0)
    throw TUsageError(
        QStringLiteral("--password-file %1: %2").arg(APath, QString::fromLocal8Bit(std::strerror(errno))));
  struct stat LStat {};
  // Looks at the descriptor already open, not at the path again, so what is checked is what is
  // read. Mode 0640 leaves a group bit and is refused, 0600 leaves none; a pipe is not a regular
  // file and passes.
  if (::fstat(LFile.Fd(), &LStat) == 0 && S_ISREG(LStat.st_mode) && (LStat.st_mode & (S_IRWXG | S_IRWXO)))
    throw TUsageError(
        QStringLiteral("--password-file %1 can be read by other accounts; make it readable by its "
                       "owner only (chmod 600 %1)")
            .arg(APath));
  return ReadSecretLine(LFile.Fd());
}

// The signer's password typed at the terminal, not shown as it is typed.
QByteArray PasswordFromTerminal(const QString& APrompt) {
  // Opens the terminal itself, so the prompt works while standard input carries the plate and
  // standard output goes to a file. A job without a terminal fails here and is pointed to
  // --password-file.
  const TDescriptor LTerminal(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
  if (LTerminal.Fd() < 0)
    throw TUsageError(
        QStringLiteral("signing a release needs the signer's password: type it at a terminal, or give "
                       "--password-file FILE"));
  const int LFd = LTerminal.Fd();
  termios LBefore{};
  // If the modes cannot be read they are not changed either, and the guard below then has nothing
  // to restore.
  const bool LHasModes = ::tcgetattr(LFd, &LBefore) == 0;
  if (LHasModes) {
    // A copy with only the echo bit cleared: line editing and the interrupt key work as before.
    // TCSAFLUSH also drops keys typed before the prompt appeared.
    termios LQuiet = LBefore;
    LQuiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(LFd, TCSAFLUSH, &LQuiet);
  }
  // The terminal echoes again whatever happens while reading.
  const auto LRestore = qScopeGuard([&] {
    // The guard is declared after LTerminal, so it runs before the descriptor is closed. It also
    // runs when ReadSecretLine throws for too long a line.
    if (LHasModes) ::tcsetattr(LFd, TCSAFLUSH, &LBefore);
  });
  const QByteArray LPrompt = APrompt.toLocal8Bit();
  [[maybe_unused]] const ssize_t LShown =
      ::write(LFd, LPrompt.constData(), static_cast<size_t>(LPrompt.size()));
  QByteArray LPassword = ReadSecretLine(LFd);
  // The Enter key was not echoed, so this puts the next message on its own line.
  [[maybe_unused]] const ssize_t LEnd = ::write(LFd, "\n", 1);
  return LPassword;
}

// Releases the calculated run in AData: refused (exit 3) when it fails its
// QC or the QC trend rejects it without --override-reason, (exit 4) when a
// subject has no real ID, (exit 8) when the signer's password is refused;
// each reason a line on standard error. AAction and AEntry get the audit
// trail's entry: a new release, or the refused signature.
int Release(const QCommandLineParser& AParser, TRawdataContainer& AData, const TStdCalc& AStd,
            const TMtrlCalculator& AMtrl, const QString& AFile, QString* AAction, QString* AEntry) {
  // All problems are listed at once, so the operator can correct them together and need not try
  // again for each.
  const QStringList LProblems = ReleaseRefusals(AData, AStd, AMtrl);
  for (const QString& LProblem : LProblems) Say(QStringLiteral("not released: ") + LProblem);
  // The status tells the cause: a valid run stopped by its subjects gives 4, an invalid run gives
  // 3.
  if (!LProblems.isEmpty()) return AStd.Valid() ? ExitNotDelivered : ExitQcFailed;
  const TReleaseState LLast = AData.Release();
  // Asking to release what is released already succeeds without a new signature. AEntry stays
  // empty, so no second release entry is kept, while a sending can still follow.
  if (LLast.IsReleased() && !LLast.IsAmending()) return ExitValid;  // released before, unchanged

  // The QC trend of the run as if it were recorded now.
  const auto LCheck = HistoryEntry<TRecordRunEntry>("TavrixRecordRun");
  THistoryRecordCall LCall;
  LCall.Store = StoreOf(AParser);
  LCall.BaselineRuns = TsvcOption().QcBaselineRuns();
  // Asks for the verdict only. The real entry is made after the outputs, once it is known whether
  // the release was signed.
  LCall.CheckOnly = true;
  LCall.Run = TRunRecord::FromCalculation(AData, AStd, AMtrl, AFile, false);
  THistoryRecordOutcome LOutcome;
  LCheck(&LCall, &LOutcome);
  // An unreachable store is told but does not by itself stop the release, so a laboratory can
  // still work while its server is down.
  if (!LOutcome.StoreDown.isEmpty())
    Say(QStringLiteral("the QC trend was not checked: the run history cannot be reached (%1)")
            .arg(LOutcome.StoreDown));
  const QString LOverride = AParser.value(QStringLiteral("override-reason")).simplified();
  // simplified() above turns a reason made of blanks into an empty one, so it does not override. A
  // reason given for a run that the trend accepts is not used.
  if (!LOutcome.TrendRejects.isEmpty() && LOverride.isEmpty()) {
    for (const QString& LRule : LOutcome.TrendRejects) Say(QStringLiteral("not released: ") + LRule);
    Say(QStringLiteral(
        "the QC trend rejects the run; --override-reason TEXT releases it anyway, with the reason "
        "kept in the audit trail"));
    return ExitQcFailed;
  }
  // The release is signed: the signer's account and password, checked by
  // the system.
  const QString LSigner = AParser.isSet(QStringLiteral("signer"))
                              ? AParser.value(QStringLiteral("signer")).trimmed()
                              : CurrentAccount();
  // Amending release 2 is signed and recorded as version 3; the number also picks the meaning
  // shown in the prompt.
  const int LVersion = LLast.Version + 1;
  // Asked for only after the other refusals, so nobody types a password for a run that could not
  // be released anyway.
  QByteArray LPassword =
      AParser.isSet(QStringLiteral("password-file"))
          ? PasswordFromFile(AParser.value(QStringLiteral("password-file")))
          : PasswordFromTerminal(
                QStringLiteral("Password of %1, signing the release of run %2 (meaning: %3): ")
                    .arg(LSigner, AData.Properties().RunNumber().trimmed(), SignatureMeaning(LVersion)));
  const TAccountCheck LSignature = CheckAccountPassword(LSigner, LPassword);
  // The refused attempt leaves AData as it was, so the outputs are written as not released. The
  // two texts are filled in for the caller, which keeps the attempt in the audit trail.
  if (!LSignature.Passed()) {
    Say(QStringLiteral("not released: the signature of %1 was refused: %2").arg(LSigner, LSignature.Problem));
    *AAction = QString::fromLatin1(TAuditEvent::SignRefused);
    *AEntry = QStringLiteral("release %1 not signed: the signature of %2 was refused (tavrix-cli)")
                  .arg(LVersion)
                  .arg(LSigner);
    return ExitNotSigned;
  }
  const TReleaseState LNext =
      NextRelease(LLast, LSigner, QDateTime::currentDateTimeUtc(), PrintedNameOf(LSigner));
  // From here on AData carries the release, and the saved test, the reports and the messages made
  // from it all show the same state.
  AData.SetRelease(LNext);
  *AAction = QString::fromLatin1(TAuditEvent::Release);
  *AEntry = ReleaseAuditText(LNext, LOutcome.TrendRejects.isEmpty()
                                        ? QString()
                                        : TrendOverride(LOutcome.TrendRejects, LOverride)) +
            QStringLiteral(" (tavrix-cli)");
  return ExitValid;
}

// The texts the command takes as entries pass the check typed entries pass;
// a refusal names the option.
void CheckTextOptions(const QCommandLineParser& AParser) {
  // These are free texts that end up in the test, in reports or in the audit trail. Options that
  // are absent are skipped, so the check does not make any of them required.
  QStringList LOptions = {QStringLiteral("run-number"), QStringLiteral("kit-batch"),
                          QStringLiteral("operator")};
#if defined(TAVRIX_CLI_REPORT)
  LOptions << QStringLiteral("subject");
#endif
  LOptions << QStringLiteral("override-reason") << QStringLiteral("signer");
  for (const QString& LOption : LOptions) {
    if (!AParser.isSet(LOption)) continue;
    const QString LProblem = EntryProblem(AParser.value(LOption));
    if (!LProblem.isEmpty()) throw TUsageError(QStringLiteral("--%1: %2").arg(LOption, LProblem));
  }
}

// "review TEST": a second person's signed review of the release a saved
// test holds. The releaser's own account, an unreleased or amended test and
// a second review are refused (exit 2); a refused password exits 8 with the
// attempt kept in the trail. The reviewed test is saved in place.
int Review(const QCommandLineParser& AParser, const QStringList& AArgs) {
  if (AArgs.size() != 2) throw TUsageError(QStringLiteral("review takes one saved test (.zvd)"));
  const QStringList LAllowed = {QStringLiteral("signer"), QStringLiteral("password-file"),
                                QStringLiteral("store")};
  // Options that analyze takes, such as --save, are refused too: the review changes the test file
  // in place and has no other output.
  for (const QString& LName : AParser.optionNames())
    if (!LAllowed.contains(LName)) throw TUsageError(QStringLiteral("review does not take --%1").arg(LName));
  CheckTextOptions(AParser);
  const QString LFile = AArgs[1];
  if (!IsTestFile(LFile))
    throw TUsageError(QStringLiteral("review takes a saved test (.zvd), not \"%1\"").arg(LFile));
  TRawdataContainer LData;
  try {
    // ReadInput refuses with TUsageError, which this handler does not catch; the handler is for
    // contents that cannot be read as a test.
    LData.LoadFromBytes(ReadInput(LFile), QFileInfo(LFile).fileName());
  } catch (const EAbstractException& e) {
    throw TUsageError(e.Message());
  }
  const TReleaseState LRelease = LData.Release();
  // The account is settled before the refusals are checked, because one of them compares it with
  // the account that released.
  const QString LReviewer = AParser.isSet(QStringLiteral("signer"))
                                ? AParser.value(QStringLiteral("signer")).trimmed()
                                : CurrentAccount();
  // Comes before the password is asked for, and leaves no entry in the trail, unlike a refused
  // signature.
  if (const QString LRefusal = ReviewRefusal(LRelease, LReviewer); !LRefusal.isEmpty())
    throw TUsageError(QStringLiteral("not reviewed: ") + LRefusal);
  QByteArray LPassword =
      AParser.isSet(QStringLiteral("password-file"))
          ? PasswordFromFile(AParser.value(QStringLiteral("password-file")))
          : PasswordFromTerminal(QStringLiteral("Password of %1, signing the review of release %2 of run %3 "
                                                "(meaning: reviewed): ")
                                     .arg(LReviewer)
                                     .arg(LRelease.Version)
                                     .arg(LData.Properties().RunNumber().trimmed()));
  const TAccountCheck LSignature = CheckAccountPassword(LReviewer, LPassword);
  // The trail keeps the absolute path, which still means something when it is read from another
  // folder.
  const QString LAbsolute = QFileInfo(LFile).absoluteFilePath();
  if (!LSignature.Passed()) {
    Say(QStringLiteral("not reviewed: the signature of %1 was refused: %2")
            .arg(LReviewer, LSignature.Problem));
    // No run record goes with it, since nothing was calculated; the entry holds the refused
    // attempt alone. The test file is not written on this path.
    Record(
        AParser,
        TAuditEvent::Make(QString::fromLatin1(TAuditEvent::SignRefused),
                          QStringLiteral("review of release %1 not signed: the signature of %2 was refused "
                                         "(tavrix-cli)")
                              .arg(LRelease.Version)
                              .arg(LReviewer)),
        LData, LAbsolute, nullptr);
    return ExitNotSigned;
  }
  const TReleaseState LReviewed =
      ReviewedRelease(LRelease, LReviewer, QDateTime::currentDateTimeUtc(), PrintedNameOf(LReviewer));
  LData.SetRelease(LReviewed);
  try {
    // Saved before the entry is made, so a file that cannot be written does not leave the trail
    // telling of a review that the test does not hold.
    LData.SaveToFile(LFile, true);
  } catch (const EAbstractException& e) {
    throw TUsageError(e.Message());
  }
  Record(AParser,
         TAuditEvent::Make(QString::fromLatin1(TAuditEvent::Review),
                           ReviewAuditText(LReviewed) + QStringLiteral(" (tavrix-cli)")),
         LData, LAbsolute, nullptr);
  Say(QStringLiteral("reviewed: ") + ReleaseStateText(LReviewed));
  return ExitValid;
}

// Works in stages whose order matters: options and input are checked, the test is loaded and
// calculated, then released, then its outputs are made and committed, then history and audit
// entries are kept, and sending comes last. A refusal before the commit therefore leaves no output
// file changed.
int Analyze(const QCommandLineParser& AParser, const QString& AInput) {
  CheckTextOptions(AParser);
  TRawdataContainer LData;
  const QByteArray LRaw = ReadInput(AInput);
  // A plate from standard input is never taken for a saved test, since there is no suffix to go
  // by; this also decides below whether --kit is required.
  const bool LFromFile = AInput != QLatin1String("-") && IsTestFile(AInput);
  const int LBlock = BlockOption(AParser);
  if (LFromFile && AParser.isSet(QStringLiteral("block")))
    throw TUsageError(
        QStringLiteral("--block goes with a plate reader's export or a plate text, not a saved file"));
  // Read here although sending comes last, so a wrong port or a missing folder is found before a
  // release has been signed.
  const TDelivery LDelivery = DeliveryOptions(AParser);
  // The parser accepts the options of the other commands too. Here and in the next loop they are
  // refused with the name of the command they belong to.
  for (const char* LAuditOnly : {"from", "to", "output", "anchor", "anchor-file"})
    if (AParser.isSet(QString::fromLatin1(LAuditOnly)))
      throw TUsageError(QStringLiteral("--%1 goes with \"audit\"").arg(QString::fromLatin1(LAuditOnly)));
  for (const char* LInitOnly : {"print", "owner-role", "app-role", "host", "port", "database", "user"})
    if (AParser.isSet(QString::fromLatin1(LInitOnly)))
      throw TUsageError(QStringLiteral("--%1 goes with \"store init\"").arg(QString::fromLatin1(LInitOnly)));
  // Sending implies a release, as results must not leave the laboratory unsigned. From here on
  // --hl7 and --hl7-send behave as if --release had been given.
  const bool LRelease = AParser.isSet(QStringLiteral("release")) || LDelivery.Wanted;
  // The store is used for recording, for a release's trend check and for its entries; without any
  // of these the option would do nothing.
  if (AParser.isSet(QStringLiteral("store")) && !AParser.isSet(QStringLiteral("record")) && !LRelease)
    throw TUsageError(QStringLiteral("--store goes with --record, --release, sending or \"audit\""));
  for (const char* LReleaseOnly : {"override-reason", "signer", "password-file"})
    if (AParser.isSet(QString::fromLatin1(LReleaseOnly)) && !LRelease)
      throw TUsageError(
          QStringLiteral("--%1 goes with --release or sending").arg(QString::fromLatin1(LReleaseOnly)));
  if (AParser.isSet(QStringLiteral("resend")) && AParser.isSet(QStringLiteral("resend-all")))
    throw TUsageError(QStringLiteral("--resend and --resend-all cannot be used together; choose one"));

  // Stays cmNone for a saved file without --kit, and the file's own layout is then kept.
  TCriteriaMaterial LKit = cmNone;
  if (AParser.isSet(QStringLiteral("kit"))) {
    const QString LValue = AParser.value(QStringLiteral("kit"));
    const std::optional<TKitDefinition> LFound = FindKit(LValue);
    if (!LFound)
      throw TUsageError(QStringLiteral("--kit takes %1, not \"%2\"").arg(KitChoicesText(), LValue));
    LKit = LFound->Kind;
  } else if (!LFromFile) {
    throw TUsageError(QStringLiteral("a plate text needs --kit to lay it out: %1").arg(KitChoicesText()));
  }

  double LRunDate = 0;
  const bool LHasDate = AParser.isSet(QStringLiteral("run-date"));
  // Parsed before the plate is loaded, but applied after it, since loading brings properties of
  // its own.
  if (LHasDate) {
    const QDate LDate = QDate::fromString(AParser.value(QStringLiteral("run-date")), Qt::ISODate);
    if (!LDate.isValid())
      throw TUsageError(QStringLiteral("--run-date \"%1\" is not a date of the form YYYY-MM-DD")
                            .arg(AParser.value(QStringLiteral("run-date"))));
    LRunDate = DateToDayNumber(LDate);
  }

  // Remains invalid for a saved test, which has its run date among its properties already.
  QDate LReadDate;
  try {
    if (LFromFile) {
      // The file name goes along with the bytes; the file is not opened a second time, so what was
      // limited in size is what is loaded.
      LData.LoadFromBytes(LRaw, QFileInfo(AInput).fileName());
    } else {
      const TPlateIntake LIntake = PlateIntakeOfBytes(LRaw, InputName(AInput));
      TakePlate(LData, LIntake, LBlock);
      LReadDate = LIntake.ReadDate(LBlock);
    }
    // Runs after loading, so --kit replaces the layout of a saved file as well.
    if (LKit != cmNone) LData.AssignDefault(LKit);
  } catch (const EAbstractException& e) {
    throw TUsageError(e.Message());
  }

  // Released results change only as an amendment, with its reason, in the window.
  const TPlateSnapshot LLoaded = LData.Snapshot();

  // Starts from the properties loaded and changes only those given. For the run date --run-date
  // wins, then the date in the export's header, and otherwise it stays as loaded.
  TGeneralInfo LInfo = LData.Properties();
  if (LHasDate)
    LInfo.SetRunDate(LRunDate);
  else if (LReadDate.isValid())
    LInfo.SetRunDate(DateToDayNumber(LReadDate));  // the reader's date, as the window's import takes it
  if (AParser.isSet(QStringLiteral("run-number"))) LInfo.SetRunNumber(AParser.value(QStringLiteral("run-number")));
  if (AParser.isSet(QStringLiteral("kit-batch"))) LInfo.SetKitBatchNumber(AParser.value(QStringLiteral("kit-batch")));
  if (AParser.isSet(QStringLiteral("operator"))) LInfo.SetOperator(AParser.value(QStringLiteral("operator")));
  try {
    LData.AssignProperties(LInfo);
  } catch (const EAbstractException& e) {
    throw TUsageError(e.Message());
  }

  if (AParser.isSet(QStringLiteral("names"))) {
    const QString LList = AParser.value(QStringLiteral("names"));
    try {
      // Needs the layout and the properties in place, because the list's rows are matched to the
      // subjects that LData holds by now.
      ApplyWorklist(LData, ReadWorklist(WorklistText(ReadInput(LList)), LData));
    } catch (const EAbstractException& e) {
      throw TUsageError(QStringLiteral("--names %1: %2").arg(LList, e.Message()));
    }
  }
  // Compares the whole state with the one taken before the properties and names were applied.
  // Options that leave it equal are let through, so a released test can still be exported or sent
  // again.
  if (LData.Release().IsReleased() && !(LData.Snapshot() == LLoaded))
    throw TUsageError(
        QStringLiteral("%1 holds released results; they change only as an amendment, with its reason, in the "
                       "window")
            .arg(AInput));

  // Checked after all that can shape the test, since the layout may come from the file or from
  // --kit.
  if (!LData.CanCalc())
    throw TUsageError(QStringLiteral("the layout needs at least two standard series and one subject to calculate"));
  // The message log is searched by run number, so without one a repeated sending could not be
  // recognised.
  if (LDelivery.Wanted && LInfo.RunNumber().trimmed().isEmpty())
    throw TUsageError(
        QStringLiteral("results sent to the laboratory system need a run number (--run-number)"));

  TStdCalc LStd;
  TMtrlCalculator LMtrl;
  // Fills LStd and LMtrl from LData; everything below reads those two and calculates nothing
  // again.
  RunAnalysis(LData, LStd, LMtrl);
  const QString LFile = LFromFile ? QFileInfo(AInput).absoluteFilePath() : QString();

  // The release comes before the outputs, so that a saved test and a
  // report say whether the results were released.
  int LNotReleased = ExitValid;
  QString LReleaseAction;
  QString LReleaseEntry;
  // A refusal is remembered and not returned at once: the outputs asked for are still written, as
  // not released, and a refused signature still gets its entry. The status is returned further
  // down, before any sending.
  if (LRelease) LNotReleased = Release(AParser, LData, LStd, LMtrl, LFile, &LReleaseAction, &LReleaseEntry);

  // Everything is computed before the first file is touched.
  QList<TOutput> LOutputs;
  // Makes the bytes at once, so an output reflects LData as it is after the release. AText may be
  // null when AJson is true, as it is not called then.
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
  // The results export and a report hold the subjects of one kit, as the
  // window's page on top does; a plate with several kits says so, and which.
  const bool LOneKitOutput = AParser.isSet(QStringLiteral("results")) ||
                             (AParser.isSet(QStringLiteral("pdf")) &&
                              AParser.value(QStringLiteral("report")) != QLatin1String("single"));
  // Lists the kits that have subjects, for example "A: 12, B: 8". With more than one, the reader
  // of a results file is told which part of the plate it holds.
  QStringList LKits;
  for (const TSamplesCalculator* LCalc : LMtrl.Calculators())
    if (LCalc->Count() > 0) LKits << QStringLiteral("%1: %2").arg(LCalc->Kit().Name).arg(LCalc->Count());
  if (LOneKitOutput && LKits.size() > 1) {
    const TSamplesCalculator& LShown = LMtrl.Calculator(DefaultExportKind(LMtrl));
    WriteStd(stderr,
             QStringLiteral("tavrix-cli: warning: the plate holds subjects of several kits (%1); --results "
                            "and --pdf hold the %2 subjects of the %3 kit only; --json, --hl7 and "
                            "--report single hold every subject\n")
                 .arg(LKits.join(QStringLiteral(", ")))
                 .arg(LShown.Count())
                 .arg(LShown.Kit().Name)
                 .toUtf8());
  }
  // The order of these calls is the order of the outputs in the list.
  LAdd(QStringLiteral("standards"), [&] { return StdExportText(LData, LStd); }, false);
  LAdd(QStringLiteral("json"), nullptr, true);
#if defined(TAVRIX_CLI_REPORT)
  if (AParser.isSet(QStringLiteral("pdf"))) LOutputs << ReportOutputs(AParser, LData, LStd, LMtrl);
#endif
  // The same code serves both options: the first pass saves with the properties, the second
  // without them.
  for (const bool LWithProperties : {true, false}) {
    const QString LOption = LWithProperties ? QStringLiteral("save") : QStringLiteral("save-layout");
    if (!AParser.isSet(LOption)) continue;
    const QString LPath = AParser.value(LOption);
    if (LPath == QLatin1String("-")) throw TUsageError(QStringLiteral("--%1 needs a file name").arg(LOption));
    // Uses LData after Release, so a saved test holds the new release and its signature.
    LOutputs << TOutput{LPath, LData.SaveToBytes(LWithProperties)};
  }

  // Every file is written beside its target first; the targets are replaced
  // only when all are complete, so a failure changes none of them.
  TFileBatch LBatch;
  // Holds at most one entry. It also tells later whether standard output is taken, in which case
  // the delivery lines go to standard error and do not mix with the data.
  QStringList LToStdout;
  try {
    for (const TOutput& LOut : LOutputs) {
      if (LOut.Path != QLatin1String("-")) {
        LBatch.Add(LOut.Path, LOut.Bytes);
      } else if (!LToStdout.isEmpty()) {
        // Thrown before the commit, so even the files already written beside their targets replace
        // nothing.
        throw TUsageError(QStringLiteral("only one output can go to standard output (\"-\")"));
      } else {
        LToStdout << LOut.Path;
      }
    }
    LBatch.Commit();
  } catch (const EAbstractException& e) {
    throw TUsageError(e.Message());
  }
  // Standard output comes after the commit, because it cannot be taken back once written.
  for (const TOutput& LOut : LOutputs)
    if (LOut.Path == QLatin1String("-") && !WriteStd(stdout, LOut.Bytes))
      throw TUsageError(QStringLiteral("standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));

  // The run is kept before it is sent: a refused sending is no reason to
  // lose it from the history. What the sending released is kept after it.
  const bool LRecord = AParser.isSet(QStringLiteral("record"));
  // The run's file is the test just saved, when it was: History opens it
  // again from there, and its SHA-256 is the one on disk now.
  const QString LRunFile = AParser.isSet(QStringLiteral("save"))
                               ? QFileInfo(AParser.value(QStringLiteral("save"))).absoluteFilePath()
                               : LFile;
  // Comes before the release entry, so in the trail the calculation stands ahead of the release
  // made from it.
  if (LRecord) RecordRun(AParser, LData, LStd, LMtrl, LRunFile);
  // Every release and every sending is in the audit trail, --record or not.
  if (!LReleaseEntry.isEmpty())
    Record(AParser, TAuditEvent::Make(LReleaseAction, LReleaseEntry), LData, LRunFile, nullptr);
  // Stands after the entries, so a refused signature is on record, and before the sending, so
  // results that were not released do not leave.
  if (LNotReleased != ExitValid) return LNotReleased;
  if (LDelivery.Wanted) {
    // Built after the release, so the messages carry the state that was just signed.
    const THl7Run LRun = Hl7RunOf(LData, LStd, LMtrl, QDateTime::currentDateTime());
    QString LSent;
    const bool LFailedOnly = AParser.isSet(QStringLiteral("resend"));
    // Neither resend option passes false, and a run sent before is then stopped. --resend passes
    // true and limits it to what failed; --resend-all passes true and sends everything.
    const int LStatus = Deliver(LDelivery, LRun, LFailedOnly || AParser.isSet(QStringLiteral("resend-all")),
                                LFailedOnly ? THl7SendMode::FailedOnly : THl7SendMode::All,
                                LToStdout.isEmpty() ? stdout : stderr, &LSent);
    // Empty when Deliver stopped before handing anything over; then there is no sending to record.
    // Otherwise the entry is kept before the status is looked at, so failed attempts are in the
    // trail too.
    if (!LSent.isEmpty())
      Record(AParser,
             TAuditEvent::Make(
                 QString::fromLatin1(TAuditEvent::SendToLis),
                 LSent + (LFailedOnly ? QStringLiteral(" (again, those that did not arrive)") : QString()) +
                     QStringLiteral(" (tavrix-cli)")),
             LData, LRunFile, nullptr);
    if (LStatus != ExitValid) return LStatus;
  }
  // A run analysed without a release also ends with status 3 when its QC fails, after its outputs
  // and its record have been kept. The criteria's own message is preferred to the text of the
  // code.
  if (!LStd.Valid()) {
    const QString LWhy = LStd.ErMsg().isEmpty() ? LStd.ErCode().Text() : LStd.ErMsg();
    WriteStd(stderr, QStringLiteral("tavrix-cli: the run does not meet its QC criteria: %1\n").arg(LWhy).toUtf8());
    return ExitQcFailed;
  }
  return ExitValid;
}

// Lists the blocks of a reader's export as JSON.
// "2 (Nil, TB Ag), 3 (Nil, TB Ag, Mitogen) or 4 (Nil, TB1, TB2, Mitogen)".
QString KitChoicesText() {
  // The last choice is taken off so that "or" can go before it; takeLast needs at least one kit in
  // the list.
  QStringList LChoices;
  for (const TKitDefinition& LKit : KitDefinitions())
    LChoices << QStringLiteral("%1 (%2)").arg(LKit.TubeCount()).arg(KitTubesText(LKit));
  const QString LLast = LChoices.takeLast();
  return LChoices.join(QStringLiteral(", ")) + QStringLiteral(" or ") + LLast;
}

// Every kit the program knows, one line each, TAB-separated: name, tubes,
// where the default layout puts the standards, the cut-offs.
int Kits(const QCommandLineParser& AParser, const QStringList& AArgs) {
  if (AArgs.size() != 1) throw TUsageError(QStringLiteral("kits takes no INPUT"));
  // Refuses every option, since the list is the same whatever is asked.
  if (!AParser.optionNames().isEmpty())
    throw TUsageError(QStringLiteral("kits does not take --%1").arg(AParser.optionNames().constFirst()));
  QByteArray LOut = "name\ttubes\tstandards\tsubjects\tcut-offs (IU/mL)\n";
  for (const TKitDefinition& LKit : KitDefinitions()) {
    const TKitLayout& LLayout = LKit.Layout;
    // Columns count from 0 inside and from 1 on the plate: first column 0 with 3 columns reads
    // "columns 1-3".
    const QString LStd = QStringLiteral("columns %1-%2, rows A-D")
                             .arg(LLayout.StdFirstCol + 1)
                             .arg(LLayout.StdFirstCol + LLayout.StdCols);
    // The wells left after the standards, divided by the tubes of one subject and rounded down.
    // With 96 wells, 3 standard columns and 4 standards in each, 84 are left: 21 subjects for four
    // tubes, 28 for three.
    const int LSubjects = (PlateWells - LLayout.StdCols * TStdCalc::StdCount) / LKit.TubeCount();
    const QString LWalk =
        LLayout.Walk == mdHorizontal ? QStringLiteral("along the rows") : QStringLiteral("down the columns");
    const TKitCutOffs& LCut = LKit.CutOffs;
    // The Mitogen limit is added only for a kit that has such a tube; the others end after the
    // antigen rule. FormatFixed writes the numbers with the decimal separator of the settings.
    const QString LCutOffs =
        QStringLiteral("Nil <= %1; antigen - Nil >= %2 and >= %3 % of Nil%4")
            .arg(FormatFixed(LCut.NilMax, 1), FormatFixed(LCut.AntigenMin, 2),
                 FormatFixed(LCut.AntigenShareMin, 0),
                 LKit.IndexOf(TTubeRole::Mitogen) >= 0
                     ? QStringLiteral("; Mitogen - Nil >= %1").arg(FormatFixed(LCut.MitogenMin, 1))
                     : QString());
    // Each arg call fills the lowest places still open, so the order of the calls has to follow
    // the numbers in the pattern.
    LOut += QStringLiteral("%1\t%2\t%3\t%4 %5\t%6\n")
                .arg(LKit.Name, KitTubesText(LKit), LStd)
                .arg(LSubjects)
                .arg(LWalk, LCutOffs)
                .toUtf8();
  }
  if (!WriteStd(stdout, LOut))
    throw TUsageError(
        QStringLiteral("standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
  return ExitValid;
}

int Blocks(const QCommandLineParser& AParser, const QString& AInput) {
  // The blocks are listed as they are found; options such as --block would suggest a choice that
  // is not made here.
  if (!AParser.optionNames().isEmpty())
    throw TUsageError(
        QStringLiteral("blocks takes INPUT only, not --%1").arg(AParser.optionNames().constFirst()));
  // A saved test holds one plate and no reader's blocks, so it is refused before it is read.
  if (AInput != QLatin1String("-") && IsTestFile(AInput))
    throw TUsageError(
        QStringLiteral("%1 is a saved test or plate format, not a plate reader's export").arg(AInput));
  const TPlateImport LImport = DetectPlates(ReadInput(AInput), InputName(AInput));
  // The JSON is written even when no plate was found, so a caller can parse the output in both
  // cases. The reason then also goes to standard error, with status 2.
  if (!WriteStd(stdout, PlateImportJson(LImport)))
    throw TUsageError(
        QStringLiteral("standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
  if (LImport.Found()) return ExitValid;
  WriteStd(stderr, QStringLiteral("tavrix-cli: %1\n").arg(LImport.Reason).toUtf8());
  return ExitUsage;
}

// The command's options, the same for the early look at what it will do and
// for the run itself.
void SetUpParser(QCommandLineParser& AParser) {
  // Lets a single dash stand for a long option: "-kit" is read as --kit and not as the three
  // options k, i and t.
  AParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // One list for all commands, because the parser runs before the command is known. A new option
  // also needs a place in the checks of the commands that must refuse it.
  const QStringList LValued = {
      QStringLiteral("kit"),          QStringLiteral("run-date"),    QStringLiteral("run-number"),
      QStringLiteral("kit-batch"),    QStringLiteral("operator"),    QStringLiteral("results"),
      QStringLiteral("standards"),    QStringLiteral("json"),        QStringLiteral("save"),
      QStringLiteral("save-layout"),  QStringLiteral("block"),       QStringLiteral("hl7"),
      QStringLiteral("hl7-send"),     QStringLiteral("hl7-timeout"), QStringLiteral("hl7-log"),
      QStringLiteral("store"),        QStringLiteral("from"),        QStringLiteral("to"),
      QStringLiteral("output"),       QStringLiteral("names"),       QStringLiteral("override-reason"),
      QStringLiteral("anchor"),       QStringLiteral("anchor-file"), QStringLiteral("owner-role"),
      QStringLiteral("app-role"),     QStringLiteral("host"),        QStringLiteral("port"),
      QStringLiteral("database"),     QStringLiteral("user"),        QStringLiteral("signer"),
      QStringLiteral("password-file")};
  QStringList LOptionNames = LValued;
#if defined(TAVRIX_CLI_REPORT)
  // Without the report module these stay unknown to the parser, so using one is a usage error and
  // is not silently ignored.
  LOptionNames << QStringLiteral("pdf") << QStringLiteral("report") << QStringLiteral("subject");
  AParser.addOption(QCommandLineOption(QStringLiteral("with-pictures")));
#endif
  // The value name is what makes the parser expect a value; the options added below without one
  // are plain switches.
  for (const QString& LName : LOptionNames) AParser.addOption(QCommandLineOption(LName, QString(), QStringLiteral("value")));
  AParser.addOption(QCommandLineOption(QStringLiteral("resend")));
  AParser.addOption(QCommandLineOption(QStringLiteral("resend-all")));
  AParser.addOption(QCommandLineOption(QStringLiteral("release")));
  AParser.addOption(QCommandLineOption(QStringLiteral("record")));
  AParser.addOption(QCommandLineOption(QStringLiteral("print")));
  // Declared as an ordinary switch, because RunCli calls parse and answers the request for help
  // itself.
  AParser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
}

// The one line of a refusal: line ends and separators inside it (a quoted
// input, a system's reason) are blanked.
int Refuse(QString ALine) {
  // Takes the line by value, as it changes it. One refusal is thus one line for a script that
  // reads standard error line by line.
  for (QChar& LChar : ALine)
    if (LChar == QLatin1Char('\n') || LChar == QLatin1Char('\r') || LChar == QChar(0x2028) ||
        LChar == QChar(0x2029))
      LChar = QLatin1Char(' ');
  WriteStd(stderr, QStringLiteral("tavrix-cli: %1\n").arg(ALine).toUtf8());
  return ExitUsage;
}

}  // namespace

// Answers before the run starts whether a PDF is asked for. Arguments that cannot be parsed give
// false; the error itself is reported when RunCli parses them again.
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

// Turns the arguments into an exit status. It catches the two refusal types of this code and
// EAbstractException; an exception of another type passes on to the caller.
int RunCli(const QStringList& AArgs) {
  // Dates are written as the window writes them: in the user's chosen
  // language, with the decimal separator of the system.
  // The catalogue is loaded only for a PDF: nothing else the command
  // writes is translated.
  TsvcI18n LI18n(CliWritesReport(AArgs));
  QCommandLineParser LParser;
  SetUpParser(LParser);
  try {
    // parse only reports a wrong option, whereas QCommandLineParser's process would end the
    // program itself, with a status of its own.
    if (!LParser.parse(AArgs)) throw TUsageError(LParser.errorText());
    // Help wins over everything else on the line and needs no command.
    if (LParser.isSet(QStringLiteral("help"))) {
      WriteStd(stdout, QByteArray(Usage));
      return ExitValid;
    }
    const QStringList LArgs = LParser.positionalArguments();
    // Empty when no command was given, which matches none of the names and leads to the first of
    // the two messages below.
    const QString LCommand = LArgs.value(0);
    // These four check their own arguments, so they branch off before the test for exactly one
    // INPUT.
    if (LCommand == QLatin1String("audit")) return Audit(LParser, LArgs);
    if (LCommand == QLatin1String("store")) return StoreInit(LParser, LArgs);
    if (LCommand == QLatin1String("review")) return Review(LParser, LArgs);
    if (LCommand == QLatin1String("kits")) return Kits(LParser, LArgs);
    if (LCommand != QLatin1String("analyze") && LCommand != QLatin1String("blocks"))
      throw TUsageError(
          LArgs.isEmpty()
              ? QStringLiteral(
                    "no command given; the commands are \"analyze\", \"blocks\", \"kits\", \"audit\", "
                    "\"store\" and \"review\"")
              : QStringLiteral("unknown command \"%1\"; the commands are \"analyze\", \"blocks\", \"kits\", "
                               "\"audit\", \"store\" and \"review\"")
                    .arg(LCommand));
    // The command itself is one of the arguments, so "analyze a b" has three and the message says
    // 2.
    if (LArgs.size() != 2)
      throw TUsageError(
          LArgs.size() < 2
              ? QStringLiteral("%1 needs an INPUT").arg(LCommand)
              : QStringLiteral("%1 takes one INPUT, not %2").arg(LCommand).arg(LArgs.size() - 1));
    return LCommand == QLatin1String("blocks") ? Blocks(LParser, LArgs[1]) : Analyze(LParser, LArgs[1]);
  } catch (const TUsageError& e) {
    return Refuse(e.Message);
  } catch (const TNotKeptError& e) {
    // Written apart from Refuse because the status has to be 7: a script can then tell a lost
    // entry from bad input and try again later.
    WriteStd(stderr, QStringLiteral("tavrix-cli: %1\n").arg(e.Message).toUtf8());
    return ExitNotKept;
  } catch (const EAbstractException& e) {
    // Whatever the program raises ends in one line, never in an abort.
    return Refuse(e.Message());
  }
}
