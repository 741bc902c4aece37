/*
 * Turns the labels of a form into action buttons for the mouse, the keyboard and screen readers.
 * Mouse signals and filtered key events meet in the same four methods, which highlight,
 * unhighlight, press and release a label. A press asks the student to start the action, and he may
 * refuse; a start is announced and sent out as a signal, a refusal is answered with the allowed
 * hours. Label, icon and action are tied together by number alone.
 */
#include "action_panel.h"

#include <QKeyEvent>
#include <QStatusBar>
#include <utility>

#include "QoClasses.h"
#include "accessibility.h"
#include "look.h"
#include "pictures.h"
#include "shadow_label.h"
#include "ui_action_panel.h"

namespace {

const QColor kRest(0xD7, 0xEA, 0xEA);
const QColor kHover(0x46, 0x82, 0xB4);

void Paint(QWidget *w, const QColor &c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, c);
  w->setPalette(pal);
}

} // namespace

TFAct::TFAct(TStudent &s, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), S(s), ui(std::make_unique<Ui::TFAct>()) {
  ui->setupUi(this);
  setModal(false);
  setAutoFillBackground(true);
  Paint(this, kRest);
  setFixedSize(ClientWidth, ClientHeight);

  FStatusLeft = new QLabel(ui->sbar);
  FStatusLeft->setObjectName("sbarPanel0");
  FStatusLeft->setFixedWidth(50);
  FStatusText = new QLabel(ui->sbar);
  FStatusText->setObjectName("sbarPanel1");
  for (QLabel *l : {FStatusLeft, FStatusText})
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ui->sbar->addWidget(FStatusLeft);
  ui->sbar->addWidget(FStatusText, 1);
  ui->sbar->setAccessibleName(QStringLiteral("Строка состояния"));
  FAnnouncer = new TAnnouncer(this);

  // The form has to supply Label1 to Label22, each directly inside a QFrame, because the label and
  // its frame are used straight away.
  for (int n = 1; n <= Act::Chosen; ++n) {
    TShadowLabel *l = ActionLabel(n);
    auto *panel = qobject_cast<QFrame *>(l->parentWidget());
    Paint(panel, kRest);
    // The label is the button; its frame and icon only dress it.
    MarkAsDecoration(panel);
    if (auto *icon = findChild<QLabel *>(QStringLiteral("Image%1").arg(n)))
      MarkAsDecoration(icon);
    l->SetShadowColor(Qt::blue);
    l->SetShadowSize(0);
    // Looked up by Tag here and by the label's number in ShowStartHours, so the two must agree, or
    // a label would speak for another action.
    const TAction *a = S.Actions[static_cast<std::size_t>(l->Tag())].get();
    if (a)
      l->setAccessibleName(QString::fromStdString(a->Caption.Utf8()));
    // TabFocus lets the Tab key in but not a click, so a mouse press leaves the keyboard focus
    // where it was.
    l->setFocusPolicy(Qt::TabFocus);
    l->installEventFilter(this);
    connect(l, &TShadowLabel::MouseEnter, this, &TFAct::HighlightAction);
    connect(l, &TShadowLabel::MouseLeave, this, &TFAct::UnhighlightAction);
    // The mouse button is dropped: whichever one the label reports starts the action.
    connect(l, &TShadowLabel::MouseDown, this,
            [this](TShadowLabel *sender, Qt::MouseButton) { PressAction(sender); });
    connect(l, &TShadowLabel::MouseUp, this,
            [this](TShadowLabel *sender, Qt::MouseButton) { ReleaseAction(sender); });
  }
}

// Stands here because the unique_ptr needs the complete Ui::TFAct to delete it, and the header
// only declares that class.
TFAct::~TFAct() = default;

void TFAct::ShowStartHours() {
  for (int n = 1; n <= Act::Chosen; ++n) {
    TShadowLabel *l = ActionLabel(n);
    const TAction *a = S.Actions[static_cast<std::size_t>(n)].get();
    if (!l || !a)
      continue;
    // Stays empty for an action that may start now, which wipes the hours left on its label from
    // an earlier call.
    QString when;
    if (!a->MayStartAt(S.Hour))
      when = QStringLiteral("Начать можно с %1:00 до %2:00").arg(a->StartFrom).arg(a->StartTo);
    // Written only on a change, so that repeated calls with the same answer give a screen reader
    // nothing to report.
    if (l->accessibleDescription() != when)
      l->setAccessibleDescription(when);
  }
}

TShadowLabel *TFAct::ActionLabel(int n) const {
  return findChild<TShadowLabel *>(QStringLiteral("Label%1").arg(n));
}

QString TFAct::StatusText() const { return FStatusText->text(); }

QString TFAct::Announcement() const { return FAnnouncer->Text(); }

void TFAct::HighlightAction(TShadowLabel *sender) {
  const int n = sender->Tag();
  // A tag with no action behind it leaves the status text and tooltip alone, but its frame still
  // lights up.
  if (n >= 1 && n <= Act::Count && S.Actions[static_cast<std::size_t>(n)]) {
    FStatusText->setText(
        QString::fromStdString(S.Actions[static_cast<std::size_t>(n)]->Caption.Utf8()));
    // Worked out afresh on every hover: it depends on the student and the hour as they are now.
    sender->setToolTip(QString::fromStdString(ActionHourText(S, n)));
  }
  Paint(sender->parentWidget(), kHover);
}

