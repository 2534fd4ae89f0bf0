/*
 * Turns a calculated run into the values a report prints, then names and writes the files that
 * hold it. ForReport picks the kit and calls Build, which copies texts out of the subject and
 * standards tables instead of formatting numbers itself; pictures, trend notes and the audit
 * anchor are added afterwards. File naming reads the finished data and the same options, so it has
 * to follow ForReport, which may change AOptions.Subject. SaveReportFiles comes last, taking the
 * names and the file contents as two lists in the same order.
 */
#include "core/results/report_data.h"

#include "core/history/audit.h"

#include "core/results/release.h"

#include "core/calc/kits.h"

#include "core/base/file_write.h"
#include "core/history/qc_trend.h"

#include "core/settings/date_orders.h"
#include "core/services.h"

#include <QFileInfo>
#include <QDir>
#include <QRegularExpression>

// Wells are counted from 1 here but from 0 on the plate, hence c - 1: c = 0, r = 2 gives "C", and
// c = 1, r = 2 gives the well C1. A cell outside the plate, a plate without data and an unused
// well all give an empty text.
QString CellAsHtml(const TRawdataContainer& AData, int c, int r) {
  if (r < 0 || r >= PlateRows) return {};
  if (c == 0) return QString(QChar(QLatin1Char('A').unicode() + r));
  if (c < 1 || c > AData.ColCount() || !AData.HasData() || !AData.IsWellInUse(c - 1, r)) return {};
  // Escaping comes before the tags are added; the other way round, the tags of a standard would
  // print as text.
  const QString LValue = AData.MatValues(c - 1, r).toHtmlEscaped();
  return AData.MatBlockTypes()(c - 1, r) == btStandard ? QStringLiteral("<b><u>%1</u></b>").arg(LValue) : LValue;
}

// AResultDesc is stored as rich text without escaping, so the caller escapes any plain text in it,
// as RunValidityText does. Subjects are those of AKind alone; the standards and raw data cover the
// whole plate.
TReportData TReportData::Build(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl,
                               TCriteriaMaterial AKind, const QString& AResultDesc) {
  TReportData LReport;
  const TGeneralInfo LInfo = AData.Properties();
  LReport.ProgramVersion = GetExeFileVersion();
  LReport.ExeVer = QStringLiteral("Version: ") + LReport.ProgramVersion;
  LReport.RunDate = LInfo.RunDateDisplay();
  LReport.RunDateLabel = FormatSettings().DisplayDateLabel;
  LReport.ValidRun = AStd.Valid();
  LReport.Operator = LInfo.Operator();
  LReport.RunNumber = LInfo.RunNumber();
  LReport.KitBatchNumber = LInfo.KitBatchNumber();
  LReport.Release = ReleaseStateText(AData.Release());
  LReport.ResultDesc = AResultDesc;
  LReport.Kind = AKind;
  LReport.ColCount = AData.ColCount();

  const TMtrlTable LTable = TMtrlTable::Build(AKind, AMtrl, AData.IDArray());
  const TKitDefinition& LKit = KitOf(AKind);
  // Both lists start with default labels, so without clearing them "Nil" and "TB Ag" would stand
  // twice.
  LReport.TubeLabels.clear();
  LReport.DiffLabels.clear();
  for (const TKitTube& LTube : LKit.Tubes) LReport.TubeLabels << LTube.Label;
  for (const int LPos : KitDifferencePositions(LKit)) LReport.DiffLabels << LKit.Tubes[LPos].Label;
  LReport.AntigenTubes = LKit.AntigenCount();
  const QList<TSectionCell> LSections = AData.MtrlSections();
  for (int i = 0; i < LTable.Rows.size(); ++i) {
    TReportSubject LSubject;
    LSubject.SampleIdx = LTable.Rows[i].SampleIdx;
    // Cells are found by their header text. The labels used here and the "-Nil" ending must match
    // those of TMtrlTable::HeadersOf exactly, or the cell comes back empty without an error.
    LSubject.SubjectID = LTable.Cell(QStringLiteral("Subject ID"), i);
    LSubject.Result = LTable.Cell(QStringLiteral("Result"), i);
    for (const QString& LLabel : LReport.TubeLabels) LSubject.Tubes << LTable.Cell(LLabel, i);
    for (const QString& LLabel : LReport.DiffLabels)
      LSubject.Diffs << LTable.Cell(LLabel + QStringLiteral("-Nil"), i);
    // The sections are indexed by plate position, not by table row: if a kit's first subject is
    // sample 5, row 0 takes its wells from LSections[5].
    const int LSample = LTable.Rows[i].SampleIdx;
    if (LSample < LSections.size())
      for (const QString& LValue : LSections[LSample].ToStringArray()) LSubject.TubeOds << LValue.toHtmlEscaped();
    LReport.Subjects << LSubject;
  }

  const TStdTable LStd = TStdTable::Build(AStd);
  // The table's columns are Conc, Mean, %CV and QC Result, while the report wants CV before Mean:
  // hence the indexes 0, 2, 1, 3.
  for (int i = 0; i < 4; ++i)
    LReport.Standards[i] = {LStd.RowHeaders[i], LStd.Cells[i][0], LStd.Cells[i][2], LStd.Cells[i][1], LStd.Cells[i][3]};
  LReport.Intercept = LStd.Intercept;
  LReport.Slope = LStd.Slope;
  // Without a curve CorreCoef() would give " (Fail)" with no number, so the text is left empty.
  LReport.CorrelCoef = LStd.HasCurve ? LStd.CorreCoef() : QString();
  // Each row gets its letter and PlateCols cells even on a narrower plate, the surplus ones empty,
  // so the rows keep one length.
  for (int r = 0; r < PlateRows; ++r)
    for (int c = 0; c <= PlateCols; ++c) LReport.OdRows[r] << CellAsHtml(AData, c, r);
  return LReport;
}

