// The editor's scheme commands driven from its toolbar: "Salva" and
// "SalvaColNome" with the question before a file is replaced, "Apri" with a
// scheme chosen (its codes kept in every mode), none chosen, and one that
// cannot be read.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>

#include <gtest/gtest.h>

#include "../../support/file_bytes.h"
#include "../../support/file_lines.h"
#include "cruciverba_window_fixture.h"
#include "core/text_file.h"
#include "core/user_files.h"
#include "crossword/crossword_pool.h"
#include "crossword/crossword_schemes.h"
#include "crossword/line_systems.h"
#include "platform/flex_grid.h"

namespace kvt {
namespace {

using testing::CruciverbaWindow;
using testing::ReadBytes;
using testing::TwoByteForm;
using testing::WriteBytes;

class CruciverbaSchemes : public CruciverbaWindow {
 protected:
  std::string typedName;  // what the name prompt hands back
  std::string chosenFile;  // what the open dialog hands back
  CruciverbaLinks SchemeLinks() {
    CruciverbaLinks links = Links();
    links.askSchemeName = [this] { s.shell.FormArgument = typedName; };
    links.chooseScheme = [this] { cw.CrosswordFileChoice = chosenFile; };
    return links;
  }
  static void Click(Cruciverba& w, const char* key) { w.ToolbarButton(std::string_view(key))->trigger(); }
};

TEST_F(CruciverbaSchemes, SavingReplacesItsOwnFileAndAsksBeforeAnother) {
  Cruciverba w(s, SchemeLinks());
  ASSERT_EQ(cw.CrosswordName, "kvt0");
  Fill(w, 5, 5);
  w.Slider1(2)->setValue(10);
  Click(w, "Salva");
  EXPECT_TRUE(box.shown.size() == 1u);  // only the question of the opening
  const std::string first = ReadBytes(home / "andor/kvt0.sck");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.find(" 0  10  0 \r\n"), std::string::npos);
  cw.CrosswordGrid(0, 0) = 44;
  Click(w, "Salva");
  EXPECT_EQ(box.shown.size(), 1u);
  EXPECT_NE(ReadBytes(home / "andor/kvt0.sck"), first);
  EXPECT_TRUE(s.shell.FormArgument.empty());

