// The main window's entries that open the merge, the text export and import
// and the transfer windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "../system_fixture.h"
#include "app/serovanta.h"
#include "app/startup.h"
#include "core/scoped_hook.h"
#include "platform/common_dialogs.h"
#include "system/ui/importa.h"
#include "system/ui/importa_da_testo.h"
#include "system/ui/unisci_colonne.h"

namespace kvt::testing {
namespace {

class SystemFileMenusTest : public SystemTest {
 protected:
  // Closes the next modal window, noting its title, once it shows.
  template <class W>
  void CloseNextModal() {
    QTimer::singleShot(0, [this] {
      auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
      ASSERT_NE(w, nullptr);
      seen.push_back(w->windowTitle().toStdString());
      w->close();
    });
  }
  std::vector<std::string> seen;
};

TEST_F(SystemFileMenusTest, TheEntriesOpenTheirWindows) {
  PrepareProgramState(s_);
  s_.hooks = &hooks_;
  Serovanta main(s_);
  for (const char* name : {"UnisciColonne", "ExchangeColumnsTextFile", "ImportaDaTesto", "Importa"})
    EXPECT_TRUE(main.WindowAvailable(name)) << name;

  CloseNextModal<UnisciColonne>();
  main.RunMenuEntry("MenuColVincenti", 7);  // "Unisci sistemi"
  CloseNextModal<ImportaDaTesto>();
  main.RunMenuEntry("MenuFile", 9);  // "Importa colonne da file di testo"
  CloseNextModal<Importa>();
  main.RunMenuEntry("MenuFile", 6);  // "Import\Export"
  CloseNextModal<Importa>();
  main.RunMenuEntry("MenuStampa", 6);  // the printing menu's "Import\Export"
  EXPECT_EQ(seen, (std::vector<std::string>{"Unisci sistemi:", "Importa da testo..", "Esporta,   Importa:",
                                            "Esporta,   Importa:"}));

  // "Salva colonne su file di testo": the save dialog.
  std::vector<FileDialogRequest> requests;
  ScopedHook dialog(SetFileDialogResponder, FileDialogResponder([&](const FileDialogRequest& r) {
                      requests.push_back(r);
                      return std::optional<std::string>();
                    }));
  main.RunMenuEntry("MenuFile", 8);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].title, "Salva ");
  EXPECT_FALSE(requests[0].open);
}

}  // namespace
}  // namespace kvt::testing
