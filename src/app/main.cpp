// Tavrin: start-up.
//
// The model objects exist before anything else; then the single running
// copy is settled, the style applied, the localisation and option services
// made, and the main window shown.
#include "core/base/diagnostics.h"
#include "core/import/xlsx_quazip.h"
#include "core/lis/hl7_mllp.h"
#include "ui/dialogs.h"
#include "core/calc/standards.h"
#include "core/plate/plate.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "app/single_instance.h"
#include "core/settings/options.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>

#include <memory>

namespace {

void ApplyLightStyle(QApplication& AApp) {
  QStyle* LStyle = QStyleFactory::create(QStringLiteral("Fusion"));
  if (!LStyle) {
    CodeSite().SendError(QStringLiteral("The light style is not available"));
    return;
  }
  AApp.setStyle(LStyle);
  QPalette LPalette = LStyle->standardPalette();
  LPalette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
  LPalette.setColor(QPalette::Base, Qt::white);
  LPalette.setColor(QPalette::Highlight, QColor(0x2B, 0x57, 0x9A));
  AApp.setPalette(LPalette);
}

}  // namespace

int main(int argc, char** argv) {
  InitializeModels();
  UseQuaZipXlsxReader();
  UseMllpLinks();
  QApplication LApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tavrix"));
  QApplication::setOrganizationName(QStringLiteral("Corvane"));

  TSingleInstance LInstance;
  CodeSite().Send(QStringLiteral("Single instance: ") + LInstance.Acquire());
  // Listening at once, so that a copy started right after this one is
  // answered as soon as the event loop runs and never has to end this one.
  std::unique_ptr<TvMain> LMain;
  std::unique_ptr<TsvcOption> LOption;
  bool LQuitRequested = false;
  LInstance.Listen([&]() -> QString {
    LQuitRequested = true;
    if (!LMain) return QStringLiteral("nothing");
    QString LAnswer = QStringLiteral("nothing");
    // No dialog here: the later copy is waiting for the answer.
    try {
      const QString LFile = LMain->SaveRecovery(TvMain::RecoveryFolders(LOption ? LOption->DataPath() : QString()));
      if (!LFile.isEmpty()) LAnswer = QStringLiteral("saved ") + LFile;
    } catch (const std::exception& e) {
      LAnswer = QStringLiteral("failed ") + ExceptionMessage(e);
      CodeSite().SendError(LAnswer);
    }
    LMain->CloseWithoutAsking();
    return LAnswer;
  });

  ApplyLightStyle(LApp);

  std::unique_ptr<TsvcI18n> LI18n;
  TMessages::Guarded(nullptr, [&] { LI18n = std::make_unique<TsvcI18n>(); });
  TMessages::Guarded(nullptr, [&] { LOption = std::make_unique<TsvcOption>(); });
  if (!LI18n || !LOption) return 1;
  SetServices(LOption.get(), LI18n.get());
  if (!LOption->StartupError().isEmpty()) TMessages::Error(nullptr, LOption->StartupError());
  GetRawdata().AssignFmtSet(FormatSettings());
  if (LQuitRequested) return 0;  // a later copy took over during start-up

  LMain = std::make_unique<TvMain>();
  LMain->show();
  if (!LInstance.Answer().isEmpty()) {
    const QString LAnswer = LInstance.Answer();
    QTimer::singleShot(0, LMain.get(), [&LMain, LAnswer] { LMain->ReportTakeover(LAnswer); });
  }
  const int LResult = LApp.exec();
  LMain.reset();
  SetServices(nullptr, nullptr);
  return LResult;
}
