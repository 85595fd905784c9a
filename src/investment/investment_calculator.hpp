/*
 * Declares the one Calculator the shell drives for both investment programs; each override reads
 * what tells the programs apart from the InvestmentVariant given to the constructor.
 */
#pragma once
// The investment calculators lqvtax and lqvnotax: the shell's slots filled
// from one InvestmentVariant.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "investment/investment_input.hpp"
#include "investment/investment_variant.hpp"
#include "investment/projection.hpp"
#include "shell/calculator.hpp"

namespace velcorin {

class InvestmentCalculator : public Calculator {
 public:
  explicit InvestmentCalculator(const InvestmentVariant& variant);

  std::string program_tag() const override { return std::string(variant_.program_tag); }
  std::string title() const override { return std::string(variant_.title); }
  // 51 or 42: the length of the text ProjectionRecord::text writes for each year.
  std::size_t record_length() const override { return variant_.record_length; }

  void new_input() override;
  void reset_input_pass() override {}
  Screen& input_screen() override { return input_screen_; }
  void load_input_screen() override;
  void unload_input_screen() override;
  void after_accept() override;
  std::optional<std::string> validate() override;
  std::optional<std::string> compute(const RecordWriter& write) override;
  void after_compute() override {}

  std::vector<MenuLabel> menu_labels() const override;

  void show_summary() override;
  void show_detail(std::string_view record, int screen_row) override;

  void reset_print_page_counter() override { print_line_count_ = 0; }
  void print_headings(PrintSink& out) override;
  void print_detail(std::string& line80, std::string_view record) override;
  void after_print_line(PrintSink& out, std::string_view record) override;
  // True once more than 55 lines are counted; print_headings starts each page at 7.
  bool print_page_full() const override { return print_line_count_ > 55; }
  void print_totals(PrintSink& out) override;

  const InvestmentVariant& variant() const { return variant_; }
  InvestmentInput& input() { return input_; }
  const HeadingLines& headings() const { return headings_; }

 private:
  // Held by reference, so the variant must outlive the calculator; the function-local statics
  // InvestmentVariant returns do.
  const InvestmentVariant& variant_;
  InvestmentInput input_;
  Screen input_screen_;
  // Indexes of the entry items in input_screen_.
  std::size_t method_item_ = 0, balance_item_ = 0, contribution_item_ = 0, rate_item_ = 0,
              tax_item_ = 0, years_item_ = 0, start_year_item_ = 0;
  HeadingLines headings_;
  // Wraps at 100 in after_print_line, keeping it within two digits.
  int print_line_count_ = 0;  // PRINT-LINE-COUNT 9(2)
};

}  // namespace velcorin
