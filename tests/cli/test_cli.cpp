// The headless command, run as a real process.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "../core/test_support.h"

#include <gtest/gtest.h>

namespace {

const QString Data = QStringLiteral(TAVRIX_TEST_DATA);

struct TRun {
  int Code = -1;
  QByteArray Out;
  QByteArray Err;
};

TRun RunCli(const QStringList& AArgs, const QByteArray& AStdin = QByteArray(),
           const QProcessEnvironment& AEnv = QProcessEnvironment::systemEnvironment()) {
  QProcess LProcess;
  LProcess.setProcessEnvironment(AEnv);
  LProcess.start(QStringLiteral(TAVRIX_CLI), AArgs);
  if (!AStdin.isNull()) LProcess.write(AStdin);
  LProcess.closeWriteChannel();
  LProcess.waitForFinished(60000);
  return TRun{LProcess.exitCode(), LProcess.readAllStandardOutput(), LProcess.readAllStandardError()};
}

QByteArray ReadAll(const QString& APath) {
  QFile LFile(APath);
  return LFile.open(QIODevice::ReadOnly) ? LFile.readAll() : QByteArray();
}

const QStringList Properties = {QStringLiteral("--run-date"),   QStringLiteral("2026-12-01"),
                                QStringLiteral("--run-number"), QStringLiteral("R-2612"),
                                QStringLiteral("--kit-batch"),  QStringLiteral("K7731"),
                                QStringLiteral("--operator"),   QStringLiteral("J. Park")};

class CliTest : public ::testing::Test {
 protected:
  QTemporaryDir FDir;
  QString Out(const QString& AName) { return QDir(FDir.path()).filePath(AName); }
};

}  // namespace

TEST_F(CliTest, WritesWhatTheWindowWrites) {
  struct TCase {
    const char* Plate;
    const char* Kit;
    const char* Results;
    const char* Standards;
  };
  const TCase LCases[] = {{"plate_2tube.txt", "2", "export_results_2tube.txt", "export_std_2tube.txt"},
                          {"plate_3tube.txt", "3", "export_results_3tube.txt", "export_std_3tube.txt"}};
  for (const TCase& LCase : LCases) {
    const TRun LRun = RunCli(QStringList{QStringLiteral("analyze"), Data + QLatin1Char('/') + QString::fromUtf8(LCase.Plate),
                                         QStringLiteral("--kit"), QString::fromUtf8(LCase.Kit),
                                         QStringLiteral("--results"), Out(QStringLiteral("r.csv")),
                                         QStringLiteral("--standards"), Out(QStringLiteral("s.csv"))} +
                             Properties);
    EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
    EXPECT_EQ(ReadAll(Out(QStringLiteral("r.csv"))), ReadAll(Data + QLatin1Char('/') + QString::fromUtf8(LCase.Results)));
    EXPECT_EQ(ReadAll(Out(QStringLiteral("s.csv"))), ReadAll(Data + QLatin1Char('/') + QString::fromUtf8(LCase.Standards)));
  }
}

TEST_F(CliTest, SavedTestGivesTheSameResults) {
  const QString LPlate = Data + QStringLiteral("/plate_2tube.txt");
  TRun LRun = RunCli(QStringList{QStringLiteral("analyze"), LPlate, QStringLiteral("--kit"), QStringLiteral("2"),
                                 QStringLiteral("--save"), Out(QStringLiteral("t.zvd")), QStringLiteral("--json"),
                                 QStringLiteral("-")} + Properties);
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QJsonObject LFirst = QJsonDocument::fromJson(LRun.Out).object();
  EXPECT_TRUE(LFirst[QStringLiteral("valid")].toBool());
  EXPECT_TRUE(ReadAll(Out(QStringLiteral("t.zvd"))).startsWith("\xFF\xFE"));
  LRun = RunCli({QStringLiteral("analyze"), Out(QStringLiteral("t.zvd")), QStringLiteral("--json"), QStringLiteral("-")});
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  EXPECT_EQ(QJsonDocument::fromJson(LRun.Out).object(), LFirst);
}

