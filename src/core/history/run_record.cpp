/*
 * Builds the history record of a calculation and settles which records belong to the same run.
 * FromCalculation copies the test's properties, the standards' statistics and the subjects' table
 * cells into a TRunRecord, leaving defaults where the calculators have nothing. RunKey and Day
 * then give a record its identity and its date, and LatestVersions uses both to reduce a list to
 * one record per run in day order. Quantity and the key functions let callers treat the watched
 * values by enum index.
 */
#include "core/history/run_record.h"

#include "core/calc/kits.h"

#include "core/base/format_settings.h"
#include "core/results/results.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSysInfo>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

// Indexed by the value of TQcQuantity, so the order must match the enum. Both the lookup of a key
// and the way back rely on it.
const char* const QuantityKeys[QcQuantityCount] = {"S1", "S2", "S3", "S4", "r", "slope"};

}  // namespace

QString QcQuantityKey(TQcQuantity AQuantity) {
  // The range test covers integers cast to the enum; one outside it gives an empty key.
  return AQuantity >= 0 && AQuantity < QcQuantityCount ? QString::fromLatin1(QuantityKeys[AQuantity])
                                                       : QString();
}

QString QcQuantityText(TQcQuantity AQuantity) {
  switch (AQuantity) {
    case qqS1:
    case qqS2:
    case qqS3:
    case qqS4: return QCoreApplication::translate("TQcTrend", "%1 mean").arg(QcQuantityKey(AQuantity));
    case qqR: return QCoreApplication::translate("TQcTrend", "correlation r");
    case qqSlope: return QCoreApplication::translate("TQcTrend", "slope");
  }
  return {};
}

bool QcQuantityFromKey(const QString& AKey, TQcQuantity& AQuantity) {
  // The match is exact, case included. When no key fits, AQuantity keeps the value the caller gave
  // it.
  for (int i = 0; i < QcQuantityCount; ++i)
    if (AKey == QLatin1String(QuantityKeys[i])) {
      AQuantity = static_cast<TQcQuantity>(i);
      return true;
    }
  return false;
}

QString CurrentOsUser() {
#if defined(Q_OS_UNIX)
  // The account the process runs as, not what the environment claims.
  if (const passwd* LEntry = getpwuid(geteuid()); LEntry && LEntry->pw_name)
    return QString::fromLocal8Bit(LEntry->pw_name);
#endif
  // Reached on other systems, or when the account has no entry in the user database.
  QString LUser = qEnvironmentVariable("USER");
  if (LUser.isEmpty()) LUser = qEnvironmentVariable("USERNAME");
  return LUser;
}

QString CurrentMachine() {
  return QSysInfo::machineHostName();
}

