// The base of every window and embedded view, and of every modal dialog.
//
// A view is either a window of its own or embedded into a panel of another
// window, where it fills the panel. The framework keeps a registry of the
// views created (by class name, the latest instance), orders keyboard
// navigation by position, forwards unhandled short-cuts to the visible
// embedded views, locks repainting during bulk updates, and accepts files
// dropped from the desktop.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractItemView;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QToolButton;
class QKeySequence;

// What TvForm, TvDlg and the main window share.
namespace TvFramework {

// Remembers AView as the latest instance of its class.
void Register(QWidget* AView, const char* AClassName);
bool ExistsForms(const QString& AClassName);
QWidget* GetVNames(const QString& AClassName);
int vCnt();

// Orders the keyboard navigation of every container inside AContainer by
// position: top to bottom, then left to right.
void OrderTabsByPosition(QWidget* AContainer);
// Calls AProc for every child control, descending depth-first into each.
void EnumControls(QWidget* AContainer, const std::function<void(QWidget*, const QString&)>& AProc);
// The views embedded in AView: its descendants that are views themselves,
// without entering them.
QList<QWidget*> EmbeddedViews(QWidget* AView);
// Triggers an enabled action of AWidget bound to AKey; true when one was.
bool TriggerOwnShortcut(QWidget* AWidget, const QKeySequence& AKey);
// Fills AWidget's background with AColour.
void SetBackground(QWidget* AWidget, const QColor& AColour);
// The title row of a side panel, on AParent: a bold grey title taking the
// width and a close button at the right.
QHBoxLayout* CreatePanelTitle(QWidget* AParent, QLabel*& ATitle, QToolButton*& AClose);
// Embeds AChild into ATarget, filling it.
void PlaceOn(QWidget* AChild, QWidget* ATarget, bool AResizeHeight);
// The dropped local files to deliver: full names, sorted, once each, only
// those with extension AExt (with its dot, exact case) unless it is empty.
QStringList FilterDroppedFiles(const QStringList& AFiles, const QString& AExt);
// A tool tip that wraps: a long text (a driver's error, a receiver's
// answer) as a paragraph the tip breaks into lines, never one line wider
// than the screen.
QString WrappedTip(const QString& AText);

// A window put whole on its screen: no larger than the screen's free area,
// moved inside it where it is not; ACentre: first over the middle of its
// parent (a dialog that changed its size after it was placed).
void KeepOnScreen(QWidget* AWindow, bool ACentre = false);

// The height of a table's row: ADesigned, or what a line of text needs in
// the view's font where the desktop's text is larger.
int RowHeight(const QAbstractItemView* AView, int ADesigned);

// A font size given in pixels at the desktop's usual text size, grown as
// much as the desktop's text has grown (never shrunk).
int TextPixels(int ADesigned);

}  // namespace TvFramework

// A one-line label for a text of any length: as much of it as its width
// shows, shortened with "…" at the end; the whole text in its tool tip. It
// never widens its window.
class TElidingLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TElidingLabel(QWidget* AParent = nullptr);
  void SetFullText(const QString& AText);
  const QString& FullText() const { return FFullText; }
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  void Elide();
  QString FFullText;
};

class TvForm : public QWidget {
  Q_OBJECT
 public:
  TvForm(QWidget* AParent, const QMetaObject& AClass);

  // Creates a view of class T (constructed with a parent) and embeds it.
  template <typename T>
  static T* PlaceOn(QWidget* ATarget, bool AResizeHeight = false) {
    auto* LView = new T(ATarget);
    PlaceOn(LView, ATarget, AResizeHeight);
    return LView;
  }
  static void PlaceOn(QWidget* AChild, QWidget* ATarget, bool AResizeHeight);
  void PlaceOnParent(QWidget* ATarget);

  void BeginUpdate();
  void EndUpdate();

  // Own actions first, then the visible embedded views in child order.
  bool IsShortCut(const QKeySequence& AKey);

  bool EnableDropdownFiles() const { return FEnableDropdownFiles; }
  void SetEnableDropdownFiles(bool AValue);
  QString DropDownFileExt;

  std::function<void()> OnPlaceOn;
  std::function<void()> OnPlaceOnParent;

 protected:
  // Sets every text of the view in the current language; called again on
  // each change of language.
  virtual void Retranslate() {}
  void changeEvent(QEvent* AEvent) override;
  virtual void DoPlaceOnParent();
  virtual void DoDropFiles(int ACount, const QStringList& AFiles);
  void showEvent(QShowEvent* AEvent) override;
  void dragEnterEvent(QDragEnterEvent* AEvent) override;
  void dropEvent(QDropEvent* AEvent) override;

 private:
  bool FLockWindowsUpdate = false;
  bool FEnableDropdownFiles = false;
  bool FTabsOrdered = false;
};

// A modal dialog view: Esc closes it with the cancel result.
class TvDlg : public QDialog {
  Q_OBJECT
 public:
  TvDlg(QWidget* AParent, const QMetaObject& AClass);

 protected:
  // As TvForm::Retranslate.
  virtual void Retranslate() {}
  void changeEvent(QEvent* AEvent) override;
  void showEvent(QShowEvent* AEvent) override;
  // A dialog that grows (a larger page, a longer text) stays whole on its
  // screen.
  void resizeEvent(QResizeEvent* AEvent) override;

 private:
  bool FTabsOrdered = false;
};