// The order of the steps matters: the end is trimmed after the cut, because cutting can leave a
// blank or dot last. For example " ../Smith: A. " becomes " .._Smith_ A. ", then " __Smith_ A. ",
// and finally "__Smith_ A".
QString SafeFileNamePart(const QString& AName) {
  QString LName;
  for (const QChar c : AName) {
    // Format characters (bidirectional overrides, zero-width joiners) would
    // make a name read differently from what it is: they go.
    if (c.category() == QChar::Other_Format) continue;
    const bool LBad = c.unicode() < 32 || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('<') ||
                      c == QLatin1Char('>') || c == QLatin1Char(':') || c == QLatin1Char('"') ||
                      c == QLatin1Char('|') || c == QLatin1Char('?') || c == QLatin1Char('*') || c.unicode() == 127;
    LName += LBad ? QLatin1Char('_') : c;
  }
  // Runs after format characters are dropped, since one standing between two dots would otherwise
  // hide the pair.
  LName.replace(QStringLiteral(".."), QStringLiteral("_"));
  while (!LName.isEmpty() && (LName.front() == QLatin1Char(' ') || LName.front() == QLatin1Char('.'))) LName.remove(0, 1);
  // Long enough to tell subjects apart, short enough for any file system's
  // name limit with the date and the extension around it.
  constexpr qsizetype LMax = 80;
  if (LName.size() > LMax) {
    // The length counts UTF-16 units, so the cut can split a surrogate pair. The first half left
    // over is dropped, giving 79 units.
    LName.truncate(LMax);
    if (LName.back().isHighSurrogate()) LName.chop(1);
  }
  while (!LName.isEmpty() && (LName.back() == QLatin1Char(' ') || LName.back() == QLatin1Char('.'))) LName.chop(1);
  return LName.isEmpty() ? QStringLiteral("_") : LName;
}

// Looks at the disk and reserves nothing: two calls before a file is written return the same name.
// Numbering starts at 2, the existing file being the first: "Run 7.pdf" leads to "Run 7 (2).pdf".
QString UniqueFileName(const QString& APath) {
  if (!QFileInfo::exists(APath)) return APath;
  const QFileInfo LInfo(APath);
  const QString LSuffix = LInfo.suffix().isEmpty() ? QString() : QLatin1Char('.') + LInfo.suffix();
  const QString LStem = LInfo.fileName().left(LInfo.fileName().size() - LSuffix.size());
  for (int n = 2;; ++n) {
    const QString LCandidate = LInfo.dir().filePath(QStringLiteral("%1 (%2)%3").arg(LStem).arg(n).arg(LSuffix));
    if (!QFileInfo::exists(LCandidate)) return LCandidate;
  }
}

// Run number "12" and run date "14/12/2026" give "12 14122026"; a single-subject report has the
// subject's name in place of the date. Blank parts are left out, and with none left a fixed name
// is used.
QString ReportPdfStem(const TReportData& AData, const TReportOptions& AOptions) {
  // The run's own date, in the order chosen, without its separators: the
  // file is the run's, whichever day it is saved.
  QString LDate;
  for (const QChar c : AData.RunDate)
    if (c.isDigit()) LDate += c;
  QString LWhat = LDate;
  // An index outside the subjects falls back to the run date.
  if (AOptions.Type == TReportOptions::rtSingle && AOptions.Subject >= 0 &&
      AOptions.Subject < AData.Subjects.size())
    LWhat = AData.Subjects[AOptions.Subject].SubjectID.trimmed();
  QStringList LParts;
  for (const QString& LPart : {AData.RunNumber.trimmed(), LWhat})
    if (!LPart.isEmpty()) LParts << LPart;
  return SafeFileNamePart(LParts.isEmpty() ? QStringLiteral("Tavrin report") : LParts.join(QLatin1Char(' ')));
}

