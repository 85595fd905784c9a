#include "amortization/loan_calculator.hpp"

#include "amortization/loan_display.hpp"
#include "amortization/loan_input_screen.hpp"
#include "amortization/loan_print.hpp"
#include "amortization/solver.hpp"
#include "shared/calculator_messages.hpp"

namespace velcorin {

namespace {

bool is_december(const ScheduleRecord& r) { return r.date.compare(0, 2, "12") == 0; }

}  // namespace

LoanCalculator::LoanCalculator() : input_screen_(make_loan_input_screen()) {}

void LoanCalculator::new_input() {
  input_ = LoanInput{};
  names_ = LoanNames{};
  input_.first_month.set_digits(ctx().date_block.today_mm());
  input_.first_year = std::string(ctx().date_block.today_yy());
}

void LoanCalculator::reset_input_pass() {
  payment_counter_ = Count3{};
  totals_ = ScheduleTotals{};
}

void LoanCalculator::load_input_screen() { load_loan_input_screen(input_screen_, input_, names_); }

void LoanCalculator::unload_input_screen() {
  unload_loan_input_screen(input_screen_, input_, names_);
}

void LoanCalculator::after_accept() {
  titles_ = build_title_lines(names_, ctx().modules, ctx().return_code);
}

std::optional<std::string> LoanCalculator::validate() {
  return validate_loan_input(input_, payment_date_);
}

std::optional<std::string> LoanCalculator::compute(const RecordWriter& write) {
  // The solve works on a copy: a result the program refuses leaves the input
  // exactly as the user entered it.
  LoanInput solved = input_;
  switch (solve_unknown(solved, payment_date_.month)) {
    case SolveResult::Ok:
      break;
    case SolveResult::PaymentTooSmall:
      return kPaymentTooSmall;
    case SolveResult::NoRateFits:
      return kNoRateFits;
    case SolveResult::TooLarge:
      return std::string(kResultTooLargeMessage);
  }
  Schedule schedule;
  switch (generate_schedule(solved, payment_date_, schedule)) {
    case GenerateResult::Ok:
      break;
    case GenerateResult::PaymentTooSmall:
      return kPaymentTooSmall;
    case GenerateResult::TooLarge:
      return std::string(kResultTooLargeMessage);
  }

  for (const ScheduleRecord& r : schedule.records) write(r.text());
  payment_counter_ = Count3::of_units(static_cast<std::int64_t>(schedule.records.size()));
  totals_ = schedule.totals;
  kept_payment_ = schedule.kept_payment;
  input_ = solved;
  return std::nullopt;
}

void LoanCalculator::after_compute() {
  input_.payment = kept_payment_;
  load_input_screen();
  ctx().console.show(input_screen_);
}

std::vector<MenuLabel> LoanCalculator::menu_labels() const {
  return {{" Print Schedule ", 2},
          {" Display Schedule ", 19},
          {" New Schedule ", 38},
          {" Change Schedule ", 53}};
}

// --- result pages: one amortization year per page ---

void LoanCalculator::show_summary() {
  ctx().console.show(headings_screen(input_, kept_payment_));
  ctx().console.show(extra_principal_screen(input_));
}

void LoanCalculator::display_start() {
  year_number_ = 0;
  december_flag_ = false;
  december_record_ = 0;
  year_totals_.clear();
}

void LoanCalculator::record_step(std::string_view record) {
  year_totals_.add(ScheduleRecord::parse(record));
}

void LoanCalculator::show_detail(std::string_view record, int screen_row) {
  ctx().console.show(
      detail_screen(ScheduleRecord::parse(record), screen_row, year_totals_, totals_));
}

bool LoanCalculator::page_ends_early(std::string_view record, int screen_row, int record_counter) {
  // A December payment above the last line ends the page, so that each page
  // after the first holds one amortization year from January to December.
  if (screen_row < 21 && is_december(ScheduleRecord::parse(record))) {
    december_flag_ = true;
    december_record_ = record_counter;
    return true;
  }
  return false;
}

std::vector<Item> LoanCalculator::bar_fields() {
  year_number_ = (year_number_ + 1) % 100;
  return year_bar_fields(year_number_);
}

bool LoanCalculator::offer_previous(int record_counter) {
  // Any page after a short first page can go back to it.
  return december_flag_ && december_record_ < record_counter;
}

void LoanCalculator::page_turn_next() { year_totals_.clear(); }

int LoanCalculator::previous_december_rule(int record_counter) {
  // Leaving the page after a short first page: the short page is shown again
  // (the common arithmetic assumes a twelve-row page before).
  if (december_flag_ && december_record_ + 13 > record_counter) return 1;
  return record_counter;
}

void LoanCalculator::page_turn_previous() {
  year_totals_.clear();
  // The next page end raises it by one to the number of the page shown.
  year_number_ = (year_number_ + 98) % 100;
}

// --- print run ---

void LoanCalculator::print_run_start() {
  year_totals_.clear();
  lines_since_block_ = 0;
}

void LoanCalculator::reset_print_page_counter() { years_on_page_ = 0; }

void LoanCalculator::print_headings(PrintSink& out) {
  print_schedule_headings(out, titles_, input_, kept_payment_);
}

void LoanCalculator::print_detail(std::string& line80, std::string_view record) {
  ScheduleRecord r = ScheduleRecord::parse(record);
  build_payment_print_line(line80, r);
  year_totals_.add(r);
  ++lines_since_block_;
}

void LoanCalculator::after_print_line(PrintSink& out, std::string_view record) {
  if (!is_december(ScheduleRecord::parse(record))) return;
  years_on_page_ = (years_on_page_ + 1) % 100;
  print_year_block(out, year_totals_);
  year_totals_.clear();
  lines_since_block_ = 0;
}

bool LoanCalculator::print_page_full() const { return years_on_page_ > 2; }

void LoanCalculator::print_totals(PrintSink& out) {
  // The unfinished last year gets its block; a schedule ending in December
  // has had its block printed after that payment already.
  if (lines_since_block_ > 0) {
    years_on_page_ = (years_on_page_ + 1) % 100;
    print_year_block(out, year_totals_);
    year_totals_.clear();
    lines_since_block_ = 0;
  }
  print_schedule_totals(out, totals_);
}

}  // namespace velcorin
