#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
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
