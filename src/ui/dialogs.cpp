#include "ui/dialogs.h"

#include "core/base/errors.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QQueue>

namespace {

bool GMessageTest = false;
QQueue<bool> GAnswers;
QList<TMessages::TShown> GShown;

bool GFileTest = false;
QQueue<QString> GFileNames;
QList<TFileDialogs::TRequest> GRequests;

QString WindowTitle() { return QStringLiteral("Tavrin"); }

}  // namespace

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

bool Question(QWidget* AParent, const QString& AText, bool ADefaultYes) {
  if (GMessageTest) {
    GShown.append(TShown{QMessageBox::Warning, AText});
    return GAnswers.isEmpty() ? ADefaultYes : GAnswers.dequeue();
  }
  QMessageBox LBox(QMessageBox::Warning, WindowTitle(), AText, QMessageBox::Yes | QMessageBox::No, AParent);
  LBox.setDefaultButton(ADefaultYes ? QMessageBox::Yes : QMessageBox::No);
  return LBox.exec() == QMessageBox::Yes;
}

bool Guarded(QWidget* AParent, const std::function<void()>& ACommand) {
  try {
    ACommand();
    return true;
  } catch (const std::exception& e) {
    Error(AParent, ExceptionMessage(e));
  }
  return false;
}

void SetTestMode(bool AEnabled) {
  GMessageTest = AEnabled;
  GAnswers.clear();
  GShown.clear();
}

void QueueAnswer(bool AYes) { GAnswers.enqueue(AYes); }

QList<TShown> TakeShown() {
  QList<TShown> LShown = GShown;
  GShown.clear();
  return LShown;
}

}  // namespace TMessages

namespace TFileDialogs {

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
  if (!ARequest.FileName.isEmpty()) LDialog.selectFile(QFileInfo(ARequest.FileName).fileName());
  if (LDialog.exec() != QDialog::Accepted || LDialog.selectedFiles().isEmpty()) return {};
  return LDialog.selectedFiles().constFirst();
}

QString GetOpenFileName(QWidget* AParent, const TRequest& ARequest) { return Run(AParent, ARequest, QFileDialog::AcceptOpen); }
QString GetSaveFileName(QWidget* AParent, const TRequest& ARequest) { return Run(AParent, ARequest, QFileDialog::AcceptSave); }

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
