/*
 * Makes a report from the application's current raw data, standard curve and subject results,
 * shows it as pages and thumbnails, and prints it or saves it as PDF. A change of report type,
 * subject or pictures runs Initialize, which replaces FDocument and then refreshes the preview;
 * the preview in turn asks for painting, which prints FDocument onto the printer it is given.
 * Printing and saving use that same FDocument, so they give out the report last made. Preview,
 * printer settings and the print dialog share FPrinter. The lists must be filled before the first
 * Initialize, because the report's options and subject are read from them.
 */
#include "ui/report_dialog.h"

#include "core/history/audit.h"

#include "report/drawn_art.h"
#include "ui/dialogs.h"
#include "ui/printing.h"
#include "core/calc/subjects.h"
#include "core/calc/standards.h"
#include "core/plate/plate.h"
#include "core/services.h"
#include "core/settings/localisation.h"
#include "core/settings/options.h"
#include "ui/subjects_view.h"
#include "ui/standards_view.h"
#include "ui/language_dialog.h"
#include "ui/plate_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

QLabel* Caption(QWidget* AParent, int APixels) {
  auto* LLabel = new QLabel(AParent);
  QFont LFont = LLabel->font();
  LFont.setBold(true);
  LFont.setPixelSize(TvFramework::TextPixels(APixels));
  LLabel->setFont(LFont);
  return LLabel;
}

}  // namespace

