// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

class QWidget;

/// The OpenGL set-up both programs' plot views share: the surface format every view asks for,
/// the check that a view can have a context at all, the pixel projection and the paint guard.
/// All drawing is legacy immediate-mode GL in a compatibility context.

/// Message when no OpenGL context can be created for a view.
inline constexpr char kChoosePixelFormatFailed[] = "ChoosePixelFormat failed";
/// Message when a context exists but cannot draw on this display (no compatibility profile, or
/// it cannot be made current).
inline constexpr char kSetPixelFormatFailed[] =
    "SetPixelFormat failed (no OpenGL compatible video mode)";

/// Sets the default QSurfaceFormat of every view: RGB 8 bits each, depth 16, double buffered,
/// compatibility profile. Call once in main() before the QApplication is constructed.
void setDefaultGlFormat();

/// Whether a view can get a usable OpenGL context.
enum class GlSupport { Available, NoPixelFormat, NoCompatibleMode };

/// Tries to create a context with the default format and make it current on an offscreen
/// surface. Goes through the probe installed with setGlProbe, if any.
GlSupport probeGlSupport();
/// Replaces the probe (tests simulate a display without OpenGL); nullptr restores the real one.
/// Returns the previous probe.
using GlProbe = GlSupport (*)();
GlProbe setGlProbe(GlProbe probe);

/// The message for a failed probe; empty for Available.
QString glSupportMessage(GlSupport support);

/// Probes; on failure shows its one message through prompter().message and returns false.
bool checkGlSupport();

/// The view of a new project window: `makeView()` when an OpenGL context can be had; otherwise,
/// after the one message of checkGlSupport, a plain child of `parent` named "noOpenGlView"
/// that paints nothing, so the window still opens.
QWidget* createGlViewOrPlaceholder(QWidget* parent, const std::function<QWidget*()>& makeView);

/// Viewport and projection for a client area of `width` x `height` pixels: one unit per
/// client pixel, origin at the lower-left corner, y upwards, depths −1 to 9 visible
/// (glOrtho(0, w, 0, h, −5, 5) followed by a translation by −4 along z). `devicePixelRatio`
/// scales the viewport only. The model-view matrix is left as it was. Needs a current context.
void setPixelProjection(int width, int height, double devicePixelRatio = 1.0);

/// The program-wide paint flag: a paint that starts while another is running draws nothing.
/// Construct at the start of a paint; `acquired()` false means another paint holds the flag.
class GlPaintGuard {
public:
    GlPaintGuard();
    ~GlPaintGuard();
    GlPaintGuard(const GlPaintGuard&) = delete;
    GlPaintGuard& operator=(const GlPaintGuard&) = delete;

    bool acquired() const { return m_bAcquired; }
    /// Whether any paint holds the flag now.
    static bool busy();

private:
    bool m_bAcquired = false;
};

/// Saves the model-view matrix and restores it on leaving the scope.
class GlMatrixGuard {
public:
    GlMatrixGuard();
    ~GlMatrixGuard();
    GlMatrixGuard(const GlMatrixGuard&) = delete;
    GlMatrixGuard& operator=(const GlMatrixGuard&) = delete;
};
