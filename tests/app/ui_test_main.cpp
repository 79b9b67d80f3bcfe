// Window tests run offscreen, with one QApplication for the whole binary.
#include <QApplication>

#include <gtest/gtest.h>

#include "platform/units.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  kvt::SetApplicationDefaultFont();  // as the program does at start-up
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
