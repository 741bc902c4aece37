// The main window's game file commands: its open and save dialogs, saving, loading and the
// save question before a running game is left.
#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;
class TStudent;

// What the main window's open or save dialog stands for: the last file chosen in it for the run
// and the way to ask for the next one (tests answer in place of the dialog).
struct TFileChoice {
  QString FileName;
  // Asks for a file starting at the proposal; an empty result means the player cancelled.
  std::function<QString(const QString &proposal)> Choose;

  // Runs the dialog from FileName and keeps the choice; false when cancelled.
  bool Execute();
};

// The file name a save goes to: without an extension of two characters ".qo" is added.
QString WithSaveExtension(const QString &fileName);

// A save, a load or an automatic save that failed, told in a box over the window.
void ShowFileError(QWidget *parent, const std::exception &e);

class TGameFiles {
public:
  // The boxes and dialogs open over the owner.
  TGameFiles(QWidget &owner, TStudent &student);

  TFileChoice OpenD;
  TFileChoice SaveD;

  // "Сохранить": to the file of the last save, else as "Сохранить как..."; false when a save
  // was tried and failed.
  bool Save();
  // "Сохранить как..."; false when the save failed (a cancelled dialog is not a failure).
  bool SaveAs();
  // The open dialog, proposing the last file opened or else saved; false when cancelled.
  bool ChooseOpen();
  // Loads the file chosen in the open dialog; false, with the box shown, when it failed.
  bool Load();
  // The save question before a running game is left: false when the player cancels or the
  // save he asked for fails. A game runs when it has played an hour and its clock is on.
  bool MayLeave(bool clockRunning);
  // A save question is open (the game clock holds the hour under it).
  bool Asking() const { return FAsking; }

private:
  bool SaveTo(const QString &fileName);

  QWidget &FOwner;
  TStudent &S;
  bool FAsking = false;
};
