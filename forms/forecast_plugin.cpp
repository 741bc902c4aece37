// The forecast module's entry: it makes forecast windows for the main window.
#include <QObject>

#include "forecast_module.h"
#include "forecast_window.h"

class TForecastPlugin : public QObject, public TForecastModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID TForecastModule_iid)
  Q_INTERFACES(TForecastModule)

public:
  TForecastPane *NewForecast(TStudent &s, QWidget *parent) override {
    return new TFForecast(s, parent);
  }
};

#include "forecast_plugin.moc"
