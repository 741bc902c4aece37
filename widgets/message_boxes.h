// The game's message boxes, all titled with the application's title ("Quillo"). Tests install
// a responder that answers instead of a person; then no box is shown.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

enum class TBoxKind { Plain, Info, Warning, Error };

struct TBoxRequest {
  TBoxKind Kind;
  QString Text;
  QMessageBox::StandardButtons Buttons;
};

// Returns the button to act as pressed. Unset: the real box is shown.
using TBoxResponder = std::function<QMessageBox::StandardButton(const TBoxRequest &)>;
void SetBoxResponder(TBoxResponder responder);

void ShowMessage(QWidget *parent, const QString &text); // plain box, OK
void ShowInfo(QWidget *parent, const QString &text);    // information, OK
void ShowError(QWidget *parent, const QString &text);   // error, OK
// Warning with Yes, No and Cancel; returns the button chosen (Cancel when the box is closed).
QMessageBox::StandardButton AskYesNoCancel(QWidget *parent, const QString &text);
