// The main window's tests: a main window with its windows on the offscreen platform, every box
// answered by the test, the open and save dialogs, the sounds and the notification service
// replaced, and the pictures written into the test's own folder.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>
#include <deque>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "QoClasses.h"
#include "action_panel.h"
#include "add_action_dialog.h"
#include "desktop_notification.h"
#include "file_dialog.h"
#include "forecast_window.h"
#include "gauge.h"
#include "main_window.h"
#include "message_boxes.h"
#include "options_window.h"
#include "pictures.h"
#include "plan_window.h"
#include "program_settings.h"
#include "record_book.h"
#include "start_dialog.h"
#include "tray_icon.h"

inline const char *const kPictureNames[] = {"love",    "raznoe",     "son_b", "uchoba",
                                            "tyapnut", "halava_big", "dengi", "kapec"};

inline void WritePicture(const QString &relative) {
  QDir().mkpath(QFileInfo(relative).path());
  QImage image(29, 43, QImage::Format_RGB32);
  image.fill(QColor(0x40, 0x80, 0xC0));
  ASSERT_TRUE(image.save(relative, "JPG")) << relative.toStdString();
}

inline void WriteAllPictures() {
  for (const char *name : kPictureNames)
    WritePicture(QStringLiteral("big/%1.jpg").arg(QLatin1String(name)));
}

inline QString InWorkFolder(const QString &name) { return QDir::current().filePath(name); }

// A student read back from a save file, to see what was written.
inline std::unique_ptr<TStudent> ReadSave(const QString &file) {
  auto s = std::make_unique<TStudent>();
  s->CreateActions();
  s->LoadFromFile(QFile::encodeName(file).toStdString());
  return s;
}

// Presses a button of whatever modal window opens next (the start dialog).
inline void PressInNextModal(const char *button = "bOk") {
  QTimer::singleShot(0, [button] {
    QWidget *modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    auto *b = modal->findChild<QAbstractButton *>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
  });
}
inline void AcceptNextModal() { PressInNextModal("bOk"); }

inline void WriteOtherStudent(const QString &file, std::uint8_t autoSave = 0) {
  TStudent other;
  other.CreateActions();
  other.NewGame();
  other.AutoSave = autoSave;
  other.Name = TShortString<20>::FromUtf8("Петя");
  other.Univer = TShortString<6>::FromUtf8("БГУ");
  other.SetMoney(222);
  other.SaveToFile(QFile::encodeName(file).toStdString());
}

// Closes every modal window as it opens, with its OK button where it has one, and notes its
// caption.
struct TModalCloser {
  QStringList Seen;
  QTimer Timer;
  TModalCloser() {
    Timer.setInterval(5);
    QObject::connect(&Timer, &QTimer::timeout, [this] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal)
        return;
      Seen << modal->windowTitle();
      if (auto *ok = modal->findChild<QAbstractButton *>(QStringLiteral("bOk")))
        ok->click();
      else if (auto *d = qobject_cast<QDialog *>(modal))
        d->accept();
      else
        modal->close();
    });
    Timer.start();
  }
};

struct MainWindowTest : ::testing::Test {
  std::unique_ptr<TFMain> W;
  // The forecast window the main window built, null before.
  TFForecast *Forecast() const { return dynamic_cast<TFForecast *>(W->Windows().Forecast); }
  std::vector<TBoxRequest> Boxes;
  std::deque<QMessageBox::StandardButton> Answers;
  int Beeps = 0;
  QStringList Played; // theme sounds by name
  // The notification service's calls: "summary | body" for a new one, "#id summary | body"
  // for one replaced, "close #id" for one withdrawn; the ids it gives count from 1.
  QStringList Notes;
  quint32 LastNote = 0;

  void SetUp() override {
    Boxes.clear();
    Answers.clear();
    Beeps = 0;
    for (const char *f : {"autosave.qo", "student.qo", "notes.txt.qo", "game.ab", "a.qo",
                          "first.qo", "second.qo", "short.qo"})
      QFile::remove(InWorkFolder(QString::fromLatin1(f)));
    QDir(InWorkFolder("backups")).removeRecursively();
    WriteAllPictures();
    SetBoxHook([this](const TBoxRequest &r) {
      Boxes.push_back(r);
      if (Answers.empty())
        return QMessageBox::Ok;
      const auto a = Answers.front();
      Answers.pop_front();
      return a;
    });
    W = std::make_unique<TFMain>();
    W->Sounds().PlayTheme = [this](const char *name) {
      ++Beeps;
      Played << QString::fromLatin1(name);
      return true;
    };
    W->Sounds().Bell = [] { ADD_FAILURE() << "the X bell rang though the theme sound played"; };
    LastNote = 0;
    W->Notifier().Notify = [this](quint32 replaces, const QString &summary, const QString &body,
                                  const TNotifier::TShown &shown) {
      const QString text = summary + QStringLiteral(" | ") + body;
      Notes << (replaces ? QStringLiteral("#%1 ").arg(replaces) + text : text);
      shown(replaces ? replaces : ++LastNote);
    };
    W->Notifier().Close = [this](quint32 id) { Notes << QStringLiteral("close #%1").arg(id); };
    W->Files().OpenD.Choose = [](const QString &) -> QString {
      ADD_FAILURE() << "unexpected open dialog";
      return {};
    };
    W->Files().SaveD.Choose = [](const QString &) -> QString {
      ADD_FAILURE() << "unexpected save dialog";
      return {};
    };
    W->CreateWindows();
    AcceptNextModal();
    W->Present();
  }
  void TearDown() override {
    W.reset();
    SetBoxHook({});
    QSettings().clear();
  }

  TStudent &S() { return W->Student(); }
  QString Text(const char *label) {
    auto *l = W->findChild<QLabel *>(QString::fromLatin1(label));
    EXPECT_NE(l, nullptr) << label;
    return l ? l->text() : QString();
  }
  TGauge *Gauge(const char *name) {
    auto *g = W->findChild<TGauge *>(QString::fromLatin1(name));
    EXPECT_NE(g, nullptr) << name;
    return g;
  }
  QString Picture() {
    return W->findChild<QLabel *>(QStringLiteral("Image1"))->property("picture").toString();
  }
  // A game that counts as running: an hour has passed and the clock is on.
  void MakeRunning() {
    S().Played = 1;
    W->Clock().start();
  }
  // The one box asked, when asked, is the question whether to save Бублик first.
  void ExpectSaveQuestion(bool asked) {
    ASSERT_EQ(Boxes.size(), asked ? 1u : 0u);
    if (asked) {
      EXPECT_EQ(Boxes[0].Kind, TBoxKind::Warning);
      EXPECT_EQ(Boxes[0].Text, "Студент Бублик был изменён.\n\r\n\rСохранить студента?");
      EXPECT_EQ(Boxes[0].Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
  }
  void ChooseSaveName(const QString &name) {
    W->Files().SaveD.Choose = [name](const QString &) { return name; };
  }
  // One tick of the game clock, with a game hour due.
  void Tick() {
    S().HourSeconds = 0;
    QMetaObject::invokeMethod(&W->Clock(), "timeout");
  }
  QAction *Item(const char *name) {
    auto *a = W->findChild<QAction *>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  // Ticks "Выводить сообщения из трея" in the options and applies it, as the player does.
  void TurnOnNotifications() {
    W->ShowOptions();
    auto *box = W->Windows().Options->findChild<QAbstractButton *>(QStringLiteral("MesTray"));
    ASSERT_TRUE(box && box->isEnabled());
    box->click();
    W->Windows().Options->findChild<QAbstractButton *>(QStringLiteral("bOk"))->click();
  }
};
