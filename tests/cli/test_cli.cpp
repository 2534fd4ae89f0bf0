// The headless command, run as a real process.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTemporaryDir>

#include "../core/lis/hl7_receiver.h"
#include "../core/test_support.h"
#include "core/history/history_store.h"
#include "pam/pam_test_env.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// QStringLiteral takes nothing but a literal, so the build has to define TAVRIX_TEST_DATA as a
// quoted string. The tests add the slash before a file name themselves.
const QString Data = QStringLiteral(TAVRIX_TEST_DATA);

// Both streams stay raw bytes, because the tests compare byte order marks, carriage returns and
// whole exports exactly. A test decodes them itself where it needs text.
struct TRun {
  int Code = -1;
  QByteArray Out;
  QByteArray Err;
};

// The command runs where signing goes through the tests' PAM service.
TRun RunCli(const QStringList& AArgs, const QByteArray& AStdin = QByteArray(),
            const QProcessEnvironment& AEnv = PamTest::Environment()) {
  // Starts the command, hands it the standard input, waits for its end and collects the exit code
  // and both streams. Each call is a new process, so what one run passes to the next goes through
  // files: outputs, the message log, the history store.
  QProcess LProcess;
  // This replaces the inherited environment as a whole and is read when the process starts, so it
  // has to come before start(). A caller with variables of its own therefore begins from
  // PamTest::Environment() or the system's environment and adds to that.
  LProcess.setProcessEnvironment(AEnv);
  LProcess.start(QStringLiteral(TAVRIX_CLI), AArgs);
  // The default argument is a null array, and then nothing is written. Input of any other kind is
  // buffered here and sent while the process is waited for.
  if (!AStdin.isNull()) LProcess.write(AStdin);
  // Ends the input once the buffered bytes are out. Without it a command that reads "-" would wait
  // for more input until the time limit below.
  LProcess.closeWriteChannel();
  // The limit is 60000 ms, one minute. While waiting, QProcess also feeds the input and drains
  // both output pipes, so 17 MiB of input or a long loader listing does not block the two
  // processes on a full pipe.
  LProcess.waitForFinished(60000);
  return TRun{LProcess.exitCode(), LProcess.readAllStandardOutput(), LProcess.readAllStandardError()};
}

// A file that cannot be opened gives an empty array, the same as an empty file. Comparing with
// expected content still fails for a missing output, but a test that must know that no file was
// made asks QFile::exists instead.
QByteArray ReadAll(const QString& APath) {
  QFile LFile(APath);
  return LFile.open(QIODevice::ReadOnly) ? LFile.readAll() : QByteArray();
}

// The options that describe a run, as name and value pairs to append to "analyze". The values are
// fixed because other expectations rest on them: the stored exports are compared byte for byte,
// the audit trail texts name R-2612, and the QC target set by hand is for batch K7731.
const QStringList Properties = {QStringLiteral("--run-date"),   QStringLiteral("2026-12-01"),
                                QStringLiteral("--run-number"), QStringLiteral("R-2612"),
                                QStringLiteral("--kit-batch"),  QStringLiteral("K7731"),
                                QStringLiteral("--operator"),   QStringLiteral("J. Park")};

// GoogleTest builds a new fixture object for each test, so each starts with an empty folder of its
// own and cannot see another test's files.
class CliTest : public ::testing::Test {
 protected:
  // The folder and what is in it are deleted when the fixture is destroyed.
  QTemporaryDir FDir;
  // Builds a path and creates nothing. The name is joined as it is spelled: "./keep.csv" stays
  // different text from "keep.csv" although both name one file, which a case below makes use of.
  QString Out(const QString& AName) { return QDir(FDir.path()).filePath(AName); }
  // The options that sign a release as the test's signer, its password in
  // a file only its owner reads.
  QStringList Signing(const QByteArray& APassword = PamTest::SignerPassword) {
    // Each call writes the file anew and returns four arguments in a fixed order: option, account,
    // option, path. A test that signs as somebody else replaces the entry at index 1, so that
    // order has to stay.
    const QString LPath = Out(QStringLiteral("password"));
    QFile LFile(LPath);
    if (!LFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    // The permissions are narrowed before the password is written, so it does not lie in a file
    // with wider access even for a moment. They are also a condition of the command, which refuses
    // a password file that other accounts can read.
    LFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The text may still be in the file's buffer here. The destructor of LFile writes it out on
    // return, before a caller can start the command.
    LFile.write(APassword + '\n');
    return {QStringLiteral("--signer"), QString::fromLatin1(PamTest::Signer),
            QStringLiteral("--password-file"), LPath};
  }
};

// Whether a command's options release the run (and so need a signature).
bool Releases(const QStringList& AArgs) {
  // Whole arguments are compared, so "--hl7-log" or "--hl7-timeout" alone do not count as a
  // release. Sending does count, because a run that is sent is released by it.
  return AArgs.contains(QStringLiteral("--release")) || AArgs.contains(QStringLiteral("--hl7")) ||
         AArgs.contains(QStringLiteral("--hl7-send"));
}

}  // namespace

// The expected files are stored exports, compared as whole files, so a changed digit, separator or
// line end fails the test. The cases share r.csv and s.csv, which also shows that a later run
// replaces an earlier output.
TEST_F(CliTest, WritesWhatTheWindowWrites) {
  struct TCase {
    const char* Plate;
    const char* Kit;
    const char* Results;
    const char* Standards;
  };
  // The last two rows analyse the same plate with two spellings of one kit, "4" and "4-TUBE", and
  // expect the same export. Where Standards is null there is no stored file to compare with.
  const TCase LCases[] = {{"plate_2tube.txt", "2", "export_results_2tube.txt", "export_std_2tube.txt"},
                          {"plate_3tube.txt", "3", "export_results_3tube.txt", "export_std_3tube.txt"},
                          {"plate_4tube.txt", "4", "export_results_4tube.txt", nullptr},
                          {"plate_4tube.txt", "4-TUBE", "export_results_4tube.txt", nullptr}};
  for (const TCase& LCase : LCases) {
    const TRun LRun = RunCli(QStringList{QStringLiteral("analyze"), Data + QLatin1Char('/') + QString::fromUtf8(LCase.Plate),
                                         QStringLiteral("--kit"), QString::fromUtf8(LCase.Kit),
                                         QStringLiteral("--results"), Out(QStringLiteral("r.csv")),
                                         QStringLiteral("--standards"), Out(QStringLiteral("s.csv"))} +
                             Properties);
    // The command's own message is printed with a failure, since the exit code alone does not say
    // what it refused.
    EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
    EXPECT_EQ(ReadAll(Out(QStringLiteral("r.csv"))), ReadAll(Data + QLatin1Char('/') + QString::fromUtf8(LCase.Results)));
    // The option --standards is passed in the four-tube cases too, but what it writes is compared
    // just for the two- and three-tube plates.
    if (LCase.Standards) {
      EXPECT_EQ(ReadAll(Out(QStringLiteral("s.csv"))),
                ReadAll(Data + QLatin1Char('/') + QString::fromUtf8(LCase.Standards)));
    }
  }
}

// Analyses a plate, saves the test, opens the saved file and expects the same JSON. The second run
// gets neither the kit nor the run's properties, so whatever the JSON says about them has to come
// out of the file.
TEST_F(CliTest, SavedTestGivesTheSameResults) {
  // One digit serves three purposes. With "2" the plate is plate_2tube.txt, the option is --kit 2,
  // and the JSON has to report the number 2 as the first subject's kit.
  for (const char* LKit : {"2", "4"}) {
    const QString LPlate = Data + QStringLiteral("/plate_%1tube.txt").arg(QString::fromLatin1(LKit));
    TRun LRun =
        RunCli(QStringList{QStringLiteral("analyze"), LPlate, QStringLiteral("--kit"),
                           QString::fromLatin1(LKit), QStringLiteral("--save"), Out(QStringLiteral("t.zvd")),
                           QStringLiteral("--json"), QStringLiteral("-")} +
               Properties);
    // Fatal on purpose: without a finished first run there is neither JSON nor a saved file to
    // compare.
    ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
    const QJsonObject LFirst = QJsonDocument::fromJson(LRun.Out).object();
    EXPECT_TRUE(LFirst[QStringLiteral("valid")].toBool());
    EXPECT_EQ(LFirst[QStringLiteral("subjects")].toArray()[0].toObject()[QStringLiteral("kit")].toInt(),
              QString::fromLatin1(LKit).toInt());
    // FF FE is the byte order mark of little-endian UTF-16, the encoding a test file is saved in.
    EXPECT_TRUE(ReadAll(Out(QStringLiteral("t.zvd"))).startsWith("\xFF\xFE"));
    // The saved test is the sole input here, with no --kit and no properties. Adding them would
    // hide a value that was lost in saving.
    LRun = RunCli({QStringLiteral("analyze"), Out(QStringLiteral("t.zvd")), QStringLiteral("--json"),
                   QStringLiteral("-")});
    ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
    // Parsed objects are compared, so the order of keys and the white space do not matter, while a
    // difference in a value or a missing key does.
    EXPECT_EQ(QJsonDocument::fromJson(LRun.Out).object(), LFirst) << LKit;
  }
}

