// Message boxes and file dialogs behind one door, so that whole-window tests
// can answer them: a queued answer or file name is used instead of showing
// the dialog, and every message shown is recorded.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace TMessages {

void Error(QWidget* AParent, const QString& AText);
void Information(QWidget* AParent, const QString& AText);
// Yes/No question with a warning icon; ADefaultYes picks the default button.
bool Question(QWidget* AParent, const QString& AText, bool ADefaultYes = false);

// Runs a command; an error it raises is shown in the error box and the
// program goes on. Returns false when the command raised.
bool Guarded(QWidget* AParent, const std::function<void()>& ACommand);

// Test hooks.
struct TShown {
  QMessageBox::Icon Icon;
  QString Text;
};
void SetTestMode(bool AEnabled);           // record instead of showing
void QueueAnswer(bool AYes);               // the next Question's answer
QList<TShown> TakeShown();                 // messages shown since the last call

}  // namespace TMessages

namespace TFileDialogs {

struct TRequest {
  QString Caption;
  QString Directory;   // start folder
  QString Filter;      // "description|pattern|description|pattern"
  QString DefaultExt;  // with its dot: ".zvd"
  QString FileName;    // preselected name; empty to start without one
};

// The chosen full file name, or empty when cancelled.
QString GetOpenFileName(QWidget* AParent, const TRequest& ARequest);
QString GetSaveFileName(QWidget* AParent, const TRequest& ARequest);
// An existing folder (ARequest's Filter and DefaultExt are not used).
QString GetFolderName(QWidget* AParent, const TRequest& ARequest);

// A "description|pattern" list as Qt name filters.
QStringList NameFilters(const QString& AFilter);

// Test hooks: the next dialog returns this name (empty = cancel) without
// showing; the requests seen are recorded.
void SetTestMode(bool AEnabled);
void QueueFileName(const QString& AFileName);
QList<TRequest> TakeRequests();

}  // namespace TFileDialogs
