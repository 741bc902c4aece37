// A horizontal gauge 0..100 that prints its value as "NN%" in the middle, on the button-face
// colour, with a bar colour of its own. Painted by hand so it looks the same in every style.
#pragma once

#include <QColor>
#include <QWidget>

class TGauge : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int Progress READ Progress WRITE SetProgress)
  Q_PROPERTY(QColor ForeColor READ ForeColor WRITE SetForeColor)

public:
  explicit TGauge(QWidget *parent = nullptr);

  int Progress() const { return FProgress; }
  // Values outside 0..100 are brought into range.
  void SetProgress(int value);
  QColor ForeColor() const { return FForeColor; }
  void SetForeColor(const QColor &color);

  // uic sets properties through set<Name>.
  void setProgress(int value) { SetProgress(value); }
  void setForeColor(const QColor &color) { SetForeColor(color); }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  int FProgress = 50;
  QColor FForeColor{0x46, 0x82, 0xB4};
};
