/*
 * Builds the options page for the laboratory system and converts between its widgets and a
 * THl7Settings value. The constructor creates the widgets without texts, loads default settings
 * and then calls Retranslate, so the page holds usable values before a caller loads the stored
 * ones. Load writes settings into the widgets and Settings reads them back; between the two calls
 * the widgets are the only store. Check works on what Settings returns, stops at the first problem
 * and moves the focus to it.
 */
#include "ui/lis_options.h"

#include "ui/dialogs.h"

#include <QDir>

#include <algorithm>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The names are used as column indexes, and ccCount, which is no column, sizes the table and ends
// the loops over it. A new column goes before ccCount and needs its label at the same position in
// Retranslate.
enum TCodeColumn { ccCode, ccText, ccSystem, ccCount };

// The rows of the code table, in THl7CodeSlot order.
const char* const SlotNames[hcCount] = {
    QT_TRANSLATE_NOOP("TvLisOptions", "Test (universal service ID)"),
    QT_TRANSLATE_NOOP("TvLisOptions", "Interpretation"),
    QT_TRANSLATE_NOOP("TvLisOptions", "TB Ag-Nil"),
    QT_TRANSLATE_NOOP("TvLisOptions", "Mitogen-Nil"),
    QT_TRANSLATE_NOOP("TvLisOptions", "Nil"),
    QT_TRANSLATE_NOOP("TvLisOptions", "Result POSITIVE"),
    QT_TRANSLATE_NOOP("TvLisOptions", "Result NEGATIVE"),
    QT_TRANSLATE_NOOP("TvLisOptions", "Result INDETERMINATE"),
    QT_TRANSLATE_NOOP("TvLisOptions", "TB1-Nil (four tubes)"),
    QT_TRANSLATE_NOOP("TvLisOptions", "TB2-Nil (four tubes)"),
};

// The order is shared with FHeaderLabels, FHeader and the pointer arrays in Load and Settings.
// Index 0 must stay the sending application, since Check and EditSendingApplication address that
// field by its number.
const char* const HeaderNames[4] = {
    QT_TRANSLATE_NOOP("TvLisOptions", "Sending application:"),
    QT_TRANSLATE_NOOP("TvLisOptions", "Sending facility:"),
    QT_TRANSLATE_NOOP("TvLisOptions", "Receiving application:"),
    QT_TRANSLATE_NOOP("TvLisOptions", "Receiving facility:"),
};

}  // namespace

