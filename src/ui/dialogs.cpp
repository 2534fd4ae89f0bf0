/*
 * Shows the program's messages, questions and file dialogs, or in test mode answers them from
 * queues without opening a window. TMessages and TFileDialogs each have their own test flag, so
 * one can be scripted while the other still opens real dialogs. In test mode a question is
 * recorded first and then takes the oldest queued answer, or a fixed fallback when the queue is
 * empty. The flags, queues and records are shared by the whole process, and switching a test mode
 * on or off empties those of its namespace.
 */
#include "ui/dialogs.h"

#include "ui/reason_dialog.h"

#include "core/base/errors.h"
#include "core/plate/plate.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QQueue>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace {

bool GMessageTest = false;
QQueue<bool> GAnswers;
QQueue<TMessages::TSaveAnswer> GSaveAnswers;
QQueue<QString> GReasons;
// Unlike the queued reasons this one is not used up: it answers again and again until it is
// replaced or the test mode is set.
QString GStandingReason;
// Holds the questions asked with choices, which are left out of GShown so that a test checking its
// messages does not meet them there.
QStringList GReasonsAsked;
QQueue<TMessages::TQueuedSignature> GSignatures;
QList<TMessages::TShown> GShown;

bool GFileTest = false;
QQueue<QString> GFileNames;
QList<TFileDialogs::TRequest> GRequests;

QString WindowTitle() { return QStringLiteral("Tavrin"); }

}  // namespace

TListMessageBox::TListMessageBox(QWidget* AParent, const QString& AText, const QStringList& AItems)
    : QDialog(AParent) {
  setWindowTitle(WindowTitle());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* LLayout = new QVBoxLayout(this);
  auto* LTop = new QHBoxLayout();
  auto* LIcon = new QLabel(this);
  const int LIconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  LIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(LIconSize));
  LIcon->setAlignment(Qt::AlignTop);
  LTop->addWidget(LIcon);
  auto* LText = new QLabel(AText, this);
  LText->setObjectName(QStringLiteral("LabelText"));
  LText->setTextFormat(Qt::PlainText);
  LTop->addWidget(LText, 1);
  LLayout->addLayout(LTop);
  FList = new QListWidget(this);
  FList->setObjectName(QStringLiteral("List"));
  FList->addItems(AItems);
  FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LLayout->addWidget(FList, 1);
  auto* LButtons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(LButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  LLayout->addWidget(LButtons);
  // Every item on view where the screen has room for it, the list
  // scrolling where it has not.
  const int LFrame = 2 * FList->frameWidth();
  const int LBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FList);
  // Starts from the layout's own wish and only grows it, so a long message text still gets its
  // room when the list is short.
  QSize LWanted = sizeHint();
  LWanted.setWidth(std::max(
      LWanted.width(), FList->sizeHintForColumn(0) + LFrame + LBar + 2 * LLayout->contentsMargins().left()));
  // The list's default height is already part of the size hint, so only the difference is added.
  // With 20 rows of 18 pixels, a frame of 2 and a list hint of 192, that is 20 * 18 + 2 - 192 =
  // 170 more. A short or empty list gives a negative difference, which counts as 0. The first
  // row's height stands for every row.
  LWanted.rheight() += std::max(
      0, FList->sizeHintForRow(0) * static_cast<int>(AItems.size()) + LFrame - FList->sizeHint().height());
  const QScreen* LScreen = AParent ? AParent->screen() : QGuiApplication::primaryScreen();
  // Leaves a tenth of the usable screen free in each direction: 1920 x 1040 allows at most 1728 x
  // 936.
  if (LScreen) LWanted = LWanted.boundedTo(LScreen->availableGeometry().size() * 9 / 10);
  // The layout's minimum is applied last and so wins over the screen limit.
  resize(LWanted.expandedTo(minimumSizeHint()));
}

