// The main window: the student at a glance, the game clock, the tray icon and the menus (their
// items are laid out in main_window.ui). It owns the one student and the day change (calendar,
// exam session, rating table), the game file commands (game_files.h) and the tray alarm
// (tray_alarm.h), and creates the other windows.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

#include "QoClasses.h"
#include "event_sound.h"
#include "game_files.h"
#include "program_settings.h"

class QDialog;
class QTimer;
class TAnnouncer;
class TNotifier;
class TGauge;
class TTrayAlarm;
class TTrayIcon;
class TFStart;
class TFOptions;
class TFAct;
class TFAbout;
class TFPlan;
class TFAddAction;
class TFTip;
class TFResult;
class TFRating;
class TFZachetka;
class TFHelp;
class TForecastPane;
namespace Ui {
class TFMain;
}

// The other windows of the main window; null until TFMain::CreateWindows(), the forecast until
// its first opening (it is built from its module then).
struct TGameWindows {
  TFStart *Start = nullptr;
  TFOptions *Options = nullptr;
  TFAct *Act = nullptr;
  TFAbout *About = nullptr;
  TFPlan *Plan = nullptr;
  TFAddAction *AddAction = nullptr;
  TFTip *Tip = nullptr;
  TFResult *Result = nullptr;
  TFRating *Rating = nullptr;
  TFZachetka *Zachetka = nullptr;
  TFHelp *Help = nullptr;
  TForecastPane *Forecast = nullptr;
};

class TFMain : public QMainWindow {
  Q_OBJECT

public:
  static constexpr int ClientWidth = 290;
  static constexpr int ClientHeight = 362;

  explicit TFMain(QWidget *parent = nullptr);
  ~TFMain() override;

  TStudent &Student() { return *FStudent; }
  TDayChange &DayChange() { return *FDayChange; }

  // At start-up: shows the main window and returns once it is painted, before anything its
  // first paint does not need is made; input waits until then.
  void ShowAndPaint();
  // What the first paint does not need, made once right after it: the taskbar rule, the tray
  // icon and the other eleven windows in their fixed order.
  void CreateWindows();
  // Shows the window as the program does at start and after a new game: centred the first
  // time, then the show handler (start dialog, clock display, day change, game clock).
  void Present();
  // Back from the tray or from being minimised, in front.
  void Restore();

  // On every showing, by Present(): the start dialog when a game begins, the clock and the
  // day on the window, and the game clock.
  void StartPlaying();
  // The save question before closing; CanClose false keeps the program running.
  void ConfirmClose(bool &CanClose);

  // Commands of the menus, the pop-up menu and the action button.
  void ToggleActionPanel();
  void NewGame();
  void OpenGame();
  void SaveGame();
  void SaveGameAs();
  void Quit();
  void ShowOptions();
  void ShowPlan();
  void ShowForecast();
  void ShowRatingTable();
  void ShowRecordBook();
  void ShowAbout();
  void ShowHelp();

  // The main window's caption for the student now loaded or named.
  void SetStudentCaption();

  // The pause stops the game clock and nothing else; it survives the tray.
  bool Paused() const { return FPaused; }
  void SetPaused(bool on);
  void TogglePause();

  // What a screen reader was last told to speak (the alarm, a death, the session's results).
  QString Announcement() const;
  // Whether the start dialog has been answered for the game now running.
  bool StartShown() const { return FStartShown; }

  const TGameWindows &Windows() const { return FWindows; }
  // The open and save dialogs and the save question.
  TGameFiles &Files() { return FFiles; }
  // The game clock: one game hour at each timeout.
  QTimer &Clock() { return *FClock; }
  TTrayIcon &Tray() { return *FTray; }
  // The wake-up and alarm sounds; tests listen here.
  TSoundPlayer &Sounds() { return FSounds; }
  // The desktop notifications, sent while the options ask for them: the alarm stands as one,
  // a death and the session come as their own. Tests answer for the service here.
  TNotifier &Notifier() { return *FNotifier; }
  TProgramSettings &Settings() { return FSettings; }

protected:
  void closeEvent(QCloseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  // Enter presses the big button from the keyboard, as the Space bar does.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // Change handlers of the student's events.
  void ShowState(TStudent &Sender);
  void ShowAltState(TStudent &Sender);
  void ShowHour(TStudent &Sender);
  void OnNewDay(TStudent &Sender);
  void ShowHappy(TStudent &Sender);
  void ShowFood(TStudent &Sender);
  void ShowBeer(TStudent &Sender);
  void ShowLove(TStudent &Sender);
  void ShowHealth(TStudent &Sender);
  void ShowKnowledge(TStudent &Sender);
  void ShowLecturesAttended(TStudent &Sender);
  void ShowLecturesSlept(TStudent &Sender);
  void ShowLecturesHeld(TStudent &Sender);
  void ShowMoney(TStudent &Sender);
  void ShowDebt(TStudent &Sender);
  void ShowCourse(TStudent &Sender);
  void ShowSemester(TStudent &Sender);

  void CreateStudent();
  void Centre();
  void ConnectMenus();
  void SetUpLook();
  void NameForScreenReaders();
  void ShowStateText(const QString &text);
  // A new or loaded game: nothing of the last one is spoken again.
  void ForgetAnnouncements();
  void OnHourTimer();
  void ShowDayLabels(const TStudent &s);
  void ShowPicture(const std::string &path);
  void Gauge(TGauge *g, std::int32_t level);
  // After a lost game: a new game, a saved one, or the end of the program.
  void OfferNextGame();
  void ShowModeless(QWidget *w);
  void ShowModal(QDialog *d);
  // A desktop notification about the student, when the player asked for them.
  void TellPlayer(const QString &text);
  // Puts a window beside the main window, where it covers neither it nor another window of the
  // game (PlaceBesideMain).
  void PlaceBeside(QWidget *w);
  // The student changed in a way the forecast follows.
  void RefreshForecast();

  std::unique_ptr<Ui::TFMain> ui;
  std::unique_ptr<TStudent> FStudent;
  std::unique_ptr<TDayChange> FDayChange;
  TGameWindows FWindows;
  TGameFiles FFiles;
  QTimer *FClock = nullptr;
  TTrayIcon *FTray = nullptr;
  TSoundPlayer FSounds = TSoundPlayer::Desktop();
  TNotifier *FNotifier = nullptr;
  TProgramSettings FSettings;
  TAnnouncer *FAnnouncer = nullptr;
  std::unique_ptr<TTrayAlarm> FAlarm;
  bool FStartShown = false;
  bool FTickInstalled = false;
  bool FInTick = false;
  bool FCentred = false;
  bool FPaused = false;
};
