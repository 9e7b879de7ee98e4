#include "ui/deferred_checks.h"

#include <algorithm>
#include <utility>

namespace ui {

DeferredChecks::DeferredChecks(std::function<void(int)> check) : check_(std::move(check)) {}

DeferredChecks::OpenBox::OpenBox(DeferredChecks& checks) : checks_(checks) {
    ++checks_.openBoxes_;
}

DeferredChecks::OpenBox::~OpenBox() {
    --checks_.openBoxes_;
}

void DeferredChecks::fieldChanged(int index) {
    if (boxOpen()) {
        if (std::find(queued_.begin(), queued_.end(), index) == queued_.end())
            queued_.push_back(index);
        return;
    }
    check_(index);
    runQueued();
}

void DeferredChecks::runQueued() {
    // A loop, not a recursion: a box shown here can queue more changes for it.
    while (!boxOpen() && !queued_.empty()) {
        const int index = queued_.front();
        queued_.erase(queued_.begin());
        check_(index);
    }
}

}  // namespace ui
