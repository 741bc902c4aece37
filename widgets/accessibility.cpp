#include "accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <limits>

#include "gauge.h"
#include "shadow_label.h"

namespace {

const char *const kReadout = "qoReadout";
const char *const kCaption = "qoCaption";
const char *const kDecoration = "qoDecoration";

// A value the player hears but does not set: the game sets it. It reads as one line of text,
// what it is and its value ("Настрой 84%", "Есть: 50"), which is what a screen reader's review
// of the window speaks; the text comes from Spoken.
class TAccessibleValue : public QAccessibleWidget,
                         public QAccessibleValueInterface,
                         public QAccessibleTextInterface {
public:
  TAccessibleValue(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

  void *interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface)
      return static_cast<QAccessibleValueInterface *>(this);
    if (t == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return ValueText();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }

  void setCurrentValue(const QVariant &) override {}
  QVariant minimumStepSize() const override { return 1; }

  // One line of text, without a caret or a selection; every character takes the whole line.
  void selection(int, int *start, int *end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString all = Spoken();
    if (end < 0 || end > all.size())
      end = static_cast<int>(all.size());
    start = std::clamp(start, 0, end);
    return all.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Spoken().size()); }
  QRect characterRect(int) const override { return rect(); }
  int offsetAtPoint(const QPoint &) const override { return 0; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int *start, int *end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }

protected:
  virtual QString ValueText() const = 0;
  virtual QString Spoken() const = 0;
};

// The level as value, 0..100, and "90%" as its text, as the gauge prints it.
class TAccessibleGauge : public TAccessibleValue {
public:
  explicit TAccessibleGauge(QWidget *w) : TAccessibleValue(w, QAccessible::ProgressBar) {}

  QVariant currentValue() const override { return Gauge()->Progress(); }
  QVariant maximumValue() const override { return 100; }
  QVariant minimumValue() const override { return 0; }

private:
  QString ValueText() const override {
    return QString::number(Gauge()->Progress()) + QLatin1Char('%');
  }
  QString Spoken() const override {
    return widget()->accessibleName() + QLatin1Char(' ') + ValueText();
  }
  TGauge *Gauge() const { return static_cast<TGauge *>(widget()); }
};

// A label with a number: its name is what the number is and the number, "Есть: 50", its value
// the number.
class TAccessibleReadout : public TAccessibleValue {
public:
  explicit TAccessibleReadout(QWidget *w) : TAccessibleValue(w, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      return Spoken();
    return TAccessibleValue::text(t);
  }
  QVariant currentValue() const override { return Label()->text().toLongLong(); }
  QVariant maximumValue() const override { return std::numeric_limits<qint32>::max(); }
  QVariant minimumValue() const override { return std::numeric_limits<qint32>::min(); }

private:
  QString ValueText() const override { return Label()->text(); }
  QString Spoken() const override {
    return widget()->accessibleName() + QStringLiteral(": ") + ValueText();
  }
  QLabel *Label() const { return static_cast<QLabel *>(widget()); }
};

