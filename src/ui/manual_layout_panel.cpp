/*
 * Builds the side panel for laying out a plate by hand: what to place (standards or subject
 * samples), the tubes per sample, the orientation, and a row of step indicators. A choice runs
 * from RadioClick or RadioItrClick into UpdateItrPanels, which reads the stored direction from the
 * options and initializes the formatter behind GetRawdataFormater. The formatter reports back
 * through OnChange to FormaterChange, which sets the indicators and locks the choices while a new
 * start is not possible. FItrPanel, the step panel in use, links the two directions and must be
 * set before either runs.
 */
#include "ui/manual_layout_panel.h"

#include "report/drawn_art.h"
#include "core/plate/plate.h"
#include "core/services.h"
#include "core/settings/options.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* BoldLabel(QWidget* AParent) {
  auto* LLabel = new QLabel(AParent);
  QFont LFont = LLabel->font();
  LFont.setBold(true);
  LLabel->setFont(LFont);
  return LLabel;
}

// The frame comes back with an empty vertical layout already installed, so callers add their
// widgets through layout().
QFrame* Section(QWidget* AParent, const QString& AName) {
  auto* LFrame = new QFrame(AParent);
  LFrame->setObjectName(AName);
  auto* LLayout = new QVBoxLayout(LFrame);
  LLayout->setContentsMargins(10, 8, 10, 8);
  LLayout->setSpacing(4);
  return LFrame;
}

}  // namespace

