// The three options of the game: sound, the automatic save each new day and the length of a
// game hour in real seconds; and the program's own setting of desktop notifications. Modeless:
// the game runs on while it is open.
#pragma once

#include <QWidget>
#include <memory>

#include "QoClasses.h"
#include "program_settings.h"
#include "taskbar.h"
#include "up_down.h"

namespace Ui {
class TFOptions;
}

class TFOptions : public QWidget {
  Q_OBJECT

public:
  TFOptions(TStudent &s, TProgramSettings &settings, QWidget *parent);
  ~TFOptions() override;

  void ShowStudentsOptions();
  void ApplyAndClose();
  void CloseWithoutApplying();
  void ApplyOptions();

protected:
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  TStudent &S;
  TProgramSettings &Settings;
  std::unique_ptr<Ui::TFOptions> ui;
  TTrayReturn FTrayReturn;
};
