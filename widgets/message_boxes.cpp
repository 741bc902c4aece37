#include "message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QSpacerItem>

namespace {

constexpr int MinBoxWidth = 220;

TBoxHook &Hook() {
  static TBoxHook r;
  return r;
}

// A button the box names itself.
struct TCaption {
  QMessageBox::StandardButton Button;
  QString Text;
};

QMessageBox::StandardButton Show(QWidget *parent, TBoxKind kind, const QString &text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton escape,
                                 const QList<TCaption> &captions = {}) {
  if (Hook()) {
    QStringList named;
    for (const TCaption &c : captions)
      named << c.Text;
    return Hook()(TBoxRequest{kind, text, buttons, named});
  }
  const QMessageBox::Icon icon = kind == TBoxKind::Info       ? QMessageBox::Information
                                 : kind == TBoxKind::Warning  ? QMessageBox::Warning
                                 : kind == TBoxKind::Error    ? QMessageBox::Critical
                                 : kind == TBoxKind::Question ? QMessageBox::Question
                                                              : QMessageBox::NoIcon;
  QMessageBox box(icon, QApplication::applicationName(), QString(), buttons | escape, parent);
  // Names and file names come from saves and from the player: never markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  // Named by the box, the buttons keep no icon of the standard ones ("Да" has a tick).
  for (const TCaption &c : captions) {
    box.button(c.Button)->setText(c.Text);
    box.button(c.Button)->setIcon(QIcon());
  }
  // The first answer named is the likeliest: Enter gives it.
  if (!captions.isEmpty())
    box.setDefaultButton(captions.first().Button);
  box.setEscapeButton(escape);
  // An escape that is no answer of the box's own has no button to show.
  if (!(buttons & escape))
    box.button(escape)->hide();
  // A box as narrow as "Игра окончена!" leaves the window manager no room for the caption
  // beside the frame's icon and buttons, and the title shrinks to "...".
  if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
    grid->addItem(new QSpacerItem(MinBoxWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  const int r = box.exec();
  return static_cast<QMessageBox::StandardButton>(r);
}

} // namespace

void SetBoxHook(TBoxHook hook) { Hook() = std::move(hook); }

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

QMessageBox::StandardButton AskAfterGameOver(QWidget *parent, const QString &text) {
  return Show(parent, TBoxKind::Question, text,
              QMessageBox::Yes | QMessageBox::Open | QMessageBox::Close, QMessageBox::Cancel,
              {{QMessageBox::Yes, QStringLiteral("Новая игра")},
               {QMessageBox::Open, QStringLiteral("Открыть…")},
               {QMessageBox::Close, QStringLiteral("Закрыть")}});
}
