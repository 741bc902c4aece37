#include "keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <map>

namespace {

// Windows the player works in; menus, drop-down lists and tool tips come and go by themselves.
bool IsPlayersWindow(const QWidget *w) {
  if (!w->isWindow())
    return false;
  const Qt::WindowType type = w->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
         type != Qt::Desktop;
}

bool Usable(const QWidget *w) { return w && w->isVisible() && !w->isMinimized(); }

class TKeyboardRules : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // Accepting the override hands the key to the control instead of the shortcut.
      auto *key = static_cast<QKeyEvent *>(event);
      if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier &&
          watched->isWidgetType() && TakesSpace(static_cast<QWidget *>(watched))) {
        key->accept();
        return true;
      }
      break;
    }
    case QEvent::Show:
      if (watched->isWidgetType() && !event->spontaneous())
        Opened(static_cast<QWidget *>(watched));
      break;
    case QEvent::WindowActivate:
      if (watched->isWidgetType() && IsPlayersWindow(static_cast<QWidget *>(watched)))
        FLast = static_cast<QWidget *>(watched);
      break;
    case QEvent::Hide:
      if (watched->isWidgetType() && !event->spontaneous())
        Closed(static_cast<QWidget *>(watched));
      break;
    default:
      break;
    }
    return false;
  }

private:
  // The opener is the window the player was in: the one last activated or opened.
  void Opened(QWidget *w) {
    if (!IsPlayersWindow(w))
      return;
    if (FLast && FLast != w)
      FOpener[w] = FLast;
    FLast = w;
  }

  void Closed(QWidget *w) {
    if (!IsPlayersWindow(w))
      return;
    const auto found = FOpener.find(w);
    QPointer<QWidget> opener = found != FOpener.end() ? found->second : nullptr;
    if (found != FOpener.end())
      FOpener.erase(found);
    // Only a window that had the keyboard gives it back; the main window hiding its own
    // windows into the tray takes nothing.
    if (!w->isActiveWindow() && FLast != w)
      return;
    if (!Usable(opener) && w->parentWidget())
      opener = w->parentWidget()->window();
    if (!Usable(opener) || opener == w)
      return;
    FLast = opener;
    // After the window is gone: the window manager's own choice comes first and is overruled.
    QTimer::singleShot(0, opener, [opener] {
      if (!Usable(opener))
        return;
      const QWidget *modal = QApplication::activeModalWidget();
      if (modal && modal != opener.data())
        return;
      opener->raise();
      opener->activateWindow();
    });
  }

  QPointer<QWidget> FLast;
  std::map<QWidget *, QPointer<QWidget>> FOpener;
};

} // namespace

bool TakesSpace(const QWidget *w) {
  return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
         qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w) ||
         qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
         qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QMenu *>(w) ||
         w->inherits("TShadowLabel");
}

void InstallKeyboardRules() {
  static QPointer<TKeyboardRules> rules;
  if (rules || !qApp)
    return;
  rules = new TKeyboardRules(qApp);
  qApp->installEventFilter(rules);
}
