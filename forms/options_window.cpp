#include "options_window.h"

#include <algorithm>
#include <utility>

#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>

#include "look.h"
#include "ui_options_window.h"

TFOptions::TFOptions(TStudent &s, TProgramSettings &settings, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      S(s), Settings(settings), ui(std::make_unique<Ui::TFOptions>()) {
  ui->setupUi(this);
  ui->ek->setAccessibleName(QStringLiteral("Час студента, сек."));
  setFixedSize(213, 119);

  ui->UpDown1->SetAssociate(ui->ek);
  ui->UpDown1->SetRange(1, 100);
  ui->UpDown1->SetPosition(3);
  ui->ek->installEventFilter(this);
  // Enter and Escape do nothing here: the buttons are plain push buttons of a plain window.
  // A focused button still takes Enter, as it takes the Space bar.
  for (QPushButton *b : {ui->bOk, ui->bCansel, ui->bApply})
    MakePlainButton(*b);
  connect(ui->bOk, &QPushButton::clicked, this, &TFOptions::ApplyAndClose);
  connect(ui->bCansel, &QPushButton::clicked, this, &TFOptions::CloseWithoutApplying);
  connect(ui->bApply, &QPushButton::clicked, this, &TFOptions::ApplyOptions);
}

TFOptions::~TFOptions() = default;

void TFOptions::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (FTrayReturn.Opening(*event)) {
    CentreOnScreen(*this);
    ShowStudentsOptions();
  }
}

// Coming back from the tray with the main window is no new opening: what the player has ticked
// and typed so far stays.
void TFOptions::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  FTrayReturn.Hidden(*this, *event);
}

bool TFOptions::eventFilter(QObject *watched, QEvent *event) {
  if (watched == ui->ek && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      ui->UpDown1->Step(key == Qt::Key_Up ? 1 : -1);
      // Consumes the key, so the line edit does not handle it as well.
      return true;
    }
  }

  return QWidget::eventFilter(watched, event);
}

void TFOptions::ShowStudentsOptions() {
  ui->AutoSave->setChecked(S.AutoSave == 1);
  ui->IsSound->setChecked(S.Sound == 1);
  ui->ek->setText(QString::number(S.HourSeconds));
  ui->MesTray->setChecked(Settings.TrayMessages);
}

void TFOptions::ApplyOptions() {
  bool ok = false;
  const int seconds = ui->ek->text().toInt(&ok, 10);
  if (!ok) {
    ui->ek->setText(QString::number(S.HourSeconds));
    return;
  }
  S.AutoSave = ui->AutoSave->isChecked() ? 1 : 0;
  S.Sound = ui->IsSound->isChecked() ? 1 : 0;
  S.HourSeconds = seconds;
  if (Settings.TrayMessages != ui->MesTray->isChecked()) {
    Settings.TrayMessages = ui->MesTray->isChecked();
    Settings.Save();
  }
}

void TFOptions::ApplyAndClose() {
  ApplyOptions();
  close();
}

void TFOptions::CloseWithoutApplying() { close(); }
