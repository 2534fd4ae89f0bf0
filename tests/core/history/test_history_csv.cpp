// Files a person opens in a spreadsheet: a text that would start a formula
// gets a single quote in front, a number stays a number, and the CSV's
// quoting still holds.
#include "core/base/spreadsheet_cell.h"
#include "core/history/history_csv.h"

#include "../test_support.h"

#include <gtest/gtest.h>

TEST(SpreadsheetCell, OnlyTextsThatStartAFormulaChange) {
  struct TCase {
    QString Text;
    QString Cell;
  };
  const TCase LCases[] = {
      // What a spreadsheet runs.
      {QStringLiteral("=HYPERLINK(\"http://x.example\",\"open\")"),
       QStringLiteral("'=HYPERLINK(\"http://x.example\",\"open\")")},
      {QStringLiteral("+1+cmd|' /C calc'!A0"), QStringLiteral("'+1+cmd|' /C calc'!A0")},
      {QStringLiteral("-2+3"), QStringLiteral("'-2+3")},
      {QStringLiteral("@SUM(A1:A2)"), QStringLiteral("'@SUM(A1:A2)")},
      {QStringLiteral("\t=1"), QStringLiteral("'\t=1")},
      {QStringLiteral("\r=1"), QStringLiteral("'\r=1")},
      {QStringLiteral("-"), QStringLiteral("'-")},
      {QStringLiteral("-1e"), QStringLiteral("'-1e")},
      {QStringLiteral("--1"), QStringLiteral("'--1")},
      {QStringLiteral("- 1"), QStringLiteral("'- 1")},
      // Numbers, a negative OD or difference among them, stay numbers.
      {QStringLiteral("-0.012"), QStringLiteral("-0.012")},
      {QStringLiteral("-0,5"), QStringLiteral("-0,5")},
      {QStringLiteral("+1.5e-3"), QStringLiteral("+1.5e-3")},
      {QStringLiteral("-.5"), QStringLiteral("-.5")},
      {QStringLiteral("-1.10"), QStringLiteral("-1.10")},
      // Anything else is as it was.
      {QStringLiteral("ID 7"), QStringLiteral("ID 7")},
      {QStringLiteral("a=b"), QStringLiteral("a=b")},
      {QStringLiteral("> 10"), QStringLiteral("> 10")},
      {QString(), QString()},
  };
  for (const TCase& LCase : LCases)
    EXPECT_EQ(SpreadsheetCell(LCase.Text), LCase.Cell) << LCase.Text.toStdString();
}

TEST(HistoryCsv, TheAuditTrailAndTheRunsAreSafeToOpen) {
  TAuditEvent LEvent;
  LEvent.Seq = 7;
  LEvent.OsUser = QStringLiteral("=cmd|' /C calc'!A0");
  LEvent.Action = QStringLiteral("change");
  LEvent.Detail = QStringLiteral("-A1: 0.1, 0.2");
  LEvent.Hash = QStringLiteral("ab12");
  const QStringList LAudit = AuditEventsCsv({LEvent}).split(QStringLiteral("\r\n"));
  ASSERT_EQ(LAudit.size(), 3);
  EXPECT_EQ(LAudit[1], QStringLiteral("7,,,'=cmd|' /C calc'!A0,,,,,change,\"'-A1: 0.1, 0.2\",,ab12"));

  TRunRecord LRun;
  LRun.RunDate = QDate(2026, 12, 1);
  LRun.RunNumber = QStringLiteral("+1+cmd|' /C calc'!A0");
  LRun.KitBatch = QStringLiteral("@K7");
  LRun.Operator = QStringLiteral("-2+3");
  LRun.KitKind = QStringLiteral("2");
  LRun.Valid = true;
  LRun.CurveIntercept = -1.23456;
  LRun.CurveSlope = -0.5;
  const QStringList LRuns = RunsCsv({LRun}).split(QStringLiteral("\r\n"));
  ASSERT_EQ(LRuns.size(), 3);
  EXPECT_TRUE(LRuns[0].startsWith(QStringLiteral("run_date,run_number,kit_batch,operator,kit,valid,")));
  EXPECT_TRUE(LRuns[1].startsWith(QStringLiteral("2026-12-01,'+1+cmd|' /C calc'!A0,'@K7,'-2+3,2,yes,")))
      << LRuns[1].toStdString();
  // The fitted line's negative intercept and slope are numbers.
  EXPECT_TRUE(LRuns[1].contains(QStringLiteral(",-1.2346,-0.5000,"))) << LRuns[1].toStdString();
}
