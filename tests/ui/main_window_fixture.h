#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/test_platform.h"
#include "ui/main_window.h"

namespace quillorn::testing {

// A main window on the test doubles, shown on the offscreen screen.
class MainWindowTest : public ::testing::Test {
 protected:
  void createForm() {
    form = std::make_unique<MainWindow>(test.platform);
    form->show();
  }

  TestPlatform test;
  std::unique_ptr<MainWindow> form;
};

}  // namespace quillorn::testing
