// The catalogue of the files the user keeps, walked kind by kind: the
// program's own writer makes a sound file, then its cut, short,
// missing-line and garbage-line forms go through the kind's real reader,
// which tells each, and none of them is changed by the reading.
#include "core/user_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>

#include "../archive/archive_fixture.h"
#include "../system/system_fixture.h"
#include "../crossword/crossword_fixture.h"
#include "../support/file_lines.h"
#include "../support/temp_home.h"
#include "core/safe_file.h"
#include "core/scoped_hook.h"
#include "analysis/scrutiny.h"
#include "archive/personal_archives.h"
#include "archive/search_settings.h"
#include "conditions/assistants/condition_sheet.h"
#include "archive/startup_statistics.h"
#include "conditions/editors/filtercolumns/filter_column_rows.h"
#include "conditions/editors/filtercolumns/filter_matrix_file.h"
#include "conditions/editors/picchetto_panels.h"
#include "conditions/editors/picchetto_tables.h"
#include "conditions/editors/recent_draw_conditions.h"
#include "core/settings_files.h"
#include "crossword/cell_codes.h"
#include "crossword/crossword_development.h"
#include "crossword/crossword_pool.h"
#include "crossword/crossword_scrutiny.h"
#include "crossword/crossword_schemes.h"
#include "printing/participants.h"
#include "printing/prize_poster.h"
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

// A new form needs an entry in kForms to be run at all, a text in FormName and a branch in
// Damaged. Neither switch has a default: past its end FormName returns an empty text and Damaged
// returns the sound bytes, which the test would then take for a file the form did not change.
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

// One kind's part in the walk. The test calls write once, keeps the bytes it finds in file, then
// calls told for the sound bytes, for each damaged form and for the sound bytes again. The
// functions capture the fixture, so a case can be used only while its test runs.
struct KindCase {
  UserFileKind kind;
  std::string file;             // under the program folder
  std::function<void()> write;  // the program's own writer
  // Called many times on the same path with different contents, so it must read the disk afresh
  // and must not rely on what an earlier call left behind.
  std::function<bool()> told;   // the kind's reader: true when it tells the file damaged
  // Counted from 1 and not checked against the file, so it must lie within the lines the writer
  // makes. It is picked per kind so that the garbage falls on a line whose content the reader
  // judges.
  std::size_t line = 2;         // the line missing, or holding the garbage
  bool garbagePutIn = false;    // lines of free text: the garbage line goes in between them
  // Forms that are whole files of the kind by nature, and why.
  std::vector<std::pair<Form, const char*>> whole;
  // The reader gives words of its own (not one fixed refusal), which name
  // the two-byte form.
  bool namesTheForm = true;
};