namespace TMessages {

static void Show(QWidget* AParent, QMessageBox::Icon AIcon, const QString& AText) {
  if (GMessageTest) {
    GShown.append(TShown{AIcon, AText});
    return;
  }
  QMessageBox LBox(AIcon, WindowTitle(), AText, QMessageBox::Ok, AParent);
  LBox.exec();
}

void Error(QWidget* AParent, const QString& AText) { Show(AParent, QMessageBox::Critical, AText); }
void Information(QWidget* AParent, const QString& AText) { Show(AParent, QMessageBox::Information, AText); }

void InformationList(QWidget* AParent, const QString& AText, const QStringList& AItems) {
  if (GMessageTest) {
    GShown.append(
        TShown{QMessageBox::Information, AText + QLatin1Char('\n') + AItems.join(QLatin1Char('\n'))});
    return;
  }
  TListMessageBox LBox(AParent, AText, AItems);
  LBox.exec();
}

// Without a queued answer a test gets the same reply as a user who just presses Enter, the default
// button's.
bool Question(QWidget* AParent, const QString& AText, bool ADefaultYes) {
  if (GMessageTest) {
    GShown.append(TShown{QMessageBox::Warning, AText});
    return GAnswers.isEmpty() ? ADefaultYes : GAnswers.dequeue();
  }
  QMessageBox LBox(QMessageBox::Warning, WindowTitle(), AText, QMessageBox::Yes | QMessageBox::No, AParent);
  LBox.setDefaultButton(ADefaultYes ? QMessageBox::Yes : QMessageBox::No);
  // Whatever closes the box other than the Yes button counts as a no.
  return LBox.exec() == QMessageBox::Yes;
}

// The test fallback is Cancel and not the default button's Save, so a question the test did not
// expect neither saves nor discards work.
TSaveAnswer AskSave(QWidget* AParent, const QString& AText) {
  if (GMessageTest) {
    GShown.append(TShown{QMessageBox::Warning, AText});
    return GSaveAnswers.isEmpty() ? TSaveAnswer::Cancel : GSaveAnswers.dequeue();
  }
  QMessageBox LBox(QMessageBox::Warning, WindowTitle(), AText,
                   QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, AParent);
  LBox.setDefaultButton(QMessageBox::Save);
  // Escape and the window's close button both end as Cancel, which the switch below handles in its
  // default case.
  LBox.setEscapeButton(QMessageBox::Cancel);
  switch (LBox.exec()) {
    case QMessageBox::Save: return TSaveAnswer::Save;
    case QMessageBox::Discard: return TSaveAnswer::Discard;
    default: break;
  }
  return TSaveAnswer::Cancel;
}

// Both kinds of question take from the same queue of reasons, in the order asked. They differ in
// where they are recorded and in the fallback: a free question gives an empty reason, one with
// choices gives the standing reason.
QString AskReason(QWidget* AParent, const QString& AText, bool AChoices) {
  if (GMessageTest) {
    if (!AChoices) {
      GShown.append(TShown{QMessageBox::Question, AText});
      return GReasons.isEmpty() ? QString() : GReasons.dequeue();
    }
    GReasonsAsked << AText;
    return GReasons.isEmpty() ? GStandingReason : GReasons.dequeue();
  }
  TvReason LDialog(AParent, AText, AChoices);
  return LDialog.exec() == QDialog::Accepted ? LDialog.Reason() : QString();
}

// Catches what derives from std::exception; anything else thrown passes on to the caller. What the
// command did before it raised is not undone here.
bool Guarded(QWidget* AParent, const std::function<void()>& ACommand) {
  try {
    ACommand();
    return true;
  } catch (const std::exception& e) {
    Error(AParent, ExceptionMessage(e));
  }
  return false;
}

// Clears everything in both directions, so answers have to be queued after the mode is switched
// on, and records taken before it is switched off.
void SetTestMode(bool AEnabled) {
  GMessageTest = AEnabled;
  GAnswers.clear();
  GSaveAnswers.clear();
  GReasons.clear();
  GStandingReason.clear();
  GReasonsAsked.clear();
  GSignatures.clear();
  GShown.clear();
}

bool TestMode() {
  return GMessageTest;
}

void QueueAnswer(bool AYes) { GAnswers.enqueue(AYes); }
void QueueSaveAnswer(TSaveAnswer AAnswer) { GSaveAnswers.enqueue(AAnswer); }
void QueueReason(const QString& AReason) {
  GReasons.enqueue(AReason);
}

void SetStandingReason(const QString& AReason) {
  GStandingReason = AReason;
}

QStringList TakeReasonsAsked() {
  return std::exchange(GReasonsAsked, {});
}

void QueueSignature(const QString& AAccount, const QString& APassword) {
  GSignatures.enqueue({AAccount, APassword});
}

// Takes the pair off the queue, so each one serves for a single signature. The test flag is not
// looked at here; an empty queue is the only thing that gives no value.
std::optional<TQueuedSignature> NextQueuedSignature() {
  if (GSignatures.isEmpty()) return std::nullopt;
  return GSignatures.dequeue();
}

QList<TShown> TakeShown() {
  QList<TShown> LShown = GShown;
  GShown.clear();
  return LShown;
}

}  // namespace TMessages