TEST_F(CliTest, ReadsStandardInputAndAcceptsExtraRowsAndColumns) {
  QByteArray LPlate = ReadAll(Data + QStringLiteral("/plate_2tube.txt"));
  LPlate.replace("\r\n", "\t9.9\r\n");  // a 13th column
  LPlate += "trailing line\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\r\n";
  const TRun LRun = RunCli({QStringLiteral("analyze"), QStringLiteral("-"), QStringLiteral("--kit"),
                            QStringLiteral("2"), QStringLiteral("--results"), QStringLiteral("-")},
                           LPlate);
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  EXPECT_TRUE(LRun.Out.startsWith("Version: 1.1.5.62\r\n"));
}

TEST_F(CliTest, FailedQcStillWritesAndSaysSo) {
  const TRun LRun = RunCli({QStringLiteral("analyze"), Data + QStringLiteral("/plate_qc_fail.txt"), QStringLiteral("--kit"),
                            QStringLiteral("2"), QStringLiteral("--results"), Out(QStringLiteral("r.csv"))});
  EXPECT_EQ(LRun.Code, 3);
  EXPECT_TRUE(LRun.Err.contains("ceS1CvHigh")) << LRun.Err.toStdString();
  EXPECT_FALSE(ReadAll(Out(QStringLiteral("r.csv"))).isEmpty());
}

