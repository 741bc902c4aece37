/*
 * Holds one colour picture and one hint as the tray icon's state and derives from them what the
 * tray gets. Picture changes go through ShowIcon, which remembers the colour version in FShown and
 * greys it while paused, so pausing works alike on the normal picture and on an alarm frame.
 * SetAnimate fills the frame list before it starts the timer, whose ticks run NextFrame; stopping
 * returns to the normal picture. For the tooltip, Hint adds the pause mark, ToolTipText settles
 * the line ends and ToolTip picks the form by the kind of tray.
 */
#include "tray_icon.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "pictures.h"

namespace {

QIcon DrawnIcon(const QColor &fill, const QString &letter) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x20, 0x40, 0x40), 2));
  p.setBrush(fill);
  // The circle is inset by 2 and half of the 2-wide pen falls outside it, so the outline stays
  // within the 32 by 32 picture.
  p.drawEllipse(QRectF(2, 2, 28, 28));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(18);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, letter);
  return QIcon(pm);
}

// alarm1.png, alarm2.png, ... in numeric order; the @2x variants belong to their frame.
QList<QIcon> AlarmFrames() {
  static const QRegularExpression name(QStringLiteral("^alarm(\\d+)\\.png$"));
  std::vector<std::pair<int, QString>> found;
  const QStringList entries = QDir(QStringLiteral(":/tray")).entryList(QDir::Files);
  for (const QString &e : entries) {
    const auto m = name.match(e);
    if (m.hasMatch())
      found.emplace_back(m.captured(1).toInt(), QStringLiteral(":/tray/") + e);
  }
  // Pairs compare by number first, so alarm10.png comes after alarm2.png, where text order would
  // put it before.
  std::sort(found.begin(), found.end());
  QList<QIcon> frames;
  for (const auto &f : found)
    frames.append(ScreenIcon(f.second, qApp->devicePixelRatio()));
  return frames;
}

// The same picture in shades of grey, lightened, its transparency kept.
QIcon Greyed(const QIcon &icon) {
  // ARGB32 is not premultiplied, so a new grey can be written beside the old alpha. The loops go
  // by the image's own size, which may exceed 32 on a high-density screen.
  QImage image = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Maps 0..255 onto 96..255: black gives 96, white gives 96 + 159 = 255.
      const int grey = 96 + qGray(line[x]) * 5 / 8;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
    }
  }
  return QIcon(QPixmap::fromImage(image));
}

const QString kPauseMark = QStringLiteral(" (пауза)");

} // namespace

TTrayIcon::TTrayIcon(QObject *parent)
    : QObject(parent), FIcon(new QSystemTrayIcon(this)), FTimer(new QTimer(this)) {
  FNormal = ScreenIcon(QStringLiteral(":/tray/normal.png"), qApp->devicePixelRatio());
  if (FNormal.isNull())
    FNormal = DrawnIcon(QColor(0x46, 0x82, 0xB4), QStringLiteral("К"));
  ShowIcon(FNormal);
  FTimer->setInterval(FrameInterval);
  connect(FTimer, &QTimer::timeout, this, &TTrayIcon::NextFrame);
  // The kind of tray is looked up at each activation, because Qt's tray window need not exist yet
  // while this constructor runs.
  connect(FIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    if (IsPrimaryActivation(r, InXEmbedTray()))
      emit Activated();
  });
}

TTrayIcon::~TTrayIcon() = default;

bool TTrayIcon::IsPrimaryActivation(QSystemTrayIcon::ActivationReason reason, bool xembed) {
  return reason == (xembed ? QSystemTrayIcon::DoubleClick : QSystemTrayIcon::Trigger);
}

bool TTrayIcon::InXEmbedTray() {
  const auto windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(),
                     [](const QWidget *w) { return w->inherits("QSystemTrayIconSys"); });
}

QString TTrayIcon::ToolTipText(const QString &hint) {
  return QString(hint).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

QString TTrayIcon::Hint() const {
  if (!FPaused)
    return FHint;
  QString shown = FHint;
  // For "A\nB" the mark goes in at index 1, before the line feed; a hint of one line gets it at
  // the end.
  const qsizetype end = shown.indexOf(QLatin1Char('\n'));
  return shown.insert(end < 0 ? shown.size() : end, kPauseMark);
}

// Qt sends the tooltip to a StatusNotifierItem host, which shows it as plain text; in an XEmbed
// tray it shows the tooltip itself, and takes one that looks like markup for markup. The hint
// carries the student's name from a save, so there it goes as markup that shows exactly its text.
QString TTrayIcon::ToolTip() const {
  QString text = ToolTipText(Hint());
  if (OnStatusNotifierHost())
    return text;
  // Escaping comes before the line-break tags go in, otherwise the tags themselves would be
  // escaped and shown as text.
  return QStringLiteral("<p style='white-space:pre'>") +
         QString(text.toHtmlEscaped()).replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
         QStringLiteral("</p>");
}

// As Qt decides where the icon goes: once, by whether a StatusNotifierItem host is registered.
bool TTrayIcon::OnStatusNotifierHost() {
  // Worked out on the first call and kept for the life of the process, so a host that registers
  // later does not change the answer.
  static const bool on = [] {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    // The connection is tested first because interface() returns null on a bus that is not
    // connected.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(watcher))
      return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcher, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusReply<QDBusVariant> reply = bus.call(get);
    return reply.isValid() && reply.value().variant().toBool();
  }();
  return on;
}

void TTrayIcon::SetHint(const QString &hint) {
  if (hint == FHint)
    return;
  FHint = hint;
  FIcon->setToolTip(ToolTip());
}

void TTrayIcon::SetPaused(bool on) {
  if (on == FPaused)
    return;
  // The flag changes first, since ToolTip and ShowIcon both read it. Showing FShown again greys
  // the current picture or brings its colours back.
  FPaused = on;
  FIcon->setToolTip(ToolTip());
  ShowIcon(FShown);
}

QIcon TTrayIcon::ShownIcon() const { return FIcon->icon(); }

void TTrayIcon::ShowIcon(const QIcon &icon) {
  FShown = icon;
  FIcon->setIcon(FPaused ? Greyed(icon) : icon);
}

// QSystemTrayIcon does not take ownership of the menu, so the caller keeps it alive.
void TTrayIcon::SetPopupMenu(QMenu *menu) { FIcon->setContextMenu(menu); }

void TTrayIcon::SetAnimate(bool on) {
  if (on == FAnimate)
    return;
  FAnimate = on;
  if (on) {
    if (FFrames.isEmpty()) { // read when first needed: many games never raise the alarm
      FFrames = AlarmFrames();
      if (FFrames.isEmpty())
        FFrames = {DrawnIcon(QColor(0xE0, 0x20, 0x20), QStringLiteral("!")), FNormal};
    }
    // FFrames holds at least one icon from here on, which NextFrame's modulo and first() rely on.
    FFrame = 0;
    ShowIcon(FFrames.first());
    FTimer->start();
  } else {
    FTimer->stop();
    ShowIcon(FNormal);
  }
}

bool TTrayIcon::FrameTimerActive() const { return FTimer->isActive(); }

void TTrayIcon::Show() { FIcon->show(); }
void TTrayIcon::Hide() { FIcon->hide(); }

void TTrayIcon::NextFrame() {
  // Wraps to the start: with two frames the index runs 0, 1, 0. The timer keeps ticking during a
  // pause, and ShowIcon greys each frame.
  FFrame = (FFrame + 1) % FFrames.size();
  ShowIcon(FFrames[FFrame]);
}