TvRawdataFmt::TvRawdataFmt(QWidget* AParent) : TvForm(AParent, staticMetaObject) {
  setObjectName(QStringLiteral("vRawdataFmt"));
  TvFramework::SetBackground(this, QColor(0xDF, 0xDF, 0xDF));
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(0, 0, 0, 0);
  LLayout->setSpacing(0);

  auto* LTitleBar = new QFrame(this);
  LTitleBar->setObjectName(QStringLiteral("Panel1"));
  QHBoxLayout* LTitleLayout = TvFramework::CreatePanelTitle(LTitleBar, FTitle, FButtonClose);
  LTitleLayout->setContentsMargins(10, 6, 4, 6);
  LTitleBar->setLayout(LTitleLayout);
  LLayout->addWidget(LTitleBar);

  QFrame* LPanel2 = Section(this, QStringLiteral("Panel2"));
  FLabelItemType = BoldLabel(LPanel2);
  FRadioStd = new QRadioButton(LPanel2);
  FRadioStd->setObjectName(QStringLiteral("RadioStd"));
  FRadioStd->setIcon(ArtIcon(TArt::Standards));
  FRadioSample = new QRadioButton(LPanel2);
  FRadioSample->setObjectName(QStringLiteral("RadioSample"));
  FRadioSample->setIcon(ArtIcon(TArt::Fmt2Item));
  FButtonClear = new QPushButton(LPanel2);
  FButtonClear->setObjectName(QStringLiteral("ButtonClear"));
  LPanel2->layout()->addWidget(FLabelItemType);
  LPanel2->layout()->addWidget(FRadioStd);
  LPanel2->layout()->addWidget(FRadioSample);
  LPanel2->layout()->addWidget(FButtonClear);
  auto* LItemGroup = new QButtonGroup(this);
  LItemGroup->addButton(FRadioStd);
  LItemGroup->addButton(FRadioSample);
  // Set before the first Retranslate, which words the clear button and the orientation heading by
  // this radio.
  FRadioStd->setChecked(true);
  LLayout->addWidget(LPanel2);

  QFrame* LMaterial = Section(this, QStringLiteral("PanelMaterial"));
  FPanelMaterial = LMaterial;
  FLabelSamplesType = BoldLabel(LMaterial);
  FRadioM2 = new QRadioButton(LMaterial);
  FRadioM2->setObjectName(QStringLiteral("RadioM2"));
  FRadioM2->setIcon(ArtIcon(TArt::Fmt2Item));
  FRadioM3 = new QRadioButton(LMaterial);
  FRadioM3->setObjectName(QStringLiteral("RadioM3"));
  FRadioM3->setIcon(ArtIcon(TArt::Fmt3Item));
  FRadioM4 = new QRadioButton(LMaterial);
  FRadioM4->setObjectName(QStringLiteral("RadioM4"));
  FRadioM4->setIcon(ArtIcon(TArt::Fmt4Item));
  LMaterial->layout()->addWidget(FLabelSamplesType);
  LMaterial->layout()->addWidget(FRadioM2);
  LMaterial->layout()->addWidget(FRadioM3);
  LMaterial->layout()->addWidget(FRadioM4);
  auto* LKitGroup = new QButtonGroup(this);
  LKitGroup->addButton(FRadioM2);
  LKitGroup->addButton(FRadioM3);
  LKitGroup->addButton(FRadioM4);
  // One kit is checked even while the section is hidden, so a switch to samples finds exactly one
  // step panel to show.
  FRadioM3->setChecked(true);
  LMaterial->hide();
  LLayout->addWidget(LMaterial);

  QFrame* LOrientation = Section(this, QStringLiteral("PanelOrientation"));
  FLabelOrientation = BoldLabel(LOrientation);
  FLabelOrientation->setObjectName(QStringLiteral("LabelOrientation"));
  FRadioVertical = new QRadioButton(LOrientation);
  FRadioVertical->setObjectName(QStringLiteral("RadioVertical"));
  FRadioVertical->setIcon(ArtIcon(TArt::Vertical));
  // The tag holds the direction value itself: RadioItrClick saves it in the options and
  // UpdateItrPanels compares it with the stored one.
  FRadioVertical->setProperty("tag", mdVeritical);
  FRadioHorizontal = new QRadioButton(LOrientation);
  FRadioHorizontal->setObjectName(QStringLiteral("RadioHorizontal"));
  FRadioHorizontal->setIcon(ArtIcon(TArt::Horizontal));
  FRadioHorizontal->setProperty("tag", mdHorizontal);
  FRadioRandom = new QRadioButton(LOrientation);
  FRadioRandom->setObjectName(QStringLiteral("RadioRandom"));
  FRadioRandom->setIcon(ArtIcon(TArt::Random));
  FRadioRandom->setProperty("tag", mdRandom);
  for (QWidget* w : {static_cast<QWidget*>(FLabelOrientation), static_cast<QWidget*>(FRadioVertical),
                     static_cast<QWidget*>(FRadioHorizontal), static_cast<QWidget*>(FRadioRandom)})
    LOrientation->layout()->addWidget(w);
  // A stored direction outside 0..2 leaves every orientation unchecked.
  auto* LDirGroup = new QButtonGroup(this);
  // An exclusive group, like auto-exclusive siblings, would not let its checked button be
  // unchecked by code, so both are off and UpdateItrPanels sets all three buttons itself. A click
  // on the checked button first unchecks it; the handler then stores the same direction and checks
  // it again.
  LDirGroup->setExclusive(false);
  for (QRadioButton* b : {FRadioVertical, FRadioHorizontal, FRadioRandom}) {
    b->setAutoExclusive(false);
    LDirGroup->addButton(b);
  }
  FRadioVertical->setChecked(true);
  LLayout->addWidget(LOrientation);

  auto* LItr = new QFrame(this);
  LItr->setObjectName(QStringLiteral("PanelItr"));
  auto* LItrLayout = new QVBoxLayout(LItr);
  LItrLayout->setContentsMargins(0, 0, 0, 0);
  // The panel's tag is the material kind handed to Initialize. An indicator's tag is the number of
  // steps left when its turn comes, so it counts down: with 4 left S1 is next, with 1 left S4.
  FPanelStd = StepPanel(QStringLiteral("PanelStd"), cmStandard,
                        {{QStringLiteral("S1"), 4}, {QStringLiteral("S2"), 3}, {QStringLiteral("S3"), 2}, {QStringLiteral("S4"), 1}});
  FPanelM3 = StepPanel(QStringLiteral("PanelM3"), cmNil_Antigen_Mitogen,
                       {{QStringLiteral("N"), 3}, {QStringLiteral("A"), 2}, {QStringLiteral("M"), 1}});
  FPanelM2 = StepPanel(QStringLiteral("PanelM2"), cmNil_Antigen, {{QStringLiteral("N"), 2}, {QStringLiteral("A"), 1}});
  // The grid's labels of the four tubes: Nil, TB1 (A), TB2 (B), Mitogen.
  FPanelM4 = StepPanel(QStringLiteral("PanelM4"), cmNil_TB1_TB2_Mitogen,
                       {{QStringLiteral("N"), 4},
                        {QStringLiteral("A"), 3},
                        {QStringLiteral("B"), 2},
                        {QStringLiteral("M"), 1}});
  for (QFrame* p : {FPanelStd, FPanelM3, FPanelM2, FPanelM4}) {
    p->setParent(LItr);
    LItrLayout->addWidget(p);
  }
  FPanelM3->hide();
  FPanelM2->hide();
  FPanelM4->hide();
  // Matches the checked standards radio and the three panels hidden above; FormaterChange at the
  // end of the constructor already reads it.
  FItrPanel = FPanelStd;
  LLayout->addWidget(LItr);
  LLayout->addStretch(1);

  // The radios are wired by clicked, which setChecked does not emit. Code may therefore set them
  // without starting the handlers, but must call RadioClick itself when it wants the effect, as
  // FollowKit does.
  connect(FRadioStd, &QRadioButton::clicked, this, [this] { RadioClick(); });
  connect(FRadioSample, &QRadioButton::clicked, this, [this] { RadioClick(); });
  connect(FRadioM2, &QRadioButton::clicked, this, [this] { RadioClick(); });
  connect(FRadioM3, &QRadioButton::clicked, this, [this] { RadioClick(); });
  connect(FRadioM4, &QRadioButton::clicked, this, [this] { RadioClick(); });
  for (QRadioButton* b : {FRadioVertical, FRadioHorizontal, FRadioRandom})
    connect(b, &QRadioButton::clicked, this, [this, b] { RadioItrClick(b->property("tag").toInt()); });
  connect(FButtonClear, &QPushButton::clicked, this, [this] {
    // The formatter is initialized before the owner's handler runs. Both handlers are optional,
    // and only the one for the checked item type is called.
    GetRawdataFormater().Initialize();
    if (FRadioStd->isChecked()) {
      if (OnClearStds) OnClearStds();
    } else if (OnClearSamples) {
      OnClearSamples();
    }
  });
  connect(FButtonClose, &QToolButton::clicked, this, [this] {
    // The formatter is switched off before the owner hears of the close, so OnCloseClick already
    // finds it disabled.
    GetRawdataFormater().SetEnabled(false);
    if (OnCloseClick) OnCloseClick();
  });
  // The handler captures this panel and is assigned, not added, so it takes the place of one set
  // before.
  GetRawdataFormater().OnChange = [this](int ARemain) { FormaterChange(ARemain); };
  Retranslate();
  // Called once by hand, because the formatter may already be in some state and the widgets must
  // match it before the first change is reported.
  FormaterChange(GetRawdataFormater().RemainCnt());
}

