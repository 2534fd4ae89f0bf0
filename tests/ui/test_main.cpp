// Widget test entry: one offscreen application, a throw-away home, the
// program's services, and every message box and file dialog answered by the
// tests.
#include "ui/dialogs.h"
#include "core/base/format_settings.h"
#include "core/import/xlsx_quazip.h"
#include "core/lis/hl7_mllp.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
  QTemporaryDir LHome;
  qputenv("HOME", LHome.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (LHome.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_RUNTIME_DIR", (LHome.path() + QStringLiteral("/run")).toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LANG", "C.UTF-8");
  QStandardPaths::setTestModeEnabled(true);
  InitializeModels();
  UseQuaZipXlsxReader();
  UseMllpLinks();
  QApplication LApp(argc, argv);
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  auto LI18n = std::make_unique<TsvcI18n>();
  auto LOption = std::make_unique<TsvcOption>();
  SetServices(LOption.get(), LI18n.get());
  TMessages::SetTestMode(true);
  TFileDialogs::SetTestMode(true);
  ::testing::InitGoogleTest(&argc, argv);
  const int LResult = RUN_ALL_TESTS();
  SetServices(nullptr, nullptr);
  return LResult;
}
