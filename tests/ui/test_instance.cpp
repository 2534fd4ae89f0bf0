// One running copy: a second copy started while one runs leaves one copy,
// and the first one's unsaved test in a recovery file. The probe is the
// window and the hand-over without the start-up; the real program shows
// that a copy started with a file opens it, taking over or not.
#include "core/plate/plate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TProbe {
 public:
  // The probe in AMode ("calc" or "deaf").
  TProbe(const QString& AMode, const QString& AHome, int ATimeout = 3000, bool AStart = true)
      : TProbe(QStringLiteral(TAVRIX_PROBE),
               {AMode, QStringLiteral(TAVRIX_TEST_DATA "/plate_2tube.txt"), QString::number(ATimeout)}, AHome,
               AStart) {}
  // Any program, with its diagnostic trace among its output lines.
  TProbe(const QString& AProgram, const QStringList& AArgs, const QString& AHome, bool AStart = true) {
    QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
    LEnv.insert(QStringLiteral("HOME"), AHome);
    LEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), AHome + QStringLiteral("/.config"));
    LEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), AHome + QStringLiteral("/run"));
    // The copies meet on a local socket in the temporary folder: theirs
    // alone, so that no copy the user runs is asked to quit.
    QDir().mkpath(AHome + QStringLiteral("/tmp"));
    LEnv.insert(QStringLiteral("TMPDIR"), AHome + QStringLiteral("/tmp"));
    LEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    LEnv.insert(QStringLiteral("XDG_DATA_HOME"), AHome + QStringLiteral("/.local/share"));
    LEnv.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tavrix.debug=true"));
    LEnv.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}: %{message}"));
    FProcess.setProcessEnvironment(LEnv);
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.setProgram(AProgram);
    FProcess.setArguments(AArgs);
    if (AStart) FProcess.start();
  }
  ~TProbe() {
    if (FProcess.state() != QProcess::NotRunning) {
      FProcess.kill();
      FProcess.waitForFinished(5000);
    }
  }
  // Reads output until a line starting with APrefix appears; returns it.
  QString WaitFor(const QString& APrefix, int AMs = 30000) {
    QElapsedTimer LTimer;
    LTimer.start();
    while (LTimer.elapsed() < AMs) {
      while (FProcess.canReadLine()) {
        const QString LLine = QString::fromUtf8(FProcess.readLine()).trimmed();
        FLines << LLine;
        if (LLine.startsWith(APrefix)) return LLine;
      }
      if (!FProcess.waitForReadyRead(200) && FProcess.state() == QProcess::NotRunning) break;
    }
    return {};
  }
  QProcess FProcess;
  QStringList FLines;
};

QString RecoveryFolder(const QString& AHome) { return AHome + QStringLiteral("/Documents/Corvane/Tavrin/Save"); }

QStringList RecoveryFiles(const QString& AHome) {
  return QDir(RecoveryFolder(AHome)).entryList({QStringLiteral("Tavrin recovered *.zvd")}, QDir::Files);
}

}  // namespace

TEST(SingleInstance, TheNewCopyTakesOverAndNothingIsLost) {
  QTemporaryDir LHome;
  TProbe LFirst(QStringLiteral("calc"), LHome.path());
  ASSERT_EQ(LFirst.WaitFor(QStringLiteral("started")), QStringLiteral("started alone"));
  ASSERT_EQ(LFirst.WaitFor(QStringLiteral("ready")), QStringLiteral("ready"));

  TProbe LSecond(QStringLiteral("calc"), LHome.path());
  EXPECT_EQ(LSecond.WaitFor(QStringLiteral("started")), QStringLiteral("started asked"));
  const QString LRecovered = LFirst.WaitFor(QStringLiteral("recovered"));
  // The new copy learns where the test went, to tell the user.
  const QString LAnswer = LSecond.WaitFor(QStringLiteral("answer"));
  EXPECT_TRUE(LAnswer.startsWith(QStringLiteral("answer saved ") + RecoveryFolder(LHome.path()))) << LAnswer.toStdString();
  EXPECT_TRUE(LFirst.FProcess.waitForFinished(10000));
  EXPECT_EQ(LFirst.FProcess.exitCode(), 0);
  EXPECT_EQ(LSecond.WaitFor(QStringLiteral("ready")), QStringLiteral("ready"));
  EXPECT_EQ(LSecond.FProcess.state(), QProcess::Running);

  // The first copy's unsaved calculated test is in the Save folder.
  const QStringList LFiles = RecoveryFiles(LHome.path());
  ASSERT_EQ(LFiles.size(), 1) << LRecovered.toStdString();
  TRawdataContainer LData;
  LData.LoadFromFile(QDir(RecoveryFolder(LHome.path())).filePath(LFiles[0]));
  EXPECT_EQ(LData.CellCount(), 44);
}

TEST(SingleInstance, ACopyThatDoesNotAnswerIsEnded) {
  QTemporaryDir LHome;
  TProbe LFirst(QStringLiteral("deaf"), LHome.path());
  ASSERT_EQ(LFirst.WaitFor(QStringLiteral("ready")), QStringLiteral("ready"));
  TProbe LSecond(QStringLiteral("calc"), LHome.path(), 1000);
  EXPECT_EQ(LSecond.WaitFor(QStringLiteral("started")), QStringLiteral("started terminated"));
  EXPECT_TRUE(LFirst.FProcess.waitForFinished(10000));
  EXPECT_EQ(LSecond.WaitFor(QStringLiteral("ready")), QStringLiteral("ready"));
}

