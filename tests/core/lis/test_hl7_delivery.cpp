// Delivering results: over MLLP to a receiver built on python3-hl7 (an HL7
// implementation independent of ours) on the loopback interface, and into a
// folder. The receiver parses every message with hl7.parse and records what
// it got, so the checks below read our messages as another program does.
#include "core/lis/hl7_delivery.h"
#include "core/lis/hl7_log.h"
#include "hl7_receiver.h"
#include "lis_test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace lis_test;

namespace {

// Result messages are sent to a receiver process or written into a folder, and the outcome is then
// checked from several sides: the report returned to the caller, what the receiver recorded or the
// folder holds, and the history read back from the message log. The log ties separate sends
// together, because a later send in FailedOnly mode decides from it what still has to go. Tests
// that send twice therefore share one log path and send a run with the same content. The receivers
// differ in the arguments they are started with, which make them accept, refuse, stay silent or
// answer wrongly.
THl7Settings MllpTo(quint16 APort, int ATimeoutMs = 10000) {
  THl7Settings LSettings = SampleSettings();
  // The expected error texts further down spell out this address, so the two must change together.
  LSettings.MllpHost = QStringLiteral("127.0.0.1");
  LSettings.MllpPort = APort;
  LSettings.TimeoutMs = ATimeoutMs;
  return LSettings;
}

// A port where nothing listens: taken from the system, then given back.
quint16 ClosedPort() {
  // No port is given to listen, so the system picks a free one. The number is read before LServer
  // goes out of scope and stops listening.
  QTcpServer LServer;
  LServer.listen(QHostAddress::LocalHost);
  return LServer.serverPort();
}

// The sample run and a fourth subject that has no result, so is never sent.
THl7Run RunWithUnsent() {
  THl7Run LRun = SampleRun();
  // Appended last, so this subject is Subjects[3] in the reports. It has readings, and the empty
  // result alone keeps it from being sent.
  LRun.Subjects << Subject(QStringLiteral("S-1004"), 2, QString(), QStringLiteral("0.05"),
                           QStringLiteral("0.12"));
  return LRun;
}

// Looks the run up by its number and by a hash of its content, so ARun must be equal to the run
// that was sent. Reading must also succeed when nothing of the run went out. The check is an
// EXPECT because googletest's ASSERT macros cannot be used in a function that returns a value.
THl7RunHistory History(const QString& ALog, const THl7Run& ARun) {
  THl7RunHistory LHistory;
  EXPECT_TRUE(ReadHl7RunHistory(ALog, ARun.RunNumber, Hl7RunHash(ARun), LHistory));
  return LHistory;
}

}  // namespace

