#pragma once
// Keys and mouse events as they came from the one input stream, sorted into
// a key queue and a mouse-event queue, and the rules for keys while a bar
// waits for a click. Neither queue grows without limit.

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "platform/console.hpp"

namespace velcorin {

class InputQueue {
 public:
  // A full queue drops what arrives, as a keyboard buffer does: a flood of
  // input cannot take memory without bound.
  static constexpr std::size_t kLimit = 4096;

  void push_key(int k);
  void push_mouse(const MouseEventRecord& e);

  bool has_key() const { return !keys_.empty(); }
  int pop_key();  // 0 when none
  bool has_mouse() const { return !mouse_.empty(); }
  MouseEventRecord pop_mouse();  // all zero when none
  std::size_t size() const { return keys_.size() + mouse_.size(); }

  // The bar's keys (empty: none). Setting them forgets a key chosen and a
  // resize seen under the bar before.
  void set_bar_keys(std::vector<int> keys);
  // A waiting mouse read is under way: keys that arrive now are the bar's
  // keys or dropped.
  void set_waiting(bool waiting) { waiting_ = waiting; }
  void note_resize();
  // The bar key that ended the wait, if one came; a resize under the bar.
  std::optional<int> chosen_key() const { return chosen_; }
  // Keys typed before a wait at the bar: the first of the bar's keys among
  // them, those before it dropped; none when no queued key is one.
  std::optional<int> pop_bar_key();
  bool resized() const { return resized_; }
  bool bar_set() const { return !bar_keys_.empty(); }

 private:
  bool is_bar_key(int k) const;

  std::deque<int> keys_;
  std::deque<MouseEventRecord> mouse_;
  std::vector<int> bar_keys_;
  bool waiting_ = false;
  std::optional<int> chosen_;
  bool resized_ = false;
};

}  // namespace velcorin
