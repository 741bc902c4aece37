#!/usr/bin/python3
"""Reads the running game through the desktop's accessibility service, as a screen reader does,
and checks what it says. Prints the main window's tree. With "alarm SAVE" it loads that student
from the start dialog instead and listens for the alarm to be announced. Drives the game with the screen
reader's own actions, and the keyboard (xdotool) where a player without a mouse would."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = 0


def check(what, ok, detail=""):
    global failures
    if ok:
        print("ok: " + what)
    else:
        failures += 1
        print("FAIL: " + what + (" (" + detail + ")" if detail else ""))


def value(acc):
    try:
        return acc.queryValue().currentValue
    except NotImplementedError:
        return None


def line(acc):
    text = "%s %r" % (acc.getRoleName(), acc.name)
    v = value(acc)
    if v is not None:
        text += " = %g" % v
    if acc.description:
        text += " (%s)" % acc.description
    return text


def tree(acc, depth=0, out=None):
    out = [] if out is None else out
    out.append("  " * depth + line(acc))
    for child in acc:
        if child is not None and child.getRole() != pyatspi.ROLE_MENU_BAR:
            tree(child, depth + 1, out)
    return out


def find(acc, role, name=None, valued=False):
    """The first object under acc of that role (and name; with a value if asked)."""
    return pyatspi.findDescendant(
        acc, lambda a: a.getRole() == role and (name is None or a.name == name) and
        (not valued or value(a) is not None), True)


def find_all(acc, role):
    return pyatspi.findAllDescendants(acc, lambda a: a.getRole() == role)


def wait_for(seconds, probe):
    end = time.time() + seconds
    while time.time() < end:
        try:
            got = probe()
        except Exception:  # objects come and go while windows open
            got = None
        if got:
            return got
        time.sleep(0.2)
    return None


def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "Quillo":
            return a
    return None


def window(title):
    a = app()
    if a is None:
        return None
    for w in a:
        if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def press(acc):
    actions = acc.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == "Press":
            return actions.doAction(i)
    raise RuntimeError("no press action on " + line(acc))


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=False)
    time.sleep(0.5)


def main_window_checks(main):
    levels = [("Настрой", 90), ("Жрачка", 90), ("Пиво", 80), ("Хм...", 60), ("Здоровье", 90)]
    for name, level in levels:
        bar = find(main, pyatspi.ROLE_PROGRESS_BAR, name)
        check("progress bar %s reads %d" % (name, level), bar is not None and value(bar) == level,
              bar and line(bar))
    counters = [("Знания", 0), ("Был", 0), ("Спал", 0), ("Прошло", 0), ("Есть", 50),
                ("Долг", 0), ("Курс", 1), ("Семестр", 1)]
    for name, number in counters:
        label = find(main, pyatspi.ROLE_LABEL, "%s: %d" % (name, number), valued=True)
        check("%s reads %d" % (name, number), label is not None and value(label) == number,
              label and line(label))
    picture = find(main, pyatspi.ROLE_IMAGE)
    check("the picture is described by the state", picture is not None and
          picture.description == "Спит", picture and line(picture))
    check("the big button is Действовать",
          find(main, pyatspi.ROLE_PUSH_BUTTON, "Действовать") is not None)
    check("no control of the main window is unnamed",
          not [a for a in find_all(main, pyatspi.ROLE_PROGRESS_BAR) +
               find_all(main, pyatspi.ROLE_PUSH_BUTTON) + find_all(main, pyatspi.ROLE_IMAGE)
               if not a.name])


def start_dialog_checks(start):
    edit = find(start, pyatspi.ROLE_TEXT)
    check("the name field is labelled and holds Бублик", edit is not None and
          edit.name == "Введите ваше имя:" and
          edit.queryText().getText(0, -1) == "Бублик", edit and line(edit))
    combo = find(start, pyatspi.ROLE_COMBO_BOX)
    labelled = []
    if combo is not None:
        for r in combo.getRelationSet():
            if r.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                labelled += [r.getTarget(i).name for i in range(r.getNTargets())]
    check("the university list reads КИТЕП, labelled by its text",
          combo is not None and combo.name == "КИТЕП" and "Введите ваш университет:" in labelled,
          combo and line(combo) + " labelled by " + repr(labelled))
    items = [i.name for i in find_all(start, pyatspi.ROLE_LIST_ITEM)]
    check("the six universities in order",
          items == ["БАТУ", "БГУ", "КИТЕП", "БМУ", "БНТУ", "МГЛУ"], repr(items))
    for name in ("OK", "Загрузить"):
        check("button " + name, find(start, pyatspi.ROLE_PUSH_BUTTON, name) is not None)
    check("the title picture is named", find(start, pyatspi.ROLE_IMAGE, "Квилло 1.0") is not None)


def action_panel_checks(panel):
    buttons = {b.name: b for b in find_all(panel, pyatspi.ROLE_PUSH_BUTTON)}
    check("the panel has 22 action buttons", len(buttons) == 22, repr(sorted(buttons)))
    for name in ("Сходить на вечеринку", "Слазить в интернет(по беспарольке:))", "Подзаработать",
                 "Оддолжить денег у друзей", "Отдать долг"):
        check("action button " + name, name in buttons)
    # The game is in its first hours: the night walk may start, cinema and library may not.
    windows = [("Сходить с девушкой в кино", "Начать можно с 16:00 до 21:00"),
               ("Посетить библиотеку", "Начать можно с 10:00 до 19:00"),
               ("Прогуляться по ночному Минску", ""), ("Поспать", "")]
    for name, description in windows:
        b = buttons.get(name)
        check("%s says %r" % (name, description), b is not None and b.description == description,
              b and line(b))
    return buttons


def beer_changes_a_level(main, beer_button):
    """Starts the beer; the next game hour raises Пиво by 4 or 5 and takes 3 from the money, and
    both read their new values. The gauge's change comes unannounced, as a level bar's does; the
    money's name carries its number."""
    bar = find(main, pyatspi.ROLE_PROGRESS_BAR, "Пиво")
    press(beer_button)
    raised = wait_for(15, lambda: value(bar) in (84, 85))
    check("Пиво reads its new level", raised, line(bar))
    money = wait_for(5, lambda: find(main, pyatspi.ROLE_LABEL, "Есть: 47", valued=True))
    print("after the first beer: " + line(bar) + ", " + (line(money) if money else "no money"))
    check("the money reads 47", money is not None and value(money) == 47)
    picture = find(main, pyatspi.ROLE_IMAGE)
    check("the picture is described as drinking", picture.description == "Пьёт пиво", line(picture))


