// What a screen reader reads of the windows: names, roles, values and descriptions through Qt's
// accessibility interfaces, and what it is told to speak. The events that carry a change to the
// desktop need its accessibility service; the end-to-end test reads them there.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "QoClasses.h"
#include "about_window.h"
#include "accessibility.h"
#include "action_panel.h"
#include "add_action_dialog.h"
#include "gauge.h"
#include "help_window.h"
#include "main_window.h"
#include "message_boxes.h"
#include "options_window.h"
#include "plan_window.h"
#include "rating_window.h"
#include "record_book.h"
#include "results_window.h"
#include "shadow_label.h"
#include "start_dialog.h"
#include "tip_window.h"

namespace {

// Qt creates the interface on the first query, keeps it in its own cache and owns it, so nothing
// here deletes what comes back.
QAccessibleInterface *Of(QObject *o) { return QAccessible::queryAccessibleInterface(o); }

// Searches the whole tree under the window, not just its direct children. A miss is recorded as a
// failure with the name looked for, but does not end the test: ASSERT cannot be used in a function
// that returns a value.
template <class T> T *Named(QWidget *in, const char *name) {
  T *w = in->findChild<T *>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Gauges and plain labels are both read through this, so whole counters come back as doubles too.
// Without a value interface the result is -1, which none of the tests expects, so the comparison
// fails as well.
double ValueOf(QObject *o) {
  QAccessibleValueInterface *v = Of(o)->valueInterface();
  EXPECT_NE(v, nullptr) << o->objectName().toStdString();
  return v ? v->currentValue().toDouble() : -1;
}

// The controls under a window that a screen reader could not name.
void CollectUnnamed(QAccessibleInterface *a, const QString &path, QStringList &unnamed) {
  // Only these roles must carry a name. Anything else, such as a container or static text, is
  // passed over in silence, but its children are still walked.
  static const QAccessible::Role controls[] = {
      QAccessible::Button,      QAccessible::CheckBox,     QAccessible::RadioButton,
      QAccessible::ComboBox,    QAccessible::EditableText, QAccessible::SpinBox,
      QAccessible::ProgressBar, QAccessible::Slider,       QAccessible::Graphic,
      QAccessible::PageTab,     QAccessible::Table,        QAccessible::List};
  // The path grows by one object name a level, so a failure tells where in the window the control
  // sits, even if the control itself has no object name.
  const QString here = path + QLatin1Char('/') + (a->object() ? a->object()->objectName() : "");
  // The list inside a drop-down list is Qt's own and read as the drop-down's choices.
  const bool choices =
      a->role() == QAccessible::List && a->parent() && a->parent()->role() == QAccessible::ComboBox;
  // A name of nothing but spaces counts as no name, since a screen reader would say nothing for
  // it.
  if (std::find(std::begin(controls), std::end(controls), a->role()) != std::end(controls) &&
      !choices && a->text(QAccessible::Name).trimmed().isEmpty())
    unnamed << here + QStringLiteral(" (role %1)").arg(a->role());
  // The walk goes on below a control whether or not it was named. A child that Qt reports in the
  // count but has no interface for is skipped.
  for (int i = 0; i < a->childCount(); ++i)
    if (QAccessibleInterface *c = a->child(i))
      CollectUnnamed(c, here, unnamed);
}

struct AccessibilityTest : ::testing::Test {
  std::unique_ptr<TFMain> W;
  QStringList Boxes;

  void SetUp() override {
    QFile::remove(QStringLiteral("autosave.qo"));
    QDir().mkpath(QStringLiteral("big"));
    QImage image(29, 43, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    for (const char *name :
         {"love", "raznoe", "son_b", "uchoba", "tyapnut", "halava_big", "dengi", "kapec"})
      image.save(QStringLiteral("big/%1.jpg").arg(QLatin1String(name)), "JPG");
    SetBoxHook([this](const TBoxRequest &r) {
      Boxes << r.Text;
      return QMessageBox::Ok;
    });
    W = std::make_unique<TFMain>();
    W->Sounds() = {};
    W->CreateWindows();
    QTimer::singleShot(0, [] {
      if (auto *ok = QApplication::activeModalWidget()->findChild<QAbstractButton *>("bOk"))
        ok->click();
    });
    W->Present();
  }
  void TearDown() override {
    W.reset();
    SetBoxHook({});
  }
  TStudent &S() { return W->Student(); }
};

TEST_F(AccessibilityTest, TheMainWindowReadsItsLevelsCountersPictureAndButton) {
  const struct {
    const char *object;
    const char *name;
    double value;
  } gauges[] = {{"GHappy", "Настрой", 90},
                {"GFood", "Жрачка", 90},
                {"GBeer", "Пиво", 80},
                {"GHmm", "Хм...", 60},
                {"GHealth", "Здоровье", 90}};
  for (const auto &g : gauges) {
    SCOPED_TRACE(g.object);
    QAccessibleInterface *a = Of(Named<TGauge>(W.get(), g.object));
    EXPECT_EQ(a->role(), QAccessible::ProgressBar);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(g.name));
    EXPECT_EQ(ValueOf(a->object()), g.value);
    EXPECT_EQ(a->valueInterface()->minimumValue().toInt(), 0);
    EXPECT_EQ(a->valueInterface()->maximumValue().toInt(), 100);
    // A review of the window reads the gauge as one line, its name and its level.
    ASSERT_NE(a->textInterface(), nullptr);
    EXPECT_EQ(a->textInterface()->text(0, -1),
              QString::fromUtf8(g.name) + ' ' + QString::number(g.value) + '%');
  }
  const struct {
    const char *object;
    const char *name;
    double value;
  } readouts[] = {{"lknowledge", "Знания: 0", 0}, {"lwas", "Был: 0", 0},
                  {"llectsleep", "Спал: 0", 0},   {"llections", "Прошло: 0", 0},
                  {"lmoney", "Есть: 50", 50},     {"ldolg", "Долг: 0", 0},
                  {"lcourse", "Курс: 1", 1},      {"lsemester", "Семестр: 1", 1}};
  for (const auto &r : readouts) {
    SCOPED_TRACE(r.object);
    QAccessibleInterface *a = Of(Named<QLabel>(W.get(), r.object));
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(r.name));
    EXPECT_EQ(ValueOf(a->object()), r.value);
  }
  // The captions beside them are not read a second time.
  for (const char *caption : {"Label9", "Label2", "Label5", "Label7"})
    EXPECT_EQ(Of(Named<QLabel>(W.get(), caption))->text(QAccessible::Name), "") << caption;
  QAccessibleInterface *picture = Of(Named<QLabel>(W.get(), "Image1"));
  EXPECT_EQ(picture->role(), QAccessible::Graphic);
  EXPECT_EQ(picture->text(QAccessible::Description), "Спит");
  QAccessibleInterface *button = Of(Named<QWidget>(W.get(), "SpeedButton1"));
  EXPECT_EQ(button->role(), QAccessible::Button);
  EXPECT_EQ(button->text(QAccessible::Name), "Действовать");
}

TEST_F(AccessibilityTest, AChangedLevelOrCounterIsReadAnew) {
  S().SetFood(42);
  S().SetMoney(-7); // refused: the money stays, and so does its value
  S().SetDolg(120);
  EXPECT_EQ(ValueOf(Named<TGauge>(W.get(), "GFood")), 42);
  EXPECT_EQ(ValueOf(Named<QLabel>(W.get(), "lmoney")), 50);
  EXPECT_EQ(ValueOf(Named<QLabel>(W.get(), "ldolg")), 120);
  EXPECT_EQ(Of(Named<QLabel>(W.get(), "ldolg"))->text(QAccessible::Name), "Долг: 120");
  EXPECT_EQ(Of(Named<TGauge>(W.get(), "GFood"))->textInterface()->text(0, -1), "Жрачка 42%");

  S().StartAction(13);
  EXPECT_EQ(Of(Named<QLabel>(W.get(), "Image1"))->text(QAccessible::Description), "Пьёт пиво");
  S().DoIdle();
  EXPECT_EQ(Of(Named<QLabel>(W.get(), "Image1"))->text(QAccessible::Description), "Бездельничает");
}

TEST_F(AccessibilityTest, TheActionPanelIsTwentyTwoButtonsThatSayWhenTheyCanStart) {
  TFAct &panel = *W->Windows().Act;
  for (int n = 1; n <= 22; ++n) {
    SCOPED_TRACE(n);
    QAccessibleInterface *a = Of(panel.ActionLabel(n));
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name),
              QString::fromStdString(S().Actions[static_cast<std::size_t>(n)]->Caption.Utf8()));
    ASSERT_NE(a->actionInterface(), nullptr);
    EXPECT_TRUE(
        a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  }
  EXPECT_EQ(Of(panel.ActionLabel(20))->text(QAccessible::Name), "Подзаработать");

