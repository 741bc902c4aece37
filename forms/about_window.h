// The About box: the title, the makers' credits scrolling without end and their web site.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFAbout;
}

class TFAbout : public QDialog {
  Q_OBJECT

public:
  static constexpr const char *SiteAddress = "https://quillo.example.org/";

  explicit TFAbout(QWidget *parent);
  ~TFAbout() override;

  // A click on the address opens it in the system's browser.
  void OpenWebSite();

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::unique_ptr<Ui::TFAbout> ui;
};
