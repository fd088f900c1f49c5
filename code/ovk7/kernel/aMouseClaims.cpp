#include "kernel/aMouseClaims.h"

#include "kernel/aInputServer.h"

#include <array>

namespace {

// The claims of one input server (the last one claimed by; main thread only).
struct Claims {
  const aInputServer* input = nullptr;
  std::array<bool, aInputServer::kButtonCount> claimed{};
};
Claims g_claims;

bool validButton(int button) { return button >= 0 && button < aInputServer::kButtonCount; }

} // namespace

void a_claimMouseButton(const aInputServer& input, int button) {
  if (!validButton(button) || !input.isMouseButtonDown(button))
    return;
  if (g_claims.input != &input)
    g_claims = Claims{&input, {}};
  g_claims.claimed[static_cast<std::size_t>(button)] = true;
}

void a_claimMouseButtonsDown(const aInputServer& input) {
  for (int button = 0; button < aInputServer::kButtonCount; ++button)
    a_claimMouseButton(input, button);
}

int a_unclaimedMouseButtonState(const aInputServer& input, int button) {
  if (validButton(button) && g_claims.input == &input && g_claims.claimed[static_cast<std::size_t>(button)])
    return A_KEY_UP;
  return input.getMouseButtonState(button);
}

void a_forgetMouseClaims(const aInputServer& input) {
  if (g_claims.input == &input)
    g_claims = Claims{};
}

void a_endMouseClaims(const aInputServer& input) {
  if (g_claims.input != &input)
    return;
  // The read comes before anyone claims in its frame: a press read now is a new one.
  for (int button = 0; button < aInputServer::kButtonCount; ++button) {
    const int state = input.getMouseButtonState(button);
    if (state == A_KEY_UP || state == A_KEY_PRESSED)
      g_claims.claimed[static_cast<std::size_t>(button)] = false;
  }
}
