/*
 * Keeps one integer within a range and moves it by one per arrow click through Step. SetRange and
 * SetPosition change only the stored position; the edit's text is rewritten by a step.
 */
#include "up_down.h"

#include <algorithm>

#include <QLineEdit>
#include <QResizeEvent>
#include <QToolButton>

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent), FUp(new QToolButton(this)), FDown(new QToolButton(this)) {
  FUp->setObjectName("up");
  FDown->setObjectName("down");
  FUp->setAccessibleName(QStringLiteral("Больше"));
  FDown->setAccessibleName(QStringLiteral("Меньше"));
  FUp->setArrowType(Qt::UpArrow);
  FDown->setArrowType(Qt::DownArrow);
  for (QToolButton *b : {FUp, FDown}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
  }
  connect(FUp, &QToolButton::clicked, this, [this] { Step(1); });
  connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::SetRange(int min, int max) {
  FMin = min;
  // A maximum below the minimum is raised to it, so SetRange(5, 2) gives 5 to 5 and std::clamp
  // gets valid bounds.
  FMax = std::max(min, max);
  FPosition = std::clamp(FPosition, FMin, FMax);
}

void TUpDown::SetPosition(int position) { FPosition = std::clamp(position, FMin, FMax); }

void TUpDown::Step(int delta) {
  if (FAssociate) {
    bool ok = false;
    const int typed = FAssociate->text().toInt(&ok, 10);
    // The typed number is clamped before the delta is added: in 0 to 100, typing 150 and stepping
    // down gives 99.
    if (ok)
      FPosition = std::clamp(typed, FMin, FMax);
  }
  FPosition = std::clamp(FPosition + delta, FMin, FMax);
  if (FAssociate)
    FAssociate->setText(QString::number(FPosition));
}

void TUpDown::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  const int half = height() / 2;
  FUp->setGeometry(0, 0, width(), half);
  // The lower button takes the odd pixel: a height of 25 splits into 12 and 13.
  FDown->setGeometry(0, half, width(), height() - half);
}
