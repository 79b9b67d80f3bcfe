// The receipt pictures: categories, the listing of a folder, the choice
// files and the sizing of a picture.
#include <gtest/gtest.h>

#include "core/program_random.h"
#include "printing/receipt_pictures.h"
#include "printing_fixture.h"
#include "../support/write_failures.h"
#include "../support/file_lines.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;
using testing::JoinCrLfLines;
using testing::WithoutLine;

// Fixture with one category folder, Natale, already in place. A test that needs another category
// must create its folder first.
class ReceiptPictures : public test::PrintingHome {
 protected:
  void SetUp() override {
    PrintingHome::SetUp();
    fs::create_directories(home_ / "immagini" / "Natale");
  }
  // One letter is enough as content, because the listing goes by the file's name and does not need
  // a real picture.
  void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
  // Splits at each CR LF and drops whatever follows the last one, so the size of the result is the
  // number of finished lines. Zero bytes inside a line are kept, which the checks on unfilled
  // fields rely on.
  static std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t e; (e = bytes.find("\r\n", at)) != std::string::npos; at = e + 2) out.push_back(bytes.substr(at, e - at));
    return out;
  }
};

TEST_F(ReceiptPictures, ListsThePicturesInAlphabeticalOrderInLowerCase) {
  // The long name has 24 characters, more than the 20 of a picture name field, and is left out.
  // note.txt falls out by its extension, while the capitals of babbo.GIF do no harm.
  for (const char* f : {"babbo.GIF", "albero.bmp", "note.txt", "un_nome_troppo_lungo.gif"}) Touch(home_ / "immagini/Natale" / f);
  fs::create_directories(home_ / "immagini/Natale/cartella.gif");  // a folder is no picture
  EXPECT_EQ(ListCategoryPictures(home_, "Natale\\"), (std::vector<std::string>{"albero.bmp", "babbo.gif"}));
  EXPECT_TRUE(ListCategoryPictures(home_, "Calcio\\").empty());  // missing folder
}

TEST_F(ReceiptPictures, OnlyTheFirst150FilesAreExamined) {
  // The first 150 names are texts and the pictures start at f150, just beyond the limit. The limit
  // counts files of every kind in name order, so removing f000.txt makes f150.gif the 150th and
  // brings it in.
  for (int i = 0; i < 200; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "f%03d.%s", i, i < 150 ? "txt" : "gif");
    Touch(home_ / "immagini/Natale" / name);
  }
  EXPECT_TRUE(ListCategoryPictures(home_, "Natale\\").empty());
  fs::remove(home_ / "immagini/Natale/f000.txt");
  EXPECT_EQ(ListCategoryPictures(home_, "Natale\\"), std::vector<std::string>{"f150.gif"});
}

TEST_F(ReceiptPictures, CategoryFileCountsOnlyForAKnownCategory) {
  struct Case {
    const char* content;
    const char* folder;
  } cases[] = {{"Natale\\\r\n", "Natale\\"},     {"San Valentino\\, x\r\n", "San Valentino\\"},
               {"..\\zemo\\\r\n", ""},           {"Natale\r\n", ""},
               {"natale\\\r\n", ""},             {"/etc/\r\n", ""},
               {"", ""}};
  for (const Case& c : cases) {
    Write("immagini/Cartella.txt", c.content);
    EXPECT_EQ(ReadCategoryFolder(home_), c.folder) << c.content;
  }
}

TEST_F(ReceiptPictures, ChoiceFileHas155LinesWithCode0ForUnfilledFields) {
  PictureState s(kReceiptChoiceForm);
  s.CategoryFolder = "Natale\\";
  s.KeptPictureNumber = 2;
  s.PictureMode = 1;
  s.PictureNames[0] = FixedField("albero.bmp", 20);
  s.SetPictureText(0, "  Buon Natale  ");
  ASSERT_TRUE(SavePictureChoice(home_, s));
  const auto lines = Lines(Read("immagini/Natale/cartac.txt"));
  // Four heading lines come first, then one line for each of the 151 pictures, numbered 0 to 150.
  // Picture 0 is therefore lines[4].
  ASSERT_EQ(lines.size(), 155u);
  EXPECT_EQ(lines[0], " 2  1 ");
  EXPECT_EQ(lines[1], " 0  0  0  0 ");
  // The name fills 20 characters and the text 40. The text's outer blanks are trimmed before it is
  // padded to that width.
  EXPECT_EQ(lines[4], "albero.bmp          Buon Natale                             ");
  EXPECT_EQ(lines[5], std::string(60, '\0'));
  // Saving the choice also records its category as the one in use.
  EXPECT_EQ(Read("immagini/Cartella.txt"), "Natale\\\r\n");

  // Read back: the same state.
  PictureState back(kReceiptChoiceForm);
  // The category must be set before reading, since it decides which folder's file is opened.
  back.CategoryFolder = "Natale\\";
  ASSERT_TRUE(ReadPictureChoice(home_, back));
  EXPECT_EQ(back.KeptPictureNumber, 2);
  EXPECT_EQ(back.PictureMode, 1);
  EXPECT_EQ(back.PictureNames, s.PictureNames);
  EXPECT_EQ(back.PictureTexts, s.PictureTexts);
  EXPECT_EQ(back.PictureText(0), "Buon Natale");
  EXPECT_EQ(back.PictureText(1), "");

  // A text is cut to the field's width.
  s.SetPictureText(1, std::string(50, 'a'));
  EXPECT_EQ(s.PictureText(1), std::string(40, 'a'));
}