  const struct {
    int hour;
    int action;
    const char *description;
  } windows[] = {{21, 3, "Начать можно с 22:00 до 2:00"},
                 {23, 3, ""},
                 {6, 4, "Начать можно с 22:00 до 5:00"},
                 {22, 5, "Начать можно с 16:00 до 21:00"},
                 {20, 11, "Начать можно с 10:00 до 19:00"},
                 {10, 11, ""},
                 {3, 9, ""}};
  for (const auto &w : windows) {
    SCOPED_TRACE(w.hour);
    S().SetHour(w.hour);
    EXPECT_EQ(Of(panel.ActionLabel(w.action))->text(QAccessible::Description),
              QString::fromUtf8(w.description));
  }

  // A screen reader's press starts the action as a click does, and lets the label go again.
  S().SetHour(14);
  Of(panel.ActionLabel(1))->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(S().State, 1);
  EXPECT_EQ(panel.ActionLabel(1)->ShadowSize(), 0);
}

TEST_F(AccessibilityTest, ThePlanReadsSevenNamedDayTabsAndEachRowOnce) {
  TFPlan &plan = *W->Windows().Plan;
  S().NoTip = 1;
  plan.show();
  // The tab control is a named list of the seven day tabs, the page's grid next to it in the
  // window; pressing a tab chooses its day.
  QAccessibleInterface *tabs = Of(Named<TPlanTabs>(&plan, "TC"));
  EXPECT_EQ(tabs->role(), QAccessible::PageTabList);
  EXPECT_EQ(tabs->text(QAccessible::Name), "Дни недели");
  ASSERT_EQ(tabs->childCount(), 7);
  const char *days[] = {"Понедельник", "Вторник", "Среда",      "Четверг",
                        "Пятница",     "Суббота", "Воскресение"};
  for (int t = 0; t < 7; ++t) {
    EXPECT_EQ(tabs->child(t)->role(), QAccessible::PageTab);
    EXPECT_EQ(tabs->child(t)->text(QAccessible::Name), QString::fromUtf8(days[t]));
    EXPECT_EQ(tabs->child(t)->state().selected, t == 4);
    EXPECT_EQ(tabs->indexOfChild(tabs->child(t)), t);
    EXPECT_EQ(tabs->child(t)->parent(), tabs);
  }
  auto *grid = Named<QTableWidget>(&plan, "StrGrid");
  QAccessibleInterface *window = Of(&plan);
  const int at = window->indexOfChild(tabs);
  EXPECT_EQ(window->child(at + 1), Of(grid));
  EXPECT_EQ(window->indexOfChild(Of(grid)), at + 1);
  tabs->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(tabs->child(1)->state().selected);
  // A row is read cell after cell, each cell its own part of the entry.
  const QStringList rows[] = {{"с 0:00", "до 7:00", "Поспать"},
                              {"с 8:00", "до 15:00", "Сходить на пары"},
                              {"с 23:00", "до 24:00", "Поспать"},
                              {"", "", ""}};
  ASSERT_EQ(grid->rowCount(), 4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      const QTableWidgetItem *it = grid->item(r, c);
      EXPECT_EQ(it ? it->data(Qt::AccessibleTextRole).toString() : QString(), rows[r][c])
          << r << ", " << c;
    }
  plan.hide();
}

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName) {
  QWidget *windows[] = {W.get(),
                        W->Windows().Start,
                        W->Windows().Options,
                        W->Windows().Act,
                        W->Windows().About,
                        W->Windows().Plan,
                        W->Windows().AddAction,
                        W->Windows().Tip,
                        W->Windows().Result,
                        W->Windows().Rating,
                        W->Windows().Zachetka,
                        W->Windows().Help};
  S().NoTip = 1;
  for (QWidget *w : windows) {
    SCOPED_TRACE(w->objectName().toStdString());
    // As the player meets it: some windows fill their controls when shown.
    w->show();
    QStringList unnamed;
    CollectUnnamed(Of(w), QString(), unnamed);
    w->hide();
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join('\n').toStdString();
  }
}

