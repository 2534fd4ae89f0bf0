// Tavrin: start-up.
//
//   tavrix [FILE]    FILE: a test to open (.zvd, .qdf), as the desktop's
//                    menu entry and file managers pass it
//
// The model objects exist before anything else; then the single running
// copy is settled, the style applied, the localisation and option services
// made, and the main window shown, which opens the file.
#include "app/single_instance.h"
#include "core/base/diagnostics.h"
#include "core/calc/standards.h"
#include "core/import/xlsx_quazip.h"
#include "core/lis/hl7_mllp.h"
#include "core/plate/plate.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"
#include "document/test_document.h"
#include "ui/dialogs.h"
#include "ui/help_window.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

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

// The file to open: the first argument that is not an option (Qt took its
// own already), or the one after "--". Made absolute now, while the working
// folder is the caller's.
QString StartFile(const QStringList& AArgs) {
  bool LOptions = true;
  for (int i = 1; i < AArgs.size(); ++i) {
    const QString& LArg = AArgs[i];
    if (LOptions && LArg == QLatin1String("--")) {
      LOptions = false;
      continue;
    }
    if (LArg.isEmpty() || (LOptions && LArg.startsWith(QLatin1Char('-')))) continue;
    return QFileInfo(LArg).absoluteFilePath();
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  InitializeModels();
  UseQuaZipXlsxReader();
  UseMllpLinks();
  QApplication LApp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tavrix"));
  QApplication::setOrganizationName(QStringLiteral("Corvane"));
  // The desktop entry's name: window managers match the window to the menu
  // entry and its icon by it.
  QGuiApplication::setDesktopFileName(QStringLiteral("tavrix"));
  // F1 in every window and dialog opens the manual at its page.
  TvHelp::InstallContextHelp();
  const QString LStartFile = StartFile(QApplication::arguments());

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
      const QString LFile = LMain->Document()->SaveRecovery(
          TTestDocument::RecoveryFolders(LOption ? LOption->DataPath() : QString()));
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
  LMain->SetStart(LStartFile, LInstance.Answer());
  LMain->show();
  const int LResult = LApp.exec();
  LMain.reset();
  SetServices(nullptr, nullptr);
  return LResult;
}