TEST_F(CliTest, KitsListsEveryDefinition) {
  const TRun LRun = RunCli({QStringLiteral("kits")});
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QStringList LLines = QString::fromUtf8(LRun.Out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Fatal because the next check reads index 3, the last of the four lines. The fields of a line
  // are separated by tabs.
  ASSERT_EQ(LLines.size(), 4);
  EXPECT_TRUE(
      LLines[3].startsWith(QStringLiteral("4-tube\tNil, TB1, TB2, Mitogen\tcolumns 6-7, rows A-D\t22 ")))
      << LLines[3].toStdString();
  // The listing takes no input and no options of "analyze". Both mistakes end with 2, the code for
  // a command line that cannot be carried out.
  EXPECT_EQ(RunCli({QStringLiteral("kits"), QStringLiteral("extra")}).Code, 2);
  EXPECT_EQ(RunCli({QStringLiteral("kits"), QStringLiteral("--kit"), QStringLiteral("4")}).Code, 2);
}

TEST_F(CliTest, ReadsStandardInputAndAcceptsExtraRowsAndColumns) {
  // The plate goes in through standard input and its export comes out through standard output, so
  // no file of the command's own is involved. The text is first made untidy in two ways a reader's
  // export may be.
  QByteArray LPlate = ReadAll(Data + QStringLiteral("/plate_2tube.txt"));
  // The replacement works on each line that ends in CR LF, so the rows keep equal lengths: 13
  // values in place of 12. A column added to some rows alone would make them uneven, which is
  // refused elsewhere.
  LPlate.replace("\r\n", "\t9.9\r\n");  // a 13th column
  // A label and twelve numbers after the plate. The line looks much like a ninth row but must not
  // be taken as one or make the input fail.
  LPlate += "trailing line\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\r\n";
  const TRun LRun = RunCli({QStringLiteral("analyze"), QStringLiteral("-"), QStringLiteral("--kit"),
                            QStringLiteral("2"), QStringLiteral("--results"), QStringLiteral("-")},
                           LPlate);
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // This is the export's own first line, with its CR LF. Finding it at the very start shows that
  // the command printed nothing ahead of the data.
  EXPECT_TRUE(LRun.Out.startsWith("Version: 1.1.5.62\r\n"));
}

// Exit code 3 stands apart from 2: the analysis was done and its outputs are written, but the run
// failed quality control. A script can thus tell a bad plate from bad input.
TEST_F(CliTest, FailedQcStillWritesAndSaysSo) {
  const TRun LRun = RunCli({QStringLiteral("analyze"), Data + QStringLiteral("/plate_qc_fail.txt"), QStringLiteral("--kit"),
                            QStringLiteral("2"), QStringLiteral("--results"), Out(QStringLiteral("r.csv"))});
  EXPECT_EQ(LRun.Code, 3);
  EXPECT_TRUE(LRun.Err.contains("S1 CV above 15 %")) << LRun.Err.toStdString();
  // The export has to be there in spite of the failure. ReadAll gives an empty array for a missing
  // file, so this covers both a missing and an empty one.
  EXPECT_FALSE(ReadAll(Out(QStringLiteral("r.csv"))).isEmpty());
}

// First makes the faulty inputs, then runs a table of refusals with the same two outputs appended,
// one that exists and one that does not. Each refusal has to exit with 2, say why in one line,
// print nothing else, and leave both outputs as they were.
TEST_F(CliTest, BadInputExitsTwoAndWritesNothing) {
  QFile LSeven(Out(QStringLiteral("seven.txt")));
  ASSERT_TRUE(LSeven.open(QIODevice::WriteOnly));
  // Splitting at the line feed and keeping the entries 0 to 6 leaves seven rows, one short of the
  // eight a plate has. The expected message gives that count.
  LSeven.write(ReadAll(Data + QStringLiteral("/plate_2tube.txt")).split('\n').mid(0, 7).join('\n'));
  // Closing writes the buffer out. The command is another process and would otherwise read a short
  // or empty file.
  LSeven.close();
  QFile LMixed(Out(QStringLiteral("mixed.txt")));
  ASSERT_TRUE(LMixed.open(QIODevice::WriteOnly));
  QByteArray LMixedText = ReadAll(Data + QStringLiteral("/plate_2tube.txt"));
  // Removing a value together with its tab shortens the rows that hold 0.052 there, while the
  // others keep their length. The plate is then uneven rather than just incomplete.
  LMixedText.replace("0.052\t", "");
  LMixed.write(LMixedText);
  LMixed.close();
  QFile LBadFile(Out(QStringLiteral("bad.zvd")));
  ASSERT_TRUE(LBadFile.open(QIODevice::WriteOnly));
  // The name ends in .zvd but the content is no saved test, so the command has to notice it from
  // the bytes and name the file in its message.
  LBadFile.write("not a test");
  LBadFile.close();

  const QString LPlate = Data + QStringLiteral("/plate_2tube.txt");
  struct TCase {
    const char* Name;
    // These come directly after "analyze"; the loop adds --results and --json behind them. An
    // empty list therefore gives a command with outputs but no input.
    QStringList Args;
    // A part of the expected message, looked up with contains(), so a row can name just the words
    // that matter to it.
    const char* Message;
  };
  // Several rows use files that are made further down, before the loop runs: huge.txt, tab.zvd and
  // keep.csv. The row with "./keep.csv" names the --results file in another spelling, so paths
  // have to be compared as files and not as text. The 300-letter name is longer than the 255 bytes
  // common file systems allow; it belongs to a later output, so a failure there must undo the
  // earlier ones.
  const TCase LCases[] = {
      {"seven lines",
       {Out(QStringLiteral("seven.txt")), QStringLiteral("--kit"), QStringLiteral("2")},
       "No plate found in seven.txt: 7 rows of numbers found from line 1; a plate needs 8."},
      {"uneven rows",
       {Out(QStringLiteral("mixed.txt")), QStringLiteral("--kit"), QStringLiteral("2")},
       "the 8 rows of a plate need the same number"},
      {"unknown option",
       {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--colour")},
       "Unknown option 'colour'"},
      {"missing kit", {LPlate}, "needs --kit"},
      {"bad kit",
       {LPlate, QStringLiteral("--kit"), QStringLiteral("5")},
       "--kit takes 2 (Nil, TB Ag), 3 (Nil, TB Ag, Mitogen) or 4 (Nil, TB1, TB2, Mitogen), not \"5\""},
      {"bad date",
       {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--run-date"),
        QStringLiteral("2026-02-30")},
       "not a date"},
      {"missing file", {Out(QStringLiteral("none.zvd"))}, "does not exist"},
      {"unreadable file", {Out(QStringLiteral("bad.zvd"))}, "Cannot open \"bad.zvd\""},
      {"no input", {}, "analyze needs an INPUT"},
      {"two outputs, one file",
       {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--standards"),
        Out(QStringLiteral("./keep.csv"))},
       "name the same file"},
      {"a later name too long",
       {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--save"),
        Out(QString(300, QLatin1Char('s')))},
       "File name too long"},
      {"over 16 MiB",
       {Out(QStringLiteral("huge.txt")), QStringLiteral("--kit"), QStringLiteral("2")},
       "larger than 16 MiB"},
      // Texts pass the check typed entries pass; the refusal names the option or the line.
      {"tab in --operator",
       {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--operator"),
        QStringLiteral("J.\tPark")},
       "--operator: it holds a tab (U+0009)"},
      {"line feed in --run-number",
       {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--run-number"),
        QStringLiteral("R1\nR2")},
       "--run-number: it holds a line break (U+000a)"},
      {"carriage return in --kit-batch",
       {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--kit-batch"),
        QStringLiteral("K7\r")},
       "--kit-batch: it holds a line break (U+000d)"},
      {"escape in --kit-batch",
       {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--kit-batch"),
        QStringLiteral("K\x1b]0;x\a7")},
       "--kit-batch: it holds a control character (U+001b)"},
      {"line separator in --operator",
       {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--operator"),
        QStringLiteral("J.\u2028Park")},
       "--operator: it holds a line separator (U+2028)"},
      {"tab in a saved test's operator",
       {Out(QStringLiteral("tab.zvd"))},
       "Line 6: Operator: it holds a tab (U+0009)"},
  };
  {
    // Makes a saved test whose operator holds a tab. The file is decoded, changed and encoded
    // again, because a replacement on the bytes would have to deal with two bytes for each
    // character.
    const QByteArray LTest = ReadAll(Data + QStringLiteral("/example_2tube.zvd"));
    // The first two bytes are the byte order mark. The rest is counted in 16-bit units: 202 bytes
    // would be (202 - 2) / 2 = 100 units.
    QString LText = QString::fromUtf16(reinterpret_cast<const char16_t*>(LTest.constData() + 2), (LTest.size() - 2) / 2);
    // Guards the replacement that follows. If the example file lost this line, replace() would
    // change nothing and the case would run on a valid test.
    ASSERT_TRUE(LText.contains(QStringLiteral("Operator=Tech01\r\n")));
    LText.replace(QStringLiteral("Operator=Tech01"), QStringLiteral("Operator=Tech\t01"));
    QFile LTab(Out(QStringLiteral("tab.zvd")));
    ASSERT_TRUE(LTab.open(QIODevice::WriteOnly));
    // The decoded text has no byte order mark, so it is put in front again. The length is doubled
    // because size() counts 16-bit units and the array counts bytes.
    LTab.write(QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char*>(LText.utf16()), LText.size() * 2));
  }
  {
    // The inner scope closes the file before the cases run.
    QFile LHuge(Out(QStringLiteral("huge.txt")));
    ASSERT_TRUE(LHuge.open(QIODevice::WriteOnly));
    // resize() sets the length without the test writing any content. 17 MiB is 17825792 bytes, and
    // the limit of 16 MiB is 16777216, so the file is refused for its size before its content
    // matters.
    ASSERT_TRUE(LHuge.resize(17 * 1024 * 1024));
  }
  // Stands for the results of an earlier run. A command that opened its output before checking its
  // input would already have emptied this file.
  QFile LExisting(Out(QStringLiteral("keep.csv")));
  ASSERT_TRUE(LExisting.open(QIODevice::WriteOnly));
  LExisting.write("earlier");
  LExisting.close();
  for (const TCase& LCase : LCases) {
    // The outputs go behind the arguments of the case, so the existing keep.csv and the absent
    // new.json are named in each run.
    const TRun LRun = RunCli(QStringList{QStringLiteral("analyze")} + LCase.Args +
                             QStringList{QStringLiteral("--results"), Out(QStringLiteral("keep.csv")),
                                         QStringLiteral("--json"), Out(QStringLiteral("new.json"))});
    EXPECT_EQ(LRun.Code, 2) << LCase.Name;
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LCase.Name << ": " << LRun.Err.toStdString();
    // One line feed means one line of message, also where the refused text itself holds a line
    // break or an escape character. The message has to describe such characters and not print
    // them.
    EXPECT_EQ(LRun.Err.count('\n'), 1) << LCase.Name;
    EXPECT_TRUE(LRun.Out.isEmpty()) << LCase.Name;
    EXPECT_EQ(ReadAll(Out(QStringLiteral("keep.csv"))), QByteArray("earlier")) << LCase.Name;
    // The counterpart of the check above: an output that did not exist must not appear, not even
    // empty.
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("new.json")))) << LCase.Name;
  }
  // An unknown command gets the same exit code as a wrong option.
  EXPECT_EQ(RunCli({QStringLiteral("frobnicate")}).Code, 2);
  // Two outputs cannot share one stream, since a reader could not separate them. The --save option
  // names a third output that would work by itself, to show that the command refuses as a whole.
  const TRun LTwo = RunCli({QStringLiteral("analyze"), LPlate, QStringLiteral("--kit"), QStringLiteral("2"),
                            QStringLiteral("--standards"), QStringLiteral("-"), QStringLiteral("--json"), QStringLiteral("-"),
                            QStringLiteral("--save"), Out(QStringLiteral("t.zvd"))});
  EXPECT_EQ(LTwo.Code, 2);
  EXPECT_TRUE(LTwo.Err.contains("only one output can go to standard output")) << LTwo.Err.toStdString();
  EXPECT_TRUE(LTwo.Out.isEmpty());
  EXPECT_FALSE(QFile::exists(Out(QStringLiteral("t.zvd"))));
  // Standard input has the same limit, checked before it is all read.
  const TRun LHuge = RunCli({QStringLiteral("analyze"), QStringLiteral("-"), QStringLiteral("--kit"), QStringLiteral("2")},
                            QByteArray(17 * 1024 * 1024, '1'));
  // The 17 MiB arrive as one line of the digit 1. The answer has to be about the size, not that no
  // plate was found, and it speaks of standard input because there is no file to name.
  EXPECT_EQ(LHuge.Code, 2);
  EXPECT_TRUE(LHuge.Err.contains("standard input: the input is larger than 16 MiB")) << LHuge.Err.toStdString();
}

// Lets the first output fit on the disk and the second fail, then expects the disk as it was
// before. Outputs can be put in place only after each of them has been written in full.
TEST_F(CliTest, AFullDiskFailsTheRunAndKeepsEveryEarlierFile) {
  // The small disk is 96 KiB, so filling it is quick and the disk that holds the other test files
  // is not touched.
  TSmallDisk LDisk(96 * 1024);
  // Not every system lets a test set up a disk of its own. The test is then reported as skipped
  // with the reason, not as passed.
  if (!LDisk.Available()) GTEST_SKIP() << LDisk.Why().toStdString();
  const QString LResults = LDisk.Path(QStringLiteral("r.csv")), LTest = LDisk.Path(QStringLiteral("t.zvd"));
  QFile LOld(LResults);
  ASSERT_TRUE(LOld.open(QIODevice::WriteOnly));
  LOld.write("earlier results");
  // The old content has to be on the disk before the space is filled up, because it is what the
  // last checks look for.
  LOld.close();
  LDisk.FillUpTo(12 * 1024);  // room for the results, not for the test as well
  const TRun LRun = RunCli({QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"), QStringLiteral("--kit"),
                            QStringLiteral("2"), QStringLiteral("--results"), LResults, QStringLiteral("--save"), LTest});
  EXPECT_EQ(LRun.Code, 2);
  EXPECT_TRUE(LRun.Err.contains("No space left on device")) << LRun.Err.toStdString();
  // There was room for the new results, yet the old ones stay. Replacing r.csv as soon as it was
  // written would leave new results beside a test that was not saved.
  EXPECT_EQ(ReadAll(LResults), QByteArray("earlier results"));
  EXPECT_FALSE(QFile::exists(LTest));
}

#if defined(Q_OS_UNIX)
// An output is written as the window writes it: a symbolic link is followed
// (also to a file not made yet), a file with another name is refused rather
// than split in two, a pipe is written into once a program reads it and is
// refused when none does. A refusal writes nothing and leaves nothing.
TEST_F(CliTest, OutputsThatAreLinksOrPipes) {
  // The POSIX calls below take bytes in the file system's encoding, not a QString. The array
  // returned here lives to the end of the full expression, long enough for the call that uses its
  // constData().
  const auto LNative = [](const QString& APath) { return QFile::encodeName(APath); };
  // The folder exists while the file in it does not, so the link made below points to a place
  // where a file can be created.
  ASSERT_TRUE(QDir().mkpath(Out(QStringLiteral("results"))));
  // The mode 0600 lets the owner read and write. No program opens the pipe until the end of this
  // test, which is what the first case needs.
  ASSERT_EQ(::mkfifo(LNative(Out(QStringLiteral("pipe"))).constData(), 0600), 0);
  // A relative target is resolved from the folder of the link, not from the current directory. It
  // leads to results/new.csv, which does not exist yet.
  ASSERT_EQ(::symlink("results/new.csv", LNative(Out(QStringLiteral("link.csv"))).constData()), 0);
  {
    // The inner scope writes the content out before the second name is made and the command runs.
    QFile LKeep(Out(QStringLiteral("keep.csv")));
    ASSERT_TRUE(LKeep.open(QIODevice::WriteOnly));
    LKeep.write("earlier");
  }
  // Both names now lead to one file. Putting a new file in the place of keep.csv would change that
  // name alone and leave keep-too.csv with the old content, which is why both are compared after
  // each case.
  ASSERT_EQ(::link(LNative(Out(QStringLiteral("keep.csv"))).constData(),
                   LNative(Out(QStringLiteral("keep-too.csv"))).constData()),
            0);
  // The same stored export as in the first test, valid here because the same plate and the same
  // run properties are used.
  const QByteArray LExport = ReadAll(Data + QStringLiteral("/export_results_2tube.txt"));
  struct TCase {
    const char* Name;
    const char* Output;
    const char* Written;  // where the results land; null: refused
    const char* Message;
  };
  // In each row either Written or Message is null, and the loop chooses its checks by Written. The
  // pipe case takes several seconds, since the command waits up to 5 s for a reader.
  const TCase LCases[] = {
      {"a pipe nobody reads", "pipe", nullptr,
       "it is a named pipe that no program opened for reading within 5 s"},
      {"a file with another name", "keep.csv", nullptr, "the file has another name (a hard link)"},
      {"a link to a file not made yet", "link.csv", "results/new.csv", nullptr},
  };
  // The --standards output is an ordinary file that could be written in each case. It shows
  // whether a refusal of one output holds back the other.
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    const TRun LRun = RunCli(QStringList{QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"),
                                         QStringLiteral("--kit"), QStringLiteral("2"),
                                         QStringLiteral("--results"), Out(QString::fromLatin1(LCase.Output)),
                                         QStringLiteral("--standards"), Out(QStringLiteral("s.csv"))} +
                             Properties);
    if (LCase.Written) {
      // The results are looked for at the link's target, and the link itself has to remain a link.
      // Replacing the link with a plain file would give the right content under the wrong name.
      EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
      EXPECT_EQ(ReadAll(Out(QString::fromLatin1(LCase.Written))), LExport);
      EXPECT_TRUE(QFileInfo(Out(QString::fromLatin1(LCase.Output))).isSymLink());
      // Removed so that a refused case may follow this one: such a case checks that s.csv does not
      // exist. The rows can then be put in another order.
      QFile::remove(Out(QStringLiteral("s.csv")));
    } else {
      EXPECT_EQ(LRun.Code, 2);
      EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LRun.Err.toStdString();
      EXPECT_EQ(LRun.Err.count('\n'), 1);
      EXPECT_FALSE(QFile::exists(Out(QStringLiteral("s.csv"))));
    }
    // Checked after each case, including the one that writes elsewhere, so no case can change
    // either name unseen.
    EXPECT_EQ(ReadAll(Out(QStringLiteral("keep.csv"))), QByteArray("earlier"));
    EXPECT_EQ(ReadAll(Out(QStringLiteral("keep-too.csv"))), QByteArray("earlier"));
    // The pattern begins with a dot, and such names are left out of a listing unless QDir::Hidden
    // is given. No temporary file may stay behind, whether the output was written or refused.
    EXPECT_TRUE(
        QDir(FDir.path()).entryList({QStringLiteral(".tavrix-*")}, QDir::Files | QDir::Hidden).isEmpty());
  }
  // A pipe with a reader gets the whole export.
  const int LRead = ::open(LNative(Out(QStringLiteral("pipe"))).constData(), O_RDONLY | O_NONBLOCK);
  // With O_NONBLOCK, opening the pipe for reading returns at once even without a writer. A plain
  // open would wait for a writer here, and the writer is started in the next statement.
  ASSERT_GE(LRead, 0);
  // Nothing reads from the pipe until the command has ended, so the export has to fit into the
  // pipe's buffer. It stays there after the writer is gone, as long as the read end is open.
  const TRun LRun = RunCli(QStringList{QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"),
                                       QStringLiteral("--kit"), QStringLiteral("2"),
                                       QStringLiteral("--results"), Out(QStringLiteral("pipe"))} +
                           Properties);
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // One byte larger than the expected export. If the command wrote more than that, the extra byte
  // is read too and the comparison fails; a buffer of the exact size would hide it.
  QByteArray LPiped(LExport.size() + 1, '\0');
  const ssize_t LSize = ::read(LRead, LPiped.data(), static_cast<size_t>(LPiped.size()));
  ::close(LRead);
  // A failed read returns -1 and is treated as no data, so the comparison then reports a
  // difference and left() is not given a negative length.
  EXPECT_EQ(LPiped.left(LSize < 0 ? 0 : LSize), LExport);
}
#endif

