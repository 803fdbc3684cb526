#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/test_platform.h"
#include "ui/form1.h"

namespace quillorn::testing {

// A main window on the test doubles, shown on the offscreen screen.
class Form1Test : public ::testing::Test {
 protected:
  void createForm() {
    form = std::make_unique<Form1>(test.platform);
    form->show();
  }

  TestPlatform test;
  std::unique_ptr<Form1> form;
};

}  // namespace quillorn::testing
