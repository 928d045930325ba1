#pragma once
// The one table of engine systems: every slot in the order the systems run in each phase of a
// frame. They are made in this order and destroyed in the reverse one.
namespace eng {

enum class SystemOrder {
    // The window and the one event pump: this frame's events reach input before anything reads it.
    Platform,
    Input,
    Physics,
    Render,
    Ui,
    // Listener and sources follow the cameras and objects of this frame.
    Audio,
    // Systems of the game layer: after every engine system, destroyed before any.
    Game,
};

}  // namespace eng
