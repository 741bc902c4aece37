/*
 * Asks for file names, hands them to the student for saving or loading, and turns an exception
 * from either into an error box and a false result. The two dialogs remember their names
 * separately, and each starts from the other's while it has none. Load reads the name left in the
 * open dialog, so ChooseOpen has to succeed first.
 */
#include "game_files.h"

#include <QFile>
#include <QMessageBox>
#include <utility>

#include "QoClasses.h"
#include "file_dialog.h"
#include "message_boxes.h"

namespace {

const QString kFilter = QStringLiteral("Файл Квилло (*.qo)");

std::string ToFileName(const QString &name) { return QFile::encodeName(name).toStdString(); }

} // namespace

bool TFileChoice::Execute() {
  // An unset Choose counts as a cancel, and a cancel leaves FileName as it was.
  const QString chosen = Choose ? Choose(FileName) : QString();
  if (chosen.isEmpty())
    return false;
  FileName = chosen;
  return true;
}

QString WithSaveExtension(const QString &fileName) {
  // The size test keeps the index in range. "game.qo" stays as it is, while "game.txt" becomes
  // "game.txt.qo".
  if (fileName.size() >= 3 && fileName[fileName.size() - 3] == QLatin1Char('.'))
    return fileName;
  return fileName + QStringLiteral(".qo");
}

void ShowFileError(QWidget *parent, const std::exception &e) {
  ShowError(parent, QString::fromStdString(e.what()));
}

TGameFiles::TGameFiles(QWidget &owner, TStudent &student) : FOwner(owner), S(student) {
  // Both lambdas hold this object's address, so it must not be copied or moved.
  OpenD.Choose = [this](const QString &proposal) {
    return ChooseFile(&FOwner, false, proposal, kFilter);
  };
  SaveD.Choose = [this](const QString &proposal) {
    return ChooseFile(&FOwner, true, proposal, kFilter);
  };
}

bool TGameFiles::SaveTo(const QString &fileName) {
  try {
    S.SaveToFile(ToFileName(fileName));
  } catch (const std::exception &e) {
    ShowFileError(&FOwner, e);
    return false;
  }
  return true;
}

bool TGameFiles::Save() {
  if (SaveD.FileName.isEmpty())
    return SaveAs();
  return SaveTo(SaveD.FileName);
}

bool TGameFiles::SaveAs() {
  if (SaveD.FileName.isEmpty())
    SaveD.FileName = OpenD.FileName;
  if (!SaveD.Execute())
    return true;
  SaveD.FileName = WithSaveExtension(SaveD.FileName);
  return SaveTo(SaveD.FileName);
}

bool TGameFiles::ChooseOpen() {
  if (OpenD.FileName.isEmpty())
    OpenD.FileName = SaveD.FileName;
  return OpenD.Execute();
}

bool TGameFiles::Load() {
  try {
    S.LoadFromFile(ToFileName(OpenD.FileName));
  } catch (const std::exception &e) {
    ShowFileError(&FOwner, e);
    return false;
  }
  return true;
}

bool TGameFiles::MayLeave(bool clockRunning) {
  if (S.Played == 0 || !clockRunning)
    return true;
  const QString question = QStringLiteral("Студент ") + QString::fromStdString(S.Name.Utf8()) +
                           QStringLiteral(" был изменён.") + QStringLiteral("\n\r\n\r") +
                           QStringLiteral("Сохранить студента?");
  // The student does not live on behind a question the player has not answered yet, nor
  // behind the save dialog his "Да" may bring up.
  const bool asking = std::exchange(FAsking, true);
  bool leave = false;
  switch (AskYesNoCancel(&FOwner, question)) {
  case QMessageBox::Yes:
    leave = Save();
    break;
  case QMessageBox::No:
    leave = true;
    break;
  default:
    break;
  }
  // Puts back the earlier value, not false: a question nested in another's event loop must not end
  // the outer one's hold.
  FAsking = asking;
  return leave;
}
