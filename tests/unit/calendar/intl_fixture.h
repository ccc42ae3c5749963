#pragma once
// Keeps each test's changes to the process-wide settings to that test.
#include <gtest/gtest.h>

#include "calendar/intl_settings.h"

class IntlSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { intlSettings = DEFAULT_INTL_SETTINGS; }
  void TearDown() override { intlSettings = DEFAULT_INTL_SETTINGS; }
};