def plan_window_checks(plan):
    tabs = find(plan, pyatspi.ROLE_PAGE_TAB_LIST)
    names = [t.name for t in find_all(plan, pyatspi.ROLE_PAGE_TAB)]
    check("the day tabs", names == ["Понедельник", "Вторник", "Среда", "Четверг", "Пятница",
                                    "Суббота", "Воскресение"], repr(names))
    chosen = [t.name for t in find_all(plan, pyatspi.ROLE_PAGE_TAB)
              if t.getState().contains(pyatspi.STATE_SELECTED)]
    check("Пятница is chosen", chosen == ["Пятница"], repr(chosen))
    check("the list is named and holds the seven tabs alone",
          tabs is not None and tabs.name == "Дни недели" and tabs.childCount == 7,
          tabs and line(tabs))
    siblings = [c.getRole() for c in tabs.parent] if tabs is not None else []
    check("the grid follows the tabs", pyatspi.ROLE_TABLE in siblings[siblings.index(
        pyatspi.ROLE_PAGE_TAB_LIST):] if pyatspi.ROLE_PAGE_TAB_LIST in siblings else False)

    def rows():
        table = find(plan, pyatspi.ROLE_TABLE, "План на день")
        t = table.queryTable()
        return [" ".join(t.getAccessibleAt(r, c).name for c in range(3)).strip()
                for r in range(t.nRows)]
    friday = rows()
    check("Friday's rows read as entries", friday[:3] == [
        "с 0:00 до 7:00 Поспать", "с 8:00 до 15:00 Сходить на пары", "с 23:00 до 24:00 Поспать"],
        repr(friday))
    for box in ("Сходить на пары", "Нормально выспаться"):
        b = find(plan, pyatspi.ROLE_CHECK_BOX, box)
        check("box %s is ticked" % box,
              b is not None and b.getState().contains(pyatspi.STATE_CHECKED))
    for name in ("Добавить", "Удалить", "На все дни недели", "Очистить", "Ok"):
        check("button " + name, find(plan, pyatspi.ROLE_PUSH_BUTTON, name) is not None)


