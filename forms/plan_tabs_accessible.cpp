// The plan window's day tabs as a screen reader sees them: a named list of seven page tabs,
// the chosen one selected, each one chosen by pressing it, and beside the list the page's grid.
// The tab control itself is a plain pane holding both.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

#include "plan_window.h"

namespace {

// Maps the tab control onto a tree of accessibility objects. A factory gives Qt a pane for the
// control, the pane registers a tab list, and the list registers its day tabs as they are first
// asked for. List and tabs are no QObjects, so they are kept by the ids Qt hands out and deleted
// by their owners: the pane deletes the list, the list its tabs. Upward lookups go from tab to
// list through the pane. The factory has to be installed before the control's interface is first
// requested.
QAccessibleInterface *TabList(TPlanTabs *tabs);

// An object of the tree that is no widget: a part of the tab control.
class TAccessiblePart : public QAccessibleInterface {
public:
  explicit TAccessiblePart(TPlanTabs *tabs) : FTabs(tabs) {}

  bool isValid() const override { return FTabs; }
  QObject *object() const override { return nullptr; }
  // Climbs the tree, tab to list to pane, until the pane answers with the window of its widget.
  QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString &) override {}

protected:
  // Turns null by itself when the control is destroyed, while a screen reader may still hold this
  // object; hence the null checks in the methods.
  QPointer<TPlanTabs> FTabs;
};

class TAccessibleDayTab : public TAccessiblePart, public QAccessibleActionInterface {
public:
  TAccessibleDayTab(TPlanTabs *tabs, int index) : TAccessiblePart(tabs), FIndex(index) {}

  bool isValid() const override { return FTabs && FIndex < FTabs->count(); }
  QAccessibleInterface *parent() const override { return FTabs ? TabList(FTabs) : nullptr; }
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
    // tabRect is relative to the control, but accessibility clients expect screen coordinates.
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
    // Keyboard focus belongs to the control as a whole, so the chosen tab reports it on the
    // control's behalf.
    s.focused = s.selected && FTabs->hasFocus();
    s.invisible = !FTabs->isVisible();
    return s;
  }
  void *interface_cast(QAccessible::InterfaceType t) override {
    // The cast to the base comes before the conversion to void*: with two base classes, the action
    // part lies at another address than the object itself.
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                             : nullptr;
  }
  QStringList actionNames() const override { return QStringList(pressAction()); }
  void doAction(const QString &action) override {
    if (FTabs && action == pressAction())
      FTabs->setCurrentIndex(FIndex);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  int FIndex;
};

// The seven tabs, and nothing else: a screen reader counts them "2 of 7".
class TAccessibleTabList : public TAccessiblePart {
public:
  explicit TAccessibleTabList(TPlanTabs *tabs) : TAccessiblePart(tabs) {}
  ~TAccessibleTabList() override {
    for (QAccessible::Id id : FTabIds)
      QAccessible::deleteAccessibleInterface(id);
  }

  QAccessibleInterface *parent() const override {
    return FTabs ? QAccessible::queryAccessibleInterface(FTabs) : nullptr;
  }
  int childCount() const override { return FTabs ? FTabs->count() : 0; }
  QAccessibleInterface *child(int index) const override {
    if (!FTabs || index < 0 || index >= FTabs->count())
      return nullptr;
    // Fills the gap up to the index, so that a tab's position in FTabIds equals its day index: a
    // first request for tab 3 registers 0, 1, 2 and 3. Later requests return the same objects,
    // which indexOfChild needs, as it compares pointers.
    while (static_cast<int>(FTabIds.size()) <= index)
      FTabIds.push_back(QAccessible::registerAccessibleInterface(
          new TAccessibleDayTab(FTabs, static_cast<int>(FTabIds.size()))));
    return QAccessible::accessibleInterface(FTabIds[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface *c) const override {
    for (std::size_t i = 0; i < FTabIds.size(); ++i)
      if (QAccessible::accessibleInterface(FTabIds[i]) == c)
        return static_cast<int>(i);
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? QStringLiteral("Дни недели") : QString();
  }
  QRect rect() const override {
    if (!FTabs)
      return {};
    QRect all;
    for (int i = 0; i < FTabs->count(); ++i)
      all |= FTabs->tabRect(i);
    return QRect(FTabs->mapToGlobal(all.topLeft()), all.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTabList; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = !FTabs || !FTabs->isVisible();
    return s;
  }

private:
  // Filled lazily from the const child(), hence mutable.
  mutable std::vector<QAccessible::Id> FTabIds;
};

// The list of tabs first, then the widgets of the page.
class TAccessiblePlanTabs : public QAccessibleWidget {
public:
  explicit TAccessiblePlanTabs(TPlanTabs *w) : QAccessibleWidget(w, QAccessible::Pane) {
    FList = QAccessible::registerAccessibleInterface(new TAccessibleTabList(w));
  }
  ~TAccessiblePlanTabs() override { QAccessible::deleteAccessibleInterface(FList); }

  QAccessibleInterface *List() const { return QAccessible::accessibleInterface(FList); }

  int childCount() const override { return 1 + QAccessibleWidget::childCount(); }
  QAccessibleInterface *child(int index) const override {
    if (index == 0)
      return List();
    // Page widgets are shifted by one behind the list: child 1 here is child 0 of
    // QAccessibleWidget. childCount and indexOfChild must keep the same shift.
    return index > 0 ? QAccessibleWidget::child(index - 1) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface *c) const override {
    if (c == List())
      return 0;
    const int page = QAccessibleWidget::indexOfChild(c);
    return page < 0 ? -1 : page + 1;
  }
  QAccessibleInterface *focusChild() const override {
    // With the focus on the control itself, the chosen tab is named as the focused object, in
    // agreement with the tab's own focused state.
    return Tabs()->hasFocus() ? List()->child(Tabs()->currentIndex())
                              : QAccessibleWidget::focusChild();
  }

private:
  TPlanTabs *Tabs() const { return static_cast<TPlanTabs *>(widget()); }

  QAccessible::Id FList;
};

QAccessibleInterface *TabList(TPlanTabs *tabs) {
  // The static cast holds only because the factory below makes this type for every TPlanTabs; a
  // change there must be matched here.
  auto *pane = static_cast<TAccessiblePlanTabs *>(QAccessible::queryAccessibleInterface(tabs));
  return pane ? pane->List() : nullptr;
}

QAccessibleInterface *CreatePlanTabsAccessible(const QString &className, QObject *object) {
  // A null result for other classes leaves them to Qt's remaining factories.
  if (className == QLatin1String("TPlanTabs") && object && object->isWidgetType())
    return new TAccessiblePlanTabs(static_cast<TPlanTabs *>(object));
  return nullptr;
}

} // namespace

void TPlanTabs::InstallAccessible() {
  // The static initialiser runs once per process, however often this is called.
  static const bool installed = [] {
    QAccessible::installFactory(CreatePlanTabsAccessible);
    return true;
  }();
  (void)installed;
}

void TPlanTabs::AnnounceChosenTab() {
  QAccessibleInterface *list = FCurrent >= 0 ? TabList(this) : nullptr;
  QAccessibleInterface *tab = list ? list->child(FCurrent) : nullptr;
  if (!tab)
    return;
  QAccessibleEvent selected(tab, QAccessible::Selection);
  QAccessible::updateAccessibility(&selected);
  // Focus is reported only when the control has it; otherwise a tab changed while the grid is
  // focused would pull the screen reader away from the grid.
  if (hasFocus()) {
    QAccessibleEvent focus(tab, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }
}
