// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/LockKeyState.h"

#include <QGuiApplication>
#include <QLibrary>

namespace {

// The few X library entry points used here, with the X types spelled as plain C types.
using XInternAtomFn = unsigned long (*)(void* display, const char* name, int onlyIfExists);
using XkbGetNamedIndicatorFn = int (*)(void* display, unsigned long name, int* index, int* state,
                                       void* map, int* real);

} // namespace

// Holds libX11 loaded by name and major version 6, the display taken from Qt, and the two resolved
// entry points. It is owned by LockKeyState and deleted with it.
struct LockKeyState::Xkb {
    QLibrary library{QStringLiteral("X11"), 6};
    void* display = nullptr;
    XInternAtomFn internAtom = nullptr;
    XkbGetNamedIndicatorFn namedIndicator = nullptr;
};

LockKeyState::LockKeyState()
{
    // Outside X11, or without a GUI application, there is no display. m_pXkb then stays null and
    // every indicator is unknown.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return;
    auto* xkb = new Xkb;
    xkb->display = x11->display();
    if (xkb->library.load()) {
        xkb->internAtom = reinterpret_cast<XInternAtomFn>(xkb->library.resolve("XInternAtom"));
        xkb->namedIndicator =
            reinterpret_cast<XkbGetNamedIndicatorFn>(xkb->library.resolve("XkbGetNamedIndicator"));
    }
    // Kept only when both functions were found, so a non-null m_pXkb always has both.
    if (!xkb->internAtom || !xkb->namedIndicator) {
        delete xkb;
        return;
    }
    m_pXkb = xkb;
}

LockKeyState::~LockKeyState()
{
    delete m_pXkb;
}

std::optional<bool> LockKeyState::indicator(const char* name) const
{
    if (!m_pXkb)
        return std::nullopt;
    // The last argument asks the server not to create the atom. 0 means it knows no such name,
    // hence no such indicator.
    const unsigned long atom = m_pXkb->internAtom(m_pXkb->display, name, 1);
    if (atom == 0)
        return std::nullopt;
    int index = 0;
    int state = 0;
    int real = 0;
    // A zero return means the indicator was not answered. Only `state` is used afterwards; no map
    // is asked for.
    if (!m_pXkb->namedIndicator(m_pXkb->display, atom, &index, &state, nullptr, &real))
        return std::nullopt;
    // Any non-zero state counts as on.
    return state != 0;
}

std::optional<bool> LockKeyState::capsLock() const
{
    return indicator("Caps Lock");
}

std::optional<bool> LockKeyState::numLock() const
{
    return indicator("Num Lock");
}

std::optional<bool> LockKeyState::scrollLock() const
{
    return indicator("Scroll Lock");
}
