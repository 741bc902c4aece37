#include "main_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "about_window.h"
#include "accessibility.h"
#include "action_panel.h"
#include "add_action_dialog.h"
#include "alarm.h"
#include "desktop_notification.h"
#include "forecast_module.h"
#include "gauge.h"
#include "help_window.h"
#include "keyboard.h"
#include "look.h"
#include "message_boxes.h"
#include "options_window.h"
#include "panel_placement.h"
#include "pictures.h"
#include "plan_window.h"
#include "rating_window.h"
#include "record_book.h"
#include "results_window.h"
#include "start_dialog.h"
#include "taskbar.h"
#include "tip_window.h"
#include "tray_alarm.h"
#include "tray_icon.h"
#include "ui_main_window.h"

namespace {

QString FromModel(const std::string &utf8) { return QString::fromStdString(utf8); }

} // namespace

TFMain::TFMain(QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TFMain>()),
      FStudent(std::make_unique<TStudent>()), FFiles(*this, *FStudent) {
  ui->setupUi(this);
  InstallKeyboardRules();
  setWindowFlags(MainWindowFlags);
  SetUpLook();
  NameForScreenReaders();

  FClock = new QTimer(this);
  FClock->setInterval(1000);
  connect(FClock, &QTimer::timeout, this, &TFMain::OnHourTimer);

  FTray = new TTrayIcon(this);
  FTray->SetHint(QStringLiteral("Квилло"));
  connect(FTray, &TTrayIcon::Activated, this, &TFMain::Restore);

  FNotifier = new TNotifier(this);
  FSettings.Load();
  FAlarm = std::make_unique<TTrayAlarm>(*FTray, *FAnnouncer, *FNotifier, FSounds, FSettings,
                                        [this] { Restore(); });

  ConnectMenus();
  setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
  connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFMain::ToggleActionPanel);
  // The window itself can hold the keyboard, so that it is not handed to the big button each
  // time the window comes to the front: there the Space bar pauses, on the button it presses it.
  setFocusPolicy(Qt::ClickFocus);
  ui->SpeedButton1->installEventFilter(this);

  CreateStudent();
  FClock->start();
}

TFMain::~TFMain() {
  // The other windows hold references to the student: they go first.
  const auto children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
  // Left to Qt, the children would be deleted by the base class destructor, after FStudent and the
  // other members are gone. Child widgets that are not windows can wait for that.
  for (QWidget *w : children)
    if (w->isWindow())
      delete w;
}

void TFMain::SetUpLook() {
  QWidget *client = ui->ClientArea;
  client->setFixedSize(ClientWidth, ClientHeight);
  QPalette pal = client->palette();
  pal.setColor(QPalette::Window, QColor(0xD7, 0xEA, 0xEA));
  client->setPalette(pal);
  client->setAutoFillBackground(true);

  ui->GroupBox1->setFont(SansFont(12));
  ui->Label9->setFont(SerifFont(13));

  UseClassicFrames(*this, {ui->GroupBox1, ui->GroupBox2, ui->GroupBox3, ui->GroupBox4});

  ui->Image1->setProperty("picture", QString());
  // The pictures come decoded at the label's size: a scaling label would keep two more copies.
  ui->Image1->setScaledContents(false);
  const QPixmap glyph = ScreenPixmap(QStringLiteral(":/button.png"), devicePixelRatio());
  if (!glyph.isNull()) {
    ui->SpeedButton1->setIcon(QIcon(glyph));
    ui->SpeedButton1->setIconSize(glyph.deviceIndependentSize().toSize().boundedTo(QSize(147, 53)));
  } else {
    ui->SpeedButton1->setText(QStringLiteral("Действия"));
  }
}

