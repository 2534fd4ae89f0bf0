// The plate grid: the wells of the current test with their layout colours and
// labels, where values are pasted or typed and a manual layout is drawn.
#pragma once

#include "core/import/plate_intake.h"
#include "report/pictures.h"
#include "ui/view_base.h"

#include <QAbstractTableModel>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

class TRawdataContainer;
class TRawdataFormater;
class QPainter;

// The wells as a table model; reads and writes the container.
class TPlateModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  TPlateModel(TRawdataContainer& AData, TRawdataFormater& AFormater, QObject* AParent);
  int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
  int columnCount(const QModelIndex& AParent = QModelIndex()) const override;
  QVariant data(const QModelIndex& AIndex, int ARole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole) const override;
  Qt::ItemFlags flags(const QModelIndex& AIndex) const override;
  bool setData(const QModelIndex& AIndex, const QVariant& AValue, int ARole) override;
  void Refresh();
  void RefreshWell(int c, int r);

 private:
  TRawdataContainer& FData;
  TRawdataFormater& FFormater;
  int FColumns = 12;
};

class TPlateDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TPlateDelegate(TRawdataContainer& AData, QObject* AParent);
  void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
  QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
  void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override;
  void setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override;

 private:
  TRawdataContainer& FData;
};

// The grid control: manual layout placement with the mouse.
class TPlateGrid : public QTableView {
  Q_OBJECT
 public:
  TPlateGrid(TRawdataContainer& AData, TRawdataFormater& AFormater, QWidget* AParent);
  std::function<void(int c, int r)> OnPlace;
  std::function<void(int c, int r)> OnRemove;
  // Local files dropped on the plate.
  std::function<void(const QStringList&)> OnDropFiles;

 protected:
  void dragEnterEvent(QDragEnterEvent* AEvent) override;
  void dragMoveEvent(QDragMoveEvent* AEvent) override;
  void dropEvent(QDropEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseReleaseEvent(QMouseEvent* AEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
  void leaveEvent(QEvent* AEvent) override;

 private:
  bool Formatting() const;
  bool WellAt(const QPoint& APos, int& c, int& r) const;
  TRawdataContainer& FData;
  TRawdataFormater& FFormater;
  bool FEnableFmtAssign = false;
};

class TvRawdata : public TvForm {
  Q_OBJECT
 public:
  explicit TvRawdata(QWidget* AParent = nullptr);
  ~TvRawdata() override;

  // The clipboard's plate, taken as every plate comes in (plate_intake.h).
  bool Paste();
  static TPlateIntake ClipboardIntake();
  // Takes a plate onto the grid: why not when nothing can be taken; the
  // chooser when there is a choice to make or AAlwaysChoose (a file); else
  // the paste's question for extra lines or columns. AConfirm runs once the
  // source is known to hold a plate, before any choice is asked for;
  // APrepare runs just before the plate changes, when everything was asked
  // and checked. Returns the block taken (0 the default), or -1 when nothing
  // was taken; the plate is then as it was.
  int Take(const TPlateIntake& AIntake, const QString& ASource, bool AAlwaysChoose,
           const std::function<bool()>& AConfirm = {}, const std::function<void()>& APrepare = {});
  // What the operator is told when AIntake holds no plate; ASource names the
  // file (empty: the clipboard).
  static QString RefusalText(const TPlateIntake& AIntake, const QString& ASource);
  void WriteInTest();
  void ClearStds();
  void ClearSamples();
  void BuildGridBmp();
  const QImage& GridAsBmp() const { return FGridBmp; }
  QString GetCellAsHtmls(int c, int r) const;
  TPlateGrid* Grid() const { return FGrid; }
  TPlateModel* Model() const { return FModel; }

  // Places the formatter's next item at well (c, r), as a click does.
  void PlaceAt(int c, int r);

  // The typed-value check: an optional sign, digits, and optionally the
  // decimal separator with at least one digit after it.
  static bool IsNumberText(const QString& AText, QChar ADecimalSeparator);

  std::function<void()> OnGridChange;
  // After any change of the plate's wells or layout.
  std::function<void()> OnPlateChange;
  // Local files dropped on the plate.
  std::function<void(const QStringList&)> OnDropFiles;

 protected:
  // The grid repaints with the new language's number format.
  void Retranslate() override;

 private:
  void OnContainerChange();
  TRawdataContainer& FData;
  TRawdataFormater& FFormater;
  TPlateModel* FModel;
  TPlateGrid* FGrid;
  QImage FGridBmp;
};
