// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

/// The keyboard's lock indicators as far as the platform tells them. On X11 the XKB indicator
/// state is asked for (the X library is loaded at run time, so nothing links against it); on
/// any other platform, or when XKB does not answer, every state is unknown.
class LockKeyState {
public:
    LockKeyState();
    ~LockKeyState();
    LockKeyState(const LockKeyState&) = delete;
    LockKeyState& operator=(const LockKeyState&) = delete;

    std::optional<bool> capsLock() const;
    std::optional<bool> numLock() const;
    std::optional<bool> scrollLock() const;

private:
    std::optional<bool> indicator(const char* name) const;

    struct Xkb;
    Xkb* m_pXkb = nullptr;
};