TEST_F(AccessibilityTest, TheAlarmIsAnnouncedWhenItStartsOrChangesAndABoxOnlyByItself) {
  QWidget *announcer = W->findChild<QWidget *>("Announcer");
  ASSERT_NE(announcer, nullptr);
  EXPECT_EQ(Of(announcer)->role(), QAccessible::Notification);
  EXPECT_FALSE(announcer->isVisible());
  EXPECT_EQ(announcer->size(), QSize(0, 0));
  int spoken = 0;
  QString last;
  const auto hour = [&] {
    const QString before = W->Announcement();
    S().SetHour(S().Hour + 1);
    if (W->Announcement() != before || announcer->isVisible())
      ++spoken, last = W->Announcement();
    QCoreApplication::processEvents(); // the announcer goes out of view again
  };

  S().SetFood(20);
  S().SetHealth(25);
  hour();
  EXPECT_EQ(last, "Тревога: Жрачка 20%, Здоровье 25%");
  EXPECT_EQ(Of(announcer)->text(QAccessible::Name), last);
  EXPECT_FALSE(announcer->isVisible()) << "shown once, then out of view";

  // The blinking stops at the next hour, since other levels are above 30, and starts again at
  // the one after: the same levels are low, nothing is said.
  S().SetFood(15);
  hour();
  hour();
  EXPECT_EQ(spoken, 1);
  // Another level low, one falling to 10: each is said.
  S().SetHappy(30);
  hour();
  EXPECT_EQ(last, "Тревога: Настрой 30%, Жрачка 15%, Здоровье 25%");
  S().SetFood(10);
  hour();
  EXPECT_EQ(last, "Тревога: Настрой 30%, Жрачка 10%, Здоровье 25%");
  EXPECT_EQ(spoken, 3);

  // A death's boxes are read out by themselves, not told twice.
  S().SetFood(0);
  S().CheckDeath();
  EXPECT_EQ(W->Announcement(), last);
  EXPECT_TRUE(Boxes.contains("Игра окончена!"));
  EXPECT_TRUE(Boxes.contains("Студент умер от голода :-("));

  // A new game forgets it all: its first alarm is said again.
  QTimer::singleShot(0, [] {
    if (auto *ok = QApplication::activeModalWidget()->findChild<QAbstractButton *>("bOk"))
      ok->click();
  });
  W->NewGame();
  EXPECT_EQ(W->Announcement(), "");
  S().SetFood(20);
  hour();
  EXPECT_EQ(last, "Тревога: Жрачка 20%");

  // An opened student's alarm is told as he comes in, once, though it was the same before.
  S().SaveToFile("hungry.qo");
  W->Files().OpenD.Choose = [](const QString &) { return QStringLiteral("hungry.qo"); };
  spoken = 0;
  W->OpenGame();
  EXPECT_EQ(W->Announcement(), "Тревога: Жрачка 20%");
  QCoreApplication::processEvents();
  hour();
  EXPECT_EQ(spoken, 0) << "not again at the next hour";
  QFile::remove("hungry.qo");
}