TEST_F(ReceiptPictures, OtherFormsOfTheChoiceFile) {
  PictureState slip(kSlipReceiptChoiceForm);
  slip.CategoryFolder = "Natale\\";
  slip.SlipOffsets = {10, -20, 30, 40};
  slip.PictureNames[0] = FixedField("babbo.gif", 20);
  const auto lines = Lines(PictureChoiceBytes(slip));
  ASSERT_EQ(lines.size(), 155u);
  // Each offset has a place for its sign in front, blank when positive, and a blank behind it.
  EXPECT_EQ(lines[3], " 10 -20  30  40 ");
  EXPECT_EQ(lines[4], "babbo.gif           ");

  PictureState pyramid(kPyramidChoiceForm);
  pyramid.PictureNames[0] = FixedField("babbo.gif", 20);
  const auto plines = Lines(PictureChoiceBytes(pyramid));
  // In this form the name is written without padding, and an unfilled picture gives an empty line
  // instead of zero bytes.
  EXPECT_EQ(plines[4], "babbo.gif");
  EXPECT_EQ(plines[5], "");

  PictureState crossword(kCrosswordChoiceForm);
  crossword.SetPictureText(0, "Auguri a tutti quanti voi");
  // The name, 20 characters of text and the 20 more of the shop receipt's text.
  const auto clines = Lines(PictureChoiceBytes(crossword));
  // The text is cut at 20 characters, so "quanti voi" ends as "quant". The first 20 bytes, skipped
  // here, are the name field.
  EXPECT_EQ(clines[4].substr(20), "Auguri a tutti quant" + std::string(20, '\0'));
}

// A choice file cut, short, missing a line or with a line of garbage is not
// read at all (the state stays as it was) and says why.
TEST_F(ReceiptPictures, AChoiceFileThatDoesNotReadWholeIsNotReadAndSaysWhy) {
  PictureState s(kReceiptChoiceForm);
  s.CategoryFolder = "Natale\\";
  // The "x" shows that the call clears the text. A missing file fails with an empty reason, which
  // sets it apart from a damaged one.
  std::string damage = "x";
  EXPECT_FALSE(ReadPictureChoice(home_, s, &damage));
  EXPECT_EQ(damage, "");
  s.KeptPictureNumber = 2;
  s.PictureMode = 1;
  s.PictureNames[0] = FixedField("albero.bmp", 20);
  ASSERT_TRUE(SavePictureChoice(home_, s));
  const std::string whole = Read("immagini/Natale/cartac.txt");
  const std::vector<std::string> lines = Lines(whole);
  std::vector<std::string> garbage = lines;
  garbage[0] = "x 7 ?? zz";
  std::vector<std::string> mode = lines;
  // Both items are numbers here, but 5 is not accepted as a mode, so the line is refused like the
  // garbage one.
  mode[0] = " 2  5 ";
  const std::pair<std::string, const char*> cases[] = {
      {whole.substr(0, whole.size() * 4 / 10), "64 righe invece di 155"},
      {JoinCrLfLines({lines[0], lines[1]}), "2 righe invece di 155"},
      {WithoutLine(lines, 3), "154 righe invece di 155"},
      {JoinCrLfLines(garbage), "la riga 1 non dà il disegno e il modo della scelta: \"x 7 ?? zz\""},
      {JoinCrLfLines(mode), "la riga 1 non dà il disegno e il modo della scelta: \" 2  5 \""},
      {whole.substr(0, whole.size() - 2), "l'ultima riga è interrotta"},
  };
  for (const auto& [bytes, why] : cases) {
    SCOPED_TRACE(why);
    Write("immagini/Natale/cartac.txt", bytes);
    PictureState back(kReceiptChoiceForm);
    back.CategoryFolder = "Natale\\";
    EXPECT_FALSE(ReadPictureChoice(home_, back, &damage));
    EXPECT_EQ(damage, why);
    // The state must still hold its starting values: nothing may be stored until the whole file
    // has proved readable.
    EXPECT_EQ(back.KeptPictureNumber, 0);
    EXPECT_EQ(back.PictureNames, PictureState(kReceiptChoiceForm).PictureNames);
  }
  // The complete file reads again, and success clears the reason left by the last damaged case.
  Write("immagini/Natale/cartac.txt", whole);
  PictureState back(kReceiptChoiceForm);
  back.CategoryFolder = "Natale\\";
  EXPECT_TRUE(ReadPictureChoice(home_, back, &damage));
  EXPECT_EQ(damage, "");
  EXPECT_EQ(back.KeptPictureNumber, 2);
}

