// The print fakes' message boxes, keeping the pages of the last document
// shown in the preview so a test can read what was placed on them.
#pragma once

#include <vector>

#include "../printing/print_fakes.h"
#include "printing/easy_print.h"

namespace kvt::test {

class CapturingUi : public FakeUi {
 public:
  void ShowPreview(EasyPrint& doc) override {
    pages = doc.Pages();
    FakeUi::ShowPreview(doc);
  }
  std::vector<ClsPagina> pages;
};

}  // namespace kvt::test