// Every control reads as what it shows; the laid-down texts and places stay as they are.
void TFMain::NameForScreenReaders() {
  TGauge *const gauges[] = {ui->GHappy, ui->GFood, ui->GBeer, ui->GHmm, ui->GHealth};
  for (std::size_t i = 0; i < std::size(gauges); ++i)
    gauges[i]->setAccessibleName(QString::fromUtf8(Vitals[i].Name));
  const std::pair<QLabel *, const char *> readouts[] = {
      {ui->lknowledge, "Знания"}, {ui->lwas, "Был"},         {ui->llectsleep, "Спал"},
      {ui->llections, "Прошло"},  {ui->lmoney, "Есть"},      {ui->ldolg, "Долг"},
      {ui->lcourse, "Курс"},      {ui->lsemester, "Семестр"}};
  for (const auto &[label, name] : readouts)
    MarkAsReadout(label, QString::fromUtf8(name));
  // Their captions are spoken with the numbers.
  for (QLabel *caption : {ui->Label9, ui->Label2, ui->Label3, ui->Label4, ui->Label5, ui->Label6,
                          ui->Label7, ui->Label8})
    MarkAsSpokenCaption(caption);
  ui->Image1->setAccessibleName(QStringLiteral("Картинка"));
  ui->Image1->setAccessibleDescription(ui->State->text());
  ui->SpeedButton1->setAccessibleName(QStringLiteral("Действовать"));
  FAnnouncer = new TAnnouncer(ui->ClientArea);
}

QString TFMain::Announcement() const { return FAnnouncer->Text(); }

void TFMain::ForgetAnnouncements() {
  FAnnouncer->Clear();
  FAlarm->SetSpoken(0);
}

void TFMain::ConnectMenus() {
  // Its own font, not the program's: the window's height is fixed to it, and a theme that
  // sets the program's font later (qt6ct does) would push the status area out of the window.
  ui->MainMenu->setFont(SansFont(11));
  for (QAction *a : {ui->N21, ui->N20, ui->N26, ui->N29, ui->N15, ui->N16, ui->PauseSeparator,
                     ui->TraySeparator})
    a->setSeparator(true);
  // Space only where the focused control does not act on it itself (keyboard.h). The one
  // checkable item stands in both menus, so that both always show the same state.
  ui->Pause->setShortcuts({QKeySequence(Qt::Key_Pause), QKeySequence(Qt::Key_Space)});
  connect(ui->Pause, &QAction::triggered, this, &TFMain::TogglePause);

  const std::pair<QAction *, void (TFMain::*)()> commands[] = {
      {ui->N19, &TFMain::NewGame},
      {ui->N8, &TFMain::OpenGame},
      {ui->N9, &TFMain::SaveGame},
      {ui->N10, &TFMain::SaveGameAs},
      {ui->N11, &TFMain::Quit},
      {ui->N3, &TFMain::ShowOptions},
      {ui->N14, &TFMain::ShowPlan},
      {ui->ForecastItem, &TFMain::ShowForecast},
      {ui->N22, &TFMain::ShowRatingTable},
      {ui->N23, &TFMain::ShowRecordBook},
      {ui->N5, &TFMain::ShowAbout},
      {ui->N7, &TFMain::ShowHelp},
      {ui->N25, &TFMain::ShowPlan},
      {ui->ForecastPopupItem, &TFMain::ShowForecast},
      {ui->N27, &TFMain::ShowRatingTable},
      {ui->N28, &TFMain::ShowRecordBook},
      {ui->N12, &TFMain::ShowOptions},
      {ui->N13, &TFMain::ShowAbout},
      {ui->N17, &TFMain::ShowHelp},
      {ui->N18, &TFMain::Quit},
  };
  for (const auto &[action, handler] : commands)
    connect(action, &QAction::triggered, this, handler);
  FTray->SetPopupMenu(ui->TrayMenu);
}

