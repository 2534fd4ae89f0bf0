// What the run history keeps of one Calculate: the test's properties, the
// standards' statistics, both fitted lines, the QC verdict, the file the test
// came from with its SHA-256, and every subject's values and result.
#pragma once

#include "core/calc/standards.h"
#include "core/calc/subjects.h"

#include <QHash>
#include "core/plate/plate.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <cmath>

// The quantities whose course across runs is watched.
enum TQcQuantity : int { qqS1 = 0, qqS2, qqS3, qqS4, qqR, qqSlope };
constexpr int QcQuantityCount = 6;
// "S1".."S4", "r", "slope": the names stored and shown.
QString QcQuantityKey(TQcQuantity AQuantity);
// As a person reads it: "S1 mean", "correlation r", "slope" (translated).
QString QcQuantityText(TQcQuantity AQuantity);
bool QcQuantityFromKey(const QString& AKey, TQcQuantity& AQuantity);

struct TSubjectRecord {
  int Position = 0;  // the subject's place among the plate's subjects
  QString SubjectId;
  int Kit = 2;  // tubes: 2, 3 or 4 (Nil, TB1, TB2, Mitogen)
  // The texts the result view shows (IU/mL), and the result word. The
  // four-tube kit's TB1 is in TbAg and TbAgNil, its TB2 in Tb2 and Tb2Nil.
  QString Nil;
  QString TbAg;
  QString Mitogen;
  QString TbAgNil;
  QString MitogenNil;
  QString Result;
  QString Tb2{};
  QString Tb2Nil{};
  friend bool operator==(const TSubjectRecord&, const TSubjectRecord&) = default;
};

struct TRunRecord {
  qint64 Id = 0;          // given by the store
  qint64 Entry = 0;       // the audit entry that recorded it; 0 for runs kept before entries did
  QDateTime RecordedUtc;  // when Calculate ran
  QDate RunDate;          // the test's run date; invalid when not set
  QString RunNumber;
  QString KitBatch;
  QString Operator;
  QString KitKind;  // "2", "3" or "2+3"
  std::array<double, 4> Means{NAN, NAN, NAN, NAN};
  std::array<double, 4> Sds{NAN, NAN, NAN, NAN};
  std::array<double, 4> Cvs{NAN, NAN, NAN, NAN};
  // The chart's line (ln OD over ln concentration) and its r.
  double CurveIntercept = NAN;
  double CurveSlope = NAN;
  double R = NAN;
  // The conversion from OD to concentration: a·x² + b·x + c.
  double ConvA = NAN;
  double ConvB = NAN;
  double ConvC = NAN;
  bool Valid = false;
  QString FailedCriteria;    // the failed criteria's names, comma-separated
  QString Problem;           // why the run could not be judged
  QString FileName;          // empty for a test never saved
  QString FileSha256;        // of the file as it was on disk at Calculate
  bool FileChanged = false;  // the test differed from its file at Calculate
  QString OsUser;
  QString Machine;
  QString Trend;  // the trend rules the run broke when it was recorded (one per line)
  QList<TSubjectRecord> Subjects;

  // The run as the calculators hold it now. AFileName: the test's file, or
  // empty; its SHA-256 is read from disk.
  static TRunRecord FromCalculation(const TRawdataContainer& AData, const TStdCalc& AStd,
                                    const TMtrlCalculator& AMtrl, const QString& AFileName,
                                    bool AFileChanged);
  double Quantity(TQcQuantity AQuantity) const;
  // The run date, or the day it was recorded when it has none.
  QDate Day() const;
  // One key per run: a run calculated again is the same run. Runs without a
  // run number are told apart by their record.
  QString RunKey() const;
  // "R-12 (01/12/2026)": how a run is named in messages, its date in the
  // order the user chose.
  QString Label() const;
  bool HasResult(const QString& AResult) const;
};

// One record per run: each run's latest record (highest Id) among
// ARecords, in the order of the runs' days, then their records. AEarlier,
// when given, gets each run's earlier records (its earlier versions),
// oldest first, under the latest record's Id.
QList<TRunRecord> LatestVersions(QList<TRunRecord> ARecords,
                                 QHash<qint64, QList<TRunRecord>>* AEarlier = nullptr);

// The operating-system user and the machine's name, as audit entries and
// run records carry them.
QString CurrentOsUser();
QString CurrentMachine();
// The SHA-256 of a file in lower-case hex; empty when it cannot be read.
QString FileSha256(const QString& AFileName);