// AOptions is changed as well as read: pass the same object on to the file naming. When ASampleIdx
// has no kit, a single-subject report uses AKind and keeps the Subject the caller set.
TReportData TReportData::ForReport(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl,
                                   TReportOptions& AOptions, TCriteriaMaterial AKind, int ASampleIdx) {
  const bool LOne = AOptions.Type == TReportOptions::rtSingle && AMtrl.KindOfSample(ASampleIdx) != cmNone;
  TReportData LData =
      Build(AData, AStd, AMtrl, LOne ? AMtrl.KindOfSample(ASampleIdx) : AKind, RunValidityText(AStd));
  // The list holds one kit's subjects, so a place in it differs from the plate position: with
  // samples 2 and 5 alone in the kit, sample 5 is Subject 1.
  for (int i = 0; LOne && i < LData.Subjects.size(); ++i)
    if (LData.Subjects[i].SampleIdx == ASampleIdx) AOptions.Subject = i;
  if (AOptions.Type == TReportOptions::rtGroup) {
    LData.QcTrend = CurrentTrendNotes();
    // A sequence number of 0 means there is no entry to anchor, and AuditHead stays empty. The
    // hash is shortened to its first 12 characters.
    if (const TAnchor LHead = CurrentAuditHead(); LHead.Seq > 0)
      LData.AuditHead = QStringLiteral("%1 \u00B7 %2").arg(LHead.Seq).arg(LHead.Hash.left(12));
  }
  if (AOptions.WithPictures) {
    LData.Plate = TPlatePicture::Build(AData, false);
    LData.Curve = TCurvePicture::Build(AStd);
  }
  return LData;
}

// ABase is the whole name for a group or single-subject report, but a prefix for individual ones,
// joined to each subject's name without a separator.
QStringList ReportPdfFileNames(const TReportData& AData, const TReportOptions& AOptions, const QString& AFolder,
                               const QString& ABase) {
  const QDir LFolder(AFolder);
  if (AOptions.Type != TReportOptions::rtIndividual)
    return {UniqueFileName(LFolder.filePath((ABase.isEmpty() ? ReportPdfStem(AData, AOptions) : ABase) +
                                            QStringLiteral(".pdf")))};
  QStringList LNames;
  for (const TReportSubject& LSubject : AData.Subjects) {
    // "<run number> <subject name>": the file says whose result it holds.
    // A name already given to an earlier subject counts as taken.
    const QString LPart = SafeFileNamePart(AData.RunNumber.trimmed().isEmpty()
                                               ? LSubject.SubjectID
                                               : AData.RunNumber.trimmed() + QLatin1Char(' ') + LSubject.SubjectID);
    QString LName = UniqueFileName(LFolder.filePath(ABase + LPart + QStringLiteral(".pdf")));
    // The names are not on disk yet, so UniqueFileName cannot see them. Two subjects giving "12
    // Kim" get "12 Kim.pdf" and "12 Kim (2).pdf"; a third goes on to "(3)".
    for (int n = 2; LNames.contains(LName); ++n)
      LName = UniqueFileName(LFolder.filePath(QStringLiteral("%1%2 (%3).pdf").arg(ABase, LPart).arg(n)));
    LNames << LName;
  }
  return LNames;
}

// ANames are complete paths; AFolder serves to create the folder. A differing number of names and
// files raises ELogical before anything joins the batch.
void SaveReportFiles(const QString& AFolder, const QStringList& ANames, const QList<QByteArray>& AFiles) {
  if (!QDir().mkpath(AFolder))
    throw EFileError(QStringLiteral("The PDF folder \"%1\" cannot be used").arg(QDir::toNativeSeparators(AFolder)));
  if (ANames.size() != AFiles.size()) throw ELogical(QStringLiteral("A report's files and their names do not match"));
  // All the files of a report, or none: a failure halfway leaves no partial
  // set of subjects behind.
  TFileBatch LBatch;
  for (int k = 0; k < ANames.size(); ++k) LBatch.Add(ANames[k], AFiles[k]);
  LBatch.Commit();
}