// Without this the formatter would keep a handler that points to the destroyed panel and call it
// at its next change.
TvRawdataFmt::~TvRawdataFmt() { GetRawdataFormater().OnChange = nullptr; }

// AItems pairs each indicator's text with its tag. The "Current" caption is collected in
// FCurrentLabels for Retranslate and gets no tag, which is how Indicators tells it from the steps.
QFrame* TvRawdataFmt::StepPanel(const QString& AName, int ATag, const QList<QPair<QString, int>>& AItems) {
  auto* LPanel = new QFrame(this);
  LPanel->setObjectName(AName);
  LPanel->setProperty("tag", ATag);
  auto* LLayout = new QVBoxLayout(LPanel);
  LLayout->setContentsMargins(10, 8, 10, 8);
  auto* LLine = new QFrame(LPanel);
  LLine->setFrameShape(QFrame::HLine);
  LLine->setStyleSheet(QStringLiteral("color: #BFBFBF;"));
  LLayout->addWidget(LLine);
  auto* LCurrent = new QLabel(LPanel);
  FCurrentLabels << LCurrent;
  LLayout->addWidget(LCurrent);
  auto* LRow = new QHBoxLayout();
  LRow->setSpacing(4);
  for (const auto& [LText, LTag] : AItems) {
    auto* LIndicator = new QLabel(LText, LPanel);
    LIndicator->setObjectName(AName + QStringLiteral("_") + LText);
    LIndicator->setProperty("tag", LTag);
    LIndicator->setAlignment(Qt::AlignCenter);
    LIndicator->setStyleSheet(QStringLiteral(
        "QLabel { color: red; font-weight: bold; background: white; border: 1px solid #BFBFBF; }"
        "QLabel:disabled { color: #C0C0C0; background: #EEEEEE; }"));
    // A square of 25 pixels, or as large as its bold text where the
    // desktop's text is larger.
    LIndicator->ensurePolished();
    // Measured only after the polish above, so that the bold font of the style sheet counts.
    const QSize LNeeds = LIndicator->sizeHint();
    // The longer side plus 4 wins once it passes 25: a hint of 18 by 16 gives 25, one of 30 by 24
    // gives 34.
    const int LSide = std::max({25, LNeeds.width() + 4, LNeeds.height() + 4});
    LIndicator->setFixedSize(LSide, LSide);
    LRow->addWidget(LIndicator);
  }
  LRow->addStretch(1);
  LLayout->addLayout(LRow);
  return LPanel;
}