  // Onto an existing name: asked, and "No" writes nothing.
  WriteBytes(home / "andor/alfa.sck", "old");
  typedName = "alfa";
  Click(w, "SalvaColNome");
  ASSERT_EQ(box.shown.size(), 2u);
  EXPECT_EQ(box.shown[1].style, 100);
  EXPECT_EQ(box.shown[1].caption, "Nome sistema = alfa");
  EXPECT_EQ(box.shown[1].lines[1], "File gia esistente     =  alfa");
  EXPECT_EQ(box.shown[1].lines[2], "Sostituire il file?");
  EXPECT_EQ(ReadBytes(home / "andor/alfa.sck"), "old");
  EXPECT_EQ(cw.CrosswordName, "kvt0");
  box.answers = {1};
  Click(w, "SalvaColNome");
  EXPECT_NE(ReadBytes(home / "andor/alfa.sck"), "old");
  EXPECT_EQ(cw.CrosswordName, "alfa");
  EXPECT_EQ(w.windowTitle(), "Nome Sistema   = alfa.sck");
  // A cancelled prompt writes nothing.
  typedName.clear();
  Click(w, "SalvaColNome");
  EXPECT_FALSE(std::filesystem::exists(home / "andor/.sck"));
  EXPECT_EQ(cw.CrosswordName, "alfa");
}

TEST_F(CruciverbaSchemes, OpeningShowsTheSchemeAndItsPoolAndSliders) {
  {
    Cruciverba w(s, SchemeLinks());
    w.Check1(1)->setChecked(true);
    Fill(w, 6, 7, [](int r, int c) { return r == 1 && c == 1 ? 200 : r == 2 && c == 3 ? 109 : -1; });
    w.editor().PoolCells(0, 4) = 2;
    w.Slider1(3)->setValue(4);
    w.HScrQuota()->setValue(7);
    s.shell.FormArgument = "beta";
    w.WriteSchemeFile();
    s.shell.FormArgument.clear();
    w.close();
  }
  // A fresh crossword and pool in the editor, then the scheme opened.
  cw = CrosswordState{};
  std::filesystem::remove(home / "andor/casual.txt");
  Cruciverba w(s, SchemeLinks());
  EXPECT_EQ(cw.CrosswordName, "kvt0");
  cw.CrosswordChanged = 0;
  chosenFile = "beta.sck";
  Click(w, "Apri");
  EXPECT_EQ(w.windowTitle(), "Nome Sistema   = beta.sck");
  EXPECT_EQ(cw.CrosswordName, "beta");
  EXPECT_EQ(cw.CrosswordChanged, 1);
  EXPECT_EQ(w.MsCruc()->Rows(), 6);
  EXPECT_EQ(w.MsCruc()->Cols(), 7);
  EXPECT_EQ(w.MsCruc()->TextMatrix(2, 3), "9");
  EXPECT_EQ(w.MsCruc()->CellBackColorAt(2, 3), 0x00FFFF);
  EXPECT_EQ(w.Label(0)->text(), " 7");
  EXPECT_TRUE(w.Check1(1)->isChecked());
  EXPECT_EQ(w.Slider1(3)->value(), 4);
  EXPECT_EQ(w.LabelPro(3)->text(), "4");
  EXPECT_EQ(w.HScrQuota()->value(), 7);
  EXPECT_EQ(w.editor().PoolCells(0, 4), 2);
  EXPECT_EQ(w.MsCasuale()->CellBackColorAt(0, 4), 0x00FFFF);
  EXPECT_TRUE(w.Option1(1)->isChecked());
  EXPECT_EQ(w.MsCruc()->Row(), 0);

  // The dialog closed without a choice: the scheme stays, marked changed.
  cw.CrosswordChanged = 0;
  chosenFile.clear();
  Click(w, "Apri");
  EXPECT_EQ(cw.CrosswordName, "beta");
  EXPECT_EQ(cw.CrosswordGrid(2, 3), 109);
  EXPECT_EQ(cw.CrosswordChanged, 1);
}

// A 7 x 7 scheme with both diagonals and the codes 3, 2, 1, 4, 5, opened in
// each mode in a window whose combos and mode showed other codes: the window
// shows and counts the file's codes, and "Salva" writes the file's bytes back.
TEST_F(CruciverbaSchemes, OpeningKeepsEveryCodeOfTheSchemeAndSavingWritesItBackWhole) {
  const std::string fixture = ReadBytes(std::filesystem::path(KVT_TEST_DATA) / "crossword/scheme-codes-3-2-1-4-5.sck");
  const SchemeRead base = ParseSchemeFile(fixture);
  ASSERT_TRUE(base.complete());
  ASSERT_EQ(base.scheme.mode, 2);
  ASSERT_EQ(fixture[9], '3');  // the tenth byte: the horizontal code
  ASSERT_EQ(SchemeFileBytes(base.scheme), fixture);
  struct Case {
    int mode;
    int shownBefore;  // the mode the window showed before the opening
  };
  for (const Case c : {Case{2, 1}, Case{1, 3}, Case{3, 2}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    CrosswordScheme scheme = base.scheme;
    scheme.mode = c.mode;
    // Avanzata codes in every row, so that none is 0 where lines are counted.
    for (int r = 1; r <= 80; ++r) scheme.advanced[static_cast<std::size_t>(r)] = 1 + r % 6;
    const std::string bytes = c.mode == 2 ? fixture : SchemeFileBytes(scheme);
    const std::string name = "codici" + std::to_string(c.mode);
    WriteBytes(home / "andor" / (name + ".sck"), bytes);

    cw = CrosswordState{};
    Cruciverba w(s, SchemeLinks());
    // The window shows other codes and another mode first.
    for (int k = 1; k <= 5; ++k) w.CombImp(k)->setCurrentIndex(6);
    w.Option1(c.shownBefore)->setChecked(true);
    ASSERT_EQ(cw.CrosswordGuarantees[1], 6);
    chosenFile = name + ".sck";
    Click(w, "Apri");
    ASSERT_EQ(cw.CrosswordName, name);
    EXPECT_TRUE(w.Option1(c.mode)->isChecked());
    std::array<int, 6> codes{};
    for (int k = 1; k <= 5; ++k) {
      const int code = scheme.guarantees[static_cast<std::size_t>(k)];
      codes[static_cast<std::size_t>(k)] = code;
      EXPECT_EQ(cw.CrosswordGuarantees[k], code) << "family " << k;
      EXPECT_EQ(w.CombImp(k)->currentIndex(), code) << "family " << k;
    }
    // The counts are those of the file's codes.
    const FamilyColumnCounts family =
        CountFamilyColumns(cw.CrosswordSystemCounts, cw.editorCounts.LineSystemColumns, codes, c.mode == 1 ? 1 : 2);
    ASSERT_GT(family.family[1], 0);
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(Text(w.LabSistCol(k)), Str(family.family[static_cast<std::size_t>(k)])) << "family " << k;
    const std::int64_t total =
        c.mode == 3 ? CountAdvancedColumns(cw.editorCounts.LineLengthCounts, cw.editorCounts.LineSystemColumns,
                                           cw.CrosswordAdvancedTable)
                          .total
                    : family.total;
    EXPECT_EQ(Text(w.Label1(0)), "Colonne = " + Str(total));
    EXPECT_EQ(cw.CrosswordColumnTotal, total);

    // Saved again, the file is the one that was read.
    Click(w, "Salva");
    const std::string saved = ReadBytes(home / "andor" / (name + ".sck"));
    ASSERT_GT(saved.size(), 9u);
    EXPECT_EQ(saved[9], '3');
    EXPECT_EQ(saved, bytes);
    w.close();
  }
}

TEST_F(CruciverbaSchemes, ASchemeThatCannotBeReadIsSaidAndLeavesTheGridInMemoryAsItWas) {
  Cruciverba w(s, SchemeLinks());
  Fill(w, 5, 5);
  s.shell.FormArgument = "alfa";
  w.WriteSchemeFile();
  const std::string sound = ReadBytes(home / "andor/alfa.sck");
  ASSERT_GT(sound.size(), 100u);
  std::string mode4 = sound;  // a stored mode 4: the last field of line 3
  const std::size_t lineEnd = mode4.find("\r\n", mode4.find("\r\n", mode4.find("\r\n") + 2) + 2);
  ASSERT_EQ(mode4.substr(lineEnd - 3, 3), " 1 ");
  mode4.replace(lineEnd - 3, 3, " 4 ");
  const struct {
    const char* file;
    std::string bytes;
    const char* told;
  } damaged[] = {{"crtaglio.sck", sound.substr(0, sound.size() / 2), "l'ultima riga è interrotta."},
                 {"modo4.sck", mode4, "un valore è fuori dai suoi limiti."}};
  for (const auto& d : damaged) WriteBytes(home / "andor" / d.file, d.bytes);

  // A new grid of 6 x 6, never saved.
  Click(w, "Nuovo");
  Fill(w, 6, 6);
  const std::string name = cw.CrosswordName;
  ASSERT_EQ(name, "kvt0");
  struct Held {
    std::string title, systems, columns, corner, name;
    int rows, cols;
    std::int16_t cell;
    bool operator==(const Held&) const = default;
  };
  auto held = [&] {
    return Held{w.windowTitle().toStdString(), Text(w.LabSistemi(5)), Text(w.Label1(0)),
                w.MsCruc()->TextMatrix(0, 0).toStdString(), cw.CrosswordName, cw.CrosswordRows,
                cw.CrosswordColumns, cw.CrosswordGrid(0, 0)};
  };
  const Held before = held();
  ASSERT_EQ(before.title, "Nome Sistema   = kvt0.sck");
  ASSERT_NE(before.systems, "0 Sistemi");
  ASSERT_NE(before.columns, "Colonne =  0");
  ASSERT_EQ(before.rows, 6);

  for (const auto& d : damaged) {
    SCOPED_TRACE(d.file);
    chosenFile = d.file;
    box.shown.clear();
    Click(w, "Apri");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].caption, "Schema non leggibile:");
    EXPECT_EQ(box.shown[0].lines[0], std::string("Il file andor\\") + d.file);
    EXPECT_EQ(box.shown[0].lines[1], "non si è potuto leggere per intero:");
    EXPECT_EQ(box.shown[0].lines[2], d.told);
    EXPECT_TRUE(held() == before);
    EXPECT_TRUE(w.ToolbarButton(std::string_view("Salva"))->isEnabled());
    EXPECT_EQ(ReadBytes(home / "andor" / d.file), d.bytes);
  }
  // "Salva" writes the grid in memory under its own name.
  Click(w, "Salva");
  EXPECT_EQ(ReadBytes(home / "andor/kvt0.sck").substr(0, 8), " 6  6 \r\n");
  for (const auto& d : damaged) EXPECT_EQ(ReadBytes(home / "andor" / d.file), d.bytes);
}