TEST_F(CliTest, HugeOdsAreNoReadings) {
  // One range for every OD: a Nil or TB Ag beyond the standards' range is
  // not a reading, so the subject is INDETERMINATE and no number is absurd.
  QStringList LLines = ReadPlate(QStringLiteral("plate_2tube.txt"));
  QStringList LRow = LLines[0].split(QLatin1Char('\t'));
  LRow[0] = QStringLiteral("1e308");  // subject 1's Nil
  LLines[0] = LRow.join(QLatin1Char('\t'));
  LRow = LLines[3].split(QLatin1Char('\t'));
  LRow[0] = QStringLiteral("1e300");  // subject 2's TB Ag
  LLines[3] = LRow.join(QLatin1Char('\t'));
  const TRun LRun = RunCli({QStringLiteral("analyze"), QStringLiteral("-"), QStringLiteral("--kit"), QStringLiteral("2"),
                            QStringLiteral("--json"), QStringLiteral("-")},
                           LLines.join(QStringLiteral("\n")).toUtf8());
  // Readings that cannot be used make their subjects indeterminate, but they are neither bad input
  // nor a failed run: the exit code stays 0.
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QJsonArray LSubjects = QJsonDocument::fromJson(LRun.Out).object()[QStringLiteral("subjects")].toArray();
  // Fatal because the loop reads the first two entries.
  ASSERT_GE(LSubjects.size(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(LSubjects[i].toObject()[QStringLiteral("result")].toString(), QStringLiteral("INDETERMINATE")) << i;
  // The whole output is searched, not just the two results, so the huge numbers may not turn up in
  // a reading, a mean or a difference either. "e+308" is how such a number would be printed.
  EXPECT_FALSE(LRun.Out.contains("e+308")) << LRun.Out.left(2000).toStdString();
  EXPECT_FALSE(LRun.Out.contains("e+300"));
}

// Opens each example as a saved file, without --kit, and then saves a layout from a plate that was
// given an operator.
TEST_F(CliTest, SamplesOpenAndTheLayoutSavesWithoutProperties) {
  struct TCase {
    const char* File;
    int Code;
  };
  // The expected exit code belongs to the file: the example with failed quality control gives 3.
  // The layout is accepted as an input as well.
  const TCase LCases[] = {{"two-tube-test.zvd", 0}, {"three-tube-test.zvd", 0}, {"failed-qc-test.zvd", 3},
                          {"three-tube-layout.zvf", 0}};
  for (const TCase& LCase : LCases) {
    const TRun LRun = RunCli({QStringLiteral("analyze"), QStringLiteral(TAVRIX_EXAMPLES "/") + QString::fromUtf8(LCase.File),
                              QStringLiteral("--json"), QStringLiteral("-")});
    EXPECT_EQ(LRun.Code, LCase.Code) << LCase.File << LRun.Err.toStdString();
    // The subjects are reported for exit code 3 too, so the JSON does not depend on passing
    // quality control.
    EXPECT_FALSE(QJsonDocument::fromJson(LRun.Out).object()[QStringLiteral("subjects")].toArray().isEmpty()) << LCase.File;
  }
  // An operator is given on purpose. It belongs to this run and not to the layout, so it has to be
  // missing from the file that is saved.
  const TRun LRun = RunCli({QStringLiteral("analyze"), Data + QStringLiteral("/plate_3tube.txt"), QStringLiteral("--kit"),
                            QStringLiteral("3"), QStringLiteral("--operator"), QStringLiteral("X"),
                            QStringLiteral("--save-layout"), Out(QStringLiteral("l.zvf"))});
  ASSERT_EQ(LRun.Code, 0);
  // A layout starts with the two bytes of a byte order mark like a saved test, so the decoding
  // begins at offset 2. The general section goes directly from CurveType to the first cell, which
  // leaves no place for an operator or a run date.
  const QByteArray LLayout = ReadAll(Out(QStringLiteral("l.zvf")));
  EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(LLayout.constData() + 2), (LLayout.size() - 2) / 2)
                  .startsWith(QStringLiteral("[GeneralInfo]\r\nCurveType=0\r\n[Cell0]\r\n")));
}

#if defined(TAVRIX_CLI_REPORT)
TEST_F(CliTest, ReportsAsPdf) {
  // Two two-tube subjects ("TWO" first) and one three-tube subject "THREE".
  const QString LMixed = Data + QStringLiteral("/mixed_kits.zvd");
  // No --kit is passed, since the saved test already tells the kit of each subject. What the
  // command chooses for a plate with two kits is the subject of this test.
  auto LAnalyze = [&](const QStringList& AArgs) {
    return RunCli(QStringList{QStringLiteral("analyze"), LMixed} + AArgs);
  };

  // The group report covers the two-tube subjects.
  TRun LRun = LAnalyze({QStringLiteral("--pdf"), Out(QStringLiteral("group.pdf"))});
  // The next check compares the whole of standard error, so the warning has to be the sole thing
  // written there. The exit code is 0 all the same: a report that covers a part of the plate is
  // not a failure.
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // ... and says that the three-tube subject is not in it.
  EXPECT_EQ(QString::fromUtf8(LRun.Err),
            QStringLiteral("tavrix-cli: warning: the plate holds subjects of several kits (2-tube: 2, "
                           "3-tube: 1); --results and --pdf hold the 2 subjects of the 2-tube kit only; "
                           "--json, --hl7 and --report single hold every subject\n"));
  // The PDF's text is extracted and searched for both names. Finding one and missing the other
  // shows that the kit decides who is in the group report.
  QString LText = PdfText(Out(QStringLiteral("group.pdf")));
  EXPECT_TRUE(LText.contains(QStringLiteral("TWO")));
  EXPECT_FALSE(LText.contains(QStringLiteral("THREE")));

  // A chosen subject brings its own kit.
  LRun = LAnalyze({QStringLiteral("--pdf"), Out(QStringLiteral("one.pdf")), QStringLiteral("--report"),
                   QStringLiteral("single"), QStringLiteral("--subject"), QStringLiteral("THREE")});
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  LText = PdfText(Out(QStringLiteral("one.pdf")));
  EXPECT_TRUE(LText.contains(QStringLiteral("THREE")));
  // This line exists because the subject's kit has a Mitogen tube. Had the report used the
  // two-tube kit of the group report, the name might be right but the Mitogen result would be
  // missing.
  EXPECT_TRUE(LText.contains(QStringLiteral("Mitogen-Nil")));
  EXPECT_FALSE(LText.contains(QStringLiteral("TWO")));

  // One file per subject, named after it, with the pictures page.
  const QString LFolder = Out(QStringLiteral("each"));
  // The folder is made beforehand. In the option's value it is followed by "run_", which is not a
  // file name but the beginning of each file's name.
  ASSERT_TRUE(QDir().mkpath(LFolder));
  LRun = LAnalyze({QStringLiteral("--pdf"), LFolder + QStringLiteral("/run_"), QStringLiteral("--report"),
                   QStringLiteral("individual"), QStringLiteral("--with-pictures")});
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // The individual reports cover the two subjects of the two-tube kit, so two files are expected
  // although the plate holds three subjects. In "run_R-2612 TWO.pdf" the prefix is followed by the
  // run number, which comes from the saved test as no --run-number is passed, and then by the
  // subject.
  const QStringList LFiles = QDir(LFolder).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(LFiles.size(), 2) << LFiles.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(LFiles.contains(QStringLiteral("run_R-2612 TWO.pdf")));
  // One page for the report and one for the pictures.
  EXPECT_EQ(PdfPages(QDir(LFolder).filePath(QStringLiteral("run_R-2612 TWO.pdf"))), 2);

  struct TCase {
    const char* Name;
    QStringList Args;
    const char* Message;
  };
  // Each row is valid in form but cannot be carried out: a subject that does not exist, a subject
  // without the report type that uses it, and a type that is unknown.
  const TCase LCases[] = {
      {"unknown subject", {QStringLiteral("--report"), QStringLiteral("single"), QStringLiteral("--subject"), QStringLiteral("NOPE")}, "no subject with results is named \"NOPE\""},
      {"subject without single", {QStringLiteral("--subject"), QStringLiteral("TWO")}, "--subject goes with --report single"},
      {"bad report", {QStringLiteral("--report"), QStringLiteral("weekly")}, "--report takes group, individual or single"},
  };
  for (const TCase& LCase : LCases) {
    LRun = LAnalyze(QStringList{QStringLiteral("--pdf"), Out(QStringLiteral("bad.pdf"))} + LCase.Args);
    EXPECT_EQ(LRun.Code, 2) << LCase.Name;
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LCase.Name << ": " << LRun.Err.toStdString();
    // The name bad.pdf is shared by the cases, so a file left by one of them would show in the
    // next as well.
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("bad.pdf")))) << LCase.Name;
  }
  // Standard output is not accepted for a PDF, although it is for the text outputs.
  EXPECT_EQ(LAnalyze({QStringLiteral("--pdf"), QStringLiteral("-")}).Code, 2);

  // The option parser's spellings all count, and no display is ever needed.
  QProcessEnvironment LNoDisplay = QProcessEnvironment::systemEnvironment();
  // A Qt program that obeyed this setting would try to reach an X server and fail to start, as the
  // display variables are removed below. Success shows that the report is drawn without a window
  // system.
  LNoDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  LNoDisplay.remove(QStringLiteral("DISPLAY"));
  LNoDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
  for (const QString& LOption : {QStringLiteral("-pdf"), QStringLiteral("--pdf")}) {
    // The option's length goes into the name: "-pdf" writes dash4.pdf and "--pdf" writes
    // dash5.pdf. The second spelling can thus not pass on the file of the first.
    const QString LFile = Out(QStringLiteral("dash%1.pdf").arg(LOption.size()));
    LRun = RunCli({QStringLiteral("analyze"), LMixed, LOption, LFile}, QByteArray(), LNoDisplay);
    EXPECT_EQ(LRun.Code, 0) << LOption.toStdString() << ": " << LRun.Err.toStdString();
    EXPECT_EQ(PdfPages(LFile), 2) << LOption.toStdString();
  }
}

TEST_F(CliTest, IndividualReportsAreWrittenAllOrNone) {
  // A folder of its own, so that the listing at the end can expect it to be entirely empty.
  const QString LFolder = Out(QStringLiteral("all"));
  ASSERT_TRUE(QDir().mkpath(LFolder));
  // The individual PDFs and a later output whose name cannot be made: no
  // PDF is left behind.
  const TRun LRun = RunCli({QStringLiteral("analyze"), Data + QStringLiteral("/mixed_kits.zvd"), QStringLiteral("--pdf"),
                            LFolder + QStringLiteral("/run_"), QStringLiteral("--report"), QStringLiteral("individual"),
                            QStringLiteral("--save"), LFolder + QLatin1Char('/') + QString(300, QLatin1Char('t'))});
  // The 300-letter name cannot be created, and it is named after the PDFs. They may have been
  // produced by then, but must not be left in the folder.
  EXPECT_EQ(LRun.Code, 2);
  // Hidden files are listed too, because a temporary file with a leading dot would otherwise go
  // unnoticed.
  EXPECT_TRUE(QDir(LFolder).entryList(QDir::Files | QDir::Hidden).isEmpty())
      << QDir(LFolder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
}
#endif

// The command links the core alone: the window's libraries never, the
// drawing libraries only through the report module, loaded for a PDF.
TEST_F(CliTest, LinksTheCoreAloneAndLoadsTheReportOnlyForAPdf) {
  // "readelf -d" prints the dynamic section, which names the libraries the command itself is
  // linked to. Libraries that those bring along do not appear, so the runs further down look at
  // what is really loaded.
  QProcess LReadelf;
  LReadelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(TAVRIX_CLI)});
  ASSERT_TRUE(LReadelf.waitForFinished(30000));
  const QString LDynamic = QString::fromUtf8(LReadelf.readAllStandardOutput());
  // Makes sure the listing was read. On an empty output the checks for absent names below would
  // pass without having tested anything.
  ASSERT_TRUE(LDynamic.contains(QStringLiteral("libQt6Core"))) << LDynamic.toStdString();
  for (const char* LLibrary : {"Qt6Gui", "Qt6Widgets", "Qt6Charts", "Qt6PrintSupport", "Qt6OpenGL", "Qt6DBus", "libGL"})
    EXPECT_FALSE(LDynamic.contains(QString::fromLatin1(LLibrary))) << LLibrary;

  // What the dynamic loader opens, run by run.
  QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
  // With LD_DEBUG=files the dynamic loader of glibc reports on standard error which files it
  // opens, also those loaded while the program runs. The checks therefore search for names in that
  // stream and do not count its lines.
  LEnv.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  const QString LPlate = Data + QStringLiteral("/plate_2tube.txt");
  TRun LRun = RunCli({QStringLiteral("analyze"), LPlate, QStringLiteral("--kit"), QStringLiteral("2"),
                      QStringLiteral("--results"), Out(QStringLiteral("r.csv"))},
                     QByteArray(), LEnv);
  EXPECT_EQ(LRun.Code, 0);
  // The plain run and the PDF run below use the same plate and the same environment. The later one
  // proves that the names do show up in the listing when the module is loaded.
  EXPECT_FALSE(LRun.Err.contains("libQt6Gui")) << "a plain analysis loaded the drawing libraries";
  EXPECT_FALSE(LRun.Err.contains("tavrix_report_pdf"));
#if defined(TAVRIX_CLI_REPORT)
  LRun = RunCli({QStringLiteral("analyze"), LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--pdf"),
                 Out(QStringLiteral("r.pdf"))},
                QByteArray(), LEnv);
  // The other half of the proof: with --pdf both the module and the drawing library appear.
  EXPECT_EQ(LRun.Code, 0);
  EXPECT_TRUE(LRun.Err.contains("tavrix_report_pdf"));
  EXPECT_TRUE(LRun.Err.contains("libQt6Gui"));
#endif
}

