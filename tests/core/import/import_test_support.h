// Helpers shared by the import tests.
#pragma once

#include "core/base/format_settings.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

inline QString ImportData(const QString& AName) {
  // The macro must expand to a string literal, since it is joined to "/" at compile time.
  return QStringLiteral(TAVRIX_IMPORT_DATA "/") + AName;
}

inline QByteArray ReadImportData(const QString& AName) {
  QFile LFile(ImportData(AName));
  // ASSERT_TRUE cannot be used in a function that returns a value, so after a failed open the test
  // continues with an empty array.
  EXPECT_TRUE(LFile.open(QIODevice::ReadOnly)) << AName.toStdString();
  return LFile.readAll();
}

// The program's decimal separator for the lifetime of the object.
class TDecimalScope {
 public:
  // The initializer saves the old separator before the body overwrites the shared setting.
  explicit TDecimalScope(QChar ASeparator) : FSaved(FormatSettings().DecimalSeparator) {
    FormatSettings().DecimalSeparator = ASeparator;
  }
  ~TDecimalScope() { FormatSettings().DecimalSeparator = FSaved; }
  // A copy would restore the separator a second time.
  TDecimalScope(const TDecimalScope&) = delete;
  TDecimalScope& operator=(const TDecimalScope&) = delete;

 private:
  QChar FSaved;
};
