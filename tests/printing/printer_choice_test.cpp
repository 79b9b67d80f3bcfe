/*
 * Checks how a printer is chosen by name from a catalogue, how the list of printers is filled and
 * when the properties dialog opens, with a fake printer in place of a real one. The functions act
 * on two things that can disagree, the printer's current device and the name stored by the caller,
 * and the tests watch both.
 */
#include "printing/printer_choice.h"

#include <gtest/gtest.h>

#include "print_fakes.h"

namespace kvt {
namespace {

using test::FakePrinter;
using test::FixedMeasurer;

class PrinterChoice : public ::testing::Test {
 protected:
  FixedMeasurer measurer;
  FakePrinter printer{measurer};
  void SetUp() override {
    // The catalogue holds two names that differ only in case and one name twice, so the tests can
    // tell an exact match from a loose one and the first match from a later one.
    printer.names = {"A", "B", "b", "B"};
    printer.defaultName = "A";
    printer.name = "b";
  }
};

TEST_F(PrinterChoice, TheFirstExactNameElseThePlatformDefault) {
  struct Case {
    const char* name;
    int index;  // 0-based entry of the catalogue that becomes current
  } cases[] = {{"B", 1}, {"b", 2}, {"A", 0}, {"C", 0}, {"B ", 0}, {" B", 0}, {"", 0}};
  for (auto c : cases) {
    printer.name = "b";
    // Cleared before each case, so an index left by the previous case cannot pass for a new
    // selection.
    printer.selectedIndex = -1;
    SelectPrinterByName(printer, c.name);
    EXPECT_EQ(printer.selectedIndex, c.index) << '"' << c.name << '"';
    EXPECT_EQ(printer.DeviceName(), printer.names[static_cast<std::size_t>(c.index)]) << c.name;
  }
}

TEST_F(PrinterChoice, WithNoPrinterEveryNamePrintsToAPdf) {
  printer.names = {"PDF"};
  printer.defaultName.clear();
  for (const char* name : {"Laser", "", "PDF"}) {
    // The current name is not in the catalogue, so selecting "Laser" again must not keep it
    // either.
    printer.name = "Laser";  // a printer since removed
    SelectPrinterByName(printer, name);
    EXPECT_EQ(printer.DeviceName(), "PDF") << name;
  }
}

TEST_F(PrinterChoice, ListShowsTheStoredPrinterAndAnEmptyOneTakesTheFirst) {
  std::string stored;
  // The empty string is filled with "A", although the current printer is "b": the current device
  // plays no part.
  PrinterListFill fill = FillPrinterList(printer, stored);
  EXPECT_EQ(fill.names, printer.names);
  EXPECT_EQ(stored, "A");
  EXPECT_EQ(fill.shown, 0);

  stored = "b";
  EXPECT_EQ(FillPrinterList(printer, stored).shown, 2);
  stored = "Vecchia";  // no longer installed: shown as nothing, kept
  EXPECT_EQ(FillPrinterList(printer, stored).shown, -1);
  EXPECT_EQ(stored, "Vecchia");

  ChoosePrinter(printer, stored, "B");
  EXPECT_EQ(stored, "B");
  EXPECT_EQ(printer.DeviceName(), "B");
}

TEST_F(PrinterChoice, PropertiesOpenOnlyForAnInstalledNameAndKeepTheCurrentPrinter) {
  printer.name = "A";
  EXPECT_FALSE(ShowPrinterProperties(printer, ""));
  EXPECT_FALSE(ShowPrinterProperties(printer, "   "));
  EXPECT_FALSE(ShowPrinterProperties(printer, "Rimossa"));
  EXPECT_TRUE(printer.setupDialogs.empty());

  printer.setupAnswer = true;
  // Blanks around the name are dropped here, while SelectPrinterByName above treats "B " as
  // unknown. The dialog opens for "b", and afterwards "A" is current again.
  EXPECT_TRUE(ShowPrinterProperties(printer, " b "));  // the caller's blanks are dropped
  EXPECT_TRUE(ShowPrinterProperties(printer, "b"));    // twice: twice the dialog
  EXPECT_EQ(printer.setupDialogs, (std::vector<std::string>{"b", "b"}));
  EXPECT_EQ(printer.DeviceName(), "A");
}

}  // namespace
}  // namespace kvt