// Sends four subjects, three of which have a result, and compares what the receiver parsed field
// by field with what the run held.
TEST(Hl7Mllp, AcceptedMessagesArriveIntact) {
  START_RECEIVER(LReceiver, {});
  QTemporaryDir LDir;
  const QString LLog = LDir.filePath(QStringLiteral("sent.log"));
  THl7Run LRun = RunWithUnsent();
  // The audit entry adds a fourth note to each message, which the NTE count below relies on.
  LRun.AuditEntry = QStringLiteral("1234:0123456789ab");
  const THl7DeliveryReport LReport = SendHl7OverMllp(LRun, MllpTo(LReceiver.Port()), LLog);

  EXPECT_TRUE(LReport.RunRefusal.isEmpty());
  // The subject that is not sent keeps its place in the report, so there are four outcomes for
  // three messages.
  ASSERT_EQ(LReport.Subjects.size(), 4);
  EXPECT_EQ(LReport.Count(THl7Outcome::Sent), 3);
  EXPECT_EQ(LReport.Subjects[3].Outcome, THl7Outcome::NotSent);
  EXPECT_TRUE(LReport.Subjects[3].Reason.contains(QLatin1String("has no result")));

  const QList<TReceived> LReceived = LReceiver.Received();
  // An ASSERT, because the loop below indexes this list.
  ASSERT_EQ(LReceived.size(), 3);

  // What each subject's message must say, read back by the other side.
  struct TObservation {
    // One OBX segment after the first. SN values are split over two components, the comparator in
    // Value and the number in Value2; NM values leave Value2 empty.
    const char* Code;
    const char* Type;
    const char* Value;   // OBX-5.1
    const char* Value2;  // OBX-5.2
    const char* Status;
  };
  struct TExpected {
    QString ID;
    const char* Result;
    const char* Flag;
    QList<TObservation> Quantities;
  };
  // The run's texts change on the way: the decimal comma of "2,47" becomes a point, "> 10" becomes
  // an SN value of ">" and "10", and "N/A" becomes an empty value with status X. The two-tube
  // subject has no Mitogen reading and therefore no such segment. Positive and indeterminate
  // results are flagged A, a negative one is not flagged.
  const TExpected LExpected[] = {
      {QStringLiteral("S-1001"),
       "NEGATIVE",
       "",
       {{"IGRA-TBAG-NIL", "NM", "0.12", "", "F"}, {"IGRA-NIL", "NM", "0.05", "", "F"}}},
      {QStringLiteral("S-1002"),
       "POSITIVE",
       "A",
       {{"IGRA-TBAG-NIL", "NM", "2.47", "", "F"},
        {"IGRA-MITOGEN-NIL", "SN", ">", "10", "F"},
        {"IGRA-NIL", "NM", "0.21", "", "F"}}},
      {kAwkwardID,
       "INDETERMINATE",
       "A",
       {{"IGRA-TBAG-NIL", "NM", "", "", "X"},
        {"IGRA-MITOGEN-NIL", "SN", ">", "10", "F"},
        {"IGRA-NIL", "NM", "", "", "X"}}},
  };
  // Messages arrive in the order of the subjects, so one index serves the expectation, the
  // received message and the outcome.
  for (int i = 0; i < 3; ++i) {
    const TExpected& LWant = LExpected[i];
    const TReceived& LGot = LReceived[i];
    const THl7SubjectOutcome& LOutcome = LReport.Subjects[i];
    SCOPED_TRACE(LWant.ID.toStdString());
    ASSERT_TRUE(LGot.Parsed()) << LGot.Raw().toStdString();
    EXPECT_EQ(LOutcome.Outcome, THl7Outcome::Sent);
    EXPECT_EQ(LOutcome.AckCode, QStringLiteral("AA"));
    EXPECT_EQ(LOutcome.SubjectID, LWant.ID);

    EXPECT_EQ(LGot.Field(QStringLiteral("MSH"), 1, 1), QStringLiteral("|"));
    EXPECT_EQ(LGot.Field(QStringLiteral("MSH"), 1, 2), QStringLiteral("^~\\&"));
    EXPECT_EQ(LGot.Field(QStringLiteral("MSH"), 1, 3), QStringLiteral("TAVRIN"));
    // The & here and the ^ in CITY^HOSP are separators in HL7. They come back whole only if they
    // were escaped on sending; otherwise the field would be split into parts.
    EXPECT_EQ(LGot.Field(QStringLiteral("MSH"), 1, 4), QStringLiteral("Main Lab & Co"));
    EXPECT_EQ(LGot.Field(QStringLiteral("MSH"), 1, 5), QStringLiteral("LIS"));
    EXPECT_EQ(LGot.Field(QStringLiteral("MSH"), 1, 6), QStringLiteral("CITY^HOSP"));
    EXPECT_EQ(LGot.Field(QStringLiteral("MSH"), 1, 9, 2), QStringLiteral("R01"));
    // The control ID in the report must be the one in the message, since acknowledgements, file
    // names and retries refer to it.
    EXPECT_EQ(LGot.Field(QStringLiteral("MSH"), 1, 10), LOutcome.ControlID);
    EXPECT_EQ(LGot.Field(QStringLiteral("MSH"), 1, 11), QStringLiteral("P"));
    EXPECT_EQ(LGot.Field(QStringLiteral("MSH"), 1, 12), QStringLiteral("2.5.1"));
    EXPECT_EQ(LGot.Field(QStringLiteral("PID"), 1, 3), LWant.ID);
    // What a worklist told goes where HL7 v2.5.1 puts it; nothing is
    // invented where it told nothing.
    const bool LListed = i == 1;
    // The worklist name "Kim, Minji" is split at its comma into family name and given name.
    EXPECT_EQ(LGot.Field(QStringLiteral("PID"), 1, 5, 1), LListed ? QStringLiteral("Kim") : QString());
    EXPECT_EQ(LGot.Field(QStringLiteral("PID"), 1, 5, 2), LListed ? QStringLiteral("Minji") : QString());
    EXPECT_EQ(LGot.Field(QStringLiteral("OBR"), 1, 2), LListed ? QStringLiteral("LIS-88^7") : QString());
    // The subject's own number is used when it has one, else its position in the run: S-1001 gives
    // R2025-031-1, S-1002 gives R2025-031-7 and the third subject R2025-031-3.
    EXPECT_EQ(LGot.Field(QStringLiteral("OBR"), 1, 3),
              QStringLiteral("R2025-031-%1").arg(LListed ? 7 : i + 1));
    EXPECT_EQ(LGot.Field(QStringLiteral("OBR"), 1, 4), QStringLiteral("IGRA"));
    // The collection time keeps the offset it came with, +09:00, and is not converted to the
    // +01:00 of the analysis time.
    EXPECT_EQ(LGot.Field(QStringLiteral("OBR"), 1, 7),
              LListed ? QStringLiteral("20250314074500+0900") : QString());
    EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), 1, 14), QStringLiteral("20250314093005+0100"));
    EXPECT_EQ(LGot.Field(QStringLiteral("OBR"), 1, 25), QStringLiteral("F"));
    ASSERT_EQ(LGot.Count(QStringLiteral("NTE")), 4);
    EXPECT_EQ(LGot.Field(QStringLiteral("NTE"), 1, 3), QStringLiteral("Run QC: Valid"));
    EXPECT_EQ(LGot.Field(QStringLiteral("NTE"), 2, 3), QStringLiteral("Kit batch: L4471|B"));
    // The operator was entered with a tab before the &; it arrives as a space.
    EXPECT_EQ(LGot.Field(QStringLiteral("NTE"), 3, 3), QStringLiteral("Operator: J. Kim & Lee"));
    // The trail's end, as an anchor the auditor can check the trail against.
    EXPECT_EQ(LGot.Field(QStringLiteral("NTE"), 4, 3),
              QStringLiteral("Audit trail entry: 1234:0123456789ab"));

    // The first OBX holds the interpretation, and the quantities follow it.
    ASSERT_EQ(LGot.Count(QStringLiteral("OBX")), 1 + LWant.Quantities.size());
    EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), 1, 2), QStringLiteral("CWE"));
    EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), 1, 3, 1), QStringLiteral("71773-6"));
    EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), 1, 3, 3), QStringLiteral("LN"));
    EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), 1, 5), QLatin1String(LWant.Result));
    EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), 1, 8), QLatin1String(LWant.Flag));
    EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), 1, 11), QStringLiteral("F"));
    // Segments count from 1 and the first is the interpretation, so quantity k is OBX number k +
    // 2. Its set ID in OBX-1 must show the same number.
    for (int k = 0; k < LWant.Quantities.size(); ++k) {
      const TObservation& LObs = LWant.Quantities[k];
      SCOPED_TRACE(LObs.Code);
      EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), k + 2, 1), QString::number(k + 2));
      EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), k + 2, 3), QLatin1String(LObs.Code));
      EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), k + 2, 2), QLatin1String(LObs.Type));
      EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), k + 2, 5, 1), QLatin1String(LObs.Value));
      EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), k + 2, 5, 2), QLatin1String(LObs.Value2));
      EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), k + 2, 6), QStringLiteral("[IU]/mL"));
      EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), k + 2, 11), QLatin1String(LObs.Status));
      EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), k + 2, 18), QStringLiteral("Tavrin 1.1.5.62"));
      EXPECT_EQ(LGot.Field(QStringLiteral("OBX"), k + 2, 19), QStringLiteral("20250314093005+0100"));
    }
  }

  const THl7RunHistory LHistory = History(LLog, LRun);
  // The subject without a result is not counted as delivered.
  EXPECT_EQ(LHistory.SameDelivered, 3);
  EXPECT_TRUE(LHistory.WasSent());
}

