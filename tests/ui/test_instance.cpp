// One running copy: a second copy started while one runs leaves one copy,
// and the first one's unsaved test in a recovery file.
#include "core/plate/plate.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TProbe {
 public:
  TProbe(const QString& AMode, const QString& AHome, int ATimeout = 3000, bool AStart = true) {
    QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
    LEnv.insert(QStringLiteral("HOME"), AHome);
    LEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), AHome + QStringLiteral("/.config"));
    LEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), AHome + QStringLiteral("/run"));
    LEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    LEnv.insert(QStringLiteral("XDG_DATA_HOME"), AHome + QStringLiteral("/.local/share"));
    FProcess.setProcessEnvironment(LEnv);
    FProcess.setProgram(QStringLiteral(TAVRIX_PROBE));
    FProcess.setArguments({AMode, QStringLiteral(TAVRIX_TEST_DATA "/plate_2tube.txt"), QString::number(ATimeout)});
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
  const QStringList LFiles =
      QDir(RecoveryFolder(LHome.path())).entryList({QStringLiteral("Tavrin recovered *.zvd")}, QDir::Files);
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