QString FileSha256(const QString& AFileName) {
  if (AFileName.isEmpty()) return {};
  QFile LFile(AFileName);
  if (!LFile.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash LHash(QCryptographicHash::Sha256);
  // The device is read in blocks, so the file is never held whole in memory. A failed read returns
  // empty text, not the hash of a part.
  if (!LHash.addData(&LFile)) return {};
  return QString::fromLatin1(LHash.result().toHex());
}

TRunRecord TRunRecord::FromCalculation(const TRawdataContainer& AData, const TStdCalc& AStd,
                                       const TMtrlCalculator& AMtrl, const QString& AFileName,
                                       bool AFileChanged) {
  TRunRecord LRun;
  LRun.RecordedUtc = QDateTime::currentDateTimeUtc();
  const TGeneralInfo LInfo = AData.Properties();
  if (AData.HasProperties()) {
    // An empty date text leaves RunDate invalid, and Day falls back to the time of recording.
    const QDate LDate = LInfo.RunDateText().isEmpty() ? QDate() : DayNumberToDate(LInfo.RunDate());
    if (LDate.isValid()) LRun.RunDate = LDate;
    LRun.RunNumber = LInfo.RunNumber();
    LRun.KitBatch = LInfo.KitBatchNumber();
    LRun.Operator = LInfo.Operator();
  }
  if (AStd.HasMeans())
    for (size_t i = 0; i < 4; ++i) {
      LRun.Means[i] = AStd.Means()[i];
      // The SD and CV lists may be shorter than four; places without an entry stay NaN.
      LRun.Sds[i] = i < AStd.StdDevs().size() ? AStd.StdDevs()[i] : NAN;
      LRun.Cvs[i] = i < AStd.CVs().size() ? AStd.CVs()[i] : NAN;
    }
  if (AStd.HasCurve()) {
    LRun.CurveIntercept = AStd.ChartFormula().cX0();
    LRun.CurveSlope = AStd.ChartFormula().bX1();
    LRun.R = AStd.ChartFormula().CorrelCoef();
    LRun.ConvA = AStd.Formula().aX2();
    LRun.ConvB = AStd.Formula().bX1();
    LRun.ConvC = AStd.Formula().cX0();
  }
  // Only runs with this set count towards a trend baseline.
  LRun.Valid = AStd.Valid();
  LRun.FailedCriteria = AStd.ErCode().Names().join(QStringLiteral(", "));
  LRun.Problem = AStd.ErMsg();
  LRun.FileName = AFileName;
  // The leading :: is needed, because inside this member function the plain name finds the field
  // FileSha256 and not the function.
  LRun.FileSha256 = ::FileSha256(AFileName);
  LRun.FileChanged = AFileChanged;
  LRun.OsUser = CurrentOsUser();
  LRun.Machine = CurrentMachine();

  const QStringList LIds = AData.IDArray();
  QStringList LKits;  // the tube counts of the kits on the plate: "2", "3", "2+3", "4"
  for (const TSamplesCalculator* LCalc : AMtrl.Calculators()) {
    const TMtrlTable LTable = TMtrlTable::Build(LCalc->Kind(), AMtrl, LIds);
    const TKitDefinition& LKit = LCalc->Kit();
    const int LTubes = LKit.TubeCount();
    // The first antigen tube goes where a kit of one keeps it, a second one
    // into the columns of its own.
    const QString LFirst = LKit.Tubes[LKit.IndexOf(TTubeRole::Antigen)].Label;
    const int LSecondAt = LKit.IndexOf(TTubeRole::Antigen, 1);
    const QString LSecond = LSecondAt >= 0 ? LKit.Tubes[LSecondAt].Label : QString();
    for (int i = 0; i < LTable.Rows.size(); ++i) {
      TSubjectRecord LSubject;
      // The rows come grouped by calculator; this place is what later sorts them back into one
      // sequence.
      LSubject.Position = LTable.Rows[i].SampleIdx;
      LSubject.Kit = LTubes;
      LSubject.SubjectId = LTable.Cell(QStringLiteral("Subject ID"), i);
      LSubject.Nil = LTable.Cell(QStringLiteral("Nil"), i);
      LSubject.TbAg = LTable.Cell(LFirst, i);
      LSubject.Mitogen = LTable.Cell(QStringLiteral("Mitogen"), i);
      // Column names are put together from the tube's label: TB1 gives "TB1-Nil". A label must
      // therefore match the table's headings.
      LSubject.TbAgNil = LTable.Cell(LFirst + QStringLiteral("-Nil"), i);
      LSubject.MitogenNil = LTable.Cell(QStringLiteral("Mitogen-Nil"), i);
      if (!LSecond.isEmpty()) {
        LSubject.Tb2 = LTable.Cell(LSecond, i);
        LSubject.Tb2Nil = LTable.Cell(LSecond + QStringLiteral("-Nil"), i);
      }
      LSubject.Result = LTable.Cell(QStringLiteral("Result"), i);
      LRun.Subjects << LSubject;
    }
    // A kit without subjects is left out. Rows for a two-tube and a three-tube kit, in that order,
    // give "2+3".
    if (!LTable.Rows.isEmpty()) LKits << QString::number(LTubes);
  }
  std::sort(LRun.Subjects.begin(), LRun.Subjects.end(),
            [](const TSubjectRecord& A, const TSubjectRecord& B) { return A.Position < B.Position; });
  LRun.KitKind = LKits.join(QLatin1Char('+'));
  return LRun;
}

double TRunRecord::Quantity(TQcQuantity AQuantity) const {
  switch (AQuantity) {
    case qqS1:
    case qqS2:
    case qqS3:
    // qqS1 to qqS4 are 0 to 3 and serve directly as indexes into Means.
    case qqS4: return Means[static_cast<size_t>(AQuantity)];
    case qqR: return R;
    case qqSlope: return CurveSlope;
  }
  return NAN;
}

QDate TRunRecord::Day() const {
  // The stored time is UTC, so it is made local first: 23:30 UTC on 1 December is already 2
  // December two hours east.
  return RunDate.isValid() ? RunDate : RecordedUtc.toLocalTime().date();
}

QString TRunRecord::RunKey() const {
  // Such a key depends on the Id, so records need their Ids from the store before they are
  // compared; with Id 0 they would all share "#0".
  if (RunNumber.trimmed().isEmpty()) return QStringLiteral("#%1").arg(Id);
  // Trimming makes "R-11 " and "R-11" the same run. The same number on another date or in another
  // batch is a different run.
  return QStringLiteral("%1|%2|%3")
      .arg(RunDate.toString(Qt::ISODate), RunNumber.trimmed(), KitBatch.trimmed());
}

QList<TRunRecord> LatestVersions(QList<TRunRecord> ARecords, QHash<qint64, QList<TRunRecord>>* AEarlier) {
  std::sort(ARecords.begin(), ARecords.end(),
            [](const TRunRecord& A, const TRunRecord& B) { return A.Id < B.Id; });
  QHash<QString, qsizetype> LLatest;
  // With Ids ascending, a later record overwrites the index of an earlier one under the same key.
  // If Ids 5 and 8 share a key and 9 has its own, 8 and 9 are kept and 5 goes to AEarlier under 8.
  for (qsizetype i = 0; i < ARecords.size(); ++i) LLatest[ARecords[i].RunKey()] = i;
  QList<TRunRecord> LRuns;
  for (qsizetype i = 0; i < ARecords.size(); ++i) {
    const qsizetype LLast = LLatest.value(ARecords[i].RunKey());
    if (LLast == i)
      LRuns << ARecords[i];
    else if (AEarlier)
      (*AEarlier)[ARecords[LLast].Id] << ARecords[i];
  }
  // A run entered late but dated earlier moves to its own day; the Id decides within a day. Trend
  // rules read neighbouring runs in this order.
  std::stable_sort(LRuns.begin(), LRuns.end(), [](const TRunRecord& A, const TRunRecord& B) {
    return A.Day() != B.Day() ? A.Day() < B.Day() : A.Id < B.Id;
  });
  return LRuns;
}

QString TRunRecord::Label() const {
  const QString LName = RunNumber.trimmed().isEmpty() ? QStringLiteral("#%1").arg(Id) : RunNumber.trimmed();
  // Both texts are filled in by one arg call, so a percent sign in a run number is not taken for a
  // marker.
  return QStringLiteral("%1 (%2)").arg(LName, DisplayDate(Day()));
}

bool TRunRecord::HasResult(const QString& AResult) const {
  for (const TSubjectRecord& LSubject : Subjects)
    if (LSubject.Result == AResult) return true;
  return false;
}
