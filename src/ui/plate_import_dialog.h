// "Import plate reader file": the plate blocks found in a reader's export
// (or a pasted text holding several), each named by its plate and read, with
// its place in the file, a preview of its wells and the reader's header
// lines above its plate, the default chosen. A file that suggests no block
// (no read near 450 nm) says so, and nothing is chosen until the operator
// chooses. Nothing replaces the current plate until the operator confirms.
#pragma once

#include "core/import/plate_intake.h"
#include "ui/view_base.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;

class TvPlateImport : public TvDlg {
  Q_OBJECT
 public:
  // ASource: the file's name; empty for the clipboard.
  TvPlateImport(QWidget* AParent, const TPlateIntake& AIntake, const QString& ASource);
  // Shows the dialog modally; the block chosen (0 for the default, else
  // 1-based as the intake counts), or -1 when cancelled.
  static int Open(QWidget* AParent, const TPlateIntake& AIntake, const QString& ASource);

  QTreeWidget* Blocks() const { return FBlocks; }
  QTableWidget* Preview() const { return FPreview; }
  QLabel* Summary() const { return FSummary; }
  QLabel* ReadDate() const { return FReadDate; }
  QLabel* Header() const { return FHeader; }
  QLabel* Warning() const { return FWarning; }
  QPushButton* ButtonOk() const { return FButtonOk; }
  QPushButton* ButtonCancel() const { return FButtonCancel; }
  // The block the current row stands for, as Open returns it.
  int ChosenBlock() const;

 private:
  void Retranslate() override;
  void showEvent(QShowEvent* AEvent) override;
  void ShowBlock();
  // The height the contents need at the dialog's width: word-wrapped
  // labels take more lines than the layout's first guess.
  void FitHeight();
  const TPlateIntake& FIntake;
  QString FSource;
  QList<int> FRowBlocks;  // per row of the list: the block number Open returns
  QLabel* FFound;
  QLabel* FWarning;
  QTreeWidget* FBlocks;
  QLabel* FPreviewCaption;
  QTableWidget* FPreview;
  QLabel* FSummary;
  QLabel* FReadDate;
  QLabel* FHeader;
  QLabel* FNotes;
  QPushButton* FButtonOk;
  QPushButton* FButtonCancel;
};
