// The message log: lines that survive any text, and the history that tells
// whether a run was sent before.
#include "core/lis/hl7_log.h"

#include "../test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

THl7LogEntry Entry(const QString& ARun, const QString& AHash, const QString& AOutcome, int AMinute) {
  THl7LogEntry LEntry;
  LEntry.Time = QDateTime(QDate(2025, 3, 14), QTime(10, AMinute), QTimeZone::utc());
  LEntry.RunNumber = ARun;
  LEntry.RunHash = AHash;
  LEntry.SubjectID = QStringLiteral("S-%1").arg(AMinute);
  LEntry.ControlID = QStringLiteral("C%1").arg(AMinute);
  LEntry.Outcome = AOutcome;
  return LEntry;
}

}  // namespace

TEST(Hl7Log, EveryEntryIsOneLineAndReadsBack) {
  THl7LogEntry LEntry = Entry(QStringLiteral("R1"), QStringLiteral("h"), QStringLiteral("refused"), 5);
  LEntry.Time = QDateTime(QDate(2025, 3, 14), QTime(11, 5, 7, 250), QTimeZone(3600));
  LEntry.SubjectID = QStringLiteral("A\tB\nC\rD\\t\\E") + QChar(0x1b) + QChar(0x2028) + QStringLiteral("김");
  LEntry.AckCode = QStringLiteral("AE");
  LEntry.AckText = QStringLiteral("Unknown patient\tA|B^C");
  const QString LLine = Hl7LogLine(LEntry);
  EXPECT_EQ(LLine.count(QLatin1Char('\t')), 7);
  EXPECT_FALSE(LLine.contains(QLatin1Char('\n')) || LLine.contains(QLatin1Char('\r')));
  EXPECT_TRUE(LLine.startsWith(QLatin1String("2025-03-14T10:05:07.250Z\t"))) << LLine.toStdString();

  THl7LogEntry LBack;
  ASSERT_TRUE(ParseHl7LogLine(LLine, LBack));
  EXPECT_EQ(LBack.Time, LEntry.Time);
  EXPECT_EQ(LBack.SubjectID, LEntry.SubjectID);
  EXPECT_EQ(LBack.AckText, LEntry.AckText);
  EXPECT_EQ(LBack.Outcome, LEntry.Outcome);

  for (const char* LBroken : {"", "a\tb", "not a time\tR\th\tS\tC\taccepted\t\t",
                              "2025-03-14T10:05:07Z\tR\th\tS\tC\taccepted\t\t\\q",
                              "2025-03-14T10:05:07Z\tR\th\tS\tC\taccepted\t\t\\x00"}) {
    SCOPED_TRACE(LBroken);
    EXPECT_FALSE(ParseHl7LogLine(QString::fromUtf8(LBroken), LBack));
  }
}

