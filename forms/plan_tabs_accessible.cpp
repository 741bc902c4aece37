// The plan window's day tabs as a screen reader sees them: a list of page tabs, one per day,
// the chosen one selected, each one chosen by pressing it; the page's grid follows the tabs.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "plan_window.h"

namespace {

// One tab as its own accessible object. There is no widget or QObject behind a tab, so it holds
// the tab control and an index, and reads text, place and state from the control on each query.
class TAccessibleDayTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  TAccessibleDayTab(TPlanTabs *tabs, int index) : FTabs(tabs), FIndex(index) {}

  // FTabs turns null by itself once the control is destroyed; a reader may still hold this
  // interface then, hence the null checks in the queries below.
  bool isValid() const override { return FTabs && FIndex < FTabs->count(); }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return Parent() ? Parent()->window() : nullptr; }
  QAccessibleInterface *parent() const override { return Parent(); }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && FTabs ? FTabs->tabText(FIndex) : QString();
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!FTabs)
      return {};
    const QRect r = FTabs->tabRect(FIndex);
    // tabRect is in the control's own coordinates, while accessibility clients expect screen
    // coordinates.
    return QRect(FTabs->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!FTabs)
      return s;
    s.selectable = true;
    s.focusable = true;
    s.selected = FTabs->currentIndex() == FIndex;
    // Keyboard focus belongs to the whole control, so it is reported on the chosen tab alone.
    s.focused = s.selected && FTabs->hasFocus();
    s.invisible = !FTabs->isVisible();
    return s;
  }
  void *interface_cast(QAccessible::InterfaceType t) override {
    // The cast matters: the action base lies at a different address from the first base, and a
    // void pointer made from plain `this` would be misread by the caller.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                             : nullptr;
  }
  QStringList actionNames() const override { return QStringList(pressAction()); }
  void doAction(const QString &action) override {
    // Takes the same path as a mouse press, so layout, announcement and currentChanged follow;
    // pressing the tab already chosen does nothing.
    if (FTabs && action == pressAction())
      FTabs->setCurrentIndex(FIndex);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  QAccessibleInterface *Parent() const {
    return FTabs ? QAccessible::queryAccessibleInterface(FTabs) : nullptr;
  }

  QPointer<TPlanTabs> FTabs;
  int FIndex;
};

// The tabs first, then the widgets of the page.
class TAccessiblePlanTabs : public QAccessibleWidget {
public:
  explicit TAccessiblePlanTabs(TPlanTabs *w) : QAccessibleWidget(w, QAccessible::PageTabList) {}
  // The tab interfaces were registered without a QObject whose destruction would release them, so
  // they are removed here by id.
  ~TAccessiblePlanTabs() override {
    for (QAccessible::Id id : FTabIds)
      QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return Tabs()->count() + QAccessibleWidget::childCount(); }
  QAccessibleInterface *child(int index) const override {
    const int tabs = Tabs()->count();
    if (index < 0)
      return nullptr;
    // Page children are numbered after the tabs: with seven tabs, index 7 is the base class's
    // child 0.
    if (index >= tabs)
      return QAccessibleWidget::child(index - tabs);
    // Interfaces are made on demand and without gaps, so that a position in FTabIds equals the tab
    // index: a first request for tab 3 registers 0 to 3.
    while (static_cast<int>(FTabIds.size()) <= index)
      FTabIds.push_back(QAccessible::registerAccessibleInterface(
          new TAccessibleDayTab(Tabs(), static_cast<int>(FTabIds.size()))));
    return QAccessible::accessibleInterface(FTabIds[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface *c) const override {
    for (std::size_t i = 0; i < FTabIds.size(); ++i)
      if (QAccessible::accessibleInterface(FTabIds[i]) == c)
        return static_cast<int>(i);
    // The inverse of child(): a page child's index is shifted past the tabs, and -1 must stay -1
    // rather than become a valid index.
    const int page = QAccessibleWidget::indexOfChild(c);
    return page < 0 ? -1 : page + Tabs()->count();
  }
  QAccessibleInterface *focusChild() const override {
    return Tabs()->hasFocus() ? child(Tabs()->currentIndex()) : QAccessibleWidget::focusChild();
  }

private:
  TPlanTabs *Tabs() const { return static_cast<TPlanTabs *>(widget()); }

  // Mutable because the const child() fills it.
  mutable std::vector<QAccessible::Id> FTabIds;
};

QAccessibleInterface *CreatePlanTabsAccessible(const QString &className, QObject *object) {
  // Null for other classes lets Qt go on to its other factories.
  if (className == QLatin1String("TPlanTabs") && object && object->isWidgetType())
    return new TAccessiblePlanTabs(static_cast<TPlanTabs *>(object));
  return nullptr;
}

} // namespace

void TPlanTabs::InstallAccessible() {
  // Each TPlanTabs constructor calls this; the static initialiser installs the factory just once.
  static const bool installed = [] {
    QAccessible::installFactory(CreatePlanTabsAccessible);
    return true;
  }();
  (void)installed;
}

void TPlanTabs::AnnounceChosenTab() {
  if (FCurrent < 0)
    return;
  QAccessibleEvent selected(this, QAccessible::Selection);
  // The child number is the tab index unchanged, which holds only while child() lists the tabs
  // first.
  selected.setChild(FCurrent);
  QAccessible::updateAccessibility(&selected);
  // A tab can also change while focus is elsewhere, as when an undo restores a plan; a focus event
  // then would draw the reader away from the focused widget.
  if (hasFocus()) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(FCurrent);
    QAccessible::updateAccessibility(&focus);
  }
}