// Reading workbooks, sending over the network and the run history come as
// modules: a plain analysis loads neither the zip, the network nor the SQL
// library.
TEST_F(CliTest, LoadsTheZipNetworkAndSqlLibrariesOnlyWhenARunNeedsThem) {
  // Looks at the libraries linked directly; the table below then looks at those loaded during a
  // run.
  QProcess LReadelf;
  LReadelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(TAVRIX_CLI)});
  ASSERT_TRUE(LReadelf.waitForFinished(30000));
  const QString LDynamic = QString::fromUtf8(LReadelf.readAllStandardOutput());
  for (const char* LLibrary : {"quazip", "Qt6Network", "Qt6Core5Compat", "Qt6Sql"})
    EXPECT_FALSE(LDynamic.contains(QString::fromLatin1(LLibrary))) << LLibrary;

  // Called for the password file it writes. The returned options are not used, because the sending
  // case in the table spells them out with the same path.
  Signing();  // the sending releases the run
  QProcessEnvironment LEnv = PamTest::Environment();
  LEnv.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  // A configuration folder of the test's own, so that settings of the user who runs the tests
  // cannot add a store or a receiver.
  LEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), Out(QStringLiteral("config")));
  // Listening without a port number lets the system pick a free one. The server is destroyed at
  // the end of the block, so the sending case finds nobody at that port and fails at once, after
  // the network module was loaded.
  quint16 LClosedPort = 0;
  {
    QTcpServer LServer;
    ASSERT_TRUE(LServer.listen(QHostAddress::LocalHost));
    LClosedPort = LServer.serverPort();
  }
  struct TCase {
    const char* Name;
    QStringList Args;
    int Code;
    // Both lists hold parts of names to search for in the loader's report. A library that is in
    // neither list is simply not checked in that case.
    QStringList Loaded;
    QStringList NotLoaded;
  };
  // Each pair names a module and the library it brings in, so a case fails both when the module is
  // missing and when its library is loaded by some other way.
  const QStringList LZip = {QStringLiteral("tavrix_xlsx_module"), QStringLiteral("libquazip")};
  const QStringList LNetwork = {QStringLiteral("tavrix_mllp_module"), QStringLiteral("libQt6Network")};
  const QStringList LSql = {QStringLiteral("tavrix_history_module"), QStringLiteral("libQt6Sql")};
  // The exit codes differ because loading is what is tested here, not the result: the workbook's
  // run ends with 3 and the sending finds no receiver and ends with 4. The sending case leaves the
  // SQL library out of both lists, so it says nothing about the history.
  const TCase LCases[] = {
      {"plain plate", {Data + QStringLiteral("/plate_2tube.txt")}, 0, {}, LZip + LNetwork + LSql},
      {"text export",
       {QStringLiteral(TAVRIX_EXAMPLES "/reader-export-two-tube.csv")},
       0,
       {},
       LZip + LNetwork + LSql},
      {"workbook", {QStringLiteral(TAVRIX_EXAMPLES "/reader-export.xlsx")}, 3, LZip, LNetwork + LSql},
      {"recorded",
       {Data + QStringLiteral("/plate_2tube.txt"), QStringLiteral("--record"), QStringLiteral("--store"),
        Out(QStringLiteral("history.sqlite"))},
       0,
       LSql,
       LZip + LNetwork},
      {"sent over MLLP",
       {Data + QStringLiteral("/plate_2tube.txt"), QStringLiteral("--names"),
        Data + QStringLiteral("/worklist_2tube.csv"), QStringLiteral("--run-number"), QStringLiteral("R1"),
        QStringLiteral("--hl7-send"), QStringLiteral("127.0.0.1:%1").arg(LClosedPort),
        QStringLiteral("--hl7-log"), Out(QStringLiteral("sent.log")), QStringLiteral("--signer"),
        QString::fromLatin1(PamTest::Signer), QStringLiteral("--password-file"),
        Out(QStringLiteral("password"))},
       4,
       LNetwork,
       LZip},
  };
  for (const TCase& LCase : LCases) {
    // The kit goes behind the arguments of each case, as none of the inputs is a saved test that
    // would tell it.
    const TRun LRun = RunCli(QStringList{QStringLiteral("analyze")} + LCase.Args +
                                 QStringList{QStringLiteral("--kit"), QStringLiteral("2")},
                             QByteArray(), LEnv);
    EXPECT_EQ(LRun.Code, LCase.Code) << LCase.Name;
    // The loader's report and the command's messages share standard error, so a name is looked for
    // anywhere in it.
    for (const QString& LLibrary : LCase.Loaded)
      EXPECT_TRUE(LRun.Err.contains(LLibrary.toUtf8())) << LCase.Name << ": " << LLibrary.toStdString();
    for (const QString& LLibrary : LCase.NotLoaded)
      EXPECT_FALSE(LRun.Err.contains(LLibrary.toUtf8())) << LCase.Name << ": " << LLibrary.toStdString();
  }
}

// ---------------------------------------------------------------------------
// Plate reader exports

namespace {

// The same folder is also reached through the macro in the tables, where the name of a file is
// joined to it at compile time.
const QString Examples = QStringLiteral(TAVRIX_EXAMPLES);

// GoogleTest allows its fatal checks only in functions that return void, which is why this helper
// returns nothing. A failed ASSERT here ends the helper and marks the test as failed, but the
// calling test goes on.
void WriteFile(const QString& APath, const QByteArray& ABytes) {
  QFile LFile(APath);
  ASSERT_TRUE(LFile.open(QIODevice::WriteOnly)) << APath.toStdString();
  LFile.write(ABytes);
}

// plate_2tube.txt as a single read with a header above a grid labelled
// A-H and 1-12, semicolons and decimal commas.
QByteArray GermanExport() {
  // Three lines stand above the grid: a title, the read date and the column numbers. The empty
  // first cell of the third line is the corner above the row letters. With the eight rows this
  // makes eleven lines, and a test below cuts the text by that count.
  QStringList LLines = {QStringLiteral("Messprotokoll"), QStringLiteral("Datum;24.11.2026"),
                        QStringLiteral(";1;2;3;4;5;6;7;8;9;10;11;12")};
  const QStringList LPlate = ReadPlate(QStringLiteral("plate_2tube.txt"));
  // Turns row r into a labelled one: r = 0 gives the letter A and r = 7 the letter H. The decimal
  // points become commas and then the tabs become semicolons, so "0.052" followed by a tab turns
  // into "0,052;".
  for (int r = 0; r < 8; ++r)
    LLines << QString(QChar(u'A' + r)) + QLatin1Char(';') +
                  QString(LPlate[r])
                      .replace(QLatin1Char('.'), QLatin1Char(','))
                      .replace(QLatin1Char('\t'), QLatin1Char(';'));
  // The lines are joined without a line end after the last one. The tests that put two such
  // exports together have to add their own.
  return LLines.join(QStringLiteral("\r\n")).toLatin1();
}

// Text that is not JSON gives an empty object, and looking up a key in it yields false, 0 or an
// empty text. A check for a certain value then fails, but a check for "false" would pass.
QJsonObject Json(const QByteArray& AOut) {
  return QJsonDocument::fromJson(AOut).object();
}

}  // namespace

// Analyses an export and the plain plate with the same readings and compares the two outputs as
// bytes. Header lines, labels, decimal commas and a subtraction of reads must leave no trace in
// the results.
TEST_F(CliTest, AReaderExportGivesWhatThePlainPlateGives) {
  WriteFile(Out(QStringLiteral("german.csv")), GermanExport());
  struct TCase {
    QString Export;
    QString Plain;
  };
  const TCase LCases[] = {
      {Out(QStringLiteral("german.csv")), Data + QStringLiteral("/plate_2tube.txt")},
      // Two reads whose difference is the sample plate.
      {Examples + QStringLiteral("/reader-export-two-tube.csv"),
       Examples + QStringLiteral("/plate-two-tube.txt")},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Export.toStdString());
    // Shared by both runs, so that the input is the one thing in which they differ.
    const QStringList LArgs = {QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--json"),
                               QStringLiteral("-")};
    const TRun LExport = RunCli(QStringList{QStringLiteral("analyze"), LCase.Export} + LArgs);
    const TRun LPlain = RunCli(QStringList{QStringLiteral("analyze"), LCase.Plain} + LArgs);
    ASSERT_EQ(LExport.Code, 0) << LExport.Err.toStdString();
    ASSERT_EQ(LPlain.Code, 0) << LPlain.Err.toStdString();
    EXPECT_EQ(LExport.Out, LPlain.Out);
  }
  // The read date is the run date unless one is given.
  TRun LRun = RunCli({QStringLiteral("analyze"), Out(QStringLiteral("german.csv")), QStringLiteral("--kit"),
                      QStringLiteral("2"), QStringLiteral("--results"), QStringLiteral("-")});
  // The export's 24.11.2026 appears as 24/11/2026 in the results. The tabs on both sides make sure
  // that the whole field is the date.
  EXPECT_TRUE(LRun.Out.contains("\t24/11/2026\t")) << LRun.Out.left(400).toStdString();
  LRun = RunCli({QStringLiteral("analyze"), Out(QStringLiteral("german.csv")), QStringLiteral("--kit"),
                 QStringLiteral("2"), QStringLiteral("--run-date"), QStringLiteral("2026-12-01"),
                 QStringLiteral("--results"), QStringLiteral("-")});
  // With --run-date 2026-12-01 the results hold 01/12/2026, so the date given by the operator wins
  // over the one in the file.
  EXPECT_TRUE(LRun.Out.contains("\t01/12/2026\t")) << LRun.Out.left(400).toStdString();
}

// Checks the description that "blocks" prints without analysing anything. No kit is passed, since
// finding the blocks does not need one.
TEST_F(CliTest, BlocksListsWhatTheExportHolds) {
  TRun LRun = RunCli({QStringLiteral("blocks"), Examples + QStringLiteral("/reader-export-two-tube.csv")});
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QJsonObject LRoot = Json(LRun.Out);
  EXPECT_TRUE(LRoot[QStringLiteral("found")].toBool());
  // Block numbers count from 1. The suggested block 3 is therefore the entry at index 2 of the
  // array below, the computed difference.
  EXPECT_EQ(LRoot[QStringLiteral("default")].toInt(), 3);
  EXPECT_EQ(LRoot[QStringLiteral("read_date")].toString(), QStringLiteral("2026-03-05"));
  // The sign between the wavelengths is the minus character and not a hyphen, so the text has to
  // match to that detail.
  EXPECT_EQ(LRoot[QStringLiteral("summary")].toString(),
            QStringLiteral("Plate 1, 450 − 630 nm, decimal commas converted"));
  const QJsonArray LBlocks = LRoot[QStringLiteral("blocks")].toArray();
  // Three blocks from two reads: both measured ones and the difference computed from them. The
  // array is indexed up to 2 next, hence the fatal check.
  ASSERT_EQ(LBlocks.size(), 3);
  EXPECT_EQ(LBlocks[0].toObject()[QStringLiteral("label")].toString(), QStringLiteral("Wellenlänge 450 nm"));
  EXPECT_TRUE(LBlocks[2].toObject()[QStringLiteral("computed")].toBool());
  // A workbook, from standard input too.
  QFile LBook(Examples + QStringLiteral("/reader-export.xlsx"));
  ASSERT_TRUE(LBook.open(QIODevice::ReadOnly));
  // Through standard input there is no file name and no extension. The command has to recognise
  // the workbook from its bytes.
  LRun = RunCli({QStringLiteral("blocks"), QStringLiteral("-")}, LBook.readAll());
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  EXPECT_EQ(Json(LRun.Out)[QStringLiteral("encoding")].toString(), QStringLiteral("xlsx"));
}

TEST_F(CliTest, BlockPicksARead) {
  const QString LExport = Examples + QStringLiteral("/reader-export-two-tube.csv");
  // Appends the block options to an otherwise fixed command, so that differences in the output
  // come from the chosen block.
  auto LAnalyze = [&](const QStringList& AExtra) {
    return RunCli(QStringList{QStringLiteral("analyze"), LExport, QStringLiteral("--kit"),
                              QStringLiteral("2"), QStringLiteral("--json"), QStringLiteral("-")} +
                  AExtra);
  };
  const TRun LDefault = LAnalyze({});
  ASSERT_EQ(LDefault.Code, 0) << LDefault.Err.toStdString();
  // 0 asks for the command's own choice and 3 is the number of that choice. Leaving the option
  // out, 0 and 3 thus have to give the same bytes.
  EXPECT_EQ(LAnalyze({QStringLiteral("--block"), QStringLiteral("0")}).Out, LDefault.Out);
  EXPECT_EQ(LAnalyze({QStringLiteral("--block"), QStringLiteral("3")}).Out, LDefault.Out);
  // The 450 nm read alone: every OD higher by its background, so the
  // subjects' first tube differs from the corrected one.
  const TRun LRaw = LAnalyze({QStringLiteral("--block"), QStringLiteral("1")});
  // Output is what this run is needed for, and its exit code is not looked at. The JSON is read
  // just below.
  ASSERT_NE(LRaw.Out, QByteArray());
  const QJsonArray LRawSubjects = Json(LRaw.Out)[QStringLiteral("subjects")].toArray();
  const QJsonArray LSubjects = Json(LDefault.Out)[QStringLiteral("subjects")].toArray();
  // Fatal because the first subject is read from this array.
  ASSERT_FALSE(LSubjects.isEmpty());
  // The first tube reads 0.093 at 450 nm alone and 0.052 in the corrected block. The difference,
  // 0.041, is the background at 630 nm that the computed block takes off.
  EXPECT_EQ(LRawSubjects[0]
                .toObject()[QStringLiteral("tubes")]
                .toArray()[0]
                .toObject()[QStringLiteral("text")]
                .toString(),
            QStringLiteral("0.093"));
  EXPECT_EQ(LSubjects[0]
                .toObject()[QStringLiteral("tubes")]
                .toArray()[0]
                .toObject()[QStringLiteral("text")]
                .toString(),
            QStringLiteral("0.052"));
}

TEST_F(CliTest, ExportsThatHoldNoPlateChangeNothing) {
  // Ten of the eleven lines remain: three above the grid and the rows A to G. The split is made at
  // the line feed, so the carriage returns stay on their lines and the joined text keeps its CR LF
  // ends.
  WriteFile(Out(QStringLiteral("seven.csv")), GermanExport().split('\n').mid(0, 10).join('\n'));
  // The output that already exists; a refused input must leave it as it is.
  WriteFile(Out(QStringLiteral("keep.csv")), "earlier");
  // A valid saved test, for the cases in which the input is fine but an option for reader exports
  // does not suit it.
  WriteFile(Out(QStringLiteral("test.zvd")), ReadAll(Examples + QStringLiteral("/two-tube-test.zvd")));
  const QString LExport = Examples + QStringLiteral("/reader-export-two-tube.csv");
  struct TCase {
    const char* Name;
    QStringList Args;
    const char* Message;
  };
  // The rows go from files that hold no plate to a wrong use of --block on good files. The export
  // has three blocks, so 4 is the first number beyond them. For the packed workbook the message is
  // looked up by "MiB", as the refusal is about size.
  const TCase LCases[] = {
      {"binary",
       {QStringLiteral("analyze"), QStringLiteral(TAVRIX_IMPORT_DATA "/binary.bin")},
       "binary data"},
      {"empty", {QStringLiteral("analyze"), QStringLiteral(TAVRIX_IMPORT_DATA "/empty.txt")}, "is empty"},
      {"7 rows", {QStringLiteral("analyze"), Out(QStringLiteral("seven.csv"))}, "7 labelled rows"},
      {"zip bomb", {QStringLiteral("analyze"), QStringLiteral(TAVRIX_IMPORT_DATA "/zip-bomb.xlsx")}, "MiB"},
      {"no such block",
       {QStringLiteral("analyze"), LExport, QStringLiteral("--block"), QStringLiteral("4")},
       "There is no block 4; the file holds 3 blocks."},
      {"block not a number",
       {QStringLiteral("analyze"), LExport, QStringLiteral("--block"), QStringLiteral("two")},
       "--block takes 0"},
      {"block of a saved test",
       {QStringLiteral("analyze"), Out(QStringLiteral("test.zvd")), QStringLiteral("--block"),
        QStringLiteral("1")},
       "--block goes with"},
  };
  for (const TCase& LCase : LCases) {
    // Here the arguments of a case already begin with the command's name, unlike in the other
    // tables. The kit and the output are appended to each.
    const TRun LRun =
        RunCli(LCase.Args + QStringList{QStringLiteral("--kit"), QStringLiteral("2"),
                                        QStringLiteral("--results"), Out(QStringLiteral("keep.csv"))});
    EXPECT_EQ(LRun.Code, 2) << LCase.Name;
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LCase.Name << ": " << LRun.Err.toStdString();
    EXPECT_EQ(LRun.Err.count('\n'), 1) << LCase.Name;
    EXPECT_EQ(ReadAll(Out(QStringLiteral("keep.csv"))), QByteArray("earlier")) << LCase.Name;
  }
  // "blocks" says what it found even when that is nothing.
  const TRun LBlocks = RunCli({QStringLiteral("blocks"), QStringLiteral(TAVRIX_IMPORT_DATA "/binary.bin")});
  // The description is still printed, with "found" set to false, while the reason goes to standard
  // error and the exit code is 2. A program that reads the JSON gets an answer in both situations.
  EXPECT_EQ(LBlocks.Code, 2);
  EXPECT_FALSE(Json(LBlocks.Out)[QStringLiteral("found")].toBool());
  EXPECT_TRUE(LBlocks.Err.contains("binary data")) << LBlocks.Err.toStdString();
  // A saved test has no blocks, and --kit is no option of this command. Both are mistakes in the
  // command line, so in contrast to the unreadable file above not even a JSON object is printed.
  for (const QStringList& LArgs :
       {QStringList{QStringLiteral("blocks"), Out(QStringLiteral("test.zvd"))},
        QStringList{QStringLiteral("blocks"), LExport, QStringLiteral("--kit"), QStringLiteral("2")}}) {
    const TRun LRun = RunCli(LArgs);
    EXPECT_EQ(LRun.Code, 2) << LArgs.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(LRun.Out.isEmpty());
  }
}

