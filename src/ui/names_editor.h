// "Edit view names": the subjects' names on the plate, in the first well of
// each subject, with a common prefix.
#pragma once

#include "ui/view_base.h"
#include "core/plate/plate.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TvViewNames : public TvDlg {
  Q_OBJECT
 public:
  explicit TvViewNames(QWidget* AParent = nullptr);
  static bool Open(QWidget* AParent = nullptr);

  // How a prefix applied with Enter combines with the names: a default name
  // (the prefix in force and the subject's number) takes the new prefix; a
  // name the operator typed stays as it is.
  static QString ApplyPrefix(const QString& AName, const QString& AOldPrefix, const QString& ANewPrefix);

  QTableWidget* Grid() const { return FGrid; }
  QLineEdit* EditPrefix() const { return FEditPrefix; }
  QLabel* LabelDesc() const { return FLabelDesc; }
  QPushButton* ButtonOk() const { return FButtonOk; }
  QPushButton* ButtonCancel() const { return FButtonCancel; }
  const QHash<TMatPoint, QString>& CellIDs() const { return FCellIDs; }
  bool Changed() const { return FChanged; }
  const QString& Prefix() const { return FPrefix; }

  // Called by the grid's editor as its text changes and when an edit ends.
  void NameEdited(int c, int r, const QString& AText);
  void EditCompleted();
  // Makes the next subject's name (AStep -1: the one before) current.
  void NextSubject(int AStep);

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void Retranslate() override;
  void PrefixEnter();
  void WriteNames();
  void FitColumns();
  QHash<TMatPoint, QString> FCellIDs;
  QList<TMatPoint> FSubjectWells;  // each subject's first well, in subject order
  QString FPrefix = QStringLiteral("ID ");
  bool FChanged = false;
  bool FPrefixApplied = false;
  bool FPrefixAsHint = false;
  QLabel* FLabelDesc;
  QLabel* FHint;
  QLineEdit* FEditPrefix;
  QTableWidget* FGrid;
  QPushButton* FButtonOk;
  QPushButton* FButtonCancel;
};