// A caption that a readout or a gauge already speaks with its number: read twice, it would
// only say the caption again.
class TAccessibleCaption : public QAccessibleWidget {
public:
  explicit TAccessibleCaption(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QString text(QAccessible::Text) const override { return {}; }
};

// An action label reads as a button named by its own text, one line, unless it was given a
// name; pressing it is a click.
class TAccessibleActionLabel : public QAccessibleWidget {
public:
  explicit TAccessibleActionLabel(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return Label()->text().simplified();
    return QAccessibleWidget::text(t);
  }
  QStringList actionNames() const override {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
  }
  void doAction(const QString &action) override {
    if (action == pressAction())
      Label()->Click();
    else
      QAccessibleWidget::doAction(action);
  }

private:
  TShadowLabel *Label() const { return static_cast<TShadowLabel *>(widget()); }
};

class TAccessibleAnnouncer : public QAccessibleWidget {
public:
  explicit TAccessibleAnnouncer(QWidget *w) : QAccessibleWidget(w, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      return static_cast<TAnnouncer *>(widget())->Text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface *CreateAccessible(const QString &className, QObject *object) {
  if (!object || !object->isWidgetType())
    return nullptr;
  auto *w = static_cast<QWidget *>(object);
  if (className == QLatin1String("TGauge"))
    return new TAccessibleGauge(w);
  if (className == QLatin1String("TShadowLabel"))
    return new TAccessibleActionLabel(w);
  if (className == QLatin1String("TAnnouncer"))
    return new TAccessibleAnnouncer(w);
  if (className == QLatin1String("QLabel") && object->property(kReadout).toBool())
    return new TAccessibleReadout(w);
  if (className == QLatin1String("QLabel") && object->property(kCaption).toBool())
    return new TAccessibleCaption(w);
  // A frame of the layout is a plain pane; a picture beside a control says nothing itself.
  if (object->property(kDecoration).toBool())
    return w->findChild<QWidget *>() ? new QAccessibleWidget(w, QAccessible::Pane)
                                     : new TAccessibleCaption(w);
  return nullptr;
}

} // namespace

void InstallAccessibleFactory() {
  // Once the application exists, so that ours is asked before the factory of Qt's widgets.
  static const bool installed = [] {
    QAccessible::installFactory(CreateAccessible);
    return true;
  }();
  (void)installed;
}

namespace {
// Marks the widget for one of our interfaces. Setting its first text or picture has already made
// Qt's own interface; the next question gets ours.
void Remark(QWidget *w, const char *property) {
  InstallAccessibleFactory();
  w->setProperty(property, true);
  if (QAccessibleInterface *plain = QAccessible::queryAccessibleInterface(w))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(plain));
}
} // namespace

void MarkAsReadout(QLabel *label, const QString &name) {
  Remark(label, kReadout);
  label->setAccessibleName(name);
}

void MarkAsSpokenCaption(QLabel *label) { Remark(label, kCaption); }

void MarkAsDecoration(QWidget *w) { Remark(w, kDecoration); }

void ShowReadout(QLabel *label, qint64 value) {
  const QString text = QString::number(value);
  if (label->text() == text)
    return;
  label->setText(text);
  QAccessibleValueChangeEvent event(label, value);
  QAccessible::updateAccessibility(&event);
  // The name carries the number: a screen reader that keeps names learns the new one.
  QAccessibleEvent named(label, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
}

namespace {

class TCellTeller : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::FocusIn)
      // After the focus event of the whole view, which Qt sends once this one is handled.
      QTimer::singleShot(0, this, [view = QPointer(static_cast<QAbstractItemView *>(watched))] {
        if (!view || !view->hasFocus() || !view->currentIndex().isValid())
          return;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface *table = a ? a->tableInterface() : nullptr;
        const QModelIndex at = view->currentIndex();
        if (QAccessibleInterface *cell = table ? table->cellAt(at.row(), at.column()) : nullptr) {
          QAccessibleEvent focus(cell, QAccessible::Focus);
          QAccessible::updateAccessibility(&focus);
        }
      });
    return false;
  }
};

class TComboTeller : public QObject {
public:
  TComboTeller(QComboBox *combo, TAnnouncer *announcer) : QObject(combo), FAnnouncer(announcer) {}

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::FocusIn)
      return false;
    auto *combo = static_cast<QComboBox *>(watched);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(combo);
    if (a && !a->relations(QAccessible::Label).isEmpty())
      QTimer::singleShot(0, FAnnouncer, [combo = QPointer(combo), announcer = FAnnouncer] {
        if (combo && combo->hasFocus())
          announcer->Announce(combo->currentText());
      });
    return false;
  }

private:
  QPointer<TAnnouncer> FAnnouncer;
};

} // namespace

void TellCurrentCellOnFocus(QAbstractItemView *view) {
  view->installEventFilter(new TCellTeller(view));
}

void SpeakComboChoice(QComboBox *combo) {
  auto *announcer = new TAnnouncer(combo->window());
  announcer->setObjectName(QStringLiteral("ChoiceAnnouncer"));
  QObject::connect(combo, &QComboBox::currentIndexChanged, announcer, [combo, announcer] {
    if (combo->hasFocus())
      announcer->Announce(combo->currentText());
  });
  combo->installEventFilter(new TComboTeller(combo, announcer));
}

TAnnouncer::TAnnouncer(QWidget *parent) : QWidget(parent) {
  InstallAccessibleFactory();
  setObjectName(QStringLiteral("Announcer"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(0, 0, 0, 0);
  hide();
}

void TAnnouncer::Announce(const QString &text) {
  FText = text;
  QAccessibleEvent named(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  // A screen reader speaks a notification as it comes into view; each text comes anew. It goes
  // out of view at once, so that its window coming back (from the tray, after a new game) does
  // not say it again.
  hide();
  show();
  QTimer::singleShot(0, this, &QWidget::hide);
}

void TAnnouncer::Clear() {
  FText.clear();
  hide();
}
