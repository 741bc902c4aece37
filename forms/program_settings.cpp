#include "program_settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <array>
#include <cstdio>
#include <optional>

namespace {
const QString kTrayMessages = QStringLiteral("TrayMessages");
} // namespace

void SetProgramNames() {
  QCoreApplication::setOrganizationName(QStringLiteral("quillo"));
  QCoreApplication::setOrganizationDomain(QStringLiteral("quillo.org"));
  // The title of the message boxes. Not the display name: X11 would add that to every caption.
  QCoreApplication::setApplicationName(QStringLiteral("Quillo"));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.quillo.Quillo"));
}

void UseRussianLocale() {
  constexpr std::array<const char *, 7> kVariables = {
      "LC_ALL", "LC_NUMERIC", "LC_TIME", "LC_MONETARY", "LC_MESSAGES", "LC_MEASUREMENT", "LANG"};
  // An empty optional marks a variable that was not set at all, so the second loop can remove it
  // again; one set to an empty value is put back as empty.
  std::array<std::optional<QByteArray>, kVariables.size()> saved;
  for (std::size_t i = 0; i < kVariables.size(); ++i) {
    if (qEnvironmentVariableIsSet(kVariables[i]))
      saved[i] = qgetenv(kVariables[i]);
    qputenv(kVariables[i], "ru_BY.UTF-8");
  }
  // Qt reads the system locale here, once, and keeps it.
  (void)QLocale::system().name();
  for (std::size_t i = 0; i < kVariables.size(); ++i) {
    if (saved[i])
      qputenv(kVariables[i], *saved[i]);
    else
      qunsetenv(kVariables[i]);
  }
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Belarus));
}

QString TProgramSettings::FileName() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
         QCoreApplication::applicationName() + QStringLiteral(".conf");
}

namespace {
// Settings only: none of the organisation's or the system's files are read.
struct TOwnSettings : QSettings {
  TOwnSettings() { setFallbacksEnabled(false); }
};
} // namespace

void TProgramSettings::Load() {
  // The file is looked at before Qt reads it: a FIFO there would hold the start up for good, and
  // a huge file would take its time and memory, for one flag.
  const QString file = FileName();
  const QFileInfo info(file);
  FIgnored = info.exists() && (!info.isFile() || info.size() > kMostBytes);
  if (FIgnored) {
    std::fprintf(stderr,
                 "Quillo: файл настроек «%s» не читается: это не обычный файл или он больше "
                 "%lld байт; настройки взяты по умолчанию, файл будет заменён при их "
                 "сохранении\n",
                 QFile::encodeName(file).constData(), static_cast<long long>(kMostBytes));
    TrayMessages = false;
    return;
  }
  const TOwnSettings settings;
  TrayMessages = settings.value(kTrayMessages, false).toBool();
}

void TProgramSettings::Save() {
  if (FIgnored) {
    // Qt would read it again before writing its own.
    QFile::remove(FileName());
    FIgnored = false;
  }
  TOwnSettings settings;
  settings.setValue(kTrayMessages, TrayMessages);
}
