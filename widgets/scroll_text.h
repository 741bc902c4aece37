// Lines of text that scroll upward without end inside a sunken panel, one pixel a step, a step
// every 25 ms; when the last line has left at the top, the first comes in again from the
// bottom. The timer runs only while the panel is on screen.
#pragma once

#include <QFrame>
#include <QStringList>
#include <QTimer>

class TScrollText : public QFrame {
  Q_OBJECT

public:
  explicit TScrollText(QWidget *parent = nullptr);

  void SetLines(const QStringList &lines);
  const QStringList &Lines() const { return FLines; }

  // How far the text has risen since its top left the bottom edge, 0 .. Cycle() - 1.
  int Offset() const { return FOffset; }
  // The steps from one entry of the text at the bottom to the next.
  int Cycle() const;
  bool Running() const { return FTimer.isActive(); }
  int Interval() const { return FTimer.interval(); }

  void Step();
  // Back to the opening picture: the first line at the top of the panel.
  void Restart();

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;

private:
  int TextHeight() const;

  QStringList FLines;
  QTimer FTimer;
  int FOffset = 0;
};
