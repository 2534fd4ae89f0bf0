// Shared set-up of the report tests: a plate calculated as the window does
// it, the report of it, the program's language, and the pages as pictures.
#pragma once

#include "../core/test_support.h"
#include "core/calc/standards.h"
#include "core/calc/subjects.h"
#include "core/plate/plate.h"
#include "core/results/report_data.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "report/report_document.h"

#include <QDir>

#include <gtest/gtest.h>

// APages of ADocument (all when empty) printed as a PDF, with what was
// printed where.
TPrintLog PrintLog(const TReportDocument& ADocument, const QList<int>& APages = {});
// Every text of ALog that leaves the box it was laid out in or its page, or
// lies over another text or a picture: one line each.
QStringList PrintFaults(const TPrintLog& ALog);

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetRawdata().Clear(true);
    GetStdCalc().Clear();
    GetMtrlCalculator().Clear();
  }
  void TearDown() override { SetLanguage(QStringLiteral("en_US")); }
  void Calculate(const QString& APlate, TCriteriaMaterial AKit,
                 const QString& AOperator = QStringLiteral("J. Park")) {
    GetRawdata().Paste(ReadPlate(APlate));
    GetRawdata().AssignDefault(AKit);
    SetRunProperties(GetRawdata(), 2026, 12, 1, QStringLiteral("R-2612"), QStringLiteral("K7731"), AOperator);
    Recalculate();
  }
  void Recalculate() { RunAnalysis(GetRawdata(), GetStdCalc(), GetMtrlCalculator()); }
  // The kit the subject view shows on top.
  TCriteriaMaterial Kind() const { return DefaultExportKind(GetMtrlCalculator()); }
  TReportDocument Document(TReportOptions::TType AType, bool APictures, int ASubject = 0) {
    TReportOptions LOptions;
    LOptions.Type = AType;
    LOptions.WithPictures = APictures;
    LOptions.Subject = ASubject;
    return TReportDocument(
        TReportData::ForReport(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), LOptions, Kind()), LOptions);
  }
  // Saves APages (all when empty) when TAVRIX_SCREENSHOTS names a folder.
  static void ShotPages(const TReportDocument& ADocument, const QString& AName, QList<int> APages = {}) {
    if (qEnvironmentVariableIsEmpty("TAVRIX_SCREENSHOTS")) return;
    const QString LDir = qEnvironmentVariable("TAVRIX_SCREENSHOTS");
    QDir().mkpath(LDir);
    if (APages.isEmpty())
      for (int i = 0; i < ADocument.PageCount(); ++i) APages << i;
    for (const int i : APages)
      ADocument.PageImage(i, 1240).save(
          QDir(LDir).filePath(QStringLiteral("%1-p%2.png").arg(AName).arg(i + 1)));
  }
  static void SetLanguage(const QString& ACulture) {
    TsvcI18n& LI18n = GetI18n();
    for (const TCultureInfo& LCulture : LI18n.Localizer().Cultures())
      if (LCulture.Name == ACulture) LI18n.SetCulture(LCulture);
  }
};
