#include "ui_support.h"

#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/history/history_recorder.h"
#include "core/history/history_store.h"
#include "core/plate/plate.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"
#include "ui/dialogs.h"
#include "ui/history_link.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cmath>

void ClipboardPlate(const QString& AName) { QApplication::clipboard()->setText(ReadPlateText(AName)); }

void ResetProgram() {
  GetRawdata().Clear(true);
  GetStdCalc().Clear();
  GetMtrlCalculator().Clear();
  GetRawdataFormater().Initialize(cmStandard, mdVeritical);
  GetRawdataFormater().SetEnabled(false);
  TMessages::SetTestMode(true);
  // A calculated test changed gives a reason, unless a test says otherwise.
  TMessages::SetStandingReason(QStringLiteral("Transcription error"));
  TFileDialogs::SetTestMode(true);
}

void Settle(QWidget* AWindow, TvMain* AMain) {
  if (AMain && AMain->History() && AMain->History()->Recorder()) AMain->History()->Recorder()->Wait();
  // A layout asked for while events are handled waits for the next pass of
  // the loop, and each layout done may ask for its parent's: pass until
  // nothing moves.
  const auto LGeometries = [AWindow] {
    QList<QRect> LRects{AWindow->geometry()};
    for (const QWidget* LWidget : AWindow->findChildren<QWidget*>())
      LRects << (LWidget->isVisible() ? LWidget->geometry() : QRect());
    return LRects;
  };
  QList<QRect> LLast;
  for (int i = 0; i < 100; ++i) {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<QRect> LNow = LGeometries();
    if (LNow == LLast) return;
    LLast = LNow;
  }
  ADD_FAILURE() << "The window's layout did not come to rest";
}

void Screenshot(QWidget* AWidget, const QString& AName) {
  const QString LDir = qEnvironmentVariable("TAVRIX_SCREENSHOTS");
  if (LDir.isEmpty()) return;
  QDir().mkpath(LDir);
  AWidget->grab().save(QDir(LDir).filePath(AName + QStringLiteral(".png")));
}

void OnNextModal(const std::function<void(QWidget*)>& AAction) {
  auto* LTimer = new QTimer();
  LTimer->setInterval(20);
  QObject::connect(LTimer, &QTimer::timeout, [LTimer, AAction] {
    QWidget* LModal = QApplication::activeModalWidget();
    if (!LModal) return;
    LTimer->stop();
    LTimer->deleteLater();
    // As a person meets it: open and active, its keys going to it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(LModal)) << LModal->objectName().toStdString();
    // The focus moves into the dialog with an event of its own, which a slow
    // machine delivers after the activation: keys sent before it would go to
    // the window behind.
    for (int i = 0; i < 500 && LModal->focusWidget() && QApplication::focusWidget() != LModal->focusWidget();
         ++i)
      QTest::qWait(10);
    QPointer<QWidget> LOpen(LModal);
    AAction(LModal);
    // A dialog the action left open would hold the test for ever.
    if (LOpen && LOpen->isVisible() && QApplication::activeModalWidget() == LOpen) {
      ADD_FAILURE() << LOpen->objectName().toStdString() << " was left open";
      LOpen->close();
    }
  });
  LTimer->start();
}

void SetLanguage(const QString& ACulture) {
  TsvcI18n& LI18n = GetI18n();
  for (const TCultureInfo& LCulture : LI18n.Localizer().Cultures())
    if (LCulture.Name == ACulture) LI18n.SetCulture(LCulture);
  QApplication::processEvents();
}

void TMainWindowFixture::SetUp() {
  ResetProgram();
  FMain = std::make_unique<TvMain>();
  FMain->SetStartupDialogs(false);
  FMain->show();
  FMain->activateWindow();
  // Active, as a window the user has just opened: the keys go to it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(FMain.get()));
  QApplication::processEvents();
  TMessages::TakeShown();
}

void TMainWindowFixture::TearDown() {
  if (FMain) FMain->CloseWithoutAsking();
  FMain.reset();
  TMessages::TakeShown();
  TFileDialogs::TakeRequests();
}

QAction* TMainWindowFixture::Act(const char* AName) const { return FMain->Action(QString::fromLatin1(AName)); }

// A kit batch with twenty quiet runs and then a drift of S1 upwards.
void SeedDriftingBatch(const TStoreConfig& AConfig) {
  THistoryStore LStore(AConfig);
  LStore.Open();
  for (int i = 0; i < 26; ++i) {
    TRunRecord LRun;
    LRun.RecordedUtc = QDateTime(QDate(2026, 10, 1), QTime(8, 0), Qt::UTC).addDays(i);
    LRun.RunDate = QDate(2026, 10, 1).addDays(i);
    LRun.RunNumber = QStringLiteral("L%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    LRun.KitBatch = QStringLiteral("K-LJ");
    LRun.Operator = QStringLiteral("Tech02");
    LRun.KitKind = QStringLiteral("3");
    const double LNoise = std::sin(i * 2.1) * 0.03;
    const double LDrift = i >= 22 ? 0.05 * (i - 21) : 0.0;
    LRun.Means = {1.20 + LNoise + LDrift, 0.60 + LNoise / 2, 0.30 + LNoise / 4, 0.05};
    LRun.R = 0.995 + LNoise / 10;
    LRun.CurveSlope = 0.98 + LNoise / 3;
    LRun.Valid = true;
    LStore.AddRun(LRun);
  }
}
