#include "main_window.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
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
#include "file_dialog.h"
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
#include "tray_icon.h"
#include "ui_main_window.h"

namespace {

const QString kFilter = QStringLiteral("Файл Квилло (*.qo)");

QString FromModel(const std::string &utf8) { return QString::fromStdString(utf8); }

std::string ToFileName(const QString &name) { return QFile::encodeName(name).toStdString(); }

} // namespace

bool TFileDialog::Execute() {
  const QString chosen = Choose ? Choose(FileName) : QString();
  if (chosen.isEmpty())
    return false;
  FileName = chosen;
  return true;
}

QString WithSaveExtension(const QString &fileName) {
  if (fileName.size() >= 3 && fileName[fileName.size() - 3] == QLatin1Char('.'))
    return fileName;
  return fileName + QStringLiteral(".qo");
}

TFMain::TFMain(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::TFMain>()) {
  ui->setupUi(this);
  InstallKeyboardRules();
  setWindowFlags(MainWindowFlags);
  SetUpLook();
  NameForScreenReaders();

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TFMain::OnHourTimer);

  Tray = new TTrayIcon(this);
  Tray->SetHint(QStringLiteral("Квилло"));
  connect(Tray, &TTrayIcon::Activated, this, &TFMain::Restore);

  OpenD.Choose = [this](const QString &proposal) {
    return ChooseFile(this, false, proposal, kFilter);
  };
  SaveD.Choose = [this](const QString &proposal) {
    return ChooseFile(this, true, proposal, kFilter);
  };
  Notifier = new TNotifier(this);
  Settings.Load();

  BuildMenus();
  setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
  connect(ui->SpeedButton1, &QToolButton::clicked, this, &TFMain::ToggleActionPanel);
  // The window itself can hold the keyboard, so that it is not handed to the big button each
  // time the window comes to the front: there the Space bar pauses, on the button it presses it.
  setFocusPolicy(Qt::ClickFocus);
  ui->SpeedButton1->installEventFilter(this);

  CreateStudent();
  Timer1->start();
}

TFMain::~TFMain() {
  // The other windows hold references to the student: they go first.
  const auto children = findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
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

  client->setFont(SansFont(11));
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
  FSpokenAlarm = 0;
}

