// One running copy: a second copy started while one runs leaves one copy,
// and the first one's unsaved test in a recovery file.
#include "m.rawdata.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TProbe {
 public:
  TProbe(const QString& AMode, const QString& AHome, int ATimeout = 3000) {
    QProcessEnvironment LEnv = QProcessEnvironment::systemEnvironment();
    LEnv.insert(QStringLiteral("HOME"), AHome);
    LEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), AHome + QStringLiteral("/.config"));
    LEnv.insert(QStringLiteral("XDG_RUNTIME_DIR"), AHome + QStringLiteral("/run"));
    LEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    FProcess.setProcessEnvironment(LEnv);
    FProcess.start(QStringLiteral(TAVRIX_PROBE),
                   {AMode, QStringLiteral(TAVRIX_TEST_DATA "/plate_2tube.txt"), QString::number(ATimeout)});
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