TEST_F(AccessibilityTest, PauseStartsUndoAndRefusalsAreAnnounced) {
  W->SetPaused(true);
  EXPECT_EQ(W->Announcement(), "Пауза");
  W->SetPaused(false);
  EXPECT_EQ(W->Announcement(), "Игра продолжается");

  TFAct &panel = *W->Windows().Act;
  panel.show();
  S().SetHour(17);
  panel.PressAction(panel.ActionLabel(17));
  EXPECT_EQ(panel.Announcement(), "Кушает дома");
  S().SetHour(15);
  panel.PressAction(panel.ActionLabel(3));
  EXPECT_EQ(panel.Announcement(), "Сходить на дискач в Реактор: начать можно с 22:00 до 2:00");
  panel.hide();

  TFPlan &plan = *W->Windows().Plan;
  S().NoTip = 1;
  plan.show();
  plan.findChild<QAbstractButton *>("bClear")->click();
  plan.UndoChange();
  EXPECT_EQ(plan.Announcement(), "Отменено: Очистить");
  plan.RedoChange();
  EXPECT_EQ(plan.Announcement(), "Повторено: Очистить");
  plan.hide();
}

// Where the keys go: the focused control keeps the Space bar, the pause takes it elsewhere, and
// the menu keys reach the main window's commands from its other windows.
TEST_F(AccessibilityTest, AFocusedControlKeepsItsSpaceAndTheMenuKeysWorkFromEveryWindow) {
  S().NoTip = 1;
  const auto front = [](QWidget *w) {
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
  };
  ASSERT_TRUE(front(W->Windows().Options));
  auto *sound = Named<QCheckBox>(W->Windows().Options, "IsSound");
  QTest::keyClick(W->Windows().Options->windowHandle(), Qt::Key_Shift);
  sound->setFocus(Qt::TabFocusReason);
  const bool ticked = sound->isChecked();
  QTest::keyClick(W->Windows().Options->windowHandle(), Qt::Key_Space);
  EXPECT_NE(sound->isChecked(), ticked) << "the box takes its Space";
  EXPECT_FALSE(W->Paused());
  QTest::keyClick(W->Windows().Options->windowHandle(), Qt::Key_Pause);
  EXPECT_TRUE(W->Paused()) << "the Pause key pauses from any window";
  W->Windows().Options->hide();

  // The day tabs do nothing with Space: there it pauses.
  ASSERT_TRUE(front(W->Windows().Plan));
  Named<TPlanTabs>(W->Windows().Plan, "TC")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(W->Windows().Plan->windowHandle(), Qt::Key_Space);
  EXPECT_FALSE(W->Paused());
  // Tab leaves the grid instead of going from cell to cell.
  auto *grid = Named<QTableWidget>(W->Windows().Plan, "StrGrid");
  grid->setFocus(Qt::TabFocusReason);
  QTest::keyClick(W->Windows().Plan->windowHandle(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "bAdd");
  // Enter in the grid does not close the window through its "Ok".
  grid->setFocus(Qt::TabFocusReason);
  QTest::keyClick(W->Windows().Plan->windowHandle(), Qt::Key_Return);
  EXPECT_TRUE(W->Windows().Plan->isVisible());
  W->Windows().Plan->hide();

  // F1 from the action panel opens the help, the window the player asked it from.
  ASSERT_TRUE(front(W->Windows().Act));
  bool helped = false;
  QTimer::singleShot(0, [&] {
    helped = QApplication::activeModalWidget() == W->Windows().Help;
    W->Windows().Help->reject();
  });
  QTest::keyClick(W->Windows().Act->windowHandle(), Qt::Key_F1);
  EXPECT_TRUE(helped);
  W->Windows().Act->hide();
}

TEST_F(AccessibilityTest, AClosedWindowGivesTheKeyboardBackToItsOpener) {
  S().NoTip = 1;
  W->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W.get()));
  W->ShowPlan();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W->Windows().Plan));
  // A box over the plan gives it back to the plan, the plan to the main window.
  QTimer::singleShot(0, [&] { QApplication::activeModalWidget()->close(); });
  W->Windows().Tip->exec();
  EXPECT_TRUE(QTest::qWaitForWindowActive(W->Windows().Plan));
  W->Windows().Plan->ClosePlan();
  EXPECT_TRUE(QTest::qWaitForWindowActive(W.get()));
}

