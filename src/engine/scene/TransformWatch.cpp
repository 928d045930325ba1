/*
 * Links watches into a chain on their transform and into their list's queue. A change on the
 * transform walks the chain and queues each watch, and queued_ remembers the slot so that it is
 * queued once.
 */
#include "engine/scene/TransformWatch.h"

#include "engine/scene/Transform.h"

namespace eng {

void TransformWatchBase::StartOn(TransformWatchListBase& list, Transform& t) {
    Stop();
    list_ = &list;
    transform_ = &t;
    next_ = t.watches_;
    t.watches_ = this;
    Queue();
}

void TransformWatchBase::Stop() {
    if (transform_) {
        for (TransformWatchBase** link = &transform_->watches_; *link; link = &(*link)->next_)
            if (*link == this) {
                *link = next_;
                break;
            }
        transform_ = nullptr;
        next_ = nullptr;
    }
    // The slot is nulled, not erased, so that other watches' queued_ indices stay right.
    if (list_ && queued_ >= 0) list_->queue_[queued_] = nullptr;
    queued_ = -1;
    list_ = nullptr;
}

void TransformWatchBase::Queue() {
    if (!list_ || queued_ >= 0) return;
    queued_ = static_cast<int>(list_->queue_.size());
    list_->queue_.push_back(this);
}

void TransformWatchListBase::Refresh(const TransformWatchBase& w) {
    if (w.transform_) w.transform_->localToWorldMatrix();
}

}  // namespace eng
