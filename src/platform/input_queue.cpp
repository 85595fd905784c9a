#include "platform/input_queue.hpp"

#include <algorithm>

namespace velcorin {

bool InputQueue::is_bar_key(int k) const {
  return std::find(bar_keys_.begin(), bar_keys_.end(), k) != bar_keys_.end();
}

void InputQueue::push_key(int k) {
  if (bar_set() && waiting_) {
    // The first of the bar's keys decides; every other key would be thrown
    // away after the wait, so it is not kept at all.
    if (!chosen_ && is_bar_key(k)) chosen_ = k;
    return;
  }
  if (keys_.size() < kLimit) keys_.push_back(k);
}

void InputQueue::push_mouse(const MouseEventRecord& e) {
  // Once a key has chosen a label, later clicks come too late.
  if (chosen_) return;
  if (mouse_.size() < kLimit) mouse_.push_back(e);
}

int InputQueue::pop_key() {
  if (keys_.empty()) return 0;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

std::optional<int> InputQueue::pop_bar_key() {
  while (!keys_.empty()) {
    const int k = pop_key();
    if (is_bar_key(k)) return k;
  }
  return std::nullopt;
}

MouseEventRecord InputQueue::pop_mouse() {
  if (mouse_.empty()) return MouseEventRecord{};
  MouseEventRecord e = mouse_.front();
  mouse_.pop_front();
  return e;
}

void InputQueue::set_bar_keys(std::vector<int> keys) {
  bar_keys_ = std::move(keys);
  chosen_.reset();
  resized_ = false;
}

void InputQueue::note_resize() {
  if (bar_set()) resized_ = true;
}

}  // namespace velcorin