// Works on bytes in memory and leaves the disk to the caller. The result can equal the sound text,
// as when a file of one line is reduced to its first three; the caller has to look for that.
std::string Damaged(const std::string& sound, Form form, const KindCase& c) {
  std::vector<std::string> lines = SplitCrLfLines(sound);
  switch (form) {
    case Form::Cut: {
      // Whole-number division: 101 bytes give 404 / 10 = 40.
      std::string cut = sound.substr(0, sound.size() * 4 / 10);
      // A cut that happened to fall just after a line end would leave whole lines, a file that is
      // merely shorter. Dropping the LF leaves a lone CR, so the last line stays broken.
      if (!cut.empty() && cut.back() == '\n') cut.pop_back();  // cut inside a line
      return cut;
    }
    // The minimum keeps resize from adding empty lines to a file of one or two.
    case Form::Short: lines.resize(std::min<std::size_t>(lines.size(), 3)); return JoinCrLfLines(lines);
    case Form::MissingLine: return WithoutLine(lines, c.line);
    case Form::GarbageLine:
      if (c.garbagePutIn)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(c.line - 1), "x 7 ?? zz");
      else
        lines[c.line - 1] = "x 7 ?? zz";
      return JoinCrLfLines(lines);
    case Form::TwoByte: return TwoByteForm(sound);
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

// Holds what the cases share between their functions: the words a reader gave and the crossword's
// column store. Both live in the fixture because the locals of Cases() are gone by the time the
// functions run.
class UserFilesTest : public SystemTest {
 protected:
  void SetUp() override {
    SystemTest::SetUp();
    // create_directories makes the folders above as well, so immagini comes with immagini/Natale,
    // and it accepts a folder that is already there.
    for (const char* folder : {"zemo", "andor", "ridotti", "piramide", "picchetto", "immagini/Natale", "giocate"})
      std::filesystem::create_directories(File(folder));
  }
  bool Noted(const char* relativePath) const {
    // Notes stay in the list until someone clears it, so a case that answers through Noted clears
    // DamagedFiles before its read; otherwise the note of the form before would answer for the
    // present one.
    const auto& d = s_.shell.DamagedFiles;
    return std::any_of(d.begin(), d.end(), [&](const auto& n) { return n.file == relativePath; });
  }
  // What the readers told, for the words of the two-byte form: the damage a
  // reader gave, the notes for the start and every message box.
  std::string Told() const {
    // The pieces are joined without separators, which is enough for the searches made on the
    // result: a wording, a NUL, a byte mark.
    std::string all = words_;
    for (const auto& n : s_.shell.DamagedFiles) all += n.kept;
    for (const MessageRequest& m : hooks_.messages)
      for (const std::string& l : m.lines) all += l;
    return all;
  }
  // Some cases answer with !words_.empty(), so a text left here by an earlier read would count as
  // damage. The walk clears it before each damaged form.
  std::string words_;
  // Filled by the crossword case's write and left as it is by its told, so that every damaged
  // index is held against the same column count.
  ColumnsState crosswordColumns_;  // the store the crossword's index is read against
  std::vector<std::string> DrawLines(int count) const { return testing_archive::Lines(testing_archive::MakeDraws(count)); }

  // Entries are filled by position: kind, file, write, told, line, garbagePutIn, whole,
  // namesTheForm; trailing values left out take the defaults of KindCase. A failing ASSERT inside
  // a write leaves that function only, and the walk goes on to its own checks of the file.
  std::vector<KindCase> Cases() {
    std::vector<KindCase> cases;
    cases.push_back({UserFileKind::SavedSystem, "kvt/sano.cna",
                     [this] {
                       FillStore(20);
                       s_.system.SaveColumnsWithSystem = 1;
                       // The name ties the steps together: the writer takes it from the state, the
                       // reader gets it as an argument, and the case's path is kvt/sano.cna.
                       s_.system.CurrentSystemName = "sano";
                       ASSERT_TRUE(WriteSystemFile(s_));
                     },
                     [this] {
                       SavedSystem summary;
                       // Two ways to be told damaged: the summary cannot be read, or it is read
                       // but judged not readable as a saved system.
                       return !ReadSavedSystemSummary(s_, "sano", summary) || !IsReadableSavedSystem(summary);
                     },
                     5, false, {}, false});
    cases.push_back({UserFileKind::PersonalReducedTable, "ridotti/mio.rid",
                     [this] {
                       std::vector<ColumnNumbers> columns;
                       // Six columns that share 1 2 3 4 and end in 5 to 10, so no number goes
                       // beyond the 10 handed to the writer.
                       for (std::uint8_t k = 1; k <= 6; ++k)
                         columns.push_back({1, 2, 3, 4, static_cast<std::uint8_t>(4 + k)});
                       ASSERT_EQ(SavePersonalReduced(s_, "mio", 10, 0, 3, columns), WriteResult::Ok);
                     },
                     [this] { return LoadPersonalReduced(s_, "mio").status != EditorLoad::Status::Ok; }, 7, false, {},
                     false});
    cases.push_back({UserFileKind::DrawArchive, "zemo/archivio2.cna",
                     [this] { Write(File("zemo/archivio2.cna"), JoinCrLfLines(DrawLines(9))); },
                     [this] {
                       std::vector<DrawNumbers> draws;
                       DrawLineFaults faults;
                       // The read can succeed and still have met bad lines, which are counted in
                       // faults rather than ending it. So the answer has to look at the counts as
                       // well as the return value.
                       const bool read = ReadDrawNumbers(File("zemo/archivio2.cna"), draws, &faults);
                       words_ = DrawLineFaultWords(faults);
                       return !read || faults.badLines > 0 || faults.badDates > 0;
                     },
                     4, false,
                     {{Form::Short, "an archive of fewer draws is an archive"},
                      {Form::MissingLine, "an archive of fewer draws is an archive"}}});
    cases.push_back({UserFileKind::PersonalArchive, "zemo/mio.cna",
                     [this] {
                       std::vector<PersonalArchiveRow> rows;
                       for (const std::string& l : DrawLines(9)) rows.push_back(ParsePersonalArchiveLine(l));
                       // One flag per row, all set, so the vector has to be as long as rows.
                       ASSERT_TRUE(SavePersonalArchive(s_, "mio", rows, std::vector<bool>(rows.size(), true)));
                     },
                     [this] {
                       std::vector<PersonalArchiveRow> rows;
                       std::string notice;
                       const bool read = LoadPersonalArchiveRows(s_, "mio", rows, &notice);
                       words_ = notice;
                       // A notice counts as telling even when rows were loaded: a damaged line
                       // need not make the whole load fail.
                       return !read || !notice.empty();
                     },
                     4, false,
                     {{Form::Short, "an archive of fewer draws is an archive"},
                      {Form::MissingLine, "an archive of fewer draws is an archive"}}});
    cases.push_back({UserFileKind::FilterMatrix, "andor/m.cac",
                     [this] {
                       FilterColumnList rows;
                       for (int r = 1; r <= 3; ++r) {
                         // 56 places, so that a number is its own index and place 0 stays unused.
                         // Row 1 marks 1 to 5, row 2 marks 2 to 6 and row 3 marks 3 to 7.
                         std::array<Byte, 56> n{};
                         for (int x = r; x <= r + 4; ++x) n[static_cast<std::size_t>(x)] = 1;
                         rows.Row(r).numbers = FilterNumbersText(n);
                         rows.Row(r).pointsAccepted = "1";
                       }
                       ASSERT_TRUE(SaveFilterMatrix(s_, rows, "m"));
                     },
                     [this] {
                       // The loader is given no path; the file to open is named through the shell
                       // state, so this has to come before the call. Any result other than
                       // Tampered counts here as not told.
                       s_.shell.ChosenFileName = "m.cac";
                       FilterColumnList rows;
                       FilterColumnEdit edit;
                       return LoadFilterMatrix(s_, rows, edit) == MatrixLoad::Tampered;
                     },
                     2, false, {}, false});
    cases.push_back({UserFileKind::ReceiptColours, "piramide/cedolag.txt",
                     [this] {
                       std::vector<std::string> lines(13, " 255");
                       for (const char* t : {"Bar Sport", "via Roma 1", "Auguri"}) lines.emplace_back(t);
                       ASSERT_TRUE(WriteColourFileLines(s_.home, ColourFileOf(ReceiptColourForm::Receipt), lines));
                     },
                     [this] {
                       const auto read = ReadColourFile(s_.home, ReceiptColourForm::Receipt);
                       // Taken before the answer, so that the walk can search the words for the
                       // two-byte form.
                       words_ = read.damage;
                       return !read.Whole();
                     },
                     2, false, {}});
    cases.push_back({UserFileKind::PyramidScheme, "piramide/p_x.psc",
                     [this] {
                       PyramidScheme p;
                       // The states are used from index 1 to 27, and each gets the same value; the
                       // left positions are filled alike. With the good values all equal, a
                       // damaged line is the one thing that differs.
                       for (int k = 1; k <= 27; ++k) p.states[static_cast<std::size_t>(k)] = 1;
                       p.lefts.fill(8.47f);
                       ASSERT_EQ(WritePyramidSchemeFile(File("piramide/p_x.psc"), p), WriteResult::Ok);
                     },
                     [this] {
                       words_ = PyramidSchemeDamage(File("piramide/p_x.psc"));
                       return !words_.empty();
                     },
                     170, false, {}});
    cases.push_back({UserFileKind::CrosswordScheme, "andor/alfa.sck",
                     [this] {
                       CrosswordScheme scheme;
                       scheme.cells.assign(25, kEmptyCell);
                       Write(File("andor/alfa.sck"), SchemeFileBytes(scheme));
                     },
                     [this] {
                       const auto read = ReadSchemeFile(File("andor/alfa.sck"));
                       words_ = read.damage;
                       return !read.complete();
                     },
                     6, false, {}});
    // A local of Cases(), so the two cases below capture it by value; a reference would dangle
    // once the list is returned.
    const std::vector<ParticipantRow> people = {{"1", "Rossi Mario", "06 111", "Via Roma 1", "nota uno"},
                                                {"2", "Bianchi Anna", "06 222", "Via Po 2", "nota due"},
                                                {"3", "Verdi Luca", "06 333", "Via Tevere 3", "nota tre"}};
    cases.push_back({UserFileKind::ParticipantsDatabase, "zemo/Clienti.txt",
                     [this, people] { ASSERT_EQ(WriteParticipants(s_, people), WriteResult::Ok); },
                     [this] {
                       // The rows returned are dropped: damage is told through the words alone, so
                       // an empty text means a sound file.
                       ReadParticipants(s_, &words_);
                       return !words_.empty();
                     },
                     6, false, {}});
    // The card is asked for by the name of the system's file, alfa.sse, and is kept as alfa.par
    // beside it. The lines are free text, so the garbage is put in before the third line and
    // shifts the rest.
    cases.push_back({UserFileKind::ParticipantCard, "kvt/alfa.par",
                     [this, people] { ASSERT_EQ(SaveCard(s_, *CardOfEntry("alfa.sse"), people), WriteResult::Ok); },
                     [this] {
                       LoadCard(s_, *CardOfEntry("alfa.sse"), nullptr, &words_);
                       return !words_.empty();
                     },
                     3, true, {}});
    cases.push_back({UserFileKind::SlipSettings, "zemo/generic5.txt",
                     [this] { Write(File("zemo/generic5.txt"), SlipCalibrationBytes(SlipCalibration{}, 0)); },
                     [this] {
                       // NoteDamagedPrintSettings also covers the print options and the draw
                       // choice further down, so the answer looks for this file's name alone after
                       // the list is emptied.
                       s_.shell.DamagedFiles.clear();
                       NoteDamagedPrintSettings(s_);
                       return Noted(kFiveSlipCalibrationFile);
                     },
                     1, false,
                     {{Form::Short, "the file has two lines"},
                      {Form::Cut, "cut in line 2, whose nineteen values no reader takes: line 1 is whole"}},
                     false});
    cases.push_back({UserFileKind::PictureChoice, "immagini/Natale/cartac.txt",
                     [this] {
                       PictureState state(kReceiptChoiceForm);
                       state.CategoryFolder = "Natale\\";
                       ASSERT_TRUE(SavePictureChoice(s_.home, state));
                     },
                     [this] {
                       // A fresh state is used for reading, so the category must be set again;
                       // without it the reader would look for another file. The folder name
                       // carries a closing backslash in the state, while the file is found under
                       // immagini/Natale.
                       PictureState state(kReceiptChoiceForm);
                       state.CategoryFolder = "Natale\\";
                       ReadPictureChoice(s_.home, state, &words_);
                       return !words_.empty();
                     },
                     2, false, {}});
    cases.push_back({UserFileKind::SettingsFile, "zemo/couscit2.txt",
                     [this] { Write(File("zemo/couscit2.txt"), ThreeSettingsBytes(s_.settings)); },
                     [this] {
                       s_.shell.DamagedFiles.clear();
                       // Reads the settings files together, so again one name is picked out of the
                       // notes.
                       ReadSettingsFiles(s_);
                       return Noted(kThreeSettingsFile);
                     },
                     1, false, {{Form::Short, "the file has one line"}}, false});
    cases.push_back({UserFileKind::ConditionSheet, "giocate/Scheda.cne",
                     [this] {
                       // Every group is written as off, the opposite of the state a damaged sheet
                       // must leave. One flag taken from a damaged file would show as a 1 in the
                       // comparison below.
                       GroupFlags off;
                       off.fill(1);
                       ASSERT_EQ(WriteConditionSheetFile(s_, "Scheda", off), WriteResult::Ok);
                     },
                     [this] {
                       GroupFlags read;
                       const std::string damage = ReadConditionSheetFile(s_, "Scheda", read);
                       words_ = damage;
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
                       words_ = damage;
                       if (!damage.empty()) {
                         // A reader that filled the settings line by line before meeting the
                         // damage would fail here: the result must equal settings that were never
                         // loaded.
                         EXPECT_EQ(read, SearchSettings{});
                       }
                       return !damage.empty();
                     },
                     13, false, {}});
    cases.push_back({UserFileKind::CrosswordNumberPool, "andor/casual.txt",
                     [this] {
                       // A few filled cells, two sliders above zero and a share count give the
                       // file content of each sort, so a partial read would have something to hand
                       // over.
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
                       words_ = read.damage;
                       if (!read.damage.empty()) {
                         // The three parts of the result are checked apart, because a reader could
                         // refuse the grid and still pass on the shares or a slider.
                         EXPECT_FALSE(read.ok);
                         EXPECT_FALSE(read.sharesRead);
                         EXPECT_EQ(read.sliderSet, (std::array<bool, 3>{}));
                       }
                       return !read.damage.empty();
                     },
                     2, false, {}});
    cases.push_back({UserFileKind::PrizePoster, "zemo/montepremi.txt",
                     [this] {
                       PosterTexts t;
                       // Each box gets a text of its own, "testo 0", "testo 1" and so on.
                       for (std::size_t i = 0; i < t.size(); ++i) t[i] = "testo " + std::to_string(i);
                       ASSERT_EQ(WritePrizePoster(s_.home, t), WriteResult::Ok);
                     },
                     [this] {
                       std::string damage;
                       const auto items = ReadPrizePoster(s_.home, &damage);
                       words_ = damage;
                       // Nothing of a damaged poster reaches a box.
                       if (!damage.empty()) {
                         EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](const auto& i) { return i.has_value(); }));
                       }
                       return !damage.empty();
                     },
                     2, false, {}});
    cases.push_back({UserFileKind::PrintOptions, "zemo/variestampa.txt",
                     [this] { Write(File("zemo/variestampa.txt"), PrintOptionsBytes({1, 2, 1, 3})); },
                     [this] {
                       s_.shell.DamagedFiles.clear();
                       NoteDamagedPrintSettings(s_);
                       return Noted(kPrintOptionsFile);
                     },
                     1, false,
                     {{Form::Short, "the file has two lines"},
                      {Form::Cut, "cut in line 2, whose twenty zeros no reader takes: line 1 is whole"}},
                     false});
    cases.push_back({UserFileKind::DrawChoice, "zemo/orastampa.txt",
                     [this] { Write(File("zemo/orastampa.txt"), DrawChoiceBytes(2)); },
                     [this] {
                       s_.shell.DamagedFiles.clear();
                       NoteDamagedPrintSettings(s_);
                       return Noted(kDrawChoiceFile);
                     },
                     1, false, {{Form::Short, "the file has one line"}}, false});
    cases.push_back({UserFileKind::UniversalCalibration, "zemo/prova.txx",
                     [this] {
                       // The reader finds the file through this name in the settings, not through
                       // a path, so told depends on write having run before it.
                       s_.settings.UniversalCalibrationName = "prova";
                       Write(File("zemo/prova.txx"),
                             UniversalCalibrationBytes({1340, 1590, 450, 400, 170, 1000, 1, 210}, {400, 400, 2, 1}));
                     },
                     [this] {
                       SlipCalibration c;
                       return !ReadUniversalCalibration(s_, c);
                     },
                     2, false, {{Form::Short, "the file has two lines"}}, false});
    cases.push_back({UserFileKind::ViewerCount, "zemo/DistInVert.txt",
                     [this] { ASSERT_TRUE(WriteViewerCount(File("zemo/DistInVert.txt"), 5)); },
                     [this] {
                       std::string damage;
                       const int count = OpenViewerCount(s_, nullptr, &damage);
                       words_ = damage;
                       if (!damage.empty()) {
                         // On damage the count must be the default, not the 5 that was saved nor a
                         // number pieced together from a broken line. The file with its one line
                         // removed is empty and passes as whole.
                         EXPECT_EQ(count, kViewerCountDefault);
                       }
                       return !damage.empty();
                     },
                     1, false,
                     {{Form::Short, "the file has one line"},
                      {Form::MissingLine, "empty, as the editor's opening makes it"}}});
    cases.push_back({UserFileKind::WinningColumn, "zemo/colonnavincente.txt",
                     [this] {
                       Marks marks;
                       // Marks the multiples of 7 up to 49, seven in all, and writes 0 for the
                       // other numbers.
                       for (int n = 1; n <= 55; ++n) marks[n] = n % 7 == 0 ? 1 : 0;
                       ASSERT_TRUE(SaveWinningMarks(s_, marks));
                     },
                     [this] {
                       Marks marks;
                       // A 9 is never written by this case, and the sound file holds 0 for number
                       // 3. If the 9 is still there after a damaged read, the reader did not store
                       // what it had read so far.
                       marks[3] = 9;
                       std::string damage;
                       LoadWinningMarks(s_, marks, &damage);
                       words_ = damage;
                       if (!damage.empty()) {
                         EXPECT_EQ(marks[3], 9) << "nothing of it taken";
                       }
                       return !damage.empty();
                     },
                     6, false,
                     {{Form::Short, "a shorter file reads as far as it goes"},
                      {Form::MissingLine, "a shorter file reads as far as it goes"}}});
    cases.push_back({UserFileKind::PicchettoTables, "picchetto/picchetto.txt",
                     [this] {
                       ConditionsState c;
                       // Every cell gets a value of its own, as n stays below 100: table 2, number
                       // 7 holds 207 and table 10, number 55 holds 1055.
                       for (int p = 1; p <= 10; ++p)
                         for (int n = 1; n <= 55; ++n) c.PicchettoTable(p, n) = p * 100 + n;
                       ASSERT_EQ(WritePicchetti(File("picchetto/picchetto.txt"), c), WriteResult::Ok);
                     },
                     [this] {
                       ConditionsState c;
                       // The file holds 101 here and 102 in the next cell. After a damaged read
                       // the first must still be 9 and the second 0, which shows that neither a
                       // preset nor an untouched cell was overwritten.
                       c.PicchettoTable(1, 1) = 9;
                       words_ = ReadPicchetti(File("picchetto/picchetto.txt"), c);
                       if (!words_.empty()) {
                         EXPECT_EQ(c.PicchettoTable(1, 1), 9) << "nothing of it taken";
                         EXPECT_EQ(c.PicchettoTable(1, 2), 0) << "nothing of it taken";
                       }
                       return !words_.empty();
                     },
                     8, false, {}});
    cases.push_back({UserFileKind::CrosswordIndex, "andor/nomecruc.s2k",
                     [this] {
                       CrosswordState cw;
                       FillCrossword(cw, 6, 6);
                       cw.CrosswordMode = 2;
                       // The capacity is set and the store allocated before the run, which puts
                       // its columns there.
                       crosswordColumns_.StoreCapacity = 1000;
                       crosswordColumns_.ColumnsStore.Allocate(crosswordColumns_.StoreCapacity);
                       ReducedState reduced;
                       std::atomic<bool> stop{false};
                       CrosswordRunProgress progress;
                       // One run makes both halves of the case: the index file on disk and the
                       // columns in the store it refers to.
                       const CrosswordRunResult r = RunCrosswordDevelopment(
                           {cw, s_.home, File("andor/nomecruc.s2k")}, crosswordColumns_, reduced, stop, progress);
                       ASSERT_FALSE(r.Stopped());
                       // With an empty store the fit test in told would have nothing to compare
                       // the index with.
                       ASSERT_GT(crosswordColumns_.StoredColumnCount, 0);
                     },
                     [this] {
                       const CrosswordIndex index = ReadCrosswordIndex(File("andor/nomecruc.s2k"));
                       words_ = index.damage;
                       // An index can read without damage and still not belong to the store, so
                       // its fit with the stored column count is part of the answer.
                       return !index.damage.empty() ||
                              !CrosswordIndexFits(index, crosswordColumns_.StoredColumnCount);
                     },
                     2, false, {}, true});
    cases.push_back({UserFileKind::PicchettoPanelFile, "picchetto/mio.txt",
                     [this] {
                       PicchettoPanel p;
                       p.activation = 1;
                       // Three entries with the same content give the file several like groups of
                       // lines, so a line missing from one of them puts the following ones out of
                       // step.
                       p.entries.resize(3);
                       for (PicchettoSumEntry& e : p.entries) {
                         e.bounds[0] = {10, 20, 0, 0};
                         e.levels[0] = 1;
                         e.numbers[4] = 1;
                         e.mode = 2;
                       }
                       ASSERT_EQ(WritePanelFile(File("picchetto/mio.txt"), p), WriteResult::Ok);
                     },
                     [this] {
                       PicchettoPanel p;
                       const bool read = ReadPanelFile(File("picchetto/mio.txt"), p, words_);
                       // The return value decides here; the words are filled beside it for the
                       // search for the two-byte form.
                       return !read;
                     },
                     3, false, {}});
    return cases;
  }
};

