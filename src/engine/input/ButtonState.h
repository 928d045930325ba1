#pragma once
// One on/off control seen frame by frame. Changes between two frames collect and become visible
// together at the next frame start, so a press and release inside one frame still reads as both edges.

namespace eng {

class ButtonState {
public:
    void Press() {
        if (next_) return;
        next_ = true;
        pendingDown_ = true;
    }
    void Release() {
        if (!next_) return;
        next_ = false;
        pendingUp_ = true;
    }
    // Makes the changes since the last frame start current.
    void Latch() {
        held_ = next_;
        down_ = pendingDown_;
        up_ = pendingUp_;
        pendingDown_ = pendingUp_ = false;
    }

    bool held() const { return held_; }
    bool down() const { return down_; }
    bool up() const { return up_; }
    // Held or went down this frame: a tap shorter than a frame still counts as touched.
    bool active() const { return held_ || down_; }

private:
    bool next_ = false, pendingDown_ = false, pendingUp_ = false;
    bool held_ = false, down_ = false, up_ = false;
};

}  // namespace eng