// A refusal reaches the user with the receiver's own text, wherever the
// receiver put it, and does not stop the other subjects.
class Hl7MllpRefusal : public ::testing::TestWithParam<const char*> {};

// The parameter says which segment of the answer carries the text, and the report must come out
// the same for both.
TEST_P(Hl7MllpRefusal, CarriesTheReceiversText) {
  // The text holds the separators | ^ & ~ and the escape character \, so it matches only if the
  // answer is unescaped after it has been split into fields.
  const QString LText = QStringLiteral("Order ^ for S-1002 unknown | call the lab & retry ~ \\");
  START_RECEIVER(LReceiver,
                 {QStringLiteral("--refuse-id"), QStringLiteral("S-1002"), QStringLiteral("--refuse-text"),
                  LText, QStringLiteral("--refuse-in"), QLatin1String(GetParam())});
  QTemporaryDir LDir;
  const QString LLog = LDir.filePath(QStringLiteral("sent.log"));
  const THl7DeliveryReport LReport = SendHl7OverMllp(SampleRun(), MllpTo(LReceiver.Port()), LLog);

  ASSERT_EQ(LReport.Subjects.size(), 3);
  EXPECT_EQ(LReport.Subjects[0].Outcome, THl7Outcome::Sent);
  // The subject after the refused one is still sent, over a receiver that goes on accepting.
  EXPECT_EQ(LReport.Subjects[2].Outcome, THl7Outcome::Sent);
  const THl7SubjectOutcome& LRefused = LReport.Subjects[1];
  EXPECT_EQ(LRefused.Outcome, THl7Outcome::Refused);
  EXPECT_EQ(LRefused.AckCode, QStringLiteral("AE"));
  EXPECT_EQ(LRefused.AckText, LText);
  EXPECT_EQ(LRefused.Reason, QStringLiteral("The receiver refused the message (AE): ") + LText);

  // SampleRun builds equal content at each call, so a fresh copy finds the entries of the run sent
  // above.
  const THl7RunHistory LHistory = History(LLog, SampleRun());
  EXPECT_EQ(LHistory.SameDelivered, 2);
}

