/*
 * Runs the calculation of a plate and turns its outcome into the texts and bytes that views,
 * exports and other systems read. The standards are calculated first, because subjects are
 * converted with the line fitted to them; without that line there are no subject results. The
 * table builders format values once for display, while the standards export and the JSON go back
 * to the calculators for unrounded numbers. The output functions calculate nothing themselves, so
 * the analysis has to have run on the same plate beforehand.
 */
#include "core/results/results.h"

#include "core/base/spreadsheet_cell.h"
#include "core/calc/kits.h"
#include "core/services.h"
#include "core/settings/localisation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {

const QString Tab = QStringLiteral("\t");
const QString Eol = QStringLiteral("\r\n");

// The line and paragraph separators U+2028 and U+2029 have Unicode categories of their own, so the
// control-character test alone would miss them.
bool Unsafe(QChar c) {
  return c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029);
}

// A text in a tab-separated export. Entry refuses tabs, line breaks, line
// separators and other control characters; one that still arrives is written
// escaped, so it can never shift the columns or start a row.
QString Field(const QString& AText) {
  // A text with nothing to escape is returned as it is; the second pass runs when the first found
  // something.
  bool LClean = true;
  for (const QChar c : AText) LClean = LClean && !Unsafe(c);
  if (LClean) return AText;
  QString LOut;
  for (const QChar c : AText) {
    // Tab, line feed and carriage return are control characters too, so they are tested before
    // Unsafe, which would write a tab as "\x09". The width of 2 is a minimum: U+0001 becomes
    // "\x01", U+2028 becomes "\x2028".
    if (c == QLatin1Char('\t'))
      LOut += QStringLiteral("\\t");
    else if (c == QLatin1Char('\n'))
      LOut += QStringLiteral("\\n");
    else if (c == QLatin1Char('\r'))
      LOut += QStringLiteral("\\r");
    else if (Unsafe(c))
      LOut += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    else
      LOut += c;
  }
  return LOut;
}

// A text that fills a cell of its own: escaped, and never read as a formula.
QString Cell(const QString& AText) {
  // Field goes first, so the formula check sees the text as it will stand in the file.
  return SpreadsheetCell(Field(AText));
}

QString YesNo(bool AValue) { return AValue ? QStringLiteral("Yes") : QStringLiteral("No"); }

// The lines above the column titles. The values follow a label in the same cell and cannot begin
// it, so Field is enough and Cell is not needed.
QString Header(const TRawdataContainer& AData) {
  const TGeneralInfo LInfo = AData.Properties();
  return QStringLiteral("Version: ") + GetExeFileVersion() + Eol + QStringLiteral("Operator: ") +
         Field(LInfo.Operator()) + Eol + QStringLiteral("Kit Batch Number: ") + Field(LInfo.KitBatchNumber()) + Eol;
}

// Three cells repeated on each data row, matching the titles Run Number, Run Date and Valid Test.
// It ends with a tab, so the caller appends the next cell directly.
QString RunFields(const TRawdataContainer& AData, const TStdCalc& AStd) {
  const TGeneralInfo LInfo = AData.Properties();
  return Cell(LInfo.RunNumber()) + Tab + LInfo.RunDateDisplay() + Tab + YesNo(AStd.Valid()) + Tab;
}

// JSON has no NaN or infinity; such a value is written as null.
QJsonValue Number(double AValue) { return std::isfinite(AValue) ? QJsonValue(AValue) : QJsonValue(); }

}  // namespace

// Clearing first lets one calculator be used again for another plate.
bool RunStdAnalysis(const TRawdataContainer& AData, TStdCalc& AStd) {
  AStd.Clear();
  AStd.Add(AData.StdArray());
  return AStd.Execute();
}

// Needs AStd already executed. AMtrl is cleared before the curve is checked, so a failed fit does
// not leave the previous run's subjects standing. Conversion uses Formula(), not the
// ChartFormula() that the standards table shows.
bool RunMtrlAnalysis(const TRawdataContainer& AData, const TStdCalc& AStd, TMtrlCalculator& AMtrl) {
  AMtrl.Clear();
  if (!AStd.HasCurve()) return false;
  return AMtrl.Execute(AData.MtrlArray(), AStd.Formula());
}

