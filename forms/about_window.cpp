/*
 * Gives the About box what its form leaves out: the title's shadow, the credit lines and an
 * address that acts as a link. Clicks on the address reach the box through an event filter, which
 * passes a good one on to OpenWebSite. Whenever the program shows the box, it is centred and the
 * credits restart.
 */
#include "about_window.h"

#include <QDesktopServices>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QShowEvent>
#include <QUrl>

#include "look.h"
#include "ui_about_window.h"

namespace {

const QStringList Credits = {
    "Руководитель проекта: команда Quillo",
    "",
    "Техническая поддержка: команда Quillo",
    "",
    "Дизайн: команда Quillo",
    "",
    "Тестирование: команда Quillo",
    "",
    "Команда Quillo, гр. 020601, ПОИТ",
    "ФИТ, университет, г. Минск, 2002",
};

} // namespace

TFAbout::TFAbout(QWidget *parent) : QDialog(parent, BoxFlags), ui(std::make_unique<Ui::TFAbout>()) {
  ui->setupUi(this);
  setFixedSize(249, 237);

  ui->Title->setFont(SerifFont(24, true));
  auto *shadow = new QGraphicsDropShadowEffect(ui->Title);
  shadow->setBlurRadius(0);
  shadow->setOffset(2, 2);
  shadow->setColor(QColor(0xC0, 0xC0, 0xC0));
  ui->Title->setGraphicsEffect(shadow);

  ui->Credits->SetLines(Credits);

  // The label hugs its text, so that only the address itself shows the hand and takes clicks.
  ui->Link->setText(SiteAddress);
  // The centre is taken before adjustSize changes the width, so the address stays centred where
  // the form put it: from x 50 and width 100 the centre is 99, and a label 60 wide moves to 69.
  const QRect place = ui->Link->geometry();
  ui->Link->adjustSize();
  ui->Link->move(place.center().x() - ui->Link->width() / 2, place.y());
  QPalette navy = ui->Link->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
  ui->Link->setPalette(navy);
  ui->Link->setCursor(Qt::PointingHandCursor);
  ui->Link->installEventFilter(this);

  connect(ui->Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TFAbout::~TFAbout() = default;

void TFAbout::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) {
    CentreOnScreen(*this);
    ui->Credits->Restart();
  }
}

bool TFAbout::eventFilter(QObject *watched, QEvent *event) {
  if (watched == ui->Link && event->type() == QEvent::MouseButtonRelease) {
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // A press dragged off the label and let go outside opens nothing, though the release is still
    // consumed.
    if (mouse->button() == Qt::LeftButton && ui->Link->rect().contains(mouse->position().toPoint()))
      OpenWebSite();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFAbout::OpenWebSite() { QDesktopServices::openUrl(QUrl(SiteAddress)); }