INSTANTIATE_TEST_SUITE_P(Where, Hl7MllpRefusal, ::testing::Values("msa", "err"));

// A message without a usable acknowledgement may or may not have reached the
// receiver: it is "not sent", logged as unanswered so that sending again asks
// first, and the connection is not trusted with the rest of the run.
struct TFailedExchange {
  // Mode is passed to the receiver and also ends the test's name, so it must be a valid name part.
  const char* Mode;
  int TimeoutMs;
  // $ID stands for the control ID of the first message, which is not known until the run has been
  // sent.
  const char* Reason;  // %1: the port
};

void PrintTo(const TFailedExchange& ACase, std::ostream* AOut) {
  *AOut << ACase.Mode;
}

class Hl7MllpFailure : public ::testing::TestWithParam<TFailedExchange> {};

// After the first exchange fails, the other two subjects must be held back, with a reason that
// quotes the first failure.
TEST_P(Hl7MllpFailure, StopsTheRun) {
  const TFailedExchange& LCase = GetParam();
  START_RECEIVER(LReceiver, {QStringLiteral("--mode"), QLatin1String(LCase.Mode)});
  QTemporaryDir LDir;
  const QString LLog = LDir.filePath(QStringLiteral("sent.log"));
  const THl7DeliveryReport LReport =
      SendHl7OverMllp(SampleRun(), MllpTo(LReceiver.Port(), LCase.TimeoutMs), LLog);

  ASSERT_EQ(LReport.Subjects.size(), 3);
  // The first message left: its delivery is unknown, never "not sent".
  EXPECT_EQ(LReport.Subjects[0].Outcome, THl7Outcome::Unknown);
  EXPECT_EQ(LReport.Count(THl7Outcome::NotSent), 2);
  // Both places are filled in after sending. In the mismatch row, a control ID X gives:
  // acknowledged message "OTHER-X" instead of "X".
  const QString LReason = QString::fromUtf8(LCase.Reason)
                              .arg(LReceiver.Port())
                              .replace(QLatin1String("$ID"), LReport.Subjects[0].ControlID);
  EXPECT_EQ(LReport.Subjects[0].Reason, LReason);
  for (int i = 1; i < 3; ++i)
    EXPECT_EQ(LReport.Subjects[i].Reason,
              QStringLiteral("Not sent, because an earlier message failed: ") + LReason);
  const THl7RunHistory LHistory = History(LLog, SampleRun());
  // Just the first message left. The two held back are neither unanswered nor delivered, so they
  // do not count here.
  EXPECT_EQ(LHistory.SameUnanswered, 1);
  EXPECT_EQ(LHistory.SameDelivered, 0);
}

// The silent receiver makes the sender wait out its whole timeout, hence the short 300 ms, which
// also appears in the expected text. The other rows end through what the receiver does, and their
// 10000 ms is just an upper limit.
INSTANTIATE_TEST_SUITE_P(
    Receivers, Hl7MllpFailure,
    ::testing::Values(
        TFailedExchange{
            "silent", 300,
            "No acknowledgement from the receiver at 127.0.0.1:%1 within 300 ms; it may or may not have "
            "stored the message."},
        TFailedExchange{
            "mismatch", 10000,
            "The receiver at 127.0.0.1:%1 acknowledged message \"OTHER-$ID\" instead of \"$ID\"."},
        TFailedExchange{
            "garbage", 10000,
            "The receiver at 127.0.0.1:%1 answered with no valid acknowledgement: it does not begin with "
            "an MSH segment."},
        TFailedExchange{
            "close", 10000,
            "The connection to the receiver at 127.0.0.1:%1 ended before it acknowledged the message: The "
            "remote host closed the connection."}),
    [](const ::testing::TestParamInfo<TFailedExchange>& AInfo) { return std::string(AInfo.param.Mode); });

TEST(Hl7Mllp, NoReceiverListening) {
  QTemporaryDir LDir;
  const QString LLog = LDir.filePath(QStringLiteral("sent.log"));
  const quint16 LPort = ClosedPort();
  const THl7DeliveryReport LReport = SendHl7OverMllp(SampleRun(), MllpTo(LPort), LLog);
  // Without a connection no message can have left, so the outcome is NotSent for all three and not
  // Unknown as after a lost answer.
  EXPECT_EQ(LReport.Count(THl7Outcome::NotSent), 3);
  for (const THl7SubjectOutcome& LOutcome : LReport.Subjects)
    EXPECT_EQ(
        LOutcome.Reason,
        QStringLiteral("Cannot connect to the receiver at 127.0.0.1:%1: Connection refused.").arg(LPort));
  // A failed connection must not count as a send, or a later attempt would be taken for a repeat.
  EXPECT_FALSE(History(LLog, SampleRun()).WasSent());
}