// Compares the plate and read of each block in file order, then the suggested number, for several
// ways in which readers lay out their exports.
TEST_F(CliTest, BlocksListsPlateAndReadOfEveryBlock) {
  struct TCase {
    const char* File;
    const char* Reads;  // "plate / read" of every block, "|"-separated
    int Default;        // 0: none suggested
  };
  // In the file with two plates the four measured blocks come first and the two differences after
  // them. The suggested number 5 is thus the difference of plate 1. The file with reads at 280 and
  // 325 nm has nothing near 450 nm, so its number is 0.
  const TCase LCases[] = {
      {"real/line-per-read-2-plates-utf16.txt", "Plate01 / 450 nm|Plate02 / 450 nm", 1},
      {"line-per-read-450-630.txt", "Plate1 / 450 nm|Plate1 / 630 nm|Plate1 / reduced", 3},
      {"real/side-by-side-450-650.txt", "Plate01 / 450 nm|Plate01 / 650 nm|Plate01 / 450 − 650 nm", 3},
      {"real/interleaved-280-325.txt", "Plate 1 / 280 nm|Plate 1 / 325 nm", 0},
      {"two-plates-reference-first.txt",
       "Plate 1 / 630 nm|Plate 1 / 450 nm|Plate 2 / 630 nm|Plate 2 / 450 nm|Plate 1 / 450 − 630 nm|"
       "Plate 2 / 450 − 630 nm",
       5},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.File);
    const TRun LRun = RunCli(
        {QStringLiteral("blocks"), QStringLiteral(TAVRIX_IMPORT_DATA "/") + QString::fromLatin1(LCase.File)});
    ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
    const QJsonObject LRoot = Json(LRun.Out);
    // Collected into one text, so that a missing block, an extra one or another order shows in a
    // single comparison.
    QStringList LReads;
    for (const QJsonValue& LBlock : LRoot[QStringLiteral("blocks")].toArray())
      LReads << LBlock[QStringLiteral("plate")].toString() + QStringLiteral(" / ") +
                    LBlock[QStringLiteral("read")].toString();
    EXPECT_EQ(LReads.join(QLatin1Char('|')), QString::fromUtf8(LCase.Reads));
    EXPECT_EQ(LRoot[QStringLiteral("default")].toInt(), LCase.Default);
    // A warning is present exactly when no block is suggested. In the other cases the value is no
    // text.
    EXPECT_EQ(LRoot[QStringLiteral("warning")].isString(), LCase.Default == 0);
    // A SHA-256 digest has 32 bytes, which gives 64 hexadecimal digits.
    EXPECT_EQ(LRoot[QStringLiteral("sha256")].toString().size(), 64);
  }
}

// Anything but a 96-well absorbance endpoint read is refused by both
// commands with one line; "analyze" writes nothing. Before, a text of 12
// lines of 8 values (a plate on its side) was analysed from its first 8
// lines while "blocks" refused it.
TEST_F(CliTest, RefusesWhatIsNoAbsorbanceEndpointRead) {
  // One file for the whole table. A case that wrote into it would be seen by its own check and by
  // the later ones.
  WriteFile(Out(QStringLiteral("keep.csv")), "earlier");
  struct TCase {
    const char* File;
    const char* Message;
    bool Listed;  // "blocks" lists blocks (only "analyze" needs a choice)
  };
  // The first seven files are refused outright by both commands. The last one holds good reads at
  // unexpected wavelengths: "blocks" lists them, while "analyze" asks for a choice and does not
  // make one itself.
  const TCase LCases[] = {
      {"real/fluorescence-3-wavelengths.txt", "describes a fluorescence read", false},
      {"real/absorbance-384.csv", "a 384-well plate", false},
      {"transposed.txt", "(transposed) is not read", false},
      {"kinetic.csv", "describes a kinetic read", false},
      {"spectrum.txt", "describes a spectral read", false},
      {"counts.txt", "far above any optical density", false},
      {"concentrations.txt", "results the reader software computed", false},
      {"real/interleaved-280-325.txt",
       "No read near 450 nm: the file's reads are at 280 nm, 325 nm. Take one only if it is the read to "
       "analyse. "
       "Choose it with --block N (\"blocks\" lists them).",
       true},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.File);
    const QString LInput = QStringLiteral(TAVRIX_IMPORT_DATA "/") + QString::fromLatin1(LCase.File);
    const TRun LRun = RunCli({QStringLiteral("analyze"), LInput, QStringLiteral("--kit"), QStringLiteral("2"),
                              QStringLiteral("--results"), Out(QStringLiteral("keep.csv"))});
    EXPECT_EQ(LRun.Code, 2);
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LRun.Err.toStdString();
    // The long message of the last row has to fit on one line as well.
    EXPECT_EQ(LRun.Err.count('\n'), 1);
    EXPECT_EQ(ReadAll(Out(QStringLiteral("keep.csv"))), QByteArray("earlier"));
    const TRun LBlocks = RunCli({QStringLiteral("blocks"), LInput});
    // One flag gives both expectations: a listed file ends with 0 and "found" is true, a refused
    // one ends with 2 and it is false.
    EXPECT_EQ(LBlocks.Code, LCase.Listed ? 0 : 2);
    EXPECT_EQ(Json(LBlocks.Out)[QStringLiteral("found")].toBool(), LCase.Listed);
  }
  // The operator's choice is analysed.
  const TRun LChosen =
      RunCli({QStringLiteral("analyze"), QStringLiteral(TAVRIX_IMPORT_DATA "/real/interleaved-280-325.txt"),
              QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--block"), QStringLiteral("1"),
              QStringLiteral("--results"), Out(QStringLiteral("keep.csv"))});
  // Whether this read passes quality control is not the point, so both 0 and 3 are accepted. Both
  // mean that the analysis was done and its output written.
  EXPECT_TRUE(LChosen.Code == 0 || LChosen.Code == 3) << LChosen.Err.toStdString();
  // The file still held "earlier" after the whole table. That it differs now shows that the choice
  // was carried out.
  EXPECT_NE(ReadAll(Out(QStringLiteral("keep.csv"))), QByteArray("earlier"));
}

// The run date is the read date of the chosen block's own plate.
TEST_F(CliTest, TheRunDateIsTheChosenPlatesReadDate) {
  // Builds one file with two plates that differ in number and date. In the first the plate's line
  // goes in front of the date; in the second it takes the place of the title.
  QByteArray LTwo = GermanExport();
  LTwo.replace("Datum;24.11.2026", "Platte;1\r\nDatum;24.11.2026");
  QByteArray LSecond = GermanExport();
  LSecond.replace("Messprotokoll", "Platte;2").replace("Datum;24.11.2026", "Datum;25.11.2026");
  // An empty line separates the plates. The first export ends without a line end, so the first CR
  // LF finishes its last row and the second makes the empty line.
  WriteFile(Out(QStringLiteral("two.csv")), LTwo + "\r\n\r\n" + LSecond);
  // Block 0 leaves the choice to the command, which takes plate 1 with the 24th. Block 2 is the
  // second plate and has to bring the 25th, not the first date in the file.
  for (const auto& [LBlock, LDate] : {qMakePair(QStringLiteral("0"), QByteArray("\t24/11/2026\t")),
                                      qMakePair(QStringLiteral("2"), QByteArray("\t25/11/2026\t"))}) {
    const TRun LRun = RunCli({QStringLiteral("analyze"), Out(QStringLiteral("two.csv")),
                              QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--block"), LBlock,
                              QStringLiteral("--results"), QStringLiteral("-")});
    ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
    EXPECT_TRUE(LRun.Out.contains(LDate)) << LBlock.toStdString() << ": " << LRun.Out.left(300).toStdString();
  }
}

// ---------------------------------------------------------------------------
// Results to the laboratory information system

namespace {

// A home of its own, so the options and the message log are the test's.
class LisCliTest : public CliTest {
 protected:
  void SetUp() override {
    // Starts from the environment of the tests' PAM service and then points the home, settings and
    // data folders into the test's own. The results do not depend on the account that runs the
    // tests, and its files are not touched.
    FEnv = PamTest::Environment();
    FEnv.insert(QStringLiteral("HOME"), FDir.path());
    FEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), FDir.filePath(QStringLiteral("config")));
    FEnv.insert(QStringLiteral("XDG_DATA_HOME"), FDir.filePath(QStringLiteral("data")));
    // The folder has to exist before the command runs, as a missing one is refused and not
    // created.
    ASSERT_TRUE(QDir().mkpath(Out(QStringLiteral("inbox"))));
  }
  // The plate, its subjects named from the worklist, sent with the log
  // of the test's own; a release signed by the test's signer.
  TRun Analyze(const QString& APlate, const QStringList& AExtra) {
    // Puts the command together from fixed arguments, those of the test and, where these release
    // the run, the signing options. The message log is the same file in each call of one test, so
    // a second call knows what the first one sent. The environment is that of this fixture.
    return RunCli(
        QStringList{QStringLiteral("analyze"), Data + QLatin1Char('/') + APlate, QStringLiteral("--kit"),
                    QStringLiteral("2"), QStringLiteral("--hl7-log"), Out(QStringLiteral("sent.log")),
                    QStringLiteral("--names"), Data + QStringLiteral("/worklist_2tube.csv")} +
            Properties + AExtra + (Releases(AExtra) ? Signing() : QStringList()),
        QByteArray(), FEnv);
  }
  // Counts finished messages by their ending, so other files in the folder would not be mistaken
  // for a delivery.
  QStringList Inbox() {
    return QDir(Out(QStringLiteral("inbox"))).entryList({QStringLiteral("*.hl7")}, QDir::Files);
  }
  QProcessEnvironment FEnv;
};

// "outcome<TAB>subject" of every line the command reported.
QStringList Outcomes(const QByteArray& AReport) {
  // Keeps the first two fields of each line: "sent", "S-043" and "AA" separated by tabs become
  // "sent" and "S-043". Empty lines are dropped, so the size of the list is the number of reported
  // lines.
  QStringList LOutcomes;
  for (const QString& LLine : QString::fromUtf8(AReport).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    LOutcomes << LLine.section(QLatin1Char('\t'), 0, 1);
  return LOutcomes;
}

}  // namespace

// Sends the same run several times and follows the number of files in the folder. The runs build
// on each other through the message log, so their order matters.
TEST_F(LisCliTest, DeliversIntoAFolderOnceUnlessResent) {
  const QStringList LToInbox = {QStringLiteral("--hl7"), Out(QStringLiteral("inbox"))};
  TRun LRun = Analyze(QStringLiteral("plate_2tube.txt"), LToInbox);
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // One message for each of the plate's 43 subjects.
  EXPECT_EQ(Inbox().size(), 43);
  const QStringList LSent = Outcomes(LRun.Out);
  ASSERT_EQ(LSent.size(), 43);
  EXPECT_EQ(LSent[0], QStringLiteral("sent\tS-001"));
  EXPECT_EQ(LSent.filter(QStringLiteral("sent\t")).size(), 43);

  // The same run again: held back until --resend says so.
  LRun = Analyze(QStringLiteral("plate_2tube.txt"), LToInbox);
  // Exit code 5 means that the run was held back because the log already holds it. The number of
  // files stays the same.
  EXPECT_EQ(LRun.Code, 5);
  EXPECT_TRUE(LRun.Err.contains("were sent before")) << LRun.Err.toStdString();
  EXPECT_EQ(LRun.Err.count('\n'), 1);
  EXPECT_EQ(Inbox().size(), 43);
  // What arrived is not sent again; the whole run only when asked.
  LRun = Analyze(QStringLiteral("plate_2tube.txt"), LToInbox + QStringList{QStringLiteral("--resend")});
  // Asking again is allowed with --resend, but each of the 43 messages had arrived, so nothing
  // remains to be sent and the command succeeds.
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  EXPECT_TRUE(LRun.Err.contains("arrived or was refused before")) << LRun.Err.toStdString();
  EXPECT_EQ(Inbox().size(), 43);
  LRun = Analyze(QStringLiteral("plate_2tube.txt"), LToInbox + QStringList{QStringLiteral("--resend-all")});
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // 43 files from the first run and 43 from this one. A second message for a subject gets a file
  // of its own and does not replace the earlier one.
  EXPECT_EQ(Inbox().size(), 86);

  // With the results going to standard output, the outcomes go to standard
  // error, and the results stay readable.
  LRun = Analyze(
      QStringLiteral("plate_2tube.txt"),
      LToInbox + QStringList{QStringLiteral("--resend-all"), QStringLiteral("--json"), QStringLiteral("-")});
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // The whole stream has to parse as JSON, which a single outcome line among it would prevent.
  EXPECT_TRUE(QJsonDocument::fromJson(LRun.Out).isObject());
  // The count covers every line of standard error, so the 43 outcomes are also the only thing
  // written there.
  EXPECT_EQ(Outcomes(LRun.Err).size(), 43);
}

