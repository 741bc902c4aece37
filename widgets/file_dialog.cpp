#include "file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace {

// Qt's file list writes sizes with the locale's IEC units, which are Latin ("KiB") even in
// Russian; only the size column is rewritten.
class TRussianSizes : public QIdentityProxyModel {
public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex &index, int role) const override {
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (files && role == Qt::DisplayRole && index.column() == 1) {
      const QModelIndex source = mapToSource(index);
      return files->isDir(source) ? QString() : RussianDataSize(files->size(source));
    }
    return QIdentityProxyModel::data(index, role);
  }
};

} // namespace

QString RussianDataSize(qint64 bytes) {
  static const char *const kUnits[] = {"КиБ", "МиБ", "ГиБ", "ТиБ"};
  if (bytes < 1024)
    return QStringLiteral("%1 байт").arg(bytes);
  double size = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  while (size >= 1024 && unit + 1 < std::size(kUnits)) {
    size /= 1024;
    ++unit;
  }
  return QLocale(QLocale::Russian).toString(size, 'f', 2) + QLatin1Char(' ') +
         QString::fromUtf8(kUnits[unit]);
}

QString ChooseFile(QWidget *parent, bool save, const QString &proposal, const QString &filter) {
  QFileDialog dialog(parent, QString(), QString(), filter);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (save)
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!proposal.isEmpty()) {
    const QFileInfo file(proposal);
    dialog.setDirectory(file.absolutePath());
    dialog.selectFile(file.fileName());
  }
  // Has effect on Qt's own dialog only; a native one shows sizes as the desktop does.
  dialog.setProxyModel(new TRussianSizes(&dialog));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return {};
  return dialog.selectedFiles().constFirst();
}
