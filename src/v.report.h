// "Print Preview": the group, individual and single-subject reports, shown,
// printed or saved as PDF.
#pragma once

#include "baselib/source/utils/mvw.vForm.h"
#include "v.report.pages.h"

#include <QPrinter>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPrintPreviewWidget;
class QPushButton;
class QSpinBox;
class TvCalcMtrl;
class TvCalcStd;
class TvRawdata;

class TvReport : public TvDlg {
  Q_OBJECT
 public:
  TvReport(QWidget* AParent, TvRawdata* ARawdata, TvCalcStd* AStd, TvCalcMtrl* AMtrl);
  ~TvReport() override;
  static void Open(QWidget* AParent, TvRawdata* ARawdata, TvCalcStd* AStd, TvCalcMtrl* AMtrl);

  // Prepares the report for the current settings and shows it.
  void Initialize();
  // Saves the report as PDF into the PDF folder and closes; the files written.
  QStringList SavePdf();
  void PrintReport();

  const TReportDocument* Document() const { return FDocument.get(); }
  QComboBox* ComboReportType() const { return FComboReportType; }
  QComboBox* ComboSubID() const { return FComboSubID; }
  QComboBox* ComboPrinter() const { return FComboPrinter; }
  QCheckBox* CheckImgPrint() const { return FCheckImgPrint; }
  QSpinBox* EditCopies() const { return FEditCopies; }
  QPushButton* ButtonPDF() const { return FButtonPDF; }
  QListWidget* Thumbnails() const { return FThumbs; }
  QPrintPreviewWidget* Preview() const { return FPreview; }

  // The files a report is saved to: AFolder/ABase.pdf, or one per subject
  // (ABase + the subject's name) for the individual report; never an
  // existing file's name.
  static QStringList PdfFileNames(const TReportDocument& ADocument, const QString& AFolder, const QString& ABase);
  // Writes the files PdfFileNames gives; returns them.
  static QStringList WritePdfFiles(const TReportDocument& ADocument, const QString& AFolder, const QString& ABase);

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void Retranslate() override;
  void FillPrinters();
  void FillSubjects();
  void FillThumbnails();
  TReportOptions Options() const;

  TvRawdata* FRawdata;
  TvCalcStd* FStd;
  TvCalcMtrl* FMtrl;
  QPrinter FPrinter;
  std::unique_ptr<TReportDocument> FDocument;
  QLabel* FCaptionPrint;
  QLabel* FCaptionPrinter;
  QLabel* FCaptionSettings;
  QLabel* FCaptionCopies;
  QLabel* FCaptionSubject;
  QPushButton* FButtonPrint;
  QPushButton* FButtonPDF;
  QSpinBox* FEditCopies;
  QComboBox* FComboPrinter;
  QLabel* FLabelPrinterProperty;
  QCheckBox* FCheckImgPrint;
  QComboBox* FComboReportType;
  QComboBox* FComboSubID;
  QPushButton* FButtonClose;
  QListWidget* FThumbs;
  QPrintPreviewWidget* FPreview;
};
