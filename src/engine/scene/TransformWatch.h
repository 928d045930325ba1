#pragma once
// Change lists over transforms. A system that keeps something in step with many objects (the
// physics world, the static batches) watches their transforms and each time visits only those that
// changed since its last look, instead of rescanning them all.
//
// A watch is queued on its list when the world pose of its transform may have changed (its own move,
// an ancestor's move, a new parent) or when Transform::NotifyWatchers says that something else the
// watchers keep of the object changed (its layer, mesh or material). A watch is queued once however
// often that happens before the list is read.
#include <cstddef>
#include <vector>

namespace eng {

class Transform;
class TransformWatchListBase;

// The untyped part of a watch; see TransformWatch.
class TransformWatchBase {
public:
    TransformWatchBase() = default;
    TransformWatchBase(const TransformWatchBase&) = delete;
    TransformWatchBase& operator=(const TransformWatchBase&) = delete;
    ~TransformWatchBase() { Stop(); }

    // None before Start, after Stop, and once the transform is gone.
    Transform* transform() const { return transform_; }
    bool queued() const { return queued_ >= 0; }
    // Stops watching and leaves the list's queue.
    void Stop();
    // Puts the watch on its list's queue (when it is not there already).
    void Queue();

protected:
    // Watches t for list; the watch starts queued, so its owner's first look at the list sees it.
    void StartOn(TransformWatchListBase& list, Transform& t);

private:
    friend class Transform;
    friend class TransformWatchListBase;
    TransformWatchListBase* list_ = nullptr;
    Transform* transform_ = nullptr;
    TransformWatchBase* next_ = nullptr;  // the next watch on the same transform
    int queued_ = -1;                     // place in the list's queue
};

// The untyped part of a list; see TransformWatchList.
class TransformWatchListBase {
public:
    TransformWatchListBase() = default;
    TransformWatchListBase(const TransformWatchListBase&) = delete;
    TransformWatchListBase& operator=(const TransformWatchListBase&) = delete;
    // Every watch must be stopped before its list goes.
    ~TransformWatchListBase() = default;

    bool empty() const { return queue_.empty(); }

protected:
    // Takes the watches queued so far, oldest first, with their poses brought up to date (so that the
    // next move reaches them again); those queued while visit runs are visited in the same call.
    template <class F>
    void Drain(F&& visit) {
        for (std::size_t i = 0; i < queue_.size(); ++i) {
            TransformWatchBase* w = queue_[i];
            if (!w) continue;
            queue_[i] = nullptr;
            w->queued_ = -1;
            Refresh(*w);
            visit(*w);
        }
        queue_.clear();
    }

private:
    friend class TransformWatchBase;
    static void Refresh(const TransformWatchBase& w);
    std::vector<TransformWatchBase*> queue_;
};

// A watch standing for one owner (a collider, a body, a renderer), kept by whoever watches.
template <class T>
class TransformWatch : public TransformWatchBase {
public:
    explicit TransformWatch(T& owner) : owner_(owner) {}
    T& owner() const { return owner_; }

private:
    template <class>
    friend class TransformWatchList;
    T& owner_;
};

template <class T>
class TransformWatchList : public TransformWatchListBase {
public:
    void Start(TransformWatch<T>& watch, Transform& t) { watch.StartOn(*this, t); }
    // Calls visit(owner) for every watch queued since the last call, each once, oldest first.
    template <class F>
    void TakeChanged(F&& visit) {
        Drain([&](TransformWatchBase& w) { visit(static_cast<TransformWatch<T>&>(w).owner_); });
    }
};

}  // namespace eng
