// The manual format panel: what the next clicks on the plate place
// (standards, or subjects of any kit) and how a section is laid
// (vertically, horizontally, well by well), with the next item lit.
#pragma once

#include "core/plate/plate.h"
#include "ui/view_base.h"

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QFrame;

class TvRawdataFmt : public TvForm {
  Q_OBJECT
 public:
  explicit TvRawdataFmt(QWidget* AParent = nullptr);
  ~TvRawdataFmt() override;

  std::function<void()> OnCloseClick;
  std::function<void()> OnClearSamples;
  std::function<void()> OnClearStds;

  // Offers the kit of the plate's subjects (a subject kind) as the samples'
  // type, unless a section is being placed.
  void FollowKit(TCriteriaMaterial AKind);

  QRadioButton* RadioStd() const { return FRadioStd; }
  QRadioButton* RadioSample() const { return FRadioSample; }
  QRadioButton* RadioM2() const { return FRadioM2; }
  QRadioButton* RadioM3() const { return FRadioM3; }
  QRadioButton* RadioM4() const { return FRadioM4; }
  QRadioButton* RadioVertical() const { return FRadioVertical; }
  QRadioButton* RadioHorizontal() const { return FRadioHorizontal; }
  QRadioButton* RadioRandom() const { return FRadioRandom; }
  QPushButton* ButtonClear() const { return FButtonClear; }
  QToolButton* ButtonClose() const { return FButtonClose; }
  QLabel* LabelOrientation() const { return FLabelOrientation; }
  QFrame* ItrPanel() const { return FItrPanel; }
  // The step indicators of a step panel, with their tags (wells still to place).
  QList<QLabel*> Indicators(QFrame* APanel) const;
  QFrame* PanelStd() const { return FPanelStd; }
  QFrame* PanelM2() const { return FPanelM2; }
  QFrame* PanelM3() const { return FPanelM3; }
  QFrame* PanelM4() const { return FPanelM4; }

 private:
  void Retranslate() override;
  void RadioClick();
  void RadioItrClick(int ATag);
  void UpdateItrPanels();
  void FormaterChange(int ARemain);
  int StoredDirection() const;
  QFrame* StepPanel(const QString& AName, int ATag, const QList<QPair<QString, int>>& AItems);

  QLabel* FTitle;
  QToolButton* FButtonClose;
  QLabel* FLabelItemType;
  QRadioButton* FRadioStd;
  QRadioButton* FRadioSample;
  QPushButton* FButtonClear;
  QWidget* FPanelMaterial;
  QLabel* FLabelSamplesType;
  QRadioButton* FRadioM2;
  QRadioButton* FRadioM3;
  QRadioButton* FRadioM4;
  QLabel* FLabelOrientation;
  QRadioButton* FRadioVertical;
  QRadioButton* FRadioHorizontal;
  QRadioButton* FRadioRandom;
  QFrame* FPanelStd;
  QFrame* FPanelM3;
  QFrame* FPanelM2;
  QFrame* FPanelM4;
  QFrame* FItrPanel;
  QList<QLabel*> FCurrentLabels;
};
