// The catalogue of the files the user keeps, walked kind by kind: the
// program's own writer makes a sound file, then its cut, short,
// missing-line and garbage-line forms go through the kind's real reader,
// which tells each, and none of them is changed by the reading.
#include "core/user_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "../archive/archive_fixture.h"
#include "../system/system_fixture.h"
#include "../support/file_lines.h"
#include "archive/personal_archives.h"
#include "archive/search_settings.h"
#include "conditions/assistants/condition_sheet.h"
#include "archive/startup_statistics.h"
#include "conditions/editors/filtercolumns/filter_column_rows.h"
#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "core/settings_files.h"
#include "crossword/cell_codes.h"
#include "crossword/crossword_pool.h"
#include "crossword/crossword_schemes.h"
#include "printing/participants.h"
#include "printing/print_settings_files.h"
#include "printing/receipt_colours.h"
#include "printing/receipt_pictures.h"
#include "reduced/personal/personal_reduced_file.h"
#include "reduced/pyramid/pyramid_scheme.h"
#include "system/participant_cards.h"
#include "system/saved_systems.h"
#include "system/system_file.h"

namespace kvt::testing {
namespace {

enum class Form { Cut, Short, MissingLine, GarbageLine, TwoByte };
constexpr Form kForms[] = {Form::Cut, Form::Short, Form::MissingLine, Form::GarbageLine, Form::TwoByte};
const char* FormName(Form f) {
  switch (f) {
    case Form::Cut: return "cut to 40 %";
    case Form::Short: return "its first three lines";
    case Form::MissingLine: return "a line missing";
    case Form::GarbageLine: return "a line of garbage";
    case Form::TwoByte: return "saved as UTF-16LE with its mark";
  }
  return "";
}

struct KindCase {
  UserFileKind kind;
  std::string file;             // under the program folder
  std::function<void()> write;  // the program's own writer
  std::function<bool()> told;   // the kind's reader: true when it tells the file damaged
  std::size_t line = 2;         // the line missing, or holding the garbage
  bool garbagePutIn = false;    // lines of free text: the garbage line goes in between them
  // Forms that are whole files of the kind by nature, and why.
  std::vector<std::pair<Form, const char*>> whole;
};

std::string Damaged(const std::string& sound, Form form, const KindCase& c) {
  std::vector<std::string> lines = SplitCrLfLines(sound);
  switch (form) {
    case Form::Cut: {
      std::string cut = sound.substr(0, sound.size() * 4 / 10);
      if (!cut.empty() && cut.back() == '\n') cut.pop_back();  // cut inside a line
      return cut;
    }
    case Form::Short: lines.resize(std::min<std::size_t>(lines.size(), 3)); return JoinCrLfLines(lines);
    case Form::MissingLine: return WithoutLine(lines, c.line);
    case Form::GarbageLine:
      if (c.garbagePutIn)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(c.line - 1), "x 7 ?? zz");
      else
        lines[c.line - 1] = "x 7 ?? zz";
      return JoinCrLfLines(lines);
    case Form::TwoByte: return Utf16LeWithMark(sound);
  }
  return sound;
}

// Months 1, 3, 5; even days; weekday 3 off; the draws 100..900 chosen.
SearchSettings IssueSearchSettings() {
  SearchSettings st;
  for (int m = 1; m <= 12; ++m) st.MonthOn[m] = m == 1 || m == 3 || m == 5;
  for (int d = 1; d <= 31; ++d) st.DayOn[d] = d % 2 == 0;
  st.WeekdayOn[3] = false;
  st.AllDrawsChosen = false;
  st.SelectionChosen = true;
  st.FirstDraw = 100;
  st.LastDraw = 900;
  return st;
}

class UserFilesTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    for (const char* folder : {"zemo", "andor", "ridotti", "piramide", "immagini/Natale", "giocate"})
      std::filesystem::create_directories(File(folder));
  }
  bool Noted(const char* relativePath) const {
    const auto& d = s_.shell.DamagedFiles;
    return std::any_of(d.begin(), d.end(), [&](const auto& n) { return n.file == relativePath; });
  }
  std::vector<std::string> DrawLines(int count) const { return testing_archive::Lines(testing_archive::MakeDraws(count)); }

  std::vector<KindCase> Cases() {
    std::vector<KindCase> cases;
    cases.push_back({UserFileKind::SavedSystem, "kvt/sano.cna",
                     [this] {
                       FillStore(20);
                       s_.system.SaveColumnsWithSystem = 1;
                       s_.system.CurrentSystemName = "sano";
                       ASSERT_TRUE(WriteSystemFile(s_));
                     },
                     [this] {
                       SavedSystem summary;
                       return !ReadSavedSystemSummary(s_, "sano", summary) || !IsReadableSavedSystem(summary);
                     },
                     5, false, {}});
    cases.push_back({UserFileKind::PersonalReducedTable, "ridotti/mio.rid",
                     [this] {
                       std::vector<ColumnNumbers> columns;
                       for (std::uint8_t k = 1; k <= 6; ++k)
                         columns.push_back({1, 2, 3, 4, static_cast<std::uint8_t>(4 + k)});
                       ASSERT_EQ(SavePersonalReduced(s_, "mio", 10, 0, 3, columns), WriteResult::Ok);
                     },
                     [this] { return LoadPersonalReduced(s_, "mio").status != EditorLoad::Status::Ok; }, 7, false, {}});
    cases.push_back({UserFileKind::DrawArchive, "zemo/archivio2.cna",
                     [this] { Write(File("zemo/archivio2.cna"), JoinCrLfLines(DrawLines(9))); },
                     [this] {
                       std::vector<DrawNumbers> draws;
                       DrawLineFaults faults;
                       return !ReadDrawNumbers(File("zemo/archivio2.cna"), draws, &faults) || faults.badLines > 0 ||
                              faults.badDates > 0;
                     },
                     4, false,
                     {{Form::Short, "an archive of fewer draws is an archive"},
                      {Form::MissingLine, "an archive of fewer draws is an archive"}}});
    cases.push_back({UserFileKind::PersonalArchive, "zemo/mio.cna",
                     [this] {
                       std::vector<PersonalArchiveRow> rows;
                       for (const std::string& l : DrawLines(9)) rows.push_back(ParsePersonalArchiveLine(l));
                       ASSERT_TRUE(SavePersonalArchive(s_, "mio", rows, std::vector<bool>(rows.size(), true)));
                     },
                     [this] {
                       std::vector<PersonalArchiveRow> rows;
                       std::string notice;
                       return !LoadPersonalArchiveRows(s_, "mio", rows, &notice) || !notice.empty();
                     },
                     4, false,
                     {{Form::Short, "an archive of fewer draws is an archive"},
                      {Form::MissingLine, "an archive of fewer draws is an archive"}}});
    cases.push_back({UserFileKind::FilterMatrix, "andor/m.cac",
                     [this] {
                       FilterColumnList rows;
                       for (int r = 1; r <= 3; ++r) {
                         std::array<Byte, 56> n{};
                         for (int x = r; x <= r + 4; ++x) n[static_cast<std::size_t>(x)] = 1;
                         rows.Row(r).numbers = FilterNumbersText(n);
                         rows.Row(r).pointsAccepted = "1";
                       }
                       ASSERT_TRUE(SaveFilterMatrix(s_, rows, "m"));
                     },
                     [this] {
                       s_.shell.ChosenFileName = "m.cac";
                       FilterColumnList rows;
                       FilterColumnEdit edit;
                       return LoadFilterMatrix(s_, rows, edit) == MatrixLoad::Tampered;
                     },
                     2, false, {}});
    cases.push_back({UserFileKind::ReceiptColours, "piramide/cedolag.txt",
                     [this] {
                       std::vector<std::string> lines(13, " 255");
                       for (const char* t : {"Bar Sport", "via Roma 1", "Auguri"}) lines.emplace_back(t);
                       ASSERT_TRUE(WriteColourFileLines(s_.home, ColourFileOf(ReceiptColourForm::Receipt), lines));
                     },
                     [this] { return !ReadColourFile(s_.home, ReceiptColourForm::Receipt).Whole(); }, 2, false, {}});
    cases.push_back({UserFileKind::PyramidScheme, "piramide/p_x.psc",
                     [this] {
                       PyramidScheme p;
                       for (int k = 1; k <= 27; ++k) p.states[static_cast<std::size_t>(k)] = 1;
                       p.lefts.fill(8.47f);
                       ASSERT_EQ(WritePyramidSchemeFile(File("piramide/p_x.psc"), p), WriteResult::Ok);
                     },
                     [this] { return !PyramidSchemeDamage(File("piramide/p_x.psc")).empty(); }, 170, false, {}});
    cases.push_back({UserFileKind::CrosswordScheme, "andor/alfa.sck",
                     [this] {
                       CrosswordScheme scheme;
                       scheme.cells.assign(25, kEmptyCell);
                       Write(File("andor/alfa.sck"), SchemeFileBytes(scheme));
                     },
                     [this] { return !ReadSchemeFile(File("andor/alfa.sck")).complete(); }, 6, false, {}});
    const std::vector<ParticipantRow> people = {{"1", "Rossi Mario", "06 111", "Via Roma 1", "nota uno"},
                                                {"2", "Bianchi Anna", "06 222", "Via Po 2", "nota due"},
                                                {"3", "Verdi Luca", "06 333", "Via Tevere 3", "nota tre"}};
    cases.push_back({UserFileKind::ParticipantsDatabase, "zemo/Clienti.txt",
                     [this, people] { ASSERT_EQ(WriteParticipants(s_, people), WriteResult::Ok); },
                     [this] {
                       std::string damage;
                       ReadParticipants(s_, &damage);
                       return !damage.empty();
                     },
                     6, false, {}});
    cases.push_back({UserFileKind::ParticipantCard, "kvt/alfa.par",
                     [this, people] { ASSERT_EQ(SaveCard(s_, *CardOfEntry("alfa.sse"), people), WriteResult::Ok); },
                     [this] {
                       std::string damage;
                       LoadCard(s_, *CardOfEntry("alfa.sse"), nullptr, &damage);
                       return !damage.empty();
                     },
                     3, true, {}});
    cases.push_back({UserFileKind::SlipSettings, "zemo/generic5.txt",
                     [this] { Write(File("zemo/generic5.txt"), SlipCalibrationBytes(SlipCalibration{}, 0)); },
                     [this] {
                       s_.shell.DamagedFiles.clear();
                       NoteDamagedPrintSettings(s_);
                       return Noted(kFiveSlipCalibrationFile);
                     },
                     1, false,
                     {{Form::Short, "the file has two lines"},
                      {Form::Cut, "cut in line 2, whose nineteen values no reader takes: line 1 is whole"}}});
    cases.push_back({UserFileKind::PictureChoice, "immagini/Natale/cartac.txt",
                     [this] {
                       PictureState state(kReceiptChoiceForm);
                       state.CategoryFolder = "Natale\\";
                       ASSERT_TRUE(SavePictureChoice(s_.home, state));
                     },
                     [this] {
                       PictureState state(kReceiptChoiceForm);
                       state.CategoryFolder = "Natale\\";
                       std::string damage;
                       ReadPictureChoice(s_.home, state, &damage);
                       return !damage.empty();
                     },
                     2, false, {}});
    cases.push_back({UserFileKind::SettingsFile, "zemo/couscit2.txt",
                     [this] { Write(File("zemo/couscit2.txt"), ThreeSettingsBytes(s_.settings)); },
                     [this] {
                       s_.shell.DamagedFiles.clear();
                       ReadSettingsFiles(s_);
                       return Noted(kThreeSettingsFile);
                     },
                     1, false, {{Form::Short, "the file has one line"}}});
    cases.push_back({UserFileKind::ConditionSheet, "giocate/Scheda.cne",
                     [this] {
                       GroupFlags off;
                       off.fill(1);
                       ASSERT_EQ(WriteConditionSheetFile(s_, "Scheda", off), WriteResult::Ok);
                     },
                     [this] {
                       GroupFlags read;
                       const std::string damage = ReadConditionSheetFile(s_, "Scheda", read);
                       // Nothing of a damaged sheet is taken: every group on.
                       if (!damage.empty()) {
                         EXPECT_EQ(read, GroupFlags{});
                       }
                       return !damage.empty();
                     },
                     3, false, {}});
    cases.push_back({UserFileKind::SearchSettings, "zemo/Ricerca.txt",
                     [this] { ASSERT_TRUE(SaveSearchSettings(s_, IssueSearchSettings())); },
                     [this] {
                       SearchSettings read;
                       const std::string damage = LoadSearchSettings(s_, read);
                       if (!damage.empty()) {
                         EXPECT_EQ(read, SearchSettings{});
                       }
                       return !damage.empty();
                     },
                     13, false, {}});
    cases.push_back({UserFileKind::CrosswordNumberPool, "andor/casual.txt",
                     [this] {
                       PoolGrid pool{};
                       pool(0, 0) = 1;
                       pool(0, 1) = 2;
                       pool(3, 4) = 1;
                       RandomFileValues values;
                       values.sliders = {5, 10, 0};
                       values.shares = 3;
                       ASSERT_TRUE(WriteRandomFile(s_.home, pool, values));
                     },
                     [this] {
                       const RandomFileRead read = ReadRandomFile(s_.home);
                       if (!read.damage.empty()) {
                         EXPECT_FALSE(read.ok);
                         EXPECT_FALSE(read.sharesRead);
                         EXPECT_EQ(read.sliderSet, (std::array<bool, 3>{}));
                       }
                       return !read.damage.empty();
                     },
                     2, false, {}});
    return cases;
  }
};

