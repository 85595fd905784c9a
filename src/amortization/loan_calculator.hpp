#pragma once
// lqvamort's calculator: the slots of the shell filled for a fixed-rate loan
// with monthly payments. Input screen and checks, the solve and the schedule,
// the display one amortization year per page, and the printed schedule.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "amortization/loan_input.hpp"
#include "amortization/loan_totals.hpp"
#include "amortization/schedule.hpp"
#include "amortization/title_lines.hpp"
#include "shell/calculator.hpp"

namespace velcorin {

class LoanCalculator : public Calculator {
 public:
  LoanCalculator();

  std::string program_tag() const override { return "TvlAmort"; }
  std::string title() const override { return "Amortization Schedule V2.00"; }
  std::size_t record_length() const override { return 48; }

  // --- input side ---
  void new_input() override;
  void reset_input_pass() override;
  Screen& input_screen() override { return input_screen_; }
  void load_input_screen() override;
  void unload_input_screen() override;
  void after_accept() override;
  std::optional<std::string> validate() override;
  std::optional<std::string> compute(const RecordWriter& write) override;
  void after_compute() override;

  std::vector<MenuLabel> menu_labels() const override;

  // --- result pages ---
  void show_summary() override;
  void display_start() override;
  void record_step(std::string_view record) override;
  void show_detail(std::string_view record, int screen_row) override;
  bool page_ends_early(std::string_view record, int screen_row, int record_counter) override;
  std::vector<Item> bar_fields() override;
  bool offer_previous(int record_counter) override;
  void page_turn_next() override;
  int previous_december_rule(int record_counter) override;
  void page_turn_previous() override;

  // --- print run ---
  void print_run_start() override;
  void reset_print_page_counter() override;
  void print_headings(PrintSink& out) override;
  void print_detail(std::string& line80, std::string_view record) override;
  void after_print_line(PrintSink& out, std::string_view record) override;
  bool print_page_full() const override;
  void print_totals(PrintSink& out) override;

  // Read access for tests and the display.
  const LoanInput& input() const { return input_; }
  const LoanNames& names() const { return names_; }
  const TitleLines& title_lines() const { return titles_; }
  const ScheduleTotals& schedule_totals() const { return totals_; }
  const Amount& kept_payment() const { return kept_payment_; }

 private:
  // Messages of the results the program refuses to give, 58 characters each;
  // a result too large for its field has the message all calculators share.
  static constexpr const char* kPaymentTooSmall =
      "Payment Too Small To Repay The Loan,     Enter To Continue";
  static constexpr const char* kNoRateFits =
      "No Rate From .0001 To 99.9999 Fits,      Enter To Continue";

  LoanInput input_;
  LoanNames names_;
  PaymentDate payment_date_;
  Count3 payment_counter_;  // PAYMENT-COUNTER
  ScheduleTotals totals_;   // SCHEDULE-TOTALS
  Amount kept_payment_;     // KEPT-PAYMENT
  TitleLines titles_;
  Screen input_screen_;

  // Shared by the display and the print run, each resetting it when it starts.
  YearTotals year_totals_;
  // Display.
  int year_number_ = 0;  // YEAR-NUMBER 99
  bool december_flag_ = false;
  int december_record_ = 0;  // DECEMBER-RECORD 9(4)
  // Print run.
  int years_on_page_ = 0;  // YEARS-ON-PAGE 99
  int lines_since_block_ = 0;
};

}  // namespace velcorin
