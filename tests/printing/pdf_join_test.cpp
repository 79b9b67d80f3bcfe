// Documents of whole pages joined into one: every page in the parts' order
// under the one page tree, references renumbered and nothing else touched,
// and a part that is not a whole document refused with nothing written.
#include "printing/pdf_join.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/temp_home.h"

namespace kvt {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A document as the print engine lays one out: objects 1.. in order, a
// table of where each begins, a trailer naming the information and the
// catalog (objects 1 and 2).
std::string Document(const std::vector<std::string>& objects, const std::string& trailerExtra = "") {
  std::string out = "%PDF-1.4\n%\xE2\xE3\n";
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    at.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t a : at) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", a);
    out += entry;
  }
  out += "trailer\n<<\n/Size " + std::to_string(objects.size() + 1) + "\n/Info 1 0 R\n/Root 2 0 R\n" + trailerExtra +
         ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return out;
}

std::string Page(int contents) {
  return "<<\n/Type /Page\n/Parent 3 0 R\n/Contents " + std::to_string(contents) +
         " 0 R\n/Resources << /Font << /F6 6 0 R >> >>\n>>";
}
std::string Contents(const std::string& text) {
  const std::string body = "BT /F6 12 Tf (" + text + ") Tj ET";
  return "<<\n/Length " + std::to_string(body.size()) + "\n>>\nstream\n" + body + "\nendstream";
}

// Two pages, then one; each part's information, catalog and page tree.
std::vector<std::string> FirstPart() {
  return {"<<\n/Title (Tabulato \\(1 0 R\\) di prova)\n>>", "<<\n/Type /Catalog\n/Pages 3 0 R\n>>",
          "<<\n/Type /Pages\n/Kids \n[\n4 0 R\n7 0 R\n]\n/Count 2\n>>", Page(5), Contents("pagina 1 / 5 0 R"),
          "<<\n/Type /Font\n/BaseFont /Serovanta\n>>", Page(8), Contents("pagina 2")};
}
std::vector<std::string> SecondPart() {
  return {"<<\n/Title (altra)\n>>", "<<\n/Type /Catalog\n/Pages 3 0 R\n>>",
          "<<\n/Type /Pages\n/Kids \n[\n5 0 R\n]\n/Count 1\n>>", Contents("pagina 3"), Page(4),
          "<<\n/Type /Font\n/BaseFont /Serovanta\n/Nota (vedi \\) 5 0 R)\n>>"};
}

// The text after "n 0 obj" of object n of a joined document, up to its end.
std::string ObjectText(const std::string& pdf, long n) {
  const std::string head = "\n" + std::to_string(n) + " 0 obj";
  const auto at = pdf.find(head);
  if (at == std::string::npos) return {};
  return pdf.substr(at + head.size(), pdf.find("endobj", at) - at - head.size());
}
long NumberAfter(const std::string& text, const std::string& key) {
  const auto at = text.find(key);
  return at == std::string::npos ? -1 : std::stol(text.substr(at + key.size()));
}

TEST(PdfJoin, EveryPageInThePartsOrderUnderOneTreeWithNothingElseTouched) {
  testing::TempHome home;
  const fs::path a = home / "a.pdf", b = home / "b.pdf", out = home / "out.pdf";
  Put(a, Document(FirstPart()));
  Put(b, Document(SecondPart()));
  int error = -1;
  ASSERT_EQ(JoinPdfDocuments({a, b}, out, nullptr, error), PdfJoin::Joined);
  EXPECT_EQ(error, 0);
  const std::string pdf = Bytes(out);

  // One catalog and one page tree: the first part's, with every page.
  EXPECT_EQ(pdf.find("/Type /Catalog"), pdf.rfind("/Type /Catalog"));
  EXPECT_EQ(pdf.find("/Type /Pages"), pdf.rfind("/Type /Pages"));
  EXPECT_EQ(pdf.find("(altra)"), std::string::npos);
  const long root = NumberAfter(ObjectText(pdf, NumberAfter(pdf, "/Root ")), "/Pages ");
  const std::string tree = ObjectText(pdf, root);
  EXPECT_EQ(NumberAfter(tree, "/Count "), 3);
  std::vector<std::string> texts;
  std::vector<long> fonts;
  for (auto at = tree.find('['); (at = tree.find_first_of("0123456789]", at + 1)) != std::string::npos;) {
    if (tree[at] == ']') break;
    const long kid = std::stol(tree.substr(at));
    const std::string page = ObjectText(pdf, kid);
    EXPECT_EQ(NumberAfter(page, "/Parent "), root);
    fonts.push_back(NumberAfter(page, "/F6 "));
    const std::string contents = ObjectText(pdf, NumberAfter(page, "/Contents "));
    const auto open = contents.find("Tf (");
    texts.push_back(contents.substr(open + 4, contents.find(") Tj") - open - 4));
    at = tree.find('\n', at);
  }
  // Text inside strings and streams is no reference: left as it was.
  EXPECT_EQ(texts, (std::vector<std::string>{"pagina 1 / 5 0 R", "pagina 2", "pagina 3"}));
  EXPECT_NE(pdf.find("/Title (Tabulato \\(1 0 R\\) di prova)"), std::string::npos);
  EXPECT_NE(pdf.find("/Nota (vedi \\) 5 0 R)"), std::string::npos);
  // Each part keeps its own font, each page naming its part's.
  ASSERT_EQ(fonts.size(), 3u);
  EXPECT_EQ(fonts[0], fonts[1]);
  EXPECT_NE(fonts[1], fonts[2]);
  for (long f : fonts) EXPECT_NE(ObjectText(pdf, f).find("/BaseFont /Serovanta"), std::string::npos);

  // The joined file is itself a document of the same kind: every object
  // where its table says, the pages read again.
  const fs::path again = home / "again.pdf";
  ASSERT_EQ(JoinPdfDocuments({out}, again, nullptr, error), PdfJoin::Joined);
  EXPECT_EQ(Bytes(again), pdf);
}

// A part that is no whole document of its own: nothing joined, the output
// left empty.
TEST(PdfJoin, APartThatIsNoWholeDocumentIsRefused) {
  struct Case {
    const char* what;
    std::string second;
  };
  const std::string whole = Document(SecondPart());
  std::vector<std::string> missing = SecondPart();
  missing[4] = "<<\n/Type /Page\n/Parent 3 0 R\n/Contents 9 0 R\n>>";  // no object 9
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.size() - 40)},
      {"cut in its table", whole.substr(0, whole.find("trailer") - 30) + whole.substr(whole.find("trailer"))},
      {"an update of another", Document(SecondPart(), "/Prev 10\n")},
      {"a reference to no object", Document(missing)},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempHome home;
    const fs::path a = home / "a.pdf", b = home / "b.pdf", out = home / "out.pdf";
    Put(a, Document(FirstPart()));
    Put(b, c.second);
    Put(out, "");
    int error = -1;
    EXPECT_EQ(JoinPdfDocuments({a, b}, out, nullptr, error), PdfJoin::Failed);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(Bytes(out), "");
  }
}

TEST(PdfJoin, AStopLeavesTheOutputEmpty) {
  testing::TempHome home;
  const fs::path a = home / "a.pdf", b = home / "b.pdf", out = home / "out.pdf";
  Put(a, Document(FirstPart()));
  Put(b, Document(SecondPart()));
  const std::atomic<bool> stop{true};
  int error = -1;
  EXPECT_EQ(JoinPdfDocuments({a, b}, out, &stop, error), PdfJoin::Stopped);
  EXPECT_EQ(Bytes(out), "");
}

}  // namespace
}  // namespace kvt