namespace TFileDialogs {

// Takes the parts in pairs: "Plates|*.zvd;*.txt" becomes "Plates (*.zvd *.txt)". A last
// description without a pattern is dropped, and an empty filter gives an empty list.
QStringList NameFilters(const QString& AFilter) {
  const QStringList LParts = AFilter.split(QLatin1Char('|'));
  QStringList LFilters;
  for (int i = 0; i + 1 < LParts.size(); i += 2) {
    QString LPatterns = LParts[i + 1];
    LPatterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt reads the patterns from the last parentheses; the description
    // stays as written.
    LFilters << QStringLiteral("%1 (%2)").arg(LParts[i], LPatterns);
  }
  return LFilters;
}

// The common path of opening and saving; AMode decides whether the file has to exist already.
static QString Run(QWidget* AParent, const TRequest& ARequest, QFileDialog::AcceptMode AMode) {
  if (GFileTest) {
    GRequests.append(ARequest);
    return GFileNames.isEmpty() ? QString() : GFileNames.dequeue();
  }
  QFileDialog LDialog(AParent, ARequest.Caption, ARequest.Directory);
  LDialog.setAcceptMode(AMode);
  LDialog.setFileMode(AMode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  LDialog.setOption(QFileDialog::HideNameFilterDetails, true);
  LDialog.setNameFilters(NameFilters(ARequest.Filter));
  QString LExt = ARequest.DefaultExt;
  if (LExt.startsWith(QLatin1Char('.'))) LExt.remove(0, 1);
  LDialog.setDefaultSuffix(LExt);
  // Just the name is preselected; a folder in FileName is dropped, so the dialog stays in the
  // request's Directory.
  if (!ARequest.FileName.isEmpty()) LDialog.selectFile(QFileInfo(ARequest.FileName).fileName());
  if (LDialog.exec() != QDialog::Accepted || LDialog.selectedFiles().isEmpty()) return {};
  return LDialog.selectedFiles().constFirst();
}

QString GetOpenFileName(QWidget* AParent, const TRequest& ARequest) { return Run(AParent, ARequest, QFileDialog::AcceptOpen); }
QString GetSaveFileName(QWidget* AParent, const TRequest& ARequest) { return Run(AParent, ARequest, QFileDialog::AcceptSave); }

// Folders are answered from the same queue as file names, so a test has to queue both in the order
// the dialogs come up.
QString GetFolderName(QWidget* AParent, const TRequest& ARequest) {
  if (GFileTest) {
    GRequests.append(ARequest);
    return GFileNames.isEmpty() ? QString() : GFileNames.dequeue();
  }
  return QFileDialog::getExistingDirectory(AParent, ARequest.Caption, ARequest.Directory);
}

void SetTestMode(bool AEnabled) {
  GFileTest = AEnabled;
  GFileNames.clear();
  GRequests.clear();
}

void QueueFileName(const QString& AFileName) { GFileNames.enqueue(AFileName); }

QList<TRequest> TakeRequests() {
  QList<TRequest> LRequests = GRequests;
  GRequests.clear();
  return LRequests;
}

}  // namespace TFileDialogs
