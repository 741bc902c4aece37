// The plan window's day tabs as a screen reader sees them: a named list of seven page tabs,
// the chosen one selected, each one chosen by pressing it; the page's grid follows the list in
// the window.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "plan_tabs.h"

namespace {

// One tab for the screen reader. It stores no state of its own: name, rectangle and selection are
// read from the control at each call, so they can't go stale. The interface may outlive the
// control; FTabs then turns null, isValid says false and the getters return empty values.
class TAccessibleDayTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  TAccessibleDayTab(TPlanTabs *tabs, int index) : FTabs(tabs), FIndex(index) {}

  bool isValid() const override { return FTabs && FIndex < FTabs->count(); }
  // A tab is only a painted rectangle with no QObject behind it, which is why the list registers
  // these interfaces by id and deletes them itself.
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString &) override {}
  QAccessibleInterface *parent() const override {
    return FTabs ? QAccessible::queryAccessibleInterface(FTabs) : nullptr;
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && FTabs ? FTabs->tabText(FIndex) : QString();
  }
  QRect rect() const override {
    if (!FTabs)
      return {};
    const QRect r = FTabs->tabRect(FIndex);
    // Accessibility works in screen coordinates, while tabRect is relative to the control.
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
    // Keyboard focus belongs to the control as a whole; it is reported on the chosen tab alone.
    s.focused = s.selected && FTabs->hasFocus();
    s.invisible = !FTabs->isVisible();
    return s;
  }
  void *interface_cast(QAccessible::InterfaceType t) override {
    // The cast matters: the action interface is the second base and lies at another address than
    // this, and a void pointer can't be adjusted afterwards.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                             : nullptr;
  }
  QStringList actionNames() const override { return QStringList(pressAction()); }
  void doAction(const QString &action) override {
    // The same path as a mouse click, so the layout, the announcement and currentChanged follow as
    // usual.
    if (FTabs && action == pressAction())
      FTabs->setCurrentIndex(FIndex);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  QPointer<TPlanTabs> FTabs;
  int FIndex;
};

// The seven tabs, and nothing else: a screen reader counts them "2 of 7".
class TAccessiblePlanTabs : public QAccessibleWidget {
public:
  explicit TAccessiblePlanTabs(TPlanTabs *w) : QAccessibleWidget(w, QAccessible::PageTabList) {}
  ~TAccessiblePlanTabs() override {
    // The tabs have no object whose destruction would drop them from the accessibility cache, so
    // they go with their list.
    for (QAccessible::Id id : FTabIds)
      QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return Tabs()->count(); }
  QAccessibleInterface *child(int index) const override {
    if (index < 0 || index >= Tabs()->count())
      return nullptr;
    // Interfaces are made on demand but always in index order, so a position in FTabIds is the
    // tab's index: asking first for child 3 registers 0 to 3. Later calls return the same
    // interface, which the pointer comparison in indexOfChild needs.
    while (static_cast<int>(FTabIds.size()) <= index)
      FTabIds.push_back(QAccessible::registerAccessibleInterface(
          new TAccessibleDayTab(Tabs(), static_cast<int>(FTabIds.size()))));
    return QAccessible::accessibleInterface(FTabIds[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface *c) const override {
    for (std::size_t i = 0; i < FTabIds.size(); ++i)
      if (QAccessible::accessibleInterface(FTabIds[i]) == c)
        return static_cast<int>(i);
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      return QStringLiteral("Дни недели");
    return QAccessibleWidget::text(t);
  }
  QAccessibleInterface *focusChild() const override {
    // With no tabs the current index is -1, and child answers null.
    return Tabs()->hasFocus() ? child(Tabs()->currentIndex()) : nullptr;
  }

private:
  TPlanTabs *Tabs() const { return static_cast<TPlanTabs *>(widget()); }

  mutable std::vector<QAccessible::Id> FTabIds;
};

// The window holds the page of the tabs (the grid) right after them, as it is seen.
class TAccessiblePlanWindow : public QAccessibleWidget {
public:
  explicit TAccessiblePlanWindow(QWidget *w) : QAccessibleWidget(w, QAccessible::Dialog) {}

  int childCount() const override { return static_cast<int>(Children().size()); }
  QAccessibleInterface *child(int index) const override {
    const QList<QAccessibleInterface *> all = Children();
    return index >= 0 && index < all.size() ? all[index] : nullptr;
  }
  int indexOfChild(const QAccessibleInterface *c) const override {
    return static_cast<int>(Children().indexOf(const_cast<QAccessibleInterface *>(c)));
  }

private:
  // Rebuilt at each call, so counts and indices follow the widgets as they are now. The base
  // class's children are kept in order and each tab control is followed by its pages: tabs, button
  // becomes tabs, grid, button. childCount, child and indexOfChild all use this list and so agree
  // with one another.
  QList<QAccessibleInterface *> Children() const {
    QList<QAccessibleInterface *> all;
    // The base class is named explicitly; the overrides call Children themselves, and an
    // unqualified call would recurse without end.
    for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
      QAccessibleInterface *c = QAccessibleWidget::child(i);
      all << c;
      if (auto *tabs = c ? qobject_cast<TPlanTabs *>(c->object()) : nullptr)
        for (QWidget *page : tabs->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
          if (!page->isWindow())
            all << QAccessible::queryAccessibleInterface(page);
    }
    return all;
  }
};

// Qt calls this with class names of the object, and null leaves the choice to other factories or
// the default. The names are compared as strings, so renaming either class without changing them
// here silently loses its special interface.
QAccessibleInterface *CreatePlanTabsAccessible(const QString &className, QObject *object) {
  if (!object || !object->isWidgetType())
    return nullptr;
  if (className == QLatin1String("TPlanTabs"))
    return new TAccessiblePlanTabs(static_cast<TPlanTabs *>(object));
  if (className == QLatin1String("TFPlan"))
    return new TAccessiblePlanWindow(static_cast<QWidget *>(object));
  return nullptr;
}

} // namespace

void TPlanTabs::InstallAccessible() {
  // Every TPlanTabs constructor comes here; the static initialiser installs the factory on the
  // first call only.
  static const bool installed = [] {
    QAccessible::installFactory(CreatePlanTabsAccessible);
    return true;
  }();
  (void)installed;
}

void TPlanTabs::AnnounceChosenTab() {
  QAccessibleInterface *list =
      FCurrent >= 0 ? QAccessible::queryAccessibleInterface(this) : nullptr;
  // Asking the list for the child also registers the tab if no one has asked for it before.
  QAccessibleInterface *tab = list ? list->child(FCurrent) : nullptr;
  if (!tab)
    return;
  QAccessibleEvent selected(tab, QAccessible::Selection);
  QAccessible::updateAccessibility(&selected);
  // Selection is reported in any case, focus only while the control has it, so that a tab chosen
  // by the program doesn't pull the reader away from another widget.
  if (hasFocus()) {
    QAccessibleEvent focus(tab, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}
