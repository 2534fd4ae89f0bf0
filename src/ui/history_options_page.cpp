/*
 * Lets the user choose the store of the run history, the number of runs behind the QC targets and
 * the folder for release anchors. The widgets are built without captions, filled from the options,
 * then given their texts and enabled to suit the chosen store. Config gathers the store's fields
 * for both users of them: Apply checks and saves them, while TestConnection tries them without
 * saving. The options change only in Apply.
 */
#include "ui/history_options_page.h"

#include "core/history/qc_trend.h"

#include "core/history/history_store.h"
#include "core/services.h"
#include "core/settings/options.h"
#include "ui/dialogs.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TvHistoryOptions::TvHistoryOptions(QWidget* AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("HistoryOptions"));
  auto* LOuter = new QVBoxLayout(this);
  LOuter->setContentsMargins(8, 8, 8, 8);
  FGroup = new QGroupBox(this);
  LOuter->addWidget(FGroup);
  auto* LLayout = new QVBoxLayout(FGroup);
  FLocal = new QRadioButton(FGroup);
  FLocal->setObjectName(QStringLiteral("RadioLocal"));
  FLocalPath = new QLabel(FGroup);
  FLocalPath->setStyleSheet(QStringLiteral("QLabel { color: #606060; margin-left: 20px; }"));
  FLocalPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FShared = new QRadioButton(FGroup);
  FShared->setObjectName(QStringLiteral("RadioShared"));
  LLayout->addWidget(FLocal);
  LLayout->addWidget(FLocalPath);
  LLayout->addWidget(FShared);
  auto* LForm = new QFormLayout();
  LForm->setContentsMargins(20, 0, 0, 0);
  // The loop variable is a reference to the pointer, so the loop fills the array itself.
  for (QLabel*& LCaption : FCaptions) LCaption = new QLabel(FGroup);
  // This caption belongs to the anchor folder, which stands below the group box and not in it.
  FCaptions[6]->setParent(this);
  FHost = new QLineEdit(FGroup);
  FHost->setObjectName(QStringLiteral("EditHost"));
  FPort = new QSpinBox(FGroup);
  FPort->setObjectName(QStringLiteral("EditPort"));
  // The valid TCP ports; 0 cannot be entered.
  FPort->setRange(1, 65535);
  FDatabase = new QLineEdit(FGroup);
  FDatabase->setObjectName(QStringLiteral("EditDatabase"));
  FUser = new QLineEdit(FGroup);
  FUser->setObjectName(QStringLiteral("EditUser"));
  FOptions = new QLineEdit(FGroup);
  FOptions->setObjectName(QStringLiteral("EditOptions"));
  // Only an example, shown while the field is empty. It is not part of the field's text, so Config
  // does not pick it up.
  FOptions->setPlaceholderText(QStringLiteral("sslmode=verify-full sslrootcert=/etc/ssl/certs/lab-ca.pem"));
  LForm->addRow(FCaptions[0], FHost);
  LForm->addRow(FCaptions[1], FPort);
  LForm->addRow(FCaptions[2], FDatabase);
  LForm->addRow(FCaptions[3], FUser);
  LForm->addRow(FCaptions[4], FOptions);
  LLayout->addLayout(LForm);
  FNoPassword = new QLabel(FGroup);
  FNoPassword->setWordWrap(true);
  FNoPassword->setStyleSheet(QStringLiteral("QLabel { color: #606060; margin-left: 20px; }"));
  LLayout->addWidget(FNoPassword);
  auto* LTestRow = new QHBoxLayout();
  FButtonTest = new QPushButton(FGroup);
  FButtonTest->setObjectName(QStringLiteral("ButtonTestConnection"));
  FTestResult = new QLabel(FGroup);
  FTestResult->setObjectName(QStringLiteral("LabelTestResult"));
  FTestResult->setWordWrap(true);
  LTestRow->addWidget(FButtonTest);
  LTestRow->addWidget(FTestResult, 1);
  LLayout->addLayout(LTestRow);
  auto* LBaselineRow = new QFormLayout();
  FBaseline = new QSpinBox(FGroup);
  FBaseline->setObjectName(QStringLiteral("EditBaseline"));
  FBaseline->setRange(TQcSeries::LeastBaseline, 200);
  LBaselineRow->addRow(FCaptions[5], FBaseline);
  FAnchorFolder = new QLineEdit(this);
  FAnchorFolder->setObjectName(QStringLiteral("EditAnchorFolder"));
  FButtonAnchorFolder = new QPushButton(this);
  FButtonAnchorFolder->setObjectName(QStringLiteral("ButtonAnchorFolder"));
  auto* LAnchorRow = new QHBoxLayout();
  LAnchorRow->addWidget(FAnchorFolder, 1);
  LAnchorRow->addWidget(FButtonAnchorFolder);
  // Adding the row to the page's layout also moves its caption and number box out of the group,
  // where they were created.
  LOuter->addLayout(LBaselineRow);
  // The folder's path takes the page's width.
  FCaptions[6]->setBuddy(FAnchorFolder);
  LOuter->addWidget(FCaptions[6]);
  LOuter->addLayout(LAnchorRow);
  LOuter->addStretch(1);
  // Numbers take the room of their digits, not of the page.
  for (QSpinBox* LSpin : {FPort, FBaseline}) LSpin->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  // These values fill the page if the options cannot be read.
  TStoreConfig LConfig;
  int LBaseline = 20;
  QString LAnchors;
  TMessages::Guarded(this, [&] {
    LConfig = GetOption().HistoryStore();
    LBaseline = GetOption().QcBaselineRuns();
    LAnchors = GetOption().AnchorFolder();
  });
  FAnchorFolder->setText(QDir::toNativeSeparators(LAnchors));
  connect(FButtonAnchorFolder, &QPushButton::clicked, this, [this] {
    const QString LFolder =
        QFileDialog::getExistingDirectory(this, FCaptions[6]->text(), FAnchorFolder->text());
    // A cancelled dialog returns an empty path, and the folder entered before stays.
    if (!LFolder.isEmpty()) FAnchorFolder->setText(QDir::toNativeSeparators(LFolder));
  });
  (LConfig.Kind == TStoreConfig::skPostgres ? FShared : FLocal)->setChecked(true);
  // Described from a default config and not from LConfig, so the details of a shared database do
  // not turn up under the local choice.
  FLocalPath->setText(TStoreConfig().Describe());
  FHost->setText(LConfig.Host);
  FPort->setValue(LConfig.Port);
  FDatabase->setText(LConfig.Database);
  FUser->setText(LConfig.User);
  FOptions->setText(LConfig.Options);
  // The box limits what it is given: a stored 250 appears as 200, and the next Apply saves 200.
  FBaseline->setValue(LBaseline);
  // The two radio buttons exclude each other, so this one toggles with every change of choice and
  // one connection is enough. It is made after the stored choice was set, hence the direct call of
  // UpdateEnabled below.
  connect(FShared, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
  connect(FButtonTest, &QPushButton::clicked, this, [this] { TestConnection(); });
  Retranslate();
  UpdateEnabled();
}