// Runs that must not go out at all: the receiver gets nothing of them, and
// then the whole of a good run sent after them.
TEST(Hl7Mllp, RefusedRunsSendNothing) {
  START_RECEIVER(LReceiver, {});
  QTemporaryDir LDir;
  struct TCase {
    const char* What;
    // Spoils one thing in the run, the settings or the log path; all three are passed by reference
    // so that a case can change whichever it needs.
    std::function<void(THl7Run&, THl7Settings&, QString&)> Change;
    const char* Expected;
  };
  // The log case names a path in a folder "no" that was never created, so the log cannot be
  // opened. It must stop the run before anything goes out.
  const TCase LCases[] = {
      {"QC failed", [](THl7Run& R, THl7Settings&, QString&) { R.QcValid = false; }, "failed quality control"},
      {"log cannot be written",
       [&LDir](THl7Run&, THl7Settings&, QString& L) { L = LDir.filePath(QStringLiteral("no/sent.log")); },
       "The message log"},
      {"no host", [](THl7Run&, THl7Settings& S, QString&) { S.MllpHost.clear(); }, "No receiver host"},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.What);
    // Run, settings and log path are built anew for each case, so that one case's change does not
    // reach the next.
    THl7Run LRun = SampleRun();
    THl7Settings LSettings = MllpTo(LReceiver.Port());
    QString LLog = LDir.filePath(QStringLiteral("sent.log"));
    LCase.Change(LRun, LSettings, LLog);
    const THl7DeliveryReport LReport = SendHl7OverMllp(LRun, LSettings, LLog);
    EXPECT_TRUE(LReport.RunRefusal.contains(QLatin1String(LCase.Expected)))
        << LReport.RunRefusal.toStdString();
    EXPECT_EQ(LReport.Count(THl7Outcome::NotSent), 3);
    // A folder delivery refuses the same runs.
    LSettings.Folder = LDir.path();
    // A folder delivery needs no host, so the case without one would not be refused there and is
    // left out.
    if (LSettings.MllpHost.isEmpty()) continue;
    EXPECT_FALSE(WriteHl7ToFolder(LRun, LSettings, LLog).RunRefusal.isEmpty());
  }
  // The receiver is still the one the refused runs were aimed at. Finding exactly this one message
  // in its record shows that none of theirs arrived.
  const THl7DeliveryReport LGood =
      SendHl7OverMllp(SampleRun({TwoTube()}), MllpTo(LReceiver.Port()), QString());
  ASSERT_EQ(LGood.Count(THl7Outcome::Sent), 1);
  const QList<TReceived> LReceived = LReceiver.Received();
  ASSERT_EQ(LReceived.size(), 1);
  EXPECT_EQ(LReceived[0].Field(QStringLiteral("MSH"), 1, 10), LGood.Subjects[0].ControlID);
  // Hidden files are listed too, so a temporary message file would also be found. The filter
  // leaves out the log, which may lie in the same folder.
  EXPECT_EQ(QDir(LDir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".hl7")),
            QStringList());
}

