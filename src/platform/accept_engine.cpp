#include "platform/accept_engine.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "decimal/picture.hpp"
#include "platform/console.hpp"

namespace velcorin {
namespace {

// How a field is typed:
//  - Digits: a plain numeric entry, digits only, up to its width.
//  - Alpha: printable ASCII up to its width.
//  - Edited: digits, commas (when the picture has one) and one point (when
//    the picture has decimals), never more integer or decimal digits than the
//    picture holds.
//  - Slashed: a picture of digit places and slashes such as "99/": the user
//    types the digits only and the slashes stand where the picture puts them.
enum class Form { Digits, Alpha, Edited, Slashed };

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_printable(int k) { return k >= 0x20 && k <= 0x7E; }

Form form_of(const Item& item) {
  switch (item.kind) {
    case ItemKind::NumericEntry:
      return Form::Digits;
    case ItemKind::AlphaEntry:
      return Form::Alpha;
    default:
      break;
  }
  const std::string& p = item.picture;
  bool slash = p.find('/') != std::string::npos;
  bool point_or_comma = p.find_first_of(".,") != std::string::npos;
  return slash && !point_or_comma ? Form::Slashed : Form::Edited;
}

int width_of(const Item& item) {
  // An item without a width is as wide as its value.
  return item.width > 0 ? item.width : static_cast<int>(item.value.size());
}

std::string trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

// The editing state of the entry that holds the cursor.
//
// While the cursor is in an edited entry its content is shown as the raw text
// typed, left-aligned (for a slashed picture: the digits typed so far in the
// picture's digit places, the slashes standing). When the cursor leaves a
// field that was changed, or the accept ends, the text is read back with
// DE-EDIT-NUMBER and shown again through the picture, right-aligned as
// EDIT-NUMBER gives it; a plain numeric entry comes back right-aligned with
// leading zeros ("5" in a two-digit entry becomes "05"), an alphanumeric one
// blank-padded. A field left unchanged keeps its value exactly as the program
// put it there.
class Field {
 public:
  explicit Field(Item& item) : item_(item), form_(form_of(item)), width_(width_of(item)) {
    if (form_ == Form::Edited || form_ == Form::Slashed) {
      int_places_ = picture_int_digits(item.picture);
      dec_places_ = picture_dec_digits(item.picture);
    }
    switch (form_) {
      case Form::Alpha: {
        std::string v = item.value.substr(0, std::min<std::size_t>(item.value.size(), width_));
        std::size_t e = v.find_last_not_of(' ');
        buf_ = e == std::string::npos ? std::string() : v.substr(0, e + 1);
        break;
      }
      case Form::Slashed:
        for (char c : item.value)
          if (is_digit(c) && static_cast<int>(buf_.size()) < int_places_ + dec_places_) buf_ += c;
        break;
      default:
        buf_ = trim(item.value);
        break;
    }
  }

  // The text shown while the cursor is in the field, exactly width_ wide.
  std::string shown() const {
    std::string out;
    if (form_ == Form::Edited && !touched_) {
      // Until the user edits it, a field shows the value as the program put
      // it there, edited and right-aligned, so that arriving in a field does
      // not move its figures.
      out = item_.value;
      out.resize(width_, ' ');
      return out;
    }
    if (form_ == Form::Slashed) {
      std::size_t d = 0;
      for (char c : item_.picture) {
        if (c == '9' || c == 'Z' || c == 'z')
          out += d < buf_.size() ? buf_[d++] : ' ';
        else
          out += c;
      }
    } else {
      out = buf_;
    }
    out.resize(width_, ' ');
    return out;
  }

  // 0-based column of the cursor inside the field.
  int cursor_offset() const {
    int off = pos_;
    if (form_ == Form::Slashed) {
      int d = 0;
      off = static_cast<int>(item_.picture.size());
      for (int i = 0; i < static_cast<int>(item_.picture.size()); ++i) {
        char c = item_.picture[i];
        if (c == '9' || c == 'Z' || c == 'z') {
          if (d == pos_) {
            off = i;
            break;
          }
          ++d;
        }
      }
    }
    return std::clamp(off, 0, std::max(width_ - 1, 0));
  }

  // A printable key. Returns false when refused.
  bool type(char c) {
    std::string cand;
    int new_pos;
    if (!touched_) {
      // The first key typed over a field that the cursor has just reached
      // replaces its content, so a new value is typed straight over the old.
      cand = std::string(1, c);
      new_pos = 1;
    } else {
      cand = buf_;
      cand.insert(cand.begin() + pos_, c);
      new_pos = pos_ + 1;
    }
    if (!valid(cand)) return false;
    buf_ = std::move(cand);
    pos_ = new_pos;
    touched_ = changed_ = true;
    return true;
  }

  bool backspace() {
    if (pos_ == 0) return false;
    return erase_at(pos_ - 1, pos_ - 1);
  }
  bool del() {
    if (pos_ >= static_cast<int>(buf_.size())) return false;
    return erase_at(pos_, pos_);
  }
  bool left() {
    if (!touched_) {
      // In a field just reached, Left starts editing in place as Right, Home
      // and End do: the next key goes into the value instead of replacing
      // it. The cursor is already at the start, so it stays there.
      touched_ = true;
      return true;
    }
    if (pos_ == 0) return false;
    --pos_;
    return true;
  }
  bool right() {
    if (pos_ >= static_cast<int>(buf_.size())) return false;
    ++pos_;
    touched_ = true;
    return true;
  }
  void home() {
    pos_ = 0;
    touched_ = true;
  }
  void end() {
    pos_ = static_cast<int>(buf_.size());
    touched_ = true;
  }

