// A listing recorded on the metafile device over a fake printer, read back
// line by line in millimetres of the A4 page.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "../scripted_message_box.h"
#include "core/program_state.h"
#include "core/shared_tables.h"
#include "print_fakes.h"
#include "printing/listing_printer.h"
#include "printing/listing_sections.h"
#include "printing/meta_page.h"
#include "printing/printer_preview.h"

namespace kvt::test {

struct ListedLine {
  int page = 0;
  long long x = 0, y = 0;  // millimetres
  std::string text;
  bool bold = false;
  std::uint32_t colour = 0;
  int format = 0;
  std::string face;
};

// Message boxes answered from a script; the board's cost label recorded.
class ListingHooks : public kvt::testing::ScriptedMessageBox<ShellHooks> {
 public:
  std::vector<std::string> costLabels;
  void SetBoardCounter(int index, const std::string& text) override {
    if (index == 2) costLabels.push_back(text);
  }
};

class ListingFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    state.hooks = &hooks;
    LettereLivello(state.tables);
    FillCombinationCountsOfFive(state.tables);
    state.system.CurrentSystemName = "prova";
    state.system.SystemTitle = "Sistema Condizionato";
  }

  cPrinterPreview& Dev() { return *device_; }
  // A fresh device for the next document.
  void Fresh() {
    out.reset();
    device_ = std::make_unique<cPrinterPreview>(printer, ui, state);
  }

  // Starts the document and sets the page up as the window's run does.
  ListingPrinter& Start(int fontChoice) {
    Dev().SetOrientation(1);
    Dev().StartDoc();
    out = std::make_unique<ListingPrinter>(Dev(), *ListingFontChoiceOf(fontChoice));
    out->SetUpPage();
    return *out;
  }

  // The text lines recorded so far (the document is ended first).
  std::vector<ListedLine> Lines() {
    if (!Dev().DocEnded()) Dev().EndDoc();
    std::vector<ListedLine> lines;
    int page = 0;
    for (const MetaPage& p : Dev().RecordedPages()) {
      ++page;
      for (const MetaOp& op : p.ops) {
        if (op.kind != MetaOp::Kind::TextRect) continue;
        const auto at = Dev().DeviceToUser(op.x1, op.y1);
        lines.push_back({page, at.first, at.second, op.text, op.font.weight >= 700, op.textColor, op.flags,
                         op.font.face});
      }
    }
    return lines;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const ListedLine& l : Lines()) t.push_back(l.text);
    return t;
  }

  // A whole listing as the window records it.
  ListingOutcome Record(ListingRequest request, int fontChoice = 1) {
    plan = PrepareListing(state, request);
    Start(fontChoice);
    return RecordListing(state, *out, plan, request, stop);
  }

  void FillColumns(Long count) {
    state.columns.ColumnsStore.Allocate(count + 10);
    state.columns.StoreCapacity = count + 10;
    for (Long c = 1; c <= count; ++c) {
      const int a = static_cast<int>(c % 51) + 1;
      state.columns.ColumnsStore.SetColumn(c, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(a + 1),
                                           static_cast<std::uint8_t>(a + 2), static_cast<std::uint8_t>(a + 3),
                                           static_cast<std::uint8_t>(a + 4));
    }
    state.columns.PassedColumnCount = count;
    state.columns.TotalColumnCount = count;
  }

  ListingHooks hooks;
  FixedMeasurer measurer;
  FakePrinter printer{measurer};
  FakeUi ui;
  ProgramState state;
  std::unique_ptr<cPrinterPreview> device_ = std::make_unique<cPrinterPreview>(printer, ui, state);
  std::unique_ptr<ListingPrinter> out;
  ListingPlan plan;
  std::atomic<bool> stop{false};
};

}  // namespace kvt::test