TEST(Hl7Ack, ReadsAnswersOfAnyShape) {
  // Ends with the segment terminator, so a case just adds its segments.
  const QByteArray LHead = "MSH|^~\\&|LIS||TAVRIN||20250314094100||ACK^R01^ACK|A1|P|2.5.1\r";
  struct TCase {
    QByteArray Bytes;
    const char* Code;
    const char* ControlID;
    QString Text;
    // An empty string means that no error is expected.
    const char* Error;
  };
  // The text comes from the MSA segment or, when that has none, from the ERR segments joined with
  // "; ": the first gives its user message, the second has none and gives the name of its error
  // code. The row with # declares its own separators, so !F! stands for # and * stays as it is in
  // the text; the line feed written as !X0A! becomes a space. Text over 500 characters is cut and
  // ends in "...". An unknown code is still reported beside the error.
  const TCase LCases[] = {
      {LHead + "MSA|AA|C1\r", "AA", "C1", QString(), ""},
      {LHead + "MSA|CA|C1", "CA", "C1", QString(), ""},
      {LHead + "MSA|AE|C1|Unknown \\F\\ order\r", "AE", "C1", QStringLiteral("Unknown | order"), ""},
      {LHead + "MSA|AR|C1\rERR|||207^Internal^HL70357|E||||Queue full\rERR|||101^Missing field^HL70357|E\r",
       "AR", "C1", QStringLiteral("Queue full; Missing field"), ""},
      {"MSH#*~!&#LIS#\nMSA#AE#C1#Bad !F! field*x!X0A!y\n", "AE", "C1", QStringLiteral("Bad # field*x y"), ""},
      {LHead + "MSA|AE|C1|" + QByteArray(600, 'x'), "AE", "C1",
       QString(500, QLatin1Char('x')) + QStringLiteral("..."), ""},
      {LHead, "", "", QString(), "no MSA segment"},
      {"MSA|AA|C1\r", "", "", QString(), "does not begin with an MSH"},
      {LHead + "MSA|OK|C1\r", "OK", "C1", QString(), "unknown acknowledgement code \"OK\""},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Bytes.toStdString());
    const THl7Ack LAck = ParseHl7Ack(LCase.Bytes);
    EXPECT_EQ(LAck.Code, QLatin1String(LCase.Code));
    EXPECT_EQ(LAck.ControlID, QLatin1String(LCase.ControlID));
    EXPECT_EQ(LAck.Text, LCase.Text);
    if (*LCase.Error)
      EXPECT_TRUE(LAck.Error.contains(QLatin1String(LCase.Error))) << LAck.Error.toStdString();
    else
      EXPECT_EQ(LAck.Error, QString());
  }
  // What each code means for the message.
  const std::pair<const char*, THl7Outcome> LCodes[] = {
      {"AA", THl7Outcome::Sent},    {"CA", THl7Outcome::Received}, {"AE", THl7Outcome::Refused},
      {"CE", THl7Outcome::Refused}, {"AR", THl7Outcome::NotSent},  {"CR", THl7Outcome::NotSent}};
  // An error answer, AE or CE, is final for this content. A reject, AR or CR, counts as not sent,
  // so the message can go again.
  for (const auto& [LCode, LOutcome] : LCodes)
    EXPECT_EQ(ParseHl7Ack(LHead + "MSA|" + LCode + "|C1").Outcome(), LOutcome) << LCode;
}

// AR and CA answers: a reject is not delivered and may be sent again; a
// commit accept means the receiver has taken the message for processing.
TEST(Hl7Mllp, RejectAndCommitAnswers) {
  QTemporaryDir LDir;
  // Both halves use this log, so the second send sees how the first one ended.
  const QString LLog = LDir.filePath(QStringLiteral("sent.log"));
  {
    // The block ends the rejecting receiver before the committing one is started under the same
    // name.
    START_RECEIVER(LReceiver, {QStringLiteral("--mode"), QStringLiteral("reject"),
                               QStringLiteral("--refuse-text"), QStringLiteral("Queue full")});
    const THl7DeliveryReport LReport = SendHl7OverMllp(SampleRun(), MllpTo(LReceiver.Port()), LLog);
    ASSERT_EQ(LReport.Subjects.size(), 3);
    EXPECT_EQ(LReport.Count(THl7Outcome::NotSent), 3);
    EXPECT_EQ(
        LReport.Subjects[0].Reason,
        QStringLiteral("The receiver could not take the message now (AR): Queue full. Send it again later."));
    // Rejected messages leave nothing delivered, which is why FailedOnly picks up all three below.
    EXPECT_EQ(History(LLog, SampleRun()).SameDelivered, 0);
  }
  START_RECEIVER(LReceiver, {QStringLiteral("--mode"), QStringLiteral("commit")});
  const THl7DeliveryReport LReport =
      SendHl7OverMllp(SampleRun(), MllpTo(LReceiver.Port()), LLog, THl7SendMode::FailedOnly);
  EXPECT_EQ(LReport.Count(THl7Outcome::Received), 3);
  // The first three counts are shown even when they are 0, and the received messages come after
  // them.
  EXPECT_EQ(Hl7DeliverySummary(QStringLiteral("R-1"), QStringLiteral("lis"), LReport),
            QStringLiteral("run R-1 to lis: 0 sent, 0 refused, 0 not sent, 3 received"));
  // A commit accept counts as delivered in the history, so these subjects would not be sent again
  // as failed.
  EXPECT_EQ(History(LLog, SampleRun()).SameDelivered, 3);
}

