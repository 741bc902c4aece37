#include "message_boxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>

namespace {

constexpr int MinBoxWidth = 220;

TBoxResponder &Responder() {
  static TBoxResponder r;
  return r;
}

QMessageBox::StandardButton Show(QWidget *parent, TBoxKind kind, const QString &text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton escape) {
  if (Responder())
    return Responder()(TBoxRequest{kind, text, buttons});
  const QMessageBox::Icon icon = kind == TBoxKind::Info      ? QMessageBox::Information
                                 : kind == TBoxKind::Warning ? QMessageBox::Warning
                                 : kind == TBoxKind::Error   ? QMessageBox::Critical
                                                             : QMessageBox::NoIcon;
  QMessageBox box(icon, QApplication::applicationName(), QString(), buttons, parent);
  // Names and file names come from saves and from the player: never markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setEscapeButton(escape);
  // A box as narrow as "Игра окончена!" leaves the window manager no room for the caption
  // beside the frame's icon and buttons, and the title shrinks to "...".
  if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
    grid->addItem(new QSpacerItem(MinBoxWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  const int r = box.exec();
  return static_cast<QMessageBox::StandardButton>(r);
}

} // namespace

void SetBoxResponder(TBoxResponder responder) { Responder() = std::move(responder); }

void ShowMessage(QWidget *parent, const QString &text) {
  Show(parent, TBoxKind::Plain, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowInfo(QWidget *parent, const QString &text) {
  Show(parent, TBoxKind::Info, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowError(QWidget *parent, const QString &text) {
  Show(parent, TBoxKind::Error, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton AskYesNoCancel(QWidget *parent, const QString &text) {
  return Show(parent, TBoxKind::Warning, text,
              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
}