void TFMain::CreateStudent() {
  FDayChange = std::make_unique<TDayChange>();
  FDayChange->Rating.LoadRating(FDayChange->RatingName);
  TStudent &s = *FStudent;
  s.CreateActions();
  s.HourSeconds = 3;
  s.AutoSave = 1;
  s.Sound = 1;

  s.Hooks.ShowPicture = [this](const std::string &path) { ShowPicture(path); };
  s.Hooks.StopClock = [this] { FClock->stop(); };
  s.Hooks.StartClock = [this] { FClock->start(); };
  s.Hooks.ClockRunning = [this] { return FClock->isActive(); };
  // The box is read out by itself: it is not announced as well.
  s.Hooks.Message = [this](const std::string &text) { ShowMessage(this, FromModel(text)); };
  s.Hooks.Beep = [this] { FSounds.Play(TEventSound::WakeUp); };
  s.Hooks.Died = [this](const std::string &cause) {
    FNotifier->Withdraw();
    TellPlayer(FromModel(cause));
  };
  FDayChange->Hooks.SessionBegins = [this] { TellPlayer(QStringLiteral("Началась сессия")); };
  FDayChange->Hooks.Info = [this](const std::string &text) { ShowInfo(this, FromModel(text)); };
  FDayChange->Hooks.Error = [this](const std::string &text) { ShowError(this, FromModel(text)); };
  FDayChange->Hooks.ShowResults = [this] {
    if (!FWindows.Result)
      return;
    FAnnouncer->Announce(FWindows.Result->Summary());
    FWindows.Result->exec();
  };
  FDayChange->Hooks.ShowRating = [this] { ShowModal(FWindows.Rating); };

  const auto on = [this](void (TFMain::*handler)(TStudent &)) {
    return [this, handler](TStudent &sender) { (this->*handler)(sender); };
  };
  s.OnChangeState = on(&TFMain::ShowState);
  s.OnChangeAltState = on(&TFMain::ShowAltState);
  s.OnChangeHour = on(&TFMain::ShowHour);
  s.OnChangeDay = on(&TFMain::OnNewDay);
  s.OnChangeHappy = on(&TFMain::ShowHappy);
  s.OnChangeFood = on(&TFMain::ShowFood);
  s.OnChangeBeer = on(&TFMain::ShowBeer);
  s.OnChangeHmm = on(&TFMain::ShowLove);
  s.OnChangeHealth = on(&TFMain::ShowHealth);
  s.OnChangeKnowledge = on(&TFMain::ShowKnowledge);
  s.OnChangeWas = on(&TFMain::ShowLecturesAttended);
  s.OnChangeLectSleep = on(&TFMain::ShowLecturesSlept);
  s.OnChangeLections = on(&TFMain::ShowLecturesHeld);
  s.OnChangeMoney = on(&TFMain::ShowMoney);
  s.OnChangeDolg = on(&TFMain::ShowDebt);
  s.OnChangeCourse = on(&TFMain::ShowCourse);
  s.OnChangeSemester = on(&TFMain::ShowSemester);

  s.NewGame();
}

// Shows the main window and holds on until the window system has exposed it, or a second has
// passed, so that it can be drawn before the caller goes on.
void TFMain::ShowAndPaint() {
  Centre();
  show();
  // Only the window system's own events, so that no click or key reaches a window not yet
  // created; they wait in the queue. A window that is never exposed is waited for a second.
  QTimer wake;
  // WaitForMoreEvents sleeps until something happens. This timer wakes it about every 100 ms so
  // that the deadline gets tested; without it, a window that is not exposed and gets no events
  // could block here for good.
  wake.start(100);
  QDeadlineTimer deadline(1000);
  while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
}