// A message that got no answer goes again byte for byte, with its control
// ID, so the receiver can drop a duplicate; messages that never left are
// built anew, and delivered or refused ones are not sent again.
TEST(Hl7Mllp, ARetrySendsTheSameMessageAgain) {
  QTemporaryDir LDir;
  const QString LLog = LDir.filePath(QStringLiteral("sent.log"));
  // Declared outside the block because the receiver's record lies in a temporary folder that is
  // removed with it.
  THl7DeliveryReport LFirst;
  QString LFirstRaw;
  {
    START_RECEIVER(LReceiver, {QStringLiteral("--mode"), QStringLiteral("silent")});
    LFirst = SendHl7OverMllp(SampleRun(), MllpTo(LReceiver.Port(), 300), LLog);
    ASSERT_EQ(LFirst.Subjects.size(), 3);
    ASSERT_EQ(LFirst.Subjects[0].Outcome, THl7Outcome::Unknown);
    const QList<TReceived> LGot = LReceiver.Received();
    // The run stopped at the first message, so the other two subjects never left.
    ASSERT_EQ(LGot.size(), 1);
    LFirstRaw = LGot[0].Raw();
  }
  // The unanswered message is kept beside the log under its control ID; the retry needs these
  // bytes.
  EXPECT_TRUE(
      QFileInfo::exists(QDir(Hl7PendingFolder(LLog)).filePath(LFirst.Subjects[0].ControlID + ".hl7")));

  // The third subject is refused this time, so that the last send below meets both a delivered and
  // a refused subject.
  START_RECEIVER(LReceiver, {QStringLiteral("--refuse-id"), SampleRun().Subjects[2].ID});
  const THl7DeliveryReport LRetry =
      SendHl7OverMllp(SampleRun(), MllpTo(LReceiver.Port()), LLog, THl7SendMode::FailedOnly);
  ASSERT_EQ(LRetry.Subjects.size(), 3);
  EXPECT_EQ(LRetry.Subjects[0].ControlID, LFirst.Subjects[0].ControlID);
  EXPECT_EQ(LRetry.Subjects[0].Outcome, THl7Outcome::Sent);
  EXPECT_EQ(LRetry.Subjects[2].Outcome, THl7Outcome::Refused);
  QList<TReceived> LGot = LReceiver.Received();
  ASSERT_EQ(LGot.size(), 3);
  // Comparing the whole text and not just the control ID shows that the message was not built
  // again.
  EXPECT_EQ(LGot[0].Raw(), LFirstRaw);
  EXPECT_EQ(LGot[0].Field(QStringLiteral("MSH"), 1, 10), LFirst.Subjects[0].ControlID);
  // Delivered, it is no longer kept.
  EXPECT_FALSE(
      QFileInfo::exists(QDir(Hl7PendingFolder(LLog)).filePath(LFirst.Subjects[0].ControlID + ".hl7")));

  // Now every subject arrived or was refused for its content: nothing goes.
  const THl7DeliveryReport LNothing =
      SendHl7OverMllp(SampleRun(), MllpTo(LReceiver.Port()), LLog, THl7SendMode::FailedOnly);
  // Subjects that need no sending are left out of a FailedOnly report altogether, not listed as
  // not sent.
  EXPECT_TRUE(LNothing.Subjects.isEmpty());
  EXPECT_EQ(LReceiver.Received().size(), 3);
}

TEST(Hl7Folder, WritesOneCompleteFilePerMessage) {
  QTemporaryDir LDir;
  THl7Settings LSettings = SampleSettings();
  LSettings.Folder = LDir.filePath(QStringLiteral("pickup"));
  // The folder must exist beforehand, because a delivery refuses a missing one. The log lies
  // outside it, so the listing below holds nothing but messages.
  ASSERT_TRUE(QDir().mkpath(LSettings.Folder));
  const QString LLog = LDir.filePath(QStringLiteral("sent.log"));
  const THl7Run LRun = RunWithUnsent();
  const THl7DeliveryReport LReport = WriteHl7ToFolder(LRun, LSettings, LLog);

  ASSERT_EQ(LReport.Subjects.size(), 4);
  EXPECT_EQ(LReport.Count(THl7Outcome::Sent), 3);
  EXPECT_TRUE(LReport.Subjects[3].Reason.contains(QLatin1String("has no result")));
  QStringList LExpected;
  for (int i = 0; i < 3; ++i) {
    const THl7SubjectOutcome& LOutcome = LReport.Subjects[i];
    EXPECT_EQ(LOutcome.FileName,
              QDir(LSettings.Folder).filePath(LOutcome.ControlID + QStringLiteral(".hl7")));
    LExpected << LOutcome.ControlID + QStringLiteral(".hl7");
    QFile LFile(LOutcome.FileName);
    ASSERT_TRUE(LFile.open(QIODevice::ReadOnly));
    const QByteArray LBytes = LFile.readAll();
    // The file begins with the MSH segment itself, without the start byte that frames a message in
    // MLLP.
    EXPECT_TRUE(LBytes.startsWith("MSH|^~\\&|TAVRIN|"));
    EXPECT_TRUE(LBytes.contains("|ORU^R01^ORU_R01|" + LOutcome.ControlID.toLatin1() + "|P|2.5.1|"));
    // The ID is compared in its escaped form. After it the segment either ends or goes on to the
    // name, which the worklist subject alone has, so both endings are allowed.
    const QByteArray LPid = "\rPID|1||" + Hl7Escape(LOutcome.SubjectID).toUtf8();
    EXPECT_TRUE(LBytes.contains(LPid + "\r") || LBytes.contains(LPid + "|"));
    EXPECT_TRUE(LBytes.endsWith("\r"));
    // Another user's service must be able to read it.
    EXPECT_TRUE(LFile.permissions() & QFileDevice::ReadOther);
  }
  // The folder is listed by name, while the expected names were collected in sending order.
  LExpected.sort();
  // No temporary file is left behind, hidden or not.
  EXPECT_EQ(QDir(LSettings.Folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), LExpected);
  EXPECT_EQ(History(LLog, LRun).SameDelivered, 3);
}

