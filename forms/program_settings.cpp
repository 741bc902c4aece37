/*
 * Sets the names that place the program's settings, makes Qt's system locale Russian before Qt has
 * cached it, and reads and writes one stored flag. Load and Save each build a default QSettings,
 * so SetProgramNames has to run before either of them.
 */
#include "program_settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QSettings>
#include <array>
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

void TProgramSettings::Load() {
  const QSettings settings;
  // The fallback false applies until a first Save has stored the key.
  TrayMessages = settings.value(kTrayMessages, false).toBool();
}

void TProgramSettings::Save() const {
  QSettings settings;
  settings.setValue(kTrayMessages, TrayMessages);
}
