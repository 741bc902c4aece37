// The main window: the student at a glance, the game clock, the tray icon with its alarm, the
// menus and the game file commands. It owns the one student and the day change (calendar,
// exam session, rating table) and creates the other windows.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "QoClasses.h"
#include "event_sound.h"
#include "program_settings.h"

class QAction;
class QMenu;
class QTimer;
class TAnnouncer;
class TNotifier;
class TGauge;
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

// An open or save dialog of the main window; it keeps the last file chosen in it for the run.
struct TFileDialog {
  QString FileName;
  // Asks for a file starting at the proposal; an empty result means the player cancelled.
  std::function<QString(const QString &proposal)> Choose;

  // Runs the dialog from FileName and keeps the choice; false when cancelled.
  bool Execute();
};

// The file name a save goes to: without an extension of two characters ".qo" is added.
QString WithSaveExtension(const QString &fileName);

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

  TFileDialog OpenD;
  TFileDialog SaveD;
  bool StartShown = false;
  QTimer *Timer1 = nullptr;
  TTrayIcon *Tray = nullptr;
  QMenu *TrayMenu = nullptr;
  // What a screen reader was last told to speak (the alarm, a death, the session's results).
  QString Announcement() const;
  QAction *PauseAction = nullptr; // "Пауза", at the end of the pop-up menu and of "Опции"
  // The wake-up and alarm sounds; tests listen here.
  TSoundPlayer Sounds = TSoundPlayer::Desktop();
  // The desktop notifications, sent while the options ask for them: the alarm stands as one,
  // a death and the session come as their own. Tests answer for the service here.
  TNotifier *Notifier = nullptr;
  TProgramSettings Settings;

  // The other windows; null until CreateWindows().
  TFStart *FStart = nullptr;
  TFOptions *FOptions = nullptr;
  TFAct *FAct = nullptr;
  TFAbout *FAbout = nullptr;
  TFPlan *FPlan = nullptr;
  TFAddAction *FAddAction = nullptr;
  TFTip *FTip = nullptr;
  TFResult *FResult = nullptr;
  TFRating *FRating = nullptr;
  TFZachetka *FZachetka = nullptr;
  TFHelp *FHelp = nullptr;
  // Built on its first opening: the game starts without it.
  TForecastPane *FForecast = nullptr; // built when first opened, from its module

protected:
  void closeEvent(QCloseEvent *event) override;
  void contextMenuEvent(QContextMenuEvent *event) override;
  // Enter presses the big button from the keyboard, as the Space bar does.
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void CreateStudent();
  void Centre();
  void BuildMenus();
  void SetUpLook();
  void NameForScreenReaders();
  void ShowStateText(const QString &text);
  QString AlarmText(const std::int32_t (&levels)[5]) const;
  void AnnounceAlarm(const std::int32_t (&levels)[5]);
  // A new or loaded game: nothing of the last one is spoken again.
  void ForgetAnnouncements();
  void OnHourTimer();
  void ShowDayLabels(const TStudent &s);
  void ShowPicture(const std::string &path);
  void Gauge(TGauge *g, std::int32_t level);
  void ShowFileError(const std::exception &e);
  // The save question before a running game is left; false when the player cancels or the
  // save he asked for fails. No game hour passes while it is open.
  bool MayLeaveGame();
  // After a lost game: a new game, a saved one, or the end of the program.
  void OfferNextGame();
  // "Сохранить"; false when a save was tried and failed.
  bool Save();
  // "Сохранить как..."; false when the save failed (a cancelled dialog is not a failure).
  bool SaveAs();
  bool Load(const QString &fileName);
  void ShowModeless(QWidget *w);
  // A desktop notification about the student, when the player asked for them.
  void TellPlayer(const QString &text);
  // The alarm's notification follows the levels at 30 or under, and goes when none is.
  void ShowAlarmNotice(const std::int32_t (&levels)[5]);
  // Puts a window beside the main window, where it covers neither it nor another window of the
  // game (PlaceBesideMain).
  void PlaceBeside(QWidget *w);
  // The student changed in a way the forecast follows.
  void RefreshForecast();

  std::unique_ptr<Ui::TFMain> ui;
  std::unique_ptr<TStudent> FStudent;
  std::unique_ptr<TDayChange> FDayChange;
  TAnnouncer *FAnnouncer = nullptr;
  unsigned FSpokenAlarm = 0; // the low levels last announced, and those at 10 or less
  bool FQuiet = false;       // a new game is being set up: nothing of it is announced
  bool FTickInstalled = false;
  bool FInTick = false;
  bool FAsking = false; // a save question is open: the clock holds the hour
  bool FCentred = false;
  bool FPaused = false;
};
