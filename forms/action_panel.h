// The action panel: 22 labels that start an action at once, when the game hour allows it.
#pragma once

#include <QDialog>
#include <memory>

class TStudent;
class TShadowLabel;
class QLabel;
class TAnnouncer;
namespace Ui {
class TFAct;
}

class TFAct : public QDialog {
  Q_OBJECT

public:
  static constexpr int ClientWidth = 328;
  static constexpr int ClientHeight = 385;

  TFAct(TStudent &s, QWidget *parent);
  ~TFAct() override;

  TShadowLabel *ActionLabel(int n) const; // n = 1..22
  QString StatusText() const;
  // What a screen reader was last told: the action started, or why it did not.
  QString Announcement() const;

  void HighlightAction(TShadowLabel *sender);
  void UnhighlightAction(TShadowLabel *sender);
  void PressAction(TShadowLabel *sender);
  void ReleaseAction(TShadowLabel *sender);
  // Tells a screen reader, for each action that cannot start at this game hour, when it can.
  void ShowStartHours();

signals:
  // An action was started from the panel.
  void ActionStarted();

protected:
  // The keyboard: the arrow keys move between the labels as they stand in their two columns,
  // the focused label is highlighted as under the pointer, Enter or Space presses it.
  bool eventFilter(QObject *watched, QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void showEvent(QShowEvent *event) override;

private:
  void LoadIcons();

  TStudent &S;
  std::unique_ptr<Ui::TFAct> ui;
  QLabel *FStatusLeft = nullptr;
  QLabel *FStatusText = nullptr;
  TAnnouncer *FAnnouncer = nullptr;  // the start of an action, or why it cannot start
  TShadowLabel *FFocusLit = nullptr; // highlighted because the keyboard brought the focus
  bool FIconsLoaded = false;         // the icons are decoded when the panel is first shown
};
