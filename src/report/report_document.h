// The report's pages: laid out once from the report's values and painted
// onto any paint device — the preview, a printer, a PDF file, an image.
//
// Everything is laid out in design units of 1/96 inch on an A4 page with
// 10 mm margins (718 x 1047 units of content); a device's painter is scaled
// to its resolution.
#pragma once

#include "core/base/file_write.h"
#include "core/results/report_data.h"

#include <QImage>
#include <QList>
#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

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

  // What marks every page of a run that failed QC.
  static QString InvalidRunText();
  // The interpretation notes of the two kits (rich text, translated).
  static QString MemoM2();
  static QString MemoM3();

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
    bOdFooter,
    bSummary,
    bNewPage
  };
  struct TPlaced {
    TBand Band;
    int Index = 0;    // the row of a data band
    int Subject = -1;  // the subject whose page this is (individual and single reports)
    qreal Y = 0;
  };
  void Layout();
  qreal Height(TBand ABand, int AIndex) const;
  void PaintBand(QPainter& p, const TPlaced& ABand, int APage) const;
  void PaintPageHeader(QPainter& p, int APage) const;
  void PaintResultHeader(QPainter& p) const;
  void PaintResultRow(QPainter& p, int AIndex) const;
  qreal SubjectNameHeight(int AIndex) const;
  void PaintResultFooter(QPainter& p) const;
  void PaintStdHeader(QPainter& p) const;
  void PaintStdRow(QPainter& p, int ARow) const;
  void PaintStdFooter(QPainter& p) const;
  void PaintQcTrend(QPainter& p) const;
  void PaintOdHeader(QPainter& p) const;
  void PaintOdRow(QPainter& p, int ARow, int ASubject) const;
  void PaintOdFooter(QPainter& p) const;
  void PaintSummary(QPainter& p) const;
  void PaintInvalidMark(QPainter& p) const;
  void PaintInterpretation(QPainter& p, qreal ATop, bool AThreeTube) const;
  QList<QPair<qreal, qreal>> ResultColumns() const;  // x, width per shown column
  bool ThreeTube() const { return FData.Kind == cmNil_Antigen_Mitogen; }
  bool Group() const { return FOptions.Type == TReportOptions::rtGroup; }

  TReportData FData;
  TReportOptions FOptions;
  QList<QList<TPlaced>> FPages;
  qreal FHeaderHeight = 0;
  qreal FNotesHeight = 0;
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