TEST(Hl7Log, HistoryCountsWhatReachedTheReceiver) {
  QTemporaryDir LDir;
  const QString LLog = LDir.filePath(QStringLiteral("sent.log"));
  const QString LHash = QStringLiteral("H1");
  for (const THl7LogEntry& LEntry :
       {Entry(QStringLiteral("R1"), LHash, QStringLiteral("accepted"), 1),
        Entry(QStringLiteral("R1"), LHash, QStringLiteral("written"), 2),
        Entry(QStringLiteral("R1"), LHash, QStringLiteral("refused"), 3),
        Entry(QStringLiteral("R1"), LHash, QStringLiteral("unanswered"), 4),
        Entry(QStringLiteral("R1"), QStringLiteral("H0"), QStringLiteral("accepted"), 5),
        Entry(QStringLiteral("R1"), QStringLiteral("H0"), QStringLiteral("refused"), 6),
        Entry(QStringLiteral("R10"), LHash, QStringLiteral("accepted"), 7)}) {
    QString LError;
    ASSERT_TRUE(AppendHl7Log(LLog, LEntry, &LError)) << LError.toStdString();
  }
  {  // an empty line, and one saved back with CR LF
    QFile LFile(LLog);
    ASSERT_TRUE(LFile.open(QIODevice::Append));
    LFile.write("\n");
    LFile.write((Hl7LogLine(Entry(QStringLiteral("R2"), LHash, QStringLiteral("accepted"), 9)) +
                 QStringLiteral("\r\n"))
                    .toUtf8());
  }

  struct TCase {
    const char* Run;
    const char* Hash;
    int SameDelivered, SameUnanswered, OtherDelivered;
    int LastMinute;  // -1: never sent
  };
  const TCase LCases[] = {
      {"R1", "H1", 2, 1, 1, 5},
      {"R1", "H9", 0, 0, 3, 5},
      {"R2", "H1", 1, 0, 0, 9},
      {"R3", "H1", 0, 0, 0, -1},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(std::string(LCase.Run) + " " + LCase.Hash);
    THl7RunHistory LHistory;
    QString LError;
    ASSERT_TRUE(
        ReadHl7RunHistory(LLog, QLatin1String(LCase.Run), QLatin1String(LCase.Hash), LHistory, &LError))
        << LError.toStdString();
    EXPECT_EQ(LHistory.SameDelivered, LCase.SameDelivered);
    EXPECT_EQ(LHistory.SameUnanswered, LCase.SameUnanswered);
    EXPECT_EQ(LHistory.OtherDelivered, LCase.OtherDelivered);
    EXPECT_EQ(LHistory.WasSent(), LCase.LastMinute >= 0);
    if (LCase.LastMinute >= 0) {
      EXPECT_EQ(LHistory.LastSent.time().minute(), LCase.LastMinute);
    }
  }
}

TEST(Hl7Log, MissingAndUnwritableLogs) {
  QTemporaryDir LDir;
  THl7RunHistory LHistory;
  QString LError;
  EXPECT_TRUE(ReadHl7RunHistory(LDir.filePath(QStringLiteral("none.log")), QStringLiteral("R1"),
                                QStringLiteral("H"), LHistory, &LError));
  EXPECT_FALSE(LHistory.WasSent());

  const QString LBad = LDir.filePath(QStringLiteral("missing/sent.log"));
  EXPECT_FALSE(AppendHl7Log(
      LBad, Entry(QStringLiteral("R1"), QStringLiteral("H"), QStringLiteral("accepted"), 1), &LError));
  EXPECT_TRUE(LError.contains(LBad) && LError.contains(QLatin1String("No such file or directory")))
      << LError.toStdString();
  EXPECT_FALSE(ReadHl7RunHistory(LDir.path(), QStringLiteral("R1"), QStringLiteral("H"), LHistory, &LError));
}

namespace {

QByteArray ReadAll(const QString& APath) {
  QFile LFile(APath);
  return LFile.open(QIODevice::ReadOnly) ? LFile.readAll() : QByteArray();
}

}  // namespace

