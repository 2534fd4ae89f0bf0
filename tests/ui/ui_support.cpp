#include "ui_support.h"

#include "ui/main_window.h"

#include "ui/dialogs.h"
#include "core/calc/subjects.h"
#include "core/calc/standards.h"
#include "core/plate/plate.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTimer>

void ClipboardPlate(const QString& AName) { QApplication::clipboard()->setText(ReadPlateText(AName)); }

void ResetProgram() {
  GetRawdata().Clear(true);
  GetStdCalc().Clear();
  GetMtrlCalculator().Clear();
  GetRawdataFormater().Initialize(cmStandard, mdVeritical);
  GetRawdataFormater().SetEnabled(false);
  TMessages::SetTestMode(true);
  TFileDialogs::SetTestMode(true);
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
    AAction(LModal);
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