// Qt sends LanguageChange when a translator is installed or removed, so an open page changes its
// language in place.
void TvHistoryOptions::changeEvent(QEvent* AEvent) {
  if (AEvent->type() == QEvent::LanguageChange) Retranslate();
  QWidget::changeEvent(AEvent);
}

// Sets captions and hints only and leaves what was entered alone. The result of a connection test
// keeps the language it was made in.
void TvHistoryOptions::Retranslate() {
  FGroup->setTitle(tr("Where the run history is kept"));
  FLocal->setText(tr("On this computer"));
  FShared->setText(tr("In the lab's shared PostgreSQL database"));
  FCaptions[0]->setText(tr("Host:"));
  FCaptions[1]->setText(tr("Port:"));
  FCaptions[2]->setText(tr("Database:"));
  FCaptions[3]->setText(tr("User:"));
  FCaptions[4]->setText(tr("Connection settings:"));
  FCaptions[5]->setText(tr("QC targets from the first valid runs of a batch:"));
  FCaptions[6]->setText(tr("Anchor each release in the folder:"));
  // A number box reads its caption (a caption in another group is not found
  // by the screen reader on its own).
  FPort->setAccessibleName(FCaptions[1]->text());
  FBaseline->setAccessibleName(FCaptions[5]->text());
  FAnchorFolder->setPlaceholderText(
      tr("none (a folder the history's users cannot change, e.g. on a server)"));
  FButtonAnchorFolder->setText(tr("&Browse…"));
  FNoPassword->setText(
      tr("Tavrin stores no password: PostgreSQL takes it from the user's .pgpass file or a service "
         "file. TLS settings (sslmode, sslrootcert, ...) are passed on as entered."));
  FButtonTest->setText(tr("&Test Connection"));
}