void TFMain::CreateWindows() {
  if (FWindows.Act)
    return;
  TStudent &s = *FStudent;
  TStartHooks hooks;
  hooks.ChooseOpenFile = [this] {
    return FFiles.OpenD.Execute() ? FFiles.OpenD.FileName : QString();
  };
  hooks.OpenDHasFileName = [this] { return !FFiles.OpenD.FileName.isEmpty(); };
  hooks.ShowMain = [this] { show(); };
  hooks.UpdateMainCaption = [this] { SetStudentCaption(); };
  hooks.ShowError = [this](const QString &text) { ShowError(FWindows.Start, text); };
  FWindows.Start = new TFStart(s, std::move(hooks), this);
  FWindows.Options = new TFOptions(s, FSettings, this);
  FWindows.Act = new TFAct(s, this);
  FWindows.About = new TFAbout(this);
  // The plan window works with the add-entry dialog and the tip, so they come first.
  FWindows.AddAction = new TFAddAction(s, this);
  FWindows.Tip = new TFTip(s, this);
  FWindows.Plan = new TFPlan(s, *FWindows.AddAction, *FWindows.Tip, this);
  connect(FWindows.Plan, &TFPlan::PlanChanged, this, &TFMain::RefreshForecast);
  connect(FWindows.Plan, &TFPlan::ForecastWanted, this, &TFMain::ShowForecast);
  connect(FWindows.Act, &TFAct::ActionStarted, this, &TFMain::RefreshForecast);
  FWindows.Result = new TFResult(s, this);
  FWindows.Rating = new TFRating(FDayChange->Rating, this);
  FWindows.Zachetka = new TFZachetka(s, this);
  FWindows.Help = new TFHelp(this);
  FTray->Show();
  // Into the tray when minimised, the other windows with it.
  new TTaskbarHider(this);
}

void TFMain::Centre() {
  // Centred once: after a new game hides and shows the window again, it comes back where the
  // player left it.
  if (!FCentred) {
    FCentred = true;
    CentreOnScreen(*this);
  }
}

void TFMain::Present() {
  Centre();
  show();
  StartPlaying();
}

void TFMain::StartPlaying() {
  if (!FStartShown) {
    FStartShown = true;
    if (FWindows.Start) {
      FWindows.Start->exec();
      // The keyboard comes back to the game, not to the desktop behind the closed dialog, and
      // to the window itself: Tab goes on to the big button.
      setFocus(Qt::ActiveWindowFocusReason);
      activateWindow();
    } else {
      // Without the dialog the game starts as its "OK" would at once.
      TStudent &s = *FStudent;
      s.Name = TShortString<20>::FromUtf8("Бублик");
      s.Univer = TShortString<6>::FromUtf8("КИТЕП");
      SetStudentCaption();
    }
  }
  ShowHour(*FStudent);
  OnNewDay(*FStudent);
  FTickInstalled = true;
  RefreshForecast();
  // A student loaded in the start dialog on his session's day may have been expelled in it.
  if (FStudent->Over)
    OfferNextGame();
}

void TFMain::Restore() {
  showNormal();
  raise();
  activateWindow();
}

void TFMain::SetStudentCaption() {
  // The pause is told where the player looks, and no control of the window moves for it.
  setWindowTitle(FromModel(FStudent->MainCaption()) +
                 (FPaused ? QStringLiteral(" (пауза)") : QString()));
}

void TFMain::OnHourTimer() {
  // A box opened inside a tick runs its own event loop; no second tick may start in it.
  if (!FTickInstalled || FInTick || FPaused || FFiles.Asking())
    return;
  FInTick = true;
  const std::int32_t hour = FStudent->Hour, day = FStudent->Day;
  const bool over = FStudent->Over;
  try {
    FStudent->HourTick();
  } catch (const std::exception &e) {
    FClock->stop();
    ShowFileError(this, e);
  }
  FInTick = false;
  // Once the whole hour is played: the forecast starts from a student at rest.
  if (FStudent->Hour != hour || FStudent->Day != day)
    RefreshForecast();
  // After the hour's own boxes (every cause, the expulsion), once.
  if (!over && FStudent->Over)
    OfferNextGame();
}