  bool full() const {
    switch (form_) {
      case Form::Digits:
      case Form::Alpha:
        return static_cast<int>(buf_.size()) >= width_;
      case Form::Slashed:
        return static_cast<int>(buf_.size()) >= int_places_ + dec_places_;
      case Form::Edited: {
        auto [ints, decs, points] = count(buf_);
        return ints >= int_places_ && decs >= dec_places_ && (dec_places_ == 0 || points == 1);
      }
    }
    return false;
  }

  // Puts the field's final form into the item's value.
  void finish() {
    if (!changed_) return;
    switch (form_) {
      case Form::Alpha:
        item_.value = buf_;
        item_.value.resize(width_, ' ');
        break;
      case Form::Digits:
        item_.value = std::string(std::max(0, width_ - static_cast<int>(buf_.size())), '0') + buf_;
        break;
      case Form::Edited:
      case Form::Slashed: {
        std::int64_t units = de_edit_number(buf_).store(int_places_, dec_places_);
        item_.value = edit_number(units, dec_places_, item_.picture);
        break;
      }
    }
  }

 private:
  struct Counts {
    int ints, decs, points;
  };
  static Counts count(std::string_view s) {
    Counts c{0, 0, 0};
    for (char ch : s) {
      if (ch == '.')
        ++c.points;
      else if (is_digit(ch))
        ++(c.points ? c.decs : c.ints);
    }
    return c;
  }

  bool valid(std::string_view s) const {
    switch (form_) {
      case Form::Digits:
        return static_cast<int>(s.size()) <= width_ && std::all_of(s.begin(), s.end(), is_digit);
      case Form::Alpha:
        return static_cast<int>(s.size()) <= width_ &&
               std::all_of(s.begin(), s.end(), [](char c) { return is_printable(c); });
      case Form::Slashed:
        return static_cast<int>(s.size()) <= int_places_ + dec_places_ &&
               std::all_of(s.begin(), s.end(), is_digit);
      case Form::Edited: {
        bool comma_ok = item_.picture.find(',') != std::string::npos;
        for (char c : s)
          if (!is_digit(c) && c != '.' && !(c == ',' && comma_ok)) return false;
        auto [ints, decs, points] = count(s);
        return static_cast<int>(s.size()) <= width_ && points <= (dec_places_ > 0 ? 1 : 0) &&
               ints <= int_places_ && decs <= dec_places_;
      }
    }
    return false;
  }

  bool erase_at(int index, int new_pos) {
    std::string cand = buf_;
    cand.erase(cand.begin() + index);
    // Removing a point can join integer and decimal digits into more integer
    // digits than the picture holds: refused like any other key.
    if (!valid(cand)) return false;
    buf_ = std::move(cand);
    pos_ = new_pos;
    touched_ = changed_ = true;
    return true;
  }

  Item& item_;
  Form form_;
  int width_;
  int int_places_ = 0, dec_places_ = 0;
  std::string buf_;
  int pos_ = 0;  // the cursor starts at the beginning of the field
  // An editing key has come since the cursor arrived (printable keys then
  // insert at the cursor instead of replacing the content).
  bool touched_ = false;
  bool changed_ = false;  // the content was changed
};

std::string function_status(int n) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "1%02d", n);
  return buf;
}

}  // namespace

std::string accept_screen(Screen& screen, AcceptIo& io) {
  std::vector<std::size_t> entries;
  for (std::size_t i = 0; i < screen.items.size(); ++i)
    if (screen.items[i].is_entry()) entries.push_back(i);

  // A screen without entries still waits for a key that ends the accept.
  std::size_t cur = 0;
  std::optional<Field> field;
  auto redraw_current = [&] {
    Item shown = screen.items[entries[cur]];
    shown.value = field->shown();
    io.draw_entry(screen, shown);
    io.place_cursor(shown.line, shown.col + field->cursor_offset());
  };
  auto arrive = [&](std::size_t index) {
    cur = index;
    field.emplace(screen.items[entries[cur]]);
    redraw_current();
  };
  auto leave = [&] {
    field->finish();
    io.draw_entry(screen, screen.items[entries[cur]]);
  };
  auto move = [&](int delta) {
    leave();
    // From the last entry to the first, and back.
    std::size_t n = entries.size();
    arrive(delta > 0 ? (cur + 1) % n : (cur + n - 1) % n);
  };

  if (!entries.empty()) arrive(0);

  for (;;) {
    int k = io.next_key();
    std::string status;
    if (k == key::kEnter)
      status = "000";
    else if (k == key::kEsc)
      status = "100";
    else if (k >= key::kF1 && k < key::kF1 + key::kFunctionKeys)
      status = function_status(k - key::kF1 + 1);
    if (!status.empty()) {
      if (field) leave();
      return status;
    }
    if (!field) {
      io.beep();
      continue;
    }
    bool ok = true;
    switch (k) {
      case key::kTab:
      case key::kDown:
        move(1);
        continue;
      case key::kBackTab:
      case key::kUp:
        move(-1);
        continue;
      case key::kLeft:
        ok = field->left();
        break;
      case key::kRight:
        ok = field->right();
        break;
      case key::kHome:
        field->home();
        break;
      case key::kEnd:
        field->end();
        break;
      case key::kBackspace:
        ok = field->backspace();
        break;
      case key::kDelete:
        ok = field->del();
        break;
      default:
        if (is_printable(k)) {
          ok = field->type(static_cast<char>(k));
          if (ok && screen.items[entries[cur]].auto_skip && field->full()) {
            redraw_current();
            move(1);
            continue;
          }
        } else {
          ok = false;
        }
        break;
    }
    if (!ok) io.beep();
    redraw_current();
  }
}

}  // namespace velcorin
