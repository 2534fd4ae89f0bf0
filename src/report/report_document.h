// The report's pages: laid out once from the report's values and painted
// onto any paint device — the preview, a printer, a PDF file, an image.
//
// Everything is laid out in design units of 1/96 inch on an A4 page with
// 10 mm margins (718 x 1047 units of content); a device's painter is scaled
// to its resolution.
#pragma once

#include "core/base/file_write.h"
#include "core/results/report_data.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QTransform>

class QPainter;
class QPagedPaintDevice;

// What the pages printed where, in design units from the top left of a
// page's content: every text with the box it was laid out to fit (a table
// cell, a line of the header, the width of the page) and the rectangle of
// each of its lines, and the pictures. A page is checked from it for a text
// that is cut, leaves its box or the page, or lies over another.
struct TPrintedText {
  int Page = 0;
  QString Text;
  QRectF Box;
  QList<QRectF> Lines;
};
struct TPrintLog {
  QList<TPrintedText> Texts;
  QList<QPair<int, QRectF>> Pictures;  // page, rectangle
};

class TReportDocument {
 public:
  static constexpr qreal ContentWidth = 718;
  static constexpr qreal ContentHeight = 1047;
  static QPageLayout PageLayout();

  // The pictures are painted from the data's Plate and Curve when the
  // options ask for them.
  TReportDocument(const TReportData& AData, const TReportOptions& AOptions);

  int PageCount() const { return static_cast<int>(FPages.size()); }
  // The pages that belong to subject k in the individual report.
  QList<int> PagesOfSubject(int k) const;
  // Paints one page; the painter's origin is the top left of the content
  // area and its unit is a design unit.
  void PaintPage(QPainter& APainter, int APage) const;
  // Paints APages (all when empty) onto a paged device, one per page.
  void Print(QPagedPaintDevice& ADevice, const QList<int>& APages = {}) const;
  QImage PageImage(int APage, int AWidth) const;
  const TReportData& Data() const { return FData; }
  const TReportOptions& Options() const { return FOptions; }
  // Every page painted from now on is recorded into ALog (nothing when null).
  void SetPrintLog(TPrintLog* ALog) const { FLog = ALog; }

  // What marks every page of a run that failed QC.
  static QString InvalidRunText();
  // The interpretation notes of the two kits (rich text, translated).
  static QString MemoM2();
  static QString MemoM3();
  static QString MemoM4();

 private:
  enum TBand {
    bPageHeader,
    bResultHeader,
    bResultRow,
    bResultFooter,
    bStdHeader,
    bStdRow,
    bStdFooter,
    bQcTrend,
    bOdHeader,
    bOdRow,
    bNotes,  // the interpretation table with the note that introduces it
    bMemo,   // one paragraph of the kit's notes
    bSummary,
    bNewPage
  };
  struct TPlaced {
    TBand Band;
    int Index = 0;    // the row of a data band
    int Subject = -1;  // the subject whose page this is (individual and single reports)
    qreal Y = 0;
  };
  // A table column: its left edge and width.
  struct TColumn {
    qreal X = 0;
    qreal Width = 0;
  };
  // A cell of the interpretation table; it may span rows.
  struct TCell {
    int Row;
    int Col;
    int RowSpan;
    QString Html;
  };
  // The interpretation table laid out: heads, cells, and the measured
  // columns and rows.
  struct TGrid {
    QStringList Heads;
    QList<TCell> Cells;
    QList<TColumn> Columns;
    QList<qreal> Rows;  // heights
    qreal HeadHeight = 0;
    qreal Height() const;
  };
  void Layout();
  void LayoutHeader();
  void LayoutTables();
  void LayoutNotes();
  qreal Height(TBand ABand, int AIndex) const;
  void PaintBand(QPainter& p, const TPlaced& ABand, int APage) const;
  void PaintPageHeader(QPainter& p, int APage) const;
  void PaintResultHeader(QPainter& p) const;
  void PaintResultRow(QPainter& p, int AIndex) const;
  void PaintResultFooter(QPainter& p) const;
  void PaintStdHeader(QPainter& p) const;
  void PaintStdRow(QPainter& p, int ARow) const;
  void PaintStdFooter(QPainter& p) const;
  void PaintQcTrend(QPainter& p) const;
  void PaintOdHeader(QPainter& p) const;
  void PaintOdRow(QPainter& p, int ARow, int ASubject) const;
  void PaintNotes(QPainter& p) const;
  void PaintMemo(QPainter& p, int AParagraph) const;
  void PaintSummary(QPainter& p) const;
  void PaintInvalidMark(QPainter& p) const;
  QStringList HeaderLabels() const;
  QStringList HeaderValues() const;
  void PaintGrid(QPainter& p, qreal ATop, const TGrid& AGrid) const;
  QStringList ResultHeads() const;
  QStringList ResultCells(int AIndex) const;
  // The raw data's heads of a subject's tubes, in the kit's order.
  QStringList OdTubeHeads() const;
  QFont ResultFont(int AColumn, const QString& AText) const;
  TGrid Interpretation() const;
  QStringList StdFooterParts() const;
  bool HasMitogen() const { return FData.TubeLabels.contains(QStringLiteral("Mitogen")); }
  bool SeveralAntigens() const { return FData.AntigenTubes > 1; }
  bool Group() const { return FOptions.Type == TReportOptions::rtGroup; }

  // Painting that records into the print log.
  void Text(QPainter& p, const QRectF& ARect, int AFlags, const QString& AText, const QFont& AFont,
            const QColor& AColour = QColor(0x20, 0x20, 0x20)) const;
  void Html(QPainter& p, const QRectF& ARect, const QString& AHtml, const QFont& AFont, bool ACentre = false,
            bool AMiddle = false) const;
  void Picture(QPainter& p, const QRectF& ARect) const;
  QRectF OnPage(QPainter& p, const QRectF& ARect) const;

  TReportData FData;
  TReportOptions FOptions;
  QList<QList<TPlaced>> FPages;
  // The measured layout.
  qreal FHeaderHeight = 0;
  QRectF FTitleBox;
  qreal FLabelX = 0;       // the run's labels end here; their values follow
  QList<qreal> FInfoRows;  // top of each label row, and the bottom of the last
  qreal FDescTop = 0;
  QList<TColumn> FResultColumns;
  qreal FResultHeadHeight = 0;
  QList<qreal> FResultRows;
  QList<TColumn> FStdColumns;
  QList<QList<int>> FStdFooterLines;  // the footer's parts on each line
  QList<TColumn> FOdColumns;
  qreal FNoteHeight = 0;
  TGrid FGrid;
  QStringList FMemo;  // paragraphs
  QList<qreal> FMemoHeights;
  // The print log and where the band being painted lies.
  mutable TPrintLog* FLog = nullptr;
  mutable int FLogPage = 0;
  mutable QTransform FLogBand;
  mutable qreal FLogY = 0;
  mutable bool FInBand = false;
};

// The report as a PDF document (document information set as the program
// sets it), and written to a file. APages: all when empty.
QByteArray ReportPdfBytes(const TReportDocument& ADocument, const QList<int>& APages = {});
// The report's files' contents: the whole report, or for the individual
// report one file per subject (in the order of the data's subjects).
QList<QByteArray> ReportPdfFiles(const TReportDocument& ADocument);
inline void WriteReportPdf(const TReportDocument& ADocument, const QString& AFileName, const QList<int>& APages = {}) {
  SaveFileBytes(AFileName, ReportPdfBytes(ADocument, APages));
}