TvReport::TvReport(QWidget* AParent, TvCalcMtrl* AMtrl)
    : TvDlg(AParent, staticMetaObject), FMtrl(AMtrl), FPrinter(QPrinter::HighResolution) {
  setObjectName(QStringLiteral("TvReport"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  FPrinter.setPageLayout(TReportDocument::PageLayout());

  auto* LLayout = new QHBoxLayout(this);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->setSpacing(0);
  // The settings at least as wide as designed, wider where the language's
  // captions need it.
  auto* LSide = new QWidget(this);
  LSide->setObjectName(QStringLiteral("PanelSettings"));
  LSide->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* LSideLayout = new QVBoxLayout(LSide);
  LSideLayout->setContentsMargins(12, 12, 12, 12);
  LSideLayout->setSpacing(6);
  // An empty spacer holds the panel open: 230 - 24 = 206 pixels, plus the 12-pixel margin on
  // either side, makes 230. Changing the margins means changing the 24 too.
  LSideLayout->addSpacerItem(new QSpacerItem(230 - 24, 0, QSizePolicy::Fixed, QSizePolicy::Fixed));
  FCaptionPrint = Caption(LSide, 20);
  FButtonPrint = new QPushButton(ArtIcon(TArt::Print), QString(), LSide);
  FButtonPrint->setObjectName(QStringLiteral("ButtonPrint"));
  FButtonPDF = new QPushButton(ArtIcon(TArt::Pdf), QString(), LSide);
  FButtonPDF->setObjectName(QStringLiteral("ButtonPDF"));
  for (QPushButton* b : {FButtonPrint, FButtonPDF}) {
    b->setIconSize(QSize(32, 32));
    b->setMinimumHeight(44);
    // Without this, as with the Close button below, Enter pressed in another field of the dialog
    // could click the button.
    b->setAutoDefault(false);
  }
  FCaptionCopies = new QLabel(LSide);
  FEditCopies = new QSpinBox(LSide);
  FEditCopies->setObjectName(QStringLiteral("EditCopies"));
  FEditCopies->setRange(1, 99);
  FEditCopies->setValue(1);
  auto* LCopies = new QHBoxLayout();
  LCopies->addWidget(FCaptionCopies);
  LCopies->addWidget(FEditCopies, 1);
  FCaptionPrinter = Caption(LSide, 13);
  FComboPrinter = new QComboBox(LSide);
  FComboPrinter->setObjectName(QStringLiteral("ComboPrinter"));
  FLabelPrinterProperty = new QLabel(LSide);
  FLabelPrinterProperty->setObjectName(QStringLiteral("LabelPrinterProperty"));
  FLabelPrinterProperty->setCursor(Qt::PointingHandCursor);
  FLabelPrinterProperty->setTextFormat(Qt::RichText);
  FCaptionSettings = Caption(LSide, 13);
  FCheckImgPrint = new QCheckBox(LSide);
  FCheckImgPrint->setObjectName(QStringLiteral("CheckImgPrint"));
  FComboReportType = new QComboBox(LSide);
  FComboReportType->setObjectName(QStringLiteral("ComboReportType"));
  FComboReportType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  FCaptionSubject = new QLabel(LSide);
  FComboSubID = new QComboBox(LSide);
  FComboSubID->setObjectName(QStringLiteral("ComboSubID"));
  // Disabled to match the first report type, the group report; the handler of the type list
  // enables it for a single subject.
  FComboSubID->setEnabled(false);
  FButtonClose = new QPushButton(LSide);
  FButtonClose->setAutoDefault(false);
  FCheckImgPrint->setText(QString());
  for (QWidget* w : std::initializer_list<QWidget*>{FCaptionPrint, FButtonPrint, FButtonPDF}) LSideLayout->addWidget(w);
  LSideLayout->addLayout(LCopies);
  LSideLayout->addSpacing(10);
  for (QWidget* w : std::initializer_list<QWidget*>{FCaptionPrinter, FComboPrinter, FLabelPrinterProperty}) LSideLayout->addWidget(w);
  LSideLayout->addSpacing(10);
  for (QWidget* w : std::initializer_list<QWidget*>{FCaptionSettings, FCheckImgPrint, FComboReportType, FCaptionSubject, FComboSubID})
    LSideLayout->addWidget(w);
  LSideLayout->addStretch(1);
  LSideLayout->addWidget(FButtonClose);
  LLayout->addWidget(LSide);

  FThumbs = new QListWidget(this);
  FThumbs->setObjectName(QStringLiteral("Thumbnails"));
  FThumbs->setViewMode(QListView::IconMode);
  FThumbs->setFlow(QListView::TopToBottom);
  FThumbs->setWrapping(false);
  FThumbs->setIconSize(QSize(110, 156));
  FThumbs->setFixedWidth(150);
  FThumbs->setMovement(QListView::Static);
  FThumbs->setStyleSheet(QStringLiteral("QListWidget { background: rgb(223, 223, 223); border: 1px solid #A0A0A0; }"));
  // Wheel events reach a scrolling list through its viewport, so the filter has to watch that and
  // not the list itself.
  FThumbs->viewport()->installEventFilter(this);
  LLayout->addWidget(FThumbs);
  FPreview = new QPrintPreviewWidget(&FPrinter, this);
  FPreview->setObjectName(QStringLiteral("frxPreview"));
  FPreview->setZoomMode(QPrintPreviewWidget::FitToWidth);
  LLayout->addWidget(FPreview, 1);

  connect(FPreview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* APrinter) {
    if (FDocument) FDocument->Print(*APrinter);
  });
  // Rows count from 0 and pages from 1, so row 0 shows page 1. The row is -1 when nothing is
  // current, as after the list is cleared, and the preview then stays where it is.
  connect(FThumbs, &QListWidget::currentRowChanged, this, [this](int ARow) {
    if (ARow >= 0) FPreview->setCurrentPage(ARow + 1);
  });
  // The report is made again at once; the list keeps the keyboard's focus,
  // so the next key goes on choosing.
  connect(FComboReportType, &QComboBox::activated, this, [this](int AIndex) {
    Initialize();
    FComboSubID->setEnabled(AIndex == TReportOptions::rtSingle);
  });
  // The signal activated comes only from the operator's choice, so filling or translating the
  // lists in code doesn't make the report again.
  connect(FComboSubID, &QComboBox::activated, this, [this] { Initialize(); });
  connect(FCheckImgPrint, &QCheckBox::toggled, this, [this] { Initialize(); });
  connect(FComboPrinter, &QComboBox::activated, this, [this] {
    FPrinter.setPrinterName(FComboPrinter->currentData().toString());
  });
  connect(FLabelPrinterProperty, &QLabel::linkActivated, this, [this] {
    if (FComboPrinter->currentIndex() >= 0) TPrinterProperties::Open(this, FPrinter, FComboPrinter->currentData().toString());
  });
  connect(FButtonPrint, &QPushButton::clicked, this, [this] { PrintReport(); });
  connect(FButtonPDF, &QPushButton::clicked, this, [this] {
    QStringList LFiles;
    // On failure the dialog stays open and no files are listed. Closing after a success is done in
    // this handler, not in SavePdf, so a direct call of SavePdf leaves the dialog open.
    if (!TMessages::Guarded(this, [&] { LFiles = SavePdf(); })) return;
    QStringList LShown;
    for (const QString& LFile : LFiles) LShown << QDir::toNativeSeparators(LFile);
    TMessages::InformationList(this, tr("The report was saved as:"), LShown);
    accept();
  });
  connect(FButtonClose, &QPushButton::clicked, this, &QDialog::reject);

  Retranslate();
  if (AParent) {
    // The dialog is 30 pixels smaller than its parent each way and centred on it: a parent of 1200
    // by 800 at (100, 50) gives 1170 by 770 at (115, 65), if the layout's minimum size allows it.
    resize(AParent->width() - 30, AParent->height() - 30);
    move(AParent->geometry().center() - rect().center());
  } else {
    resize(1000, 700);
  }
  FillPrinters();
  FillSubjects();
  Initialize();
}

TvReport::~TvReport() = default;

void TvReport::Retranslate() {
  setWindowTitle(tr("Print Preview"));
  FCaptionPrint->setText(tr("Print"));
  FButtonPrint->setText(tr("&Print…"));
  FButtonPDF->setText(tr("&Save as PDF"));
  FCaptionCopies->setText(tr("Copies:"));
  FCaptionCopies->setBuddy(FEditCopies);
  FCaptionPrinter->setText(tr("Printer"));
  FCaptionPrinter->setBuddy(FComboPrinter);
  FThumbs->setAccessibleName(tr("Pages"));
  FLabelPrinterProperty->setText(QStringLiteral("<a href=\"properties\" style=\"color:#0000FF;\">%1</a>")
                                     .arg(tr("Printer Properties").toHtmlEscaped()));
  FCaptionSettings->setText(tr("Settings"));
  FCheckImgPrint->setText(tr("Print Standard Curve and Plate Formatting"));
  // Clearing the list drops the selection, so the position is carried over the change of language.
  // On the first call the list is empty and its -1 becomes 0, the group report.
  const int LType = std::max(0, FComboReportType->currentIndex());
  FComboReportType->clear();
  FComboReportType->addItems({tr("All Subjects (Group Report)"), tr("All Subjects (Individual Report)"),
                              tr("Single Subject Report")});
  FComboReportType->setCurrentIndex(LType);
  FComboReportType->setAccessibleName(tr("Report"));
  FCaptionSubject->setText(tr("Subject:"));
  FButtonClose->setText(tr("&Close"));
}

void TvReport::FillPrinters() {
  FComboPrinter->clear();
  const QString LDefault = QPrinterInfo::defaultPrinterName();
  for (const QString& LName : QPrinterInfo::availablePrinterNames()) {
    // The shown name loses its ampersands, while the item's data keeps the full name for the
    // printer calls: "R&D Laser" is shown as "RD Laser". Code that needs the printer must read the
    // data, not the text.
    QString LShown = LName;
    LShown.remove(QLatin1Char('&'));
    FComboPrinter->addItem(LShown, LName);
    if (LName == LDefault) FComboPrinter->setCurrentIndex(FComboPrinter->count() - 1);
  }
  FitDropDownCount(FComboPrinter, 8);
  FitDropDownWidth(FComboPrinter);
}

void TvReport::FillSubjects() {
  // Every subject with a result, by its identity; the report of one subject
  // is made from that subject, whichever kit's page is on top.
  FComboSubID->clear();
  const TMtrlCalculator& LMtrl = GetMtrlCalculator();
  const QStringList LIDs = GetRawdata().IDArray();
  const QMap<int, TSubjectRef> LSubjects = SubjectsInPlateOrder(LMtrl);
  // The map gives its keys in ascending order. Each key picks the subject's identity from LIDs and
  // is stored as the item's data, from where Initialize hands it on as the sample index; the row
  // number can't serve, as positions without a result leave gaps.
  for (auto LIt = LSubjects.cbegin(); LIt != LSubjects.cend(); ++LIt)
    FComboSubID->addItem(LIDs.value(LIt.key()), LIt.key());
  FComboSubID->setCurrentIndex(FComboSubID->count() > 0 ? 0 : -1);
  FitDropDownCount(FComboSubID, 10);
  FitDropDownWidth(FComboSubID);
}

TReportOptions TvReport::Options() const {
  TReportOptions LOptions;
  // The row is cast straight to the type, so the entries Retranslate adds must stay in the order
  // of the TType values. With no row chosen, -1 is raised to 0.
  LOptions.Type = static_cast<TReportOptions::TType>(std::max(0, FComboReportType->currentIndex()));
  LOptions.WithPictures = FCheckImgPrint->isChecked();
  return LOptions;
}

// Works only from its arguments and not from the dialog's fields, so a report can be made without
// opening the dialog.
TReportDocument TvReport::Document(const TRawdataContainer& AData, const TStdCalc& AStd, const TMtrlCalculator& AMtrl,
                                   TReportOptions AOptions, TCriteriaMaterial AKind, int ASampleIdx) {
  const TReportData LData = TReportData::ForReport(AData, AStd, AMtrl, AOptions, AKind, ASampleIdx);
  return TReportDocument(LData, AOptions);
}

void TvReport::Initialize() {
  TMessages::Guarded(this, [this] {
    // The new document is complete before it replaces the old one, so an exception while making it
    // leaves the previous report in FDocument. The replacement must come before updatePreview,
    // which paints from FDocument, and before the thumbnails, which are drawn from its pages. With
    // no subject in the list the index passed is -1.
    FDocument = std::make_unique<TReportDocument>(Document(GetRawdata(), GetStdCalc(), GetMtrlCalculator(), Options(),
                                                           FMtrl->CrtrMtrl(), FComboSubID->currentIndex() >= 0 ? FComboSubID->currentData().toInt() : -1));
    FPreview->updatePreview();
    FillThumbnails();
  });
}

void TvReport::FillThumbnails() {
  FThumbs->clear();
  if (!FDocument) return;
  for (int i = 0; i < FDocument->PageCount(); ++i) {
    auto* LItem = new QListWidgetItem(QIcon(QPixmap::fromImage(FDocument->PageImage(i, 220))), QString::number(i + 1));
    FThumbs->addItem(LItem);
  }
}

bool TvReport::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FThumbs->viewport() && AEvent->type() == QEvent::Wheel) {
    // Towards the user: the previous page; away: the next.
    const int LDelta = static_cast<QWheelEvent*>(AEvent)->angleDelta().y();
    const int LPage = FPreview->currentPage() + (LDelta < 0 ? -1 : 1);
    // A step beyond the first or last page is ignored: on page 1 a step back gives 0 and nothing
    // moves.
    if (LPage >= 1 && LPage <= FPreview->pageCount()) {
      FPreview->setCurrentPage(LPage);
      // Keeps the marked thumbnail in step with the page. The row change sets the same page once
      // more through the connected handler, which changes nothing.
      FThumbs->setCurrentRow(LPage - 1);
    }
    // Consumed even when the page didn't change, so the list's own wheel scrolling doesn't run as
    // well.
    return true;
  }
  return TvDlg::eventFilter(AWatched, AEvent);
}

