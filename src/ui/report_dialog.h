// "Print Preview": the group, individual and single-subject reports, shown,
// printed or saved as PDF.
#pragma once

#include "ui/view_base.h"
#include "report/report_document.h"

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

class TvReport : public TvDlg {
  Q_OBJECT
 public:
  // AMtrl: the subject view, whose page on top chooses the kit reported.
  TvReport(QWidget* AParent, TvCalcMtrl* AMtrl);
  ~TvReport() override;
  static void Open(QWidget* AParent, TvCalcMtrl* AMtrl);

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

  // The report of a calculation. A single-subject report of the subject at
  // plate position ASampleIdx shows that subject with its own kit; any other
  // report shows the subjects of AKind. Pictures are drawn for print.
  static TReportDocument Document(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl,
                                  TReportOptions AOptions, TCriteriaMaterial AKind, int ASampleIdx = -1);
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
