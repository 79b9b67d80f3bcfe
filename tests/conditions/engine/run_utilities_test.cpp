#include "conditions/engine/run_utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/program_state.h"
#include "../../support/temp_home.h"

namespace kvt {
namespace {

// A store of `count` columns (row 0 unused), each column k holding distinct
// numbers so that every row can be told apart.
std::vector<ColumnNumbers> Store(int count) {
  std::vector<ColumnNumbers> store(static_cast<std::size_t>(count) + 1);
  for (int k = 0; k <= count; ++k)
    for (int p = 0; p < 5; ++p)
      store[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)] =
          static_cast<std::uint8_t>((k >> (8 * (p % 3))) & 0xFF);
  return store;
}

TEST(ShuffleStoredColumns, ReproduciblePermutationLeavingRowZero) {
  std::vector<ColumnNumbers> a = Store(1000), b = Store(1000);
  const std::vector<ColumnNumbers> original = a;
  ShuffleStoredColumns(a, 1000);
  ShuffleStoredColumns(b, 1000);
  EXPECT_EQ(a, b);  // same order at every call
  EXPECT_NE(a, original);
  EXPECT_EQ(a[0], original[0]);
  std::vector<ColumnNumbers> sortedA(a.begin() + 1, a.end()), sortedO(original.begin() + 1, original.end());
  std::sort(sortedA.begin(), sortedA.end());
  std::sort(sortedO.begin(), sortedO.end());
  EXPECT_EQ(sortedA, sortedO);  // a permutation: nothing lost or doubled
  // Columns inside a column keep their positions: each row moved whole.
  for (std::size_t k = 1; k < a.size(); ++k) EXPECT_EQ(a[k][0], a[k][3]);
}

TEST(ShuffleStoredColumns, LimitAndSmallStores) {
  std::vector<ColumnNumbers> limit = Store(20000);
  const auto limitOriginal = limit;
  ShuffleStoredColumns(limit, 20000);
  EXPECT_NE(limit, limitOriginal);

  std::vector<ColumnNumbers> above = Store(20001);
  const auto aboveOriginal = above;
  ShuffleStoredColumns(above, 20001);
  EXPECT_EQ(above, aboveOriginal);

  std::vector<ColumnNumbers> one = Store(1);
  const auto oneOriginal = one;
  ShuffleStoredColumns(one, 1);
  EXPECT_EQ(one, oneOriginal);

  // A count larger than the store changes nothing rather than running off it.
  std::vector<ColumnNumbers> shortStore = Store(10);
  const auto shortOriginal = shortStore;
  ShuffleStoredColumns(shortStore, 11);
  EXPECT_EQ(shortStore, shortOriginal);
  ShuffleStoredColumns(shortStore, 0);
  EXPECT_EQ(shortStore, shortOriginal);
}

TEST(ShuffleGenerator, DrawsStayInRange) {
  ShuffleGenerator g;
  for (int i = 0; i < 10000; ++i) {
    const double r = g.Uniform();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    EXPECT_LT(g.Below(20000), 20000u);
  }
}

TEST(ListExtraValues, AppendsChosenValuesInAscendingOrder) {
  Bounded<std::int16_t, 0, 10> choice;
  std::string text;
  std::int32_t chosen = 0;
  ListExtraValues(choice, text, chosen);
  EXPECT_EQ(text, "");
  EXPECT_EQ(chosen, 0);

  choice[1] = 1;
  choice[3] = 1;
  ListExtraValues(choice, text, chosen);
  EXPECT_EQ(text, " 1, 3,");
  EXPECT_EQ(chosen, 1);

  Bounded<std::int16_t, 0, 10> other;
  other[10] = 1;
  other[2] = 1;
  other[5] = 2;  // only 1 means chosen
  std::string more = "Euro:";
  std::int32_t flag = 7;
  ListExtraValues(other, more, flag);
  EXPECT_EQ(more, "Euro: 2, 10,");
  EXPECT_EQ(flag, 1);
}

class ScriptedHooks : public ShellHooks {
 public:
  int answer = 1;
  MessageRequest last;
  int ShowMessage(const MessageRequest& r) override {
    last = r;
    return answer;
  }
};

TEST(RunUtilities, AskMissingLevelAndDistributionTitle) {
  ProgramState state;
  ScriptedHooks hooks;
  state.hooks = &hooks;
  EXPECT_EQ(AskMissingLevel(state), 1);
  EXPECT_EQ(state.shell.MessageCode, 1);
  EXPECT_EQ(hooks.last.style, 102);
  EXPECT_EQ(hooks.last.caption, "Recupero Senza Livello:");
  EXPECT_EQ(hooks.last.lines[0], "Si e inserito un recupero (Casella Rossa), ma si e");
  EXPECT_EQ(hooks.last.lines[3], "inserita normalmente (di Colore blu). Inserire il Livello?");

  ProgramState plain;  // default hooks answer like Esc: "No"
  EXPECT_EQ(AskMissingLevel(plain), 2);
  EXPECT_EQ(DistributionTitle(), "Distribuzione del sistema in corso:");
}

TEST(RunUtilities, DeleteChosenFileIgnoresFailures) {
  kvt::testing::TempHome home;
  const auto dir = home.path();
  std::filesystem::create_directories(dir / "sub");
  const auto file = dir / "export.xlsx";
  std::ofstream(file) << "x";

  ProgramState state;
  state.shell.ChosenFileName = file.string();
  DeleteChosenFile(state);
  EXPECT_FALSE(std::filesystem::exists(file));
  DeleteChosenFile(state);  // gone already: nothing happens
  state.shell.ChosenFileName.clear();
  DeleteChosenFile(state);
  state.shell.ChosenFileName = (dir / "sub").string();
  DeleteChosenFile(state);
  EXPECT_TRUE(std::filesystem::exists(dir / "sub"));  // a folder is never removed
}

}  // namespace
}  // namespace kvt
