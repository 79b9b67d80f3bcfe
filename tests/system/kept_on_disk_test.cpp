// What a full disk or a damaged spill file does to the columns: the load
// says "Disco pieno" and leaves the columns file whole; a save refuses an
// overflow file that holds no columns instead of copying it.
#include "core/scoped_hook.h"
#include "system/columns_file.h"
#include "system_fixture.h"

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
  EXPECT_EQ(Read(File("kvt/prova.cna")), cna);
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
