#pragma once
// Golden files: outputs kept in the tree (in the test folder's data
// directory) and compared byte for byte. The tests only compare; writing
// the files afresh after a deliberate change is a step of its own,
// tools/update_golden.sh. It sets VELCORIN_GOLDEN_OUT to a scratch directory,
// and each comparison then also writes what it got there, under the test
// folder's name. The comparison is made all the same, so a run that writes
// still fails wherever the output changed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "test_support/temp_dir.hpp"

namespace velcorin::testing {

// name: the golden file's name in the data directory (VELCORIN_TEST_DATA).
inline void expect_golden(const std::string& name, const std::string& got) {
  const std::filesystem::path data(VELCORIN_TEST_DATA);
  const std::string want = read_file(data / name);
  EXPECT_FALSE(want.empty()) << "missing golden file " << (data / name);
  EXPECT_EQ(got, want) << name;
  if (const char* out = std::getenv("VELCORIN_GOLDEN_OUT"); out && *out) {
    const std::filesystem::path dir = std::filesystem::path(out) / data.parent_path().filename();
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << got;
  }
}

}  // namespace velcorin::testing