// Both return values are dropped: the second half checks HasCurve() itself, and callers read the
// outcome from the two calculators.
void RunAnalysis(const TRawdataContainer& AData, TStdCalc& AStd, TMtrlCalculator& AMtrl) {
  RunStdAnalysis(AData, AStd);
  RunMtrlAnalysis(AData, AStd, AMtrl);
}

// Without a curve the value is empty and this gives " (Fail)", so check HasCurve before showing
// it.
QString TStdTable::CorreCoef() const { return QStringLiteral("%1 (%2)").arg(CorreCoefValue, CorreLabel()); }

// Without a curve the intercept, slope and coefficient stay empty and CorrePass stays false. Pass
// is filled for all four standards whether or not there are means.
TStdTable TStdTable::Build(const TStdCalc& AStd) {
  TStdTable LTable;
  for (int i = 0; i < 4; ++i) {
    LTable.RowHeaders[i] = QStringLiteral("S%1").arg(i + 1);
    std::array<QString, 4>& LRow = LTable.Cells[i];
    // S4 is the zero standard.
    LRow[0] = FormatFixed(i < 3 ? AStd.Zelvans()[static_cast<size_t>(i)] : 0.0, 2);
    // Without means the Mean and %CV cells stay empty, which is different from "N/A".
    if (AStd.HasMeans()) {
      LRow[1] = FormatFixed(AStd.Means()[static_cast<size_t>(i)], 2);
      // A CV is shown for S1 and S2. S3 and S4 are given NAN on purpose, so that they take the
      // same "N/A" path as a CV that is not finite.
      const double LCv = i < 2 ? AStd.CVs()[static_cast<size_t>(i)] : NAN;
      LRow[2] = std::isfinite(LCv) ? FormatThousands(LCv, 1) : QStringLiteral("N/A");
    }
    LTable.Pass[i] = AStd.GetQcResult(i);
    LRow[3] = PassFail(LTable.Pass[i]);
  }
  const TFormulaCalc& LChart = AStd.ChartFormula();
  LTable.HasCurve = AStd.HasCurve();
  if (LTable.HasCurve) {
    LTable.Intercept = FormatFixed(LChart.cX0(), 4);
    LTable.Slope = FormatFixed(LChart.bX1(), 4);
    LTable.CorreCoefValue = FormatFixed(LChart.CorrelCoef(), 2);
    // Judged on the full coefficient, not on the two decimals shown: 0.976 and 0.984 both show as
    // 0.98.
    LTable.CorrePass = TStdCalc::CorrelationPasses(LChart.CorrelCoef());
  }
  return LTable;
}

// The order here must be the order in which Build fills a row's cells. A kit with three tubes and
// two differences has 1 + 3 + 2 + 1 = 7 columns.
QStringList TMtrlTable::HeadersOf(TCriteriaMaterial AKind) {
  const TKitDefinition& LKit = KitOf(AKind);
  QStringList LHeaders{QStringLiteral("Subject ID")};
  for (const TKitTube& LTube : LKit.Tubes) LHeaders << LTube.Label;
  for (const int LPos : KitDifferencePositions(LKit))
    LHeaders << LKit.Tubes[LPos].Label + QStringLiteral("-Nil");
  LHeaders << QStringLiteral("Result");
  return LHeaders;
}

// Two indexes are in play: k is the place within this kit's calculator, SampleIdx the position on
// the plate. Identifiers go by SampleIdx, calculated values by k.
TMtrlTable TMtrlTable::Build(TCriteriaMaterial AKind, const TMtrlCalculator& AMtrl, const QStringList& AIDArray) {
  TMtrlTable LTable;
  LTable.Kind = AKind;
  LTable.Headers = HeadersOf(AKind);
  const TSamplesCalculator& LCalc = AMtrl.Calculator(AKind);
  const TKitDefinition& LKit = LCalc.Kit();
  const QList<int> LDifferences = KitDifferencePositions(LKit);
  LTable.Rows.reserve(LCalc.Count());
  for (int k = 0; k < LCalc.Count(); ++k) {
    TMtrlRow LRow;
    LRow.Cells.reserve(LTable.Headers.size());
    LRow.SampleIdx = LCalc.GetSrcIdxs(k);
    LRow.Result = LCalc.GetResults(k);
    // value() gives an empty text when the list has no identifier at that position.
    LRow.Cells << AIDArray.value(LRow.SampleIdx);
    for (int t = 0; t < LKit.TubeCount(); ++t) LRow.Cells << LCalc.Tube(t, k).DisplayText();
    // DeltaAt takes the tube's position in the kit, not the number of the difference.
    for (const int LPos : LDifferences) LRow.Cells << DisplayIuml(LCalc.DeltaAt(LPos, k));
    LRow.Cells << QualitativeResultText(LRow.Result);
    LTable.Rows << LRow;
  }
  return LTable;
}