TEST_F(CliTest, BadInputExitsTwoAndWritesNothing) {
  QFile LSeven(Out(QStringLiteral("seven.txt")));
  ASSERT_TRUE(LSeven.open(QIODevice::WriteOnly));
  LSeven.write(ReadAll(Data + QStringLiteral("/plate_2tube.txt")).split('\n').mid(0, 7).join('\n'));
  LSeven.close();
  QFile LMixed(Out(QStringLiteral("mixed.txt")));
  ASSERT_TRUE(LMixed.open(QIODevice::WriteOnly));
  QByteArray LMixedText = ReadAll(Data + QStringLiteral("/plate_2tube.txt"));
  LMixedText.replace("0.052\t", "");
  LMixed.write(LMixedText);
  LMixed.close();
  QFile LBadFile(Out(QStringLiteral("bad.zvd")));
  ASSERT_TRUE(LBadFile.open(QIODevice::WriteOnly));
  LBadFile.write("not a test");
  LBadFile.close();

  const QString LPlate = Data + QStringLiteral("/plate_2tube.txt");
  struct TCase {
    const char* Name;
    QStringList Args;
    const char* Message;
  };
  const TCase LCases[] = {
      {"seven lines", {Out(QStringLiteral("seven.txt")), QStringLiteral("--kit"), QStringLiteral("2")}, "does not match the expected column or row"},
      {"uneven rows", {Out(QStringLiteral("mixed.txt")), QStringLiteral("--kit"), QStringLiteral("2")}, "different columns count"},
      {"unknown option", {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--colour")}, "Unknown option 'colour'"},
      {"missing kit", {LPlate}, "needs --kit"},
      {"bad kit", {LPlate, QStringLiteral("--kit"), QStringLiteral("4")}, "--kit takes 2"},
      {"bad date", {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--run-date"), QStringLiteral("2026-02-30")}, "not a date"},
      {"missing file", {Out(QStringLiteral("none.zvd"))}, "does not exist"},
      {"unreadable file", {Out(QStringLiteral("bad.zvd"))}, "Cannot open \"bad.zvd\""},
      {"no input", {}, "analyze needs an INPUT"},
      {"two outputs, one file", {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--standards"), Out(QStringLiteral("./keep.csv"))}, "name the same file"},
      {"a later name too long", {LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--save"), Out(QString(300, QLatin1Char('s')))}, "File name too long"},
      {"over 16 MiB", {Out(QStringLiteral("huge.txt")), QStringLiteral("--kit"), QStringLiteral("2")}, "larger than 16 MiB"},
  };
  {
    QFile LHuge(Out(QStringLiteral("huge.txt")));
    ASSERT_TRUE(LHuge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(LHuge.resize(17 * 1024 * 1024));
  }
  QFile LExisting(Out(QStringLiteral("keep.csv")));
  ASSERT_TRUE(LExisting.open(QIODevice::WriteOnly));
  LExisting.write("earlier");
  LExisting.close();
  for (const TCase& LCase : LCases) {
    const TRun LRun = RunCli(QStringList{QStringLiteral("analyze")} + LCase.Args +
                             QStringList{QStringLiteral("--results"), Out(QStringLiteral("keep.csv")),
                                         QStringLiteral("--json"), Out(QStringLiteral("new.json"))});
    EXPECT_EQ(LRun.Code, 2) << LCase.Name;
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LCase.Name << ": " << LRun.Err.toStdString();
    EXPECT_EQ(LRun.Err.count('\n'), 1) << LCase.Name;
    EXPECT_TRUE(LRun.Out.isEmpty()) << LCase.Name;
    EXPECT_EQ(ReadAll(Out(QStringLiteral("keep.csv"))), QByteArray("earlier")) << LCase.Name;
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("new.json")))) << LCase.Name;
  }
  EXPECT_EQ(RunCli({QStringLiteral("frobnicate")}).Code, 2);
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
  EXPECT_EQ(LHuge.Code, 2);
  EXPECT_TRUE(LHuge.Err.contains("standard input: the input is larger than 16 MiB")) << LHuge.Err.toStdString();
}

TEST_F(CliTest, AFullDiskFailsTheRunAndKeepsEveryEarlierFile) {
  TSmallDisk LDisk(96 * 1024);
  if (!LDisk.Available()) GTEST_SKIP() << LDisk.Why().toStdString();
  const QString LResults = LDisk.Path(QStringLiteral("r.csv")), LTest = LDisk.Path(QStringLiteral("t.zvd"));
  QFile LOld(LResults);
  ASSERT_TRUE(LOld.open(QIODevice::WriteOnly));
  LOld.write("earlier results");
  LOld.close();
  LDisk.FillUpTo(12 * 1024);  // room for the results, not for the test as well
  const TRun LRun = RunCli({QStringLiteral("analyze"), Data + QStringLiteral("/plate_2tube.txt"), QStringLiteral("--kit"),
                            QStringLiteral("2"), QStringLiteral("--results"), LResults, QStringLiteral("--save"), LTest});
  EXPECT_EQ(LRun.Code, 2);
  EXPECT_TRUE(LRun.Err.contains("No space left on device")) << LRun.Err.toStdString();
  EXPECT_EQ(ReadAll(LResults), QByteArray("earlier results"));
  EXPECT_FALSE(QFile::exists(LTest));
}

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
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QJsonArray LSubjects = QJsonDocument::fromJson(LRun.Out).object()[QStringLiteral("subjects")].toArray();
  ASSERT_GE(LSubjects.size(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(LSubjects[i].toObject()[QStringLiteral("result")].toString(), QStringLiteral("INDETERMINATE")) << i;
  EXPECT_FALSE(LRun.Out.contains("e+308")) << LRun.Out.left(2000).toStdString();
  EXPECT_FALSE(LRun.Out.contains("e+300"));
}

TEST_F(CliTest, SamplesOpenAndTheLayoutSavesWithoutProperties) {
  struct TCase {
    const char* File;
    int Code;
  };
  const TCase LCases[] = {{"two-tube-test.zvd", 0}, {"three-tube-test.zvd", 0}, {"failed-qc-test.zvd", 3},
                          {"three-tube-layout.zvf", 0}};
  for (const TCase& LCase : LCases) {
    const TRun LRun = RunCli({QStringLiteral("analyze"), QStringLiteral(TAVRIX_EXAMPLES "/") + QString::fromUtf8(LCase.File),
                              QStringLiteral("--json"), QStringLiteral("-")});
    EXPECT_EQ(LRun.Code, LCase.Code) << LCase.File << LRun.Err.toStdString();
    EXPECT_FALSE(QJsonDocument::fromJson(LRun.Out).object()[QStringLiteral("subjects")].toArray().isEmpty()) << LCase.File;
  }
  const TRun LRun = RunCli({QStringLiteral("analyze"), Data + QStringLiteral("/plate_3tube.txt"), QStringLiteral("--kit"),
                            QStringLiteral("3"), QStringLiteral("--operator"), QStringLiteral("X"),
                            QStringLiteral("--save-layout"), Out(QStringLiteral("l.zvf"))});
  ASSERT_EQ(LRun.Code, 0);
  const QByteArray LLayout = ReadAll(Out(QStringLiteral("l.zvf")));
  EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(LLayout.constData() + 2), (LLayout.size() - 2) / 2)
                  .startsWith(QStringLiteral("[GeneralInfo]\r\nCurveType=0\r\n[Cell0]\r\n")));
}

#if defined(TAVRIX_CLI_REPORT)
TEST_F(CliTest, ReportsAsPdf) {
  // Two two-tube subjects ("TWO" first) and one three-tube subject "THREE".
  const QString LMixed = Data + QStringLiteral("/mixed_kits.zvd");
  auto LAnalyze = [&](const QStringList& AArgs) {
    return RunCli(QStringList{QStringLiteral("analyze"), LMixed} + AArgs);
  };

  // The group report covers the two-tube subjects.
  TRun LRun = LAnalyze({QStringLiteral("--pdf"), Out(QStringLiteral("group.pdf"))});
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  QString LText = PdfText(Out(QStringLiteral("group.pdf")));
  EXPECT_TRUE(LText.contains(QStringLiteral("TWO")));
  EXPECT_FALSE(LText.contains(QStringLiteral("THREE")));

  // A chosen subject brings its own kit.
  LRun = LAnalyze({QStringLiteral("--pdf"), Out(QStringLiteral("one.pdf")), QStringLiteral("--report"),
                   QStringLiteral("single"), QStringLiteral("--subject"), QStringLiteral("THREE")});
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  LText = PdfText(Out(QStringLiteral("one.pdf")));
  EXPECT_TRUE(LText.contains(QStringLiteral("THREE")));
  EXPECT_TRUE(LText.contains(QStringLiteral("Mitogen-Nil")));
  EXPECT_FALSE(LText.contains(QStringLiteral("TWO")));

  // One file per subject, named after it, with the pictures page.
  const QString LFolder = Out(QStringLiteral("each"));
  ASSERT_TRUE(QDir().mkpath(LFolder));
  LRun = LAnalyze({QStringLiteral("--pdf"), LFolder + QStringLiteral("/run_"), QStringLiteral("--report"),
                   QStringLiteral("individual"), QStringLiteral("--with-pictures")});
  ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QStringList LFiles = QDir(LFolder).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(LFiles.size(), 2) << LFiles.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(LFiles.contains(QStringLiteral("run_R-2612 TWO.pdf")));
  EXPECT_EQ(PdfPages(QDir(LFolder).filePath(QStringLiteral("run_R-2612 TWO.pdf"))), 2);

  struct TCase {
    const char* Name;
    QStringList Args;
    const char* Message;
  };
  const TCase LCases[] = {
      {"unknown subject", {QStringLiteral("--report"), QStringLiteral("single"), QStringLiteral("--subject"), QStringLiteral("NOPE")}, "no subject with results is named \"NOPE\""},
      {"subject without single", {QStringLiteral("--subject"), QStringLiteral("TWO")}, "--subject goes with --report single"},
      {"bad report", {QStringLiteral("--report"), QStringLiteral("weekly")}, "--report takes group, individual or single"},
  };
  for (const TCase& LCase : LCases) {
    LRun = LAnalyze(QStringList{QStringLiteral("--pdf"), Out(QStringLiteral("bad.pdf"))} + LCase.Args);
    EXPECT_EQ(LRun.Code, 2) << LCase.Name;
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LCase.Name << ": " << LRun.Err.toStdString();
    EXPECT_FALSE(QFile::exists(Out(QStringLiteral("bad.pdf")))) << LCase.Name;
  }
  EXPECT_EQ(LAnalyze({QStringLiteral("--pdf"), QStringLiteral("-")}).Code, 2);

  // The option parser's spellings all count, and no display is ever needed.
  QProcessEnvironment LNoDisplay = QProcessEnvironment::systemEnvironment();
  LNoDisplay.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  LNoDisplay.remove(QStringLiteral("DISPLAY"));
  LNoDisplay.remove(QStringLiteral("WAYLAND_DISPLAY"));
  for (const QString& LOption : {QStringLiteral("-pdf"), QStringLiteral("--pdf")}) {
    const QString LFile = Out(QStringLiteral("dash%1.pdf").arg(LOption.size()));
    LRun = RunCli({QStringLiteral("analyze"), LMixed, LOption, LFile}, QByteArray(), LNoDisplay);
    EXPECT_EQ(LRun.Code, 0) << LOption.toStdString() << ": " << LRun.Err.toStdString();
    EXPECT_EQ(PdfPages(LFile), 2) << LOption.toStdString();
  }
}

TEST_F(CliTest, IndividualReportsAreWrittenAllOrNone) {
  const QString LFolder = Out(QStringLiteral("all"));
  ASSERT_TRUE(QDir().mkpath(LFolder));
  // The individual PDFs and a later output whose name cannot be made: no
  // PDF is left behind.
  const TRun LRun = RunCli({QStringLiteral("analyze"), Data + QStringLiteral("/mixed_kits.zvd"), QStringLiteral("--pdf"),
                            LFolder + QStringLiteral("/run_"), QStringLiteral("--report"), QStringLiteral("individual"),
                            QStringLiteral("--save"), LFolder + QLatin1Char('/') + QString(300, QLatin1Char('t'))});
  EXPECT_EQ(LRun.Code, 2);
  EXPECT_TRUE(QDir(LFolder).entryList(QDir::Files | QDir::Hidden).isEmpty())
      << QDir(LFolder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')).toStdString();
}
#endif

// The command links the core alone: the window's libraries never, the
// drawing libraries only through the report module, loaded for a PDF.
TEST_F(CliTest, LinksTheCoreAloneAndLoadsTheReportOnlyForAPdf) {
  QProcess LReadelf;
  LReadelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(TAVRIX_CLI)});
  ASSERT_TRUE(LReadelf.waitForFinished(30000));
  const QString LDynamic = QString::fromUtf8(LReadelf.readAllStandardOutput());
  ASSERT_TRUE(LDynamic.contains(QStringLiteral("libQt6Core"))) << LDynamic.toStdString();
  for (const char* LLibrary : {"Qt6Gui", "Qt6Widgets", "Qt6Charts", "Qt6PrintSupport", "Qt6OpenGL", "Qt6DBus", "libGL"})
    EXPECT_FALSE(LDynamic.contains(QString::fromLatin1(LLibrary))) << LLibrary;

  // What the dynamic loader opens, run by run.
  QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
  LEnv.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  const QString LPlate = Data + QStringLiteral("/plate_2tube.txt");
  TRun LRun = RunCli({QStringLiteral("analyze"), LPlate, QStringLiteral("--kit"), QStringLiteral("2"),
                      QStringLiteral("--results"), Out(QStringLiteral("r.csv"))},
                     QByteArray(), LEnv);
  EXPECT_EQ(LRun.Code, 0);
  EXPECT_FALSE(LRun.Err.contains("libQt6Gui")) << "a plain analysis loaded the drawing libraries";
  EXPECT_FALSE(LRun.Err.contains("tavrix_report_pdf"));
  EXPECT_FALSE(LRun.Err.contains("sqldrivers")) << "a plain analysis opened a database";
#if defined(TAVRIX_CLI_REPORT)
  LRun = RunCli({QStringLiteral("analyze"), LPlate, QStringLiteral("--kit"), QStringLiteral("2"), QStringLiteral("--pdf"),
                 Out(QStringLiteral("r.pdf"))},
                QByteArray(), LEnv);
  EXPECT_EQ(LRun.Code, 0);
  EXPECT_TRUE(LRun.Err.contains("tavrix_report_pdf"));
  EXPECT_TRUE(LRun.Err.contains("libQt6Gui"));
#endif
}

// The run history from the command: --record keeps the run and its entry,
// "audit verify" checks the chain and names its first broken link, "audit
// export" writes the entries of some days as CSV.
TEST_F(CliTest, RecordsRunsAndVerifiesAndExportsTheAuditTrail) {
  const QString LStore = Out(QStringLiteral("history.sqlite"));
  const QString LPlate = Data + QStringLiteral("/plate_2tube.txt");
  for (int i = 0; i < 2; ++i) {
    const TRun LRun =
        RunCli(QStringList{QStringLiteral("analyze"), LPlate, QStringLiteral("--kit"), QStringLiteral("2"),
                           QStringLiteral("--record"), QStringLiteral("--store"), LStore} +
               Properties);
    ASSERT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  }
  TRun LRun = RunCli({QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--store"), LStore});
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  EXPECT_EQ(LRun.Out, QByteArray("The audit trail is intact: 2 entries.\n"));

  const QString LToday = QDate::currentDate().toString(Qt::ISODate);
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("export"), QStringLiteral("--from"), LToday,
                 QStringLiteral("--to"), LToday, QStringLiteral("--store"), LStore});
  EXPECT_EQ(LRun.Code, 0) << LRun.Err.toStdString();
  const QStringList LLines = QString::fromUtf8(LRun.Out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(LLines.size(), 3);
  EXPECT_TRUE(LLines[0].startsWith(QStringLiteral("seq,occurred_utc,occurred_local,os_user,machine,test,")));
  EXPECT_TRUE(LLines[1].startsWith(QStringLiteral("1,"))) << LLines[1].toStdString();
  EXPECT_TRUE(LLines[1].contains(QStringLiteral(",calculate,valid run (tavrix-cli),")))
      << LLines[1].toStdString();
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
    EXPECT_TRUE(
        QSqlQuery(LDb).exec(QStringLiteral("UPDATE audit_events SET os_user = 'someone' WHERE seq = 1")));
    LDb.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
  LRun = RunCli({QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--store"), LStore});
  EXPECT_EQ(LRun.Code, 4);
  EXPECT_EQ(
      LRun.Err,
      QByteArray(
          "tavrix-cli: the audit trail is broken at entry 1: entry 1 was changed after it was recorded\n"));

  struct TCase {
    QStringList Args;
    const char* Message;
  };
  const TCase LCases[] = {
      {{QStringLiteral("audit"), QStringLiteral("export"), QStringLiteral("--from"),
        QStringLiteral("1.12.2026"), QStringLiteral("--store"), LStore},
       "is not a date of the form YYYY-MM-DD"},
      {{QStringLiteral("audit"), QStringLiteral("export"), QStringLiteral("--from"),
        QStringLiteral("2026-12-02"), QStringLiteral("--to"), QStringLiteral("2026-12-01"),
        QStringLiteral("--store"), LStore},
       "--to is before --from"},
      {{QStringLiteral("audit"), QStringLiteral("check")}, "audit takes \"verify\" or \"export\""},
      {{QStringLiteral("audit"), QStringLiteral("verify"), QStringLiteral("--store"),
        Out(QStringLiteral("none.sqlite"))},
       "there is no run history"},
  };
  for (const TCase& LCase : LCases) {
    LRun = RunCli(LCase.Args);
    EXPECT_EQ(LRun.Code, 2) << LCase.Message;
    EXPECT_TRUE(LRun.Err.contains(LCase.Message)) << LRun.Err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(Out(QStringLiteral("none.sqlite")))) << "a missing store is not made by a check";
}