// A line that is not a whole entry may be a sending of any run: a log holding
// one is not read, so a run is never taken for one not sent before.
TEST(Hl7Log, ALogWithABrokenLineIsNotRead) {
  QTemporaryDir LDir;
  const QString LLog = LDir.filePath(QStringLiteral("sent.log"));
  const QByteArray LSent =
      (Hl7LogLine(Entry(QStringLiteral("R1"), QStringLiteral("H1"), QStringLiteral("accepted"), 1)) +
       QLatin1Char('\n'))
          .toUtf8();
  const QByteArray LOther =
      (Hl7LogLine(Entry(QStringLiteral("R2"), QStringLiteral("H2"), QStringLiteral("written"), 2)) +
       QLatin1Char('\n'))
          .toUtf8();
  struct TCase {
    const char* Name;
    QByteArray Log;
    const char* Message;
  };
  const TCase LCases[] = {
      // The end of a line lost with the program that wrote it.
      {"cut at the end", LOther + LSent.left(40), "its last line (2) is cut short"},
      // A later entry written onto a line cut short: R1's sending hides in it.
      {"run together", LOther.left(30) + LSent + LOther, "line 1 is not a whole entry"},
      {"edited", LOther + QByteArray("2025-03-14T10:05:07Z\tR1\tH1\tS\tC\taccepted\t\t\\q\n") + LSent,
       "line 2 is not a whole entry"},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    QFile LFile(LLog);
    ASSERT_TRUE(LFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    LFile.write(LCase.Log);
    LFile.close();
    THl7RunHistory LHistory;
    QString LError;
    EXPECT_FALSE(ReadHl7RunHistory(LLog, QStringLiteral("R1"), QStringLiteral("H1"), LHistory, &LError));
    EXPECT_TRUE(LError.contains(QString::fromUtf8(LCase.Message)) && LError.contains(LLog))
        << LError.toStdString();
    EXPECT_FALSE(LHistory.WasSent());
  }
  // An entry appended to a log whose last line was cut starts a line of its
  // own: it stays readable, and the cut line is still found.
  QFile LFile(LLog);
  ASSERT_TRUE(LFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
  LFile.write(LOther + LSent.left(40));
  LFile.close();
  ASSERT_TRUE(
      AppendHl7Log(LLog, Entry(QStringLiteral("R3"), QStringLiteral("H3"), QStringLiteral("accepted"), 3)));
  const QList<QByteArray> LLines = ReadAll(LLog).split('\n');
  ASSERT_EQ(LLines.size(), 4);
  THl7LogEntry LEntry;
  EXPECT_TRUE(ParseHl7LogLine(QString::fromUtf8(LLines[2]), LEntry));
  EXPECT_EQ(LEntry.RunNumber, QStringLiteral("R3"));
  QString LError;
  THl7RunHistory LHistory;
  EXPECT_FALSE(ReadHl7RunHistory(LLog, QStringLiteral("R3"), QStringLiteral("H3"), LHistory, &LError));
  EXPECT_TRUE(LError.contains(QStringLiteral("line 2 is not a whole entry"))) << LError.toStdString();
}

// On a full disk an entry is not written at all: the log stays as it was and
// every entry in it can still be read.
TEST(Hl7Log, AFullDiskLeavesTheLogAsItWas) {
  TSmallDisk LDisk(64 * 1024);
  if (!LDisk.Available()) GTEST_SKIP() << LDisk.Why().toStdString();
  const QString LLog = LDisk.Path(QStringLiteral("sent.log"));
  ASSERT_TRUE(
      AppendHl7Log(LLog, Entry(QStringLiteral("R1"), QStringLiteral("H1"), QStringLiteral("accepted"), 1)));
  // A second entry that ends a few bytes short of the file's first page, so
  // that the next one needs a page the disk no longer has and is cut short by
  // the system: the case of a line cut in the middle of its digest.
  THl7LogEntry LFill = Entry(QStringLiteral("R1"), QStringLiteral("H1"), QStringLiteral("accepted"), 2);
  const qsizetype LOneLine = Hl7LogLine(LFill).toUtf8().size() + 1;
  const qsizetype LPage = static_cast<qsizetype>(::sysconf(_SC_PAGESIZE));
  LFill.AckText = QString(LPage - 20 - ReadAll(LLog).size() - LOneLine, QLatin1Char('a'));
  ASSERT_TRUE(AppendHl7Log(LLog, LFill));
  ASSERT_EQ(ReadAll(LLog).size(), LPage - 20);
  LDisk.FillUpTo(0);
  const QByteArray LBefore = ReadAll(LLog);

  QString LError;
  EXPECT_FALSE(AppendHl7Log(
      LLog, Entry(QStringLiteral("R2"), QStringLiteral("H2"), QStringLiteral("accepted"), 3), &LError));
  EXPECT_TRUE(LError.contains(QStringLiteral("No space left on device")) && LError.contains(LLog))
      << LError.toStdString();
  EXPECT_EQ(ReadAll(LLog), LBefore);
  THl7RunHistory LHistory;
  ASSERT_TRUE(ReadHl7RunHistory(LLog, QStringLiteral("R1"), QStringLiteral("H1"), LHistory, &LError))
      << LError.toStdString();
  EXPECT_EQ(LHistory.SameDelivered, 2);
}