TEST(SingleInstance, RecoveryFallsBackWhenTheSaveFolderCannotTakeIt) {
  // A file where the Save folder should be: nothing can be written there,
  // whoever runs the test (root ignores read-only folders).
  QTemporaryDir LHome;
  QDir().mkpath(LHome.path() + QStringLiteral("/Documents/Corvane/Tavrin"));
  QFile LBlocker(RecoveryFolder(LHome.path()));
  ASSERT_TRUE(LBlocker.open(QIODevice::WriteOnly));
  LBlocker.close();
  TProbe LFirst(QStringLiteral("calc"), LHome.path());
  ASSERT_EQ(LFirst.WaitFor(QStringLiteral("ready")), QStringLiteral("ready"));
  TProbe LSecond(QStringLiteral("calc"), LHome.path());
  EXPECT_EQ(LSecond.WaitFor(QStringLiteral("started")), QStringLiteral("started asked"));
  const QString LAnswer = LSecond.WaitFor(QStringLiteral("answer"));
  const QString LDataFolder = LHome.path() + QStringLiteral("/.local/share");
  ASSERT_TRUE(LAnswer.startsWith(QStringLiteral("answer saved ") + LDataFolder)) << LAnswer.toStdString();
  TRawdataContainer LData;
  LData.LoadFromFile(LAnswer.mid(13));
  EXPECT_EQ(LData.CellCount(), 44);
  EXPECT_TRUE(LFirst.FProcess.waitForFinished(10000));
}

TEST(SingleInstance, TheNewestCopyWinsARaceWithoutAKill) {
  // Two copies started together: the one that takes the lock second is the
  // newer; it asks the other to quit, which answers even in its start-up.
  for (int LTrial = 0; LTrial < 4; ++LTrial) {
    QTemporaryDir LHome;
    TProbe LA(QStringLiteral("calc"), LHome.path(), 5000, false);
    TProbe LB(QStringLiteral("calc"), LHome.path(), 5000, false);
    LA.FProcess.start();
    LB.FProcess.start();
    const QString LStartA = LA.WaitFor(QStringLiteral("started"));
    const QString LStartB = LB.WaitFor(QStringLiteral("started"));
    const QStringList LStarts = {LStartA, LStartB};
    ASSERT_TRUE(LStarts.contains(QStringLiteral("started alone"))) << LTrial;
    ASSERT_TRUE(LStarts.contains(QStringLiteral("started asked"))) << LTrial << " " << LStartA.toStdString() << " / "
                                                                   << LStartB.toStdString();
    TProbe& LOlder = LStartA == QStringLiteral("started alone") ? LA : LB;
    TProbe& LNewer = LStartA == QStringLiteral("started alone") ? LB : LA;
    EXPECT_EQ(LNewer.WaitFor(QStringLiteral("ready")), QStringLiteral("ready")) << LTrial;
    EXPECT_TRUE(LOlder.FProcess.waitForFinished(10000)) << LTrial;
    EXPECT_EQ(LOlder.FProcess.exitStatus(), QProcess::NormalExit) << LTrial;
    EXPECT_EQ(LOlder.FProcess.exitCode(), 0) << LTrial;
    EXPECT_EQ(LNewer.FProcess.state(), QProcess::Running) << LTrial;
  }
}

TEST(SingleInstance, TheProgramOpensTheFileItIsGivenAndSoDoesACopyThatTakesOver) {
  // As the desktop's menu entry starts it: tavrix FILE. The language counts
  // as chosen, so no first-start dialog comes before the file.
  QTemporaryDir LHome;
  QSettings(LHome.path() + QStringLiteral("/.config/Corvane/tavrix/option.ini"), QSettings::IniFormat)
      .setValue(QStringLiteral("common/i18nAssigned"), 1);
  const QString LFirstFile = QStringLiteral(TAVRIX_TEST_DATA "/example_2tube.zvd");
  const QString LSecondFile = QStringLiteral(TAVRIX_TEST_DATA "/example_3tube.zvd");
  const QString LOpened = QStringLiteral("tavrix: Opened ");

  TProbe LFirst(QStringLiteral(TAVRIX_PROGRAM), {LFirstFile}, LHome.path());
  EXPECT_EQ(LFirst.WaitFor(QStringLiteral("tavrix: Single instance")),
            QStringLiteral("tavrix: Single instance: alone"));
  ASSERT_EQ(LFirst.WaitFor(LOpened), LOpened + LFirstFile)
      << LFirst.FLines.join(QLatin1Char('\n')).toStdString();

  TProbe LSecond(QStringLiteral(TAVRIX_PROGRAM), {LSecondFile}, LHome.path());
  EXPECT_EQ(LSecond.WaitFor(QStringLiteral("tavrix: Single instance")),
            QStringLiteral("tavrix: Single instance: asked"));
  EXPECT_EQ(LSecond.WaitFor(LOpened), LOpened + LSecondFile)
      << LSecond.FLines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(LFirst.FProcess.waitForFinished(10000));
  EXPECT_EQ(LFirst.FProcess.exitCode(), 0);
  EXPECT_EQ(LSecond.FProcess.state(), QProcess::Running);
  // The first copy's test was opened and not changed: it is safe in its
  // file, so no recovery file is made.
  EXPECT_EQ(RecoveryFiles(LHome.path()).size(), 0);
}