TvLisOptions::TvLisOptions(QWidget* AParent) : TvForm(AParent, staticMetaObject) {
  setObjectName(QStringLiteral("vLisOptions"));
  auto* LLayout = new QVBoxLayout(this);
  LLayout->setContentsMargins(8, 8, 8, 8);
  LLayout->setSpacing(8);

  FGroupDelivery = new QGroupBox(this);
  auto* LDelivery = new QGridLayout(FGroupDelivery);
  LDelivery->setColumnStretch(2, 1);
  FRadioFolder = new QRadioButton(FGroupDelivery);
  FRadioFolder->setObjectName(QStringLiteral("RadioFolder"));
  FRadioMllp = new QRadioButton(FGroupDelivery);
  FRadioMllp->setObjectName(QStringLiteral("RadioMllp"));
  FLabelFolder = new QLabel(FGroupDelivery);
  FEditFolder = new QLineEdit(FGroupDelivery);
  FEditFolder->setObjectName(QStringLiteral("EditFolder"));
  FButtonBrowse = new QPushButton(FGroupDelivery);
  FButtonBrowse->setObjectName(QStringLiteral("ButtonBrowse"));
  FLabelHost = new QLabel(FGroupDelivery);
  FEditHost = new QLineEdit(FGroupDelivery);
  FEditHost->setObjectName(QStringLiteral("EditHost"));
  FLabelPort = new QLabel(FGroupDelivery);
  FSpinPort = new QSpinBox(FGroupDelivery);
  FSpinPort->setObjectName(QStringLiteral("SpinPort"));
  // The upper limit is the largest value a quint16 holds, so the cast in Settings loses nothing.
  FSpinPort->setRange(1, 65535);
  FLabelTimeout = new QLabel(FGroupDelivery);
  FSpinTimeout = new QSpinBox(FGroupDelivery);
  FSpinTimeout->setObjectName(QStringLiteral("SpinTimeout"));
  // Seconds on the page, milliseconds in the settings. Load clamps to the same two limits.
  FSpinTimeout->setRange(1, 600);
  LDelivery->addWidget(FRadioFolder, 0, 0, 1, 4);
  LDelivery->addWidget(FLabelFolder, 1, 1);
  LDelivery->addWidget(FEditFolder, 1, 2);
  LDelivery->addWidget(FButtonBrowse, 1, 3);
  LDelivery->addWidget(FRadioMllp, 2, 0, 1, 4);
  LDelivery->addWidget(FLabelHost, 3, 1);
  LDelivery->addWidget(FEditHost, 3, 2, 1, 2);
  auto* LPortRow = new QHBoxLayout();
  LPortRow->addWidget(FSpinPort);
  LPortRow->addSpacing(12);
  LPortRow->addWidget(FLabelTimeout);
  LPortRow->addWidget(FSpinTimeout);
  LPortRow->addStretch(1);
  LDelivery->addWidget(FLabelPort, 4, 1);
  LDelivery->addLayout(LPortRow, 4, 2, 1, 2);
  // Both radio buttons span the four columns and nothing else uses column 0, so this width is what
  // indents the fields beneath them.
  LDelivery->setColumnMinimumWidth(0, 16);
  LLayout->addWidget(FGroupDelivery);

  FGroupHeader = new QGroupBox(this);
  auto* LHeader = new QGridLayout(FGroupHeader);
  for (int i = 0; i < 4; ++i) {
    FHeaderLabels[i] = new QLabel(FGroupHeader);
    FHeader[i] = new QLineEdit(FGroupHeader);
    FHeader[i]->setObjectName(QStringLiteral("EditHeader%1").arg(i));
    FHeaderLabels[i]->setBuddy(FHeader[i]);
    // Two label and field pairs share a row: i = 3 gives row 1 with the label in column 2 and the
    // field in column 3.
    LHeader->addWidget(FHeaderLabels[i], i / 2, (i % 2) * 2);
    LHeader->addWidget(FHeader[i], i / 2, (i % 2) * 2 + 1);
  }
  LHeader->setColumnStretch(1, 1);
  LHeader->setColumnStretch(3, 1);
  LLayout->addWidget(FGroupHeader);

  FGroupCodes = new QGroupBox(this);
  auto* LCodes = new QVBoxLayout(FGroupCodes);
  FCodes = new QTableWidget(hcCount, ccCount, FGroupCodes);
  FCodes->setObjectName(QStringLiteral("TableCodes"));
  FCodes->horizontalHeader()->setSectionResizeMode(ccCode, QHeaderView::ResizeToContents);
  FCodes->horizontalHeader()->setSectionResizeMode(ccText, QHeaderView::Stretch);
  FCodes->horizontalHeader()->setSectionResizeMode(ccSystem, QHeaderView::ResizeToContents);
  FCodes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FCodes->verticalHeader()->setMinimumSectionSize(18);
  FCodes->verticalHeader()->setDefaultSectionSize(TvFramework::RowHeight(FCodes, 24));
  FCodes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With the vertical scroll bar off, the table has to be as tall as its header, its hcCount rows
  // and its frame together, or the last rows could not be reached by eye.
  FCodes->setFixedHeight(FCodes->horizontalHeader()->sizeHint().height() +
                         hcCount * FCodes->verticalHeader()->defaultSectionSize() + 2 * FCodes->frameWidth());
  // Each cell gets its item here because Load, Settings and Check use the result of item() without
  // testing it for null.
  for (int r = 0; r < hcCount; ++r)
    for (int c = 0; c < ccCount; ++c) FCodes->setItem(r, c, new QTableWidgetItem());
  // Room for the codes' texts to be read.
  FCodes->setMinimumWidth(620);
  LCodes->addWidget(FCodes);
  LLayout->addWidget(FGroupCodes);
  LLayout->addStretch(1);

  // One connection is enough: the buttons share a parent, so Qt keeps them exclusive and checking
  // the other one toggles this one as well.
  connect(FRadioFolder, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
  connect(FButtonBrowse, &QPushButton::clicked, this, [this] {
    const QString LFolder = TFileDialogs::GetFolderName(
        this, {FGroupDelivery->title(), FEditFolder->text(), QString(), QString(), QString()});
    // An empty answer leaves the folder field as it was.
    if (!LFolder.isEmpty()) FEditFolder->setText(QDir::toNativeSeparators(LFolder));
  });
  Load(TsvcOption::ldFolder, THl7Settings());
  Retranslate();
}

// tr() looks the texts up again on each call, so this can run again after a change of language. It
// leaves the contents of the fields and of the code table alone.
void TvLisOptions::Retranslate() {
  FGroupDelivery->setTitle(tr("Where the results go"));
  FRadioFolder->setText(tr("Into a folder the laboratory system watches (one .hl7 file per result)"));
  FRadioMllp->setText(tr("To the laboratory system over the network (HL7 over MLLP/TCP)"));
  FLabelFolder->setText(tr("Folder:"));
  FButtonBrowse->setText(tr("Browse…"));
  FLabelHost->setText(tr("Host:"));
  FLabelPort->setText(tr("Port:"));
  FLabelTimeout->setText(tr("Time-out (seconds):"));
  FGroupHeader->setTitle(tr("Message header"));
  for (int i = 0; i < 4; ++i) FHeaderLabels[i]->setText(tr(HeaderNames[i]));
  FGroupCodes->setTitle(tr("Codes of the laboratory"));
  FCodes->setAccessibleName(FGroupCodes->title());
  FCodes->setHorizontalHeaderLabels({tr("Code"), tr("Text"), tr("Coding system")});
  QStringList LRows;
  for (const char* LName : SlotNames) LRows << tr(LName);
  FCodes->setVerticalHeaderLabels(LRows);
}

// Fields of the way not chosen are disabled but keep their contents, and Settings still reads
// them, so switching to and fro loses nothing. The casts give the list one element type, which the
// loop needs.
void TvLisOptions::UpdateEnabled() {
  const bool LFolder = FRadioFolder->isChecked();
  for (QWidget* LWidget : {static_cast<QWidget*>(FLabelFolder), static_cast<QWidget*>(FEditFolder),
                           static_cast<QWidget*>(FButtonBrowse)})
    LWidget->setEnabled(LFolder);
  for (QWidget* LWidget : {static_cast<QWidget*>(FLabelHost), static_cast<QWidget*>(FEditHost),
                           static_cast<QWidget*>(FLabelPort), static_cast<QWidget*>(FSpinPort),
                           static_cast<QWidget*>(FLabelTimeout), static_cast<QWidget*>(FSpinTimeout)})
    LWidget->setEnabled(!LFolder);
}

void TvLisOptions::Load(TsvcOption::TLisDelivery AHow, const THl7Settings& ASettings) {
  (AHow == TsvcOption::ldMllp ? FRadioMllp : FRadioFolder)->setChecked(true);
  FEditFolder->setText(QDir::toNativeSeparators(ASettings.Folder));
  FEditHost->setText(ASettings.MllpHost);
  // Port 0 stands for no port set; the default port is shown instead, as the spin box starts at 1.
  FSpinPort->setValue(ASettings.MllpPort > 0 ? ASettings.MllpPort : THl7Settings().MllpPort);
  // Whole seconds within the spin box's range: 2500 ms shows as 2 and 500 ms as 1, so Settings may
  // return another time-out than the one loaded.
  FSpinTimeout->setValue(std::clamp(ASettings.TimeoutMs / 1000, 1, 600));
  const QString* const LHeader[4] = {&ASettings.SendingApplication, &ASettings.SendingFacility,
                                     &ASettings.ReceivingApplication, &ASettings.ReceivingFacility};
  for (int i = 0; i < 4; ++i) FHeader[i]->setText(*LHeader[i]);
  for (int r = 0; r < hcCount; ++r) {
    // The row number is the code slot, which is why SlotNames has to keep the order of
    // THl7CodeSlot.
    const THl7Code& LCode = Hl7CodeOf(ASettings, static_cast<THl7CodeSlot>(r));
    FCodes->item(r, ccCode)->setText(LCode.Code);
    FCodes->item(r, ccText)->setText(LCode.Text);
    FCodes->item(r, ccSystem)->setText(LCode.System);
  }
  // Room for every code's text to be read whole, the longest included.
  int LWidth = FCodes->verticalHeader()->sizeHint().width() + 2 * FCodes->frameWidth();
  // A column counts with the wider of its cells and its header. The cast is needed because
  // QTableView redeclares sizeHintForColumn as protected while its base class has it public.
  for (int c = 0; c < ccCount; ++c)
    LWidth += std::max(static_cast<const QAbstractItemView*>(FCodes)->sizeHintForColumn(c),
                       FCodes->horizontalHeader()->sectionSizeHint(c));
  // Computed anew on each Load, so the width can shrink again with shorter codes, though not below
  // 620.
  FCodes->setMinimumWidth(std::max(620, LWidth + 4));
  // setChecked emits nothing when the button was checked already, so the enabled state is brought
  // up to date here in either case.
  UpdateEnabled();
}

TsvcOption::TLisDelivery TvLisOptions::Delivery() const {
  return FRadioMllp->isChecked() ? TsvcOption::ldMllp : TsvcOption::ldFolder;
}

// Starts from default settings, so a member without a field on this page comes back with its
// default and not with the value once given to Load. Texts are trimmed, and the folder gets back
// the forward slashes that Load turned into native separators.
THl7Settings TvLisOptions::Settings() const {
  THl7Settings LSettings;
  LSettings.Folder = QDir::fromNativeSeparators(FEditFolder->text().trimmed());
  LSettings.MllpHost = FEditHost->text().trimmed();
  LSettings.MllpPort = static_cast<quint16>(FSpinPort->value());
  LSettings.TimeoutMs = FSpinTimeout->value() * 1000;
  QString* const LHeader[4] = {&LSettings.SendingApplication, &LSettings.SendingFacility,
                               &LSettings.ReceivingApplication, &LSettings.ReceivingFacility};
  for (int i = 0; i < 4; ++i) *LHeader[i] = FHeader[i]->text().trimmed();
  for (int r = 0; r < hcCount; ++r) {
    THl7Code& LCode = Hl7CodeOf(LSettings, static_cast<THl7CodeSlot>(r));
    LCode.Code = FCodes->item(r, ccCode)->text().trimmed();
    LCode.Text = FCodes->item(r, ccText)->text().trimmed();
    LCode.System = FCodes->item(r, ccSystem)->text().trimmed();
  }
  return LSettings;
}

// The folder is examined only when it is the way chosen, and an empty one passes: the page may be
// stored before the delivery is set up, and TvMain::DoSendLis then declines to send.
QString TvLisOptions::Check() {
  const THl7Settings LSettings = Settings();
  if (Delivery() == TsvcOption::ldFolder && !LSettings.Folder.isEmpty() &&
      !QFileInfo(LSettings.Folder).isDir()) {
    FEditFolder->setFocus();
    return tr("The folder \"%1\" does not exist.").arg(FEditFolder->text());
  }
  if (LSettings.SendingApplication.isEmpty()) {
    FHeader[0]->setFocus();
    return tr("The sending application names Tavrin to the laboratory system; it cannot be empty.");
  }
  for (int r = 0; r < hcCount; ++r) {
    // The text column is left out, so a code may go without its text. Blanks alone count as empty,
    // since Settings would trim them away.
    for (const int c : {ccCode, ccSystem}) {
      if (!FCodes->item(r, c)->text().trimmed().isEmpty()) continue;
      FCodes->setFocus();
      FCodes->setCurrentCell(r, c);
      return tr("The code and the coding system of \"%1\" cannot be empty.").arg(tr(SlotNames[r]));
    }
  }
  return {};
}