TEST_F(CruciverbaSchemes, TheRandomSelectionFileFollowsTheEditor) {
  {
    Cruciverba w(s, SchemeLinks());
    w.editor().PoolCells(0, 0) = 1;
    w.editor().PoolCells(0, 1) = 2;
    w.Slider1(1)->setValue(5);
    w.Slider1(2)->setValue(10);
    w.HScrQuota()->setValue(3);
    w.close();
  }
  std::string expected = " 1 \r\n 2 \r\n";
  for (int i = 0; i < 58; ++i) expected += " 0 \r\n";
  // The system's shares (4) given back, then the crossword's.
  expected += " 5  10  0      4 \r\n 3 \r\n";
  EXPECT_EQ(ReadBytes(home / "andor/casual.txt"), expected);
  Cruciverba w(s, SchemeLinks());
  EXPECT_EQ(w.editor().PoolCells(0, 1), 2);
  EXPECT_EQ(w.editor().PoolFixedCount, 1);
  EXPECT_EQ(w.MsCasuale()->CellBackColorAt(0, 0), 0x0000FF);
  EXPECT_EQ(w.Slider1(2)->value(), 10);
  EXPECT_EQ(w.LabelPro(2)->text(), "10");
  EXPECT_EQ(w.HScrQuota()->value(), 3);
  EXPECT_EQ(s.system.QuotaCount, 3);
  EXPECT_EQ(w.MsCasuale()->CellBackColorAt(5, 7), 0x00FF00);
  w.close();
  // Cut to 100 of its 324 bytes: told as the editor opens, nothing of it
  // taken, and closing replaces it only on "Sì" to "Sostituire il file?".
  ASSERT_EQ(expected.size(), 324u);
  const std::string cut = expected.substr(0, 100);
  WriteBytes(home / "andor/casual.txt", cut);
  box.shown.clear();
  {
    Cruciverba again(s, SchemeLinks());
    ASSERT_EQ(box.shown.size(), 2u);  // the question of the opening, then the notice
    EXPECT_EQ(box.shown[1].caption, "Scelte del cruciverba:");
    EXPECT_EQ(box.shown[1].lines[0], "Il file andor\\casual.txt");
    EXPECT_EQ(box.shown[1].lines[2], "20 righe invece di 62.");
    EXPECT_EQ(again.editor().PoolCells(0, 0), 0);
    EXPECT_EQ(again.editor().PoolCells(0, 1), 0);
    EXPECT_EQ(again.Slider1(2)->value(), 0);
    EXPECT_EQ(again.HScrQuota()->value(), 1);
    again.editor().PoolCells(0, 2) = 1;
    box.shown.clear();
    box.answers = {2};
    again.close();
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].style, 103);
    EXPECT_EQ(box.shown[0].lines[3], "Sostituire il file?");
    EXPECT_EQ(ReadBytes(home / "andor/casual.txt"), cut);
  }
  box.shown.clear();
  Cruciverba last(s, SchemeLinks());
  ASSERT_EQ(box.shown.size(), 2u);
  last.editor().PoolCells(0, 2) = 1;
  box.answers = {1};
  last.close();
  EXPECT_EQ(ReadBytes(home / "andor/casual.txt").substr(0, 15), " 0 \r\n 0 \r\n 1 \r\n");
  EXPECT_EQ(RandomFileDamage(home.path()), "");
}

