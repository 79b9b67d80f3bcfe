#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTreeView>
#include <QTemporaryDir>
#include <QTranslator>

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "app/startup.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, fs::file_time_type> Snapshot(const fs::path& root) {
  std::map<std::string, fs::file_time_type> out;
  for (auto& e : fs::recursive_directory_iterator(root))
    out[fs::relative(e.path(), root).string()] = e.last_write_time();
  return out;
}

int StartProgram(const QString& home) {
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("KVT_HOME", home);
  env.insert("KVT_EXIT_AFTER_START", "1");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(KVT_PROGRAM, {});
  if (!p.waitForFinished(30000)) return -1;
  return p.exitCode();
}

}  // namespace

TEST(Startup, EmptyHomeIsFilledOnceAndNeverRewritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString home = dir.path() + "/home";
  ASSERT_EQ(StartProgram(home), 0);
  fs::path root = home.toStdString();
  for (const char* d : {"kvt", "zemo", "andor", "giocate", "ridotti", "piramide", "picchetto", "immagini"})
    EXPECT_TRUE(fs::is_directory(root / d)) << d;
  EXPECT_GT(fs::file_size(root / "zemo/arch1300.cna"), 28u * 1000);
  EXPECT_GT(fs::file_size(root / "zemo/arch2030.cna"), 28u * 1000);
  EXPECT_FALSE(fs::exists(root / "kvt/.keep"));

  // A user's change survives the next start, and nothing else changes.
  { std::ofstream(root / "zemo/qualearch.txt", std::ios::binary) << " 1 \r\n"; }
  auto before = Snapshot(root);
  ASSERT_EQ(StartProgram(home), 0);
  EXPECT_EQ(Snapshot(root), before);
  std::ifstream in(root / "zemo/qualearch.txt", std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(s, " 1 \r\n");
}

// The dialogs Qt builds speak Italian once the program has started.
TEST(Startup, FileDialogsSpeakItalian) {
  const auto translations = kvt::InstallQtItalianTranslations();
  ASSERT_NE(translations, nullptr) << "qtbase_it.qm is missing (package qt6-translations-l10n)";
  QFileDialog dialog(nullptr, "Salva stampa in PDF");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.show();
  QApplication::processEvents();
  QStringList captions;
  for (QAbstractButton* b : dialog.findChild<QDialogButtonBox*>()->buttons()) captions << b->text().remove('&');
  EXPECT_TRUE(captions.contains("Salva")) << captions.join(", ").toStdString();
  EXPECT_TRUE(captions.contains("Annulla")) << captions.join(", ").toStdString();
  QStringList labels;
  for (QLabel* l : dialog.findChildren<QLabel*>()) labels << l->text().remove('&');
  EXPECT_FALSE(labels.contains("Look in:")) << labels.join(", ").toStdString();
  dialog.reject();
}

// Whatever the system's locale, the file dialog writes a file's date and a
// folder's type in Italian once the program has started ("17 Dec" and
// "Folder" before).
TEST(Startup, FileDialogsWriteDatesAndFolderTypesInItalian) {
  const QLocale before;
  const auto translations = kvt::InstallQtItalianTranslations();
  const auto italian = kvt::UseItalianLocale();
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("sistemi"));
  const QDateTime when(QDate(2026, 12, 17), QTime(23, 24));
  {
    QFile f(dir.path() + "/kvt1.sse");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write("1");
    f.flush();  // the write's own time comes first
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
  }
  QFileDialog dialog(nullptr, "Apri");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.setDirectory(dir.path());
  dialog.show();
  auto* view = dialog.findChild<QTreeView*>();
  ASSERT_NE(view, nullptr);
  QAbstractItemModel* model = view->model();
  QElapsedTimer t;
  t.start();
  while (model->rowCount(view->rootIndex()) < 2 && t.elapsed() < 5000) QApplication::processEvents();
  std::map<QString, QStringList> rows;  // name: size, type, date
  for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
    const QModelIndex name = model->index(r, 0, view->rootIndex());
    for (int c = 1; c <= 3; ++c) rows[name.data().toString()] << name.siblingAtColumn(c).data().toString();
  }
  dialog.reject();
  QLocale::setDefault(before);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Tipo");
  EXPECT_EQ(rows["sistemi"].value(1), "Cartella");
  EXPECT_EQ(rows["kvt1.sse"].value(2), "17/12/26 23:24");
  EXPECT_FALSE(rows["kvt1.sse"].value(2).contains("Dec"));
}