TEST_F(UserFilesTest, EveryKindOfTheCatalogueTellsEachDamagedFormAndChangesNothing) {
  const std::vector<KindCase> cases = Cases();
  // Goes through the catalogue's rules, not through the cases, so a kind added to the catalogue
  // without a case stops the test instead of going unnoticed. Kinds marked as not read back are
  // passed over.
  for (const UserFileRule& rule : UserFileRules()) {
    if (rule.readBack == ReadBack::No) continue;
    const auto c = std::find_if(cases.begin(), cases.end(), [&](const KindCase& k) { return k.kind == rule.kind; });
    ASSERT_NE(c, cases.end()) << rule.files << ": a kind of the catalogue with no case here";
    SCOPED_TRACE(rule.files);
    EXPECT_NE(std::string(rule.whole), "");
    EXPECT_NE(std::string(rule.refusal), "");
    c->write();
    // The sound bytes come from the program's own writer, so a change of format reaches the
    // damaged forms without an edit here.
    const std::string sound = Read(File(c->file));
    ASSERT_FALSE(sound.empty());
    // Without this check a reader that calls everything damaged would pass all the forms below.
    EXPECT_FALSE(c->told()) << "the sound file";
    EXPECT_EQ(UserFileKindOf(File(c->file)), rule.kind) << "the case's file is of its kind";
    for (Form form : kForms) {
      SCOPED_TRACE(FormName(form));
      const std::string bytes = Damaged(sound, form, *c);
      const auto whole = std::find_if(c->whole.begin(), c->whole.end(), [&](const auto& w) { return w.first == form; });
      // Where a form changes nothing there is no damage to tell. That is allowed only if the case
      // lists the form as whole: a one-line file cut to its first three lines, for example.
      if (bytes == sound) {
        EXPECT_NE(whole, c->whole.end()) << "the form is the sound file itself";
        continue;
      }
      Write(File(c->file), bytes);
      // Cleared for each form, or the words and message boxes of the form before would be searched
      // as if they belonged to this one.
      words_.clear();
      hooks_.messages.clear();
      if (whole != c->whole.end())
        EXPECT_FALSE(c->told()) << whole->second;
      else
        EXPECT_TRUE(c->told());
      // Compared with the damaged bytes, not the sound ones: a reader must neither repair nor
      // rewrite what it refuses.
      EXPECT_EQ(Read(File(c->file)), bytes);
      if (form == Form::TwoByte) {
        // Told in words, never by quoting what it reads as.
        const std::string told = Told();
        // Three traces of a quoted line: the NUL that goes with each plain letter in UTF-16, the
        // mark as raw bytes, and the mark as it looks once converted from Windows-1252.
        EXPECT_EQ(told.find('\0'), std::string::npos) << told;
        EXPECT_EQ(told.find("\xff\xfe"), std::string::npos) << told;
        EXPECT_EQ(told.find("ÿþ"), std::string::npos) << told;
        if (c->namesTheForm) {
          EXPECT_NE(told.find(kTwoByteText), std::string::npos) << told;
        }
      }
    }
    Write(File(c->file), sound);
    // words_ is not cleared here. For the kinds that answer with !words_.empty(), reading a sound
    // file must therefore empty the words left by the last damaged form.
    EXPECT_FALSE(c->told()) << "the sound file again";
  }
}

