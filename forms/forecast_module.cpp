#include "forecast_module.h"

#include <QCoreApplication>
#include <QPluginLoader>

TForecastModule *ForecastModule(QString *why) {
  const QObjectList builtIn = QPluginLoader::staticInstances();
  for (QObject *instance : builtIn)
    if (auto *module = qobject_cast<TForecastModule *>(instance))
      return module;
  // Only the program's own folder: a module is code, and no other place is looked in.
  static QPluginLoader loader(QCoreApplication::applicationDirPath() +
                              QStringLiteral("/" QO_FORECAST_MODULE));
  auto *module = qobject_cast<TForecastModule *>(loader.instance());
  if (!module && why)
    *why = loader.isLoaded() ? QStringLiteral("модуль «%1» не тот").arg(loader.fileName())
                             : loader.errorString();
  return module;
}
