/*
 * Drives the start dialog through real Qt key, mouse and close events, and checks what reaches the
 * student, the main window's caption and the error list. The fixture stands in for the main
 * window: its hooks write to plain fields, which the tests read back afterwards. Each showing goes
 * through Run, which blocks in the modal loop while a queued callback plays the player. The
 * student and the dialog last for a whole test, so later showings start from what earlier ones
 * left.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>

#include "QoClasses.h"
#include "start_dialog.h"

namespace {

// Types text key by key, as a person would; QTest::keyClicks knows only Latin letters.
void Type(QWidget *w, const QString &text) {
  // Each UTF-16 unit is sent as its own key event, so the field accepts or refuses letters one by
  // one. The text travels in the event, which is why the key code can stay unknown.
  for (const QChar ch : text)
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The main window as the start dialog sees it: an open dialog with a file name or none, and a
// caption taken from the student.
struct StartDialogTest : ::testing::Test {
  // Declared before Start, so it is destroyed after the dialog that works on it.
  TStudent S;
  std::unique_ptr<TFStart> Start;
  QString Caption = "Квилло";
  QString OpenDFile;  // what OpenD holds
  QString NextChoice; // what the player picks in OpenD; empty: cancelled
  QStringList Errors;
  int MainShown = 0;

  void SetUp() override {
    S.CreateActions();
    S.NewGame();
    TStartHooks hooks;
    hooks.ChooseOpenFile = [this] {
      if (!NextChoice.isEmpty())
        OpenDFile = NextChoice;
      // An empty result means cancelled. OpenDFile then keeps its earlier name, so a cancel does
      // not make a known file unknown again.
      return NextChoice;
    };
    hooks.OpenDHasFileName = [this] { return !OpenDFile.isEmpty(); };
    hooks.ShowMain = [this] { ++MainShown; };
    // The caption is computed from S at the moment of the call, so a stale Caption shows that the
    // hook did not run.
    hooks.UpdateMainCaption = [this] { Caption = QString::fromStdString(S.MainCaption()); };
    hooks.ShowError = [this](const QString &text) { Errors << text; };
    Start = std::make_unique<TFStart>(S, hooks, nullptr);
  }
  // findChild gives null unless both object name and type match, so these tests depend on the
  // names of the dialog's widgets.
  template <class T> T *Get(const char *name) { return Start->findChild<T *>(name); }
  QLineEdit *Name() { return Get<QLineEdit>("Name"); }
  QComboBox *Univer() { return Get<QComboBox>("univer"); }
  // Shows the dialog modally; `act` plays the player. Returns whether it is still open after.
  bool Run(const std::function<void()> &act) {
    bool open = false;
    // Queued before exec() and run by its event loop once the dialog is up. Capturing locals by
    // reference works because exec() does not return until the dialog has closed.
    QTimer::singleShot(0, [&] {
      EXPECT_EQ(QApplication::activeModalWidget(), Start.get());
      act();
      open = Start->isVisible();
      if (open)
        Start->done(QDialog::Rejected); // leaves without the close rule
    });
    Start->exec();
    return open;
  }
  // Writes the file from a separate student, leaving S untouched until the dialog loads it.
  void Save(const char *file, const char *name, const char *univer) {
    TStudent other;
    other.CreateActions();
    other.NewGame();
    other.Name = TShortString<20>::FromUtf8(name);
    other.Univer = TShortString<6>::FromUtf8(univer);
    other.SaveToFile(file);
  }
};

TEST_F(StartDialogTest, OffersTheSixUniversitiesAndTheFirstName) {
  EXPECT_EQ(Start->windowTitle(), "Загрузка студента");
  EXPECT_EQ(Start->size(), QSize(240, 395));
  EXPECT_EQ(Get<QWidget>("Image1")->geometry(), QRect(0, 0, 240, 290));
  QStringList items;
  for (int i = 0; i < Univer()->count(); ++i)
    items << Univer()->itemText(i);
  // The order matters too: other tests choose by index, such as 1 for БГУ, 2 for КИТЕП and 5 for
  // МГЛУ.
  EXPECT_EQ(items, QStringList({"БАТУ", "БГУ", "КИТЕП", "БМУ", "БНТУ", "МГЛУ"}));
  EXPECT_FALSE(Univer()->isEditable());
  EXPECT_EQ(Name()->text(), "Бублик");
  EXPECT_TRUE(Get<QPushButton>("bOk")->isDefault());
  EXPECT_EQ(Get<QPushButton>("bLoad")->text(), "Загрузить");
}

TEST_F(StartDialogTest, NamesTheMainWindowAfterTheStudent) {
  Save("bntu.qo", "Вася", "БНТУ");
  Save("kitep.qo", "Петя", "КИТЕП");
  const struct {
    const char *How;
    std::function<void()> Act;
    QString Caption;
  } cases[] = {
      {"Enter at once", [&] { QTest::keyClick(Name(), Qt::Key_Return); },
       "Студент Бублик из КИТЕПа"},
      {"БГУ, then OK",
       [&] {
         Univer()->setCurrentIndex(1);
         QTest::mouseClick(Get<QPushButton>("bOk"), Qt::LeftButton);
       },
       "Студент Бублик из БГУ"},
      {"a student of БНТУ loaded",
       [&] {
         NextChoice = "bntu.qo";
         QTest::mouseClick(Get<QPushButton>("bLoad"), Qt::LeftButton);
       },
       "Студент Вася из БНТУ"},
      {"a student of КИТЕП loaded",
       [&] {
         NextChoice = "kitep.qo";
         QTest::mouseClick(Get<QPushButton>("bLoad"), Qt::LeftButton);
       },
       "Студент Петя из КИТЕПа"},
  };
  // The cases share one dialog and run in order. The БГУ picked in the second is gone by the next
  // showing, which is why КИТЕП is expected after the loop.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.How);
    MainShown = 0;
    EXPECT_FALSE(Run(c.Act));
    EXPECT_EQ(Caption, c.Caption);
    EXPECT_EQ(MainShown, 1);
  }
  // Loading left the fields as they were.
  EXPECT_EQ(Name()->text(), "Бублик");
  EXPECT_EQ(Univer()->currentText(), "КИТЕП");
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(StartDialogTest, EveryShowingChoosesKitep) {
  Run([&] {
    Univer()->setCurrentIndex(5);
    QTest::mouseClick(Get<QPushButton>("bOk"), Qt::LeftButton);
  });
  EXPECT_EQ(S.Univer.Utf8(), "МГЛУ");
  // Nothing closes the dialog here, so Run itself rejects it after the check.
  Run([&] { EXPECT_EQ(Univer()->currentIndex(), 2); });
}

TEST_F(StartDialogTest, AStudentOpenedFromTheMenuIsProposedAtTheNextStart) {
  S.Name = TShortString<20>::FromUtf8("Вася");
  S.Univer = TShortString<6>::FromUtf8("БНТУ");
  // TakeLoaded copies both name and university into the fields. The showing that follows resets
  // only the university, so Вася stays while БНТУ gives way to КИТЕП.
  Start->TakeLoaded();
  EXPECT_EQ(Univer()->currentText(), "БНТУ");
  Run([&] {
    EXPECT_EQ(Name()->text(), "Вася");
    EXPECT_EQ(Univer()->currentText(), "КИТЕП");
  });
}

TEST_F(StartDialogTest, TheCloseBoxActsAsOkOnlyBeforeAFileIsKnown) {
  // The first start: closing is "OK".
  EXPECT_FALSE(Run([&] { Start->close(); }));
  EXPECT_EQ(S.Name.Utf8(), "Бублик");
  EXPECT_EQ(Caption, "Студент Бублик из КИТЕПа");
  EXPECT_EQ(MainShown, 1);

  // An empty name: it only closes.
  EXPECT_FALSE(Run([&] {
    Name()->clear();
    QTest::keyClick(Start.get(), Qt::Key_Escape);
  }));
  EXPECT_EQ(S.Name.Utf8(), "Бублик");
  // Still 1 from the first close: this one did not call ShowMain.
  EXPECT_EQ(MainShown, 1);

  // Once OpenD holds a file name the student keeps what he had.
  OpenDFile = "old.qo";
  // Emptied so that any caption update would show, even one giving the same text as before.
  Caption.clear();
  EXPECT_FALSE(Run([&] {
    Name()->setText("Другой");
    Univer()->setCurrentIndex(0);
    Start->close();
  }));
  EXPECT_EQ(S.Name.Utf8(), "Бублик");
  EXPECT_EQ(S.Univer.Utf8(), "КИТЕП");
  EXPECT_EQ(Caption, "");
}

TEST_F(StartDialogTest, AnEmptyNameOrACancelledOpenKeepsTheDialogOpen) {
  EXPECT_TRUE(Run([&] {
    Name()->clear();
    // This click must leave the dialog open, or the cancelled load after it would not be tried in
    // the same showing.
    QTest::mouseClick(Get<QPushButton>("bOk"), Qt::LeftButton);
    NextChoice.clear();
    QTest::mouseClick(Get<QPushButton>("bLoad"), Qt::LeftButton);
  }));
  EXPECT_EQ(MainShown, 0);
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(StartDialogTest, AFailedLoadIsReportedAndChangesNothing) {
  S.Name = TShortString<20>::FromUtf8("Бублик");
  EXPECT_TRUE(Run([&] {
    NextChoice = "missing.qo";
    QTest::mouseClick(Get<QPushButton>("bLoad"), Qt::LeftButton);
  }));
  // Asserted, not just expected, because the next line reads Errors[0].
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains("missing.qo")) << Errors[0].toStdString();
  EXPECT_EQ(S.Name.Utf8(), "Бублик");
  EXPECT_EQ(MainShown, 0);
}

TEST_F(StartDialogTest, TheNameHoldsTwentyCharactersOfTheSaveFilesCodePage) {
  Run([&] {
    Name()->clear();
    Type(Name(), "Абвгдеёжзийклмнопрстуфхцч"); // 25
    // The first 20 of the 25 letters stay and the last five are refused. The limit counts letters,
    // not UTF-8 bytes, of which these 20 take 40.
    EXPECT_EQ(Name()->text(), "Абвгдеёжзийклмнопрст");
    EXPECT_EQ(QToolTip::text(), "Имя — не длиннее 20 букв");
    QTest::mouseClick(Get<QPushButton>("bOk"), Qt::LeftButton);
  });
  EXPECT_EQ(S.Name.Utf8(), "Абвгдеёжзийклмнопрст");
  EXPECT_EQ(Caption, "Студент Абвгдеёжзийклмнопрст из КИТЕПа");

  Run([&] {
    Name()->clear();
    Type(Name(), "Ω€ №");
    EXPECT_EQ(Name()->text(), "€ №"); // the Greek letter has no place in Windows-1251
    // The hint raised by the refused first key is still there after three accepted ones.
    EXPECT_EQ(QToolTip::text(), "Такой буквы в имени быть не может");
    QTest::mouseClick(Get<QPushButton>("bOk"), Qt::LeftButton);
  });
  // One byte per character: 0x88 for €, a plain space, 0xB9 for №.
  EXPECT_EQ(S.Name.Bytes(), "\x88 \xB9");
}

} // namespace
