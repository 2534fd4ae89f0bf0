// A copy of the program for the single-instance tests: the real main
// window and single-instance step, with a calculated, unsaved test on it.
//
//   instance_probe calc PLATE [TIMEOUT_MS]   answers a later copy
//   instance_probe deaf PLATE [TIMEOUT_MS]   holds the lock, never answers
#include "app/single_instance.h"
#include "core/plate/plate.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"
#include "document/test_document.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QFile>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
  InitializeModels();
  QApplication LApp(argc, argv);
  const QStringList LArgs = QApplication::arguments();
  if (LArgs.size() < 3) return 2;
  TSingleInstance LInstance(QStringLiteral("tavrix_probe_mutex"));
  const QString LOutcome = LInstance.Acquire(LArgs.size() > 3 ? LArgs[3].toInt() : 3000);
  std::printf("started %s\n", qPrintable(LOutcome));
  if (!LInstance.Answer().isEmpty()) std::printf("answer %s\n", qPrintable(LInstance.Answer()));
  std::fflush(stdout);

  // As the program does: listening right away, answering once the window
  // exists (or at once, when asked during start-up).
  std::unique_ptr<TvMain> LMain;
  std::unique_ptr<TsvcOption> LOption;
  if (LArgs[1] == QLatin1String("calc")) {
    LInstance.Listen([&]() -> QString {
      QString LAnswer = QStringLiteral("nothing");
      if (LMain) {
        try {
          LAnswer = QStringLiteral("saved ") +
                    LMain->Document()->SaveRecovery(TTestDocument::RecoveryFolders(LOption->DataPath()));
        } catch (const std::exception& e) {
          LAnswer = QStringLiteral("failed ") + ExceptionMessage(e);
        }
        LMain->CloseWithoutAsking();
      }
      std::printf("recovered %s\n", qPrintable(LAnswer));
      std::fflush(stdout);
      return LAnswer;
    });
  }

  auto LI18n = std::make_unique<TsvcI18n>();
  LOption = std::make_unique<TsvcOption>();
  SetServices(LOption.get(), LI18n.get());
  TMessages::SetTestMode(true);
  QFile LPlate(LArgs[2]);
  if (!LPlate.open(QIODevice::ReadOnly)) return 2;
  // The window first, so that the pasted plate is its unsaved work.
  LMain = std::make_unique<TvMain>();
  GetRawdata().Paste(QString::fromUtf8(LPlate.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
  GetRawdata().AssignDefault(cmNil_Antigen);
  LMain->SetStartupDialogs(false);
  LMain->Action(QStringLiteral("ActionCalc"))->trigger();
  LMain->show();
  std::printf("ready\n");
  std::fflush(stdout);
  const int LResult = LApp.exec();
  LMain.reset();
  SetServices(nullptr, nullptr);
  return LResult;
}
