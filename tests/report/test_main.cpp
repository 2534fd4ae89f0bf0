// Report test entry: a GUI application without widgets, offscreen, with the
// program's localisation so that the pages are printed as the program does.
#include "core/base/format_settings.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
  QTemporaryDir LHome;
  qputenv("HOME", LHome.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (LHome.path() + QStringLiteral("/.config")).toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LANG", "C.UTF-8");
  QStandardPaths::setTestModeEnabled(true);
  InitializeModels();
  QGuiApplication LApp(argc, argv);
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  FormatSettings().DateSeparator = QLatin1Char('/');
  FormatSettings().ShortDateFormat = QStringLiteral("dd/MM/yyyy");
  auto LI18n = std::make_unique<TsvcI18n>();
  auto LOption = std::make_unique<TsvcOption>();
  SetServices(LOption.get(), LI18n.get());
  ::testing::InitGoogleTest(&argc, argv);
  const int LResult = RUN_ALL_TESTS();
  SetServices(nullptr, nullptr);
  return LResult;
}
