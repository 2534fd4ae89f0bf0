#include "report/report_document.h"

#include "report/drawn_art.h"
#include "report/pdf_info.h"
#include "report/pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageSize>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

#include <memory>

namespace {

// The report's own texts, translated under one name.
struct TReport {
  Q_DECLARE_TR_FUNCTIONS(TReport)
};

QFont ReportFont(qreal APixels, bool ABold = false) {
  QFont LFont;
  LFont.setPixelSize(qRound(APixels));
  LFont.setBold(ABold);
  LFont.setHintingPreference(QFont::PreferNoHinting);
  // Any letter spacing turns ligatures off, so that the PDF's text reads
  // back letter by letter ("Coefficient", not a ligature glyph).
  LFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
  return LFont;
}

const QColor Ink(0x20, 0x20, 0x20);
const QColor RuleColour(0x80, 0x80, 0x80);
const QColor HeadFill(0xEE, 0xEE, 0xEE);

void Text(QPainter& p, const QRectF& ARect, int AFlags, const QString& AText, const QFont& AFont,
          const QColor& AColour = Ink) {
  p.setFont(AFont);
  p.setPen(AColour);
  p.drawText(ARect, AFlags | Qt::TextDontClip, AText);
}

std::unique_ptr<QTextDocument> HtmlDocument(const QString& AHtml, qreal AWidth, const QFont& AFont,
                                            bool ACentre = false) {
  auto LDoc = std::make_unique<QTextDocument>();
  LDoc->setDocumentMargin(0);
  LDoc->setDefaultFont(AFont);
  LDoc->setTextWidth(AWidth);
  LDoc->setDefaultStyleSheet(QStringLiteral("body { color: #202020; }"));
  LDoc->setHtml(ACentre ? QStringLiteral("<div align=\"center\">%1</div>").arg(AHtml) : AHtml);
  return LDoc;
}

qreal HtmlHeight(const QString& AHtml, qreal AWidth, const QFont& AFont) {
  return HtmlDocument(AHtml, AWidth, AFont)->size().height();
}

void Html(QPainter& p, const QRectF& ARect, const QString& AHtml, const QFont& AFont, bool ACentre = false,
          bool AMiddle = false) {
  const auto LDoc = HtmlDocument(AHtml, ARect.width(), AFont, ACentre);
  const qreal LTop = AMiddle ? ARect.top() + std::max<qreal>(0, (ARect.height() - LDoc->size().height()) / 2) : ARect.top();
  p.save();
  p.translate(ARect.left(), LTop);
  LDoc->drawContents(&p, QRectF(0, 0, ARect.width(), ARect.height()));
  p.restore();
}

void Rule(QPainter& p, qreal x1, qreal y, qreal x2, qreal AWidth = 0.8, Qt::PenStyle AStyle = Qt::SolidLine) {
  QPen LPen(RuleColour, AWidth);
  LPen.setStyle(AStyle);
  p.setPen(LPen);
  p.drawLine(QPointF(x1, y), QPointF(x2, y));
}

void Smooth(QPainter& p) {
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

void DoubleRule(QPainter& p, qreal x1, qreal y, qreal x2) {
  Rule(p, x1, y, x2, 0.8);
  Rule(p, x1, y + 2.5, x2, 0.8);
}

// A table whose cells may span rows, for the interpretation tables.
struct TCell {
  int Row;
  int Col;
  int RowSpan;
  QString Html;
};

void DrawTable(QPainter& p, qreal ATop, const QList<qreal>& AWidths, const QStringList& AHeads,
               const QList<qreal>& ARows, const QList<TCell>& ACells) {
  const qreal LHead = 36;
  QList<qreal> LX{0};
  for (const qreal w : AWidths) LX << LX.last() + w;
  QList<qreal> LY{ATop + LHead};
  for (const qreal h : ARows) LY << LY.last() + h;
  const QFont LBody = ReportFont(10.5);
  p.fillRect(QRectF(0, ATop, LX.last(), LHead), HeadFill);
  for (int c = 0; c < AHeads.size(); ++c)
    Html(p, QRectF(LX[c] + 2, ATop, AWidths[c] - 4, LHead), QStringLiteral("<b>%1</b>").arg(AHeads[c]), LBody, true, true);
  p.setPen(QPen(RuleColour, 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(0, ATop, LX.last(), LHead));
  for (const TCell& LCell : ACells) {
    const QRectF LRect(LX[LCell.Col], LY[LCell.Row], AWidths[LCell.Col], LY[LCell.Row + LCell.RowSpan] - LY[LCell.Row]);
    p.setPen(QPen(RuleColour, 0.8));
    p.drawRect(LRect);
    Html(p, LRect.adjusted(3, 0, -3, 0), LCell.Html, LBody, true, true);
  }
}

}  // namespace

QPageLayout TReportDocument::PageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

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

TReportDocument::TReportDocument(const TReportData& AData, const TReportOptions& AOptions)
    : FData(AData), FOptions(AOptions) {
  if (FData.Subjects.isEmpty() && FOptions.Type != TReportOptions::rtGroup) FOptions.Type = TReportOptions::rtGroup;
  FOptions.Subject = std::clamp(FOptions.Subject, 0, std::max(0, static_cast<int>(FData.Subjects.size()) - 1));
  Layout();
}

qreal TReportDocument::SubjectNameHeight(int AIndex) const {
  // A long name wraps inside its column (anywhere, if it has no blanks)
  // instead of running over the values beside it or off the page.
  const qreal LWidth = ResultColumns().constFirst().second - 8;
  const QFontMetricsF LMetrics(ReportFont(11.5));
  const QRectF LBox = LMetrics.boundingRect(QRectF(0, 0, LWidth, 1e6), Qt::TextWordWrap | Qt::TextWrapAnywhere,
                                            FData.Subjects.value(AIndex).SubjectID);
  return std::max<qreal>(20, std::ceil(LBox.height()) + 4);
}

qreal TReportDocument::Height(TBand ABand, int AIndex) const {
  switch (ABand) {
    case bPageHeader: return FHeaderHeight;
    case bResultHeader: return 58;
    case bResultRow: return SubjectNameHeight(AIndex);
    case bResultFooter: return Group() ? 86 : 12;
    case bStdHeader: return 30;
    case bStdRow: return 18;
    case bStdFooter: return 30;
    case bQcTrend: return 30 + 17.0 * FData.QcTrend.size();
    case bOdHeader: return 50;
    case bOdRow: return 18;
    case bOdFooter: return FNotesHeight;
    case bSummary: return 432 + 12 + 408;
    case bNewPage: return 0;
  }
  return 0;
}

void TReportDocument::Layout() {
  FHeaderHeight = 112 + std::max<qreal>(18, HtmlHeight(FData.ResultDesc, ContentWidth, ReportFont(12))) + 14;
  const QString LNotes = ThreeTube() ? MemoM3() : MemoM2();
  FNotesHeight = (ThreeTube() ? 236 : 220) + HtmlHeight(LNotes, ContentWidth, ReportFont(10.5)) + 10;

  // The bands in print order; the individual report repeats the results and
  // the standards for every subject.
  QList<TPlaced> LFlow;
  auto LAdd = [&LFlow](TBand ABand, int AIndex = 0, int ASubject = -1) { LFlow.append(TPlaced{ABand, AIndex, ASubject, 0}); };
  auto LChild = [&](int ASubject) {
    LAdd(bStdHeader, 0, ASubject);
    for (int i = 0; i < 4; ++i) LAdd(bStdRow, i, ASubject);
    LAdd(bStdFooter, 0, ASubject);
    if (ASubject < 0 && !FData.QcTrend.isEmpty()) LAdd(bQcTrend, 0, ASubject);
    LAdd(bOdHeader, 0, ASubject);
    if (ASubject < 0)
      for (int r = 0; r < PlateRows; ++r) LAdd(bOdRow, r, ASubject);
    else
      LAdd(bOdRow, 0, ASubject);
    LAdd(bOdFooter, 0, ASubject);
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
        if (i > 0) LAdd(bNewPage, 0, i);
        LAdd(bResultHeader, 0, i);
        LAdd(bResultRow, i, i);
        LAdd(bResultFooter, 0, i);
        LChild(i);
      }
      break;
    case TReportOptions::rtSingle:
      LAdd(bResultHeader, 0, FOptions.Subject);
      LAdd(bResultRow, FOptions.Subject, FOptions.Subject);
      LAdd(bResultFooter, 0, FOptions.Subject);
      LChild(FOptions.Subject);
      break;
  }
  if (FOptions.WithPictures) {
    LAdd(bNewPage);
    LAdd(bSummary);
  }

  FPages.clear();
  qreal y = 0;
  auto LNewPage = [&](int ASubject) {
    FPages.append(QList<TPlaced>{TPlaced{bPageHeader, 0, ASubject, 0}});
    y = FHeaderHeight;
  };
  LNewPage(LFlow.isEmpty() ? -1 : LFlow.first().Subject);
  for (const TPlaced& LBand : LFlow) {
    if (LBand.Band == bNewPage) {
      LNewPage(LBand.Subject);
      continue;
    }
    const qreal h = Height(LBand.Band, LBand.Index);
    if (y + h > ContentHeight && FPages.last().size() > 1) {
      LNewPage(LBand.Subject);
      // The standards' and raw data's headers repeat on every page they run onto.
      const TBand LHeader = LBand.Band == bStdRow ? bStdHeader
                            : LBand.Band == bOdRow ? bOdHeader
                            : (LBand.Band == bResultRow && FOptions.Type == TReportOptions::rtIndividual) ? bResultHeader
                                                                                                          : bNewPage;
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

QList<int> TReportDocument::PagesOfSubject(int k) const {
  QList<int> LPages;
  for (int i = 0; i < FPages.size(); ++i) {
    bool LHas = false;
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
    APainter.translate(0, LBand.Y);
    PaintBand(APainter, LBand, APage);
    APainter.restore();
  }
  if (!FData.ValidRun) PaintInvalidMark(APainter);
}

void TReportDocument::PaintInvalidMark(QPainter& p) const {
  // Across every page of a run that failed QC, over the values: they may be
  // read for troubleshooting, never taken for results.
  p.save();
  p.translate(ContentWidth / 2, ContentHeight / 2);
  p.rotate(-54);
  QFont LFont = ReportFont(54, true);
  p.setFont(LFont);
  p.setPen(QColor(0xC0, 0x00, 0x00, 0x70));
  const QString LText = InvalidRunText();
  const QRectF LBox(-ContentHeight / 2 - 60, -90, ContentHeight + 120, 180);
  p.drawText(LBox, Qt::AlignCenter | Qt::TextWordWrap, LText);
  p.restore();
}

QString TReportDocument::InvalidRunText() { return TReport::tr("INVALID RUN \u2013 NOT FOR REPORTING"); }

void TReportDocument::PaintBand(QPainter& p, const TPlaced& ABand, int APage) const {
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
    case bOdFooter: PaintOdFooter(p); break;
    case bSummary: PaintSummary(p); break;
    case bNewPage: break;
  }
}

void TReportDocument::PaintPageHeader(QPainter& p, int APage) const {
  p.drawPixmap(QRectF(0, 0, 200, 80), LogoPixmap(400, 160), QRectF(0, 0, 400, 160));
  Text(p, QRectF(0, 84, 260, 18), Qt::AlignLeft | Qt::AlignVCenter, FData.ExeVer, ReportFont(10));
  Text(p, QRectF(220, 0, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, TReport::tr("Tavrin Result"), ReportFont(22, true));
  if (Group())
    Text(p, QRectF(ContentWidth - 120, 0, 120, 16), Qt::AlignRight | Qt::AlignVCenter,
         QStringLiteral("%1 / %2").arg(APage + 1).arg(PageCount()), ReportFont(10));
  // The run date's label names the order it is written in.
  const QString LDateLabel = FData.RunDateLabel.isEmpty() ? TReport::tr("Run Date:")
                                                          : TReport::tr("Run Date (%1):").arg(FData.RunDateLabel);
  const QStringList LLabels = {LDateLabel, TReport::tr("Operator:"), TReport::tr("Run Number:"), TReport::tr("Kit Batch Number:")};
  const QStringList LValues = {FData.RunDate, FData.Operator, FData.RunNumber, FData.KitBatchNumber};
  for (int i = 0; i < 4; ++i) {
    const qreal y = 22 + i * 19;
    Text(p, QRectF(420, y, 140, 18), Qt::AlignRight | Qt::AlignVCenter, LLabels[i], ReportFont(11.5, true));
    Text(p, QRectF(566, y, ContentWidth - 566, 18), Qt::AlignLeft | Qt::AlignVCenter, LValues[i], ReportFont(11.5));
  }
  Html(p, QRectF(0, 112, ContentWidth, FHeaderHeight - 126), FData.ResultDesc, ReportFont(12));
  Rule(p, 0, FHeaderHeight - 6, ContentWidth, 1.2);
}

QList<QPair<qreal, qreal>> TReportDocument::ResultColumns() const {
  // Hidden Mitogen columns close up: every shown column follows the last.
  QList<qreal> LWidths = {184, 78, 78};
  if (ThreeTube()) LWidths << 78;
  LWidths << 78;
  if (ThreeTube()) LWidths << 78;
  LWidths << 99;
  QList<QPair<qreal, qreal>> LColumns;
  qreal x = 0;
  for (const qreal w : LWidths) {
    LColumns << qMakePair(x, w);
    x += w;
  }
  return LColumns;
}

void TReportDocument::PaintResultHeader(QPainter& p) const {
  Text(p, QRectF(0, 4, 300, 22), Qt::AlignLeft | Qt::AlignVCenter, TReport::tr("Results (IU/mL)"), ReportFont(14, true));
  const auto LColumns = ResultColumns();
  const qreal LRight = LColumns.last().first + LColumns.last().second;
  DoubleRule(p, 0, 30, LRight);
  QStringList LLabels = {TReport::tr("Subject ID"), TReport::tr("Nil"), TReport::tr("TB Ag")};
  if (ThreeTube()) LLabels << TReport::tr("Mitogen");
  LLabels << TReport::tr("TB Ag-Nil");
  if (ThreeTube()) LLabels << TReport::tr("Mitogen-Nil");
  LLabels << TReport::tr("Result");
  for (int i = 0; i < LColumns.size(); ++i) {
    const int LAlign = i == 0 ? Qt::AlignLeft : (i == LColumns.size() - 1 ? Qt::AlignLeft : Qt::AlignHCenter);
    Text(p, QRectF(LColumns[i].first + 2, 34, LColumns[i].second - 4, 20), LAlign | Qt::AlignVCenter, LLabels[i],
         ReportFont(10.5, true));
  }
  Rule(p, 0, 56, LRight);
}

void TReportDocument::PaintResultRow(QPainter& p, int AIndex) const {
  const TReportSubject ASubject = FData.Subjects.value(AIndex);
  const qreal LHeight = SubjectNameHeight(AIndex);
  QStringList LCells = {ASubject.SubjectID, ASubject.Nil, ASubject.TBAg};
  if (ThreeTube()) LCells << ASubject.Mitogen;
  LCells << ASubject.DiffTBAgNil;
  if (ThreeTube()) LCells << ASubject.DiffMtgNil;
  LCells << ASubject.Result;
  const auto LColumns = ResultColumns();
  for (int i = 0; i < LColumns.size(); ++i) {
    const bool LEdge = i == 0 || i == LColumns.size() - 1;
    const bool LResult = i == LColumns.size() - 1;
    const bool LIndeterminate = LResult && ASubject.Result == QLatin1String("INDETERMINATE");
    // POSITIVE bold, INDETERMINATE bold italic: both stand out in black and white.
    QFont LFont = ReportFont(11.5, LResult && (ASubject.Result == QLatin1String("POSITIVE") || LIndeterminate));
    LFont.setItalic(LIndeterminate);
    if (i == 0)
      Text(p, QRectF(LColumns[i].first + 4, 2, LColumns[i].second - 8, LHeight - 4),
           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere, LCells[i], LFont);
    else
      Text(p, QRectF(LColumns[i].first + 4, 0, LColumns[i].second - 8, LHeight),
           (LEdge ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter, LCells[i], LFont);
    Rule(p, LColumns[i].first + 1, LHeight - 0.5, LColumns[i].first + LColumns[i].second - 1, 0.5);
  }
}

void TReportDocument::PaintResultFooter(QPainter& p) const {
  const auto LColumns = ResultColumns();
  DoubleRule(p, 0, 2, LColumns.last().first + LColumns.last().second);
  if (!Group()) return;
  Text(p, QRectF(0, 44, 80, 20), Qt::AlignLeft | Qt::AlignBottom, TReport::tr("Signature"), ReportFont(11.5, true));
  Rule(p, 84, 62, 340, 0.8);
  Text(p, QRectF(400, 44, 50, 20), Qt::AlignLeft | Qt::AlignBottom, TReport::tr("Date"), ReportFont(11.5, true));
  Rule(p, 452, 62, ContentWidth, 0.8);
}

void TReportDocument::PaintStdHeader(QPainter& p) const {
  const QStringList LLabels = {TReport::tr("Std"), TReport::tr("Conc"), TReport::tr("% CV"), TReport::tr("Mean"), TReport::tr("QC Result")};
  for (int i = 0; i < 5; ++i)
    Text(p, QRectF(i * 96.0, 8, 96, 20), Qt::AlignHCenter | Qt::AlignVCenter, LLabels[i], ReportFont(11.5, true));
  Rule(p, 0, 29, 5 * 96.0);
}

void TReportDocument::PaintStdRow(QPainter& p, int ARow) const {
  const std::array<QString, 5>& LRow = FData.Standards[static_cast<size_t>(ARow)];
  for (int i = 0; i < 5; ++i)
    Text(p, QRectF(i * 96.0, 0, 96, 18), Qt::AlignHCenter | Qt::AlignVCenter, LRow[static_cast<size_t>(i)],
         ReportFont(11.5));
}

void TReportDocument::PaintStdFooter(QPainter& p) const {
  const QStringList LParts = {TReport::tr("Intercept: ") + FData.Intercept + QStringLiteral("     "),
                              TReport::tr("Slope: ") + FData.Slope + QStringLiteral("     "),
                              TReport::tr("Correlation Coefficient: ") + FData.CorrelCoef + QStringLiteral("     ")};
  const QFont LFont = ReportFont(11.5);
  p.setFont(LFont);
  qreal x = 0;
  for (const QString& LPart : LParts) {
    Text(p, QRectF(x, 6, ContentWidth - x, 20), Qt::AlignLeft | Qt::AlignVCenter, LPart, LFont);
    x += p.fontMetrics().horizontalAdvance(LPart);
  }
}

void TReportDocument::PaintQcTrend(QPainter& p) const {
  Text(p, QRectF(0, 6, ContentWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
       TReport::tr("QC trend across runs (Westgard rules)"), ReportFont(11.5, true));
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
  Text(p, QRectF(0, 4, 300, 22), Qt::AlignLeft | Qt::AlignVCenter, TReport::tr("Raw Data(OD)"), ReportFont(14, true));
  const int k = ThreeTube() ? 2 : 1;
  static const char* const LTubes[] = {QT_TRANSLATE_NOOP("TReport", "Nil"), QT_TRANSLATE_NOOP("TReport", "Tb Ag"),
                                       QT_TRANSLATE_NOOP("TReport", "Mitogen")};
  for (int n = 0; n <= PlateCols; ++n) {
    QString LLabel = n == 0 ? QString() : QString::number(n);
    if (n > k && (!Group() || n > FData.ColCount)) continue;
    if (!Group()) LLabel = QCoreApplication::translate("TReport", LTubes[n]);
    Text(p, QRectF(54.0 * n, 28, 54, 20), Qt::AlignHCenter | Qt::AlignVCenter, LLabel, ReportFont(11.5, true));
  }
  Rule(p, 0, 49, Group() ? 54.0 * (std::min(FData.ColCount, PlateCols) + 1) : 54.0 * (k + 1));
}

void TReportDocument::PaintOdRow(QPainter& p, int ARow, int ASubject) const {
  if (Group()) {
    const QStringList& LCells = FData.OdRows[static_cast<size_t>(ARow)];
    for (int n = 0; n < LCells.size(); ++n)
      Html(p, QRectF(54.0 * n, 1, 54, 17), LCells[n], ReportFont(11), true, true);
    return;
  }
  // One line with the subject's own tubes under "Nil", "Tb Ag"[, "Mitogen"].
  const TReportSubject LSubject = FData.Subjects.value(ASubject);
  for (int n = 0; n < LSubject.TubeOds.size(); ++n)
    Html(p, QRectF(54.0 * n, 1, 54, 17), LSubject.TubeOds[n], ReportFont(11), true, true);
}

void TReportDocument::PaintInterpretation(QPainter& p, qreal ATop, bool AThreeTube) const {
  const QString LNotLikely = TReport::tr("<I>M.tuberculosis</i> infection NOT likely");
  const QString LLikely = TReport::tr("<i>M.tuberculosis</i> infection likely");
  const QString LIndet = TReport::tr("Results are indeterminate for") + QStringLiteral("<br>") + TReport::tr("TB Antigen responsiveness");
  // Cells are rich text: plain texts are escaped ("<" is not a tag).
  auto E = [](const QString& AText) { return AText.toHtmlEscaped(); };
  const QString LLess = E(TReport::tr("\u2265 0.35 and < 25% of Nil value"));
  const QString LMore = E(TReport::tr("\u2265 0.35 and \u2265 25% of Nil value"));
  if (!AThreeTube) {
    DrawTable(p, ATop, {90, 230, 110, 288},
              {TReport::tr("Nil") + QStringLiteral("<br>") + TReport::tr("(IU/mL)"),
               TReport::tr("TB Antigen minus Nil") + QStringLiteral("<br>") + TReport::tr("(IU/mL)"),
               TReport::tr("Tavrin") + QStringLiteral("<br>") + TReport::tr("Result"), TReport::tr("Report/Interpretation")},
              {20, 20, 20, 32},
              {{0, 0, 3, QStringLiteral("\u2264 8.0")},
               {0, 1, 1, E(QStringLiteral("< 0.35"))},
               {1, 1, 1, LLess},
               {2, 1, 1, LMore},
               {0, 2, 2, TReport::tr("Negative")},
               {2, 2, 1, TReport::tr("Positive")},
               {0, 3, 2, LNotLikely},
               {2, 3, 1, LLikely},
               {3, 0, 1, E(QStringLiteral(">8.0"))},
               {3, 1, 1, TReport::tr("Any")},
               {3, 2, 1, TReport::tr("Indeterminate")},
               {3, 3, 1, LIndet}});
    return;
  }
  DrawTable(p, ATop, {70, 190, 130, 95, 233},
            {TReport::tr("Nil") + QStringLiteral("<br>") + TReport::tr("(IU/mL)"),
             TReport::tr("TB Antigen minus Nil") + QStringLiteral("<br>") + TReport::tr("(IU/mL)"),
             TReport::tr("Mitogen minus Nil") + QStringLiteral("<br>") + TReport::tr("(IU/mL)"),
             TReport::tr("Tavrin") + QStringLiteral("<br>") + TReport::tr("Result"), TReport::tr("Report/Interpretation")},
            {20, 20, 20, 20, 20, 20},
            {{0, 0, 5, QStringLiteral("\u2264 8.0")},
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
             {0, 3, 2, TReport::tr("Negative")},
             {2, 3, 1, TReport::tr("Positive")},
             {3, 3, 3, TReport::tr("Indeterminate")},
             {0, 4, 2, LNotLikely},
             {2, 4, 1, LLikely},
             {3, 4, 3, LIndet},
             {5, 0, 1, E(QStringLiteral(">8.0"))},
             {5, 1, 1, TReport::tr("Any")},
             {5, 2, 1, TReport::tr("Any")}});
}

void TReportDocument::PaintOdFooter(QPainter& p) const {
  Rule(p, 0, 6, ContentWidth, 0.8, Qt::DashLine);
  const QString LNote = TReport::tr("Tavrin results are interpreted as follows:") + QStringLiteral("<br><br><b>") +
                        TReport::tr("Diagnosing or excluding tuberculosis disease and judging the probability of latent "
                           "infection require epidemiological, historical, medical and diagnostic findings to be "
                           "considered together with Tavrin results.") +
                        QStringLiteral("</b>");
  Html(p, QRectF(0, 12, ContentWidth, 66), LNote, ReportFont(10.5));
  // The three-tube table is designed below the two-tube one and moved up.
  PaintInterpretation(p, ThreeTube() ? 190 - 120 : 78, ThreeTube());
  const qreal LTop = ThreeTube() ? 236 : 220;
  Html(p, QRectF(0, LTop, ContentWidth, FNotesHeight - LTop), ThreeTube() ? MemoM3() : MemoM2(), ReportFont(10.5));
}

void TReportDocument::PaintSummary(QPainter& p) const {
  // Drawn, not copied from the window: sharp on paper at any size.
  const qreal LChartLeft = (ContentWidth - 592) / 2;
  TCurveLook::PaintCurve(p, QRectF(LChartLeft, 0, 592, 432), FData.Curve);
  // The plate keeps its proportions inside its 712 x 408 frame.
  const QSizeF LPlate = TPlateLook::PlateSize(FData.Plate);
  QSizeF LSize = LPlate;
  LSize.scale(712, 408, Qt::KeepAspectRatio);
  p.save();
  p.translate((ContentWidth - LSize.width()) / 2, 444);
  p.scale(LSize.width() / LPlate.width(), LSize.height() / LPlate.height());
  TPlateLook::PaintPlate(p, FData.Plate);
  p.restore();
}

void TReportDocument::Print(QPagedPaintDevice& ADevice, const QList<int>& APages) const {
  QList<int> LPages = APages;
  if (LPages.isEmpty())
    for (int i = 0; i < PageCount(); ++i) LPages << i;
  QPainter LPainter(&ADevice);
  Smooth(LPainter);
  const qreal LScale = ADevice.width() / ContentWidth;
  for (int i = 0; i < LPages.size(); ++i) {
    if (i > 0) ADevice.newPage();
    LPainter.save();
    LPainter.scale(LScale, LScale);
    PaintPage(LPainter, LPages[i]);
    LPainter.restore();
  }
}

QImage TReportDocument::PageImage(int APage, int AWidth) const {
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
  const TPdfInfo LInfo{LData.KitBatchNumber + LData.Operator, LData.Operator, LSubject,
                       QStringLiteral("Tavrin ") + LData.ProgramVersion, QDateTime::currentDateTime()};
  {
    QPdfWriter LWriter(&LBuffer);
    LWriter.setPageLayout(TReportDocument::PageLayout());
    LWriter.setResolution(600);
    LWriter.setTitle(LInfo.Title);
    LWriter.setCreator(LInfo.Creator);
    ADocument.Print(LWriter, APages);
  }
  return WithPdfInfo(LBuffer.data(), LInfo);
}

QList<QByteArray> ReportPdfFiles(const TReportDocument& ADocument) {
  if (ADocument.Options().Type != TReportOptions::rtIndividual) return {ReportPdfBytes(ADocument)};
  QList<QByteArray> LFiles;
  for (int k = 0; k < ADocument.Data().Subjects.size(); ++k)
    LFiles << ReportPdfBytes(ADocument, ADocument.PagesOfSubject(k));
  return LFiles;
}
