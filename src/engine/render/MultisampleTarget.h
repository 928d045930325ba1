#pragma once
// A multisampled colour and depth frame buffer that cameras draw into in place of the window (or
// of the post effect's picture); a resolve averages its samples into a plain frame buffer.
namespace eng {

class MultisampleTarget {
public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Makes the buffers this size with this many samples (kept while they stay the same) and binds
    // them for drawing; false when GL refuses them, and then nothing stays bound.
    bool Bind(int width, int height, int samples);
    // Averages the samples into the frame buffer named (0: the window), over the whole size.
    void ResolveInto(unsigned framebuffer) const;
    void Release();

private:
    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool complete_ = false;
};

}  // namespace eng
