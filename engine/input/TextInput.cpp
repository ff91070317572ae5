/*
 * Keeps the text entry state in one function-local static and gives readers the queued events one
 * frame at a time. The queue calls append to a pending list, and Update makes that list the
 * frame's list, which FrameEvents shows until the next Update or Reset. Starting, stopping, the
 * input rect and the clipboard go on to the backend when one is set.
 */
#include "engine/input/TextInput.h"

#include <vector>

namespace Engine {

namespace {

struct State {
    std::vector<TextInput::TextEvent> queue;
    std::vector<TextInput::TextEvent> frame;
    TextInput::IBackend* backend = nullptr;
    std::string clipboard;
    bool active = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void TextInput::QueueCommit(std::string_view utf8) {
    S().queue.push_back({TextEvent::Kind::Commit, std::string(utf8), 0});
}

void TextInput::QueueComposition(std::string_view utf8, int cursor) {
    S().queue.push_back({TextEvent::Kind::Composition, std::string(utf8), cursor});
}

std::span<const TextInput::TextEvent> TextInput::FrameEvents() { return S().frame; }

void TextInput::Start() {
    State& s = S();
    // Repeated starts end here, so the backend hears of changes from inactive to active only.
    if (s.active) return;
    s.active = true;
    if (s.backend != nullptr) s.backend->StartTextInput();
}

void TextInput::Stop() {
    State& s = S();
    if (!s.active) return;
    s.active = false;
    if (s.backend != nullptr) s.backend->StopTextInput();
}

bool TextInput::IsActive() { return S().active; }

void TextInput::SetInputRect(const Rect& r) {
    if (S().backend != nullptr) S().backend->SetTextInputRect(r);
}

std::string TextInput::GetClipboard() {
    State& s = S();
    return s.backend != nullptr ? s.backend->GetClipboardText() : s.clipboard;
}

void TextInput::SetClipboard(std::string_view text) {
    State& s = S();
    if (s.backend != nullptr) {
        s.backend->SetClipboardText(text);
    } else {
        s.clipboard.assign(text);
    }
}

void TextInput::SetBackend(IBackend* backend) { S().backend = backend; }

void TextInput::Update() {
    State& s = S();
    s.frame.clear();
    // The clear above must come first: the swap then leaves the queue empty, where otherwise last
    // frame's events would come round again.
    std::swap(s.frame, s.queue);
}

void TextInput::Reset() {
    State& s = S();
    s.queue.clear();
    s.frame.clear();
    s.clipboard.clear();
    s.active = false;
}

}  // namespace Engine
