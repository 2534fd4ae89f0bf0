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
  // What a screen reader says of well (c, r): the well, what the layout put
  // there (standard, or subject with its ID and tube) and its value.
  QString Announcement(int c, int r) const;
  // The headers' letters grow with the wells.
  void SetHeaderScale(qreal AScale);

 private:
  TRawdataContainer& FData;
  TRawdataFormater& FFormater;
  int FColumns = 12;
  qreal FHeaderScale = 1;
};

class TPlateDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TPlateDelegate(TRawdataContainer& AData, QObject* AParent);
  void paint(QPainter* APainter, const QStyleOptionViewItem& AOption,
             const QModelIndex& AIndex) const override;
  // What a well's label and value need, at the grid's scale.
  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override;
  QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption,
                        const QModelIndex& AIndex) const override;
  void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override;
  void setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override;
  // Enter commits and moves down the column (Shift+Enter up); an entry that
  // is not a reading stays in its editor to be corrected.
  bool eventFilter(QObject* AEditor, QEvent* AEvent) override;
  // Where the grid moves after Enter: +1 down, -1 up.
  std::function<void(int)> OnEnter;

 private:
  TRawdataContainer& FData;
};

// The grid control: manual layout placement with the mouse.
class TPlateGrid : public QTableView {
  Q_OBJECT
 public:
  TPlateGrid(TRawdataContainer& AData, TRawdataFormater& AFormater, QWidget* AParent);
  // As large as its wells and headers: never stretched beyond them.
  QSize sizeHint() const override { return FContentSize.isValid() ? FContentSize : QTableView::sizeHint(); }
  void SetContentSize(const QSize& ASize);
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
  void keyPressEvent(QKeyEvent* AEvent) override;

 public:
  // Moves the current well ADown rows (wrapping to the next column at the
  // end of one, as a worksheet does).
  void MoveCurrent(int ADown);

 private:
  bool Formatting() const;
  bool WellAt(const QPoint& APos, int& c, int& r) const;
  TRawdataContainer& FData;
  TRawdataFormater& FFormater;
  bool FEnableFmtAssign = false;
  QSize FContentSize;
};

class TvRawdata : public TvForm {
  Q_OBJECT
 public:
  explicit TvRawdata(QWidget* AParent = nullptr);
  ~TvRawdata() override;

  // What a well takes when typed: a number or "over" (blanks around it go).
  static bool IsWellEntry(const QString& AText);
  // The clipboard's text, read as every plate comes in (plate_intake.h).
  static TPlateIntake ClipboardIntake();
  // Shows the plate as it stands now.
  void Refresh();
  void ClearStds();
  void ClearSamples();
  void BuildGridBmp();
  const QImage& GridAsBmp() const { return FGridBmp; }
  QString GetCellAsHtmls(int c, int r) const;
  TPlateGrid* Grid() const { return FGrid; }
  TPlateModel* Model() const { return FModel; }

  // Places the formatter's next item at well (c, r), as a click does.
  void PlaceAt(int c, int r);

  // How much larger than designed the wells are drawn: they follow the room
  // the view has, from MinScale to MaxScale.
  qreal Scale() const { return FScale; }
  static constexpr qreal MinScale = 0.85;
  static constexpr qreal MaxScale = 1.6;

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
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void OnContainerChange();
  void FitCells();
  TRawdataContainer& FData;
  TRawdataFormater& FFormater;
  TPlateModel* FModel;
  TPlateGrid* FGrid;
  QImage FGridBmp;
  qreal FScale = 1;
};