// A log whose last entry was cut short (the disk filled, the program was
// ended) may hide this very run: nothing is sent, not even with --resend.
TEST_F(LisCliTest, ALogThatCannotBeReadSendsNothing) {
  // The first run goes through and fills both the log and the folder. What follows has to leave
  // the folder at that state.
  const QStringList LToInbox = {QStringLiteral("--hl7"), Out(QStringLiteral("inbox"))};
  TRun LRun = Analyze(QStringLiteral("plate_2tube.txt"), LToInbox);
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  QFile LLog(Out(QStringLiteral("sent.log")));
  ASSERT_TRUE(LLog.resize(LLog.size() - 80));  // into the last entry's digest
  // Tried without and with --resend, because the option lets a run go that was sent before, but
  // does not make up for a log that cannot tell.
  for (const QStringList& LExtra : {QStringList(), QStringList{QStringLiteral("--resend")}}) {
    LRun = Analyze(QStringLiteral("plate_2tube.txt"), LToInbox + LExtra);
    // The code is 4 and not 5: the command does not claim that the run was sent before, it says
    // that it cannot know.
    EXPECT_EQ(LRun.Code, 4) << LExtra.join(' ').toStdString();
    EXPECT_TRUE(LRun.Err.contains("nothing was sent: the message log cannot be read") &&
                LRun.Err.contains("is cut short"))
        << LRun.Err.toStdString();
    EXPECT_EQ(LRun.Err.count('\n'), 1);
    // These are the messages of the first run; neither attempt added to them.
    EXPECT_EQ(Inbox().size(), 43);
  }
}

// With --record, the history keeps the run's "calculate" entry and then
// what the sending released.
TEST_F(LisCliTest, RecordsWhatItSent) {
  const QString LStore = Out(QStringLiteral("history.sqlite"));
  // Recording and sending in one command, so that the order of the entries can be checked
  // afterwards: first the calculation, then the release, then the sending.
  TRun LRun = Analyze(QStringLiteral("plate_2tube.txt"),
                      {QStringLiteral("--hl7"), Out(QStringLiteral("inbox")), QStringLiteral("--record"),
                       QStringLiteral("--store"), LStore});
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("export"), QStringLiteral("--store"), LStore}, QByteArray(),
                FEnv);
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QStringList LLines = QString::fromUtf8(LRun.Out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // The heading and three entries. The checks below use their positions, so the count is fatal.
  ASSERT_EQ(LLines.size(), 4) << LRun.Out.toStdString();
  EXPECT_TRUE(LLines[1].contains(QStringLiteral(",calculate,valid run (tavrix-cli),"))) << LLines[1].toStdString();
  // The text of a release holds commas and is therefore quoted in the CSV, unlike the text of the
  // calculation above. The time is left out of the pattern because it changes from run to run.
  EXPECT_TRUE(LLines[2].contains(QStringLiteral(",release,\"release 1 by signer at ")))
      << LLines[2].toStdString();
  EXPECT_TRUE(
      LLines[2].contains(QStringLiteral("; signed by signer (signer), meaning: released (tavrix-cli)\"")))
      << LLines[2].toStdString();
  // The outcome counts and the destination are part of the entry. The folder is given in the
  // notation of the platform, as the command writes it.
  EXPECT_TRUE(
      LLines[3].contains(QStringLiteral(",send to lis,\"run R-2612 to %1: 43 sent, 0 refused, 0 not sent "
                                        "(tavrix-cli)\",")
                             .arg(QDir::toNativeSeparators(Out(QStringLiteral("inbox"))))))
      << LLines[3].toStdString();
  // Each message names the trail's end after the release, as an anchor the
  // trail is then checked against.
  const QStringList LSent = Inbox();
  ASSERT_FALSE(LSent.isEmpty());
  // An HL7 segment ends with a carriage return, so the pattern covers the whole note. The number 2
  // is the release: the calculation is entry 1, and the entry about the sending is written after
  // the messages and cannot be named in them. Of the hash, twelve digits are given.
  const QRegularExpression LEntry(QStringLiteral("\\rNTE\\|4\\|L\\|Audit trail entry: (2:[0-9a-f]{12})\\r"));
  for (const QString& LName : LSent) {
    const QString LMessage = QString::fromUtf8(ReadAll(Out(QStringLiteral("inbox/") + LName)));
    const QRegularExpressionMatch LMatch = LEntry.match(LMessage);
    ASSERT_TRUE(LMatch.hasMatch()) << LName.toStdString();
    // The form is checked in each message, while the run of "audit verify" is made for the first
    // one alone.
    if (LName != LSent.constFirst()) continue;
    // By now the trail has grown to entry 3. The anchor of entry 2 still has to hold, with its
    // shortened hash.
    LRun = RunCli({QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--store"), LStore,
                   QStringLiteral("--anchor"), LMatch.captured(1)},
                  QByteArray(), FEnv);
    EXPECT_EQ(LRun.Code, 0) << LRun.Out.toStdString() << LRun.Err.toStdString();
  }
}

// A release is signed: the signer's password, checked through PAM, or
// nothing is released or sent; the saved test, the trail and the report
// carry the signer's printed name, the time and the meaning.
// A saved release is reviewed by a second account with its password: the
// releaser's own account, a wrong password and a second review are refused;
// the review is saved in the test and kept in the trail.
TEST_F(LisCliTest, ASavedReleaseIsReviewedBySomeoneElse) {
  // Releases and saves a run, then tries to review it as the wrong person, with a wrong password
  // and with a wrong option, and at last properly. The saved file and the trail are checked after
  // that.
  const QString LStore = Out(QStringLiteral("history.sqlite"));
  const QString LTest = Out(QStringLiteral("t.zvd"));
  // Released with --release and not sent, so no folder and no receiver are involved. The file
  // saved here is what the review later works on.
  TRun LRun = RunCli(QStringList{QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"),
                                 QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--names"),
                                 Data + QStringLiteral("/worklist_2tube.csv")} +
                         Properties +
                         QStringList{QStringLiteral("--release"), QStringLiteral("--store"), LStore,
                                     QStringLiteral("--save"), LTest} +
                         Signing(),
                     QByteArray(), FEnv);
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // The reviewer's password in a file of its own.
  const auto LReview = [&](const char* AAccount, const QByteArray& APassword, const QStringList& AMore = {}) {
    // A separate name keeps the reviewer's password apart from the one that Signing() wrote for
    // the release.
    const QString LPath = Out(QStringLiteral("review-password"));
    QFile LFile(LPath);
    EXPECT_TRUE(LFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // As in Signing(), access is narrowed before the password is in the file.
    LFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    LFile.write(APassword + '\n');
    // The command starts while LFile still exists, so it is closed by hand. Otherwise the password
    // could still be in the buffer and the command would read an empty file.
    LFile.close();
    return RunCli(QStringList{QStringLiteral("review"), LTest, QStringLiteral("--signer"),
                              QString::fromLatin1(AAccount), QStringLiteral("--password-file"), LPath,
                              QStringLiteral("--store"), LStore} +
                      AMore,
                  QByteArray(), FEnv);
  };
  // The file's bytes as released; each refused attempt is compared with them.
  const QByteArray LReleased = ReadAll(LTest);
  struct TCase {
    const char* Name;
    const char* Account;
    QByteArray Password;
    QStringList More;
    int Code;
    const char* Says;
  };
  // The releaser gives the right password and is refused with 2, because the same person may not
  // do both. The wrong password is a refused signature and gives 8. The option of another command
  // is a mistake in the command line, again 2.
  const TCase LCases[] = {
      {"the releaser",
       PamTest::Signer,
       PamTest::SignerPassword,
       {},
       2,
       "not reviewed: The results were released by signer: a second person reviews them"},
      {"a wrong password",
       PamTest::Reviewer,
       "Arztin-Kennwort",
       {},
       8,
       "not reviewed: the signature of reviewer was refused: The account name or the password is wrong."},
      {"an option of analyze",
       PamTest::Reviewer,
       PamTest::ReviewerPassword,
       {QStringLiteral("--kit"), QStringLiteral("2")},
       2,
       "review does not take --kit"},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    LRun = LReview(LCase.Account, LCase.Password, LCase.More);
    EXPECT_EQ(LRun.Code, LCase.Code) << LRun.Err.toStdString();
    EXPECT_TRUE(LRun.Err.contains(LCase.Says)) << LRun.Err.toStdString();
    // A refused review must not write to the file at all, so the bytes are compared and not just
    // the entries for the review.
    EXPECT_EQ(ReadAll(LTest), LReleased) << "the test is as released";
  }

  LRun = LReview(PamTest::Reviewer, PamTest::ReviewerPassword);
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // The message holds both signatures in one line, the release with its meaning and then the
  // review.
  EXPECT_TRUE(LRun.Err.contains(", meaning: released; reviewed by reviewer (reviewer) on "))
      << LRun.Err.toStdString();
  // The file is read again, since the review is stored in the test itself. The decoding skips the
  // two bytes of the byte order mark.
  const QByteArray LBytes = ReadAll(LTest);
  const QString LSaved =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(LBytes.constData() + 2), (LBytes.size() - 2) / 2);
  // The first entry is the account and the second the printed name. For the tests' reviewer both
  // read the same.
  EXPECT_TRUE(LSaved.contains(QStringLiteral("\r\nReviewedBy=reviewer\r\nReviewedName=reviewer\r\n")))
      << LSaved.left(700).toStdString();
  // This account may not sign here, which by itself would give 8, as the next test shows. The
  // answer is 2 with the earlier review named, so that state is checked before the signature.
  LRun = LReview(PamTest::Elsewhere, PamTest::ElsewherePassword);
  EXPECT_EQ(LRun.Code, 2);
  EXPECT_TRUE(LRun.Err.contains("This release was reviewed already, by reviewer (reviewer)."))
      << LRun.Err.toStdString();

  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("export"), QStringLiteral("--store"), LStore},
                QByteArray(), FEnv);
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // The attempt with the wrong password is kept in the trail, next to the review that succeeded.
  EXPECT_TRUE(
      LRun.Out.contains(",signature refused,review of release 1 not signed: the signature of reviewer was "
                        "refused (tavrix-cli)"))
      << LRun.Out.toStdString();
  EXPECT_TRUE(LRun.Out.contains(",review,\"review of release 1 by reviewer at ")) << LRun.Out.toStdString();
  EXPECT_TRUE(LRun.Out.contains("; signed by reviewer (reviewer), meaning: reviewed (tavrix-cli)"))
      << LRun.Out.toStdString();
  // The trail names accounts and outcomes, but the password must not be found in it.
  EXPECT_FALSE(LRun.Out.contains(PamTest::ReviewerPassword));
}

TEST_F(LisCliTest, ARunIsReleasedOnlyWithTheSignersPassword) {
  const QString LStore = Out(QStringLiteral("history.sqlite"));
  const QStringList LRelease = {QStringLiteral("--release"), QStringLiteral("--store"), LStore,
                                QStringLiteral("--save"), Out(QStringLiteral("t.zvd"))};
  // Each run differs in its signing options alone. The kit, worklist, properties, store and saved
  // file stay the same, so a different outcome is due to the signature.
  auto LArgs = [&](const QStringList& ASigning) {
    return QStringList{QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"),
                       QStringLiteral("--kit"),   QStringLiteral("2"),
                       QStringLiteral("--names"), Data + QStringLiteral("/worklist_2tube.csv")} +
           Properties + LRelease + ASigning;
  };
  struct TCase {
    const char* Name;
    const char* Account;
    const char* Password;
    const char* Says;
  };
  // In the first row the password is wrong. In the second it is the account's right one, but the
  // account may not sign. The two have to be told apart in the message, while the exit code is the
  // same.
  const TCase LCases[] = {
      {"wrong password", PamTest::Signer, "Correct horse 8",
       "not released: the signature of signer was refused: The account name or the password is wrong."},
      {"account not for this program", PamTest::Elsewhere, PamTest::ElsewherePassword,
       "not released: the signature of elsewhere was refused: This account may not sign on this computer."},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    QStringList LSigning = Signing(LCase.Password);
    // Index 1 is the account behind "--signer", so the password file stays in place and just the
    // name changes.
    LSigning[1] = QString::fromLatin1(LCase.Account);
    const TRun LRun = RunCli(LArgs(LSigning), QByteArray(), FEnv);
    // Exit code 8 stands for a refused signature. It differs from 2, where nothing is written:
    // here the outputs exist and the release is missing.
    EXPECT_EQ(LRun.Code, 8) << LRun.Err.toStdString();
    EXPECT_TRUE(LRun.Err.contains(LCase.Says)) << LRun.Err.toStdString();
    // A refusal must not repeat the password it was given.
    EXPECT_FALSE(LRun.Err.contains(LCase.Password));
    // The outputs are written, the test saved as not released.
    const QByteArray LSaved = ReadAll(Out(QStringLiteral("t.zvd")));
    EXPECT_FALSE(LSaved.isEmpty());
    // The entry has to be missing altogether, and not be there with another value. The byte order
    // mark may stay in the text, since it is just searched.
    EXPECT_FALSE(QString::fromUtf16(reinterpret_cast<const char16_t*>(LSaved.constData()), LSaved.size() / 2)
                     .contains(QStringLiteral("Release=")));
  }

  // A password file other accounts can read is refused before anything is
  // written.
  QFile::remove(Out(QStringLiteral("t.zvd")));
  // Signing() makes the file readable by its owner alone. The right to read is then widened to
  // others, so the password is correct and the file's access is the sole reason to refuse.
  QStringList LOpen = Signing();
  QFile(Out(QStringLiteral("password")))
      .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
  TRun LRun = RunCli(LArgs(LOpen), QByteArray(), FEnv);
  // Code 2 and no saved test: the file is judged before the run is analysed. The test saved by the
  // cases above was removed first, otherwise the check for its absence would mean nothing.
  EXPECT_EQ(LRun.Code, 2);
  EXPECT_TRUE(LRun.Err.contains("can be read by other accounts")) << LRun.Err.toStdString();
  EXPECT_FALSE(QFile::exists(Out(QStringLiteral("t.zvd"))));
  // Signing options without a release are a mistake.
  LRun =
      RunCli({QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"), QStringLiteral("--kit"),
              QStringLiteral("2"), QStringLiteral("--signer"), QStringLiteral("signer")},
             QByteArray(), FEnv);
  // The signer has nothing to sign without a release, so the option is refused and not ignored.
  EXPECT_EQ(LRun.Code, 2);
  EXPECT_TRUE(LRun.Err.contains("--signer goes with --release or sending")) << LRun.Err.toStdString();

  // The right password, from a pipe.
  LRun = RunCli(LArgs({QStringLiteral("--signer"), QString::fromLatin1(PamTest::Signer),
                       QStringLiteral("--password-file"), QStringLiteral("/dev/stdin")}),
                QByteArray(PamTest::SignerPassword) + "\n", FEnv);
  // The plate comes from a file, which leaves standard input free for the password. A pipe has no
  // permissions of the kind refused above and is accepted.
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QByteArray LBytes = ReadAll(Out(QStringLiteral("t.zvd")));
  // Makes sure that the two bytes skipped below are the byte order mark.
  ASSERT_TRUE(LBytes.startsWith("\xFF\xFE"));
  const QString LSaved =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(LBytes.constData() + 2), (LBytes.size() - 2) / 2);
  EXPECT_TRUE(LSaved.contains(QStringLiteral("Release=1\r\n"))) << LSaved.left(600).toStdString();
  // The entries follow each other directly: who released the run, then who signed it.
  EXPECT_TRUE(LSaved.contains(QStringLiteral("ReleasedBy=signer\r\nSignedBy=signer\r\n")))
      << LSaved.left(600).toStdString();

  // The trail: each refused signature, then the signed release.
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("export"), QStringLiteral("--store"), LStore},
                QByteArray(), FEnv);
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // Two refused signatures, one for each row of the table. The password file with open access and
  // the signer without a release were refused earlier and left no such entry.
  EXPECT_EQ(LRun.Out.count(",signature refused,release 1 not signed: the signature of "), 2)
      << LRun.Out.toStdString();
  EXPECT_TRUE(LRun.Out.contains("the signature of elsewhere was refused (tavrix-cli)"))
      << LRun.Out.toStdString();
  EXPECT_TRUE(LRun.Out.contains("signed by signer (signer), meaning: released")) << LRun.Out.toStdString();
  // Neither the right password nor the wrong one may be found in what the trail exports.
  EXPECT_FALSE(LRun.Out.contains(PamTest::SignerPassword));
  EXPECT_FALSE(LRun.Out.contains("Correct horse 8"));
}