TEST_F(ReceiptPictures, PicturePathTakesOnlyPlainFileNames) {
  PictureState s;
  s.CategoryFolder = "Natale\\";
  s.PictureNames[0] = FixedField("babbo.gif", 20);
  // Names with a separator of either kind, and the bare "..", give an empty path, so a choice file
  // cannot lead out of the category folder.
  s.PictureNames[1] = FixedField("..\\..\\zemo\\x.gif", 20);
  s.PictureNames[2] = FixedField("../x.gif", 20);
  s.PictureNames[3] = "..";
  EXPECT_EQ(PicturePath(home_, s, 0).filename(), "babbo.gif");
  for (int i : {1, 2, 3, 4, 151, -1}) EXPECT_TRUE(PicturePath(home_, s, i).empty()) << i;  // 4: code-0 field
  s.CategoryFolder = "..\\";
  EXPECT_TRUE(PicturePath(home_, s, 0).empty());
  EXPECT_FALSE(SavePictureChoice(home_, s));
  // With "..\" as category the choice file would have landed here, one level above immagini.
  EXPECT_FALSE(fs::exists(home_ / "cartac.txt"));
}

// The category in use and its choice file are one save: a disk that fills
// at either file leaves both old files.
TEST_F(ReceiptPictures, AFailedChoiceSaveLeavesBothOldFiles) {
  PictureState s(kReceiptChoiceForm);
  s.CategoryFolder = "Natale\\";
  ASSERT_TRUE(SavePictureChoice(home_, s));
  fs::create_directories(home_ / "immagini" / "Calcio");
  Write("immagini/Calcio/cartac.txt", " 3  0 \r\n");
  s.CategoryFolder = "Calcio\\";
  s.KeptPictureNumber = 5;
  const std::string category = Read("immagini/Cartella.txt");
  ASSERT_EQ(category, "Natale\\\r\n");
  // Room for the choice file and one byte more.
  const long long room = static_cast<long long>(PictureChoiceBytes(s).size()) + 1;
  ASSERT_TRUE(kvt::testing::RunUnderWriteFailure(home_ / "immagini", false, room,
                                                 [&] { EXPECT_FALSE(SavePictureChoice(home_, s)); }));
  EXPECT_EQ(Read("immagini/Cartella.txt"), category);
  EXPECT_EQ(Read("immagini/Calcio/cartac.txt"), " 3  0 \r\n");
  // The same state saves once there is room, so a failed attempt does not stand in the way of a
  // retry.
  ASSERT_TRUE(SavePictureChoice(home_, s));
  EXPECT_EQ(Read("immagini/Cartella.txt"), "Calcio\\\r\n");
}

TEST_F(ReceiptPictures, FittingGrowsShrinksAndCentres) {
  // Each step adds a tenth and rounds to whole units, halves up: 2250 becomes 2475, then 2722,5
  // becomes 2723, then 2995. Growth stops when the height reaches 2940, here at 2955. The left
  // edge of 6502,5 plus half of 2995 puts the centre at 8000.
  const FittedPicture f = FitPicture(2250, 2220, kReceiptPictureFit);
  ASSERT_EQ(f.steps.size(), 3u);
  EXPECT_EQ(f.steps[0], std::make_pair(2475.0, 2442.0));
  EXPECT_EQ(f.steps[1], std::make_pair(2723.0, 2686.0));
  EXPECT_EQ(f.steps[2], std::make_pair(2995.0, 2955.0));
  EXPECT_DOUBLE_EQ(f.left, 6502.5);

  // A very wide picture ends at most 3600 wide, whatever its height.
  const FittedPicture wide = FitPicture(9000, 1500, kReceiptPictureFit);
  EXPECT_LE(wide.width, 3600);
  EXPECT_LT(wide.height, 2940);

  // A tall one shrinks in twentieths to at most 3175.
  const FittedPicture tall = FitPicture(1000, 5000, kReceiptPictureFit);
  EXPECT_LE(tall.height, 3175);
  // A step takes off a twentieth, so the last one starts above 3175 and ends near 0,95 of it at
  // the lowest. The factor 0,94 leaves room for rounding.
  EXPECT_GT(tall.height, 3175 * 0.94);

  // Tiny pictures grow by at least one unit a step and the loops end.
  const FittedPicture tiny = FitPicture(2, 2, kReceiptPictureFit);
  EXPECT_GE(tiny.height, 2940);
  EXPECT_LE(tiny.height, 3175);
  const FittedPicture zero = FitPicture(0, 0, kPyramidPictureFit);
  EXPECT_GE(zero.height, 55);
  EXPECT_LE(zero.width, 65);
}

TEST_F(ReceiptPictures, DrawStaysBelowTheCount) {
  // The numbers drawn are not fixed, so only their range is checked: 0 to 2 for a count of 3, and
  // 0 alone for a count of 1.
  ProgramRandom r;
  for (int i = 0; i < 50; ++i) {
    const int n = DrawPictureNumber(r, 3);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
  }
  EXPECT_EQ(DrawPictureNumber(r, 1), 0);
}

}  // namespace
}  // namespace kvt
