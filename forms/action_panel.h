// The action panel: 22 labels that start an action at once, when the game hour allows it.
#pragma once

#include <QDialog>
#include <memory>

class TStudent;
class TShadowLabel;
class QLabel;
namespace Ui {
class TFAct;
}

class TFAct : public QDialog {
  Q_OBJECT

public:
  TFAct(TStudent &s, QWidget *parent);
  ~TFAct() override;

  TShadowLabel *ActionLabel(int n) const; // n = 1..22
  QString StatusText() const;

  void prOnMouseEnter(TShadowLabel *sender);
  void prOnMouseLeave(TShadowLabel *sender);
  void prOnMouseDown(TShadowLabel *sender);
  void prOnMouseUp(TShadowLabel *sender);

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  TStudent &S;
  std::unique_ptr<Ui::TFAct> ui;
  QLabel *FStatusLeft = nullptr;
  QLabel *FStatusText = nullptr;
};