// Disabled fields keep their text, so switching to the local store and back loses nothing.
void TvHistoryOptions::UpdateEnabled() {
  const bool LShared = FShared->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{FHost, FPort, FDatabase, FUser, FOptions})
    w->setEnabled(LShared);
  FLocalPath->setEnabled(!LShared);
}

// Reads the database fields for the local store as well, so their values are saved along with that
// choice. Blanks around pasted text are cut off.
TStoreConfig TvHistoryOptions::Config() const {
  TStoreConfig LConfig;
  LConfig.Kind = FShared->isChecked() ? TStoreConfig::skPostgres : TStoreConfig::skSqlite;
  LConfig.Host = FHost->text().trimmed();
  LConfig.Port = FPort->value();
  LConfig.Database = FDatabase->text().trimmed();
  LConfig.User = FUser->text().trimmed();
  LConfig.Options = FOptions->text().trimmed();
  return LConfig;
}

// Returns false after telling the user what is wrong. Both checks come before the first setter, so
// a refused entry leaves all the options as they were.
bool TvHistoryOptions::Apply() {
  const TStoreConfig LConfig = Config();
  if (const QString LProblem = LConfig.Problem(); !LProblem.isEmpty()) {
    TMessages::Error(this, LProblem);
    return false;
  }
  const QString LAnchors = QDir::fromNativeSeparators(FAnchorFolder->text().trimmed());
  // An empty field is allowed and means no anchoring. Any other path must be an existing folder
  // that can be written now, so a mistyped one is refused here and not noticed only at the next
  // release.
  if (!LAnchors.isEmpty() && (!QFileInfo(LAnchors).isDir() || !QFileInfo(LAnchors).isWritable())) {
    TMessages::Error(this, tr("The anchor folder %1 does not exist or cannot be written.")
                               .arg(QDir::toNativeSeparators(LAnchors)));
    return false;
  }
  return TMessages::Guarded(this, [&] {
    TsvcOption& LOption = GetOption();
    LOption.SetHistoryStore(LConfig);
    LOption.SetQcBaselineRuns(FBaseline->value());
    // Saved as an absolute path, so a relative entry such as "anchors" does not come to mean
    // another folder when the program starts elsewhere. The empty entry is kept away from
    // QFileInfo and stays empty.
    LOption.SetAnchorFolder(LAnchors.isEmpty() ? QString() : QFileInfo(LAnchors).absoluteFilePath());
  });
}

// Tries the fields as they stand, saved or not, and whichever store is chosen. The store is opened
// within this call, so the page does not respond until that succeeds or throws.
void TvHistoryOptions::TestConnection() {
  const TStoreConfig LConfig = Config();
  QString LResult;
  bool LOk = false;
  if (const QString LProblem = LConfig.Problem(); !LProblem.isEmpty()) {
    LResult = LProblem;
  } else {
    try {
      THistoryStore LStore(LConfig);
      LStore.Open();
      LResult = tr("Connected; the history's schema is version %1.").arg(LStore.FoundVersion());
      // Set last: if opening the store or reading its version throws, the message is shown in red.
      LOk = true;
    } catch (const EAbstractException& e) {
      LResult = e.Message();
    }
  }
  FTestResult->setText(LResult);
  FTestResult->setStyleSheet(LOk ? QStringLiteral("QLabel { color: #008000; }")
                                 : QStringLiteral("QLabel { color: #C00000; }"));
}