void TFAct::UnhighlightAction(TShadowLabel *sender) {
  FStatusText->clear();
  Paint(sender->parentWidget(), kRest);
}

void TFAct::PressAction(TShadowLabel *sender) {
  const int n = sender->Tag();
  const TAction *a =
      n >= 1 && n <= Act::Count ? S.Actions[static_cast<std::size_t>(n)].get() : nullptr;
  // StartAction alone decides; the allowed hours in the other branch are only the explanation
  // given for its refusal.
  if (S.StartAction(n)) {
    // What the student does now, as the main window shows it.
    if (a)
      FAnnouncer->Announce(QString::fromStdString(a->StateText.Utf8()));
    emit ActionStarted();
  } else if (a) {
    FAnnouncer->Announce(QStringLiteral("%1: начать можно с %2:00 до %3:00")
                             .arg(QString::fromStdString(a->Caption.Utf8()))
                             .arg(a->StartFrom)
                             .arg(a->StartTo));
  }
  // Pressed whether the hour allowed the start or not: the click itself is acknowledged.
  if (auto *panel = qobject_cast<QFrame *>(sender->parentWidget()))
    panel->setFrameShadow(QFrame::Sunken);
  sender->SetShadowSize(1);
}

void TFAct::ReleaseAction(TShadowLabel *sender) {
  if (auto *panel = qobject_cast<QFrame *>(sender->parentWidget()))
    panel->setFrameShadow(QFrame::Raised);
  sender->SetShadowSize(0);
}

bool TFAct::eventFilter(QObject *watched, QEvent *event) {
  auto *label = qobject_cast<TShadowLabel *>(watched);
  if (!label)
    return QDialog::eventFilter(watched, event);
  switch (event->type()) {
  // Lit only when reached by the keyboard: the panel opens at rest, as under the mouse.
  case QEvent::FocusIn: {
    const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
    // The arrow keys below pass TabFocusReason with setFocus to satisfy this test; with another
    // reason the label they reach would stay dark.
    if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason) {
      HighlightAction(label);
      FFocusLit = label;
    }
    break;
  }
  case QEvent::FocusOut:
    // The exchange forgets the lit label whatever the outcome. The light goes out only if the
    // keyboard lit this label and the pointer is not on it; under the pointer it stays until the
    // mouse leaves.
    if (std::exchange(FFocusLit, nullptr) == label && !label->underMouse())
      UnhighlightAction(label);
    break;
  case QEvent::KeyPress:
  case QEvent::KeyRelease: {
    const auto *key = static_cast<QKeyEvent *>(event);
    const int n = label->Tag();
    int next = 0;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // A held key repeats both its press and its release; swallowing the repeats makes one hold
      // start the action once.
      if (key->isAutoRepeat())
        return true;
      if (event->type() == QEvent::KeyPress)
        PressAction(label);
      else
        ReleaseAction(label);
      return true;
    case Qt::Key_Up:
      // Labels 1 to 11 form the left column and 12 to 22 the right. Up and Down stop at a column's
      // ends: Up on 12 stays on 12 and does not jump across to 11.
      next = n == 1 || n == 12 ? n : n - 1;
      break;
    case Qt::Key_Down:
      next = n == 11 || n == 22 ? n : n + 1;
      break;
    case Qt::Key_Left:
      // Left and Right keep the row: 15 goes to 4 and back, while Left on 4 stays.
      next = n > 11 ? n - 11 : n;
      break;
    case Qt::Key_Right:
      next = n <= 11 ? n + 11 : n;
      break;
    default:
      return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
      // Moving the focus is enough, since FocusOut and FocusIn then shift the light. At an edge no
      // focus event comes, so the label is lit directly.
      if (next != n)
        ActionLabel(next)->setFocus(Qt::TabFocusReason);
      else if (FFocusLit != label) { // the focus the panel opened with, not yet lit
        HighlightAction(label);
        FFocusLit = label;
      }
    }
    return true;
  }
  default:
    break;
  }
  return QDialog::eventFilter(watched, event);
}

void TFAct::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  // The main window gives the panel its own height; the status bar stays on the bottom edge.
  ui->sbar->setGeometry(0, height() - 19, width(), 19);
}

void TFAct::showEvent(QShowEvent *event) {
  LoadIcons();
  ShowStartHours();
  QDialog::showEvent(event);
}

// Not at start-up: the panel may never be opened in a run, and the game should come up fast.
void TFAct::LoadIcons() {
  if (FIconsLoaded)
    return;
  // Set before the loop, so a picture that fails to load is not tried again at the next showing.
  FIconsLoaded = true;
  for (int n = 1; n <= Act::Chosen; ++n) {
    // The number is padded to two digits: action 5 takes act05.png, action 12 act12.png.
    const QPixmap icon = ScreenPixmap(
        QStringLiteral(":/act/act%1.png").arg(n, 2, 10, QLatin1Char('0')), devicePixelRatio());
    if (!icon.isNull())
      findChild<QLabel *>(QStringLiteral("Image%1").arg(n))->setPixmap(icon);
  }
}