// Each kind is named by its place, and the list resolves a file by its
// name in the program folder, without regard to letter case.
TEST(UserFileKinds, EveryFileOfTheProgramFolderResolvesToItsKind) {
  const auto rules = UserFileRules();
  // A kind's number is also its place in the rules, so the order of the list and of the
  // enumeration must change together.
  for (std::size_t k = 0; k < rules.size(); ++k) EXPECT_EQ(static_cast<std::size_t>(rules[k].kind), k);
  TempHome home;
  TempHome elsewhere;
  ScopedHook folder(SetProgramFolder, home.path());
  // An empty optional means that the place is the program's but the name belongs to no kind, as
  // with zemo/nessuno.xyz. Some names are written in other letter case on purpose, such as
  // ZEMO/Arch2030.CNA.
  const std::vector<std::pair<std::string, std::optional<UserFileKind>>> cases = {
      {"zemo/archivio.cna", UserFileKind::DrawArchive},
      {"ZEMO/Arch2030.CNA", UserFileKind::DrawArchive},
      {"zemo/mio.cna", UserFileKind::PersonalArchive},
      {"kvt/grande.sse", UserFileKind::SavedSystem},
      {"giocate/Scheda.cne", UserFileKind::ConditionSheet},
      {"zemo/ricerca.txt", UserFileKind::SearchSettings},
      {"andor/casual.txt", UserFileKind::CrosswordNumberPool},
      {"zemo/montepremi.txt", UserFileKind::PrizePoster},
      {"zemo/Prova.txr", UserFileKind::UniversalCalibration},
      {"immagini/Natale/cartac.txt", UserFileKind::PictureChoice},
      {"help/finestre/Spoglio.html", UserFileKind::ShippedFile},
      {"kvt/.kvt-set-12-34", UserFileKind::ProgramRecord},
      {".kvt-out-12-34", UserFileKind::ProgramRecord},
      {"colonne.txt", UserFileKind::ChosenFile},  // the user's own, beside the program's folders
      {"zemo/nessuno.xyz", std::nullopt},
      {"picchetto/mio.txt", UserFileKind::PicchettoPanelFile},
      {"picchetto/Picchetto.txt", UserFileKind::PicchettoTables},
      {"picchetto/salvpicchetto.txt", UserFileKind::ProgramDataFile},
      {"andor/Salv.txt", UserFileKind::ProgramDataFile},
      {"kvt/kvt.kvt", UserFileKind::ProgramDataFile},
      {"giocate/c123.cna", UserFileKind::ProgramDataFile},
      {"andor/NomeCruc.s2k", UserFileKind::CrosswordIndex},
      {"kvt/mio.txt", std::nullopt},
      // With no category in use the windows keep their choice in immagini itself.
      {"immagini/cartac.txt", UserFileKind::PictureChoice},
      {"immagini/nomefoto.txt", UserFileKind::PictureChoice},
      {"immagini/nomefoto.csv", std::nullopt},
  };
  // Each name is looked up twice. Without a program folder a bare name has nothing to place it by,
  // so .kvt-out-12-34 is a ProgramRecord in the first lookup and a ChosenFile in the second; names
  // with a folder give the same answer both times.
  for (const auto& [rel, kind] : cases) {
    SCOPED_TRACE(rel);
    EXPECT_EQ(UserFileKindOf(home.path() / rel), kind);
    // With no program folder set, as in a test's own folder: found by the
    // program's folder names.
    EXPECT_EQ(UserFileKindIn({}, home.path() / rel), rel.find('/') == std::string::npos ? UserFileKind::ChosenFile : kind);
  }
  // The name begins like one of the program's folders, but the file lies outside the program
  // folder and so counts as the user's choice.
  EXPECT_EQ(UserFileKindOf(elsewhere.path() / "zemo.txt"), UserFileKind::ChosenFile);
}

