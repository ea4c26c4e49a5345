/*
 * Keeps one process-wide text behind a mutex; both calls lock before touching it, and reads return
 * a copy that outlives the lock.
 */
#include "engine/device/Clipboard.h"

#include <mutex>

namespace Engine {

namespace {

struct ClipboardText {
    std::mutex lock;
    std::string text;
};

ClipboardText& Store() {
    static ClipboardText store;
    return store;
}

}  // namespace

std::string Clipboard::GetText() {
    std::lock_guard guard(Store().lock);
    return Store().text;
}

void Clipboard::SetText(const std::string& text) {
    std::lock_guard guard(Store().lock);
    Store().text = text;
}

}  // namespace Engine