def main():
    start = wait_for(20, lambda: window("Загрузка студента"))
    check("the start dialog is read", start is not None)
    main = wait_for(10, lambda: find(app(), pyatspi.ROLE_FRAME))
    check("the main window is read", main is not None)
    if start is None or main is None:
        return 1
    # While the start dialog is open no game hour passes: the new student as he starts.
    print("main window, as read:")
    print("\n".join(tree(main)))
    main_window_checks(main)
    start_dialog_checks(start)
    press(find(start, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    main = wait_for(10, lambda: find(app(), pyatspi.ROLE_FRAME, "Студент Бублик из КИТЕПа"))
    check("OK names the main window", main is not None)
    if main is None:
        return 1

    # Back in the main window the keyboard reaches the big button.
    key("Tab")
    button = find(main, pyatspi.ROLE_PUSH_BUTTON, "Действовать")
    check("Tab reaches Действовать", button.getState().contains(pyatspi.STATE_FOCUSED))
    key("Return")
    panel = wait_for(10, lambda: window("Действовать"))
    check("Enter on Действовать opens the action panel", panel is not None)
    if panel is not None:
        buttons = action_panel_checks(panel)
        if "Выпить бутылочку пива" in buttons:
            beer_changes_a_level(main, buttons["Выпить бутылочку пива"])
        press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Действовать"))

    # The plan window from the keyboard: the context menu key, down to "Действия", into it,
    # "Планирование".
    subprocess.run(["xdotool", "search", "--name", "^Студент Бублик", "windowactivate",
                    "--sync"], check=False, stdout=subprocess.DEVNULL)
    for k in ("Menu", "Down", "Right", "Return"):  # one at a time: each menu opens before the next key
        key(k)
        time.sleep(0.5)
    tip = wait_for(10, lambda: window("Подсказка века"))
    check("the plan's tip opens from the keyboard", tip is not None)
    if tip is not None:
        key("Escape")
    plan = wait_for(10, lambda: window("План на неделю")
                    if window("Подсказка века") is None else None)
    check("the plan window is read", plan is not None)
    if plan is not None:
        plan_window_checks(plan)
    return 1 if failures else 0


def alarm_run(save):
    """A student loaded hungry: at the first game hour the alarm starts, and the screen reader
    is told so through a notification that comes into view."""
    heard = []

    def on_showing(event):
        try:
            notification = event.source.getRole() == pyatspi.ROLE_NOTIFICATION
        except GLib.GError:  # an object of a window that has closed since
            return
        if event.detail1 == 1 and notification:
            heard.append(event.source.name)
            pyatspi.Registry.stop()

    start = wait_for(20, lambda: window("Загрузка студента"))
    check("the start dialog is read again", start is not None)
    if start is None:
        return 1
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    # "Загрузить" from the keyboard: it is the fourth stop from the name field.
    key("Tab", "Tab", "Tab", "space")
    time.sleep(1)
    subprocess.run(["xdotool", "type", "--delay", "20", save], check=False)
    key("Return")
    GLib.timeout_add_seconds(20, lambda: pyatspi.Registry.stop() or False)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")
    print("announced: %r" % heard)
    check("the alarm is announced", "Тревога: Жрачка 20%" in heard, repr(heard))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(alarm_run(sys.argv[2]) if sys.argv[1:2] == ["alarm"] else main())
