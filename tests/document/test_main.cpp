// Document test entry: a throw-away home, the program's models and services,
// and no window at all.
#include "core/base/format_settings.h"
#include "core/import/xlsx_quazip.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv) {
  // Declared first, so the folder is removed last, after the application and the services are
  // gone.
  QTemporaryDir LHome;
  qputenv("HOME", LHome.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (LHome.path() + QStringLiteral("/.config")).toUtf8());
  qputenv("LANG", "C.UTF-8");
  QStandardPaths::setTestModeEnabled(true);
  InitializeModels();
  UseQuaZipXlsxReader();
  QCoreApplication LApp(argc, argv);
  // Fixed separators and date order keep expected texts the same on any machine: 1.5 has a point,
  // and 1 December 2026 reads 01/12/2026.
  FormatSettings().DecimalSeparator = QLatin1Char('.');
  FormatSettings().DateSeparator = QLatin1Char('/');
  FormatSettings().ShortDateFormat = QStringLiteral("dd/MM/yyyy");
  auto LI18n = std::make_unique<TsvcI18n>();
  auto LOption = std::make_unique<TsvcOption>();
  SetServices(LOption.get(), LI18n.get());
  ::testing::InitGoogleTest(&argc, argv);
  const int LResult = RUN_ALL_TESTS();
  // SetServices got raw pointers that main still owns, so they are cleared before the unique_ptrs
  // delete the objects.
  SetServices(nullptr, nullptr);
  return LResult;
}