void TFMain::BuildMenus() {
  const auto item = [this](QMenu *menu, const char *name, const QString &caption,
                           void (TFMain::*handler)(), const QKeySequence &keys = {}) {
    auto *a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(keys);
    // From every window of the game that is not waiting for an answer.
    a->setShortcutContext(Qt::ApplicationShortcut);
    menu->addAction(a);
    connect(a, &QAction::triggered, this, handler);
    return a;
  };
  const auto separator = [this](QMenu *menu, const char *name) {
    auto *a = new QAction(this);
    a->setSeparator(true);
    a->setObjectName(QString::fromLatin1(name));
    menu->addAction(a);
  };
  const auto submenu = [](auto *owner, const char *name, const QString &caption) {
    QMenu *m = owner->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    return m;
  };

  QMenuBar *bar = menuBar();
  // Its own font, not the program's: the window's height is fixed to it, and a theme that
  // sets the program's font later (qt6ct does) would push the status area out of the window.
  bar->setFont(SansFont(11));
  QMenu *n1 = submenu(bar, "N1", QStringLiteral("&Файл"));
  // The standard keys, the same on every desktop.
  item(n1, "N19", QStringLiteral("Новая игра"), &TFMain::NewGame, Qt::CTRL | Qt::Key_N);
  item(n1, "N8", QStringLiteral("Открыть"), &TFMain::OpenGame, Qt::CTRL | Qt::Key_O);
  item(n1, "N9", QStringLiteral("Сохранить"), &TFMain::SaveGame, Qt::CTRL | Qt::Key_S);
  item(n1, "N10", QStringLiteral("Сохранить как..."), &TFMain::SaveGameAs,
       Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  separator(n1, "N21");
  item(n1, "N11", QStringLiteral("Выход"), &TFMain::Quit, Qt::CTRL | Qt::Key_Q);
  QMenu *n2 = submenu(bar, "N2", QStringLiteral("&Опции"));
  item(n2, "N3", QStringLiteral("Опции"), &TFMain::ShowOptions);
  // Действия is a submenu of Опции, as in the tray's menu; only the bar's menus carry "&".
  QMenu *n6 = submenu(n2, "N6", QStringLiteral("Действия"));
  item(n6, "N14", QStringLiteral("Планирование"), &TFMain::ShowPlan);
  item(n6, "ForecastItem", QStringLiteral("Прогноз"), &TFMain::ShowForecast);
  separator(n6, "N20");
  item(n6, "N22", QStringLiteral("Таблица рейтингов"), &TFMain::ShowRatingTable);
  item(n6, "N23", QStringLiteral("Зачётка"), &TFMain::ShowRecordBook);
  QMenu *n4 = submenu(bar, "N4", QStringLiteral("&?"));
  item(n4, "N5", QStringLiteral("О программе"), &TFMain::ShowAbout);
  item(n4, "N7", QStringLiteral("Помощь"), &TFMain::ShowHelp, Qt::Key_F1);

  TrayMenu = new QMenu(this);
  TrayMenu->setObjectName(QStringLiteral("TrayMenu"));
  QMenu *n24 = submenu(TrayMenu, "N24", QStringLiteral("Действия"));
  item(n24, "N25", QStringLiteral("Планирование"), &TFMain::ShowPlan);
  item(n24, "ForecastPopupItem", QStringLiteral("Прогноз"), &TFMain::ShowForecast);
  separator(n24, "N26");
  item(n24, "N27", QStringLiteral("Таблица рейтингов"), &TFMain::ShowRatingTable);
  item(n24, "N28", QStringLiteral("Зачетка"), &TFMain::ShowRecordBook);
  separator(TrayMenu, "N29");
  item(TrayMenu, "N12", QStringLiteral("Опции"), &TFMain::ShowOptions);
  separator(TrayMenu, "N15");
  item(TrayMenu, "N13", QStringLiteral("О программе"), &TFMain::ShowAbout);
  item(TrayMenu, "N17", QStringLiteral("Помощь"), &TFMain::ShowHelp);
  separator(TrayMenu, "N16");
  item(TrayMenu, "N18", QStringLiteral("Выход"), &TFMain::Quit);

  // One checkable item in both menus, so that both always show the same state.
  PauseAction = new QAction(QStringLiteral("Пауза"), this);
  PauseAction->setObjectName(QStringLiteral("Pause"));
  PauseAction->setCheckable(true);
  // Space only where the focused control does not act on it itself (keyboard.h).
  PauseAction->setShortcuts({QKeySequence(Qt::Key_Pause), QKeySequence(Qt::Key_Space)});
  PauseAction->setShortcutContext(Qt::ApplicationShortcut);
  connect(PauseAction, &QAction::triggered, this, &TFMain::TogglePause);
  n2->addSeparator();
  n2->addAction(PauseAction);
  TrayMenu->addSeparator();
  TrayMenu->addAction(PauseAction);
  Tray->SetPopupMenu(TrayMenu);
}

void TFMain::CreateStudent() {
  FStudent = std::make_unique<TStudent>();
  FDayChange = std::make_unique<TDayChange>();
  FDayChange->Rating.LoadRating(FDayChange->RatingName);
  TStudent &s = *FStudent;
  s.CreateActions();
  s.HourSeconds = 3;
  s.AutoSave = 1;
  s.Sound = 1;

  s.Hooks.ShowPicture = [this](const std::string &path) { ShowPicture(path); };
  s.Hooks.StopClock = [this] { Timer1->stop(); };
  s.Hooks.StartClock = [this] { Timer1->start(); };
  s.Hooks.ClockRunning = [this] { return Timer1->isActive(); };
  // The box is read out by itself: it is not announced as well.
  s.Hooks.Message = [this](const std::string &text) { ShowMessage(this, FromModel(text)); };
  s.Hooks.Beep = [this] { Sounds.Play(TEventSound::WakeUp); };
  s.Hooks.Died = [this](const std::string &cause) {
    Notifier->Withdraw();
    TellPlayer(FromModel(cause));
  };
  FDayChange->Hooks.SessionBegins = [this] { TellPlayer(QStringLiteral("Началась сессия")); };
  FDayChange->Hooks.Info = [this](const std::string &text) { ShowInfo(this, FromModel(text)); };
  FDayChange->Hooks.Error = [this](const std::string &text) { ShowError(this, FromModel(text)); };
  FDayChange->Hooks.ShowResults = [this] {
    if (!FResult)
      return;
    FAnnouncer->Announce(FResult->Summary());
    FResult->exec();
  };
  FDayChange->Hooks.ShowRating = [this] {
    if (FRating)
      FRating->exec();
  };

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

void TFMain::ShowAndPaint() {
  Centre();
  show();
  // Only the window system's own events, so that no click or key reaches a window not yet
  // created; they wait in the queue. A window that is never exposed is waited for a second.
  QTimer wake;
  wake.start(100);
  QDeadlineTimer deadline(1000);
  while (windowHandle() && !windowHandle()->isExposed() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
}

void TFMain::CreateWindows() {
  if (FAct)
    return;
  TStudent &s = *FStudent;
  TStartHooks hooks;
  hooks.ChooseOpenFile = [this] { return OpenD.Execute() ? OpenD.FileName : QString(); };
  hooks.OpenDHasFileName = [this] { return !OpenD.FileName.isEmpty(); };
  hooks.ShowMain = [this] { show(); };
  hooks.UpdateMainCaption = [this] { SetStudentCaption(); };
  hooks.ShowError = [this](const QString &text) { ShowError(FStart, text); };
  FStart = new TFStart(s, std::move(hooks), this);
  FOptions = new TFOptions(s, Settings, this);
  FAct = new TFAct(s, this);
  FAbout = new TFAbout(this);
  // The plan window works with the add-entry dialog and the tip, so they come first.
  FAddAction = new TFAddAction(s, this);
  FTip = new TFTip(s, this);
  FPlan = new TFPlan(s, *FAddAction, *FTip, this);
  connect(FPlan, &TFPlan::PlanChanged, this, &TFMain::RefreshForecast);
  connect(FPlan, &TFPlan::ForecastWanted, this, &TFMain::ShowForecast);
  connect(FAct, &TFAct::ActionStarted, this, &TFMain::RefreshForecast);
  FResult = new TFResult(s, this);
  FRating = new TFRating(FDayChange->Rating, this);
  FZachetka = new TFZachetka(s, this);
  FHelp = new TFHelp(this);
  Tray->Show();
  // Into the tray when minimised, the other windows with it.
  new TTaskbarHider(this);
}

void TFMain::Centre() {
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
  if (!StartShown) {
    StartShown = true;
    if (FStart) {
      FStart->exec();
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
  if (!FTickInstalled || FInTick || FPaused || FAsking)
    return;
  FInTick = true;
  const std::int32_t hour = FStudent->Hour, day = FStudent->Day;
  const bool over = FStudent->Over;
  try {
    FStudent->HourTick();
  } catch (const std::exception &e) {
    Timer1->stop();
    ShowFileError(e);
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

void TFMain::ShowFileError(const std::exception &e) { ShowError(this, FromModel(e.what())); }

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

void TFMain::ShowAltState(TStudent &Sender) { ShowStateText(FromModel(Sender.AltState.Utf8())); }

// The picture is described by what the student is doing.
void TFMain::ShowStateText(const QString &text) {
  ui->State->setText(text);
  if (ui->Image1->accessibleDescription() != text)
    ui->Image1->setAccessibleDescription(text);
}

void TFMain::ShowHour(TStudent &Sender) {
  ui->hours->setText(QString::number(Sender.Hour) + QStringLiteral(":00"));

  const std::int32_t levels[] = {Sender.Happy, Sender.Food, Sender.Beer, Sender.Hmm, Sender.Health};
  QStringList numbers;
  for (const std::int32_t v : levels)
    numbers << QString::number(v);
  const QString lineBreak = QStringLiteral("\n\r");
  Tray->SetHint(QStringLiteral("Студент ") + FromModel(Sender.Name.Utf8()) + lineBreak +
                ui->State->text() + lineBreak + numbers.join(QLatin1Char('/')));

  const bool was = Tray->Animate();
  if (was && Sender.Sound != 0)
    Sounds.Play(TEventSound::Alarm);
  const bool on = Alarm::NextOn(was, levels);
  if (on != was)
    Tray->SetAnimate(on);
  if (on && !was)
    Restore();
  AnnounceAlarm(levels);
  ShowAlarmNotice(levels);
  if (FAct)
    FAct->ShowStartHours();
}

// "Тревога: Пиво 30%, Здоровье 12%"; empty when no level is at 30 or under.
QString TFMain::AlarmText(const std::int32_t (&levels)[5]) const {
  const TGauge *gauges[] = {ui->GHappy, ui->GFood, ui->GBeer, ui->GHmm, ui->GHealth};
  QStringList low;
  for (std::size_t i = 0; i < 5; ++i)
    if (Alarm::IsLow(levels[i]))
      low << gauges[i]->accessibleName() + QLatin1Char(' ') + QString::number(levels[i]) +
                 QLatin1Char('%');
  return low.isEmpty() ? QString() : QStringLiteral("Тревога: ") + low.join(QStringLiteral(", "));
}

// The alarm is spoken when it starts and whenever the set of low levels changes, or one of them
// falls to 10 or less; not at every hour it blinks on again.
void TFMain::AnnounceAlarm(const std::int32_t (&levels)[5]) {
  unsigned low = 0, critical = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    if (Alarm::IsLow(levels[i]))
      low |= 1u << i;
    if (levels[i] <= 10)
      critical |= 1u << i;
  }
  const unsigned alarm = low | critical << 5;
  if (alarm == FSpokenAlarm || FQuiet)
    return;
  FSpokenAlarm = alarm;
  if (low != 0)
    FAnnouncer->Announce(AlarmText(levels));
}

void TFMain::ShowAlarmNotice(const std::int32_t (&levels)[5]) {
  // The icon's blinking goes on and off by the hour; the notice stands while a level is low.
  const QString alarm = AlarmText(levels);
  if (alarm.isEmpty() || !Settings.TrayMessages || FStudent->Over)
    Notifier->Withdraw();
  else
    Notifier->Stand(QStringLiteral("Студент ") + FromModel(FStudent->Name.Utf8()), alarm);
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
    ShowFileError(e);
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
  ui->Date->move(frameGeometry().width() - ui->Date->width() - 15, ui->Date->y());
}

void TFMain::ToggleActionPanel() {
  if (!FAct)
    return;
  if (FAct->isVisible()) {
    FAct->hide();
    return;
  }
  // The same title bar on both: equal client heights make equal outer heights. Never below the
  // panel's own height, where its status bar would cover the last row of actions.
  FAct->setFixedHeight(std::max(height(), TFAct::ClientHeight));
  PlaceBeside(FAct);
  FAct->show();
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

bool TFMain::MayLeaveGame() {
  const TStudent &s = *FStudent;
  if (s.Played == 0 || !Timer1->isActive())
    return true;
  const QString question = QStringLiteral("Студент ") + FromModel(s.Name.Utf8()) +
                           QStringLiteral(" был изменён.") + QStringLiteral("\n\r\n\r") +
                           QStringLiteral("Сохранить студента?");
  // The student does not live on behind a question the player has not answered yet, nor
  // behind the save dialog his "Да" may bring up.
  const bool asking = std::exchange(FAsking, true);
  bool leave = false;
  switch (AskYesNoCancel(this, question)) {
  case QMessageBox::Yes:
    leave = Save();
    break;
  case QMessageBox::No:
    leave = true;
    break;
  default:
    break;
  }
  FAsking = asking;
  return leave;
}

bool TFMain::Save() {
  if (SaveD.FileName.isEmpty())
    return SaveAs();
  try {
    FStudent->SaveToFile(ToFileName(SaveD.FileName));
  } catch (const std::exception &e) {
    ShowFileError(e);
    return false;
  }
  return true;
}

bool TFMain::SaveAs() {
  if (SaveD.FileName.isEmpty())
    SaveD.FileName = OpenD.FileName;
  if (!SaveD.Execute())
    return true;
  SaveD.FileName = WithSaveExtension(SaveD.FileName);
  try {
    FStudent->SaveToFile(ToFileName(SaveD.FileName));
  } catch (const std::exception &e) {
    ShowFileError(e);
    return false;
  }
  return true;
}

bool TFMain::Load(const QString &fileName) {
  try {
    FStudent->LoadFromFile(ToFileName(fileName));
  } catch (const std::exception &e) {
    ShowFileError(e);
    return false;
  }
  return true;
}

void TFMain::NewGame() {
  if (!MayLeaveGame())
    return;
  SetPaused(false);
  TStudent &s = *FStudent;
  Timer1->stop();
  // The new game's automatic saves replace the career autosave.qo holds: it goes to backups/.
  FDayChange->BackupPending = true;
  // The clock set back still shows the old student's levels: their alarm is not the new one's.
  FQuiet = true;
  s.SetDay(0);
  s.SetHour(0);
  s.NewGame();
  FQuiet = false;
  ForgetAnnouncements();
  hide();
  if (FAct)
    FAct->hide();
  StartShown = false;
  Present();
  Timer1->start();
}

void TFMain::OpenGame() {
  // The opened student replaces the running one as a new game does: the same question first.
  if (!MayLeaveGame())
    return;
  if (OpenD.FileName.isEmpty())
    OpenD.FileName = SaveD.FileName;
  if (!OpenD.Execute())
    return;
  // The load's own day change writes the automatic save over the career it held.
  const bool pending = FDayChange->BackupPending;
  FDayChange->BackupPending = true;
  // The opened student's alarm is his own, told as his levels come in.
  const unsigned spoken = FSpokenAlarm;
  ForgetAnnouncements();
  if (!Load(OpenD.FileName)) {
    FDayChange->BackupPending = pending;
    FSpokenAlarm = spoken;
    return;
  }
  SetPaused(false);
  if (FStart)
    FStart->TakeLoaded();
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

void TFMain::SaveGame() { Save(); }
void TFMain::SaveGameAs() { SaveAs(); }
void TFMain::Quit() { close(); }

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
  PauseAction->setChecked(on);
  Tray->SetPaused(on);
  SetStudentCaption();
}

void TFMain::TogglePause() { SetPaused(!FPaused); }

void TFMain::TellPlayer(const QString &text) {
  if (Settings.TrayMessages)
    Notifier->Send(QStringLiteral("Студент ") + FromModel(FStudent->Name.Utf8()), text);
}

void TFMain::ShowOptions() { ShowModeless(FOptions); }
void TFMain::ShowPlan() { ShowModeless(FPlan); }

void TFMain::ShowForecast() {
  if (!FForecast) {
    QString why;
    TForecastModule *module = ForecastModule(&why);
    if (!module) {
      ShowError(this, QStringLiteral("Окно прогноза не открылось: %1").arg(why));
      return;
    }
    FForecast = module->NewForecast(*FStudent, this);
    // Beside the main window, as the action panel; later openings keep the player's place.
    PlaceBeside(FForecast->Dialog());
  }
  ShowModeless(FForecast->Dialog());
}

void TFMain::RefreshForecast() {
  if (FForecast)
    FForecast->StudentChanged();
}

void TFMain::ShowRatingTable() {
  if (FRating)
    FRating->exec();
}

void TFMain::ShowRecordBook() {
  if (FZachetka)
    FZachetka->exec();
}

void TFMain::ShowAbout() {
  if (FAbout)
    FAbout->exec();
}

void TFMain::ShowHelp() {
  if (FHelp)
    FHelp->exec();
}

void TFMain::ConfirmClose(bool &CanClose) { CanClose = MayLeaveGame(); }

void TFMain::closeEvent(QCloseEvent *event) {
  bool canClose = true;
  ConfirmClose(canClose);
  if (!canClose) {
    event->ignore();
    return;
  }
  event->accept();
  Timer1->stop();
  Notifier->Withdraw();
  Tray->Hide();
  QCoreApplication::quit();
}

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

void TFMain::contextMenuEvent(QContextMenuEvent *event) { TrayMenu->popup(event->globalPos()); }