TEST_F(LisCliTest, NeverSendsARunThatFailsQc) {
  // Analyze() adds a valid signature because the run is to be sent. The failed quality control is
  // therefore what stops the release.
  const TRun LRun = Analyze(QStringLiteral("plate_qc_fail.txt"),
                            {QStringLiteral("--hl7"), Out(QStringLiteral("inbox")),
                             QStringLiteral("--results"), Out(QStringLiteral("r.csv"))});
  // The code is the one for failed quality control, as without sending, and not one for a failed
  // delivery.
  EXPECT_EQ(LRun.Code, 3);
  EXPECT_TRUE(LRun.Err.contains("not released: The run failed quality control")) << LRun.Err.toStdString();
  EXPECT_TRUE(Inbox().isEmpty());
  EXPECT_FALSE(ReadAll(Out(QStringLiteral("r.csv"))).isEmpty());  // the outputs are written as always
}

TEST_F(LisCliTest, RefusesBadDeliveryOptionsBeforeAnythingIsWritten) {
  struct TCase {
    const char* Name;
    QStringList Args;
    const char* Message;
  };
  // The faults are in the options themselves, so they are found without a connection: the host
  // names are not looked up. In the last row no destination is given at all, while Analyze() adds
  // --hl7-log, so both the log and --resend have nothing to go with.
  const TCase LCases[] = {
      {"both ways",
       {QStringLiteral("--hl7"), Out(QStringLiteral("inbox")), QStringLiteral("--hl7-send"),
        QStringLiteral("127.0.0.1:2575")},
       "cannot be used together"},
      {"no port", {QStringLiteral("--hl7-send"), QStringLiteral("lis.example")}, "HOST:PORT"},
      {"port 0", {QStringLiteral("--hl7-send"), QStringLiteral("lis.example:0")}, "HOST:PORT"},
      {"missing folder", {QStringLiteral("--hl7"), Out(QStringLiteral("nowhere"))}, "does not exist"},
      {"bad time-out",
       {QStringLiteral("--hl7"), Out(QStringLiteral("inbox")), QStringLiteral("--hl7-timeout"),
        QStringLiteral("0")},
       "--hl7-timeout takes"},
      {"log and resend alone", {QStringLiteral("--resend")}, "goes with --hl7 or --hl7-send"},
  };
  for (const TCase& LCase : LCases) {
    // The output r.csv is named in each case to show that a wrong delivery option stops the whole
    // command, also the part that has nothing to do with sending.
    const TRun LRun =
        Analyze(QStringLiteral("plate_2tube.txt"),
                LCase.Args + QStringList{QStringLiteral("--results"), Out(QStringLiteral("r.csv"))});
    EXPECT_EQ(LRun.Code, 2) << LCase.Name;
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LCase.Name << ": " << LRun.Err.toStdString();
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("r.csv")))) << LCase.Name;
  }
  // A run without a run number could not be told from another.
  const TRun LRun =
      RunCli({QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"), QStringLiteral("--kit"),
              QStringLiteral("2"), QStringLiteral("--hl7"), Out(QStringLiteral("inbox"))},
             QByteArray(), FEnv);
  EXPECT_EQ(LRun.Code, 2);
  EXPECT_TRUE(LRun.Err.contains("need a run number")) << LRun.Err.toStdString();
  EXPECT_TRUE(Inbox().isEmpty());
}

// Sends the same plate to receivers that accept, refuse one message or stay silent, and checks the
// exit code, the outcome lines and what the receiver got.
TEST_F(LisCliTest, SendsToAReceiverOverMllp) {
  struct TCase {
    const char* Name;
    QStringList Receiver;
    int Code;
    int Sent;
    const char* Says;  // in the outcome lines
  };
  // Refusing S-002 leaves 43 - 1 = 42 messages sent, so one refusal does not stop the rest. A
  // silent receiver gives "delivery unknown" and not "refused": without an answer the command
  // cannot say whether the message arrived.
  const TCase LCases[] = {
      {"accepted", {}, 0, 43, "sent\tS-043\tAA"},
      {"one refused",
       {QStringLiteral("--refuse-id"), QStringLiteral("S-002"), QStringLiteral("--refuse-text"),
        QStringLiteral("Unknown sample")},
       4,
       42,
       "refused\tS-002\tThe receiver refused the message (AE): Unknown sample"},
      {"unanswered",
       {QStringLiteral("--mode"), QStringLiteral("silent")},
       4,
       0,
       "delivery unknown\tS-001\tNo acknowledgement"},
  };
  for (const TCase& LCase : LCases) {
    SCOPED_TRACE(LCase.Name);
    // Each case gets a receiver of its own, so the messages checked at the end are those of this
    // case.
    START_RECEIVER(LReceiver, LCase.Receiver);
    // The log of the case before would hold the same run back with exit code 5, so each case
    // starts without one.
    QFile::remove(Out(QStringLiteral("sent.log")));
    const TRun LRun =
        Analyze(QStringLiteral("plate_2tube.txt"),
                {QStringLiteral("--hl7-send"), QStringLiteral("127.0.0.1:%1").arg(LReceiver.Port()),
                 QStringLiteral("--hl7-timeout"), QStringLiteral("1")});
    // The time-out of 1 is given to all cases, but it matters to the silent receiver, whose answer
    // would otherwise be waited for longer.
    EXPECT_EQ(LRun.Code, LCase.Code) << LRun.Err.toStdString();
    // The pattern is tied to the start of the line, so "sent" inside another outcome such as "not
    // sent" is not counted.
    EXPECT_EQ(Outcomes(LRun.Out).filter(QRegularExpression(QStringLiteral("^sent\t"))).size(), LCase.Sent);
    EXPECT_TRUE(LRun.Out.contains(LCase.Says)) << LRun.Out.left(600).toStdString();
    if (LCase.Code != 0) {
      // The details of each subject go to standard output. Standard error holds one line that sums
      // up the failure.
      EXPECT_EQ(LRun.Err.count('\n'), 1) << LRun.Err.toStdString();
    }
    // Whatever was transmitted reached the receiver, parsed.
    for (const lis_test::TReceived& LGot : LReceiver.Received())
      EXPECT_TRUE(LGot.Parsed()) << LGot.Raw().toStdString();
  }
}

// Only released results leave: a placeholder ID is no patient's identifier,
// each unnamed subject is named on a line of its own, nothing is sent.
TEST_F(LisCliTest, UnnamedSubjectsAreNotReleased) {
  // Called without a worklist, so the subjects keep their place-holders. No signer is given
  // either, and the missing identifiers are what the command reports.
  const TRun LRun = RunCli(QStringList{QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"),
                                       QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--hl7"),
                                       Out(QStringLiteral("inbox"))} +
                               Properties,
                           QByteArray(), FEnv);
  // The code is 4, as for other runs whose results did not leave.
  EXPECT_EQ(LRun.Code, 4);
  // One line for each of the 43 subjects, so the operator sees the whole list at once and not just
  // the first.
  EXPECT_EQ(LRun.Err.count("not released: Subject "), 43) << LRun.Err.left(400).toStdString();
  EXPECT_TRUE(LRun.Err.contains("not released: Subject 7 has no identifier: \"ID 7\" is the place-holder"))
      << LRun.Err.left(800).toStdString();
  EXPECT_TRUE(Inbox().isEmpty());
}

// A worklist names the subjects and tells the LIS's order numbers, names
// and collection times; the message carries them where HL7 v2.5.1 puts them.
TEST_F(LisCliTest, AWorklistNamesTheSubjectsInTheMessage) {
  // The receiver takes each message, so its fields can be compared with the worklist.
  START_RECEIVER(LReceiver, {});
  const TRun LRun =
      Analyze(QStringLiteral("plate_2tube.txt"),
              {QStringLiteral("--hl7-send"), QStringLiteral("127.0.0.1:%1").arg(LReceiver.Port()),
               QStringLiteral("--save"), Out(QStringLiteral("released.zvd"))});
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QList<lis_test::TReceived> LGot = LReceiver.Received();
  // Fatal because the messages with index 0 and 2 are read below.
  ASSERT_EQ(LGot.size(), 43);
  // Field() is given the segment, which one of that name, the field and, where it has parts, the
  // component. The messages arrive in the order of the subjects, so index 0 is S-001.
  EXPECT_EQ(LGot[0].Field(QStringLiteral("PID"), 1, 3), QStringLiteral("S-001"));
  EXPECT_EQ(LGot[0].Field(QStringLiteral("PID"), 1, 5, 1), QStringLiteral("Park"));
  EXPECT_EQ(LGot[0].Field(QStringLiteral("PID"), 1, 5, 2), QStringLiteral("Jina"));
  EXPECT_EQ(LGot[0].Field(QStringLiteral("OBR"), 1, 2), QStringLiteral("ORD-7001"));
  // The run number and the subject's number on the plate, joined by a hyphen: R-2612 and 1. A run
  // number is required for sending for this reason too.
  EXPECT_EQ(LGot[0].Field(QStringLiteral("OBR"), 1, 3), QStringLiteral("R-2612-1"));
  // Year, month, day, hour and minute without separators: 1 December 2026, 08:01.
  EXPECT_EQ(LGot[0].Field(QStringLiteral("OBR"), 1, 7), QStringLiteral("202612010801"));
  EXPECT_EQ(LGot[0].Field(QStringLiteral("OBR"), 1, 25), QStringLiteral("F"));
  // The third subject has neither a name nor a time in the list. The fields then stay empty and
  // are not filled with the values of another subject or the time of the run.
  EXPECT_EQ(LGot[2].Field(QStringLiteral("PID"), 1, 5), QString());  // no name given
  EXPECT_EQ(LGot[2].Field(QStringLiteral("OBR"), 1, 7), QString());  // no collection time given
  EXPECT_FALSE(LGot[0].Field(QStringLiteral("OBX"), 1, 14).isEmpty());
  // The saved test says it was released, and keeps what the list told.
  const QByteArray LBytes = ReadAll(Out(QStringLiteral("released.zvd")));
  ASSERT_TRUE(LBytes.startsWith("\xFF\xFE"));  // a test file is UTF-16
  const QString LSaved =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(LBytes.constData() + 2), (LBytes.size() - 2) / 2);
  EXPECT_TRUE(LSaved.contains(QStringLiteral("Release=1"))) << LSaved.left(400).toStdString();
  EXPECT_TRUE(LSaved.contains(QStringLiteral("Order=ORD-7001")));

  // A list that names a subject the plate does not have changes nothing.
  QFile LBad(Out(QStringLiteral("bad.csv")));
  ASSERT_TRUE(LBad.open(QIODevice::WriteOnly));
  LBad.write("well,id\nA1,S-1\nZ9,S-2\nA1,S-3\n");
  LBad.close();
  const TRun LRefused =
      RunCli(QStringList{QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"),
                         QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--names"),
                         LBad.fileName(), QStringLiteral("--json"), Out(QStringLiteral("r.json"))} +
                 Properties,
             QByteArray(), FEnv);
  EXPECT_EQ(LRefused.Code, 2);
  EXPECT_TRUE(LRefused.Err.contains("Line 3: \"Z9\" is not a well")) << LRefused.Err.toStdString();
  EXPECT_TRUE(LRefused.Err.contains("Line 4: subject 1 was named on line 2 already"))
      << LRefused.Err.toStdString();
  EXPECT_FALSE(QFile::exists(Out(QStringLiteral("r.json"))));
}

// A run the QC trend rejects (here S1 far from its batch's target, set by
// hand) is neither released nor sent, exit 3 with the rule named; with a
// written reason it goes, and the trail keeps the reason.
TEST_F(LisCliTest, AQcTrendRejectionHoldsTheResultsBackUnlessOverridden) {
  const QString LStorePath = Out(QStringLiteral("history.sqlite"));
  {
    // The target is written through the store's own class, in the test's process. The block closes
    // the store before the command opens the same file.
    TStoreConfig LConfig;
    LConfig.SqlitePath = LStorePath;
    THistoryStore LStore(LConfig);
    LStore.Open();
    TQcTarget LTarget;
    // The same batch as in Properties. A target for another batch would not apply to this run.
    LTarget.KitBatch = QStringLiteral("K7731");
    LTarget.Quantity = qqS1;
    // With a mean of 0 and a standard deviation of 0.001, three deviations are 0.003. The S1 of
    // this plate lies far above that, so the rule is broken by a wide margin and does not depend
    // on a small change in the readings.
    LTarget.Mean = 0;
    LTarget.Sd = 0.001;
    LTarget.Manual = true;
    LStore.SetTarget(LTarget);
  }
  // The store has to be named for the target to be found; the earlier tests of sending leave it
  // out.
  const QStringList LArgs = {QStringLiteral("--hl7"), Out(QStringLiteral("inbox")), QStringLiteral("--store"),
                             LStorePath};
  TRun LRun = Analyze(QStringLiteral("plate_2tube.txt"), LArgs);
  // The same code as for failed quality control, although the plate itself is valid: here the
  // trend over the batch rejects the run.
  EXPECT_EQ(LRun.Code, 3);
  EXPECT_TRUE(LRun.Err.contains("not released: Westgard 1-3s")) << LRun.Err.toStdString();
  // The message names the option that can release the run in spite of the rejection.
  EXPECT_TRUE(LRun.Err.contains("--override-reason")) << LRun.Err.toStdString();
  EXPECT_TRUE(Inbox().isEmpty());

  // The same command with a reason added. It is not held back as sent before, because the first
  // attempt sent nothing.
  LRun = Analyze(QStringLiteral("plate_2tube.txt"),
                 LArgs + QStringList{QStringLiteral("--override-reason"),
                                     QStringLiteral("S1 re-assayed; supervisor review")});
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  EXPECT_EQ(Inbox().size(), 43);
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("export"), QStringLiteral("--store"), LStorePath},
                QByteArray(), FEnv);
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // Both the broken rule and the words of the operator are in the trail, so it can be seen later
  // why the run was released.
  EXPECT_TRUE(LRun.Out.contains("QC trend rejection overridden (Westgard 1-3s")) << LRun.Out.toStdString();
  EXPECT_TRUE(LRun.Out.contains("S1 re-assayed; supervisor review")) << LRun.Out.toStdString();
}

// ---------------------------------------------------------------------------
// Run history and audit trail

