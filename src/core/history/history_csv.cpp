/*
 * Turns lists of audit entries and run records into CSV text held in one string. Both exports
 * build each data record as a list of fields and pass it through CsvRecord, which escapes the
 * fields and adds the line end. Columns are matched by position alone, so a header and its row
 * list must change together.
 */
#include "core/history/history_csv.h"

#include "core/base/spreadsheet_cell.h"
#include "core/calc/standards.h"

#include <cmath>

namespace {

// The formula guard runs first, so the quoting test sees the text as it will be written. A field
// reading 5" tube, B becomes "5"" tube, B" with its inner quote doubled.
QString CsvField(const QString& AText) {
  const QString LText = SpreadsheetCell(AText);
  const bool LPlain = !LText.contains(QLatin1Char(',')) && !LText.contains(QLatin1Char('"')) &&
                      !LText.contains(QLatin1Char('\n')) && !LText.contains(QLatin1Char('\r'));
  if (LPlain) return LText;
  // The copy is needed because replace changes the string in place and LText is const.
  return QLatin1Char('"') + QString(LText).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}

// An infinite or NaN value gives an empty field, so a missing mean reads as blank; 0.51234 with
// four decimals gives 0.5123.
QString Fixed(double AValue, int ADecimals) {
  return std::isfinite(AValue) ? QString::number(AValue, 'f', ADecimals) : QString();
}

}  // namespace

QString CsvRecord(const QStringList& AFields) {
  QStringList LQuoted;
  LQuoted.reserve(AFields.size());
  for (const QString& LField : AFields) LQuoted << CsvField(LField);
  return LQuoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString AuditEventsCsv(const QList<TAuditEvent>& AEvents) {
  QString LCsv = CsvRecord({QStringLiteral("seq"), QStringLiteral("occurred_utc"), QStringLiteral("occurred_local"),
                            QStringLiteral("os_user"), QStringLiteral("machine"), QStringLiteral("test"),
                            QStringLiteral("test_file"), QStringLiteral("session"), QStringLiteral("action"),
                            QStringLiteral("detail"), QStringLiteral("prev_hash"), QStringLiteral("hash")});
  for (const TAuditEvent& e : AEvents)
    LCsv += CsvRecord({QString::number(e.Seq), e.OccurredUtc.toString(Qt::ISODateWithMs), e.OccurredLocal, e.OsUser,
                       e.Machine, e.TestId, e.TestFile, e.Session, e.Action, e.Detail, e.PrevHash, e.Hash});
  return LCsv;
}

QString RunsCsv(const QList<TRunRecord>& ARuns) {
  // This header is written by hand, past CsvRecord, so its 25 names need their own commas and CR
  // LF.
  QString LCsv = QStringLiteral(
      "run_date,run_number,kit_batch,operator,kit,valid,failed_criteria,s1_mean,s2_mean,s3_mean,s4_mean,s1_"
      "cv,s2_cv,"
      "intercept,slope,r,subjects,positive,indeterminate,qc_trend,calculated_utc,os_user,machine,file,file_"
      "sha256\r\n");
  for (const TRunRecord& r : ARuns) {
    int LPositive = 0;
    int LIndeterminate = 0;
    for (const TSubjectRecord& s : r.Subjects) {
      // Each comparison adds 1 or 0. Of 20 subjects with 3 positive and 1 indeterminate, the other
      // 16 show only in the subjects count.
      LPositive += s.Result == QLatin1String("POSITIVE");
      LIndeterminate += s.Result == QLatin1String("INDETERMINATE");
    }
    // The failed_criteria column holds the run's Problem when no criterion is recorded as failed.
    const QStringList LFields = {r.RunDate.isValid() ? r.RunDate.toString(Qt::ISODate) : QString(),
                                 r.RunNumber,
                                 r.KitBatch,
                                 r.Operator,
                                 r.KitKind,
                                 r.Valid ? QStringLiteral("yes") : QStringLiteral("no"),
                                 r.FailedCriteria.isEmpty() ? r.Problem : TStdCalc::CriteriaText(r.FailedCriteria),
                                 Fixed(r.Means[0], 4),
                                 Fixed(r.Means[1], 4),
                                 Fixed(r.Means[2], 4),
                                 Fixed(r.Means[3], 4),
                                 Fixed(r.Cvs[0], 2),
                                 Fixed(r.Cvs[1], 2),
                                 Fixed(r.CurveIntercept, 4),
                                 Fixed(r.CurveSlope, 4),
                                 Fixed(r.R, 4),
                                 QString::number(r.Subjects.size()),
                                 QString::number(LPositive),
                                 QString::number(LIndeterminate),
                                 r.Trend,
                                 r.RecordedUtc.toString(Qt::ISODateWithMs),
                                 r.OsUser,
                                 r.Machine,
                                 r.FileName,
                                 r.FileSha256};
    LCsv += CsvRecord(LFields);
  }
  return LCsv;
}
