/*
 * Shows one fixed tip and keeps the player's check box in the student's NoTip. The constructor
 * sets up the pictures, colours and texts once; showing the window only puts it in its place.
 */
#include "tip_window.h"

#include <utility>

#include <QPixmap>
#include <QShowEvent>

#include "look.h"
#include "pictures.h"
#include "ui_tip_window.h"

const QString TFTip::TipText = "\r\n"
                               "...что  если поставить в четверг напротив пункта \r\n"
                               "\"нормально выспаться\"' галочку, то студент будет \r\n"
                               "спать в ночь с четверга на пятницу (то есть с 23 до 24 \r\n"
                               "в четверг и с 00 до 7 в пятницу).";

namespace {
// The tip always opens at the same place, whatever the size of the screen.
constexpr QPoint TipPlace(330, 250);
} // namespace

TFTip::TFTip(TStudent &s, QWidget *parent)
    : QDialog(parent, BoxFlags), S(s), ui(std::make_unique<Ui::TFTip>()) {
  ui->setupUi(this);
  setFixedSize(359, 214);

  const QPixmap picture = ScreenPixmap(QStringLiteral(":/tip.png"), devicePixelRatio());
  // Without a picture the label keeps what the form gave it.
  if (!picture.isNull())
    ui->Image1->setPixmap(picture);
  for (auto [label, ground] : {std::pair{ui->Label1, QColor(0xFF, 0xD9, 0xA8)},
                               std::pair{ui->Label2, QColor(0xD9, 0xEC, 0xFF)}}) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, ground);
    label->setPalette(pal);
    // A plain label does not paint its background by itself, so without this the Window colour set
    // above would not show.
    label->setAutoFillBackground(true);
  }
  ui->Label1->setFont(SansFont(11, true));
  ui->Label1->setText("\n  А знаете ли вы...");
  // A label shows "\r\n" as one line break, so the tip's text is given as it stands.
  ui->Label2->setText(TipText);

  connect(ui->CheckBox1, &QCheckBox::toggled, this, &TFTip::SetNoTip);
  MakePlainButton(*ui->Button1);
  connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TFTip::~TFTip() = default;

void TFTip::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!event->spontaneous())
    PlaceWindow(*this, TipPlace);
}

// Runs at each toggle, so the choice holds however the window is then closed. Ticking stores 1 and
// unticking 0, the value at which the plan goes on showing the tip.
void TFTip::SetNoTip() { S.NoTip = ui->CheckBox1->isChecked() ? 1 : 0; }
