// The values a report prints, built from the plate and the calculation the
// result views show, and the rules for the files a report is saved to.
#pragma once

#include "core/results/pictures.h"
#include "core/results/results.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// A plate cell for the report's raw-data table: column 0 is the row letter,
// columns 1..ColCount the well's value (standards bold and underlined). The
// value is escaped: it prints as typed and loads nothing.
QString CellAsHtml(const TRawdataContainer& AData, int c, int r);

struct TReportOptions {
  enum TType { rtGroup = 0, rtIndividual = 1, rtSingle = 2 };
  TType Type = rtGroup;
  bool WithPictures = false;
  int Subject = 0;  // the subject of a single-subject report (index into the data's subjects)
};

struct TReportSubject {
  int SampleIdx = 0;  // the subject's position on the plate
  QString SubjectID;
  QString Result;
  QStringList TubeOds;  // the subject's own well values, escaped, tube order
  QStringList Tubes;    // IU/mL, in the kit's tube order (TubeLabels)
  QStringList Diffs;    // the differences to Nil, in DiffLabels' order
};

struct TReportData {
  QString ExeVer;
  QString RunDate;
  QString RunDateLabel;  // the order the run date is written in: "DD/MM/YYYY"
  bool ValidRun = false;  // false: every page is marked as not for reporting
  QString Operator;
  QString RunNumber;
  QString KitBatchNumber;
  // "Released by … on …" or "Not released": a report is final only once its
  // results are released.
  QString Release;
  QString ResultDesc;  // rich text
  TCriteriaMaterial Kind = cmNil_Antigen;
  // The kit's tubes ("Nil", "TB Ag", "Mitogen") and the differences its
  // results show ("TB Ag", "Mitogen": each minus Nil), as the core names them.
  QStringList TubeLabels{QStringLiteral("Nil"), QStringLiteral("TB Ag")};
  QStringList DiffLabels{QStringLiteral("TB Ag")};
  int AntigenTubes = 1;
  QList<TReportSubject> Subjects;  // of Kind, in the subject view's order
  std::array<std::array<QString, 5>, 4> Standards;  // Std, Conc, CV, Mean, QC Result
  QString Intercept;
  QString Slope;
  QString CorrelCoef;
  int ColCount = 12;
  std::array<QStringList, 8> OdRows;  // 13 cells per plate row, as CellAsHtml
  QString ProgramVersion;              // "1.1.5.62", for the PDF's creator
  // The Westgard rules the run broke across the runs of its kit batch, one
  // text each (translated); printed on the group report.
  QStringList QcTrend;
  // The audit trail's last entry this program wrote ("entry 1234 · 3f9a2c8e41b0"),
  // for a group report: an anchor of the trail on paper. Empty: none.
  QString AuditHead;
  TPlatePicture Plate;                 // the pictures, when printed
  TCurvePicture Curve;

  // AResultDesc: the validity text as the standard view shows it.
  static TReportData Build(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl,
                           TCriteriaMaterial AKind, const QString& AResultDesc);
  // The values of a report of a calculation. A single-subject report of the
  // subject at plate position ASampleIdx shows that subject with its own kit
  // (AOptions.Subject is set to its place among the subjects); any other
  // report shows the subjects of AKind. The pictures come with WithPictures.
  static TReportData ForReport(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl,
                               TReportOptions& AOptions, TCriteriaMaterial AKind, int ASampleIdx = -1);
};

// A subject name made safe as part of a file name: path separators, "..",
// control characters and the characters Windows does not allow in names
// (< > : " | ? *) become "_", format characters (Unicode Cf) go, the name is
// cut to 80 characters, and blanks and dots at either end go; an empty
// result is "_". The name can then never leave the folder it is saved in.
QString SafeFileNamePart(const QString& AName);
// APath when no file has that name, else the first free "name (n).ext".
QString UniqueFileName(const QString& APath);
// The files a report is saved to: AFolder/ABase.pdf -- without ABase,
// "<run number> <run date>.pdf" for the group report (the date in the
// order chosen, without separators), "<run number> <subject name>.pdf" for
// one subject -- or one per subject for the individual report, ABase +
// "<run number> <subject name>" (the name alone without a run number);
// never an existing file's name, never one name twice.
QStringList ReportPdfFileNames(const TReportData& AData, const TReportOptions& AOptions, const QString& AFolder,
                               const QString& ABase);
// Writes a report's files (AFiles[k] to ANames[k], ANames from
// ReportPdfFileNames) into AFolder, made when missing: all of them or, on a
// failure, none. Raises EFileError.
void SaveReportFiles(const QString& AFolder, const QStringList& ANames, const QList<QByteArray>& AFiles);
// A group or single-subject report's file name without ".pdf", as above.
QString ReportPdfStem(const TReportData& AData, const TReportOptions& AOptions);
