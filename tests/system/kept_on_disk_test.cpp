// What a full disk, a read-only folder or a damaged spill file does to the
// columns: the load names the cause and the overflow file, never a damaged
// system, and leaves the columns file whole; a save refuses an overflow file
// that holds no columns instead of copying it.
#include <optional>

#include "core/scoped_hook.h"
#include "system/columns_file.h"
#include "system_fixture.h"
#include "../support/read_only_folder.h"

namespace kvt::testing {
namespace {

class KeptOnDiskTest : public SystemTest {};

TEST_F(KeptOnDiskTest, AFullDiskWhileTheLoadSpillsColumnsSaysDiscoPieno) {
  s_.columns.StoreCapacity = 3000;
  FillStore(3000);
  ASSERT_TRUE(SaveColumnsFile(s_));
  const std::string cna = Read(File("kvt/prova.cna"));
  s_.columns.StoreCapacity = 1000;  // 2,000 columns go to kvt\kvt.kvt
  {
    ScopedHook diskFull(SimulateDiskFullAfter, 5000LL);
    EXPECT_FALSE(LoadColumnsFile(s_));
  }
  ASSERT_EQ(hooks_.messages.size(), 1u);
  EXPECT_EQ(hooks_.messages[0].caption, "Disco pieno:");
  EXPECT_EQ(hooks_.messages[0].lines[0], "Spazio sul disco esaurito elaborazione interrotta");
  EXPECT_EQ(hooks_.messages[0].lines[1], "Il sistema ( prova.cna ) non è stato caricato:");
  EXPECT_EQ(hooks_.messages[0].lines[2], "impossibile scrivere il file kvt.kvt.");
  EXPECT_EQ(Read(File("kvt/prova.cna")), cna);
}

// A read-only program folder: the spill of the columns beyond the store
// cannot be written. Both files are whole, so the message names the
// overflow file and the folder, not a damaged system; a system that fits
// the store needs no spill and loads.
TEST_F(KeptOnDiskTest, AReadOnlyFolderIsToldAsSuchAndASystemThatFitsStillLoads) {
  s_.columns.StoreCapacity = 3000;
  FillStore(3000);
  ASSERT_TRUE(SaveColumnsFile(s_));
  const std::string cna = Read(File("kvt/prova.cna"));
  Write(File("kvt/kvt.kvt"), "");
  {
    ReadOnlyFolder readOnly(File("kvt"));
    if (!readOnly.Holds()) GTEST_SKIP() << "the folder cannot be made read-only here";
    s_.columns.StoreCapacity = 1000;  // 2,000 columns would go to kvt\kvt.kvt
    s_.columns.TotalColumnCount = 3000;
    EXPECT_FALSE(LoadColumnsFile(s_));
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_EQ(hooks_.messages[0].caption, "Avviso:");
    EXPECT_EQ(hooks_.messages[0].lines[0], "Il sistema ( prova.cna ) non è stato caricato:");
    EXPECT_EQ(hooks_.messages[0].lines[1], "impossibile scrivere il file kvt.kvt nella cartella kvt.");
    for (const std::string& line : hooks_.messages[0].lines) EXPECT_EQ(line.find("manomesso"), std::string::npos);
    EXPECT_EQ(s_.columns.StoredColumnCount, 0);

    hooks_.messages.clear();
    s_.columns.StoreCapacity = 3000;
    s_.columns.TotalColumnCount = 3000;
    EXPECT_TRUE(LoadColumnsFile(s_));
    EXPECT_TRUE(hooks_.messages.empty());
    EXPECT_EQ(s_.columns.StoredColumnCount, 3000);
  }
  EXPECT_EQ(Read(File("kvt/prova.cna")), cna);
  EXPECT_EQ(Read(File("kvt/kvt.kvt")), "");
}

TEST_F(KeptOnDiskTest, ASaveRefusesAnOverflowFileThatHoldsNoColumns) {
  s_.columns.StoreCapacity = 10;
  FillStore(10);
  ASSERT_TRUE(SaveColumnsFile(s_));
  const std::string cna = Read(File("kvt/prova.cna"));
  for (const char* overflow : {"1 2 3 4 5\r\n1 2 3\r\n", "1 2 3 4 5\r\n1 2 3 4 99\r\n", "1 2 3 4 5\r\nzero\r\n"}) {
    SCOPED_TRACE(overflow);
    hooks_.messages.clear();
    Write(File("kvt/kvt.kvt"), overflow);
    s_.columns.TotalColumnCount = 12;  // two columns beyond the store
    s_.columns.ColumnsToSave = -1;
    EXPECT_FALSE(SaveColumnsFile(s_));
    ASSERT_EQ(hooks_.messages.size(), 1u);
    EXPECT_NE(hooks_.messages[0].lines[1].find("kvt.kvt"), std::string::npos);
    EXPECT_EQ(Read(File("kvt/prova.cna")), cna);
  }
}

}  // namespace
}  // namespace kvt::testing
