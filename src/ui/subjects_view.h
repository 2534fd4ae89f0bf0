// The subject results view: one grid per kit, rows coloured by result.
#pragma once

#include "ui/view_base.h"
#include "core/results/results.h"

#include <map>

class QLabel;
class QTabWidget;
class QTableWidget;

class TvCalcMtrl : public TvForm {
  Q_OBJECT
 public:
  explicit TvCalcMtrl(QWidget* AParent = nullptr);

  // Runs the subject calculation and shows it (the name is the program's).
  void Initailize();
  // Shows what the subject calculator holds now.
  void ShowResult();
  void Clear();
  void ExportToClilpboard();
  void ExportToCsvFile(const QString& AFileName);

  // The cell under the column headed AHeader ("Subject ID", "Nil", ...) in
  // grid row ARow of the page on top (row 0 is the header row).
  QString GetCells(const QString& AHeader, int ARow) const;
  TCriteriaMaterial CrtrMtrl() const;
  int MtrlCnt() const;
  const TMtrlTable& Table(TCriteriaMaterial AKind) const { return FTables.at(AKind); }
  QTabWidget* PageControl() const { return FPageControl; }
  QTableWidget* Grid(TCriteriaMaterial AKind) const { return FGrids[TabOf(AKind)]; }
  bool IsTabShown(TCriteriaMaterial AKind) const;
  // Shown above the grids while the results come from a run that failed
  // its quality control.
  QLabel* InvalidBanner() const { return FInvalidBanner; }

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void Retranslate() override;
  void FillGrid(TCriteriaMaterial AKind);
  void FitColumns(QTableWidget* AGrid);
  QString HeaderCaption(const QString& AHeader) const;
  // One tab per kit, in the order of the kit definitions.
  static const QList<TCriteriaMaterial>& Kinds();
  static int TabOf(TCriteriaMaterial AKind);
  QTabWidget* FPageControl;
  QLabel* FInvalidBanner;
  QList<QTableWidget*> FGrids;
  std::map<TCriteriaMaterial, TMtrlTable> FTables;
};