// The header must match exactly. An unknown header, a row out of range and a short row all give an
// empty text, so a mistyped label shows as a blank cell.
QString TMtrlTable::Cell(const QString& AHeader, int ARow) const {
  const qsizetype LCol = Headers.indexOf(AHeader);
  if (LCol < 0 || ARow < 0 || ARow >= Rows.size()) return {};
  return Rows[ARow].Cells.value(LCol);
}

// One line per plate row: the run's fields, the wells, an empty column, then the standards beside
// the first rows. Means, CVs and the coefficient are written unrounded, unlike in the table on
// screen.
QString StdExportText(const TRawdataContainer& AData, const TStdCalc& AStd) {
  const TStdTable LTable = TStdTable::Build(AStd);
  QString LText;
  LText.reserve(4096);
  LText += Header(AData);
  LText += QStringLiteral("Run Number\tRun Date\tValid Test\t");
  // The title stands over the first well column; the others get an empty title so that the columns
  // stay aligned.
  for (int c = 0; c < AData.ColCount(); ++c) LText += c == 0 ? QStringLiteral("Raw Data (OD)\t") : Tab;
  LText += Tab + QStringLiteral("Std\t");
  for (int s = 0; s < AData.StdCount(); ++s) LText += s == 0 ? QStringLiteral("Raw Data (OD)\t") : Tab;
  LText += QStringLiteral("Mean\t% CV\tQC Result\tCorrelation Coefficient") + Eol;

  const QString LRun = RunFields(AData, AStd);
  for (int r = 0; r < PlateRows; ++r) {
    LText += LRun;
    for (int c = 0; c < AData.ColCount(); ++c) {
      LText += Cell(AData.MatValues(c, r));
      LText += Tab;
    }
    // TStdCalc::StdCount is the number of standards, AData.StdCount() the number of readings of
    // each. Rows below the last standard end after their wells.
    if (r < TStdCalc::StdCount) {
      LText += Tab + LTable.RowHeaders[r] + Tab;
      for (int s = 0; s < AData.StdCount(); ++s) LText += FloatToStr(AStd.GetItems(s, r)) + Tab;
      // Missing means leave the cell empty but keep its tab, or the QC result would move to the
      // left.
      LText += (AStd.HasMeans() ? FloatToStr(AStd.Means()[static_cast<size_t>(r)]) : QString()) + Tab;
      if (r < 2)
        LText += (AStd.HasMeans() ? FloatToStr(AStd.CVs()[static_cast<size_t>(r)]) : QString()) + Tab;
      else
        LText += QStringLiteral("N/A") + Tab;
      LText += LTable.Cells[r][3] + Tab;
      // The coefficient belongs to the whole curve and is written once, on the S1 row.
      if (r == 0 && LTable.HasCurve) LText += FloatToStr(AStd.ChartFormula().CorrelCoef());
    }
    LText += Eol;
  }
  return LText;
}

// The run's fields stand between the subject's identifier and its values, in the titles and the
// rows alike. Rows come in the table's order and hold the texts already built there, apart from
// the Nil column.
QString MtrlExportText(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlTable& ATable) {
  QString LText;
  LText.reserve(256 + 96 * ATable.Rows.size());
  LText += Header(AData);
  // The two-tube kit has five headers: the identifier and four values. Its title line therefore
  // ends with two empty columns.
  LText += ATable.Headers.value(0) + Tab + QStringLiteral("Run Number\tRun Date\tValid Test\t");
  // Six value columns at least, the two-tube kit's empty at the end, as the
  // export always had them.
  for (int c = 1; c <= std::max<int>(6, ATable.Headers.size() - 1); ++c)
    LText += ATable.Headers.value(c) + Tab;
  LText += Eol;
  const QString LRun = RunFields(AData, AStd);
  for (const TMtrlRow& LRow : ATable.Rows) {
    LText += Cell(LRow.Cells.value(0));
    LText += Tab;
    LText += LRun;
    // The Nil column as a number: "> 10" reads 10 and trailing zeros go.
    const QString LNil = LRow.Cells.value(1);
    double LValue = 0;
    if (TryStrToFloat(LNil.startsWith(QStringLiteral("> ")) ? LNil.mid(2) : LNil, LValue))
      LText += FloatToStr(LValue);
    else
      LText += Cell(LNil);
    LText += Tab;
    // From the second tube on, cells are written as the text shown, so "> 10" is not turned into a
    // number here.
    for (int c = 2; c < LRow.Cells.size(); ++c) {
      LText += Cell(LRow.Cells[c]);
      LText += Tab;
    }
    LText += Eol;
  }
  return LText;
}

