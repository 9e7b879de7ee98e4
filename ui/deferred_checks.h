#pragma once

#include <functional>
#include <vector>

namespace ui {

/// The field checks held back while a message box is open. Only the accessibility bus can
/// change a field then (the box holds back the mouse, the keys and drops); such a change is
/// checked once the box closes, once, so that boxes do not nest: each write of a screen reader
/// or test robot opened one more warning inside the last, and 20,000 of them overflowed the
/// stack.
class DeferredChecks {
  public:
    /// `check` checks one field, and may open a box of its own.
    explicit DeferredChecks(std::function<void(int)> check);

    /// A message box open for as long as it lives.
    class OpenBox {
      public:
        explicit OpenBox(DeferredChecks& checks);
        ~OpenBox();
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;

      private:
        DeferredChecks& checks_;
    };

    bool boxOpen() const { return openBoxes_ > 0; }
    /// Field `index` changed: checked now and the queue worked through, or queued (once, in
    /// the order the fields first changed) while a box is open.
    void fieldChanged(int index);
    /// The queued fields, each checked once, oldest first, one box at a time.
    void runQueued();

  private:
    std::function<void(int)> check_;
    /// One at most, as a box is shown only while none is open.
    int openBoxes_ = 0;
    std::vector<int> queued_;
};

}  // namespace ui
