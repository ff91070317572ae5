#pragma once
// Text entry: what the platform's keyboard and input method produce, apart
// from key states. Committed text (UTF-8, as typed or chosen in an IME) and
// the IME's composition in progress arrive as events; the platform backend
// (SDL on desktop and web) queues them and headless tests queue them
// directly. Like keys, queued events show in exactly one frame: the frame's
// input stage moves them into FrameEvents().
//
// A text field starts text entry while it edits (so the platform opens its
// input method or on-screen keyboard) and stops it after. The clipboard goes
// through the backend; without one (headless) it is kept in memory.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

namespace Engine {

class TextInput {
public:
    TextInput() = delete;

    struct TextEvent {
        enum class Kind : std::uint8_t { Commit = 0, Composition = 1 };
        Kind kind = Kind::Commit;
        std::string text;
        // Composition: the IME's cursor, in bytes within the text.
        int cursor = 0;
    };

    // What the platform backend provides.
    class IBackend {
    public:
        virtual ~IBackend() = default;
        virtual void StartTextInput() = 0;
        virtual void StopTextInput() = 0;
        // Where the text being edited is, in screen pixels from the bottom-left.
        virtual void SetTextInputRect(const Rect& screenRect) = 0;
        virtual std::string GetClipboardText() = 0;
        virtual void SetClipboardText(std::string_view text) = 0;
    };

    // Main thread.
    static void QueueCommit(std::string_view utf8);
    static void QueueComposition(std::string_view utf8, int cursor);

    // This frame's events, in arrival order.
    static std::span<const TextEvent> FrameEvents();

    static void Start();
    static void Stop();
    static bool IsActive();
    static void SetInputRect(const Rect& screenRect);

    static std::string GetClipboard();
    static void SetClipboard(std::string_view text);

    // Null: the in-memory stand-in.
    static void SetBackend(IBackend* backend);

    // The input stage: this frame's events from the queue.
    static void Update();
    // Drops the queue and this frame's events (and the in-memory clipboard).
    static void Reset();
};

}  // namespace Engine
