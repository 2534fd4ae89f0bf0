// Tavrin: start-up.
//
// The model objects exist before anything else; then the single running
// copy is settled, the style applied, the localisation and option services
// made, and the main window shown.
#include "baselib/source/utils/mCodeSite.h"
#include "baselib/source/utils/mDialogs.h"
#include "m.calc.std.h"
#include "m.rawdata.h"
#include "svc.h"
#include "svc.i18n.h"
#include "svc.instance.h"
#include "svc.option.h"
#include "v.main.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

void ApplyLightStyle(QApplication& AApp) {
  // QStyleFactory::create returns null for a style it does not know; the program then starts with
  // the platform's own style and palette.
  QStyle* LStyle = QStyleFactory::create(QStringLiteral("Fusion"));
  if (!LStyle) {
    CodeSite().SendError(QStringLiteral("The light style is not available"));
    return;
  }
  // QApplication takes ownership of the style, so nothing here deletes it.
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
  QApplication LApp(argc, argv);
  // QSettings and QStandardPaths build their default locations from these two names, so they are
  // set before the services are made.
  QApplication::setApplicationName(QStringLiteral("tavrix"));
  QApplication::setOrganizationName(QStringLiteral("Corvane"));

  TSingleInstance LInstance;
  CodeSite().Send(QStringLiteral("Single instance: ") + LInstance.Acquire());

  ApplyLightStyle(LApp);

  std::unique_ptr<TsvcI18n> LI18n;
  std::unique_ptr<TsvcOption> LOption;
  // An exception in a constructor leaves its pointer null, which is what the test below looks for.
  TMessages::Guarded(nullptr, [&] { LI18n = std::make_unique<TsvcI18n>(); });
  TMessages::Guarded(nullptr, [&] { LOption = std::make_unique<TsvcOption>(); });
  if (!LI18n || !LOption) return 1;
  SetServices(LOption.get(), LI18n.get());
  if (!LOption->StartupError().isEmpty()) TMessages::Error(nullptr, LOption->StartupError());
  GetRawdata().AssignFmtSet(FormatSettings());

  TvMain LMain;
  LInstance.Listen([&] {
    // Guarded on its own, so that a failed save does not keep the window from closing.
    TMessages::Guarded(&LMain, [&] { LMain.SaveRecovery(LOption->DataPath()); });
    LMain.CloseWithoutAsking();
  });
  LMain.show();
  const int LResult = LApp.exec();
  // LMain is destroyed after this line, then LOption and LI18n, so window destructors run with no
  // services set.
  SetServices(nullptr, nullptr);
  return LResult;
}
