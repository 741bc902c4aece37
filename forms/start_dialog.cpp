#include "start_dialog.h"

#include <QFile>
#include <QHideEvent>
#include <QShowEvent>
#include <QToolTip>
#include <QValidator>

#include "QoClasses.h"
#include "accessibility.h"
#include "look.h"
#include "message_boxes.h"
#include "pictures.h"
#include "ui_start_dialog.h"

// Refuses, as they are typed, characters that the save file's code page cannot hold, and
// remembers that it did so, so the dialog can say why a key did nothing.
class TNameValidator : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString &input, int &) const override {
    for (const char32_t cp : input.toUcs4())
      if (!IsCp1251Char(cp)) {
        RefusedChar = true;
        return Invalid;
      }
    return Acceptable;
  }
  mutable bool RefusedChar = false;
};

TFStart::TFStart(TStudent &s, TStartHooks hooks, QWidget *parent)
    : QDialog(parent, FixedDialogFlags), S(s), Hooks(std::move(hooks)),
      ui(std::make_unique<Ui::TFStart>()) {
  ui->setupUi(this);
  // A drop-down list is read as its choice, labelled by the text above it.
  ui->Label2->setBuddy(ui->univer);
  SpeakComboChoice(ui->univer);
  ui->Image1->setAccessibleName(QStringLiteral("Квилло 1.0"));
  setModal(true);
  setFixedSize(240, 395);

  // The title picture is decoded when the dialog opens and let go when it closes: the dialog
  // comes up once at start and after a new game only.
  ui->Image1->setScaledContents(false);

  const QFont caption = SerifFont(14, true);
  for (QLabel *l : {ui->Label1, ui->Label2}) {
    l->setFont(caption);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    l->setPalette(pal);
  }

  FValidator = new TNameValidator(this);
  ui->Name->setValidator(FValidator);
  connect(ui->Name, &QLineEdit::inputRejected, this, [this] {
    Hint(FValidator->RefusedChar ? QStringLiteral("Такой буквы в имени быть не может")
                                 : QStringLiteral("Имя — не длиннее 20 букв"));
    FValidator->RefusedChar = false;
  });

  connect(ui->bOk, &QPushButton::clicked, this, &TFStart::StartGame);
  connect(ui->bLoad, &QPushButton::clicked, this, &TFStart::LoadGame);
}

TFStart::~TFStart() = default;

void TFStart::Hint(const QString &text) {
  QToolTip::showText(ui->Name->mapToGlobal(QPoint(0, ui->Name->height())), text, ui->Name);
}

void TFStart::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (event->spontaneous())
    return;
  ui->Image1->setPixmap(ScreenPixmap(QStringLiteral(":/title.jpg"), devicePixelRatio()));
  CentreOnScreen(*this);
  ProposeStudent();
}

void TFStart::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous())
    ui->Image1->clear();
}

void TFStart::ProposeStudent() {
  ui->univer->setCurrentIndex(2);
  ui->Name->setFocus();
}

void TFStart::TakeLoaded() {
  const int i = ui->univer->findText(QString::fromStdString(S.Univer.Utf8()));
  if (i >= 0)
    ui->univer->setCurrentIndex(i);
  ui->Name->setText(QString::fromStdString(S.Name.Utf8()));
}

bool TFStart::TakeName() {
  const QString name = ui->Name->text();
  if (name.isEmpty())
    return false;
  if (Hooks.ShowMain)
    Hooks.ShowMain();
  S.Name = TShortString<20>::FromUtf8(name.left(20).toStdString());
  S.Univer = TShortString<6>::FromUtf8(ui->univer->currentText().toStdString());
  if (Hooks.UpdateMainCaption)
    Hooks.UpdateMainCaption();
  return true;
}

void TFStart::StartGame() {
  if (TakeName())
    accept();
}

void TFStart::LoadGame() {
  const QString file = Hooks.ChooseOpenFile ? Hooks.ChooseOpenFile() : QString();
  if (file.isEmpty())
    return;
  try {
    S.LoadFromFile(QFile::encodeName(file).toStdString());
  } catch (const std::exception &e) {
    const QString text = QString::fromStdString(e.what());
    if (Hooks.ShowError)
      Hooks.ShowError(text);
    else
      ShowError(this, text);
    return;
  }
  if (Hooks.ShowMain)
    Hooks.ShowMain();
  if (Hooks.UpdateMainCaption)
    Hooks.UpdateMainCaption();
  accept();
}

void TFStart::TakeNameOnClose() {
  // Before any file has been opened, closing the dialog starts the game as "OK" would.
  if (!(Hooks.OpenDHasFileName && Hooks.OpenDHasFileName()))
    TakeName();
}

void TFStart::reject() {
  TakeNameOnClose();
  QDialog::reject();
}
