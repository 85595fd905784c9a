#include "platform/module_table.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velcorin {
namespace {

// Counts its calls and stamps each argument with its position and the count,
// so a test sees both the order of the arguments and the module's state.
class Counter : public Module {
 public:
  int call(std::span<const std::span<char>> args) override {
    ++calls_;
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (args[i].size() >= 2) {
        args[i][0] = static_cast<char>('0' + i);
        args[i][1] = static_cast<char>('0' + calls_);
      }
    }
    return calls_;
  }

 private:
  int calls_ = 0;
};

TEST(ModuleTableTest, ArgumentsArriveByReferenceInTheirOrder) {
  ModuleTable table;
  table.add("COUNTER", [] { return std::make_unique<Counter>(); });
  std::string a = "aa", b = "bbb", c = "c";  // c too short to be stamped
  EXPECT_EQ(table.call("COUNTER", {std::span<char>(a), std::span<char>(b), std::span<char>(c)}), 1);
  EXPECT_EQ(a, "01");
  EXPECT_EQ(b, "11b");
  EXPECT_EQ(c, "c");
}

TEST(ModuleTableTest, AModuleKeepsItsStateUntilUnloaded) {
  ModuleTable table;
  table.add("COUNTER", [] { return std::make_unique<Counter>(); });
  EXPECT_FALSE(table.is_loaded("COUNTER"));
  EXPECT_EQ(table.call("COUNTER", {}), 1);
  EXPECT_EQ(table.call("COUNTER", {}), 2);
  EXPECT_TRUE(table.is_loaded("COUNTER"));
  table.unload("COUNTER");
  EXPECT_FALSE(table.is_loaded("COUNTER"));
  EXPECT_EQ(table.call("COUNTER", {}), 1) << "starts again from its initial values";
}

TEST(ModuleTableTest, AnUnknownNameIsRefused) {
  ModuleTable table;
  EXPECT_THROW(table.call("NOSUCH", {}), std::logic_error);
}

}  // namespace
}  // namespace velcorin
