/*
 * Plays the user of a widget screen: it finds objects by name, works out where they are on the
 * screen and posts mouse events there.
 */
#pragma once

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/widgets/canvas.h"
#include "support/engine_test.h"

namespace sixfold {

/// An engine test on a 1280 by 720 screen, with a mouse. It may change the screen and the device.
class InterfaceTest : public EngineTest {
protected:
    InterfaceTest() { Screen::SetSize(1280, 720); }
    // Runs before the base destructor, so the engine still exists while screen and device are put
    // back.
    ~InterfaceTest() override {
        Screen::SetSize(1280, 720);
        Device::Current() = device_;
    }

    /// Also finds what is inactive.
    static Ref<Object> Named(std::string_view name) {
        for (const Ref<Object> root : SceneRoots()) {
            // With several objects of one name, the first in root and tree order wins.
            for (const Ref<Object> object : root->Tree()) {
                if (object->name == name) return object;
            }
        }
        return nullptr;
    }
    template <class T> static Ref<T> On(std::string_view name) { return Named(name)->Get<T>(); }
    static Rect RectOf(std::string_view name) { return Canvas::ScreenRect(Named(name)); }

    // Each event gets a frame of its own, so a click takes three: move, press, release.
    void Send(InputEvent event) {
        Input::Post(std::move(event));
        Step();
    }
    void MoveOnto(std::string_view name) { Send(MouseMoveEvent{RectOf(name).Center()}); }
    void HoldMouse(bool down) { Send(MouseButtonEvent{MouseButton::Left, down}); }
    void Click(std::string_view name) {
        MoveOnto(name);
        HoldMouse(true);
        HoldMouse(false);
    }

private:
    // Copied before the test body runs, so it holds the device as the test found it.
    Device device_ = Device::Current();
};

} // namespace sixfold
