// The game's message boxes, all titled with the application's title ("Quillo"). Tests install
// a hook that answers instead of a person; then no box is shown.
#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

enum class TBoxKind { Plain, Info, Warning, Error, Question };

struct TBoxRequest {
  TBoxKind Kind;
  QString Text;
  QMessageBox::StandardButtons Buttons;
  QStringList Captions; // of the buttons, where the box names them itself
};

// Returns the button to act as pressed. Unset: the real box is shown.
using TBoxHook = std::function<QMessageBox::StandardButton(const TBoxRequest &)>;
void SetBoxHook(TBoxHook hook);

void ShowMessage(QWidget *parent, const QString &text); // plain box, OK
void ShowInfo(QWidget *parent, const QString &text);    // information, OK
void ShowError(QWidget *parent, const QString &text);   // error, OK
// Warning with Yes, No and Cancel; returns the button chosen (Cancel when the box is closed).
QMessageBox::StandardButton AskYesNoCancel(QWidget *parent, const QString &text);
// After a lost game: «Новая игра» (Yes), «Открыть…» (Open) or «Закрыть» (Close); Cancel when
// the box is closed by Escape or its frame, which leaves everything as it is.
QMessageBox::StandardButton AskAfterGameOver(QWidget *parent, const QString &text);