// A write that names a file of the program folder of no kind is refused in
// the tests (nothing written) and noted; the program notes it and writes it,
// so that no save is lost on the list's account.
TEST(UserFileKinds, AWriteOfAFileOfNoKindIsRefusedInTheTestsAndNoted) {
  TempHome home;
  std::filesystem::create_directories(home.path() / "zemo");
  ScopedHook folder(SetProgramFolder, home.path());
  // A known folder with an ending no kind uses. Notes left by earlier tests are taken away before
  // the first write, so the list checked later holds this test's writes alone.
  const std::filesystem::path none = home.path() / "zemo" / "nessuno.xyz";
  (void)TakeWritesOfNoKind();
  EXPECT_EQ(WriteFileReplacing(none, "x"), WriteResult::Failed);
  {
    ReplacingSet set;
    // The refusal has to last until the end of the set: a caller that ignores the false from
    // AddBytes still gets no Ok from Commit.
    EXPECT_FALSE(set.AddBytes(none, "x"));
    EXPECT_NE(set.Commit(), WriteResult::Ok);
  }
  // Starts as Ok so that the Failed expected below can only come from the call.
  ProgramFileStatus status = ProgramFileStatus::Ok;
  EXPECT_EQ(OpenProgramFileToWrite(home.path(), none, WriteOpening::Append, &status), -1);
  EXPECT_EQ(status, ProgramFileStatus::Failed);
  EXPECT_NE(CreateProgramFileWhenMissing(home.path(), none), ProgramFileStatus::Ok);
  EXPECT_TRUE(TemporaryPathBeside(none).empty());
  EXPECT_FALSE(std::filesystem::exists(none));
  // Nothing at all may lie in the folder, which also rules out a temporary file left by one of the
  // refused attempts.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.path() / "zemo"), {}), 0);
  // Several attempts on one path leave a single entry. Taking the list empties it, as the check
  // after the next write relies on.
  EXPECT_EQ(TakeWritesOfNoKind(), std::vector<std::filesystem::path>{none});
  // A file of a kind is written as ever.
  EXPECT_EQ(WriteFileReplacing(home.path() / "zemo" / "montepremi.txt", "x"), WriteResult::Ok);
  EXPECT_TRUE(TakeWritesOfNoKind().empty());
  {
    // Switches to the program's own behaviour for the inner block: the same write now succeeds,
    // and the path is noted all the same.
    ScopedHook program(SetWritesOfNoKind, NoKindWrites::Noted);
    EXPECT_EQ(WriteFileReplacing(none, "salvato"), WriteResult::Ok);
  }
  EXPECT_TRUE(std::filesystem::exists(none));
  EXPECT_EQ(TakeWritesOfNoKind(), std::vector<std::filesystem::path>{none});
}