QByteArray ExportBytes(const QString& AText) { return Utf16LeBytes(AText, false); }

// The order of Calculators() decides: the first kit with a subject wins. On a plate without
// results the two-tube kit is returned, whose table then has headers and no rows.
TCriteriaMaterial DefaultExportKind(const TMtrlCalculator& AMtrl) {
  for (const TSamplesCalculator* LCalc : AMtrl.Calculators())
    if (LCalc->Count() > 0) return LCalc->Kind();
  return cmNil_Antigen;
}

// QMap keeps its keys sorted, which gives the plate order without a sorting step. The entries
// point into AMtrl's calculators, so use them before AMtrl is cleared, calculated again or
// destroyed.
QMap<int, TSubjectRef> SubjectsInPlateOrder(const TMtrlCalculator& AMtrl) {
  QMap<int, TSubjectRef> LBySample;
  for (const TSamplesCalculator* LCalc : AMtrl.Calculators())
    for (int k = 0; k < LCalc->Count(); ++k) LBySample.insert(LCalc->GetSrcIdxs(k), TSubjectRef{LCalc, k});
  return LBySample;
}

// A value that does not exist is written as null and its key kept, so a reader can tell it from
// zero. QJsonObject sorts its keys, so the order of assignment here does not show in the output;
// arrays keep theirs.
QByteArray AnalysisJson(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl) {
  QJsonObject LRoot;
  LRoot[QStringLiteral("version")] = GetExeFileVersion();
  LRoot[QStringLiteral("valid")] = AStd.Valid();
  LRoot[QStringLiteral("failedCriteria")] = QJsonArray::fromStringList(AStd.ErCode().Names());
  LRoot[QStringLiteral("invalidReason")] = AStd.ErMsg().isEmpty() ? QJsonValue() : QJsonValue(AStd.ErMsg());

  QJsonArray LStandards;
  for (int i = 0; i < TStdCalc::StdCount; ++i) {
    QJsonObject LStd;
    LStd[QStringLiteral("name")] = QStringLiteral("S%1").arg(i + 1);
    // The zero standard's concentration is null here, while the standards table shows it as 0.00.
    LStd[QStringLiteral("conc")] = i < 3 ? QJsonValue(AStd.Zelvans()[static_cast<size_t>(i)]) : QJsonValue();
    QJsonArray LOds;
    for (int s = 0; s < AStd.SrcCnt(); ++s) LOds.append(Number(AStd.GetItems(s, i)));
    LStd[QStringLiteral("ods")] = LOds;
    const bool LHas = AStd.HasMeans();
    LStd[QStringLiteral("mean")] = LHas ? Number(AStd.Means()[static_cast<size_t>(i)]) : QJsonValue();
    LStd[QStringLiteral("sd")] = LHas ? Number(AStd.StdDevs()[static_cast<size_t>(i)]) : QJsonValue();
    LStd[QStringLiteral("cv")] = LHas && i < 2 ? Number(AStd.CVs()[static_cast<size_t>(i)]) : QJsonValue();
    LStd[QStringLiteral("qc")] = PassFail(AStd.GetQcResult(i));
    LStandards.append(LStd);
  }
  LRoot[QStringLiteral("standards")] = LStandards;

  const bool LCurve = AStd.HasCurve();
  // Without a curve the keys remain and hold null. "curve" is the line shown to the user, with its
  // coefficient; "conversion" is the one that turns readings into IU/mL.
  auto LLine = [LCurve](const TFormulaCalc& AFormula, bool AWithR) {
    QJsonObject LObj;
    LObj[QStringLiteral("intercept")] = LCurve ? Number(AFormula.cX0()) : QJsonValue();
    LObj[QStringLiteral("slope")] = LCurve ? Number(AFormula.bX1()) : QJsonValue();
    if (AWithR) LObj[QStringLiteral("r")] = LCurve ? Number(AFormula.CorrelCoef()) : QJsonValue();
    return LObj;
  };
  LRoot[QStringLiteral("curve")] = LLine(AStd.ChartFormula(), true);
  LRoot[QStringLiteral("conversion")] = LLine(AStd.Formula(), false);

  // Subjects in the plate's order, whichever calculator holds them.
  const QMap<int, TSubjectRef> LBySample = SubjectsInPlateOrder(AMtrl);
  const QList<TSectionCell> LSections = AData.MtrlSections();
  const QStringList LIDs = AData.IDArray();
  QJsonArray LSubjects;
  for (auto LIt = LBySample.cbegin(); LIt != LBySample.cend(); ++LIt) {
    const TSubjectRef& LRef = LIt.value();
    const TKitDefinition& LKit = LRef.Calc->Kit();
    QJsonObject LSubject;
    LSubject[QStringLiteral("id")] = LIDs.value(LIt.key());
    LSubject[QStringLiteral("kit")] = LKit.TubeCount();
    QJsonArray LWells;
    // The sections are indexed by plate position, which is the map's key. A position beyond them
    // gives an empty list of wells.
    if (LIt.key() < LSections.size())
      for (const TCellPoint& p : LSections[LIt.key()].Points()) LWells.append(WellName(p.Col, p.Row));
    LSubject[QStringLiteral("wells")] = LWells;
    QJsonArray LTubes;
    for (int t = 0; t < LKit.TubeCount(); ++t) {
      const TQualitativeValue& LTube = LRef.Calc->Tube(t, LRef.Index);
      QJsonObject LObj;
      LObj[QStringLiteral("tube")] = LKit.Tubes[t].Label;
      // The text is written whatever the tube's kind, while the reading and the IU/mL value each
      // become null under their own condition.
      LObj[QStringLiteral("text")] = LTube.FSource;
      LObj[QStringLiteral("od")] = LTube.FKind == vkValid ? Number(LTube.FValue) : QJsonValue();
      LObj[QStringLiteral("iuml")] = LTube.HasReading() ? Number(LTube.FIuml) : QJsonValue();
      LTubes.append(LObj);
    }
    LSubject[QStringLiteral("tubes")] = LTubes;
    // A kit of one antigen tube has its one difference; a kit of several has
    // each by its tube's label, and no single "TB Ag" one that could be
    // read as the whole answer.
    if (LKit.AntigenCount() == 1) {
      LSubject[QStringLiteral("tbagMinusNil")] = Number(LRef.Calc->GetIumlDeltaTBAg(LRef.Index));
    } else {
      LSubject[QStringLiteral("tbagMinusNil")] = QJsonValue();
      QJsonObject LAntigens;
      for (int a = 0; a < LKit.AntigenCount(); ++a) {
        // DeltaAt expects a tube position, so the antigen's number is first looked up as a
        // position in the kit.
        const int LPos = LKit.IndexOf(TTubeRole::Antigen, a);
        LAntigens[LKit.Tubes[LPos].Label] = Number(LRef.Calc->DeltaAt(LPos, LRef.Index));
      }
      LSubject[QStringLiteral("antigenMinusNil")] = LAntigens;
    }
    // A subject without a mitogen tube gets null, not a difference of zero.
    LSubject[QStringLiteral("mitogenMinusNil")] = LRef.Calc->Exists(mMitogen, LRef.Index)
                                                      ? Number(LRef.Calc->GetIumlDeltaMtz(LRef.Index))
                                                      : QJsonValue();
    LSubject[QStringLiteral("result")] = LRef.Calc->GetResultTexts(LRef.Index);
    LSubjects.append(LSubject);
  }
  LRoot[QStringLiteral("subjects")] = LSubjects;
  return QJsonDocument(LRoot).toJson(QJsonDocument::Indented);
}

// The result is markup: the error message is escaped before it is joined, so a "<" in it shows as
// a character. TReportData takes this text as its ResultDesc without escaping it again.
QString RunValidityText(const TStdCalc& AStd) {
  QString LText = TsvcI18n::StdResult(AStd.Valid());
  // Why the run could not be judged, as plain text.
  if (!AStd.ErMsg().isEmpty()) LText += QStringLiteral("<br>") + AStd.ErMsg().toHtmlEscaped();
  return LText;
}
