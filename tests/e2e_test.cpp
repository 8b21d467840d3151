#include <gtest/gtest.h>
#include "pty_program.h"
TEST(E2E, Placeholder) { SUCCEED(); }
