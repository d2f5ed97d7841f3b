#pragma once
// The boundary between the system and a handler. An exception must not cross a window procedure, a
// timer tick or a hook: on i686 it would end the process. At the boundary the handler ends, the
// failure is counted, and the message loop goes on.

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace rt {

// Called for every failure stopped at a boundary, with its text (empty when it has none).
void NoteHandlerFailure(const char* what) noexcept;
// How many failures were stopped, and the text of the last one.
uint64_t HandlerFailureCount() noexcept;
std::string LastHandlerFailure();

// Runs `handler`; when it throws, returns `onFailure` instead.
template <typename Handler, typename Result>
Result GuardedCall(Handler&& handler, Result onFailure) noexcept {
    try {
        return std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        NoteHandlerFailure(e.what());
    } catch (...) {
        NoteHandlerFailure("");
    }
    return onFailure;
}

template <typename Handler>
void GuardedCall(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        NoteHandlerFailure(e.what());
    } catch (...) {
        NoteHandlerFailure("");
    }
}

}  // namespace rt
