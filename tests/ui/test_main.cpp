// Widget test entry: one offscreen application, a throw-away home, the
// program's services, and every message box and file dialog answered by the
// tests.
#include "core/base/format_settings.h"
#include "core/import/xlsx_quazip.h"
#include "core/lis/hl7_mllp.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"
#include "pam/pam_test_env.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
  // Signing goes through the tests' PAM service.
  PamTest::RunUnderWrapper(argv);
  QTemporaryDir LHome;
  qputenv("HOME", LHome.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (LHome.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_RUNTIME_DIR", (LHome.path() + QStringLiteral("/run")).toUtf8());
  // Offscreen, on two screens: the small one a window is checked at first
  // (and the windows open on), and a large one.
  const QString LScreens = LHome.filePath(QStringLiteral("screens.json"));
  QFile LConfig(LScreens);
  if (LConfig.open(QIODevice::WriteOnly))
    LConfig.write(R"({"windowFrameMargins": false, "screens": [
        {"name": "Small", "x": 0, "y": 0, "width": 1024, "height": 700, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "Large", "x": 1024, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  LConfig.close();
  const QByteArray LPlatform = qgetenv("QT_QPA_PLATFORM");
  if (LPlatform.isEmpty() || LPlatform == "offscreen")
    qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(LScreens).toUtf8());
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