// The two-byte form: its mark either way round, or a NUL beside every Latin
// letter; a stray NUL in a line of text is not it.
TEST(UserFileWords, TellsATextSavedInTwoBytesACharacter) {
  // The literals are split because \0 followed by a digit would be read as one octal escape. The
  // lengths are given because a string built from a plain literal ends at its first NUL.
  const struct {
    std::string bytes;
    bool twoByte;
  } cases[] = {
      {TwoByteForm("01-02-03-04-05    01-01-2021\r\n"), true},
      {"\xfe\xff" + std::string("\0" "0\0" "1\0-", 6), true},
      {std::string("0\0" "1\0-\0" "0\0" "2\0", 10), true},
      {std::string("\0" "0\0" "1\0-\0" "0\0" "2", 10), true},
      {std::string("01-02-03-04-05    01-01-2021\r\n06-07-08-09-10    \0\0-01-2021\r\n", 60), false},
      {"01-02-03-04-05    01-01-2021\r\n", false},
      // A run of NULs (a file cut and padded by a crash) is no character.
      {" 1070 \r\n" + std::string(120, '\0') + "\r\n 3078 \r\n", false},
      {"", false},
  };
  // The size is printed in place of the bytes, which hold NULs and marks.
  for (const auto& c : cases) EXPECT_EQ(IsTwoByteText(c.bytes), c.twoByte) << c.bytes.size();
  // The two-byte wording replaces the whole message, line number and quotation included, so the
  // unreadable line is not shown.
  EXPECT_EQ(LineDamage(1, "non è un numero", TwoByteForm("12")), kTwoByteText);
}

// The damage words the rules share.
TEST(UserFileWords, CountsLinesAndQuotesTheLine) {
  // One line takes the singular riga, 173 take righe.
  EXPECT_EQ(LineCountDamage(1, 330), "1 riga invece di 330");
  EXPECT_EQ(LineCountDamage(173, 330), "173 righe invece di 330");
  // The quotation stops after 40 characters: of the fifty x given, forty are shown.
  EXPECT_EQ(LineDamage(170, "non è una posizione", std::string(50, 'x')),
            "la riga 170 non è una posizione: \"" + std::string(40, 'x') + "\"");
}

}  // namespace
}  // namespace kvt::testing
