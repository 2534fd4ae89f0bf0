// The values a report prints, built from the plate and the calculation the
// result views show, and the rules for the files a report is saved to.
#pragma once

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

struct TReportSubject {
  int SampleIdx = 0;  // the subject's position on the plate
  QString SubjectID;
  QString Nil;
  QString TBAg;
  QString Mitogen;
  QString DiffTBAgNil;
  QString DiffMtgNil;
  QString Result;
  QStringList TubeOds;  // the subject's own well values, escaped, tube order
};

struct TReportData {
  QString ExeVer;
  QString RunDate;
  QString Operator;
  QString RunNumber;
  QString KitBatchNumber;
  QString ResultDesc;  // rich text
  TCriteriaMaterial Kind = cmNil_Antigen;
  QList<TReportSubject> Subjects;  // of Kind, in the subject view's order
  std::array<std::array<QString, 5>, 4> Standards;  // Std, Conc, CV, Mean, QC Result
  QString Intercept;
  QString Slope;
  QString CorrelCoef;
  int ColCount = 12;
  std::array<QStringList, 8> OdRows;  // 13 cells per plate row, as CellAsHtml

  // AResultDesc: the validity text as the standard view shows it.
  static TReportData Build(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl,
                           TCriteriaMaterial AKind, const QString& AResultDesc);
};

// A subject name made safe as part of a file name: path separators, "..",
// control characters and the characters Windows does not allow in names
// (< > : " | ? *) become "_", format characters (Unicode Cf) go, the name is
// cut to 80 characters, and blanks and dots at either end go; an empty
// result is "_". The name can then never leave the folder it is saved in.
QString SafeFileNamePart(const QString& AName);
// APath when no file has that name, else the first free "name (n).ext".
QString UniqueFileName(const QString& APath);
// The date stamp of a report file ("20261213"), with "_Calc" when the
// pictures are printed too.
QString PdfBaseName(const QDateTime& AWhen, const QString& ADateFmt, bool AWithPictures);

struct TPdfInfo {
  QString Title;
  QString Author;
  QString Subject;
  QString Creator;
  QDateTime Created;
};
// Appends an incremental update to APdf that gives the document AInfo
// (Qt's writer sets only the title and the creator).
QByteArray WithPdfInfo(const QByteArray& APdf, const TPdfInfo& AInfo);