void TFMain::ShowPicture(const std::string &path) {
  const QString relative = FromModel(path);
  // The same path again costs no decoding. When a file is not found or cannot be decoded, the old
  // picture and its path both stay, so the next call tries again.
  if (relative == ui->Image1->property("picture").toString())
    return;
  const QString file = FindPicture(relative);
  if (file.isEmpty())
    return;
  const QPixmap picture = JpegPixmap(file, ui->Image1->size(), devicePixelRatio());
  if (picture.isNull())
    return;
  ui->Image1->setPixmap(picture);
  ui->Image1->setProperty("picture", relative);
}

// Status display ---------------------------------------------------------------------------

void TFMain::ShowState(TStudent &Sender) {
  if (Sender.State < 1 || Sender.State > Act::Count)
    return;
  const auto n = static_cast<std::size_t>(Sender.State);
  if (!Sender.Actions[n])
    return;
  ShowStateText(FromModel(Sender.Actions[n]->StateText.Utf8()));
  ShowPicture(ActionPicture(Sender.State));
}

// Replaces the text alone: the picture stays that of the last ShowState.
void TFMain::ShowAltState(TStudent &Sender) { ShowStateText(FromModel(Sender.AltState.Utf8())); }

// The picture is described by what the student is doing.
void TFMain::ShowStateText(const QString &text) {
  ui->State->setText(text);
  // Setting a description notifies screen readers, so an unchanged one is not set again.
  if (ui->Image1->accessibleDescription() != text)
    ui->Image1->setAccessibleDescription(text);
}

void TFMain::ShowHour(TStudent &Sender) {
  ui->hours->setText(QString::number(Sender.Hour) + QStringLiteral(":00"));
  FAlarm->ShowHour(Sender, ui->State->text());
  if (FWindows.Act)
    FWindows.Act->ShowStartHours();
}

void TFMain::Gauge(TGauge *g, std::int32_t level) {
  g->SetProgress(level);
  g->SetForeColor(Alarm::IsLow(level) ? QColor(0xFF, 0x00, 0x00) : QColor(0x00, 0x00, 0xFF));
}

void TFMain::ShowHappy(TStudent &Sender) { Gauge(ui->GHappy, Sender.Happy); }
void TFMain::ShowFood(TStudent &Sender) { Gauge(ui->GFood, Sender.Food); }
void TFMain::ShowBeer(TStudent &Sender) { Gauge(ui->GBeer, Sender.Beer); }
void TFMain::ShowLove(TStudent &Sender) { Gauge(ui->GHmm, Sender.Hmm); }
void TFMain::ShowHealth(TStudent &Sender) { Gauge(ui->GHealth, Sender.Health); }

void TFMain::ShowKnowledge(TStudent &Sender) { ShowReadout(ui->lknowledge, Sender.Knowledge); }
void TFMain::ShowLecturesAttended(TStudent &Sender) { ShowReadout(ui->lwas, Sender.Was); }
void TFMain::ShowLecturesSlept(TStudent &Sender) { ShowReadout(ui->llectsleep, Sender.LectSleep); }
void TFMain::ShowLecturesHeld(TStudent &Sender) { ShowReadout(ui->llections, Sender.Lections); }
void TFMain::ShowMoney(TStudent &Sender) { ShowReadout(ui->lmoney, Sender.Money); }
void TFMain::ShowDebt(TStudent &Sender) { ShowReadout(ui->ldolg, Sender.Dolg); }
void TFMain::ShowCourse(TStudent &Sender) { ShowReadout(ui->lcourse, Sender.Course); }
void TFMain::ShowSemester(TStudent &Sender) { ShowReadout(ui->lsemester, Sender.Semester); }

void TFMain::OnNewDay(TStudent &Sender) {
  // Drawn first, so that a box the day change brings up (a failed automatic save) stands over a
  // whole window; day 120 itself is never shown, its session moves on to day 0.
  if (Sender.Day != SessionDay)
    ShowDayLabels(Sender);
  try {
    FDayChange->ChangeDay(Sender);
  } catch (const std::exception &e) {
    // The day change also runs inside a load: nothing may escape into it.
    ShowFileError(this, e);
    return;
  }
  // After a session the student stands at day 0 of the next semester.
  ShowDayLabels(Sender);
}