TEST_F(UserFilesTest, EveryKindOfTheCatalogueTellsEachDamagedFormAndChangesNothing) {
  const std::vector<KindCase> cases = Cases();
  ASSERT_EQ(UserFileRules().size(), cases.size());
  for (const UserFileRule& rule : UserFileRules()) {
    const auto c = std::find_if(cases.begin(), cases.end(), [&](const KindCase& k) { return k.kind == rule.kind; });
    ASSERT_NE(c, cases.end()) << rule.files << ": a kind of the catalogue with no case here";
    SCOPED_TRACE(rule.files);
    EXPECT_NE(std::string(rule.whole), "");
    EXPECT_NE(std::string(rule.refusal), "");
    c->write();
    const std::string sound = Read(File(c->file));
    ASSERT_FALSE(sound.empty());
    EXPECT_FALSE(c->told()) << "the sound file";
    for (Form form : kForms) {
      SCOPED_TRACE(FormName(form));
      const std::string bytes = Damaged(sound, form, *c);
      const auto whole = std::find_if(c->whole.begin(), c->whole.end(), [&](const auto& w) { return w.first == form; });
      if (bytes == sound) {
        EXPECT_NE(whole, c->whole.end()) << "the form is the sound file itself";
        continue;
      }
      Write(File(c->file), bytes);
      if (whole != c->whole.end())
        EXPECT_FALSE(c->told()) << whole->second;
      else
        EXPECT_TRUE(c->told());
      EXPECT_EQ(Read(File(c->file)), bytes);
    }
    Write(File(c->file), sound);
    EXPECT_FALSE(c->told()) << "the sound file again";
  }
}

// The damage words the rules share.
TEST(UserFileWords, CountsLinesAndQuotesTheLine) {
  EXPECT_EQ(LineCountDamage(1, 330), "1 riga invece di 330");
  EXPECT_EQ(LineCountDamage(173, 330), "173 righe invece di 330");
  EXPECT_EQ(LineDamage(170, "non è una posizione", std::string(50, 'x')),
            "la riga 170 non è una posizione: \"" + std::string(40, 'x') + "\"");
}

}  // namespace
}  // namespace kvt::testing
