#pragma once
// Modal message boxes for errors and warnings.
#include <functional>
#include <string>

namespace platform {

enum class MessageBoxKind { Error, Warning };

// Shows a modal box and blocks until it closes. Falls back to standard error
// when no display is available. Never fails visibly.
void showMessageBox(const std::string& title, const std::string& text, MessageBoxKind kind);

// Tests capture boxes instead of showing them (an empty function restores the real box).
using MessageBoxHook = std::function<void(const std::string& title, const std::string& text, MessageBoxKind kind)>;
void setMessageBoxHook(MessageBoxHook hook);

} // namespace platform
