/*
 * Fills the shell's Calculator slots for both investment programs, taking every text, position and
 * tax-bracket difference from variant_. The constructor lays out the input screen once and records
 * each entry's index. load_input_screen and unload_input_screen move input_ to and from those
 * entries through the edit pictures, before validate and compute run on it. compute writes one
 * digit record per projected year and fills headings_, and the display and print methods read both
 * back.
 */
#include "investment/investment_calculator.hpp"

#include "decimal/picture.hpp"
#include "platform/char_record.hpp"
#include "shared/calculator_messages.hpp"
#include "shared/line_text.hpp"

namespace velcorin {

// The order of the add calls fixes each entry's index. The taxable rows come before the years
// rows, so those indexes differ between the variants and are only read through the stored members.
InvestmentCalculator::InvestmentCalculator(const InvestmentVariant& variant)
    : variant_(variant), headings_(variant) {
  Screen& s = input_screen_;
  s.fg = Color::Cyan;
  s.bg = Color::Black;
  for (int i = 0; i < variant.description_lines; ++i) {
    const auto& d = variant.description[i];
    s.items.push_back(text_item(d.line, d.col, std::string(d.text), Color::Cyan, Color::Black));
  }
  auto label = [&](int line, const char* text) {
    s.items.push_back(text_item(line, 14, text, Color::Grey, Color::Black));
  };
  auto example = [&](int line, const char* text) {
    s.items.push_back(text_item(line, 14, text, Color::Brown, Color::Black));
  };
  label(9, "Compounding Method         :");
  example(10, "D=Daily, W=Weekly, M=Monthly, Q=Quarterly");
  example(11, "S=Semi-Annually, A=Annually");
  label(12, "Beginning Balance          :");
  label(13, "Annual Contribution        :");
  label(14, "Interest Rate Percentage   :");
  example(15, "Example: 10.50 % = 10.50   ");
  label(variant.years_line, "Number Of Years To Invest  :");
  label(variant.start_year_line, "Beginning Century & Year   :");

  const Color green = Color::Green, black = Color::Black;
  auto add = [&](Item it) {
    s.items.push_back(std::move(it));
    return s.items.size() - 1;
  };
  method_item_ = add(entry_item(ItemKind::AlphaEntry, 9, 55, 1, green, black));
  balance_item_ = add(edited_entry_item(12, 43, pictures::kMoney8, green, black));
  contribution_item_ = add(edited_entry_item(13, 47, pictures::kMoney5, green, black));
  rate_item_ = add(edited_entry_item(14, 51, pictures::kPercent2, green, black));
  if (variant.taxable) {
    // The tax bracket's rows: its label and example, its entry and the sign.
    label(16, "Tax Bracket Percentage     :");
    example(17, "Example: 15% = 15, 28% = 28");
    // tax_item_ is set only here. For the non-taxable variant it keeps 0, and each use of it below
    // is guarded by variant_.taxable.
    tax_item_ = add(edited_entry_item(16, 51, pictures::kWhole2, green, black));
    s.items.push_back(text_item(16, 53, "%", Color::Brown, Color::Black));
  }
  years_item_ = add(entry_item(ItemKind::NumericEntry, variant.years_line, 51, 2, green, black));
  start_year_item_ =
      add(entry_item(ItemKind::NumericEntry, variant.start_year_line, 49, 4, green, black));
}

void InvestmentCalculator::new_input() {
  input_ = InvestmentInput::defaults(ctx().date_block.today_yy());
}

void InvestmentCalculator::load_input_screen() {
  auto& items = input_screen_.items;
  items[method_item_].value = std::string(1, input_.method);
  items[balance_item_].value = edit(input_.balance, pictures::kMoney8);
  items[contribution_item_].value = edit(input_.contribution, pictures::kMoney5);
  items[rate_item_].value = edit(input_.rate, pictures::kPercent2);
  if (variant_.taxable) {
    items[tax_item_].value = edit(input_.tax_bracket, pictures::kWhole2);
  }
  items[years_item_].value = input_.years;
  items[start_year_item_].value = input_.start_year;
}

void InvestmentCalculator::unload_input_screen() {
  const auto& items = input_screen_.items;
  const std::string& method = items[method_item_].value;
  // An empty entry becomes a blank, which validate_investment then refuses because it is not one
  // of DWMQSA.
  input_.method = method.empty() ? ' ' : method[0];
  // Each figure is read from its edited text, passing over commas and blanks, and stored by its
  // field's rule, so decimals beyond the field are cut.
  store_edited(input_.balance, items[balance_item_].value);
  store_edited(input_.contribution, items[contribution_item_].value);
  store_edited(input_.rate, items[rate_item_].value);
  if (variant_.taxable) store_edited(input_.tax_bracket, items[tax_item_].value);
  input_.years = pad_to(items[years_item_].value, 2);
  input_.start_year = pad_to(items[start_year_item_].value, 4);
}

// Re-editing after the method is upper-cased shows the user the values as stored, not as typed;
// for example, a lower-case d shows as D.
void InvestmentCalculator::after_accept() {
  input_.method = upper_case_method(input_.method);
  load_input_screen();
  ctx().console.show(input_screen_);
}

std::optional<std::string> InvestmentCalculator::validate() {
  return validate_investment(input_, variant_);
}

std::optional<std::string> InvestmentCalculator::compute(const RecordWriter& write) {
  Projection projection;
  // project_years takes compounding_of's value unchecked, so validate must have accepted the
  // method first. On TooLarge no record is written, and headings_ keep their earlier figures.
  if (project_years(input_, variant_, projection) == ProjectResult::TooLarge) {
    return std::string(kResultTooLargeMessage);
  }
  headings_.fill(input_, projection.compounding, variant_);
  for (const auto& year : projection.years) write(year.text(variant_));
  return std::nullopt;
}

std::vector<MenuLabel> InvestmentCalculator::menu_labels() const {
  return {{" Print Projection ", 2}, {" Display Projection ", 21}, {" New ", 42}, {" Change ", 48}};
}

// --- result pages ---

void InvestmentCalculator::show_summary() {
  Screen s;
  s.fg = Color::Brown;
  s.bg = Color::Black;
  auto line = [&](int at, std::string text) {
    s.items.push_back(text_item(at, 2, pad_to(text, 78)));
  };
  line(5, headings_.line2.substr(0, 78));
  line(6, headings_.line3.substr(0, 78));
  line(7, headings_.line4.substr(0, variant_.heading_4_shown));
  ctx().console.show(s);
}

void InvestmentCalculator::show_detail(std::string_view record, int screen_row) {
  const ProjectionRecord r = ProjectionRecord::parse(record, variant_);
  Screen s;
  s.fg = Color::Green;
  s.bg = Color::Black;
  s.items.push_back(
      text_item(9, 2, std::string(headings_.column_heading), Color::Grey, Color::Black));
  auto cell = [&](int col, std::string text, Color fg = Color::Green) {
    s.items.push_back(text_item(screen_row, col, std::move(text), fg, Color::Black));
  };
  cell(2, edit(r.year_number, pictures::kWhole2), Color::Brown);
  cell(4, "-", Color::Grey);
  cell(5, r.calendar_year.digits());
  cell(11, edit(r.principal, pictures::kMoney8));
  cell(27, edit(r.contribution, pictures::kMoney5));
  cell(39, edit(r.interest, pictures::kMoney7));
  if (variant_.taxable) cell(53, edit(r.interest_less_tax, pictures::kMoney7));
  cell(variant_.total_screen_col, edit(r.total, pictures::kMoney8));
  ctx().console.show(s);
}

// --- print run ---

void InvestmentCalculator::print_headings(PrintSink& out) {
  // The count is set rather than added to, so each page starts from its heading lines alone.
  // Starting from 7 and adding one per detail line, print_page_full turns true after the 49th
  // detail line (7 + 49 = 56 > 55).
  out.advance_lines(headings_.line1, 1);
  out.advance_lines(headings_.line2, 1);
  out.advance_lines(headings_.line3, 1);
  out.advance_lines(pad_to(headings_.line4.substr(0, variant_.heading_4_shown), 80), 2);
  out.advance_lines(pad_to(headings_.column_heading, 80), 2);
  // Four heading lines, a blank line, the column heading and a blank line.
  print_line_count_ = 7;
}

// Positions are 1-based within line80 and sit one column left of the same cells in show_detail.
// The interest-less-tax cell is written only when taxable, and the total's place comes from the
// variant.
void InvestmentCalculator::print_detail(std::string& line80, std::string_view record) {
  const ProjectionRecord r = ProjectionRecord::parse(record, variant_);
  put_at(line80, 1, edit(r.year_number, pictures::kWhole2));
  put_at(line80, 3, "-");
  put_at(line80, 4, r.calendar_year.digits());
  put_at(line80, 10, edit(r.principal, pictures::kMoney8));
  // Wider than on screen (seven integer places, not five) so that it lines
  // up with the total of the contributions below it.
  put_at(line80, 23, edit(r.contribution, pictures::kMoney7));
  put_at(line80, 38, edit(r.interest, pictures::kMoney7));
  if (variant_.taxable) put_at(line80, 52, edit(r.interest_less_tax, pictures::kMoney7));
  put_at(line80, variant_.total_print_pos, edit(r.total, pictures::kMoney8));
}

void InvestmentCalculator::after_print_line(PrintSink&, std::string_view) {
  print_line_count_ = (print_line_count_ + 1) % 100;  // a two-digit counter
}

void InvestmentCalculator::print_totals(PrintSink& out) {
  // The first advance prints the buffer while it is still blank, giving the blank line above the
  // totals. The same buffer is then filled and printed.
  std::string line(80, ' ');
  out.advance_lines(line, 1);
  put_at(line, 1, "   Total Contribution   ");
  // Exact whole cents: 99,999.99 x 99 years is 9,899,999.01 at most, which
  // the nine digits of TOTAL-CONTRIBUTION hold.
  const std::int64_t total = input_.contribution.units() * input_.year_count();
  put_at(line, 23, edit_number(total, 2, pictures::kMoney7));
  out.advance_lines(line, 2);
}

}  // namespace velcorin