// A grid saved as "alfa", its file then damaged: "Apri alfa" is refused
// and keeps the grid and its name; "Salva" then asks before it replaces the
// file, as the pyramid window does, and No leaves it byte for byte.
TEST_F(CruciverbaSchemes, SalvaAfterARefusedApriOfItsDamagedSchemeAsks) {
  Cruciverba w(s, SchemeLinks());
  Fill(w, 5, 5);
  typedName = "alfa";
  Click(w, "SalvaColNome");
  ASSERT_EQ(cw.CrosswordName, "alfa");
  const std::string sound = ReadBytes(home / "andor/alfa.sck");
  ASSERT_EQ(sound.substr(0, 8), " 5  5 \r\n");
  std::string first99 = sound;
  first99.replace(0, 3, " 99 ");
  std::string garbage = sound;
  const std::size_t line3 = garbage.find("\r\n", garbage.find("\r\n") + 2) + 2;
  garbage.replace(line3, garbage.find("\r\n", line3) - line3, "x 7 ?? zz");
  const std::string twoByte = TwoByteForm(sound);
  const struct {
    const char* form;
    std::string bytes;
    std::string told;  // the damage words of the refusal
  } cases[] = {{"cut to 40 %", sound.substr(0, sound.size() * 4 / 10), "l'ultima riga è interrotta."},
               {"first number 99", first99, "la riga 1 non dà la misura di uno schema: \" 99  5 \"."},
               {"a garbage line 3", garbage, "la riga 3 non è fatta di numeri: \"x 7 ?? zz\"."},
               {"UTF-16LE", twoByte, std::string(kTwoByteText) + "."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    WriteBytes(home / "andor/alfa.sck", c.bytes);
    chosenFile = "alfa.sck";
    box.shown.clear();
    Click(w, "Apri");
    // Told as every kind tells its damage: the file, why, and that it
    // stays as it is.
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].style, 113);
    EXPECT_EQ(box.shown[0].caption, "Schema non leggibile:");
    EXPECT_EQ(box.shown[0].lines[0], "Il file andor\\alfa.sck");
    EXPECT_EQ(box.shown[0].lines[1], "non si è potuto leggere per intero:");
    EXPECT_EQ(box.shown[0].lines[2], c.told);
    EXPECT_NE(box.shown[0].lines[3].find("sostituito"), std::string::npos);
    EXPECT_EQ(cw.CrosswordName, "alfa");
    EXPECT_EQ(cw.CrosswordRows, 5);
    box.shown.clear();
    box.answers = {2};
    Click(w, "Salva");
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].style, 103);
    EXPECT_EQ(box.shown[0].caption, "Schema non leggibile:");
    EXPECT_EQ(box.shown[0].lines[0], "Il file andor\\alfa.sck");
    EXPECT_EQ(box.shown[0].lines[3], "Sostituire il file?");
    EXPECT_EQ(ReadBytes(home / "andor/alfa.sck"), c.bytes);
  }
  box.shown.clear();
  box.answers = {1};
  Click(w, "Salva");
  EXPECT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(ReadBytes(home / "andor/alfa.sck"), sound);
  // A whole file is replaced with no question.
  box.shown.clear();
  Click(w, "Salva");
  EXPECT_TRUE(box.shown.empty());
}

}  // namespace
}  // namespace kvt
