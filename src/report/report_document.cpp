/*
 * Lays out the result report in fixed content units and paints it to printers, PDF files and
 * images. The constructor measures texts and places bands on pages once; painting then reads those
 * measures, so a paint method must keep to the fonts, padding and offsets its layout counterpart
 * used. Print and PageImage scale the painter and call PaintPage, which moves to each band and
 * hands it to PaintBand. While a band is painted, its page and transform are remembered, so that
 * the text and picture helpers can log where they drew. The PDF functions print into a buffer and
 * add document information at the end.
 */
#include "report/report_document.h"

#include "report/drawn_art.h"
#include "report/pdf_info.h"
#include "report/pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <numeric>

namespace {

// The report's own texts, translated under one name.
struct TReport {
  // Gives a plain struct a tr() of its own. The context name must equal the one in the
  // QT_TRANSLATE_NOOP of LayoutNotes, or the translation of that note is not found.
  Q_DECLARE_TR_FUNCTIONS(TReport)
};

// The words of the result column: the assay's terms, printed in English in
// every language, as the window shows them and the exports write them.
const char* const ResultNegative = "NEGATIVE";
// ResultFont compares a cell with this word to choose bold, so it has to match the text in the
// subjects' results.
const char* const ResultPositive = "POSITIVE";
const char* const ResultIndeterminate = "INDETERMINATE";

QFont ReportFont(qreal APixels, bool ABold = false) {
  QFont LFont;
  // Pixels, not points: the painter is scaled from content units to the device, and a size in
  // points would follow the device's resolution as well. Sizes become whole numbers, so 11.5 is
  // set as 12 and 10.5 as 11.
  LFont.setPixelSize(qRound(APixels));
  LFont.setBold(ABold);
  // Hinting would fit the letters to one device's pixels and so change their widths between
  // measuring and printing.
  LFont.setHintingPreference(QFont::PreferNoHinting);
  // Latin text unshaped: no ligatures, so that the PDF's text reads back
  // letter by letter ("Coefficient", not a ligature glyph), and the same
  // advances on every device, so that a line measured for the layout is as
  // long on paper. (A letter spacing, which would also keep ligatures out,
  // grows with a printer's resolution.)
  LFont.setStyleStrategy(QFont::PreferNoShaping);
  return LFont;
}

const QColor RuleColour(0x80, 0x80, 0x80);
const QColor HeadFill(0xEE, 0xEE, 0xEE);

// Room between a cell's text and its rules, on either side.
constexpr qreal CellPad = 4;
// The least heights of a table row and of a line of text in a header.
constexpr qreal RowHeight = 20;

std::unique_ptr<QTextDocument> HtmlDocument(const QString& AHtml, qreal AWidth, const QFont& AFont,
                                            bool ACentre = false) {
  auto LDoc = std::make_unique<QTextDocument>();
  // Qt's default margin would be added to each measured height and shift each drawn text.
  LDoc->setDocumentMargin(0);
  LDoc->setDefaultFont(AFont);
  // Lines break between words only: a word never splits, so a column too
  // narrow for one shows as a line wider than its cell.
  QTextOption LOption = LDoc->defaultTextOption();
  LOption.setWrapMode(QTextOption::WordWrap);
  LDoc->setDefaultTextOption(LOption);
  LDoc->setTextWidth(AWidth);
  // A default style sheet applies only to HTML set after it, so this has to come before setHtml.
  LDoc->setDefaultStyleSheet(QStringLiteral("body { color: #202020; }"));
  LDoc->setHtml(ACentre ? QStringLiteral("<div align=\"center\">%1</div>").arg(AHtml) : AHtml);
  return LDoc;
}

// Measures the same kind of document that Html draws, so a box of this height holds the text when
// the width and font are the same.
qreal HtmlHeight(const QString& AHtml, qreal AWidth, const QFont& AFont) {
  return HtmlDocument(AHtml, AWidth, AFont)->size().height();
}

// The width of rich text on lines as long as it likes, or wrapped at every
// blank (its widest word).
qreal HtmlWidth(const QString& AHtml, const QFont& AFont, bool AWrapped = false) {
  // A width of 1 forces a break at every blank, which leaves the widest word as the ideal width;
  // -1 sets no limit, so only the text's own breaks count.
  return HtmlDocument(AHtml, AWrapped ? 1 : -1, AFont)->idealWidth();
}

qreal Advance(const QString& AText, const QFont& AFont) {
  // Rounded up, with the overhang of a slanted last letter: a box exactly as
  // wide as the advance can still break a word at the printer's resolution
  // ("INDETERMINAT" / "E" in bold italic).
  const QFontMetricsF LMetrics(AFont);
  // For example, an advance of 41.2 with ink reaching to 42.6 gives 43 + 1 = 44.
  return std::ceil(std::max(LMetrics.horizontalAdvance(AText), LMetrics.boundingRect(AText).right())) + 1;
}

qreal WidestWord(const QString& AText, const QFont& AFont) {
  qreal LWidest = 0;
  for (const QString& LWord : AText.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    LWidest = std::max(LWidest, Advance(LWord, AFont));
  return LWidest;
}

// Plain text in lines of AWidth, broken between words, or inside a word
// that is longer than a line (a name without blanks); aligned as AAlign says.
std::unique_ptr<QTextLayout> WrappedText(const QString& AText, qreal AWidth, const QFont& AFont, int AAlign) {
  auto LLayout = std::make_unique<QTextLayout>(AText, AFont);
  // Only the horizontal part of the flags fits a text option; the caller has to place the block
  // vertically itself.
  QTextOption LOption(static_cast<Qt::Alignment>(AAlign & Qt::AlignHorizontal_Mask));
  LOption.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  LLayout->setTextOption(LOption);
  LLayout->beginLayout();
  qreal y = 0;
  for (QTextLine LLine = LLayout->createLine(); LLine.isValid(); LLine = LLayout->createLine()) {
    // The width must be set before the height is read, because setting it is what fills the line
    // with text.
    LLine.setLineWidth(AWidth);
    LLine.setPosition(QPointF(0, y));
    y += LLine.height();
  }
  LLayout->endLayout();
  return LLayout;
}

// The height of plain text wrapped into AWidth: between words with
// Qt::TextWordWrap, and inside a word too long for a line as well with
// Qt::TextWrapAnywhere.
qreal WrappedHeight(const QString& AText, qreal AWidth, const QFont& AFont, int AFlags) {
  // Both branches mirror those in Text, which draws with WrappedText for the same flag; a
  // different choice here would measure other line breaks than those painted.
  if (AFlags & Qt::TextWrapAnywhere)
    return WrappedText(AText, AWidth, AFont, AFlags)->boundingRect().height();
  return QFontMetricsF(AFont).boundingRect(QRectF(0, 0, AWidth, 1e6), AFlags, AText).height();
}

// Column widths that fill AWidth: each column its natural width and a share
// of the rest in proportion to it; when the natural widths do not fit, each
// its least width and a share of the rest in proportion to what it would
// like more.
QList<qreal> FitWidths(const QList<qreal>& ALeast, const QList<qreal>& ANatural, qreal AWidth) {
  const qreal LNatural = std::accumulate(ANatural.begin(), ANatural.end(), qreal(0));
  const qreal LLeast = std::accumulate(ALeast.begin(), ALeast.end(), qreal(0));
  QList<qreal> LWidths;
  for (int i = 0; i < ANatural.size(); ++i) {
    // Natural widths 100 and 200 in 600 share the spare 300 as 100 and 200, giving 200 and 400.
    // Least widths 50 and 100 with natural 100 and 300 in 300 share 150 in the ratio 50 to 200,
    // giving 80 and 220; the divisor is positive there, since the natural sum is above AWidth and
    // the least sum below it. In the last case the columns may together be wider than AWidth.
    if (LNatural <= AWidth)
      LWidths << ANatural[i] + (AWidth - LNatural) * ANatural[i] / LNatural;
    else if (LLeast < AWidth)
      LWidths << ALeast[i] + (AWidth - LLeast) * (ANatural[i] - ALeast[i]) / (LNatural - LLeast);
    else
      LWidths << ALeast[i];
  }
  return LWidths;
}

// Returns one entry more than it gets, the last being the right edge: widths 40 and 60 give 0, 40,
// 100.
QList<qreal> Lefts(const QList<qreal>& AWidths) {
  QList<qreal> LLefts{0};
  for (const qreal w : AWidths) LLefts << LLefts.last() + w;
  return LLefts;
}

void Rule(QPainter& p, qreal x1, qreal y, qreal x2, qreal AWidth = 0.8, Qt::PenStyle AStyle = Qt::SolidLine) {
  QPen LPen(RuleColour, AWidth);
  LPen.setStyle(AStyle);
  // The pen stays set after the call; PaintPage restores the painter when the band is done.
  p.setPen(LPen);
  p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

void Smooth(QPainter& p) {
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

void DoubleRule(QPainter& p, qreal x1, qreal y, qreal x2) {
  Rule(p, x1, y, x2, 0.8);
  // The pair takes about 3 units below y, which is why the heads of the result table start 4 below
  // it.
  Rule(p, x1, y + 2.5, x2, 0.8);
}

// A result as the legend names it: by the word the result column prints,
// with the language's own word after it where that differs.
QString LegendWord(const char* AWord, const QString& ATranslated) {
  const QString LWord = QString::fromLatin1(AWord);
  // With "Negative" the comparison ignores case and "NEGATIVE" stands alone; a translation
  // "Negativ" gives "NEGATIVE (Negativ)". The translation is escaped because the legend's cells
  // are rich text.
  if (ATranslated.compare(LWord, Qt::CaseInsensitive) == 0) return LWord;
  return QStringLiteral("%1 (%2)").arg(LWord, ATranslated.toHtmlEscaped());
}

// The fonts of the tables.
QFont HeadFont() {
  // The layout measures with these table fonts and the painting draws with them; changing a size
  // here changes both together.
  return ReportFont(10.5, true);
}
QFont CellFont() {
  return ReportFont(11.5);
}
QFont NoteFont() {
  return ReportFont(10.5);
}

}  // namespace

QPageLayout TReportDocument::PageLayout() {
  // A4 is 210 x 297 mm, so these margins leave 190 x 277 mm to print on. PageImage draws the same
  // margin itself as 37.8 units, so the two have to change together.
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

// LayoutNotes splits this text at each double line break and sets every piece as a document of its
// own. A translation must therefore keep those breaks, and a tag opened in a paragraph must be
// closed in the same one.
QString TReportDocument::MemoM2() {
  return TReport::tr("<b>Nil control must be \u2264 8.0 IU/mL for a subject to have a valid Tavrin result.</b><br><br>"
            "The Nil tube shows the subject's background level of interferon-gamma, which is subtracted from the "
            "TB Antigen result. In clinical studies fewer than 0.25 % of subjects had a Nil level above 8.0 IU/mL."
            "<br><br>"
            "The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of "
            "the Nil value; subjects at or above it are likely to be infected with <i>M. tuberculosis</i>.<br><br>"
            "The size of the level does not tell how far an infection has progressed, and a positive result alone "
            "does not mean active tuberculosis disease; other diagnostic procedures are needed for that.<br><br>"
            "When a weakened immune response is suspected, the test can be repeated with a Mitogen control tube "
            "added.<br><br>"
            "For details see \"Interpretation of Result\" in the package insert of the product.");
}

// Used for a kit with a Mitogen tube and one antigen tube; the paragraph breaks follow the same
// rule as in MemoM2.
QString TReportDocument::MemoM3() {
  return TReport::tr("<b>Nil control must be \u2264 8.0 IU/mL and Mitogen - Nil must be \u2265 0.5 IU/mL OR TB Antigen - nil "
            "must be \u2265 0.35 IU/mL for a subject to have a valid Tavrin result.</b><br><br>"
            "The Mitogen control usually gives the largest response of the three tubes; a Mitogen OD above the "
            "reader's range does not change the interpretation.<br><br>"
            "The Nil tube shows the subject's background level of interferon-gamma, which is subtracted from the "
            "TB Antigen and the Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level "
            "above 8.0 IU/mL.<br><br>"
            "The cut-off of the test is 0.35 IU/mL above the Nil level, with TB Antigen minus Nil at least 25 % of "
            "the Nil value; subjects at or above it are likely to be infected with <i>M. tuberculosis</i>.<br><br>"
            "The size of the level does not tell how far an infection has progressed, and a positive result alone "
            "does not mean active tuberculosis disease; other diagnostic procedures are needed for that.<br><br>"
            "For details see \"Interpretation of Result\" in the package insert of the product.");
}

// Used whenever there are several antigen tubes, which LayoutNotes tests before it asks for a
// Mitogen tube.
QString TReportDocument::MemoM4() {
  return TReport::tr(
      "<b>Nil control must be \u2264 8.0 IU/mL and Mitogen - Nil must be \u2265 0.5 IU/mL OR TB1 - Nil or "
      "TB2 - Nil must be \u2265 0.35 IU/mL for a subject to have a valid Tavrin result.</b><br><br>"
      "The kit has two TB Antigen tubes, TB1 and TB2. Either one at or above the cut-off makes the result "
      "POSITIVE; a NEGATIVE result needs both below it.<br><br>"
      "The Nil tube shows the subject's background level of interferon-gamma, which is subtracted from the "
      "TB1, TB2 and Mitogen results. In clinical studies fewer than 0.25 % of subjects had a Nil level "
      "above 8.0 IU/mL.<br><br>"
      "The cut-off of the test is 0.35 IU/mL above the Nil level, with TB1 or TB2 minus Nil at least 25 % of "
      "the Nil value; subjects at or above it are likely to be infected with <i>M. tuberculosis</i>.<br><br>"
      "The size of the level does not tell how far an infection has progressed, and a positive result alone "
      "does not mean active tuberculosis disease; other diagnostic procedures are needed for that.<br><br>"
      "For details see \"Interpretation of Result\" in the package insert of the product.");
}

TReportDocument::TReportDocument(const TReportData& AData, const TReportOptions& AOptions)
    : FData(AData), FOptions(AOptions) {
  // Without subjects there is nothing to build a subject's page from, so only the group report can
  // be laid out.
  if (FData.Subjects.isEmpty() && FOptions.Type != TReportOptions::rtGroup) FOptions.Type = TReportOptions::rtGroup;
  // With five subjects, 9 becomes 4 and -1 becomes 0. The inner max keeps the upper bound at 0 for
  // an empty list, since clamp needs a lower bound that is not above the upper one.
  FOptions.Subject = std::clamp(FOptions.Subject, 0, std::max(0, static_cast<int>(FData.Subjects.size()) - 1));
  // Comes last, because the layout reads the corrected options.
  Layout();
}

qreal TReportDocument::TGrid::Height() const {
  // Meaningful only after LayoutNotes has set the head and the rows; the height of the notes band
  // depends on it.
  return HeadHeight + std::accumulate(Rows.begin(), Rows.end(), qreal(0));
}

namespace {

// A tube's heading in the language printed; a label without a translation
// (TB1, TB2) stands as the kit names it.
QString TubeHead(const QString& ALabel) {
  if (ALabel == QLatin1String("Nil")) return TReport::tr("Nil");
  if (ALabel == QLatin1String("TB Ag")) return TReport::tr("TB Ag");
  if (ALabel == QLatin1String("Mitogen")) return TReport::tr("Mitogen");
  return ALabel;
}

QString DiffHead(const QString& ALabel) {
  if (ALabel == QLatin1String("TB Ag")) return TReport::tr("TB Ag-Nil");
  if (ALabel == QLatin1String("Mitogen")) return TReport::tr("Mitogen-Nil");
  // Covers the tubes without a translated heading: "TB1" becomes "TB1-Nil".
  return ALabel + QStringLiteral("-Nil");
}

}  // namespace

// The order here (subject, tubes, differences, result) is the column order of ResultCells as well.
// Widths, fonts and alignment are chosen by column index, so both methods must change together.
QStringList TReportDocument::ResultHeads() const {
  QStringList LHeads = {TReport::tr("Subject ID")};
  for (const QString& LLabel : FData.TubeLabels) LHeads << TubeHead(LLabel);
  for (const QString& LLabel : FData.DiffLabels) LHeads << DiffHead(LLabel);
  LHeads << TReport::tr("Result");
  return LHeads;
}

QStringList TReportDocument::OdTubeHeads() const {
  // The raw data has always named the antigen tube "Tb Ag".
  QStringList LHeads;
  for (const QString& LLabel : FData.TubeLabels)
    LHeads << (LLabel == QLatin1String("TB Ag") ? TReport::tr("Tb Ag") : TubeHead(LLabel));
  return LHeads;
}

QStringList TReportDocument::ResultCells(int AIndex) const {
  const TReportSubject LSubject = FData.Subjects.value(AIndex);
  QStringList LCells = {LSubject.SubjectID};
  // Loops over the labels and not over the subject's own values, so a row has as many cells as
  // there are heads; a missing value becomes an empty cell. Three tubes and two differences give 1
  // + 3 + 2 + 1 = 7 cells.
  for (int t = 0; t < FData.TubeLabels.size(); ++t) LCells << LSubject.Tubes.value(t);
  for (int d = 0; d < FData.DiffLabels.size(); ++d) LCells << LSubject.Diffs.value(d);
  LCells << LSubject.Result;
  return LCells;
}

QFont TReportDocument::ResultFont(int AColumn, const QString& AText) const {
  // The result is the last column, however many tubes the kit has. LayoutTables measures with this
  // font too, because bold words are wider than plain ones.
  const bool LResult = AColumn == static_cast<int>(ResultHeads().size()) - 1;
  // POSITIVE bold, INDETERMINATE bold italic: both stand out in black and
  // white as well as in colour.
  const bool LIndeterminate = LResult && AText == QLatin1String("INDETERMINATE");
  QFont LFont = ReportFont(11.5, LResult && (AText == QLatin1String(ResultPositive) || LIndeterminate));
  LFont.setItalic(LIndeterminate);
  return LFont;
}

// FStdFooterLines holds indexes into this list, so the parts must come in the same order when they
// are measured and when they are painted.
QStringList TReportDocument::StdFooterParts() const {
  return {TReport::tr("Intercept: ") + FData.Intercept, TReport::tr("Slope: ") + FData.Slope,
          TReport::tr("Correlation Coefficient: ") + FData.CorrelCoef};
}

TReportDocument::TGrid TReportDocument::Interpretation() const {
  const QString LNotLikely = TReport::tr("<I>M.tuberculosis</i> infection NOT likely");
  const QString LLikely = TReport::tr("<i>M.tuberculosis</i> infection likely");
  const QString LIndet = TReport::tr("Results are indeterminate for") + QStringLiteral("<br>") +
                         TReport::tr("TB Antigen responsiveness");
  // Cells are rich text: plain texts are escaped ("<" is not a tag).
  auto E = [](const QString& AText) { return AText.toHtmlEscaped(); };
  const QString LLess = E(TReport::tr("\u2265 0.35 and < 25% of Nil value"));
  const QString LMore = E(TReport::tr("\u2265 0.35 and \u2265 25% of Nil value"));
  const QString LNegative = LegendWord(ResultNegative, TReport::tr("Negative"));
  const QString LPositive = LegendWord(ResultPositive, TReport::tr("Positive"));
  const QString LIndeterminate = LegendWord(ResultIndeterminate, TReport::tr("Indeterminate"));
  const QString LUnit = QStringLiteral("<br>") + TReport::tr("(IU/mL)");
  TGrid LGrid;
  // Without a Mitogen tube the table loses that column and the rows that depend on it: four rows
  // are left instead of six.
  if (!HasMitogen()) {
    LGrid.Heads = {TReport::tr("Nil") + LUnit, TReport::tr("TB Antigen minus Nil") + LUnit,
                   TReport::tr("Tavrin") + QStringLiteral("<br>") + TReport::tr("Result"),
                   TReport::tr("Report/Interpretation")};
    // Each entry is row, column, rows spanned and text: {0, 0, 3} sets the Nil limit beside rows 0
    // to 2, and {3, 0, 1} is the row for a Nil above it. The spans of a column must meet without
    // gap or overlap, since each cell draws its own frame.
    LGrid.Cells = {{0, 0, 3, QStringLiteral("\u2264 8.0")},
                   {0, 1, 1, E(QStringLiteral("< 0.35"))},
                   {1, 1, 1, LLess},
                   {2, 1, 1, LMore},
                   {0, 2, 2, LNegative},
                   {2, 2, 1, LPositive},
                   {0, 3, 2, LNotLikely},
                   {2, 3, 1, LLikely},
                   {3, 0, 1, E(QStringLiteral(">8.0"))},
                   {3, 1, 1, TReport::tr("Any")},
                   {3, 2, 1, LIndeterminate},
                   {3, 3, 1, LIndet}};
    return LGrid;
  }
  // With two antigen tubes, one that makes it is enough for POSITIVE; a
  // NEGATIVE or INDETERMINATE needs both below it.
  LGrid.Heads = {
      TReport::tr("Nil") + LUnit,
      (SeveralAntigens() ? TReport::tr("TB1 or TB2 minus Nil") : TReport::tr("TB Antigen minus Nil")) + LUnit,
      TReport::tr("Mitogen minus Nil") + LUnit,
      TReport::tr("Tavrin") + QStringLiteral("<br>") + TReport::tr("Result"),
      TReport::tr("Report/Interpretation")};
  // Rows 0 to 2 are read with an adequate Mitogen or any Mitogen, rows 3 and 4 with a low one. The
  // entry {3, 3, 3} covers rows 3 to 5, so INDETERMINATE also stands for the row with a Nil above
  // 8.0.
  LGrid.Cells = {{0, 0, 5, QStringLiteral("\u2264 8.0")},
                 {0, 1, 1, E(QStringLiteral("< 0.35"))},
                 {1, 1, 1, LLess},
                 {2, 1, 1, LMore},
                 {3, 1, 1, E(QStringLiteral("< 0.35"))},
                 {4, 1, 1, LLess},
                 {0, 2, 1, QStringLiteral("\u2265 0.5")},
                 {1, 2, 1, QStringLiteral("\u2265 0.5")},
                 {2, 2, 1, TReport::tr("Any")},
                 {3, 2, 1, E(QStringLiteral("< 0.5"))},
                 {4, 2, 1, E(QStringLiteral("< 0.5"))},
                 {0, 3, 2, LNegative},
                 {2, 3, 1, LPositive},
                 {3, 3, 3, LIndeterminate},
                 {0, 4, 2, LNotLikely},
                 {2, 4, 1, LLikely},
                 {3, 4, 3, LIndet},
                 {5, 0, 1, E(QStringLiteral(">8.0"))},
                 {5, 1, 1, TReport::tr("Any")},
                 {5, 2, 1, TReport::tr("Any")}};
  return LGrid;
}

// Labels and values are paired by index, so HeaderValues must add the audit entry under the same
// condition and in the same place. PaintPageHeader reads one value for each label.
QStringList TReportDocument::HeaderLabels() const {
  QStringList LLabels = {TReport::tr("Run Date:"), TReport::tr("Operator:"), TReport::tr("Run Number:"),
                         TReport::tr("Kit Batch Number:"), TReport::tr("Results:")};
  if (!FData.AuditHead.isEmpty()) LLabels << TReport::tr("Audit trail entry:");
  return LLabels;
}

// The date and its format are joined by a line separator because these values go through a
// QTextLayout, which breaks a line at that character. The format is left out when the date or its
// label is empty.
QStringList TReportDocument::HeaderValues() const {
  // The run date names the order it is written in, so that 01/12 is never
  // read the other way round.
  const QString LDate = FData.RunDate.isEmpty() || FData.RunDateLabel.isEmpty()
                            ? FData.RunDate
                            : FData.RunDate + QChar(QChar::LineSeparator) + QStringLiteral("(%1)").arg(FData.RunDateLabel);
  QStringList LValues = {LDate, FData.Operator, FData.RunNumber, FData.KitBatchNumber, FData.Release};
  if (!FData.AuditHead.isEmpty()) LValues << FData.AuditHead;
  return LValues;
}

void TReportDocument::LayoutHeader() {
  // The run's labels end where they always did and grow leftwards with a
  // longer translation; their values wrap in what is left of the line.
  const QStringList LLabels = HeaderLabels();
  const QStringList LValues = HeaderValues();
  qreal LLabelWidth = 0;
  for (const QString& LLabel : LLabels)
    LLabelWidth = std::max(LLabelWidth, Advance(LLabel, ReportFont(11.5, true)));
  // The line where labels end and values begin. It is fixed, so a longer label takes its room from
  // the title's box on the left.
  FLabelX = 560;
  const qreal LValueWidth = ContentWidth - FLabelX - 6;
  FInfoRows.clear();
  // The first 22 units stay free for the page number, which is drawn 16 high in the top right
  // corner.
  qreal y = 22;
  for (const QString& LValue : LValues) {
    FInfoRows << y;
    y += std::max<qreal>(18, WrappedHeight(LValue, LValueWidth, ReportFont(11.5),
                                           Qt::TextWordWrap | Qt::TextWrapAnywhere)) +
         1;
  }
  // One more entry than there are values: the painting finds the end of row i in entry i + 1. Five
  // values of one line each give 22, 41, 60, 79, 98 and 117.
  FInfoRows << y;
  const qreal LTitleLeft = 220;
  // The title fills what lies between the logo and the widest label: for labels 110 wide that is
  // 560 - 110 - 12 - 220 = 218.
  const qreal LTitleWidth = FLabelX - LLabelWidth - 12 - LTitleLeft;
  FTitleBox = QRectF(LTitleLeft, 0, LTitleWidth,
                     std::max<qreal>(40, WrappedHeight(TReport::tr("Tavrin Result"), LTitleWidth,
                                                       ReportFont(22, true), Qt::TextWordWrap)));
  // The description starts below whichever reaches lowest: the version line under the logo, the
  // run's values or the title. With five rows of one line, 117 + 8 = 125 wins over 112, unless the
  // title is taller.
  FDescTop = std::max({qreal(112), y + 8, FTitleBox.bottom() + 8});
  // The last 14 units separate the description from the first band and hold the rule that
  // PaintPageHeader draws 6 above the end.
  FHeaderHeight =
      FDescTop + std::max<qreal>(18, HtmlHeight(FData.ResultDesc, ContentWidth, ReportFont(12))) + 14;
}

void TReportDocument::LayoutTables() {
  // Results: each value column as wide as its widest text in this language
  // (a heading may wrap at a blank when the page is short of room), the
  // subjects' names in what is left, wrapping inside it.
  const QStringList LHeads = ResultHeads();
  const int LCount = static_cast<int>(LHeads.size());
  QList<qreal> LNatural, LLeast;
  for (int c = 0; c < LCount; ++c) {
    qreal LCells = 0;
    for (int i = 0; i < FData.Subjects.size(); ++i) {
      const QString LCell = ResultCells(i).value(c);
      // Measured with the cell's own font, since the result word decides between plain, bold and
      // bold italic.
      LCells = std::max(LCells, Advance(LCell, ResultFont(c, LCell)));
    }
    // The least widths the columns had before they were measured.
    const qreal LDesigned = c == 0 ? 184 : (c == LCount - 1 ? 99 : 78);
    // The width at which nothing in the column wraps, but not less than the designed one.
    LNatural << std::max(LDesigned, std::max(Advance(LHeads[c], HeadFont()), LCells) + 2 * CellPad);
    // Only the heading may wrap at its blanks here; the cells still count in full, so that a value
    // or a result word is not broken over two lines.
    LLeast << std::max(WidestWord(LHeads[c], HeadFont()), LCells) + 2 * CellPad;
  }
  // The names' column takes what the values leave, up to its longest name;
  // it keeps its designed width while value headings can wrap instead.
  constexpr qreal LNamesLeast = 184;
  // Starts at the second entry, since the names' column is settled separately from what the values
  // leave.
  const qreal LValues = std::accumulate(LNatural.begin() + 1, LNatural.end(), qreal(0));
  QList<qreal> LWidths = LNatural;
  if (ContentWidth - LValues >= LNamesLeast) {
    // With 700 units in all and 480 for the values, the names get up to 220. A shorter longest
    // name leaves the table narrower than the page, which is why the painters end their rules at
    // the last column's right edge and not at ContentWidth.
    LWidths[0] = std::min(ContentWidth - LValues, LNatural[0]);
  } else {
    // Without the names' column the lists hold only the value columns, which share what remains
    // beside its 184 units.
    LWidths = FitWidths(LLeast.mid(1), LNatural.mid(1), ContentWidth - LNamesLeast);
    // The names take the remainder: 184 as long as the values fit, and less if even their least
    // widths need more room.
    LWidths.prepend(ContentWidth - std::accumulate(LWidths.begin(), LWidths.end(), qreal(0)));
  }
  const QList<qreal> LX = Lefts(LWidths);
  FResultColumns.clear();
  for (int c = 0; c < LCount; ++c) FResultColumns << TColumn{LX[c], LWidths[c]};
  FResultHeadHeight = RowHeight;
  for (int c = 0; c < LCount; ++c)
    FResultHeadHeight = std::max(
        FResultHeadHeight, WrappedHeight(LHeads[c], LWidths[c] - 2 * CellPad, HeadFont(), Qt::TextWordWrap));
  FResultRows.clear();
  for (int i = 0; i < FData.Subjects.size(); ++i) {
    const QStringList LCells = ResultCells(i);
    qreal h = RowHeight;
    for (int c = 0; c < LCount; ++c)
      h = std::max(h, WrappedHeight(LCells.value(c), LWidths[c] - 2 * CellPad, ResultFont(c, LCells.value(c)),
                                    Qt::TextWordWrap | Qt::TextWrapAnywhere) +
                          4);
    // The row's height covers its tallest cell plus 4 units, because PaintResultRow insets the
    // text by 2 at the top and at the bottom. Rounding up keeps the row boundaries on whole units.
    FResultRows << std::ceil(h);
  }

  // The standards: five columns at least as wide as they were designed.
  const QStringList LStdHeads = {TReport::tr("Std"), TReport::tr("Conc"), TReport::tr("% CV"),
                                 TReport::tr("Mean"), TReport::tr("QC Result")};
  FStdColumns.clear();
  qreal x = 0;
  // PaintStdHeader lists these heads again and fills the columns by index; the texts, their order
  // and the font must agree in both places.
  for (int c = 0; c < LStdHeads.size(); ++c) {
    qreal w = Advance(LStdHeads[c], ReportFont(11.5, true));
    for (const auto& LRow : FData.Standards)
      w = std::max(w, Advance(LRow[static_cast<size_t>(c)], CellFont()));
    // Five columns of the least width take 5 x 96 = 480 units; a longer heading or value widens
    // only its own column.
    w = std::max<qreal>(96, w + 2 * CellPad);
    FStdColumns << TColumn{x, w};
    x += w;
  }
  // The curve's figures on one line, or on as many as the language needs.
  FStdFooterLines = {{}};
  const qreal LGap = Advance(QStringLiteral("     "), CellFont());
  x = 0;
  const QStringList LParts = StdFooterParts();
  for (int i = 0; i < LParts.size(); ++i) {
    const qreal w = Advance(LParts[i], CellFont());
    // Asking for x above 0 keeps a part that is wider than the page on its line instead of leaving
    // an empty line before it. With parts of 300, 250 and 280, a gap of 15 and 700 units of room,
    // the third would end at 860 and starts a second line.
    if (x > 0 && x + w > ContentWidth) {
      FStdFooterLines.append(QList<int>());
      x = 0;
    }
    FStdFooterLines.last() << i;
    x += w + LGap;
  }

  // The raw data: a column per plate column (or per tube of a subject), at
  // least as wide as it was designed.
  QList<QStringList> LOdCells;  // per column
  if (Group()) {
    // One column beyond the plate's own: column 0 stands before column 1 and has no heading.
    // PaintOdHeader numbers the columns by the same rule.
    const int LColumns = std::min(FData.ColCount, static_cast<int>(PlateCols)) + 1;
    for (int n = 0; n < LColumns; ++n) {
      QStringList LColumn{n == 0 ? QString() : QString::number(n)};
      for (const QStringList& LRow : FData.OdRows) LColumn << LRow.value(n);
      LOdCells << LColumn;
    }
  } else {
    const QStringList LHeads = OdTubeHeads();
    for (int n = 0; n < LHeads.size(); ++n) {
      QStringList LColumn{LHeads[n]};
      // All subjects are measured together, so the raw data columns have the same widths on every
      // subject's page.
      for (const TReportSubject& LSubject : FData.Subjects) LColumn << LSubject.TubeOds.value(n);
      LOdCells << LColumn;
    }
  }
  FOdColumns.clear();
  x = 0;
  for (const QStringList& LColumn : LOdCells) {
    qreal w = Advance(LColumn.constFirst(), ReportFont(11.5, true));
    // Entry 0 is the heading, measured in bold above. The readings are rich text, so they are
    // measured as documents and not by their characters, which would count the tags.
    for (int r = 1; r < LColumn.size(); ++r) w = std::max(w, HtmlWidth(LColumn[r], ReportFont(11)));
    w = std::max<qreal>(54, w + 2 * CellPad);
    FOdColumns << TColumn{x, w};
    x += w;
  }
}

void TReportDocument::LayoutNotes() {
  // PaintNotes builds this text again from the same pieces. Both must stay word for word equal, or
  // the table is placed by the height of another text.
  const QString LNote = TReport::tr("Tavrin results are interpreted as follows:") +
                        QStringLiteral("<br><br><b>") +
                        TReport::tr(
                            "Diagnosing or excluding tuberculosis disease and judging the probability of "
                            "latent infection require epidemiological, historical, medical and diagnostic "
                            "findings to be considered together with Tavrin results.") +
                        QStringLiteral("</b>");
  // Fixes where the table begins: PaintNotes puts it 8 units below this height.
  FNoteHeight = HtmlHeight(LNote, ContentWidth, NoteFont());

  // The interpretation table: columns from their least and natural widths
  // across the page, rows as tall as their tallest cell.
  FGrid = Interpretation();
  const int LCols = static_cast<int>(FGrid.Heads.size());
  QList<qreal> LLeast, LNatural;
  for (int c = 0; c < LCols; ++c) {
    // A heading keeps the lines it was written in ("Nil", "(IU/mL)"); the
    // cells below it wrap between words.
    const QString LHead = QStringLiteral("<b>%1</b>").arg(FGrid.Heads[c]);
    qreal LNat = HtmlWidth(LHead, NoteFont());
    // A heading's least width is its full width, while a cell below can go down to its widest
    // word.
    qreal LMin = LNat;
    for (const TCell& LCell : FGrid.Cells)
      if (LCell.Col == c) {
        LMin = std::max(LMin, HtmlWidth(LCell.Html, NoteFont(), true));
        LNat = std::max(LNat, HtmlWidth(LCell.Html, NoteFont()));
      }
    LLeast << LMin + 2 * CellPad;
    LNatural << LNat + 2 * CellPad;
  }
  // Columns that fit are stretched to the page's width, unlike the results table, which may end
  // earlier.
  const QList<qreal> LWidths = FitWidths(LLeast, LNatural, ContentWidth);
  const QList<qreal> LX = Lefts(LWidths);
  FGrid.Columns.clear();
  for (int c = 0; c < LCols; ++c) FGrid.Columns << TColumn{LX[c], LWidths[c]};
  FGrid.HeadHeight = 36;
  // The head row is as tall as its tallest heading plus 6, and at least 36.
  for (int c = 0; c < LCols; ++c)
    FGrid.HeadHeight = std::max(FGrid.HeadHeight, HtmlHeight(QStringLiteral("<b>%1</b>").arg(FGrid.Heads[c]),
                                                             LWidths[c] - 2 * CellPad, NoteFont()) +
                                                      6);
  int LRows = 0;
  // The row count follows from the cells: {5, 0, 1} ends at row 6, and so does {3, 3, 3}, which
  // gives six rows.
  for (const TCell& LCell : FGrid.Cells) LRows = std::max(LRows, LCell.Row + LCell.RowSpan);
  FGrid.Rows = QList<qreal>(LRows, RowHeight);
  auto LNeeds = [&](const TCell& ACell) {
    return HtmlHeight(ACell.Html, LWidths[ACell.Col] - 2 * CellPad, NoteFont()) + 6;
  };
  // Cells of a single row go first, because the loop after this one compares a spanning cell with
  // row heights that must already be final for them.
  for (const TCell& LCell : FGrid.Cells)
    if (LCell.RowSpan == 1) FGrid.Rows[LCell.Row] = std::max(FGrid.Rows[LCell.Row], std::ceil(LNeeds(LCell)));
  // A cell over several rows that needs more makes the last of them taller.
  for (const TCell& LCell : FGrid.Cells) {
    qreal LHave = 0;
    for (int r = LCell.Row; r < LCell.Row + LCell.RowSpan; ++r) LHave += FGrid.Rows[r];
    // A cell that needs 70 over rows of 20 and 36 lacks 14, so its last row grows to 50. Later
    // cells see the new height, as the sum is taken afresh for each one.
    if (LNeeds(LCell) > LHave) FGrid.Rows[LCell.Row + LCell.RowSpan - 1] += std::ceil(LNeeds(LCell) - LHave);
  }

  // The kit's notes, a paragraph at a time so that they run on to the next
  // page where this one ends.
  FMemo = (SeveralAntigens() ? MemoM4()
           : HasMitogen()    ? MemoM3()
                             : MemoM2())
              .split(QStringLiteral("<br><br>"), Qt::SkipEmptyParts);
  // The words that stay English, named once where the report reads in
  // another language (where this note has a translation).
  static const char* const LEnglish =
      QT_TRANSLATE_NOOP("TReport",
                        "The results (%1, %2, %3) and the QC outcomes (Pass, Fail) are printed in English, "
                        "as the exported result "
                        "files write them; so are the reasons given for an invalid run.");
  // tr returns its source text when there is no translation. The comparison below uses that: equal
  // texts mean that the note would explain nothing, and it is left out.
  const QString LEnglishNote = TReport::tr(LEnglish);
  if (LEnglishNote != QLatin1String(LEnglish))
    FMemo << LEnglishNote.arg(QLatin1String(ResultPositive), QLatin1String(ResultNegative),
                              QLatin1String(ResultIndeterminate));
  FMemoHeights.clear();
  // The 8 units are the space after a paragraph; they belong to its band, so they move to the next
  // page along with it.
  for (const QString& LParagraph : FMemo)
    FMemoHeights << HtmlHeight(LParagraph, ContentWidth, NoteFont()) + 8;
}

// Tells the paging how much room a band takes. The numbers repeat offsets written in the paint
// methods, so moving something there means changing the sum here, or bands will overlap.
qreal TReportDocument::Height(TBand ABand, int AIndex) const {
  switch (ABand) {
    case bPageHeader: return FHeaderHeight;
    // The title and the double rule fill the first 34 units, then come the heads, and the last 4
    // hold the rule below them.
    case bResultHeader: return 34 + FResultHeadHeight + 4;
    case bResultRow: return FResultRows.value(AIndex, RowHeight);
    // The group report has the lines for signature and date under its table; the other kinds need
    // room for the closing double rule only.
    case bResultFooter: return Group() ? 86 : 12;
    case bStdHeader: return 30;
    case bStdRow: return 18;
    // The text starts 6 units down, and each line from StdFooterParts takes 20.
    case bStdFooter: return 10 + 20 * FStdFooterLines.size();
    case bQcTrend: return 30 + 17.0 * FData.QcTrend.size();
    case bOdHeader: return 50;
    case bOdRow: return 18;
    // The same sum as in PaintNotes: the note starts at 12 and the table 8 below it, with 12 units
    // of space after the table.
    case bNotes: return 12 + FNoteHeight + 8 + FGrid.Height() + 12;
    case bMemo: return FMemoHeights.value(AIndex);
    // The chart, a gap of 12 and the plate's frame, 852 units in all; PaintSummary starts the
    // plate at 432 + 12 = 444.
    case bSummary: return 432 + 12 + 408;
    case bNewPage: return 0;
  }
  return 0;
}

// Runs in three stages: measure, list the bands in print order, break the list into pages. The
// measuring has to be complete first, since the list needs the number of memo paragraphs and the
// paging needs the heights.
void TReportDocument::Layout() {
  LayoutHeader();
  LayoutTables();
  LayoutNotes();

  // The bands in print order; the individual report repeats the results and
  // the standards for every subject.
  QList<TPlaced> LFlow;
  // A subject of -1 marks a band that belongs to no single subject; PagesOfSubject depends on that
  // mark. The position stays 0 until the paging sets it.
  auto LAdd = [&LFlow](TBand ABand, int AIndex = 0, int ASubject = -1) { LFlow.append(TPlaced{ABand, AIndex, ASubject, 0}); };
  auto LChild = [&](int ASubject) {
    LAdd(bStdHeader, 0, ASubject);
    for (int i = 0; i < 4; ++i) LAdd(bStdRow, i, ASubject);
    LAdd(bStdFooter, 0, ASubject);
    // The trend across runs is a matter of the whole run, so it is printed in the group report
    // alone.
    if (ASubject < 0 && !FData.QcTrend.isEmpty()) LAdd(bQcTrend, 0, ASubject);
    LAdd(bOdHeader, 0, ASubject);
    // The group report shows the whole plate row by row; a subject's report has one line with that
    // subject's own tubes.
    if (ASubject < 0)
      for (int r = 0; r < PlateRows; ++r) LAdd(bOdRow, r, ASubject);
    else
      LAdd(bOdRow, 0, ASubject);
    LAdd(bNotes, 0, ASubject);
    for (int i = 0; i < FMemo.size(); ++i) LAdd(bMemo, i, ASubject);
  };
  switch (FOptions.Type) {
    case TReportOptions::rtGroup:
      LAdd(bResultHeader);
      for (int i = 0; i < FData.Subjects.size(); ++i) LAdd(bResultRow, i);
      LAdd(bResultFooter);
      LAdd(bNewPage);
      LChild(-1);
      break;
    case TReportOptions::rtIndividual:
      for (int i = 0; i < FData.Subjects.size(); ++i) {
        // Each subject starts on a fresh page, so that the pages can later be split into one file
        // per subject. The first needs no break, because a page is opened before the loop over the
        // bands.
        if (i > 0) LAdd(bNewPage, 0, i);
        LAdd(bResultHeader, 0, i);
        LAdd(bResultRow, i, i);
        LAdd(bResultFooter, 0, i);
        LChild(i);
      }
      break;
    case TReportOptions::rtSingle:
      LAdd(bResultHeader, 0, FOptions.Subject);
      // Here the band's index and its subject are the same number: the index picks the row to
      // paint, the subject decides which pages belong to it.
      LAdd(bResultRow, FOptions.Subject, FOptions.Subject);
      LAdd(bResultFooter, 0, FOptions.Subject);
      LChild(FOptions.Subject);
      break;
  }
  if (FOptions.WithPictures) {
    // The pictures carry no subject, and so does the header of their page; that is how
    // PagesOfSubject recognises a page to be shared.
    LAdd(bNewPage);
    LAdd(bSummary);
  }

  FPages.clear();
  qreal y = 0;
  auto LNewPage = [&](int ASubject) {
    // Every page begins with its header band, so a page with a single entry is still empty of
    // content.
    FPages.append(QList<TPlaced>{TPlaced{bPageHeader, 0, ASubject, 0}});
    y = FHeaderHeight;
  };
  LNewPage(LFlow.isEmpty() ? -1 : LFlow.first().Subject);
  for (const TPlaced& LBand : LFlow) {
    // A break has no height and is not stored: it only opens the next page.
    if (LBand.Band == bNewPage) {
      LNewPage(LBand.Subject);
      continue;
    }
    const qreal h = Height(LBand.Band, LBand.Index);
    // With 1000 units used and a band of 60, a page of 1040 units is broken first. The size test
    // lets a band taller than a page be placed right under the header and run over, instead of
    // leaving a page with nothing but a header.
    if (y + h > ContentHeight && FPages.last().size() > 1) {
      LNewPage(LBand.Subject);
      // A table's header row repeats on every page it runs onto.
      const TBand LHeader = LBand.Band == bStdRow      ? bStdHeader
                            : LBand.Band == bOdRow     ? bOdHeader
                            : LBand.Band == bResultRow ? bResultHeader
                                                       : bNewPage;
      // bNewPage stands for "no header to repeat" here. The repeated header takes the subject of
      // the row that caused the break and is charged to the new page before the row is placed.
      if (LHeader != bNewPage) {
        FPages.last().append(TPlaced{LHeader, 0, LBand.Subject, y});
        y += Height(LHeader, 0);
      }
    }
    TPlaced LPlaced = LBand;
    LPlaced.Y = y;
    FPages.last().append(LPlaced);
    y += h;
  }
}

// Selects the pages for one subject's file. With two subjects of two pages each and a page of
// pictures at the end, subject 0 gets pages 0, 1 and 4, and subject 1 gets 2, 3 and 4.
QList<int> TReportDocument::PagesOfSubject(int k) const {
  QList<int> LPages;
  for (int i = 0; i < FPages.size(); ++i) {
    bool LHas = false;
    // The page header is ignored: it only repeats the subject of the band that opened the page and
    // is no content of its own.
    for (const TPlaced& LBand : FPages[i]) LHas = LHas || (LBand.Subject == k && LBand.Band != bPageHeader);
    // A page of bands without a subject (the pictures) belongs to every subject.
    bool LShared = true;
    for (const TPlaced& LBand : FPages[i]) LShared = LShared && LBand.Subject < 0;
    if (LHas || (LShared && FOptions.Type == TReportOptions::rtIndividual && i > 0)) LPages << i;
  }
  return LPages;
}

void TReportDocument::PaintPage(QPainter& APainter, int APage) const {
  if (APage < 0 || APage >= FPages.size()) return;
  for (const TPlaced& LBand : FPages[APage]) {
    APainter.save();
    // Each band is painted from its own y = 0; this shift puts it where Layout placed it.
    APainter.translate(0, LBand.Y);
    PaintBand(APainter, LBand, APage);
    APainter.restore();
  }
  // Painted after the bands so that it lies on top of them; being outside PaintBand, it stays out
  // of the print log.
  if (!FData.ValidRun) PaintInvalidMark(APainter);
}

void TReportDocument::PaintInvalidMark(QPainter& p) const {
  // Across every page of a run that failed QC, over the values: they may be
  // read for troubleshooting, never taken for results.
  p.save();
  p.translate(ContentWidth / 2, ContentHeight / 2);
  // Negative angles turn counterclockwise, so the text climbs from the lower left to the upper
  // right.
  p.rotate(-54);
  QFont LFont = ReportFont(54, true);
  p.setFont(LFont);
  // The last number is the opacity, 0x70 of 0xFF or about 44 %, which leaves the values beneath
  // readable.
  p.setPen(QColor(0xC0, 0x00, 0x00, 0x70));
  const QString LText = InvalidRunText();
  // Centred on the origin, which now lies in the middle of the page. Its length follows the page's
  // height, and a text too long for it wraps to a second line.
  const QRectF LBox(-ContentHeight / 2 - 60, -90, ContentHeight + 120, 180);
  p.drawText(LBox, Qt::AlignCenter | Qt::TextWordWrap, LText);
  p.restore();
}

// Also goes into the subject field of the PDF's information, so that a file from a failed run is
// marked outside its pages too.
QString TReportDocument::InvalidRunText() { return TReport::tr("INVALID RUN \u2013 NOT FOR REPORTING"); }

void TReportDocument::PaintBand(QPainter& p, const TPlaced& ABand, int APage) const {
  // Where this band lies on its page, for the print log. Only the bands'
  // texts are logged: anything painted over a whole page is meant to lie
  // over them.
  FLogPage = APage;
  // Taken at the band's origin, with the device scale and the page margin included; OnPage inverts
  // it to remove both again.
  FLogBand = p.transform();
  FLogY = ABand.Y;
  FInBand = true;
  switch (ABand.Band) {
    case bPageHeader: PaintPageHeader(p, APage); break;
    case bResultHeader: PaintResultHeader(p); break;
    case bResultRow: PaintResultRow(p, ABand.Index); break;
    case bResultFooter: PaintResultFooter(p); break;
    case bStdHeader: PaintStdHeader(p); break;
    case bStdRow: PaintStdRow(p, ABand.Index); break;
    case bStdFooter: PaintStdFooter(p); break;
    case bQcTrend: PaintQcTrend(p); break;
    case bOdHeader: PaintOdHeader(p); break;
    case bOdRow: PaintOdRow(p, ABand.Index, ABand.Subject); break;
    case bNotes: PaintNotes(p); break;
    case bMemo: PaintMemo(p, ABand.Index); break;
    case bSummary: PaintSummary(p); break;
    case bNewPage: break;
  }
  FInBand = false;
}

QRectF TReportDocument::OnPage(QPainter& p, const QRectF& ARect) const {
  // Qt applies the left factor first: from local to device coordinates, then back into the band,
  // then down by the band's place. A rectangle at y = 8 in a band at 300 is logged at 308 on any
  // device.
  return (p.transform() * FLogBand.inverted()).mapRect(ARect).translated(0, FLogY);
}

void TReportDocument::Text(QPainter& p, const QRectF& ARect, int AFlags, const QString& AText,
                           const QFont& AFont, const QColor& AColour) const {
  p.setFont(AFont);
  p.setPen(AColour);
  // The rectangles the text really covers, one per line where the layout is our own, kept apart
  // from the box it was given.
  QList<QRectF> LInk;
  if (AFlags & Qt::TextWrapAnywhere) {
    // Lines broken between words where they can be (see WrappedText).
    const auto LLayout = WrappedText(AText, ARect.width(), AFont, AFlags);
    const qreal LHeight = LLayout->boundingRect().height();
    qreal LTop = ARect.top();
    // WrappedText keeps only the horizontal alignment, so the vertical one is worked out here. A
    // text taller than its box then sticks out evenly above and below when it is centred.
    if (AFlags & Qt::AlignVCenter) LTop += (ARect.height() - LHeight) / 2;
    if (AFlags & Qt::AlignBottom) LTop += ARect.height() - LHeight;
    LLayout->draw(&p, QPointF(ARect.left(), LTop));
    for (int i = 0; i < LLayout->lineCount(); ++i)
      LInk << LLayout->lineAt(i).naturalTextRect().translated(ARect.left(), LTop);
  } else {
    QRectF LBounds;
    // Text that does not fit is drawn beyond its box and not cut. LBounds receives the area really
    // used, so the log shows such an overrun.
    p.drawText(ARect, AFlags | Qt::TextDontClip, AText, &LBounds);
    LInk << LBounds;
  }
  // Blank texts would add entries without ink, and texts outside a band have no valid place to
  // log.
  if (!FLog || !FInBand || AText.trimmed().isEmpty()) return;
  TPrintedText LText{FLogPage, AText, OnPage(p, ARect), {}};
  for (const QRectF& LLine : LInk)
    if (LLine.width() > 0) LText.Lines << OnPage(p, LLine);
  FLog->Texts.append(LText);
}

void TReportDocument::Html(QPainter& p, const QRectF& ARect, const QString& AHtml, const QFont& AFont,
                           bool ACentre, bool AMiddle) const {
  const auto LDoc = HtmlDocument(AHtml, ARect.width(), AFont, ACentre);
  // Content taller than the box starts at the top edge, since the max stops it from being shifted
  // upwards.
  const qreal LTop =
      AMiddle ? ARect.top() + std::max<qreal>(0, (ARect.height() - LDoc->size().height()) / 2) : ARect.top();
  p.save();
  p.translate(ARect.left(), LTop);
  // The rectangle is in the document's own coordinates: in a box from 0 to 40 with the text
  // starting at 10, 30 units remain. Whatever lies lower is clipped, unlike in Text.
  LDoc->drawContents(&p, QRectF(0, 0, ARect.width(), ARect.bottom() - LTop));
  p.restore();
  if (!FLog || !FInBand) return;
  TPrintedText LText{FLogPage, LDoc->toPlainText(), OnPage(p, ARect), {}};
  for (QTextBlock LBlock = LDoc->begin(); LBlock.isValid(); LBlock = LBlock.next()) {
    const QTextLayout* LLayout = LBlock.layout();
    for (int i = 0; i < LLayout->lineCount(); ++i) {
      const QTextLine LLine = LLayout->lineAt(i);
      // Double line breaks leave empty lines, which have no ink to report.
      if (LLine.naturalTextWidth() <= 0) continue;
      // A line's rectangle is relative to its block, so the block's position comes first and the
      // place of the box after it.
      const QRectF LRect = LLine.naturalTextRect().translated(LLayout->position());
      LText.Lines << OnPage(p, LRect.translated(ARect.left(), LTop));
    }
  }
  if (!LText.Lines.isEmpty()) FLog->Texts.append(LText);
}

void TReportDocument::Picture(QPainter& p, const QRectF& ARect) const {
  // Draws nothing: it only records the area, so callers pass the rectangle in the painter's
  // current coordinates.
  if (FLog && FInBand) FLog->Pictures.append(qMakePair(FLogPage, OnPage(p, ARect)));
}

void TReportDocument::PaintPageHeader(QPainter& p, int APage) const {
  const QRectF LLogo(0, 0, 200, 80);
  // Drawn at twice the size it takes up, so that the logo keeps some detail when the page is
  // scaled up for paper.
  p.drawPixmap(LLogo, LogoPixmap(400, 160), QRectF(0, 0, 400, 160));
  Picture(p, LLogo);
  Text(p, QRectF(0, 84, FTitleBox.left() - 8, 18), Qt::AlignLeft | Qt::AlignVCenter,
       TReport::tr("Version: %1").arg(FData.ProgramVersion), ReportFont(10));
  Text(p, FTitleBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, TReport::tr("Tavrin Result"),
       ReportFont(22, true));
  // Counted over the whole document. A subject's file holds just some of its pages, where such a
  // count would not fit.
  if (Group())
    Text(p, QRectF(ContentWidth - 120, 0, 120, 16), Qt::AlignRight | Qt::AlignVCenter,
         QStringLiteral("%1 / %2").arg(APage + 1).arg(PageCount()), ReportFont(10));
  const QStringList LLabels = HeaderLabels();
  const QStringList LValues = HeaderValues();
  for (int i = 0; i < LLabels.size(); ++i) {
    const qreal y = FInfoRows[i];
    // The difference of two row starts, less the gap of 1 that LayoutHeader added: 41 - 1 - 22 =
    // 18.
    const qreal h = FInfoRows[i + 1] - 1 - y;
    // The title's box ends 12 units before the widest label, so this box is exactly as wide as
    // that label; shorter ones are set against its right edge.
    Text(p, QRectF(FTitleBox.right() + 12, y, FLabelX - FTitleBox.right() - 12, 18),
         Qt::AlignRight | Qt::AlignTop, LLabels[i], ReportFont(11.5, true));
    Text(p, QRectF(FLabelX + 6, y, ContentWidth - FLabelX - 6, h),
         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere, LValues[i],
         ReportFont(11.5));
  }
  // Takes away the 14 units LayoutHeader added below the description, which leaves the measured
  // height for the text.
  Html(p, QRectF(0, FDescTop, ContentWidth, FHeaderHeight - 14 - FDescTop), FData.ResultDesc, ReportFont(12));
  Rule(p, 0, FHeaderHeight - 6, ContentWidth, 1.2);
}

void TReportDocument::PaintResultHeader(QPainter& p) const {
  Text(p, QRectF(0, 4, ContentWidth, 22), Qt::AlignLeft | Qt::AlignVCenter, TReport::tr("Results (IU/mL)"),
       ReportFont(14, true));
  const qreal LRight = FResultColumns.last().X + FResultColumns.last().Width;
  DoubleRule(p, 0, 30, LRight);
  const QStringList LHeads = ResultHeads();
  for (int i = 0; i < FResultColumns.size(); ++i) {
    // Names and results are words and start at the left; the numbers between them are centred.
    // PaintResultRow uses the same rule, so heads stand over their cells.
    const int LAlign = i == 0 || i == FResultColumns.size() - 1 ? Qt::AlignLeft : Qt::AlignHCenter;
    Text(p,
         QRectF(FResultColumns[i].X + CellPad, 34, FResultColumns[i].Width - 2 * CellPad, FResultHeadHeight),
         LAlign | Qt::AlignVCenter | Qt::TextWordWrap, LHeads[i], HeadFont());
  }
  Rule(p, 0, 34 + FResultHeadHeight + 2, LRight);
}

void TReportDocument::PaintResultRow(QPainter& p, int AIndex) const {
  const qreal LHeight = FResultRows.value(AIndex, RowHeight);
  const QStringList LCells = ResultCells(AIndex);
  for (int i = 0; i < FResultColumns.size(); ++i) {
    // A long name wraps inside its column (anywhere, if it has no blanks)
    // instead of running over the values beside it or off the page.
    const int LAlign = i == 0 || i == FResultColumns.size() - 1 ? Qt::AlignLeft : Qt::AlignHCenter;
    Text(p, QRectF(FResultColumns[i].X + CellPad, 2, FResultColumns[i].Width - 2 * CellPad, LHeight - 4),
         LAlign | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere, LCells.value(i),
         ResultFont(i, LCells.value(i)));
    // Ends one unit short of the column on both sides, so that small gaps in the line show where
    // the columns meet.
    Rule(p, FResultColumns[i].X + 1, LHeight - 0.5, FResultColumns[i].X + FResultColumns[i].Width - 1, 0.5);
  }
}

void TReportDocument::PaintResultFooter(QPainter& p) const {
  DoubleRule(p, 0, 2, FResultColumns.last().X + FResultColumns.last().Width);
  // Only the group report is signed; its footer has 86 units for this, the others 12.
  if (!Group()) return;
  const QFont LFont = ReportFont(11.5, true);
  const QString LSignature = TReport::tr("Signature");
  const qreal LSignatureWidth = std::ceil(Advance(LSignature, LFont));
  Text(p, QRectF(0, 44, LSignatureWidth, 20), Qt::AlignLeft | Qt::AlignBottom, LSignature, LFont);
  // The line begins after the translated word and ends at 340 in any language, which leaves clear
  // space before the date at 400.
  Rule(p, LSignatureWidth + 4, 62, 340, 0.8);
  const QString LDate = TReport::tr("Date");
  const qreal LDateWidth = std::ceil(Advance(LDate, LFont));
  Text(p, QRectF(400, 44, LDateWidth, 20), Qt::AlignLeft | Qt::AlignBottom, LDate, LFont);
  Rule(p, 400 + LDateWidth + 4, 62, ContentWidth, 0.8);
}

void TReportDocument::PaintStdHeader(QPainter& p) const {
  const QStringList LLabels = {TReport::tr("Std"), TReport::tr("Conc"), TReport::tr("% CV"),
                               TReport::tr("Mean"), TReport::tr("QC Result")};
  for (int i = 0; i < FStdColumns.size(); ++i)
    Text(p, QRectF(FStdColumns[i].X, 8, FStdColumns[i].Width, 20), Qt::AlignHCenter | Qt::AlignVCenter,
         LLabels[i], ReportFont(11.5, true));
  Rule(p, 0, 29, FStdColumns.last().X + FStdColumns.last().Width);
}

void TReportDocument::PaintStdRow(QPainter& p, int ARow) const {
  // The five entries match the five standard columns; Layout asks for rows 0 to 3.
  const std::array<QString, 5>& LRow = FData.Standards[static_cast<size_t>(ARow)];
  for (int i = 0; i < FStdColumns.size(); ++i)
    Text(p, QRectF(FStdColumns[i].X, 0, FStdColumns[i].Width, 18), Qt::AlignHCenter | Qt::AlignVCenter,
         LRow[static_cast<size_t>(i)], CellFont());
}

void TReportDocument::PaintStdFooter(QPainter& p) const {
  const QStringList LParts = StdFooterParts();
  const qreal LGap = Advance(QStringLiteral("     "), CellFont());
  for (int l = 0; l < FStdFooterLines.size(); ++l) {
    qreal x = 0;
    for (const int i : FStdFooterLines[l]) {
      // Gap and widths are computed as in LayoutTables, which already decided the lines. The box
      // is limited to the rest of the page, for a part that is wider than a line.
      const qreal w = std::ceil(Advance(LParts[i], CellFont()));
      Text(p, QRectF(x, 6 + 20 * l, std::min(w, ContentWidth - x), 20), Qt::AlignLeft | Qt::AlignVCenter,
           LParts[i], CellFont());
      x += w + LGap;
    }
  }
}

void TReportDocument::PaintQcTrend(QPainter& p) const {
  Text(p, QRectF(0, 6, ContentWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
       TReport::tr("QC trend across runs (Westgard rules)"), ReportFont(11.5, true));
  // The entries are drawn directly and not through Text, so the print log holds just the heading
  // above them. Each is shortened to one line, because the band's height counts 17 units per
  // entry.
  p.save();
  for (int i = 0; i < FData.QcTrend.size(); ++i) {
    p.setPen(QColor(0xC0, 0x00, 0x00));
    p.setFont(ReportFont(10.5));
    p.drawText(
        QRectF(8, 28 + 17.0 * i, ContentWidth - 8, 17), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        p.fontMetrics().elidedText(FData.QcTrend[i], Qt::ElideRight, static_cast<int>(ContentWidth - 8)));
  }
  p.restore();
}

void TReportDocument::PaintOdHeader(QPainter& p) const {
  Text(p, QRectF(0, 4, ContentWidth, 22), Qt::AlignLeft | Qt::AlignVCenter, TReport::tr("Raw Data(OD)"),
       ReportFont(14, true));
  const QStringList LTubes = OdTubeHeads();
  for (int n = 0; n < FOdColumns.size(); ++n) {
    // Must give the same headings that LayoutTables measured: plate column numbers with an empty
    // first one, or the subject's tube names.
    const QString LLabel = Group() ? (n == 0 ? QString() : QString::number(n)) : LTubes.value(n);
    Text(p, QRectF(FOdColumns[n].X, 28, FOdColumns[n].Width, 20), Qt::AlignHCenter | Qt::AlignVCenter, LLabel,
         ReportFont(11.5, true));
  }
  Rule(p, 0, 49, FOdColumns.last().X + FOdColumns.last().Width);
}

void TReportDocument::PaintOdRow(QPainter& p, int ARow, int ASubject) const {
  // The plate's row, or one line with the subject's own tubes under their
  // heads (OdTubeHeads).
  const QStringList LCells =
      Group() ? FData.OdRows[static_cast<size_t>(ARow)] : FData.Subjects.value(ASubject).TubeOds;
  // Stops at the shorter of the two lists, so a row with more or fewer cells than there are
  // columns is still painted as far as both reach.
  for (int n = 0; n < std::min(LCells.size(), FOdColumns.size()); ++n)
    Html(p, QRectF(FOdColumns[n].X, 1, FOdColumns[n].Width, 17), LCells[n], ReportFont(11), true, true);
}

void TReportDocument::PaintGrid(QPainter& p, qreal ATop, const TGrid& AGrid) const {
  // One top for each row and the bottom of the last one, so a cell that spans to the end finds its
  // lower edge. From 100, a head of 36 and two rows of 20 give 136, 156 and 176.
  const QList<qreal> LY = [&] {
    QList<qreal> LTops{ATop + AGrid.HeadHeight};
    for (const qreal h : AGrid.Rows) LTops << LTops.last() + h;
    return LTops;
  }();
  const qreal LRight = AGrid.Columns.last().X + AGrid.Columns.last().Width;
  // The shading goes first, as it would cover the headings otherwise.
  p.fillRect(QRectF(0, ATop, LRight, AGrid.HeadHeight), HeadFill);
  for (int c = 0; c < AGrid.Heads.size(); ++c)
    Html(p,
         QRectF(AGrid.Columns[c].X + CellPad, ATop, AGrid.Columns[c].Width - 2 * CellPad, AGrid.HeadHeight),
         QStringLiteral("<b>%1</b>").arg(AGrid.Heads[c]), NoteFont(), true, true);
  p.setPen(QPen(RuleColour, 0.8));
  // Without this, a brush left in the painter would fill the frames drawn below.
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0, ATop, LRight, AGrid.HeadHeight));
  for (const TCell& LCell : AGrid.Cells) {
    // The height runs from the cell's first row to the top of the row after its span, which takes
    // in every row between.
    const QRectF LRect(AGrid.Columns[LCell.Col].X, LY[LCell.Row], AGrid.Columns[LCell.Col].Width,
                       LY[LCell.Row + LCell.RowSpan] - LY[LCell.Row]);
    p.setPen(QPen(RuleColour, 0.8));
    p.drawRect(LRect);
    Html(p, LRect.adjusted(CellPad, 0, -CellPad, 0), LCell.Html, NoteFont(), true, true);
  }
}

void TReportDocument::PaintNotes(QPainter& p) const {
  Rule(p, 0, 6, ContentWidth, 0.8, Qt::DashLine);
  const QString LNote = TReport::tr("Tavrin results are interpreted as follows:") +
                        QStringLiteral("<br><br><b>") +
                        TReport::tr(
                            "Diagnosing or excluding tuberculosis disease and judging the probability of "
                            "latent infection require epidemiological, historical, medical and diagnostic "
                            "findings to be considered together with Tavrin results.") +
                        QStringLiteral("</b>");
  // The note above its table, the table below the note's last line.
  Html(p, QRectF(0, 12, ContentWidth, FNoteHeight), LNote, NoteFont());
  // The same 12 and 8 as in Height for this band; the table's own heights were fixed in
  // LayoutNotes.
  PaintGrid(p, 12 + FNoteHeight + 8, FGrid);
}

void TReportDocument::PaintMemo(QPainter& p, int AParagraph) const {
  Html(p, QRectF(0, 0, ContentWidth, FMemoHeights.value(AParagraph)), FMemo.value(AParagraph), NoteFont());
}

void TReportDocument::PaintSummary(QPainter& p) const {
  // Drawn, not copied from the window: sharp on paper at any size.
  const QRectF LChart((ContentWidth - 592) / 2, 0, 592, 432);
  TCurveLook::PaintCurve(p, LChart, FData.Curve);
  Picture(p, LChart);
  // The plate keeps its proportions inside its 712 x 408 frame.
  const QSizeF LPlate = TPlateLook::PlateSize(FData.Plate);
  QSizeF LSize = LPlate;
  // A plate of 12 columns is 754 x 378 units. The width sets the limit, 712 / 754 = 0.944, so it
  // is drawn 712 wide and about 357 high.
  LSize.scale(712, 408, Qt::KeepAspectRatio);
  const QRectF LFrame(QPointF((ContentWidth - LSize.width()) / 2, 444), LSize);
  // Logged before the painter is moved and scaled for the plate, because the frame is given in the
  // band's units.
  Picture(p, LFrame);
  p.save();
  p.translate(LFrame.topLeft());
  p.scale(LSize.width() / LPlate.width(), LSize.height() / LPlate.height());
  TPlateLook::PaintPlate(p, FData.Plate);
  p.restore();
}

// Prints the given pages in the given order; an empty list stands for the whole document.
void TReportDocument::Print(QPagedPaintDevice& ADevice, const QList<int>& APages) const {
  QList<int> LPages = APages;
  if (LPages.isEmpty())
    for (int i = 0; i < PageCount(); ++i) LPages << i;
  QPainter LPainter(&ADevice);
  Smooth(LPainter);
  // One factor for both directions, taken from the printable width, so the page keeps its
  // proportions. It presumes a device set up with PageLayout.
  const qreal LScale = ADevice.width() / ContentWidth;
  for (int i = 0; i < LPages.size(); ++i) {
    // The device already has its first page when painting begins, so a break is needed only from
    // the second on.
    if (i > 0) ADevice.newPage();
    // Without save and restore the scale would multiply from page to page.
    LPainter.save();
    LPainter.scale(LScale, LScale);
    PaintPage(LPainter, LPages[i]);
    LPainter.restore();
  }
}

QImage TReportDocument::PageImage(int APage, int AWidth) const {
  // The image shows the whole sheet, so the content's width is joined by both margins, 2 x 37.8 =
  // 75.6 units; the height is worked out in the same way.
  const qreal LScale = AWidth / (ContentWidth + 2 * 37.8);
  QImage LImage(AWidth, qRound((ContentHeight + 2 * 37.8) * LScale), QImage::Format_RGB32);
  LImage.fill(Qt::white);
  QPainter p(&LImage);
  Smooth(p);
  p.scale(LScale, LScale);
  p.translate(37.8, 37.8);  // the 10 mm margin
  PaintPage(p, APage);
  return LImage;
}

QByteArray ReportPdfBytes(const TReportDocument& ADocument, const QList<int>& APages) {
  QBuffer LBuffer;
  LBuffer.open(QIODevice::WriteOnly);
  const TReportData& LData = ADocument.Data();
  const QString LSubject =
      LData.ValidRun ? LData.KitBatchNumber : TReportDocument::InvalidRunText() + QStringLiteral(" ") + LData.KitBatchNumber;
  // "<run number> – <kit batch> – <operator>", what is known of them.
  QStringList LTitle;
  // Blank parts are dropped before joining, so a missing kit batch gives "12 – Smith" and not two
  // dashes in a row.
  for (const QString& LPart : {LData.RunNumber, LData.KitBatchNumber, LData.Operator})
    if (!LPart.trimmed().isEmpty()) LTitle << LPart.trimmed();
  const TPdfInfo LInfo{LTitle.join(QStringLiteral(" \u2013 ")), LData.Operator, LSubject,
                       QStringLiteral("Tavrin ") + LData.ProgramVersion, QDateTime::currentDateTime()};
  {
    // The writer lives in a block of its own: it must have finished the file, trailer included,
    // before the buffer is read below.
    QPdfWriter LWriter(&LBuffer);
    LWriter.setPageLayout(TReportDocument::PageLayout());
    // Layout and resolution have to be set before Print opens its painter, as the scale is taken
    // from the device's width.
    LWriter.setResolution(600);
    LWriter.setTitle(LInfo.Title);
    LWriter.setCreator(LInfo.Creator);
    ADocument.Print(LWriter, APages);
  }
  // Adds the author and the subject, which were not given to the writer, and the same title and
  // creator again.
  return WithPdfInfo(LBuffer.data(), LInfo);
}

// File k belongs to subject k in an individual report; the other kinds give a single file. The
// list is not empty, because a report without subjects has been turned into a group report by the
// constructor.
QList<QByteArray> ReportPdfFiles(const TReportDocument& ADocument) {
  if (ADocument.Options().Type != TReportOptions::rtIndividual) return {ReportPdfBytes(ADocument)};
  QList<QByteArray> LFiles;
  for (int k = 0; k < ADocument.Data().Subjects.size(); ++k)
    LFiles << ReportPdfBytes(ADocument, ADocument.PagesOfSubject(k));
  return LFiles;
}