QList<QLabel*> TvRawdataFmt::Indicators(QFrame* APanel) const {
  QList<QLabel*> LIndicators;
  // The search takes in all labels below the panel; a property that was never set reads as
  // invalid, which drops the caption.
  for (QLabel* LLabel : APanel->findChildren<QLabel*>())
    if (LLabel->property("tag").isValid()) LIndicators << LLabel;
  return LIndicators;
}

void TvRawdataFmt::Retranslate() {
  FTitle->setText(tr("Manual Data Format"));
  FLabelItemType->setText(tr("Item Type"));
  FRadioStd->setText(tr("Standards"));
  FRadioSample->setText(tr("Subject Samples"));
  FLabelSamplesType->setText(tr("Samples Type"));
  FRadioM2->setText(tr("In-Tube(Nil, Antigen)"));
  FRadioM3->setText(tr("In-Tube(Nil, Antigen, Mitogen)"));
  FRadioM4->setText(tr("In-Tube(Nil, TB1, TB2, Mitogen)"));
  FRadioM4->setToolTip(tr("The grid marks TB1 as A and TB2 as B."));
  FRadioVertical->setText(tr("Vertical"));
  FRadioHorizontal->setText(tr("Horizontal"));
  FRadioRandom->setText(tr("Random"));
  for (QLabel* LLabel : FCurrentLabels) LLabel->setText(tr("Current"));
  // Two texts depend on the item type, so RadioClick calls this as well as a language change would
  // need it. With samples chosen the button reads "Clear All Samples".
  const QString LKind = FRadioStd->isChecked() ? tr("Standards") : tr("Samples");
  FButtonClear->setText(tr("Clear All %1").arg(LKind));
  FLabelOrientation->setText(LKind + tr(" Orientation"));
}

// Visibility is set first, because UpdateItrPanels finds the step panel by which one is not
// hidden. The radio groups are exclusive, so exactly one of the four is shown.
void TvRawdataFmt::RadioClick() {
  const bool LSample = FRadioSample->isChecked();
  FPanelMaterial->setVisible(LSample);
  FPanelStd->setVisible(FRadioStd->isChecked());
  FPanelM3->setVisible(LSample && FRadioM3->isChecked());
  FPanelM2->setVisible(LSample && FRadioM2->isChecked());
  FPanelM4->setVisible(LSample && FRadioM4->isChecked());
  Retranslate();
  UpdateItrPanels();
}