void TvReport::PrintReport() {
  if (!FDocument) return;
  if (FComboPrinter->count() == 0) {
    TMessages::Error(this, tr("No printer is installed."));
    return;
  }
  // Set before the dialog opens, so that it starts from the number in the side panel. The operator
  // may still change copies or printer there, which is why the audit entry reads both back from
  // FPrinter.
  FPrinter.setCopyCount(FEditCopies->value());
  QPrintDialog LDialog(&FPrinter, this);
  if (LDialog.exec() != QDialog::Accepted) return;
  // The audit entry is written only when Guarded reports success; a cancelled or failed print
  // leaves none.
  if (TMessages::Guarded(this, [this] { FDocument->Print(FPrinter); }))
    RecordAudit(QString::fromLatin1(TAuditEvent::Print),
                QStringLiteral("%1 copies on %2").arg(FPrinter.copyCount()).arg(FPrinter.printerName()));
}

QStringList TvReport::PdfFileNames(const TReportDocument& ADocument, const QString& AFolder, const QString& ABase) {
  return ReportPdfFileNames(ADocument.Data(), ADocument.Options(), AFolder, ABase);
}

QStringList TvReport::WritePdfFiles(const TReportDocument& ADocument, const QString& AFolder, const QString& ABase) {
  // The names are settled once, before writing, and the same list is returned. Asking again
  // afterwards could give different names, since PdfFileNames avoids files that exist.
  const QStringList LNames = PdfFileNames(ADocument, AFolder, ABase);
  SaveReportFiles(AFolder, LNames, ReportPdfFiles(ADocument));
  return LNames;
}

QStringList TvReport::SavePdf() {
  if (!FDocument) return {};
  // Named after the run: its number and date, or its number and the subject.
  const QStringList LFiles = WritePdfFiles(*FDocument, GetOption().PDFPath(), QString());
  // An exception while writing skips this line, so the audit entry names files only after the
  // whole save has returned.
  RecordAudit(QString::fromLatin1(TAuditEvent::Pdf), LFiles.join(QStringLiteral("; ")));
  return LFiles;
}

void TvReport::Open(QWidget* AParent, TvCalcMtrl* AMtrl) {
  // Without a calculated standard curve there is nothing to report, so the call returns without
  // showing a dialog.
  if (!GetStdCalc().HasResult()) return;
  TvReport LDialog(AParent, AMtrl);
  LDialog.exec();
}