// The run history from the command: --record keeps the run and its entry,
// "audit verify" checks the chain and names its first broken link, "audit
// export" writes the entries of some days as CSV.
TEST_F(CliTest, RecordsRunsAndVerifiesAndExportsTheAuditTrail) {
  const QString LStore = Out(QStringLiteral("history.sqlite"));
  const QString LPlate = Data + QStringLiteral("/plate_2tube.txt");
  // The same run is recorded twice on purpose. The history keeps both, with an entry and a run
  // record for each, as the count below shows.
  for (int i = 0; i < 2; ++i) {
    const TRun LRun =
        RunCli(QStringList{QStringLiteral("analyze"), LPlate, QStringLiteral("--kit"), QStringLiteral("2"),
                           QStringLiteral("--record"), QStringLiteral("--store"), LStore} +
               Properties);
    ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  }
  TRun LRun = RunCli({QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--store"), LStore});
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  EXPECT_EQ(LRun.Out, QByteArray("The audit trail is intact: 2 entries, 2 run records.\n"));

  // The same day is given as the first and the last one, and its entries are listed, so both ends
  // belong to the range.
  const QString LToday = QDate::currentDate().toString(Qt::ISODate);
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("export"), QStringLiteral("--from"), LToday,
                 QStringLiteral("--to"), LToday, QStringLiteral("--store"), LStore});
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QStringList LLines = QString::fromUtf8(LRun.Out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // The heading and the two entries.
  ASSERT_EQ(LLines.size(), 3);
  EXPECT_TRUE(LLines[0].startsWith(QStringLiteral("seq,occurred_utc,occurred_local,os_user,machine,test,")));
  EXPECT_TRUE(LLines[1].startsWith(QStringLiteral("1,"))) << LLines[1].toStdString();
  EXPECT_TRUE(LLines[1].contains(QStringLiteral(",calculate,valid run (tavrix-cli),")))
      << LLines[1].toStdString();
  // Begins tomorrow and has no end. The result is the heading alone, not an error, and it goes to
  // a file this time.
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("export"), QStringLiteral("--from"),
                 QDate::currentDate().addDays(1).toString(Qt::ISODate), QStringLiteral("--store"), LStore,
                 QStringLiteral("--output"), Out(QStringLiteral("later.csv"))});
  EXPECT_EQ(LRun.Code, 0);
  EXPECT_EQ(ReadAll(Out(QStringLiteral("later.csv"))).count('\n'), 1) << "the header alone";

  {
    // Someone edits the first entry behind the program's back.
    QSqlDatabase LDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
    LDb.setDatabaseName(LStore);
    ASSERT_TRUE(LDb.open());
    // The change is made by plain SQL and leaves the entry's stored hash as it was, so the two no
    // longer fit together.
    EXPECT_TRUE(
        QSqlQuery(LDb).exec(QStringLiteral("UPDATE audit_events SET os_user = 'someone' WHERE seq = 1")));
    LDb.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--store"), LStore});
  // Exit code 6 is kept for a trail that is broken, apart from 2 for a check that could not be
  // made.
  EXPECT_EQ(LRun.Code, 6);
  EXPECT_EQ(
      LRun.Err,
      QByteArray(
          "tavrix-cli: the audit trail is broken at entry 1: entry 1 was changed after it was recorded\n"));

  struct TCase {
    QStringList Args;
    const char* Message;
  };
  // Mistakes in the options of "audit", and options of "audit" and "analyze" used with the wrong
  // command. The last row names a store that does not exist, which is an error and not an empty
  // history.
  const TCase LCases[] = {
      {{QStringLiteral("audit"), QStringLiteral("export"), QStringLiteral("--from"),
        QStringLiteral("1.12.2026"), QStringLiteral("--store"), LStore},
       "is not a date of the form YYYY-MM-DD"},
      {{QStringLiteral("audit"), QStringLiteral("export"), QStringLiteral("--from"),
        QStringLiteral("2026-12-02"), QStringLiteral("--to"), QStringLiteral("2026-12-01"),
        QStringLiteral("--store"), LStore},
       "--to is before --from"},
      {{QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--from"),
        QStringLiteral("2026-12-02"), QStringLiteral("--store"), LStore},
       "audit verify does not take --from"},
      {{QStringLiteral("analyze"), LPlate, QStringLiteral("--kit"), QStringLiteral("2"),
        QStringLiteral("--store"), LStore},
       "--store goes with --record"},
      {{QStringLiteral("analyze"), LPlate, QStringLiteral("--kit"), QStringLiteral("2"),
        QStringLiteral("--from"), QStringLiteral("2026-12-02")},
       "--from goes with \"audit\""},
      {{QStringLiteral("audit"), QStringLiteral("check")},
       "audit takes \"verify\", \"export\" or \"anchor\""},
      {{QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--store"),
        Out(QStringLiteral("none.sqlite"))},
       "there is no run history"},
  };
  for (const TCase& LCase : LCases) {
    LRun = RunCli(LCase.Args);
    EXPECT_EQ(LRun.Code, 2) << LCase.Message;
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LRun.Err.toStdString();
  }
  // Opening an SQLite file for writing would create it, so the absence of the file is checked
  // after the attempt.
  EXPECT_FALSE(QFile::exists(Out(QStringLiteral("none.sqlite")))) << "a missing store is not made by a check";
}

// The chain's head goes outside the store as N:HASH ("audit anchor"), and
// "audit verify" proves the store still holds it, from the command line or
// an anchor file. An archived store on a read-only medium is checked from
// a copy. A run edited in its table breaks the check like an edited entry.
TEST_F(CliTest, AnchorsAndReadOnlyStoresAreVerified) {
  const QString LStore = Out(QStringLiteral("history.sqlite"));
  // The name holds a space, so it is recorded as a whole and not cut at the blank.
  const QString LSaved = Out(QStringLiteral("run 1.zvd"));
  for (int i = 0; i < 2; ++i) {
    // The two runs are alike except for --save in the first one, so run 1 has a file and run 2 has
    // none.
    const TRun LRun =
        RunCli(QStringList{QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"),
                           QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--record"),
                           QStringLiteral("--store"), LStore} +
               (i == 0 ? QStringList{QStringLiteral("--save"), LSaved} : QStringList()) + Properties);
    ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  }
  {
    // A run recorded with --save names the test it saved, so History can open it.
    TStoreConfig LConfig;
    // Opens the history through its own class, since the file's name and digest are not part of
    // the audit export.
    LConfig.SqlitePath = LStore;
    THistoryStore LHistory(LConfig);
    LHistory.Open();
    const TRunRecord LFirst = LHistory.Run(1);
    EXPECT_EQ(LFirst.FileName, LSaved);
    // The expected digest is computed from the file as it lies on the disk, so the recorded one
    // has to be that of the finished file.
    EXPECT_EQ(
        LFirst.FileSha256,
        QString::fromLatin1(QCryptographicHash::hash(ReadAll(LSaved), QCryptographicHash::Sha256).toHex()));
    EXPECT_FALSE(LFirst.FileChanged);
  }
  TRun LRun = RunCli({QStringLiteral("audit"), QStringLiteral("anchor"), QStringLiteral("--store"), LStore});
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QString LAnchor = QString::fromUtf8(LRun.Out).trimmed();
  // Two entries give the number 2, followed by the full hash of 64 digits.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^2:[0-9a-f]{64}$")).match(LAnchor).hasMatch())
      << LRun.Out.toStdString();
  QFile LAnchors(Out(QStringLiteral("anchors.txt")));
  ASSERT_TRUE(LAnchors.open(QIODevice::WriteOnly));
  // The file starts with a comment line. The anchor in it is cut to 14 characters, "2:" and twelve
  // digits, and is followed by a date and other words that must not disturb reading it.
  LAnchors.write("# anchors of the lab's trail\n" + LAnchor.left(14).toUtf8() +
                 " 2026-12-01 R-2612 released\n");
  LAnchors.close();
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--anchor"), LAnchor,
                 QStringLiteral("--anchor-file"), LAnchors.fileName(), QStringLiteral("--store"), LStore});
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // Two anchors are counted: the one from the command line and the one from the file. The comment
  // line is not taken for an anchor.
  EXPECT_EQ(LRun.Out, QByteArray("The audit trail is intact: 2 entries, 2 run records, 2 anchors held.\n"));
  // Gives the same hash the number 3. The chain ends at 2, which is how a trail looks after its
  // last entry was removed: intact in itself, but shorter than the anchor says.
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--anchor"),
                 QStringLiteral("3:") + LAnchor.mid(2), QStringLiteral("--store"), LStore});
  EXPECT_EQ(LRun.Code, 6);
  EXPECT_TRUE(LRun.Err.contains("the chain ends at entry 2, but it held entry 3")) << LRun.Err.toStdString();
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--anchor"),
                 QStringLiteral("2:abc"), QStringLiteral("--store"), LStore});
  // Three digits are no acceptable hash. That is a mistake in the option, code 2, and not a broken
  // trail, code 6.
  EXPECT_EQ(LRun.Code, 2);
  EXPECT_TRUE(LRun.Err.contains("is not of the form N:HASH")) << LRun.Err.toStdString();

  // Where such a disk cannot be made, just this part is left out. The checks before and after it
  // do not need it.
  TSmallDisk LDisk(4 * 1024 * 1024);
  if (LDisk.Available()) {
    // SQLite may hold recent changes in a file beside the database whose name ends in "-wal". If
    // it exists, it is copied under the matching name, or the archive might lack the last entries.
    for (const QString& LSuffix : {QString(), QStringLiteral("-wal")}) {
      if (QFile::exists(LStore + LSuffix)) {
        ASSERT_TRUE(QFile::copy(LStore + LSuffix, LDisk.Path(QStringLiteral("archive.sqlite") + LSuffix)));
      }
    }
    ASSERT_TRUE(LDisk.MakeReadOnly());
    LRun = RunCli({QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--anchor"), LAnchor,
                   QStringLiteral("--store"), LDisk.Path(QStringLiteral("archive.sqlite"))});
    EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
    // The check succeeds, and a note tells that a copy was read, as the medium itself cannot be
    // written to.
    EXPECT_TRUE(LRun.Err.contains("a copy of it was read")) << LRun.Err.toStdString();
  }

  {
    QSqlDatabase LDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper-run"));
    LDb.setDatabaseName(LStore);
    ASSERT_TRUE(LDb.open());
    // This time the entry is left alone and the result of a recorded subject is changed. The entry
    // has to cover the content of its run, or the change would not be found.
    EXPECT_TRUE(
        QSqlQuery(LDb).exec(QStringLiteral("UPDATE run_subjects SET result = 'NEGATIVE' WHERE run_id = 1")));
    LDb.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("tamper-run"));
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--store"), LStore});
  EXPECT_EQ(LRun.Code, 6);
  // The message names the run, its number and the entry after which it was changed, so the record
  // can be found.
  EXPECT_TRUE(LRun.Err.contains("run 1 (run number \"R-2612\") or its subjects were changed after entry 1"))
      << LRun.Err.toStdString();
}

// "store init --print" gives the administrator the script of a shared store
// that refuses rewrites (run on a real server by the core's tests); a role
// name that is not a plain name is refused before anything is made.
TEST_F(CliTest, StoreInitPrintsTheServersScriptAndRefusesOddRoleNames) {
  // The settings folder is the test's own, so a store configured by the user does not decide what
  // is printed. With --print the script goes to standard output and no server is needed.
  QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
  LEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), Out(QStringLiteral("config")));
  TRun LRun = RunCli({QStringLiteral("store"), QStringLiteral("init"), QStringLiteral("--print")},
                     QByteArray(), LEnv);
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  // Looks for the parts that keep the records from being rewritten: an owner that cannot log in,
  // triggers against changing, deleting and emptying, and a right to read and add for the role the
  // program uses.
  for (const char* LPart :
       {"CREATE ROLE \"tavrin_owner\" NOLOGIN", "SET ROLE \"tavrin_owner\"", "CREATE TABLE audit_events",
        "CREATE TRIGGER audit_events_keep BEFORE UPDATE OR DELETE",
        "CREATE TRIGGER run_subjects_keep_all BEFORE TRUNCATE",
        "GRANT SELECT, INSERT ON audit_events, runs, run_subjects TO \"tavrin_app\";"})
    EXPECT_TRUE(LRun.Out.contains(LPart)) << LPart;
  EXPECT_FALSE(LRun.Out.contains("GRANT UPDATE")) << "nothing recorded may be changed";
  struct TCase {
    QStringList Args;
    const char* Message;
  };
  // The script puts role names between double quotes, so a name that holds a quote is refused and
  // not printed. The other rows are an incomplete command, an unknown one, and an option used
  // outside "store init".
  const TCase LCases[] = {
      {{QStringLiteral("store"), QStringLiteral("init"), QStringLiteral("--print"),
        QStringLiteral("--app-role"), QStringLiteral("app\"; DROP TABLE runs; --")},
       "A role name is lower-case letters"},
      {{QStringLiteral("store"), QStringLiteral("init")}, "store init sets up a shared PostgreSQL store"},
      {{QStringLiteral("store"), QStringLiteral("drop")}, "store takes \"init\""},
      {{QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"), QStringLiteral("--database"),
        QStringLiteral("lab")},
       "--database goes with \"store init\""},
  };
  for (const TCase& LCase : LCases) {
    LRun = RunCli(LCase.Args, QByteArray(), LEnv);
    EXPECT_EQ(LRun.Code, 2) << LCase.Message;
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LRun.Err.toStdString();
  }
}

// The history cannot be reached and the user's data folder cannot keep the
// run either (a full disk; here the folder is a file): the command says at
// once that nothing was kept and exits 7, before anything is released.
TEST_F(CliTest, ARunThatCannotBeKeptAnywhereIsSaidAndStopsTheCommand) {
  // An ordinary file in the place where a folder is needed. Nothing can be created below it,
  // whatever rights the account has, so the test also works for an administrator.
  QFile LFile(Out(QStringLiteral("a-file")));
  ASSERT_TRUE(LFile.open(QIODevice::WriteOnly));
  LFile.close();
  QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
  // Both places lie below that file: the data folder, where a run is kept when the history is out
  // of reach, and the history itself.
  LEnv.insert(QStringLiteral("XDG_DATA_HOME"), Out(QStringLiteral("a-file/data")));
  const TRun LRun =
      RunCli(QStringList{QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"),
                         QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--record"),
                         QStringLiteral("--store"), Out(QStringLiteral("a-file/history.sqlite"))} +
                 Properties,
             QByteArray(), LEnv);
  // Exit code 7 is for a run that could not be kept at all, although the plate and the options
  // were in order.
  EXPECT_EQ(LRun.Code, 7) << LRun.Err.toStdString();
  EXPECT_TRUE(LRun.Err.contains("nothing could be kept on this computer either")) << LRun.Err.toStdString();
  // A run kept on this computer may be announced as to be sent later. Here nothing was kept, so
  // the message must not promise that.
  EXPECT_FALSE(LRun.Err.contains("will be sent")) << LRun.Err.toStdString();
}
