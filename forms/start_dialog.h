// The dialog every game begins with: a new student's name and university, or a saved student.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

class TStudent;
class TNameValidator;
namespace Ui {
class TFStart;
}

// What the start dialog needs of the main window. An empty link is skipped; without ShowError
// the game's error box is shown.
struct TStartHooks {
  std::function<QString()> ChooseOpenFile; // runs OpenD; empty when cancelled
  std::function<bool()> OpenDHasFileName;  // whether OpenD holds a file name
  std::function<void()> ShowMain;          // makes sure the main window is shown
  std::function<void()> UpdateMainCaption; // the caption of TStudent::MainCaption()
  std::function<void(const QString &)> ShowError;
};

class TFStart : public QDialog {
  Q_OBJECT

public:
  TFStart(TStudent &s, TStartHooks hooks, QWidget *parent);
  ~TFStart() override;

  // After the main window's "Открыть": the loaded university becomes the chosen entry and the
  // loaded name fills the name field, so that a later new game proposes them.
  void TakeLoaded();

  void ProposeStudent();
  void StartGame();
  void LoadGame();
  void TakeNameOnClose();

  // The close box and Escape close the dialog through TakeNameOnClose.
  void reject() override;

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  // The steps of "OK" short of closing; false when the name is empty.
  bool TakeName();
  void Hint(const QString &text);

  TStudent &S;
  TStartHooks Hooks;
  std::unique_ptr<Ui::TFStart> ui;
  TNameValidator *FValidator = nullptr;
};