// Checks the radio of the given kit, but only while the formatter can still be initialized. Other
// kinds, such as cmStandard, are ignored, and a kit already checked returns early so that the
// formatter is not initialized again.
void TvRawdataFmt::FollowKit(TCriteriaMaterial AKind) {
  if (!GetRawdataFormater().CanInit()) return;
  QRadioButton* LRadio = AKind == cmNil_Antigen           ? FRadioM2
                         : AKind == cmNil_Antigen_Mitogen ? FRadioM3
                         : AKind == cmNil_TB1_TB2_Mitogen ? FRadioM4
                                                          : nullptr;
  if (!LRadio || LRadio->isChecked()) return;
  LRadio->setChecked(true);
  RadioClick();
}

// Standards and each of the three kits keep a direction of their own. RadioItrClick must choose
// the option by the same rule, or a click would be saved in one place and read from another.
int TvRawdataFmt::StoredDirection() const {
  TsvcOption& LOption = GetOption();
  if (FRadioStd->isChecked()) return LOption.StdDir();
  if (FRadioM4->isChecked()) return LOption.Mtrl4Dir();
  return FRadioM2->isChecked() ? LOption.Mtrl2Dir() : LOption.Mtrl3Dir();
}

// Saves first: UpdateItrPanels sets the radios from the stored value, not from the click.
void TvRawdataFmt::RadioItrClick(int ATag) {
  TsvcOption& LOption = GetOption();
  if (FRadioStd->isChecked())
    LOption.SetStdDir(ATag);
  else if (FRadioM2->isChecked())
    LOption.SetMtrl2Dir(ATag);
  else if (FRadioM4->isChecked())
    LOption.SetMtrl4Dir(ATag);
  else
    LOption.SetMtrl3Dir(ATag);
  UpdateItrPanels();
}

void TvRawdataFmt::UpdateItrPanels() {
  const int LStored = StoredDirection();
  // Stays in force when the stored value matches no radio: a stored 7 leaves all three unchecked
  // and the formatter starts vertical.
  TMaterialDirection LDir = mdVeritical;
  bool LFound = false;
  for (QRadioButton* b : {FRadioVertical, FRadioHorizontal, FRadioRandom}) {
    const bool LChecked = b->property("tag").toInt() == LStored;
    b->setChecked(LChecked);
    if (LChecked && !LFound) {
      LDir = static_cast<TMaterialDirection>(b->property("tag").toInt());
      LFound = true;
    }
  }
  // The first visible step panel, in the order M2, M3, M4, standards.
  for (QFrame* p : {FPanelM2, FPanelM3, FPanelM4, FPanelStd})
    if (!p->isHidden()) {
      // isHidden tells of the panel's own flag, so the choice also works while the whole form is
      // off screen.
      FItrPanel = p;
      break;
    }
  // With a fixed direction every step is lit. With random all go dark here, and FormaterChange
  // lights the one that is due.
  for (QLabel* LIndicator : Indicators(FItrPanel)) LIndicator->setEnabled(LDir != mdRandom);
  // Comes last, so that a change reported from here finds the new FItrPanel.
  GetRawdataFormater().Initialize(static_cast<TCriteriaMaterial>(FItrPanel->property("tag").toInt()), LDir);
}

void TvRawdataFmt::FormaterChange(int ARemain) {
  const TRawdataFormater& LFmt = GetRawdataFormater();
  const bool LRandom = LFmt.Direction() == mdRandom;
  // In random mode only the step whose tag equals the remaining count is lit: in PanelM3 with 2
  // left that is A. Otherwise ARemain does not matter and all are lit.
  for (QLabel* LIndicator : Indicators(FItrPanel))
    LIndicator->setEnabled(!LRandom || LIndicator->property("tag").toInt() == ARemain);
  // While the formatter cannot be initialized, the widgets listed here are locked, so neither the
  // item type nor the kit can change midway. FButtonClear is not among them and stays usable.
  const bool LFree = LFmt.CanInit();
  for (QWidget* w : std::initializer_list<QWidget*>{FButtonClose, FRadioStd, FRadioSample, FRadioM2, FRadioM3,
                                                    FRadioM4, FRadioVertical, FRadioHorizontal})
    w->setEnabled(LFree);
}
