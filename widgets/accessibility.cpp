#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QLabel>
#include <limits>

#include "gauge.h"
#include "shadow_label.h"

namespace {

const char *const kReadout = "qoReadout";

// A value the player hears but does not set: the game sets it. Its text comes from ValueText.
class TAccessibleValue : public QAccessibleWidget, public QAccessibleValueInterface {
public:
  TAccessibleValue(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

  void *interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface)
      return static_cast<QAccessibleValueInterface *>(this);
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

protected:
  virtual QString ValueText() const = 0;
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
  TGauge *Gauge() const { return static_cast<TGauge *>(widget()); }
};

// A label with a number: its name is what the number is, its value the number.
class TAccessibleReadout : public TAccessibleValue {
public:
  explicit TAccessibleReadout(QWidget *w) : TAccessibleValue(w, QAccessible::StaticText) {}

  QVariant currentValue() const override { return Label()->text().toLongLong(); }
  QVariant maximumValue() const override { return std::numeric_limits<qint32>::max(); }
  QVariant minimumValue() const override { return std::numeric_limits<qint32>::min(); }

private:
  QString ValueText() const override { return Label()->text(); }
  QLabel *Label() const { return static_cast<QLabel *>(widget()); }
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

void MarkAsReadout(QLabel *label, const QString &name) {
  InstallAccessibleFactory();
  label->setProperty(kReadout, true);
  // Setting its first text has already made Qt's plain label interface; the next question
  // gets ours.
  if (QAccessibleInterface *plain = QAccessible::queryAccessibleInterface(label))
    if (plain->role() != QAccessible::StaticText || !plain->valueInterface())
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(plain));
  label->setAccessibleName(name);
}

void ShowReadout(QLabel *label, qint64 value) {
  const QString text = QString::number(value);
  if (label->text() == text)
    return;
  label->setText(text);
  QAccessibleValueChangeEvent event(label, value);
  QAccessible::updateAccessibility(&event);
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
  // A screen reader speaks a notification as it comes into view; each text comes anew.
  hide();
  show();
}