// Writes three messages under one control ID; the second and third get -1 and -2 added to the
// name.
TEST(Hl7Folder, NeverReplacesAFile) {
  QTemporaryDir LDir;
  const QByteArray LContents[] = {"first\r", "second\r", "third\r"};
  QStringList LNames;
  for (const QByteArray& LBytes : LContents) {
    const THl7FileWrite LWrite = WriteHl7File(LDir.path(), QStringLiteral("C1"), LBytes);
    ASSERT_TRUE(LWrite.Error.isEmpty()) << LWrite.Error.toStdString();
    LNames << QFileInfo(LWrite.FileName).fileName();
  }
  EXPECT_EQ(LNames,
            QStringList({QStringLiteral("C1.hl7"), QStringLiteral("C1-1.hl7"), QStringLiteral("C1-2.hl7")}));
  // Read back after all three writes, so that a later write spoiling an earlier file would show.
  for (int i = 0; i < 3; ++i) {
    QFile LFile(LDir.filePath(LNames[i]));
    ASSERT_TRUE(LFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(LFile.readAll(), LContents[i]);
  }
}

TEST(Hl7Folder, FailuresGiveTheReason) {
  QTemporaryDir LDir;
  const QString LPlainFile = LDir.filePath(QStringLiteral("not-a-folder"));
  {
    // Leaves an empty ordinary file where a folder is expected; the block closes it before it is
    // used.
    QFile LFile(LPlainFile);
    ASSERT_TRUE(LFile.open(QIODevice::WriteOnly));
  }
  const THl7FileWrite LWrite = WriteHl7File(LPlainFile, QStringLiteral("C1"), "x\r");
  EXPECT_TRUE(LWrite.FileName.isEmpty());
  EXPECT_EQ(
      LWrite.Error,
      QStringLiteral("Cannot create a message file in the folder \"%1\": Not a directory").arg(LPlainFile));

  THl7Settings LSettings = SampleSettings();
  LSettings.Folder = LDir.filePath(QStringLiteral("missing"));
  // A missing folder is noticed for the run as a whole, so the reason stands in RunRefusal and no
  // subject is tried.
  const THl7DeliveryReport LReport = WriteHl7ToFolder(SampleRun(), LSettings, QString());
  EXPECT_EQ(
      LReport.RunRefusal,
      QStringLiteral("The folder \"%1\" for the result messages does not exist.").arg(LSettings.Folder));
  EXPECT_EQ(LReport.Count(THl7Outcome::NotSent), 3);
}

// A log that fills up mid-run: the message already delivered stays
// delivered, with the warning, and nothing more goes out unrecorded.
TEST(Hl7Folder, FailingLogHoldsBackTheRest) {
  // This device can be opened for writing, but writes to it fail with "No space left on device".
  // The log therefore passes a check that it can be opened and fails when an entry is written.
  const QString LFull = QStringLiteral("/dev/full");
  if (!QFileInfo::exists(LFull)) GTEST_SKIP() << "needs /dev/full";
  QTemporaryDir LDir;
  THl7Settings LSettings = SampleSettings();
  LSettings.Folder = LDir.path();
  const THl7DeliveryReport LReport = WriteHl7ToFolder(SampleRun(), LSettings, LFull);

  ASSERT_EQ(LReport.Subjects.size(), 3);
  const QString LLogError =
      QStringLiteral("Cannot write the message log \"/dev/full\": No space left on device");
  // The first file was already in the folder when its log entry failed, so the outcome remains
  // Sent and Reason carries the log's error as a warning.
  EXPECT_EQ(LReport.Subjects[0].Outcome, THl7Outcome::Sent);
  EXPECT_EQ(LReport.Subjects[0].Reason, LLogError);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(LReport.Subjects[i].Outcome, THl7Outcome::NotSent);
    EXPECT_EQ(LReport.Subjects[i].Reason,
              QStringLiteral("Not sent: %1; the remaining results were held back.").arg(LLogError));
  }
  // One file shows that the held-back results were not written, and that no temporary file
  // remains.
  EXPECT_EQ(QDir(LDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
