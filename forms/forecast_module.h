// The forecast window lives in a module of its own, opened when the window is first asked for:
// the charts library it draws with stays out of the game's start-up. The main window knows it
// only through these two interfaces.
#pragma once

#include <QString>
#include <QtPlugin>

class QDialog;
class QWidget;
class TStudent;

// What the main window asks of its forecast window.
class TForecastPane {
public:
  virtual ~TForecastPane() = default;
  virtual QDialog *Dialog() = 0;
  // The student changed: see TFForecast::StudentChanged.
  virtual void StudentChanged() = 0;
};

class TForecastModule {
public:
  virtual ~TForecastModule() = default;
  // A forecast window on the student, owned by parent.
  virtual TForecastPane *NewForecast(TStudent &s, QWidget *parent) = 0;
};

#define TForecastModule_iid "org.quillo.Quillo.ForecastModule/1"
Q_DECLARE_INTERFACE(TForecastModule, TForecastModule_iid)

// The module: one built into the program (the window tests), else the file beside the program,
// loaded on the first call. Null when it cannot be loaded, with the loader's reason in *why.
TForecastModule *ForecastModule(QString *why);
