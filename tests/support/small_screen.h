// A window test on a screen of a given size. The offscreen screen has its
// size from the start of the process: a test that needs another one runs
// again in a child process of this test binary, on an offscreen screen of
// that size, and that run's result is the test's.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kvt::testing {

// True when this process's screen is `size` pixels: the calling test goes on
// here. Otherwise the calling test has run in a child process on such a
// screen (its failures are this test's) and the caller returns.
inline bool OnScreenOfSize(QSize size) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen && screen->size() == size) return true;
  if (qEnvironmentVariableIsSet("KVT_TEST_SCREEN_GIVEN")) {
    ADD_FAILURE() << "the offscreen screen did not take the size asked";
    return false;
  }
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  QTemporaryDir dir;
  if (!dir.isValid()) {
    ADD_FAILURE() << "no folder for the screen's settings";
    return false;
  }
  const QString settings = dir.filePath("screen.json");
  QFile file(settings);
  if (!file.open(QIODevice::WriteOnly)) {
    ADD_FAILURE() << "the screen's settings cannot be written";
    return false;
  }
  file.write(QStringLiteral(R"({"screens": [{"name": "Small", "x": 0, "y": 0, "width": %1, "height": %2,)"
                            R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                 .arg(size.width())
                 .arg(size.height())
                 .toUtf8());
  file.close();
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + settings);
  env.insert("KVT_TEST_SCREEN_GIVEN", "1");
  // One test, whatever piece of the tests this process runs.
  for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER", "GTEST_OUTPUT"})
    env.remove(name);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  const QString name = QString::fromUtf8(test->test_suite_name()) + "." + QString::fromUtf8(test->name());
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + name, "--gtest_brief=0"});
  if (!child.waitForFinished(300000)) {
    child.kill();
    child.waitForFinished();
    ADD_FAILURE() << name.toStdString() << " did not end on the small screen";
    return false;
  }
  const QString output = QString::fromLocal8Bit(child.readAll());
  const bool ran = output.contains("[  PASSED  ] 1 test");
  EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && ran)
      << "on a " << size.width() << "x" << size.height() << " screen:\n"
      << output.toStdString();
  return false;
}

}  // namespace kvt::testing
