// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/FrameCommands.h"
#include "gui/ProjectCommands.h"
#include "gui/PulsaraView.h"

/// Pulsara's command identifiers: the framework's, the document's and the view's, under one
/// name for the menus, the toolbar and the tests.
namespace Cmd {
enum : int {
    FileNew = FrameworkCmd::FileNew,
    FileOpen = FrameworkCmd::FileOpen, ///< "&Open Composite File" while a project is open
    FileClose = FrameworkCmd::FileClose,
    FileSave = FrameworkCmd::FileSave, ///< "&Save bitmap"
    FilePrintSetup = FrameworkCmd::FilePrintSetup,
    FilePrint = FrameworkCmd::FilePrint,
    FilePrintPreview = FrameworkCmd::FilePrintPreview,
    WindowNew = FrameworkCmd::WindowNew,
    WindowArrange = FrameworkCmd::WindowArrange,
    WindowCascade = FrameworkCmd::WindowCascade,
    WindowTileHorz = FrameworkCmd::WindowTileHorz, ///< "&Tile"
    AppAbout = FrameworkCmd::AppAbout,
    AppExit = FrameworkCmd::AppExit,
    ViewToolbar = FrameworkCmd::ViewToolbar,
    ViewStatusBar = FrameworkCmd::ViewStatusBar,
    HelpTopics = 57667,
    /// "&Open...\tCtrl+O" of the menu without a project: nothing handles it, so it shows
    /// disabled (while a project is open the same key opens a composite project file).
    FileOpenWithoutProject = 59000,

    // The document's commands.
    MaterialSelected = 32772,
    LayerPara = 32773,
    InputComposite = ProjectCommand::InputComposite,
    ExecuteComposite = ProjectCommand::ExecuteComposite,
    InputFgm = ProjectCommand::InputFgm,
    ExecuteFgm = ProjectCommand::ExecuteFgm,
    OpenFgm = ProjectCommand::OpenFgm,

    // The view's commands.
    DisplayCurrentComU = ViewCmd::DisplayCurrentComU,
    DisplayCurrentComV = ViewCmd::DisplayCurrentComV,
    DisplayCurrentComW = ViewCmd::DisplayCurrentComW,
    DisplayExistingComU = ViewCmd::DisplayExistingComU,
    DisplayExistingComV = ViewCmd::DisplayExistingComV,
    DisplayExistingComW = ViewCmd::DisplayExistingComW,
    DisplayCurrentFgmU = ViewCmd::DisplayCurrentFgmU,
    DisplayCurrentFgmV = ViewCmd::DisplayCurrentFgmV,
    DisplayCurrentFgmW = ViewCmd::DisplayCurrentFgmW,
    DisplayExistingFgmU = ViewCmd::DisplayExistingFgmU,
    DisplayExistingFgmV = ViewCmd::DisplayExistingFgmV,
    DisplayExistingFgmW = ViewCmd::DisplayExistingFgmW,
    BackgroundColor = ViewCmd::BackgroundColor,
    CurveColor = ViewCmd::CurveColor,
    Overview = ViewCmd::Overview,
    LineStyle = ViewCmd::LineStyle,
    ZoomIn = ViewCmd::ZoomIn,
    DrawContinuously = ViewCmd::DrawContinuously,
};
} // namespace Cmd

/// Help contexts: the page each opens.
namespace HelpContext {
enum : int { Contents = 33300, MaterialParameter = 33301, LayerNumber = 33302 };
}