void TFMain::ShowDayLabels(const TStudent &s) {
  const TDayLabels labels = DayLabels(s.Day, s.Semester);
  ui->ldosession->setText(FromModel(labels.Verb));
  ui->ldosession->adjustSize();
  ui->days->setText(FromModel(labels.Days));
  ui->days->adjustSize();
  ui->Date->setText(FromModel(labels.Date));
  ui->Date->adjustSize();
  // Right-aligned with a gap of 15 pixels, hence the adjustSize before it: with a frame 500 wide
  // and a date 80 wide, the label starts at 405. An old width would put it off.
  ui->Date->move(frameGeometry().width() - ui->Date->width() - 15, ui->Date->y());
}

void TFMain::ToggleActionPanel() {
  if (!FWindows.Act)
    return;
  if (FWindows.Act->isVisible()) {
    FWindows.Act->hide();
    return;
  }
  // The same title bar on both: equal client heights make equal outer heights. Never below the
  // panel's own height, where its status bar would cover the last row of actions.
  FWindows.Act->setFixedHeight(std::max(height(), TFAct::ClientHeight));
  PlaceBeside(FWindows.Act);
  FWindows.Act->show();
}

void TFMain::PlaceBeside(QWidget *w) {
  // Both windows are measured by their outer size; a window never shown has no frame yet, and
  // is taken to get one like the main window's.
  const QRect main = frameGeometry();
  const auto marginsOf = [](const QWidget *x) {
    const QRect outer = x->frameGeometry(), inner = x->geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
  };
  const QMargins frame = w->frameGeometry() != w->geometry() ? marginsOf(w) : marginsOf(this);
  QList<QRect> open;
  for (const QWidget *other : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
    if (other != w && IsSecondaryWindow(other) && other->isVisible())
      open.append(other->frameGeometry());
  const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  const QPoint outer = PlaceBesideMain(main, w->size().grownBy(frame), open, screenArea);
  // By the client area, as every window of the game is placed: a window moved by its frame
  // before it is mapped lands off by the title bar on some window managers (KWin).
  PlaceWindow(*w, outer + QPoint(frame.left(), frame.top()));
}

// Commands ---------------------------------------------------------------------------------

void TFMain::NewGame() {
  if (!FFiles.MayLeave(FClock->isActive()))
    return;
  SetPaused(false);
  TStudent &s = *FStudent;
  FClock->stop();
  // The new game's automatic saves replace the career autosave.qo holds: it goes to backups/.
  FDayChange->BackupPending = true;
  // The clock set back still shows the old student's levels: their alarm is not the new one's.
  FAlarm->SetQuiet(true);
  s.SetDay(0);
  s.SetHour(0);
  s.NewGame();
  FAlarm->SetQuiet(false);
  ForgetAnnouncements();
  hide();
  if (FWindows.Act)
    FWindows.Act->hide();
  FStartShown = false;
  Present();
  FClock->start();
}

void TFMain::OpenGame() {
  // The opened student replaces the running one as a new game does: the same question first.
  if (!FFiles.MayLeave(FClock->isActive()))
    return;
  if (!FFiles.ChooseOpen())
    return;
  // The load's own day change writes the automatic save over the career it held.
  const bool pending = FDayChange->BackupPending;
  FDayChange->BackupPending = true;
  // The opened student's alarm is his own, told as his levels come in.
  const unsigned spoken = FAlarm->Spoken();
  ForgetAnnouncements();
  if (!FFiles.Load()) {
    FDayChange->BackupPending = pending;
    FAlarm->SetSpoken(spoken);
    return;
  }
  SetPaused(false);
  if (FWindows.Start)
    FWindows.Start->TakeLoaded();
  SetStudentCaption();
  RefreshForecast();
  // A save made on the session's day holds its session in the load, and may end the game.
  if (FStudent->Over)
    OfferNextGame();
}

void TFMain::OfferNextGame() {
  switch (AskAfterGameOver(this, QStringLiteral("Игра окончена. Начать новую игру, открыть "
                                                "сохранённую или закрыть Квилло?"))) {
  case QMessageBox::Yes:
    NewGame();
    break;
  case QMessageBox::Open:
    OpenGame();
    break;
  case QMessageBox::Close:
    Quit();
    break;
  default: // the box closed: the game stays over, the menus offer the same
    break;
  }
}

void TFMain::SaveGame() { FFiles.Save(); }
void TFMain::SaveGameAs() { FFiles.SaveAs(); }
void TFMain::Quit() { close(); }

// Accepts null, since the menus exist before CreateWindows has run. Raising and activating matter
// for a window that is already open behind others, where show() does nothing.
void TFMain::ShowModeless(QWidget *w) {
  if (!w)
    return;
  w->show();
  w->raise();
  w->activateWindow();
}

void TFMain::SetPaused(bool on) {
  if (on != FPaused)
    FAnnouncer->Announce(on ? QStringLiteral("Пауза") : QStringLiteral("Игра продолжается"));
  FPaused = on;
  ui->Pause->setChecked(on);
  FTray->SetPaused(on);
  SetStudentCaption();
}

// The state comes from FPaused, not from the action's own tick mark, which a click has already
// flipped by now.
void TFMain::TogglePause() { SetPaused(!FPaused); }

void TFMain::TellPlayer(const QString &text) {
  if (FSettings.TrayMessages)
    FNotifier->Send(QStringLiteral("Студент ") + FromModel(FStudent->Name.Utf8()), text);
}

void TFMain::ShowOptions() { ShowModeless(FWindows.Options); }
void TFMain::ShowPlan() { ShowModeless(FWindows.Plan); }

void TFMain::ShowForecast() {
  if (!FWindows.Forecast) {
    QString why;
    TForecastModule *module = ForecastModule(&why);
    if (!module) {
      ShowError(this, QStringLiteral("Окно прогноза не открылось: %1").arg(why));
      return;
    }
    FWindows.Forecast = module->NewForecast(*FStudent, this);
    // Beside the main window, as the action panel; later openings keep the player's place.
    PlaceBeside(FWindows.Forecast->Dialog());
  }
  ShowModeless(FWindows.Forecast->Dialog());
}

void TFMain::RefreshForecast() {
  if (FWindows.Forecast)
    FWindows.Forecast->StudentChanged();
}

void TFMain::ShowModal(QDialog *d) {
  if (d)
    d->exec();
}

void TFMain::ShowRatingTable() { ShowModal(FWindows.Rating); }
void TFMain::ShowRecordBook() { ShowModal(FWindows.Zachetka); }
void TFMain::ShowAbout() { ShowModal(FWindows.About); }
void TFMain::ShowHelp() { ShowModal(FWindows.Help); }
void TFMain::ConfirmClose(bool &CanClose) { CanClose = FFiles.MayLeave(FClock->isActive()); }

void TFMain::closeEvent(QCloseEvent *event) {
  bool canClose = true;
  ConfirmClose(canClose);
  if (!canClose) {
    event->ignore();
    return;
  }
  event->accept();
  FClock->stop();
  FNotifier->Withdraw();
  FTray->Hide();
  QCoreApplication::quit();
}

// Space is a shortcut for the pause, so Enter on the main keys or the number pad is made to press
// the focused action button. Returning true keeps the key from being handled a second time.
bool TFMain::eventFilter(QObject *watched, QEvent *event) {
  if (watched == ui->SpeedButton1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ui->SpeedButton1->click();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFMain::contextMenuEvent(QContextMenuEvent *event) { ui->TrayMenu->popup(event->globalPos()); }