TEST_F(AccessibilityTest, TheRecordBookNamesItsColumnsAndSaysAnEmptySemester) {
  W->Windows().Zachetka->show();
  auto *grid = Named<QTableWidget>(W->Windows().Zachetka, "SG1");
  QAccessibleTableInterface *table = Of(grid)->tableInterface();
  ASSERT_NE(table, nullptr);
  const char *columns[] = {"Предмет", "Оценка"};
  for (int c = 0; c < 2; ++c) {
    const QList<QAccessibleInterface *> heads =
        table->cellAt(0, c)->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads[0]->text(QAccessible::Name), QString::fromUtf8(columns[c]));
    // Qt makes the header cell anew for the asker, who keeps it.
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(heads[0]));
  }
  EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "пусто");
  W->Windows().Zachetka->hide();
}

TEST_F(AccessibilityTest, TheStartDialogSpeaksTheChosenUniversity) {
  auto *univer = Named<QComboBox>(W->Windows().Start, "univer");
  W->Windows().Start->show();
  W->Windows().Start->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(W->Windows().Start));
  univer->setFocus(Qt::TabFocusReason);
  auto *said = W->Windows().Start->findChild<TAnnouncer *>("ChoiceAnnouncer");
  ASSERT_NE(said, nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(said->Text(), univer->currentText()) << "on focus, under its caption";
  QTest::keyClick(univer, Qt::Key_Down);
  EXPECT_EQ(said->Text(), univer->currentText());
  W->Windows().Start->hide();
}

TEST_F(AccessibilityTest, TheSessionAnnouncesTheMarks) {
  S().SetKnowledge(200);
  W->Clock().start();
  QString announced;
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
      return;
    if (modal == W->Windows().Result)
      announced = W->Announcement();
    if (auto *d = qobject_cast<QDialog *>(modal))
      d->accept();
  });
  closer.start();
  S().SetDay(120);
  QStringList marks;
  for (int i = 1; i <= 5; ++i) {
    const TMarkRow &m = MarkRow(S(), 1, i);
    marks << QString::fromStdString(m.Subject.Utf8()) + ' ' + QString::number(m.Mark);
  }
  EXPECT_EQ(announced, "Результаты семестра: " + marks.join(", "));
}

} // namespace
